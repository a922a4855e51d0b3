// The General page of a text symbol as a user meets it: its round trip, font, styles, CJK box,
// size list in the page units, locks and read-only page.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "PageTesting.h"
#include "TextLocks.h"
#include "com/OleFont.h"
#include "display/TextInterfaces.h"
#include "display/Texts.h"
#include "geometry/GeometryInterfaces.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/TextPageIds.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/OptionButton.h"
#include "ui/ToolTip.h"

namespace symbology::testing {
namespace simple_text_page_test {

namespace ids = simple_text_ids;

// Every control a user can reach on the page but the CJK box, which follows the font.
constexpr int kEveryShownControl[] = {
    ids::kFontList,
    ids::kSizeList,
    ids::kBoldButton,
    ids::kItalicButton,
    ids::kUnderlineButton,
    ids::kStrikethroughButton,
    ids::kColorButton,
    ids::kAngleEdit,
    ids::kAngleSpin,
    ids::kAngleLabel,
    ids::kXOffsetEdit,
    ids::kXOffsetSpin,
    ids::kYOffsetEdit,
    ids::kYOffsetSpin,
    ids::kVerticalGroup,
    ids::kTop,
    ids::kVerticalCenter,
    ids::kBaseline,
    ids::kBottom,
    ids::kHorizontalGroup,
    ids::kLeft,
    ids::kRight,
    ids::kHorizontalCenter,
    ids::kFull,
    ids::kRightToLeftCheck,
};

// CY counts ten-thousandths, so 80000 is 8 points; weights 700 and 400 are bold and regular.
// EXPECT is used because ASSERT works only in functions that return nothing.
com::ComPtr<IFontDisp> NewFont(const char* face, int16_t charset, bool bold = false) {
  FONTDESC description;
  description.lpstrName = face;
  description.cySize = CY{80000};
  description.sCharset = charset;
  description.sWeight = bold ? 700 : 400;
  com::ComPtr<IFontDisp> font;
  EXPECT_EQ(OleCreateFontIndirect(&description, IFontDisp::kIid, font.ReleaseAndGetVoidAddress()),
            S_OK);
  return font;
}

class SimpleTextPageTest : public RealPageFixture<SimpleTextPropertyPage> {
 protected:
  // The member text_ already exists when this body runs. The values are chosen to stand out, so
  // that one lost on its way through the page is noticed.
  SimpleTextPageTest() {
    text_->SetAngle(30);
    text_->SetXOffset(2);
    text_->SetYOffset(-3);
    text_->SetHorizontalAlignment(3);
    text_->SetVerticalAlignment(0);
    text_->SetBreakCharacter(7);
    text_->SetClip(VARIANT_TRUE);
    text_->SetRightToLeft(VARIANT_TRUE);
    text_->SetSize(12);
  }
  // Reads from text_ unless another symbol is given. The HRESULT is not looked at: the value
  // starts as zero, so a getter that fails without setting it reads as zero.
  template <class T>
  T Read(HRESULT (SimpleTextSymbol::*getter)(T*), SimpleTextSymbol* text = nullptr) {
    T value{};
    ((text ? text : text_.Get())->*getter)(&value);
    return value;
  }
  // The symbol hands out IFontDisp, but name and weight are read through IFont, hence the query.
  // The result is null for a symbol without a font, so tests that use it directly set one first.
  com::ComPtr<IFont> FontOf(SimpleTextSymbol* text) {
    com::ComPtr<IFontDisp> font;
    text->Font(font.ReleaseAndGetAddressOf());
    com::ComPtr<IFont> oleFont;
    if (font) com::QueryTo(font.Get(), &oleFont);
    return oleFont;
  }
  // Starts at -1, which is neither answer, so a failed read cannot pass for bold or regular.
  BOOL Bold() {
    BOOL bold = -1;
    FontOf(text_.Get())->get_Bold(&bold);
    return bold;
  }
  VARIANT_BOOL Cjk() {
    VARIANT_BOOL value = VARIANT_FALSE;
    text_.As<TextSymbolOptions>()->CJKCharacterOrientation(&value);
    return value;
  }
  // Writes to the symbol behind the page's back, so that a test can tell whether the next Apply
  // overwrites it.
  void SetCjk(VARIANT_BOOL value) {
    text_.As<TextSymbolOptions>()->SetCJKCharacterOrientation(value);
  }
  ui::ComboBox& Combo(int id) { return Item<ui::ComboBox>(id); }
  // The whole list in its shown order, so a comparison covers the place of an added entry as well
  // as its text.
  std::vector<std::string> Entries(int id) {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < Combo(id).ListCount(); ++i) entries.push_back(Combo(id).List(i));
    return entries;
  }
  // Needs the exact name and does nothing when the list lacks it; the test then fails at its later
  // check of the face.
  void ChooseFont(const std::string& face) {
    for (int32_t i = 0; i < Combo(ids::kFontList).ListCount(); ++i)
      if (Combo(ids::kFontList).List(i) == face) Combo(ids::kFontList).UserSelect(i);
  }
  bool Checked(int id) { return Item<ui::OptionButton>(id).Value(); }
  bool Shown(int id) { return Item<ui::Control>(id).Visible(); }

  com::ComPtr<SimpleTextSymbol> text_ =
      NewDisplayObject<SimpleTextSymbol>(display::TextSymbolClass::kClsid);
};

TEST_F(SimpleTextPageTest, apply_writes_every_value_back_hidden_ones_and_the_bold_font_included) {
  text_->SetFont(NewFont("Tahoma", 0, true).Get());
  Open(text_);
  // Horizontal alignment 3 is the Full button and vertical alignment 0 is Top, as set in the
  // fixture.
  EXPECT_TRUE(Checked(ids::kFull));
  EXPECT_TRUE(Checked(ids::kTop));
  // No control on show holds the break character or the clip flag, yet both must come back below.
  EXPECT_FALSE(Shown(ids::kBreakCharacterEdit));
  EXPECT_FALSE(Shown(ids::kClipCheck));
  // The symbol changed behind the page: Apply writes what the page holds.
  const auto other = NewDisplayObject<SimpleTextSymbol>(display::TextSymbolClass::kClsid);
  // Overwrites the symbol with a new one's values, so whatever is read after Apply must have come
  // from the page.
  text_.As<IClone>()->Assign(other.As<IClone>().Get());
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(Read(&SimpleTextSymbol::Angle), 30);
  EXPECT_EQ(Read(&SimpleTextSymbol::XOffset), 2);
  EXPECT_EQ(Read(&SimpleTextSymbol::YOffset), -3);
  EXPECT_EQ(Read(&SimpleTextSymbol::HorizontalAlignment), 3);
  EXPECT_EQ(Read(&SimpleTextSymbol::VerticalAlignment), 0);
  EXPECT_EQ(Read(&SimpleTextSymbol::BreakCharacter), 7);
  EXPECT_EQ(Read(&SimpleTextSymbol::Clip), VARIANT_TRUE);
  EXPECT_EQ(Read(&SimpleTextSymbol::RightToLeft), VARIANT_TRUE);
  EXPECT_EQ(Read(&SimpleTextSymbol::Size), 12);
  com::Bstr face;
  FontOf(text_.Get())->get_Name(&face);
  EXPECT_EQ(face.str(), "Tahoma");
  EXPECT_EQ(Bold(), 1);

  // An angle far beyond a full turn is taken as typed, neither reduced nor warned about, and is
  // written without an Apply.
  Retype(ids::kAngleEdit, "1000");
  EXPECT_EQ(Read(&SimpleTextSymbol::Angle), 1000);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(SimpleTextPageTest, the_bold_button_makes_a_regular_font_bold_and_tells_its_name) {
  text_->SetFont(NewFont("Arial", 0).Get());
  Open(text_);
  // The tooltip is found by its type among the dialog's controls. The lambda returns a reference,
  // so with none found it can only throw.
  const auto& tips = [&]() -> ui::ToolTip& {
    for (ui::Control* control : Dialog().Controls())
      if (auto* found = dynamic_cast<ui::ToolTip*>(control)) return *found;
    throw std::runtime_error("no tooltip");
  }();
  ui::ToolTip::MouseMovedOver(Item<ui::Control>(ids::kBoldButton), {3, 3});
  // The next line reads through this pointer, so the test must stop if no tip is shown.
  ASSERT_NE(tips.ShownTool(), nullptr);
  EXPECT_EQ(tips.ShownTool()->text, "Bold");
  EXPECT_EQ(tips.GetText(Item<ui::Control>(ids::kStrikethroughButton).hWnd()), "Strikethrough");

  // The click alone writes the font and marks the page as changed; no Apply is called.
  Click(ids::kBoldButton);
  EXPECT_EQ(Bold(), 1);
  EXPECT_EQ(Item<ui::CheckBox>(ids::kBoldButton).Value(), 1);
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
}

TEST_F(SimpleTextPageTest, the_cjk_box_follows_the_font_and_is_written_only_while_shown) {
  // Character set 128 is Shift-JIS, a Japanese one, which makes the page show the box.
  text_->SetFont(NewFont("MS Mincho", 128).Get());
  Open(text_);
  EXPECT_TRUE(Shown(ids::kCjkOrientationCheck));
  EXPECT_TRUE(Enabled(ids::kCjkOrientationCheck));
  // Shown, the box's value is written.
  SetCjk(VARIANT_TRUE);
  ASSERT_EQ(page_->Apply(), S_OK);
  // The page read the flag before it was changed, so its unticked box overwrites the true value.
  EXPECT_EQ(Cjk(), VARIANT_FALSE);

  ChooseFont("Arial");
  EXPECT_FALSE(Shown(ids::kCjkOrientationCheck));
  EXPECT_FALSE(Enabled(ids::kCjkOrientationCheck));
  com::Bstr face;
  FontOf(text_.Get())->get_Name(&face);
  EXPECT_EQ(face.str(), "Arial");
  // Hidden, the symbol keeps its own value.
  SetCjk(VARIANT_TRUE);
  // The same steps as before, now with the box hidden: the true value survives because Apply
  // leaves the flag out.
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(Cjk(), VARIANT_TRUE);
}

TEST_F(SimpleTextPageTest, a_face_the_list_lacks_is_added_and_selected) {
  text_->SetFont(NewFont("Garamond", 0).Get());
  Open(text_);
  EXPECT_EQ(Combo(ids::kFontList).Text(), "Garamond");
}

TEST_F(SimpleTextPageTest, the_size_list_follows_the_units) {
  Open(text_, 7);
  // The size is 12 points, or 12 × 25.4 / 72 = 4.233 millimetres, which is no standard entry and
  // so is added in order between 4 and 5.
  EXPECT_EQ(Entries(ids::kSizeList),
            (std::vector<std::string>{"1", "2", "3", "4", "4.233", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(Combo(ids::kSizeList).Text(), "4.233");
  // 0.004 millimetres is the smallest size.
  Combo(ids::kSizeList).SetText("0.004");
  // 0.004 millimetres is about 0.0113 points, just above the limit of 0.01.
  EXPECT_NEAR(Read(&SimpleTextSymbol::Size), 0.004 * 72 / 25.4, 1e-9);
  Combo(ids::kSizeList).SetText("4");
  // Changing the units to points converts the size, 4 × 72 / 25.4 = 11.339, shown as 11.34, and
  // replaces the list by one from 8 to 72.
  PutUnits(2);
  EXPECT_EQ(Combo(ids::kSizeList).Text(), "11.34");
  EXPECT_EQ(Combo(ids::kSizeList).List(0), "8");
  EXPECT_EQ(Combo(ids::kSizeList).List(Combo(ids::kSizeList).ListCount() - 1), "72");
  // Below 0.01 points the list takes no size.
  Combo(ids::kSizeList).SetText("0.004");
  // The refused entry leaves the earlier size as it was, and in full precision: the rounded 11.34
  // would miss this tolerance.
  EXPECT_NEAR(Read(&SimpleTextSymbol::Size), 4 * 72 / 25.4, 1e-9);
}

TEST_F(SimpleTextPageTest, an_emptied_size_box_keeps_the_size) {
  Open(text_);
  // An empty text is no number, so Apply must neither write zero nor fail.
  Combo(ids::kSizeList).SetText("");
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(Read(&SimpleTextSymbol::Size), 12);
}

// The lock is a pointer to one flag of TextLocks, so a single loop can set a different flag for
// each case.
struct SimpleTextLockCase {
  bool TextLocks::*lock;
  std::vector<int> disabled;
};

TEST_F(SimpleTextPageTest, each_lock_disables_its_controls_only_and_the_value_goes_back) {
  const SimpleTextLockCase cases[] = {
      {&TextLocks::angle, {ids::kAngleEdit, ids::kAngleSpin, ids::kAngleLabel}},
      {&TextLocks::verticalAlignment,
       {ids::kVerticalGroup, ids::kTop, ids::kVerticalCenter, ids::kBaseline, ids::kBottom}},
      {&TextLocks::horizontalAlignment,
       {ids::kHorizontalGroup, ids::kLeft, ids::kRight, ids::kHorizontalCenter, ids::kFull}},
  };
  for (const SimpleTextLockCase& lockCase : cases) {
    // A new lock object for each pass, so only the flag of this case is set.
    com::ComPtr<TextLocks> locks;
    com::MakeObject(&locks);
    (*locks).*lockCase.lock = true;
    Make();
    // The locks travel with the symbol as a second object in the same call, which is how the page
    // learns of them.
    IUnknown* objects[] = {locks.Get(), text_.Get()};
    ASSERT_EQ(page_->SetObjects(2, objects), S_OK);
    Activate();
    for (int id : kEveryShownControl) {
      // Checked for every control, so a lock that disables too much fails as surely as one that
      // disables too little.
      const bool locked = std::find(lockCase.disabled.begin(), lockCase.disabled.end(), id) !=
                          lockCase.disabled.end();
      EXPECT_EQ(Enabled(id), !locked) << id;
    }
    // The symbol is changed behind the page. Apply must restore all three values, the locked one
    // too, which also leaves the symbol ready for the next pass.
    text_->SetAngle(0);
    text_->SetVerticalAlignment(1);
    text_->SetHorizontalAlignment(1);
    ASSERT_EQ(page_->Apply(), S_OK);
    EXPECT_EQ(Read(&SimpleTextSymbol::Angle), 30);
    EXPECT_EQ(Read(&SimpleTextSymbol::VerticalAlignment), 0);
    EXPECT_EQ(Read(&SimpleTextSymbol::HorizontalAlignment), 3);
  }
}

TEST_F(SimpleTextPageTest, a_second_text_symbol_leaves_the_page_editing_the_first) {
  const auto other = NewDisplayObject<SimpleTextSymbol>(display::TextSymbolClass::kClsid);
  // Differs from the 3 that the Bottom button writes, so a write to the wrong symbol would show.
  other->SetVerticalAlignment(1);
  Open(text_);
  // The page already has its symbol when the second one is given, and must keep to the first.
  Give(other.Get());
  Click(ids::kBottom);
  EXPECT_EQ(Read(&SimpleTextSymbol::VerticalAlignment), 3);
  EXPECT_EQ(Read(&SimpleTextSymbol::VerticalAlignment, other.Get()), 1);
  EXPECT_TRUE(Checked(ids::kBottom));
}

TEST_F(SimpleTextPageTest, read_only_put_before_the_page_is_made_disables_every_control) {
  // A Japanese font makes the CJK box appear, so its disabled state can be checked as well.
  text_->SetFont(NewFont("MS Mincho", 128).Get());
  Make();
  com::ComPtr<EditorReadOnly> readOnly;
  ASSERT_EQ(com::QueryTo(page_.Get(), &readOnly), S_OK);
  // Set before the symbol is given and the page activated, so the state must outlast everything
  // those steps do to the controls.
  readOnly->put_ReadOnly(VARIANT_TRUE);
  Give(text_.Get());
  PutUnits(2);
  Activate();
  for (int id : kEveryShownControl) EXPECT_FALSE(Enabled(id)) << id;
  // A font that shows the box still leaves it disabled.
  EXPECT_TRUE(Shown(ids::kCjkOrientationCheck));
  EXPECT_FALSE(Enabled(ids::kCjkOrientationCheck));
}

}  // namespace simple_text_page_test
}  // namespace symbology::testing
