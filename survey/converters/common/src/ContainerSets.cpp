/*
 * Gathers a container's data sets of one kind into a vector by draining the enumerator the
 * container hands out. A null container or a failed request gives an empty vector, so callers
 * cannot tell it from a container without such sets.
 */
#include "survey/converters/ContainerSets.h"

namespace survey::converters {

std::vector<com::ComPtr<IDataObjectSet>> ContainerSetsOfKind(IDataExchangeContainer* container,
                                                             int32_t kind) {
  std::vector<com::ComPtr<IDataObjectSet>> sets;
  com::ComPtr<IEnumDataObjectSet> found;
  if (!container || container->DataSetsOfKind(kind, found.ReleaseAndGetAddressOf()) != S_OK ||
      !found)
    return sets;
  for (com::ComPtr<IDataObjectSet> set; found->Next(set.ReleaseAndGetAddressOf()) == S_OK && set;)
    sets.push_back(set);
  return sets;
}

}  // namespace survey::converters
