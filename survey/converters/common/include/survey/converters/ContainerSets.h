// ContainerSetsOfKind: the data sets of one kind a data exchange container holds, as a list.
#pragma once

#include <cstdint>
#include <vector>

#include "com/ComPtr.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/DataObjectSet.h"

namespace survey::converters {

// The container's sets of `kind`; none when it holds none or cannot say.
std::vector<com::ComPtr<IDataObjectSet>> ContainerSetsOfKind(IDataExchangeContainer* container,
                                                             int32_t kind);

}  // namespace survey::converters
