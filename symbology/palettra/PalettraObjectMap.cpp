// Palettra's object map: the class rows first (the editors and selector, then the pages), then
// the categories, in the order they register. DllGetClassObject looks only at the rows before
// the first category row.
#include "PalettraObjectMap.h"

#include "symbology/framework/PageCategories.h"

namespace symbology {

const ObjectMap& PalettraObjectMap() {
  static const ObjectMap map({
      CategoryRow(kSymbolPropertyPagesCategory, "Symbol PropertyPages"),
      CategoryRow(kTextBackgroundPropertyPagesCategory, "Text Background PropertyPages"),
      CategoryRow(kLegendSymbolEditorsCategory, "Legend Symbol Editors"),
  });
  return map;
}

}  // namespace symbology
