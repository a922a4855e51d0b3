/*
 * Checks the owner-drawn combo whose entries are colour ramps. AddRamp stores a ramp beside each
 * list entry, and the dialog routes WM_DRAWITEM back to the attached combo, which paints the
 * ramp's colours as bands. The drawing test sends that message by hand with a memory context and
 * compares the recorded GDI calls. Attach has to come before ramps are added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestResources.h"
#include "com/ClassRegistry.h"
#include "display/Fills.h"
#include "display/RgbColor.h"
#include "morrow/ColorRampCombo.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Gdi.h"

namespace morrow {
namespace color_ramp_combo_test {
namespace {

com::ComPtr<IColor> ColorOf(win::COLORREF rgb) {
  com::ComPtr<display::RgbColor> color;
  EXPECT_EQ(com::MakeObject(&color), S_OK);
  color->SetRGB(static_cast<LONG>(rgb));
  return com::ComPtr<IColor>(color.Get());
}

// A ramp of `size` colours from red to blue.
com::ComPtr<ColorRamp> RedToBlue(LONG size) {
  com::ComPtr<ColorRamp> ramp;
  EXPECT_EQ(com::CreateObject(display::AlgorithmicColorRampClass::kClsid, &ramp), S_OK);
  ramp->SetSize(size);
  // The end colours are set through a second interface of the same ramp object, so both pointers
  // refer to one ramp.
  com::ComPtr<ColorRampEnds> ends = ramp.As<ColorRampEnds>();
  ends->SetFromColor(ColorOf(win::RGB(255, 0, 0)).Get());
  ends->SetToColor(ColorOf(win::RGB(0, 0, 255)).Get());
  return ramp;
}

// The combo's WM_DRAWITEM to its dialog, as the combo sends it.
void DrawThroughDialog(ui::Dialog& dialog, const CColorRampCombo& ramps, win::HDC dc, win::UINT id,
                       win::UINT state) {
  win::DRAWITEMSTRUCT item;
  item.CtlType = win::ODT_COMBOBOX;
  // Must be the control id that was given to Attach, since the dialog receives the message under
  // this id.
  item.CtlID = 106;
  item.hwndItem = ramps.Combo()->hWnd();
  item.itemID = id;
  item.itemAction = win::ODA_DRAWENTIRE;
  item.itemState = state;
  item.hDC = dc;
  item.rcItem = {0, 0, 42, 14};
  // The result 1 tells that the message was handled; DrawItem data the dialog can't route would
  // not give it.
  EXPECT_EQ(dialog.HandleMessage(win::WM_DRAWITEM, 106, reinterpret_cast<win::LPARAM>(&item)), 1);
}

TEST(ColorRampComboTest, entries_keep_their_ramps_in_order_until_reset) {
  ui::testing::ScopedToolkit toolkit;
  ui::Dialog dialog(inhouse::testing::TestModule(), inhouse::testing::kPageDialog);
  CColorRampCombo ramps(false);
  // Called before Attach and with a null ramp, this yields -1 instead of an index.
  EXPECT_EQ(ramps.AddRamp("none", nullptr), -1);
  ramps.Attach(106, dialog);
  // Any object stands for a ramp here: the list only holds it.
  com::ComPtr<display::RgbColor> made[2];
  com::MakeObject(&made[0]);
  com::MakeObject(&made[1]);
  // Going through IColor picks one definite IUnknown of the object, and IsSameObject later
  // compares by COM identity.
  IUnknown* first = static_cast<IColor*>(made[0].Get());
  IUnknown* second = static_cast<IColor*>(made[1].Get());
  EXPECT_EQ(ramps.AddRamp("", first), 0);
  EXPECT_EQ(ramps.AddRamp("Blues", second), 1);
  EXPECT_EQ(ramps.Combo()->List(1), "Blues");
  EXPECT_TRUE(com::IsSameObject(ramps.GetRamp(1).Get(), second));
  // An index past the end or below zero gives an empty pointer and no failure.
  EXPECT_FALSE(ramps.GetRamp(2));
  EXPECT_FALSE(ramps.GetRamp(-1));
  // The held ramps and the visible list are emptied together, so indexes stay matched when entries
  // are added again.
  ramps.ResetContent();
  EXPECT_EQ(ramps.Count(), 0);
  EXPECT_EQ(ramps.Combo()->ListCount(), 0);
}

TEST(ColorRampComboTest, the_combo_draws_each_entry_as_the_colours_of_its_ramp) {
  ui::testing::ScopedToolkit toolkit;
  ui::Dialog dialog(inhouse::testing::TestModule(), inhouse::testing::kPageDialog);
  CColorRampCombo ramps(false);
  ramps.Attach(106, dialog);
  EXPECT_TRUE(ramps.Combo()->IsOwnerDrawn());
  ramps.AddRamp("", RedToBlue(4).Get());
  ramps.AddRamp("", RedToBlue(0).Get());

  const win::HDC dc = win::CreateCompatibleDC(0);
  DrawThroughDialog(dialog, ramps, dc, 0, win::ODS_SELECTED | win::ODS_FOCUS);
  const std::vector<win::DrawCall>& calls = win::RecordedCalls(dc);
  // Six calls: the background, one fill for each of the four colours, and the focus rectangle last
  // so that the bands don't cover it.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].brushColor, win::GetSysColor(win::COLOR_HIGHLIGHT));
  // Four bands across the 38 pixels inside the margin, red to blue.
  const std::vector<win::RECT> bands = {
      {2, 2, 11, 12}, {11, 2, 21, 12}, {21, 2, 30, 12}, {30, 2, 40, 12}};
  // Edges are cut to whole pixels from 2 + 38 * i / 4, giving 2, 11, 21, 30 and 40. Widths
  // alternate between 9 and 10, and the bands meet without gaps or overlap.
  for (size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(calls[1 + i].name, "FillRect");
    EXPECT_EQ(calls[1 + i].rect, bands[i]) << i;
  }
  EXPECT_EQ(calls[1].brushColor, win::RGB(255, 0, 0));
  EXPECT_EQ(calls[4].brushColor, win::RGB(0, 0, 255));
  EXPECT_EQ(calls[5].name, "DrawFocusRect");

  // A ramp that makes no colours and the empty field show the background only.
  win::ClearRecordedCalls(dc);
  DrawThroughDialog(dialog, ramps, dc, 1, 0);
  DrawThroughDialog(dialog, ramps, dc, win::kNoItem, win::ODS_COMBOBOXEDIT);
  // One background fill for each of the two draws: neither bands nor a focus rectangle, as the
  // focus state isn't set.
  ASSERT_EQ(win::RecordedCalls(dc).size(), 2u);
  EXPECT_EQ(win::RecordedCalls(dc)[0].brushColor, win::GetSysColor(win::COLOR_WINDOW));
  win::ClearRecordedCalls(dc);
  win::DeleteDC(dc);
}

}  // namespace
}  // namespace color_ramp_combo_test
}  // namespace morrow
