#include "symbology/editors/EditorClasses.h"
#include "symbology/editors/SymbolSelector.h"

namespace symbology {

std::vector<ObjectMapEntry> EditorClassRows() {
  return {
      ClassRow<SymbolEditor>("SymbolEditor"),
      ClassRow<SymbolSelector>("SymbolSelector"),
      ClassRow<DefaultLegendSymbolEditor>("DefaultLegendSymbolEditor"),
      ClassRow<ChartSymbolEditor>("ChartSymbolEditor"),
  };
}

}  // namespace symbology
