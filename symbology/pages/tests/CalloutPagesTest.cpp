// The Balloon Callout, Line Callout, Marker Text Background and Simple Line Callout pages as a
// user meets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageTesting.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"
#include "display/TextInterfaces.h"
#include "display/Texts.h"
#include "geometry/GeometryInterfaces.h"
#include "symbology/pages/PageClasses.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "ui/CheckBox.h"
#include "ui/OptionButton.h"
#include "ui/WindowServices.h"
#include "win/ImageFiles.h"

namespace symbology::testing {
namespace callout_pages_test {

// Takes a snapshot through IClone and hands it back as the caller's interface, so that a test can
// compare an object's later state with it. The object must support IClone.
template <class I>
com::ComPtr<I> CloneOf(I* object) {
  com::ComPtr<IClone> copy;
  com::ComPtr<IClone> source;
  EXPECT_EQ(com::QueryTo(object, &source), S_OK);
  source->Clone(copy.ReleaseAndGetAddressOf());
  com::ComPtr<I> typed;
  com::QueryTo(copy.Get(), &typed);
  return typed;
}

// Compares two objects by state, where com::IsSameObject, used elsewhere in these tests, compares
// identity. If either query for IClone fails the answer is false, so a true answer also shows that
// both objects support it.
bool EqualObjects(IUnknown* a, IUnknown* b) {
  com::ComPtr<IClone> first;
  com::ComPtr<IClone> second;
  if (FAILED(com::QueryTo(a, &first)) || FAILED(com::QueryTo(b, &second))) return false;
  VARIANT_BOOL equal = VARIANT_FALSE;
  first->IsEqual(second.Get(), &equal);
  return equal == VARIANT_TRUE;
}

// The base class depends on PageClass, so its members are reached through this-> here; without it
// the compiler would not look them up in the base.
template <class PageClass>
class CalloutPageFixture : public RealPageFixture<PageClass> {
 protected:
  bool Checked(int id) { return this->template Item<ui::OptionButton>(id).Value(); }
  // Compares with 1, so a check box holding another value counts as not ticked.
  bool Ticked(int id) { return this->template Item<ui::CheckBox>(id).Value() == 1; }
  // A page made read-only before its dialog, given `object` and activated.
  void OpenReadOnly(IUnknown* object) {
    // The order matters: the page must exist before it can take the read-only flag, and the flag
    // is set before the object, the units and the activation reach it.
    this->Make();
    com::ComPtr<EditorReadOnly> readOnly;
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next line.
    ASSERT_EQ(com::QueryTo(this->page_.Get(), &readOnly), S_OK);
    readOnly->put_ReadOnly(VARIANT_TRUE);
    this->Give(object);
    // In unit 2 a typed number is stored as it stands, so the expectations need no conversion.
    this->PutUnits(2);
    this->Activate();
  }
};

// Balloon Callout.

namespace balloon = balloon_callout_ids;

class BalloonCalloutPageTest : public CalloutPageFixture<BalloonCalloutPropertyPage> {
 protected:
  com::ComPtr<BalloonCallout> balloon_ =
      NewDisplayObject<BalloonCallout>(display::BalloonCalloutClass::kClsid);
};

// Style 2 belongs to a radio that is hidden and disabled. The page must show it as no choice at
// all, keep it through other edits, and replace it once the user clicks a visible radio.
TEST_F(BalloonCalloutPageTest, the_hidden_oval_style_checks_no_shown_radio_and_stays) {
  balloon_->SetStyle(2);
  Open(balloon_);
  EXPECT_FALSE(Checked(balloon::kRectangleRadio));
  EXPECT_FALSE(Checked(balloon::kRoundedRadio));
  EXPECT_FALSE(Enabled(balloon::kOvalRadio));
  EXPECT_FALSE(Item<ui::Control>(balloon::kOvalRadio).Visible());
  // A non-zero answer means that the radio carries a bitmap.
  EXPECT_NE(ui::SendMessage(Item<ui::Control>(balloon::kRoundedRadio).hWnd(), win::BM_GETIMAGE,
                            win::IMAGE_BITMAP, 0),
            0);
  // An edit in another field makes the page write to the balloon. Were the style taken from the
  // visible radios regardless, the 2 would be lost at this point.
  Retype(balloon::kToleranceEdit, "3");
  LONG style = -1;
  balloon_->Style(&style);
  EXPECT_EQ(style, 2);
  Click(balloon::kRoundedRadio);
  balloon_->Style(&style);
  // The click is an explicit choice, so now the style does change, from 2 to 1.
  EXPECT_EQ(style, 1);
}

TEST_F(BalloonCalloutPageTest, margins_go_through_text_margins_and_are_clamped_on_leaving) {
  Open(balloon_, 7);
  // In unit 7 the typed 25.4 is stored as 72: the margin is held in points, 72 to the inch, and
  // 25.4 mm is one inch. The conversion is in floating point, hence EXPECT_NEAR below.
  Retype(balloon::kTopEdit, "25.4");
  double top = 0;
  balloon_.As<TextMargins>()->TopMargin(&top);
  EXPECT_NEAR(top, 72, 1e-9);
  PutUnits(2);
  // Too large a number is handled in two steps: typing 40000 brings the warning at once, and
  // leaving the field brings the value down to the upper limit of 32767.
  Retype(balloon::kLeftEdit, "40000");
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Please enter a number between 0 and 32767"});
  Leave(balloon::kLeftEdit, balloon::kRightEdit);
  double left = 0;
  balloon_.As<TextMargins>()->LeftMargin(&left);
  EXPECT_EQ(left, 32767);
  // No negative margins: the minus is refused as it is typed.
  Retype(balloon::kBottomEdit, "-5");
  EXPECT_EQ(Edit(balloon::kBottomEdit).Text(), "5");
}

TEST_F(BalloonCalloutPageTest, the_chosen_fill_goes_into_the_balloon) {
  Open(balloon_);
  const auto fill = NewDisplayObject<FillSymbol>(display::SimpleFillSymbolClass::kClsid);
  // ScriptedSelector::choice plays the user's pick in the symbol selector, so it has to be set
  // before the click that opens the selector.
  ScriptedSelector::choice = fill;
  Click(balloon::kSymbolButton);
  com::ComPtr<FillSymbol> held;
  balloon_->Symbol(held.ReleaseAndGetAddressOf());
  // Identity is checked, not equality: the balloon must hold the very symbol that was picked, not
  // a copy of it.
  EXPECT_TRUE(com::IsSameObject(held.Get(), fill.Get()));
}

TEST_F(BalloonCalloutPageTest, read_only_disables_every_control) {
  OpenReadOnly(balloon_.Get());
  // Streaming the id into the expectation names the control that failed, as the loop goes on after
  // a failure.
  for (int id :
       {balloon::kRectangleRadio, balloon::kRoundedRadio, balloon::kToleranceEdit,
        balloon::kToleranceSpin, balloon::kLeftEdit, balloon::kRightEdit, balloon::kTopEdit,
        balloon::kBottomEdit, balloon::kBottomSpin, balloon::kSymbolButton})
    EXPECT_FALSE(Enabled(id)) << id;
}

// Line Callout.

namespace line = line_callout_ids;

class LineCalloutPageTest : public CalloutPageFixture<LineCalloutPropertyPage> {
 protected:
  // Asks the callout afresh at each call, so a test sees the border of that moment; the result is
  // null while the callout has none.
  com::ComPtr<FillSymbol> Border() {
    com::ComPtr<FillSymbol> border;
    callout_->Border(border.ReleaseAndGetAddressOf());
    return border;
  }

  com::ComPtr<LineCallout> callout_ =
      NewDisplayObject<LineCallout>(display::LineCalloutClass::kClsid);
};

// Style 5 has no radio of its own, so none may be checked, and an edit of the gap must leave the
// style alone.
TEST_F(LineCalloutPageTest, style_five_checks_no_radio_and_stays) {
  callout_->SetStyle(5);
  Open(callout_);
  for (int id : line::kStyleRadios) EXPECT_FALSE(Checked(id)) << id;
  Retype(line::kGapEdit, "2");
  LONG style = -1;
  callout_->Style(&style);
  EXPECT_EQ(style, 5);
  // Index and style part ways here: the radio at index 5 writes style 6. Code that used the index
  // as the style would write 5.
  Click(line::kStyleRadios[5]);
  callout_->Style(&style);
  EXPECT_EQ(style, 6);
}

TEST_F(LineCalloutPageTest, a_border_switched_on_is_a_new_callout_s_and_comes_back_the_same) {
  // The border is taken away before the page opens, so its check box starts clear and its button
  // disabled. The leader, left as created, shows the opposite state for comparison.
  callout_->SetBorder(nullptr);
  Open(callout_);
  EXPECT_FALSE(Ticked(line::kBorderCheck));
  EXPECT_FALSE(Enabled(line::kBorderButton));
  EXPECT_TRUE(Ticked(line::kLeaderCheck));
  EXPECT_TRUE(Enabled(line::kLeaderButton));

  Click(line::kBorderCheck);
  const auto border = Border();
  ASSERT_TRUE(border);
  com::ComPtr<FillSymbol> newCalloutBorder;
  // A second new callout supplies the expected border. The two borders are separate objects, so
  // they are compared by state.
  NewDisplayObject<LineCallout>(display::LineCalloutClass::kClsid)
      ->Border(newCalloutBorder.ReleaseAndGetAddressOf());
  EXPECT_TRUE(EqualObjects(border.Get(), newCalloutBorder.Get()));
  EXPECT_TRUE(Enabled(line::kBorderButton));
  // Switching off clears the callout's border while the page keeps hold of it; switching on again
  // must return that same object, with whatever the user had changed in it, rather than make
  // another default one.
  Click(line::kBorderCheck);
  EXPECT_FALSE(Border());
  Click(line::kBorderCheck);
  EXPECT_TRUE(com::IsSameObject(Border().Get(), border.Get()));
}

// The chosen bar reaches the callout while the check box is on; the click that switches it off
// must leave the callout with no accent bar.
TEST_F(LineCalloutPageTest, a_chosen_accent_bar_is_written_only_while_switched_on) {
  Open(callout_);
  const auto bar = NewDisplayObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  ScriptedSelector::choice = bar;
  Click(line::kAccentBarButton);
  com::ComPtr<ILineSymbol> written;
  callout_->AccentBar(written.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(written.Get(), bar.Get()));
  Click(line::kAccentBarCheck);
  // ReleaseAndGetAddressOf drops the pointer from the earlier read, so a null result is not
  // confused with a leftover.
  callout_->AccentBar(written.ReleaseAndGetAddressOf());
  EXPECT_FALSE(written);
}

TEST_F(LineCalloutPageTest, a_read_only_page_answers_one_and_leaves_the_target) {
  // The gap of 5 marks the page's callout, so that a copy onto the target would show in the
  // comparison at the end.
  callout_->SetGap(5);
  const auto target = NewDisplayObject<LineCallout>(display::LineCalloutClass::kClsid);
  const auto before = CloneOf(target.Get());
  OpenReadOnly(callout_.Get());
  EXPECT_FALSE(Enabled(line::kLeaderButton));
  EXPECT_FALSE(Enabled(line::kGapEdit));
  // The answer is 1 for a read-only page just as for an editable one, so it does not tell whether
  // anything was copied. The comparison with the clone taken earlier does.
  EXPECT_EQ(Dialog().ApplyToObject(target.Get()), 1);
  EXPECT_TRUE(EqualObjects(target.Get(), before.Get()));
}

// What a read-only page writes goes into its own copy: its Apply leaves the host's callout.
TEST_F(LineCalloutPageTest, a_read_only_page_applied_leaves_the_hosts_callout) {
  callout_->SetGap(5);
  const auto before = CloneOf(callout_.Get());
  OpenReadOnly(callout_.Get());
  // Changes the page's working copy directly, as the edit controls of a read-only page are
  // disabled. If Apply passed the copy on, the host's gap would go from 5 to 9.
  Working<LineCallout>()->SetGap(9);
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_TRUE(EqualObjects(callout_.Get(), before.Get()));
}

// The counterpart of the read-only case: the same call with the same answer of 1, but here the gap
// of 5 arrives in the target.
TEST_F(LineCalloutPageTest, an_editable_page_copies_onto_its_target) {
  callout_->SetGap(5);
  const auto target = NewDisplayObject<LineCallout>(display::LineCalloutClass::kClsid);
  Open(callout_);
  EXPECT_EQ(Dialog().ApplyToObject(target.Get()), 1);
  double gap = 0;
  target->Gap(&gap);
  EXPECT_EQ(gap, 5);
}

// Marker Text Background.

namespace marker = marker_background_ids;

class MarkerTextBackgroundPageTest : public CalloutPageFixture<MarkerTextBackgroundPropertyPage> {
 protected:
  // Reads the marker from whatever background_ points at, so a test can redirect it to the page's
  // working copy.
  com::ComPtr<MarkerSymbol> Marker() {
    com::ComPtr<MarkerSymbol> held;
    background_->Symbol(held.ReleaseAndGetAddressOf());
    return held;
  }

  com::ComPtr<MarkerTextBackground> background_ =
      NewDisplayObject<MarkerTextBackground>(display::MarkerTextBackgroundClass::kClsid);
};

TEST_F(MarkerTextBackgroundPageTest, size_and_colour_go_into_the_marker_and_fit_disables_size) {
  Open(background_);
  Retype(marker::kSizeEdit, "14");
  // Colours are in Windows COLORREF order, with red in the lowest byte, so 0x0000FF is red.
  PickColor(marker::kColorButton, 0x0000FF);
  double size = 0;
  Marker()->Size(&size);
  EXPECT_EQ(size, 14);
  com::ComPtr<IColor> color;
  Marker()->Color(color.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(color.Get()), 0x0000FF);

  // While the marker is scaled to fit its text, the size field is disabled; a second click on the
  // same check box must enable it again.
  Click(marker::kScaleToFitCheck);
  VARIANT_BOOL fit = VARIANT_FALSE;
  background_->ScaleToFit(&fit);
  EXPECT_EQ(fit, VARIANT_TRUE);
  EXPECT_FALSE(Enabled(marker::kSizeEdit));
  Click(marker::kScaleToFitCheck);
  EXPECT_TRUE(Enabled(marker::kSizeEdit));
}

TEST_F(MarkerTextBackgroundPageTest, a_chosen_marker_goes_in_and_shows_its_size) {
  Open(background_);
  const auto chosen = NewDisplayObject<MarkerSymbol>(display::SimpleMarkerSymbolClass::kClsid);
  chosen->SetSize(21);
  ScriptedSelector::choice = chosen;
  Click(marker::kSymbolButton);
  EXPECT_TRUE(com::IsSameObject(Marker().Get(), chosen.Get()));
  // The page takes over the size of the chosen marker, and the field shows it with four decimals.
  EXPECT_EQ(Edit(marker::kSizeEdit).Text(), "21.0000");
}

// Unlike the two line callout pages, this one keeps its size field enabled and takes edits
// although it was made read-only.
TEST_F(MarkerTextBackgroundPageTest, a_read_only_page_still_edits) {
  OpenReadOnly(background_.Get());
  // Its working copy: the page takes the edit.
  background_ = Working<MarkerTextBackground>();
  EXPECT_TRUE(Enabled(marker::kSizeEdit));
  Retype(marker::kSizeEdit, "9");
  double size = 0;
  // Marker() now reads the page's copy, since background_ was redirected above; the 9 is looked
  // for there.
  Marker()->Size(&size);
  EXPECT_EQ(size, 9);
}

// Simple Line Callout.

namespace simple = simple_line_callout_ids;

class SimpleLineCalloutPageTest : public CalloutPageFixture<SimpleLineCalloutPropertyPage> {
 protected:
  com::ComPtr<SimpleLineCallout> callout_ =
      NewDisplayObject<SimpleLineCallout>(display::SimpleLineCalloutClass::kClsid);
};

TEST_F(SimpleLineCalloutPageTest, the_tolerance_edited_keeps_the_leader_and_snap_is_written) {
  Open(callout_);
  com::ComPtr<ILineSymbol> leader;
  callout_->LeaderLine(leader.ReleaseAndGetAddressOf());
  EXPECT_TRUE(Ticked(simple::kAutoSnapCheck));
  Retype(simple::kToleranceEdit, "4");
  com::ComPtr<ILineSymbol> kept;
  callout_->LeaderLine(kept.ReleaseAndGetAddressOf());
  // Writing the tolerance must not replace the leader line: the callout still holds the same
  // object as before the edit.
  EXPECT_TRUE(com::IsSameObject(kept.Get(), leader.Get()));
  Click(simple::kAutoSnapCheck);
  // The variable starts at the opposite of the expected value, so a call that wrote nothing would
  // fail the test.
  VARIANT_BOOL snap = VARIANT_TRUE;
  callout_->AutoSnap(&snap);
  EXPECT_EQ(snap, VARIANT_FALSE);
}

// With no leader line there is no symbol to edit, so the button must open no selector, and the
// click must not create a line either.
TEST_F(SimpleLineCalloutPageTest, without_leader_line_the_symbol_button_shows_no_selector) {
  callout_->SetLeaderLine(nullptr);
  Open(callout_);
  Click(simple::kSymbolButton);
  EXPECT_EQ(ScriptedSelector::dialogs, 0);
  com::ComPtr<ILineSymbol> leader;
  callout_->LeaderLine(leader.ReleaseAndGetAddressOf());
  EXPECT_FALSE(leader);
}

TEST_F(SimpleLineCalloutPageTest, a_read_only_page_applied_leaves_the_hosts_callout) {
  callout_->SetLeaderTolerance(6);
  const auto before = CloneOf(callout_.Get());
  OpenReadOnly(callout_.Get());
  // The page's copy gets 2 while the host's callout has 6, so a copy that went through on Apply
  // would be seen.
  Working<SimpleLineCallout>()->SetLeaderTolerance(2);
  ASSERT_EQ(page_->Apply(), S_OK);
  EXPECT_TRUE(EqualObjects(callout_.Get(), before.Get()));
}

TEST_F(SimpleLineCalloutPageTest, a_read_only_page_answers_one_and_leaves_the_target) {
  const auto target = NewDisplayObject<SimpleLineCallout>(display::SimpleLineCalloutClass::kClsid);
  callout_->SetLeaderTolerance(6);
  OpenReadOnly(callout_.Get());
  EXPECT_FALSE(Enabled(simple::kToleranceEdit));
  EXPECT_EQ(Dialog().ApplyToObject(target.Get()), 1);
  // Starts at -1, a value the test does not expect, so the 0 below must come from the target
  // itself. A copied callout would have given 6.
  double tolerance = -1;
  target->LeaderTolerance(&tolerance);
  EXPECT_EQ(tolerance, 0);
}

}  // namespace callout_pages_test
}  // namespace symbology::testing
