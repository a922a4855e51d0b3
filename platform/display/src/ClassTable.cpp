// The display model's classes, creatable by class identifier as soon as the library is loaded,
// and their categories.
#include <vector>

#include "CategoryRegistration.h"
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

const std::vector<CategoryMembers>& SymbolCategories() {
  static const std::vector<CategoryMembers> categories = {
      {CATID_MarkerLayerClasses,
       "Marker Symbols",
       {SimpleMarkerSymbolClass::kClsid, CharacterMarkerSymbolClass::kClsid,
        PictureMarkerSymbolClass::kClsid, ArrowMarkerSymbolClass::kClsid,
        HostSpecificMarkerSymbolClass::kClsid, BarChartSymbolClass::kClsid,
        PieChartSymbolClass::kClsid, StackedChartSymbolClass::kClsid,
        LayeredMarkerSymbolClass::kClsid}},
      {CATID_LineLayerClasses,
       "Line Symbols",
       {SimpleLineSymbolClass::kClsid, CartographicLineSymbolClass::kClsid,
        HashLineSymbolClass::kClsid, MarkerLineSymbolClass::kClsid, PictureLineSymbolClass::kClsid,
        LayeredLineSymbolClass::kClsid}},
      {CATID_FillLayerClasses,
       "Fill Symbols",
       {SimpleFillSymbolClass::kClsid, LineFillSymbolClass::kClsid, MarkerFillSymbolClass::kClsid,
        GradientFillSymbolClass::kClsid, PictureFillSymbolClass::kClsid,
        LayeredFillSymbolClass::kClsid}},
      {CATID_TextSymbolClasses, "Text Symbols", {TextSymbolClass::kClsid}},
      {CATID_TextBackgroundClasses,
       "Text Backgrounds",
       {BalloonCalloutClass::kClsid, LineCalloutClass::kClsid, SimpleLineCalloutClass::kClsid,
        MarkerTextBackgroundClass::kClsid}},
      {CATID_LineDecorationElementClasses,
       "Line Decoration Elements",
       {SimpleLineDecorationElementClass::kClsid}},
  };
  return categories;
}

const bool kRegistered = [] {
  for (const com::ClassInfo& info : {
           com::ClassInfoOf<RgbColor>(),
           com::ClassInfoOf<SimpleMarkerSymbolClass>(),
           com::ClassInfoOf<CharacterMarkerSymbolClass>(),
           com::ClassInfoOf<PictureMarkerSymbolClass>(),
           com::ClassInfoOf<ArrowMarkerSymbolClass>(),
           com::ClassInfoOf<HostSpecificMarkerSymbolClass>(),
           com::ClassInfoOf<SimpleLineSymbolClass>(),
           com::ClassInfoOf<CartographicLineSymbolClass>(),
           com::ClassInfoOf<HashLineSymbolClass>(),
           com::ClassInfoOf<MarkerLineSymbolClass>(),
           com::ClassInfoOf<PictureLineSymbolClass>(),
           com::ClassInfoOf<LineTemplateClass>(),
           com::ClassInfoOf<LineDecorationClass>(),
           com::ClassInfoOf<SimpleLineDecorationElementClass>(),
           com::ClassInfoOf<SimpleFillSymbolClass>(),
           com::ClassInfoOf<LineFillSymbolClass>(),
           com::ClassInfoOf<MarkerFillSymbolClass>(),
           com::ClassInfoOf<GradientFillSymbolClass>(),
           com::ClassInfoOf<PictureFillSymbolClass>(),
           com::ClassInfoOf<AlgorithmicColorRampClass>(),
           com::ClassInfoOf<PresetColorRampClass>(),
           com::ClassInfoOf<TextSymbolClass>(),
           com::ClassInfoOf<BalloonCalloutClass>(),
           com::ClassInfoOf<LineCalloutClass>(),
           com::ClassInfoOf<SimpleLineCalloutClass>(),
           com::ClassInfoOf<MarkerTextBackgroundClass>(),
           com::ClassInfoOf<BarChartSymbolClass>(),
           com::ClassInfoOf<PieChartSymbolClass>(),
           com::ClassInfoOf<StackedChartSymbolClass>(),
           com::ClassInfoOf<LayeredMarkerSymbolClass>(),
           com::ClassInfoOf<LayeredLineSymbolClass>(),
           com::ClassInfoOf<LayeredFillSymbolClass>(),
           com::ClassInfoOf<SymbolCollectionClass>(),
           com::ClassInfoOf<StyleGalleryObject>(),
           com::ClassInfoOf<StyleGalleryItemClass>(),
           com::ClassInfoOf<DisplayTransformation>(),
           com::ClassInfoOf<HostApplicationInfo>(),
       })
    com::RegisterClass(info);
  return true;
}();

}  // namespace

HRESULT RegisterCategoryMembers(const std::vector<CategoryMembers>& categories) {
  com::ComPtr<ICatRegister> registrar;
  if (HRESULT hr = com::CreateObject(CLSID_StdComponentCategoriesMgr, &registrar); FAILED(hr))
    return hr;
  for (const CategoryMembers& members : categories) {
    const CATEGORYINFO category{members.catid, 0x409, members.description};
    if (HRESULT hr = registrar->RegisterCategories(1, &category); FAILED(hr)) return hr;
    for (const CLSID& clsid : members.classes)
      if (HRESULT hr = registrar->RegisterClassImplCategories(clsid, 1, &members.catid); FAILED(hr))
        return hr;
  }
  return S_OK;
}

HRESULT RegisterSymbolCategories() {
  return RegisterCategoryMembers(SymbolCategories());
}

}  // namespace display
