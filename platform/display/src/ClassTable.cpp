// The display model's classes, one row each: creatable by class identifier as soon as the
// library is loaded, put into their symbol category when the categories are registered, and
// drawn by their painter.
#include <span>
#include <vector>

#include "CategoryRegistration.h"
#include "SymbolPainting.h"
#include "com/ClassDeclaration.h"
#include "com/ComponentCategories.h"
#include "display/Charts.h"
#include "display/Fills.h"
#include "display/HostApplication.h"
#include "display/Layered.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "display/StyleGallery.h"
#include "display/SymbolCategories.h"
#include "display/SymbolCollection.h"
#include "display/Texts.h"
#include "display/View.h"

namespace display {
namespace {

// A class of the display model: the symbol category it is put into (none where GUID_NULL) and
// its painter (null for a class drawn otherwise, as layered symbols draw their layers, or one
// that does not draw).
struct ClassRow {
  com::ClassInfo info;
  // Value-initialised to GUID_NULL, so a row that names only its class, such as RgbColor's, joins
  // no category.
  CATID category{};
  Painter painter = nullptr;
};

// In registration order, which is also the order of each category's classes.
std::span<const ClassRow> ClassRows() {
  // Built on the first call and kept for the life of the program, so the returned span stays
  // valid. Being local to the function, the table is also ready for kRegistered, which needs it
  // during static initialisation. The colour ramps write {} for the category just to reach the
  // painter: they are drawn but belong to no category.
  static const ClassRow rows[] = {
      {com::ClassInfoOf<RgbColor>()},
      {com::ClassInfoOf<SimpleMarkerSymbolClass>(), CATID_MarkerLayerClasses, PaintSimpleMarker},
      {com::ClassInfoOf<CharacterMarkerSymbolClass>(), CATID_MarkerLayerClasses,
       PaintCharacterMarker},
      {com::ClassInfoOf<PictureMarkerSymbolClass>(), CATID_MarkerLayerClasses, PaintPictureMarker},
      {com::ClassInfoOf<ArrowMarkerSymbolClass>(), CATID_MarkerLayerClasses, PaintArrowMarker},
      {com::ClassInfoOf<HostSpecificMarkerSymbolClass>(), CATID_MarkerLayerClasses,
       PaintSimpleMarker},
      {com::ClassInfoOf<SimpleLineSymbolClass>(), CATID_LineLayerClasses, PaintSimpleLine},
      {com::ClassInfoOf<CartographicLineSymbolClass>(), CATID_LineLayerClasses,
       PaintCartographicLine},
      {com::ClassInfoOf<HashLineSymbolClass>(), CATID_LineLayerClasses, PaintHashLine},
      {com::ClassInfoOf<MarkerLineSymbolClass>(), CATID_LineLayerClasses, PaintMarkerLine},
      {com::ClassInfoOf<PictureLineSymbolClass>(), CATID_LineLayerClasses, PaintPictureLine},
      {com::ClassInfoOf<LineTemplateClass>()},
      {com::ClassInfoOf<LineDecorationClass>()},
      {com::ClassInfoOf<SimpleLineDecorationElementClass>(), CATID_LineDecorationElementClasses,
       PaintDecorationElement},
      {com::ClassInfoOf<SimpleFillSymbolClass>(), CATID_FillLayerClasses, PaintSimpleFill},
      {com::ClassInfoOf<LineFillSymbolClass>(), CATID_FillLayerClasses, PaintLineFill},
      {com::ClassInfoOf<MarkerFillSymbolClass>(), CATID_FillLayerClasses, PaintMarkerFill},
      {com::ClassInfoOf<GradientFillSymbolClass>(), CATID_FillLayerClasses, PaintGradientFill},
      {com::ClassInfoOf<PictureFillSymbolClass>(), CATID_FillLayerClasses, PaintPictureFill},
      {com::ClassInfoOf<AlgorithmicColorRampClass>(), {}, PaintColorRamp},
      {com::ClassInfoOf<PresetColorRampClass>(), {}, PaintColorRamp},
      {com::ClassInfoOf<TextSymbolClass>(), CATID_TextSymbolClasses, PaintText},
      // The text backgrounds are drawn by the text symbol that holds them.
      {com::ClassInfoOf<BalloonCalloutClass>(), CATID_TextBackgroundClasses},
      {com::ClassInfoOf<LineCalloutClass>(), CATID_TextBackgroundClasses},
      {com::ClassInfoOf<SimpleLineCalloutClass>(), CATID_TextBackgroundClasses},
      {com::ClassInfoOf<MarkerTextBackgroundClass>(), CATID_TextBackgroundClasses},
      {com::ClassInfoOf<BarChartSymbolClass>(), CATID_MarkerLayerClasses, PaintBarChart},
      {com::ClassInfoOf<PieChartSymbolClass>(), CATID_MarkerLayerClasses, PaintPieChart},
      {com::ClassInfoOf<StackedChartSymbolClass>(), CATID_MarkerLayerClasses, PaintStackedChart},
      {com::ClassInfoOf<LayeredMarkerSymbolClass>(), CATID_MarkerLayerClasses},
      {com::ClassInfoOf<LayeredLineSymbolClass>(), CATID_LineLayerClasses},
      {com::ClassInfoOf<LayeredFillSymbolClass>(), CATID_FillLayerClasses},
      {com::ClassInfoOf<SymbolCollectionClass>()},
      {com::ClassInfoOf<StyleGalleryObject>()},
      {com::ClassInfoOf<StyleGalleryItemClass>()},
      {com::ClassInfoOf<DisplayTransformation>()},
      {com::ClassInfoOf<HostApplicationInfo>()},
  };
  return rows;
}

// Initialised for its side effect: the lambda hands each row's class information to
// com::RegisterClass during static initialisation. The value is true whatever happens there.
const bool kRegistered = [] {
  for (const ClassRow& row : ClassRows()) com::RegisterClass(row.info);
  return true;
}();

}  // namespace

// Searches the table row by row. A class listed without a painter, such as BalloonCalloutClass,
// and a class not listed at all both give null, so the result does not tell the two apart.
Painter PainterOf(REFCLSID symbolClass) {
  for (const ClassRow& row : ClassRows())
    if (row.info.clsid == symbolClass) return row.painter;
  return nullptr;
}

// Records the categories and their classes through the standard component categories manager. The
// first failure ends the work and is returned; what was registered before it stays, as nothing is
// rolled back.
HRESULT RegisterCategoryMembers(const std::vector<CategoryMembers>& categories) {
  com::ComPtr<ICatRegister> registrar;
  if (HRESULT hr = com::CreateObject(CLSID_StdComponentCategoriesMgr, &registrar); FAILED(hr))
    return hr;
  for (const CategoryMembers& members : categories) {
    // 0x409 is the locale identifier of US English, the language the descriptions are registered
    // under.
    const CATEGORYINFO category{members.catid, 0x409, members.description};
    if (HRESULT hr = registrar->RegisterCategories(1, &category); FAILED(hr)) return hr;
    // The category is registered first, then each class is marked as implementing it, one category
    // per call.
    for (const CLSID& clsid : members.classes)
      if (HRESULT hr = registrar->RegisterClassImplCategories(clsid, 1, &members.catid); FAILED(hr))
        return hr;
  }
  return S_OK;
}

// Turns the class table into one member list per category and passes the lists to
// RegisterCategoryMembers, whose result it returns.
HRESULT RegisterSymbolCategories() {
  // A row whose category is not listed here would be passed over without an error, so a new
  // category needs an entry here as well as its rows in the table.
  std::vector<CategoryMembers> categories = {
      {CATID_MarkerLayerClasses, "Marker Symbols", {}},
      {CATID_LineLayerClasses, "Line Symbols", {}},
      {CATID_FillLayerClasses, "Fill Symbols", {}},
      {CATID_TextSymbolClasses, "Text Symbols", {}},
      {CATID_TextBackgroundClasses, "Text Backgrounds", {}},
      {CATID_LineDecorationElementClasses, "Line Decoration Elements", {}},
  };
  // Scanning the whole table for each category keeps the row order within it: the fills come out
  // as simple, line, marker, gradient, picture and then layered. Rows with GUID_NULL match none of
  // the six entries.
  for (CategoryMembers& members : categories)
    for (const ClassRow& row : ClassRows())
      if (row.category == members.catid) members.classes.push_back(row.info.clsid);
  return RegisterCategoryMembers(categories);
}

}  // namespace display
