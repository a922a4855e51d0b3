// Palettra's object map: the class rows first (the editors and selector, then the pages), then
// the categories, in the order they register. DllGetClassObject looks only at the rows before
// the first category row.
#include "PalettraObjectMap.h"

#include "symbology/editors/EditorClasses.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/pages/PageClasses.h"

namespace symbology {

const ObjectMap& PalettraObjectMap() {
  static const ObjectMap map([] {
    std::vector<ObjectMapEntry> rows = EditorClassRows();
    for (ObjectMapEntry& row : PageClassRows()) rows.push_back(std::move(row));
    rows.push_back(CategoryRow(kSymbolPropertyPagesCategory, "Symbol PropertyPages"));
    rows.push_back(
        CategoryRow(kTextBackgroundPropertyPagesCategory, "Text Background PropertyPages"));
    rows.push_back(CategoryRow(kLegendSymbolEditorsCategory, "Legend Symbol Editors"));
    return rows;
  }());
  return map;
}

}  // namespace symbology
