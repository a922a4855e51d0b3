/*
 * Lists the editor classes as object map entries, one row per class with the name it goes by. A
 * class added to the module's editors needs a row here to be among the entries a caller gets.
 */
#include "symbology/editors/EditorClasses.h"
#include "symbology/editors/SimpleTextPropsReadOnly.h"
#include "symbology/editors/SymbolSelector.h"

namespace symbology {

std::vector<ObjectMapEntry> EditorClassRows() {
  return {
      ClassRow<SymbolEditor>("SymbolEditor"),
      ClassRow<TextBackgroundEditor>("TextBackgroundEditor"),
      ClassRow<TextSymbolEditor>("TextSymbolEditor"),
      ClassRow<SymbolSelector>("SymbolSelector"),
      ClassRow<DefaultLegendSymbolEditor>("DefaultLegendSymbolEditor"),
      ClassRow<LineDecorationEditor>("LineDecorationEditor"),
      ClassRow<ChartSymbolEditor>("ChartSymbolEditor"),
      ClassRow<SimpleTextPropsReadOnly>("SimpleTextPropsReadOnly"),
  };
}

}  // namespace symbology
