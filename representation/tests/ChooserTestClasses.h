// Effect classes of the tests' own for the choosers: a name and what each makes of point, line
// and polygon input; and the registration of classes in the model's categories.
#pragma once

#include <vector>

#include "com/ClassDeclaration.h"
#include "com/ComponentCategories.h"
#include "com/OutParam.h"
#include "display/GraphicObject.h"

namespace representation::testing {

// Turns a small traits struct into a complete effect class whose output type for each input is a
// constant, so a test can predict where a chooser lists it. Two steps make such a class visible to
// a chooser: RegisterChooserTestEffects makes it creatable, and RegisterInCategory enters it in
// the category that the chooser searches. The second helper takes any class ids, so the model's
// own placements go through it too.
template <class Traits>
class ChooserTestEffect
    : public display::GraphicObject<ChooserTestEffect<Traits>, IGeometricEffect> {
 public:
  static constexpr GUID kClsid = Traits::kClsid;
  static constexpr const char* kDescription = Traits::kListName;
  static constexpr const char* kListName = Traits::kListName;
  static const std::vector<display::GraphicAttributeSpec>& Attributes() {
    // One empty list per effect class, static so that the returned reference stays valid.
    static const std::vector<display::GraphicAttributeSpec> none;
    return none;
  }
  // An input that the effect refuses gives 0 with S_OK, not an error. Buffer answers 4 for input 3
  // and 0 for input 1; input 2 gives 0 for every effect.
  HRESULT OutputType(LONG input, LONG* output) override {
    *output = input == 1   ? Traits::kPoint
              : input == 3 ? Traits::kLine
              : input == 4 ? Traits::kPolygon
                           : 0;
    return S_OK;
  }
  HRESULT Apply(IGeometry* geometry, IGeometry** result) override {
    // Hands back the input itself, even where OutputType promises another type.
    return com::Out(result, com::ComPtr<IGeometry>(geometry));
  }
};

struct OffsetTraits {
  static constexpr GUID kClsid = com::GuidLiteral("{5A0C3C11-7E0B-4C55-9D6A-0B1C2D3E4F01}");
  static constexpr const char* kListName = "Offset";
  static constexpr LONG kPoint = 0, kLine = 3, kPolygon = 0;
};
struct AddTraits {
  static constexpr GUID kClsid = com::GuidLiteral("{5A0C3C11-7E0B-4C55-9D6A-0B1C2D3E4F02}");
  // The small initial puts this name after "Offset", which shows that names are compared with
  // regard to case.
  static constexpr const char* kListName = "add";
  static constexpr LONG kPoint = 0, kLine = 3, kPolygon = 0;
};
struct CutTraits {
  static constexpr GUID kClsid = com::GuidLiteral("{5A0C3C11-7E0B-4C55-9D6A-0B1C2D3E4F03}");
  static constexpr const char* kListName = "Cut";
  // Accepts lines and polygons, so one class appears in two groups.
  static constexpr LONG kPoint = 0, kLine = 3, kPolygon = 4;
};
struct BufferTraits {
  static constexpr GUID kClsid = com::GuidLiteral("{5A0C3C11-7E0B-4C55-9D6A-0B1C2D3E4F04}");
  // Makes polygons of lines, so it follows the effects with line output although its name comes
  // first.
  static constexpr const char* kListName = "Buffer";
  static constexpr LONG kPoint = 0, kLine = 4, kPolygon = 4;
};
using OffsetTestEffect = ChooserTestEffect<OffsetTraits>;
using AddTestEffect = ChooserTestEffect<AddTraits>;
using CutTestEffect = ChooserTestEffect<CutTraits>;
using BufferTestEffect = ChooserTestEffect<BufferTraits>;

// Makes the four test effects creatable.
inline void RegisterChooserTestEffects() {
  for (const com::ClassInfo& info :
       {com::ClassInfoOf<OffsetTestEffect>(), com::ClassInfoOf<AddTestEffect>(),
        com::ClassInfoOf<CutTestEffect>(), com::ClassInfoOf<BufferTestEffect>()})
    com::RegisterClass(info);
}

// Registers the classes as implementing the category.
inline void RegisterInCategory(const CATID& category, std::initializer_list<CLSID> classes) {
  com::ComPtr<ICatRegister> registrar;
  // A failed assertion leaves only this helper; the calling test or SetUp goes on.
  ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &registrar), S_OK);
  const CATEGORYINFO info{category, 0x409, "Test category"};
  ASSERT_EQ(registrar->RegisterCategories(1, &info), S_OK);
  for (const CLSID& clsid : classes)
    ASSERT_EQ(registrar->RegisterClassImplCategories(clsid, 1, &category), S_OK);
}

}  // namespace representation::testing
