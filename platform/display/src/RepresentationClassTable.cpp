// The representation model's classes, creatable by class identifier as soon as the library is
// loaded, and their categories.
#include "CategoryRegistration.h"
#include "com/ClassDeclaration.h"
#include "display/Choosers.h"
#include "display/DrawingDisplay.h"
#include "display/Editor.h"
#include "display/GeometricEffects.h"
#include "display/Representation.h"
#include "display/RepresentationCategories.h"
#include "display/RepresentationRule.h"
#include "display/RepresentationWorkspaceExtension.h"
#include "display/SymbolLayers.h"

namespace display {
namespace {

// The initialiser of this constant does the work while the library is being loaded, and the lambda
// gives the loop a place to run. C++ sets no order between such initialisers in different source
// files, so others must not count on these classes being registered during their own.
const bool kRepresentationClassesRegistered = [] {
  // A new class has to be added to this list by hand; being compiled into the library does not
  // register it.
  for (const com::ClassInfo& info : {
           com::ClassInfoOf<RepresentationRuleClass>(),
           com::ClassInfoOf<FillLayerClass>(),
           com::ClassInfoOf<StrokeLayerClass>(),
           com::ClassInfoOf<MarkerLayerClass>(),
           com::ClassInfoOf<RepresentationMarkerClass>(),
           com::ClassInfoOf<SolidStrokeClass>(),
           com::ClassInfoOf<SolidColorPatternClass>(),
           com::ClassInfoOf<HatchPatternClass>(),
           com::ClassInfoOf<GradientPatternClass>(),
           com::ClassInfoOf<OnPointPlacementClass>(),
           com::ClassInfoOf<AlongLinePlacementClass>(),
           com::ClassInfoOf<PolygonCenterPlacementClass>(),
           com::ClassInfoOf<MoveEffectClass>(),
           com::ClassInfoOf<OffsetEffectClass>(),
           com::ClassInfoOf<RandomizeEffectClass>(),
           com::ClassInfoOf<EnclosingPolygonEffectClass>(),
           com::ClassInfoOf<DrawingDisplay>(),
           com::ClassInfoOf<RepresentationWorkspaceExtension>(),
           com::ClassInfoOf<RepresentationEnumeration>(),
           com::ClassInfoOf<FreeGraphicsClass>(),
           com::ClassInfoOf<InvalidArea>(),
           com::ClassInfoOf<FreeRepresentationCommand>(),
           com::ClassInfoOf<ColorChooser>(),
           com::ClassInfoOf<MarkerChooser>(),
           com::ClassInfoOf<PreviewTransformation>(),
       })
    com::RegisterClass(info);
  // The value carries no news: it is there because the constant needs one, and it is true whatever
  // the loop did.
  return true;
}();

}  // namespace

// Unlike the table above, this runs only when called. The categories hold class identifiers alone,
// so each member also needs its entry in that table to be creatable once it has been found here.
HRESULT RegisterRepresentationCategories() {
  return RegisterCategoryMembers({
      {CATID_GeometricEffects,
       "Geometric Effects",
       {MoveEffectClass::kClsid, OffsetEffectClass::kClsid, RandomizeEffectClass::kClsid,
        EnclosingPolygonEffectClass::kClsid}},
      {CATID_MarkerPlacements,
       "Marker Placements",
       {OnPointPlacementClass::kClsid, AlongLinePlacementClass::kClsid,
        PolygonCenterPlacementClass::kClsid}},
  });
}

}  // namespace display
