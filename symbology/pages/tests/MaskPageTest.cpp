// The Mask page as a user meets it.
#include <gtest/gtest.h>

#include "PageTesting.h"
#include "display/SimpleSymbols.h"
#include "display/Texts.h"
#include "geometry/GeometryInterfaces.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "ui/OptionButton.h"
#include "ui/UpDown.h"

namespace symbology::testing {
namespace {

namespace ids = mask_ids;

class MaskPageTest : public RealPageFixture<MaskPropertyPage> {
 protected:
  // The mask is an interface of the text symbol, so a text symbol is what gets created and asked
  // for it.
  com::ComPtr<TextMask> NewMask() {
    return NewDisplayObject<TextMask>(display::TextSymbolClass::kClsid);
  }
  // The pointer comes back empty while the mask has no symbol, and the tests rely on that to see
  // that nothing was written yet.
  static com::ComPtr<FillSymbol> MaskSymbolOf(TextMask* mask) {
    com::ComPtr<FillSymbol> symbol;
    mask->MaskSymbol(symbol.ReleaseAndGetAddressOf());
    return symbol;
  }
  bool Checked(int id) { return Item<ui::OptionButton>(id).Value(); }
};

TEST_F(MaskPageTest, shows_the_style_and_writes_the_radio_and_size_chosen) {
  auto mask = NewMask();
  mask->SetMaskStyle(1);
  mask->SetMaskSize(72);
  // In units 1 a length of 72 points is 1, hence the text 1.0000; the 0.5 typed later goes back as
  // 0.5 * 72 = 36 points.
  Open(mask, 1);
  EXPECT_TRUE(Checked(ids::kHaloRadio));
  EXPECT_FALSE(Checked(ids::kNoneRadio));
  EXPECT_EQ(Edit(ids::kSizeEdit).Text(), "1.0000");
  EXPECT_EQ(Item<ui::UpDown>(ids::kSizeSpin).Lower(), 0);
  EXPECT_EQ(Item<ui::UpDown>(ids::kSizeSpin).Upper(), 32767);

  // The size is typed after None is chosen, so this also checks that a size still reaches the mask
  // when its style is 0.
  Click(ids::kNoneRadio);
  Retype(ids::kSizeEdit, "0.5");
  LONG style = -1;
  mask->MaskStyle(&style);
  double size = 0;
  mask->MaskSize(&size);
  EXPECT_EQ(style, 0);
  EXPECT_EQ(size, 36);
}

TEST_F(MaskPageTest, a_size_beyond_the_range_warns_and_is_clamped_on_leaving) {
  auto mask = NewMask();
  Open(mask);
  Retype(ids::kSizeEdit, "40000");
  // The warning comes while typing, before the focus leaves; the value is cut to 32767 only by the
  // focus change below.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings().front(), "Please enter a number between 0 and 32767");
  Edit(ids::kSizeEdit).UserFocus();
  // The next control is a button, so the fixture's Leave, which expects a text box on both sides,
  // does not fit here.
  Item<ui::Control>(ids::kSymbolButton).UserFocus();
  double size = 0;
  mask->MaskSize(&size);
  EXPECT_EQ(size, 32767);
}

TEST_F(MaskPageTest, without_mask_symbol_the_selector_starts_from_a_white_halo_kept_after_cancel) {
  auto mask = NewMask();
  Open(mask);
  // No choice is scripted, so the selector ends as cancelled, but it still records the symbol it
  // was offered.
  Click(ids::kSymbolButton);
  ASSERT_EQ(ScriptedSelector::offered.size(), 1u);
  com::ComPtr<FillSymbol> offered;
  ASSERT_EQ(com::QueryTo(ScriptedSelector::offered.front().Get(), &offered), S_OK);
  com::ComPtr<IColor> color;
  offered->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0xFFFFFF);
  com::ComPtr<ILineSymbol> outline;
  offered->Outline(outline.ReleaseAndGetAddressOf());
  ASSERT_TRUE(outline);
  double width = -1;
  outline->Width(&width);
  EXPECT_EQ(width, 0);

  // Cancelled: the halo is held, and reaches the mask only with the next write.
  EXPECT_FALSE(MaskSymbolOf(mask.Get()));
  // Typing a size writes the mask, and the held halo goes along. The comparison is by identity: it
  // must be the very object offered, not an equal one.
  Retype(ids::kSizeEdit, "3");
  EXPECT_TRUE(com::IsSameObject(MaskSymbolOf(mask.Get()).Get(), offered.Get()));
}

TEST_F(MaskPageTest, the_symbol_chosen_reaches_the_mask_and_a_second_mask_is_ignored) {
  auto mask = NewMask();
  auto current = NewDisplayObject<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  mask->SetMaskSymbol(current.Get());
  mask->SetMaskSize(5);
  // Make, Give and Activate are called one by one because Open would make mask name the working
  // copy, and because the second mask has to arrive before the activation.
  Make();
  Give(mask.Get());
  auto second = NewMask();
  second->SetMaskSize(10);
  Give(second.Get());
  Activate();
  // The size is the first mask's 5, not the second's 10, and it shows in points, the units of a
  // page on which none were put.
  EXPECT_EQ(Edit(ids::kSizeEdit).Text(), "5.0000");

  auto chosen = NewDisplayObject<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  ScriptedSelector::choice = chosen;
  Click(ids::kSymbolButton);
  // The first mask's, in the page's working copy of it; the masks given stay as they were.
  ASSERT_EQ(ScriptedSelector::offered.size(), 1u);
  com::ComPtr<IClone> offered;
  ASSERT_EQ(com::QueryTo(ScriptedSelector::offered.front().Get(), &offered), S_OK);
  VARIANT_BOOL same = VARIANT_FALSE;
  // The symbol offered is compared by value, since it comes from the working copy and need not be
  // the same object as current.
  offered->IsEqual(current.As<IClone>().Get(), &same);
  EXPECT_EQ(same, VARIANT_TRUE);
  EXPECT_TRUE(com::IsSameObject(MaskSymbolOf(mask.Get()).Get(), current.Get()));
  EXPECT_FALSE(MaskSymbolOf(second.Get()));
}

TEST_F(MaskPageTest, read_only_disables_every_control) {
  auto mask = NewMask();
  Make();
  com::ComPtr<EditorReadOnly> readOnly;
  ASSERT_EQ(com::QueryTo(page_.Get(), &readOnly), S_OK);
  // The flag is put before the objects and the activation, so the controls have to take it into
  // account when the page is first shown.
  readOnly->put_ReadOnly(VARIANT_TRUE);
  Give(mask.Get());
  Activate();
  for (int id :
       {ids::kNoneRadio, ids::kHaloRadio, ids::kSizeEdit, ids::kSizeSpin, ids::kSymbolButton})
    EXPECT_FALSE(Enabled(id)) << id;
}

}  // namespace
}  // namespace symbology::testing
