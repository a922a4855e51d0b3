// The Formatted Text page as a user meets it: its radios, its fields, the flip angle lock and
// the read-only page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTesting.h"
#include "TextLocks.h"
#include "display/TextInterfaces.h"
#include "display/Texts.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/TextPageIds.h"
#include "ui/OptionButton.h"

namespace symbology::testing {
namespace formatted_text_page_test {

namespace ids = formatted_text_ids;

// Drives the Formatted Text page against a real text symbol: a test opens the page on the symbol,
// works its controls and reads the symbol back through its getters. The fixture loads the symbol
// with known values before a page exists, so a test can tell a value that was kept from one that
// was written. Tests that need something between creating and showing the page, such as a lock or
// the read-only flag, call Make, hand over the objects and then Activate themselves instead of
// using Open. This list serves the tests that check which controls are enabled; the direction
// radios are not in it, because the page disables them even for an editable symbol.
constexpr int kEveryControl[] = {
    ids::kPositionNormal,       ids::kPositionSuperscript,  ids::kPositionSubscript,
    ids::kCaseNormal,           ids::kCaseAllCaps,          ids::kCaseSmallCaps,
    ids::kCharacterSpacingEdit, ids::kCharacterSpacingSpin, ids::kLeadingEdit,
    ids::kLeadingSpin,          ids::kFlipAngleLabel,       ids::kFlipAngleEdit,
    ids::kFlipAngleSpin,        ids::kCharacterWidthEdit,   ids::kCharacterWidthSpin,
    ids::kWordSpacingEdit,      ids::kWordSpacingSpin,      ids::kKerningCheck,
};

class FormattedTextPageTest : public RealPageFixture<FormattedTextPropertyPage> {
 protected:
  // The member initializer of text_ has already run when this body starts, so the symbol exists
  // here. The Apply test expects these same numbers back, so the two places must change together.
  FormattedTextPageTest() {
    text_->SetCharacterSpacing(5);
    text_->SetCharacterWidth(90);
    text_->SetWordSpacing(110);
    text_->SetFlipAngle(45);
    text_->SetLeading(3);
    text_->SetPosition(1);
    text_->SetCase(1);
    text_->SetDirection(2);
    text_->SetKerning(VARIANT_FALSE);
  }
  // Passes all the objects in a single SetObjects call and in the given order, which lets a lock
  // travel together with the symbol it restricts.
  void GiveAll(std::vector<IUnknown*> objects) {
    ASSERT_EQ(page_->SetObjects(static_cast<ULONG>(objects.size()), objects.data()), S_OK);
  }
  bool Checked(int id) { return Item<ui::OptionButton>(id).Value(); }
  // Takes a pointer to any getter with one out parameter and returns what it fills in. Without a
  // second argument it reads text_; the value starts zeroed, so a getter that wrote nothing would
  // yield 0.
  template <class T>
  T Read(HRESULT (FormattedTextSymbol::*getter)(T*), FormattedTextSymbol* text = nullptr) {
    T value{};
    ((text ? text : text_.Get())->*getter)(&value);
    return value;
  }

  com::ComPtr<FormattedTextSymbol> text_ =
      NewDisplayObject<FormattedTextSymbol>(display::TextSymbolClass::kClsid);
};

// Case 1 matches none of the three case radios; all caps and small caps are 2 and 3 in the tests
// below. Apply must therefore carry the stored 1 through rather than derive a case from radios
// that are all off. The same holds for direction 2, whose radios are disabled.
TEST_F(FormattedTextPageTest, apply_writes_every_value_back_and_a_case_without_radio_stays) {
  Open(text_);
  EXPECT_TRUE(Checked(ids::kPositionSuperscript));
  for (int id : {ids::kCaseNormal, ids::kCaseAllCaps, ids::kCaseSmallCaps})
    EXPECT_FALSE(Checked(id)) << id;
  for (int id : {ids::kDirectionHorizontal, ids::kDirectionAngle, ids::kDirectionVertical})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Warnings().empty());
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(Read(&FormattedTextSymbol::Case), 1);
  EXPECT_EQ(Read(&FormattedTextSymbol::Position), 1);
  EXPECT_EQ(Read(&FormattedTextSymbol::Direction), 2);
  EXPECT_EQ(Read(&FormattedTextSymbol::CharacterSpacing), 5);
  EXPECT_EQ(Read(&FormattedTextSymbol::CharacterWidth), 90);
  EXPECT_EQ(Read(&FormattedTextSymbol::WordSpacing), 110);
  EXPECT_EQ(Read(&FormattedTextSymbol::FlipAngle), 45);
  EXPECT_EQ(Read(&FormattedTextSymbol::Leading), 3);
  EXPECT_EQ(Read(&FormattedTextSymbol::Kerning), VARIANT_FALSE);
}

TEST_F(FormattedTextPageTest, radios_kerning_and_fields_reach_the_symbol_at_once) {
  Open(text_, 7);
  Click(ids::kCaseAllCaps);
  EXPECT_EQ(Read(&FormattedTextSymbol::Case), 2);
  Click(ids::kPositionSubscript);
  EXPECT_EQ(Read(&FormattedTextSymbol::Position), 2);
  Click(ids::kKerningCheck);
  EXPECT_EQ(Read(&FormattedTextSymbol::Kerning), VARIANT_TRUE);
  // Leading in millimetres, held in points.
  Retype(ids::kLeadingEdit, "25.4");
  // 25.4 millimetres is one inch, which is 72 points. The tolerance absorbs the floating-point
  // error of the conversion.
  EXPECT_NEAR(Read(&FormattedTextSymbol::Leading), 72, 1e-9);
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
}

// 40000 lies above the limit of 32767, so the page warns, but the warning is advice only: the
// value reaches the symbol and stays in the field after the focus has moved on.
TEST_F(FormattedTextPageTest, a_field_out_of_range_warns_and_is_not_clamped_on_leaving) {
  Open(text_);
  Retype(ids::kWordSpacingEdit, "40000");
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Please enter a number between -32767 and 32767"});
  Leave(ids::kWordSpacingEdit, ids::kCharacterWidthEdit);
  EXPECT_EQ(Read(&FormattedTextSymbol::WordSpacing), 40000);
  EXPECT_EQ(Edit(ids::kWordSpacingEdit).Text(), "40000");
}

TEST_F(FormattedTextPageTest, character_width_has_no_range_check) {
  Open(text_);
  Retype(ids::kCharacterWidthEdit, "50000");
  EXPECT_EQ(Read(&FormattedTextSymbol::CharacterWidth), 50000);
  EXPECT_TRUE(Warnings().empty());
}

// The lock is an object of its own, given in the same call as the symbol. Only the label, edit and
// spin of the flip angle go dark, and Apply must still leave the 45 set by the fixture.
TEST_F(FormattedTextPageTest, a_flip_angle_lock_disables_its_controls_and_keeps_the_angle) {
  com::ComPtr<TextLocks> locks;
  com::MakeObject(&locks);
  locks->put_FlipAngleReadOnly(VARIANT_TRUE);
  Make();
  GiveAll({locks.Get(), text_.Get()});
  Activate();
  for (int id : kEveryControl) {
    const bool locked =
        id == ids::kFlipAngleLabel || id == ids::kFlipAngleEdit || id == ids::kFlipAngleSpin;
    EXPECT_EQ(Enabled(id), !locked) << id;
  }
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_EQ(Read(&FormattedTextSymbol::FlipAngle), 45);
}

// The second symbol arrives while the page is already open. The click must land in the first one,
// and the second keeps the case 0 it was created with.
TEST_F(FormattedTextPageTest, a_second_text_symbol_leaves_the_page_editing_the_first) {
  const auto other = NewDisplayObject<FormattedTextSymbol>(display::TextSymbolClass::kClsid);
  Open(text_);
  Give(other.Get());
  Click(ids::kCaseSmallCaps);
  EXPECT_EQ(Read(&FormattedTextSymbol::Case), 3);
  EXPECT_EQ(Read(&FormattedTextSymbol::Case, other.Get()), 0);
}

// The flag is put after the page object is made but before Activate shows it, so the page has to
// remember it and apply it when its controls appear.
TEST_F(FormattedTextPageTest, read_only_put_before_the_page_is_made_disables_every_control) {
  Make();
  com::ComPtr<EditorReadOnly> readOnly;
  ASSERT_EQ(com::QueryTo(page_.Get(), &readOnly), S_OK);
  readOnly->put_ReadOnly(VARIANT_TRUE);
  Give(text_.Get());
  PutUnits(2);
  Activate();
  for (int id : kEveryControl) EXPECT_FALSE(Enabled(id)) << id;
}

}  // namespace formatted_text_page_test
}  // namespace symbology::testing
