/*
 * Creates simple line and fill symbols through the class registry and checks which interfaces they
 * answer and how a fill is copied. A fill is held by two interfaces at once, FillSymbol for its
 * outline and IClone for copying and comparing, so a change made through one must show through the
 * other. The outline is an object inside the fill, so both its width and its identity are compared
 * to catch a copy that shares it.
 */
#include <gtest/gtest.h>

#include "CloneEquality.h"
#include "com/ClassRegistry.h"
#include "display/SimpleSymbols.h"

namespace {

// Gives -1 when the fill has no outline, so a missing one cannot pass for a width the tests
// expect.
double OutlineWidth(FillSymbol* fill) {
  com::ComPtr<ILineSymbol> outline;
  EXPECT_EQ(fill->Outline(outline.ReleaseAndGetAddressOf()), S_OK);
  double width = -1;
  if (outline) outline->Width(&width);
  return width;
}

TEST(SimpleSymbolsTest, classes_answer_their_kind_and_no_other) {
  com::ComPtr<ISymbol> line, fill;
  ASSERT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
  ASSERT_EQ(com::CreateObject(display::SimpleFillSymbolClass::kClsid, &fill), S_OK);
  EXPECT_TRUE(line.As<ILineSymbol>());
  EXPECT_TRUE(line.As<SimpleLineSymbol>());
  EXPECT_FALSE(line.As<FillSymbol>());
  EXPECT_TRUE(fill.As<FillSymbol>());
  EXPECT_TRUE(fill.As<SimpleFillSymbol>());
  EXPECT_FALSE(fill.As<ILineSymbol>());
  // Two queries of one object compare as one object.
  EXPECT_TRUE(com::IsSameObject(fill.As<FillSymbol>().Get(), fill.As<IClone>().Get()));
}

TEST(SimpleSymbolsTest, clone_assign_and_equality_of_a_simple_fill) {
  com::ComPtr<FillSymbol> fill;
  ASSERT_EQ(com::CreateObject(display::SimpleFillSymbolClass::kClsid, &fill), S_OK);
  com::ComPtr<IClone> original = fill.As<IClone>();
  com::ComPtr<IClone> copy;
  ASSERT_EQ(original->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Equal(original.Get(), copy.Get()), VARIANT_TRUE);

  // Changing the clone's outline width leaves the original's.
  com::ComPtr<FillSymbol> copyFill = copy.As<FillSymbol>();
  com::ComPtr<ILineSymbol> copyOutline;
  ASSERT_EQ(copyFill->Outline(copyOutline.ReleaseAndGetAddressOf()), S_OK);
  // The width is set on the outline the fill handed out and is never put back with SetOutline. The
  // fills then compare unequal only because Outline gives the fill's own object, not a copy.
  ASSERT_EQ(copyOutline->SetWidth(3.5), S_OK);
  EXPECT_EQ(OutlineWidth(fill.Get()), 1.0);
  EXPECT_EQ(Equal(original.Get(), copy.Get()), VARIANT_FALSE);

  // Assign gives the original the new width in an outline of its own.
  ASSERT_EQ(original->Assign(copy.Get()), S_OK);
  EXPECT_EQ(OutlineWidth(fill.Get()), 3.5);
  com::ComPtr<ILineSymbol> originalOutline;
  fill->Outline(originalOutline.ReleaseAndGetAddressOf());
  EXPECT_FALSE(com::IsSameObject(originalOutline.Get(), copyOutline.Get()));
  EXPECT_EQ(Equal(original.Get(), copy.Get()), VARIANT_TRUE);

  // Assign onto itself changes nothing.
  ASSERT_EQ(original->Assign(original.Get()), S_OK);
  com::ComPtr<ILineSymbol> after;
  fill->Outline(after.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(after.Get(), originalOutline.Get()));
  EXPECT_EQ(OutlineWidth(fill.Get()), 3.5);

  // An empty outline is kept empty through a clone.
  ASSERT_EQ(fill->SetOutline(nullptr), S_OK);
  ASSERT_EQ(original->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<ILineSymbol> none;
  // No outline is S_OK with a null pointer, so callers must test the pointer too.
  ASSERT_EQ(copy.As<FillSymbol>()->Outline(none.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(none);
}

}  // namespace
