/*
 * Turns each entry of an effect table into its own object holding copied values, then hands the
 * objects out together as a list.
 */
#include "SubSymbolEffect.h"

#include "ListClasses.h"

namespace schematic {

void SubSymbolEffect::HandOut(const NamedEffectTable& table, IVxSubSymbolEffectList** out) {
  std::vector<com::ComPtr<SubSymbolEffect>> entries;
  for (const auto& entry : table.Entries()) {
    com::ComPtr<SubSymbolEffect> made;
    com::ThrowIfFailed(com::MakeObject(&made, entry));
    entries.push_back(made);
  }
  HandOutList<SubSymbolEffectList>(entries, out);
}

}  // namespace schematic
