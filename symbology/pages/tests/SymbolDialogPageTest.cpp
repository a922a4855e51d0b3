// What every symbol dialog page does, through a test page editing line fills: edits written at
// once after the first activation, lengths in the page units with their warnings, clamping and
// spin, the units change, the copy onto targets, the sub-symbol button and the read-only flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedSelector.h"
#include "TestFillPage.h"
#include "com/ClassRegistry.h"
#include "display/Fills.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "symbology/framework/EditingInterfaces.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/testing/RecordingPageSite.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedServices.h"

namespace symbology::testing {
namespace dialog_page_test {

// A failed creation is recorded with EXPECT, because gtest's ASSERT macros need a function
// returning void. The test then goes on with whatever pointer came back.
template <class I = IUnknown>
com::ComPtr<I> NewObject(REFCLSID clsid) {
  com::ComPtr<I> object;
  EXPECT_EQ(com::CreateObject(clsid, &object), S_OK);
  return object;
}

// Compares by value through IClone, not by identity. An object without IClone counts as unequal,
// and `equal` starts false, so an IsEqual that fails without setting it also reads as unequal.
bool Equal(IUnknown* a, IUnknown* b) {
  com::ComPtr<IClone> first;
  com::ComPtr<IClone> second;
  if (FAILED(com::QueryTo(a, &first)) || FAILED(com::QueryTo(b, &second))) return false;
  VARIANT_BOOL equal = VARIANT_FALSE;
  first->IsEqual(second.Get(), &equal);
  return equal != VARIANT_FALSE;
}

// Takes a snapshot to compare with later through Equal, for tests proving that an object was left
// alone. The object must support IClone, as the query is not checked here.
com::ComPtr<IUnknown> CloneOf(IUnknown* object) {
  com::ComPtr<IClone> clone;
  com::ComPtr<IClone> copy;
  com::QueryTo(object, &clone);
  clone->Clone(copy.ReleaseAndGetAddressOf());
  com::ComPtr<IUnknown> unknown;
  com::QueryTo(copy.Get(), &unknown);
  return unknown;
}

// Holds one page, its recording site and one line fill. `fill_` begins as the host's symbol; once
// Give has passed it to the page it names the page's working copy, so Offset() and Angle() then
// read what the page has written and not what the host holds.
template <class PageClass = TestFillPropertyPage>
class PageFixture : public ::testing::Test {
 protected:
  // The module must be prepared before NewPage, since the page's dialog is found among the
  // registered resources. Offset 10 and angle 45 have edits on the page; separation 7 has none,
  // which lets a test tell a copy of the whole symbol from a copy of the shown fields.
  PageFixture() {
    PrepareTestModule();
    NewPage();
    fill_ = NewObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
    fill_->SetOffset(10);
    fill_->SetAngle(45);
    fill_->SetSeparation(7);
  }
  // Members are destroyed in reverse order, which would drop `fill_` and `site_` ahead of `page_`.
  // Resetting here lets the page go first, while everything it uses still exists.
  ~PageFixture() override { page_.Reset(); }

  // Starts over with a new page and a new site, so no recorded change carries over. `fill_` is
  // kept, and in a loop it may be the working copy of the page just dropped.
  void NewPage() {
    page_.Reset();
    CreateObjectRoot<PageClass>(nullptr, IPropertyPage::kIid, page_.ReleaseAndGetVoidAddress());
    com::MakeObject(&site_);
    page_->SetPageSite(site_.Get());
  }
  morrow::PropertyPage& Base() { return *static_cast<PageClass*>(page_.Get()); }
  // The cast holds because the constants of both test page classes name MakeTestFillPage as their
  // factory.
  TestFillPage& Dialog() { return *static_cast<TestFillPage*>(Base().Page()); }
  ui::TextBox& Edit(int id) { return Dialog().template ItemAs<ui::TextBox>(id); }

  // The objects given to the page; a given fill_ then names the page's working copy of it,
  // which the page's edits reach at once.
  void Give(std::vector<IUnknown*> objects) {
    ASSERT_EQ(page_->SetObjects(static_cast<ULONG>(objects.size()), objects.data()), S_OK);
    // Both pointers are converted to IUnknown from the same interface, so a plain comparison is
    // enough here. When the first object is another one, `fill_` stays as it was.
    if (!objects.empty() && objects[0] == fill_.Get())
      fill_ = Base().WorkingCopies()[0].template As<LineFillSymbol>();
  }
  void Activate() {
    const win::RECT rect{0, 0, 300, 150};
    ASSERT_EQ(page_->Activate(0, &rect, 1), S_OK);
  }
  void Open() {
    Give({fill_.Get()});
    Activate();
  }
  void PutUnits(LONG units) {
    com::ComPtr<PageUnits> pageUnits;
    ASSERT_EQ(com::QueryTo(page_.Get(), &pageUnits), S_OK);
    pageUnits->put_Units(units);
  }
  // Selecting the whole text first makes the typed text replace it. Without that, "20" would be
  // inserted into a shown "10.0000".
  void Retype(int id, std::string_view text) {
    ui::TextBox& edit = Edit(id);
    edit.SetSelStart(0);
    edit.SetSelLength(static_cast<int32_t>(edit.Text().size()));
    edit.UserType(text);
  }
  // An edit is left by giving the focus to the other one: the offset edit hands it to the angle
  // edit, and any other id hands it to the offset edit.
  void Leave(int id) { Edit(id == kOffsetEdit ? kAngleEdit : kOffsetEdit).UserFocus(); }
  double Offset() const {
    double offset = 0;
    fill_->Offset(&offset);
    return offset;
  }
  double Angle() const {
    double angle = 0;
    fill_->Angle(&angle);
    return angle;
  }
  // Lists the prompts in the order they were shown. The records build up, so a test that loops
  // clears them before each round.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> prompts;
    for (const auto& box : ui::Records().messageBoxes) prompts.push_back(box.prompt);
    return prompts;
  }

  // The selector, services and toolkit are declared ahead of the page so that they are made before
  // it and outlive it.
  ScopedSelector selector_;
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  com::ComPtr<IPropertyPage> page_;
  com::ComPtr<ui::testing::RecordingPageSite> site_;
  com::ComPtr<LineFillSymbol> fill_;
};

using SymbolDialogPageTest = PageFixture<>;

TEST_F(SymbolDialogPageTest, edits_reach_the_symbol_and_the_site_only_after_the_first_activation) {
  Give({fill_.Get()});
  // Makes the controls without activating the page, so the edit below can be typed into while the
  // page is not yet initialised.
  Dialog().CreateChild(0, {0, 0, 300, 150});
  Retype(kOffsetEdit, "20");
  EXPECT_EQ(Offset(), 10);
  EXPECT_EQ(page_->IsPageDirty(), S_FALSE);
  EXPECT_TRUE(site_->changes.empty());

  Dialog().SetActive();
  EXPECT_TRUE(Dialog().Initialised());
  Retype(kOffsetEdit, "30");
  EXPECT_EQ(Offset(), 30);
  Retype(kAngleEdit, "12");
  EXPECT_EQ(Angle(), 12);
  // The answer has to be queued before the click, because the click is what asks for it. The text
  // "255" ends up as the RGB value 255.
  ui::Script().QueueEditorAnswer({true, "255", {}});
  Dialog().ItemAs<ui::CommandButton>(kColorButton).UserClick();
  com::ComPtr<IColor> color;
  fill_->Color(color.ReleaseAndGetAddressOf());
  ASSERT_TRUE(color);
  LONG rgb = 0;
  color->RGB(&rgb);
  EXPECT_EQ(rgb, 255);
  EXPECT_EQ(page_->IsPageDirty(), S_OK);
  ASSERT_FALSE(site_->changes.empty());
  // How many notices an edit causes is left open; only the value each one carries is fixed.
  for (DWORD change : site_->changes) EXPECT_EQ(change, 1u);
}

TEST_F(SymbolDialogPageTest, lengths_out_of_range_warn_in_the_page_units_and_clamp_on_leaving) {
  struct Case {
    LONG units;
    const char* warning;
    const char* clamped;
    double stored;
  };
  // In units 2 a length is shown as its points. In units 1 one unit is 72 points, so the bound
  // 32767 / 72 = 455.1 becomes the whole number 455, and the clamped text is stored as 455 * 72 =
  // 32760 points.
  for (const Case& c : {Case{2, "Please enter a number between -32767 and 32767", "32767", 32767},
                        Case{1, "Please enter a number between -455 and 455", "455", 455 * 72}}) {
    ui::Records().messageBoxes.clear();
    NewPage();
    // 40000 points lie beyond the bound in both units: 40000 itself is over 32767, and 40000 / 72
    // = 555.6 is over 455.
    fill_->SetOffset(40000);
    Give({fill_.Get()});
    // The units go in before the activation, so the first warning already names the bounds in
    // them.
    PutUnits(c.units);
    Activate();
    // The warning comes from showing the value, before the user has touched the edit.
    ASSERT_FALSE(Warnings().empty()) << c.units;
    EXPECT_EQ(Warnings().front(), c.warning);
    Edit(kOffsetEdit).UserFocus();
    Leave(kOffsetEdit);
    EXPECT_EQ(Edit(kOffsetEdit).Text(), c.clamped);
    // Leave moved the focus to the angle edit, so finding it here means that the page took it back
    // to the corrected field.
    EXPECT_TRUE(Edit(kOffsetEdit).HasFocus());
    EXPECT_EQ(Offset(), c.stored) << c.units;
  }
}

TEST_F(SymbolDialogPageTest,
       lengths_are_read_from_eighteen_characters_and_shown_with_four_decimals) {
  Open();
  Retype(kOffsetEdit, "1.23456");
  // The symbol gets all the digits typed. The four decimals concern only the text, which is formed
  // again at the next activation, where 1.23456 shows as 1.2346.
  EXPECT_EQ(Offset(), 1.23456);
  page_->Deactivate();
  Activate();
  EXPECT_EQ(Edit(kOffsetEdit).Text(), "1.2346");
  // Seventeen zeros and "12" make nineteen characters. The eighteenth is the 1, so the 2 is cut
  // off and the value read is 1, not 12.
  Retype(kOffsetEdit, "0000000000000000012");
  EXPECT_EQ(Offset(), 1);
}

TEST_F(SymbolDialogPageTest, units_change_shows_lengths_anew_and_keeps_the_other_fields) {
  fill_->SetOffset(72);
  fill_->SetAngle(30);
  Open();
  PutUnits(2);
  // The page starts in units 2, so putting 2 again is no change and OnUnitsChanged does not run.
  EXPECT_EQ(Dialog().unitsChanges, 0);
  PutUnits(1);
  EXPECT_EQ(Dialog().unitsChanges, 1);
  EXPECT_EQ(Edit(kOffsetEdit).Text(), "1.0000");
  EXPECT_EQ(Edit(kAngleEdit).Text(), "30.0000");
  Retype(kAngleEdit, "31");
  // Typing an angle writes every field, the offset too. The shown 1.0000 must therefore be read
  // back as 1 * 72 = 72 points; read as plain points it would have shrunk the offset to 1.
  EXPECT_EQ(Offset(), 72);
  EXPECT_EQ(Angle(), 31);
}

TEST_F(SymbolDialogPageTest, a_symbol_handed_to_an_activated_page_is_shown_whole_and_kept) {
  Open();
  const auto next = NewObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
  next->SetOffset(50);
  next->SetAngle(60);
  IUnknown* objects[] = {next.Get()};
  // SetObjects is called directly and not through Give, so `fill_` goes on naming the earlier
  // working copy. The last check finds that copy still at offset 10, untouched by the new symbol's
  // 50.
  ASSERT_EQ(page_->SetObjects(1, objects), S_OK);
  Activate();
  EXPECT_EQ(Edit(kOffsetEdit).Text(), "50.0000");
  EXPECT_EQ(Edit(kAngleEdit).Text(), "60.0000");
  double angle = 0;
  next->Angle(&angle);
  EXPECT_EQ(angle, 60);
  EXPECT_EQ(Offset(), 10);
}

TEST_F(SymbolDialogPageTest, units_put_before_activation_are_kept_without_any_exchange) {
  Give({fill_.Get()});
  // 7 is kept exactly as given. It differs from the starting units, so one change is counted, but
  // with no controls made yet there is nothing to exchange.
  PutUnits(7);
  EXPECT_EQ(Dialog().Units(), 7);
  EXPECT_EQ(Dialog().unitsChanges, 1);
  EXPECT_EQ(Dialog().exchanges, 0);
}

TEST_F(SymbolDialogPageTest, spin_steps_from_the_length_truncated_toward_zero) {
  // 12.5 is first cut to 12 and then stepped, giving 13 and 11. Stepping the value itself would
  // give 13.5 and 11.5.
  for (const auto& [delta, shown] : {std::pair{1, "13"}, std::pair{-1, "11"}}) {
    fill_->SetOffset(12.5);
    Open();
    ASSERT_TRUE(Dialog().ItemAs<ui::UpDown>(kOffsetSpin).UserSpin(delta));
    EXPECT_EQ(Edit(kOffsetEdit).Text(), shown);
    EXPECT_EQ(Offset(), std::stod(shown));
  }
}

TEST_F(SymbolDialogPageTest, angles_beyond_a_full_turn_leave_as_the_turn) {
  Open();
  for (const auto& [typed, shown] : {std::pair{"400", "360"}, std::pair{"-400", "-360"}}) {
    // The edit needs the focus first, since the correction happens as it loses it.
    Edit(kAngleEdit).UserFocus();
    Retype(kAngleEdit, typed);
    Leave(kAngleEdit);
    EXPECT_EQ(Edit(kAngleEdit).Text(), shown);
    EXPECT_EQ(Angle(), std::stod(shown));
  }
}

TEST_F(SymbolDialogPageTest, apply_copies_the_whole_symbol_onto_targets_of_its_kind_only) {
  Open();
  Retype(kOffsetEdit, "20");
  const auto line = NewObject(display::SimpleLineSymbolClass::kClsid);
  const auto lineBefore = CloneOf(line.Get());
  // The return value tells whether the target was of the page's kind: 0 for a line symbol and for
  // null, 1 for a line fill.
  EXPECT_EQ(Dialog().ApplyToObject(line.Get()), 0);
  EXPECT_TRUE(Equal(line.Get(), lineBefore.Get()));
  EXPECT_EQ(Dialog().ApplyToObject(nullptr), 0);

  const auto target = NewObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
  EXPECT_EQ(Dialog().ApplyToObject(target.Get()), 1);
  EXPECT_TRUE(Equal(target.Get(), fill_.Get()));
  // No control shows the separation, so a new target can have got the 7 only through a copy of the
  // whole symbol.
  double separation = 0;
  target->Separation(&separation);
  EXPECT_EQ(separation, 7);
}

TEST_F(SymbolDialogPageTest, the_hosts_symbol_changes_only_on_apply_and_not_after_cancel) {
  for (const bool apply : {true, false}) {
    SCOPED_TRACE(apply ? "Apply" : "Cancel");
    NewPage();
    const auto hosts = NewObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
    hosts->SetOffset(10);
    IUnknown* objects[] = {hosts.Get()};
    ASSERT_EQ(page_->SetObjects(1, objects), S_OK);
    Activate();
    // `hosts` is not `fill_`, so Give would not have switched `fill_` over. It is pointed at the
    // working copy by hand, so that Offset() reads the page's side while `hosts` is read
    // separately.
    fill_ = Base().WorkingCopies()[0].template As<LineFillSymbol>();
    ASSERT_FALSE(com::IsSameObject(fill_.Get(), hosts.Get()));
    Retype(kOffsetEdit, "30");
    EXPECT_EQ(Offset(), 30);
    double offset = 0;
    hosts->Offset(&offset);
    EXPECT_EQ(offset, 10);
    if (apply) {
      ASSERT_EQ(page_->Apply(), S_OK);
    } else {
      // The edit to 30 is already in the working copy at this point; cancelling must keep it from
      // ever reaching the host's symbol.
      page_.As<ComponentPage>()->Cancel();
      page_->Deactivate();
    }
    hosts->Offset(&offset);
    EXPECT_EQ(offset, apply ? 30 : 10);
  }
}

TEST_F(SymbolDialogPageTest, outline_button_runs_the_selector_on_the_outline) {
  const auto red = NewObject<IColor>(display::RgbColor::kClsid);
  red->SetRGB(0x0000FF);
  const auto chosen = NewObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  chosen->SetWidth(3);
  chosen->SetColor(red.Get());
  const auto outlineButton = [&]() -> ui::CommandButton& {
    return Dialog().ItemAs<ui::CommandButton>(kOutlineButton);
  };

  // Clicks only: leaving the edit that holds the focus would write the symbol too.
  const auto click = [&] {
    outlineButton().UserFocus();
    site_->changes.clear();
    outlineButton().UserClick();
  };

  fill_->SetOutline(nullptr);
  Open();
  ScriptedSelector::choice = chosen;
  click();
  // With no outline the selector is offered a null symbol and opens no dialog, even though a
  // choice stands ready.
  EXPECT_EQ(ScriptedSelector::dialogs, 0);
  ASSERT_EQ(ScriptedSelector::offered.size(), 1u);
  EXPECT_FALSE(ScriptedSelector::offered.front());
  EXPECT_TRUE(site_->changes.empty());

  const auto outline = NewObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  fill_->SetOutline(outline.Get());
  page_->Deactivate();
  // `fill_` is a working copy by now. Giving it again makes the page copy it once more, outline
  // included, and moves `fill_` on to that new copy.
  Give({fill_.Get()});
  Activate();
  // An empty choice stands for a dialog closed without a pick: the dialog count rises to 1, yet
  // the outline stays and the site hears nothing.
  ScriptedSelector::choice.Reset();
  click();
  EXPECT_EQ(ScriptedSelector::dialogs, 1);
  com::ComPtr<ILineSymbol> kept;
  fill_->Outline(kept.ReleaseAndGetAddressOf());
  EXPECT_TRUE(Equal(kept.Get(), outline.Get()));
  EXPECT_TRUE(site_->changes.empty());

  ScriptedSelector::choice = chosen;
  click();
  EXPECT_EQ(ScriptedSelector::dialogs, 2);
  fill_->Outline(kept.ReleaseAndGetAddressOf());
  EXPECT_TRUE(Equal(kept.Get(), chosen.Get()));
  // click() cleared the list just before clicking, so the single entry comes from this choice
  // alone.
  EXPECT_EQ(site_->changes, (std::vector<DWORD>{1}));
}

TEST_F(SymbolDialogPageTest, a_later_object_without_the_interface_leaves_the_working_symbol) {
  const auto context = NewObject(display::SimpleLineSymbolClass::kClsid);
  Give({fill_.Get(), context.Get()});
  Activate();
  // The line symbol given second does not have the interface, and it must not displace the working
  // symbol taken from the first object.
  EXPECT_EQ(Dialog().WorkingSymbol(), fill_.Get());
  Retype(kOffsetEdit, "25");
  EXPECT_EQ(Offset(), 25);
  const auto target = NewObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
  EXPECT_EQ(Dialog().ApplyToObject(target.Get()), 1);
  EXPECT_TRUE(Equal(target.Get(), fill_.Get()));
}

TEST_F(SymbolDialogPageTest, a_page_given_no_object_of_its_kind_stays_empty) {
  const auto context = NewObject(display::SimpleLineSymbolClass::kClsid);
  Give({context.Get()});
  Activate();
  EXPECT_EQ(Dialog().WorkingSymbol(), nullptr);
  Retype(kOffsetEdit, "25");
  const auto target = NewObject<LineFillSymbol>(display::LineFillSymbolClass::kClsid);
  const auto before = CloneOf(target.Get());
  // The answer is 1 although there is no symbol to copy, because it depends only on the target's
  // kind. The target itself stays as it was.
  EXPECT_EQ(Dialog().ApplyToObject(target.Get()), 1);
  EXPECT_TRUE(Equal(target.Get(), before.Get()));
}

using ReadOnlyPageTest = PageFixture<TestTextPropertyPage>;

// Uses the text page class, whose constants take handsOnReadOnly from the General text page; the
// fill page's constants have false there.
TEST_F(ReadOnlyPageTest, read_only_reaches_only_a_dialog_page_made_after_the_put) {
  com::ComPtr<EditorReadOnly> readOnly;
  ASSERT_EQ(com::QueryTo(page_.Get(), &readOnly), S_OK);
  // Put before Give, because the flag is passed to the dialog page's constructor and so has to be
  // known when that page is made.
  readOnly->put_ReadOnly(VARIANT_TRUE);
  Give({fill_.Get()});
  EXPECT_TRUE(Dialog().ReadOnly());
  Activate();
  Retype(kOffsetEdit, "20");
  EXPECT_EQ(Offset(), 10);

  com::ComPtr<IPropertyPage> later;
  CreateObjectRoot<TestTextPropertyPage>(nullptr, IPropertyPage::kIid,
                                         later.ReleaseAndGetVoidAddress());
  IUnknown* objects[] = {fill_.Get()};
  // Here the objects come first, so the dialog page already exists when the flag is put and keeps
  // the false it was made with.
  later->SetObjects(1, objects);
  com::QueryTo(later.Get(), &readOnly);
  readOnly->put_ReadOnly(VARIANT_TRUE);
  auto& laterDialog =
      *static_cast<TestFillPage*>(static_cast<TestTextPropertyPage*>(later.Get())->Page());
  EXPECT_FALSE(laterDialog.ReadOnly());
}

}  // namespace dialog_page_test
}  // namespace symbology::testing
