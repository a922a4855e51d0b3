#include "symbology/editors/EditorClasses.h"

namespace symbology {

std::vector<ObjectMapEntry> EditorClassRows() {
  return {
      ClassRow<SymbolEditor>("SymbolEditor"),
      ClassRow<DefaultLegendSymbolEditor>("DefaultLegendSymbolEditor"),
      ClassRow<ChartSymbolEditor>("ChartSymbolEditor"),
  };
}

}  // namespace symbology
