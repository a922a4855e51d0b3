// The editing host's objects: invalid areas, the free-representation command and the colour
// and marker choosers answered by the user script.
#include "display/Editor.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "display/Choosers.h"
#include "display/RgbColor.h"
#include "display/SymbolLayers.h"
#include "display/View.h"
#include "geometry/Codes.h"
#include "ui/CommonDialog.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"

namespace {

// Arguments go minimum corner first, then maximum corner, in the order that PutCoords takes them.
com::ComPtr<IEnvelope> Envelope(double xMin, double yMin, double xMax, double yMax) {
  com::ComPtr<IEnvelope> envelope;
  EXPECT_EQ(com::CreateObject(geometry::kClsidEnvelope, &envelope), S_OK);
  envelope->PutCoords(xMin, yMin, xMax, yMax);
  return envelope;
}

// Walks the area through its three states: without a display it fails, with a display but no areas
// it answers S_FALSE, and with areas it succeeds.
TEST(EditorTest, an_invalid_area_invalidates_the_union_of_its_areas_once) {
  com::ComPtr<display::ScreenDisplay> screen;
  // MakeObject gives the concrete class, which the test needs in order to read Invalidations().
  ASSERT_EQ(com::MakeObject(&screen), S_OK);
  com::ComPtr<IInvalidArea> area;
  ASSERT_EQ(com::CreateObject(display::InvalidArea::kClsid, &area), S_OK);
  EXPECT_EQ(area->Invalidate(-2), E_UNEXPECTED);  // no display yet
  ASSERT_EQ(area->SetDisplay(screen.Get()), S_OK);
  EXPECT_EQ(area->Invalidate(-2), S_FALSE);  // nothing to redraw
  ASSERT_EQ(area->Add(Envelope(0, 0, 10, 10).Get()), S_OK);
  ASSERT_EQ(area->Add(Envelope(20, -5, 30, 5).Get()), S_OK);
  ASSERT_EQ(area->Invalidate(-2), S_OK);
  // One entry for two added areas, which also shows that the two earlier calls recorded nothing.
  ASSERT_EQ(screen->Invalidations().size(), 1u);
  const auto& made = screen->Invalidations()[0];
  // The union reaches the display as an envelope, so the entry is not marked as whole. Its edges
  // are min(0, 20) = 0, min(0, -5) = -5, max(10, 30) = 30 and max(10, 5) = 10.
  EXPECT_FALSE(made.whole);
  EXPECT_EQ(made.xMin, 0);
  EXPECT_EQ(made.yMin, -5);
  EXPECT_EQ(made.xMax, 30);
  EXPECT_EQ(made.yMax, 10);
  EXPECT_EQ(made.cacheId, -2);
}

TEST(EditorTest, the_free_representation_command_records_its_creation_and_clicks) {
  // The records are shared beyond this test, so they are emptied first; the exact comparison at
  // the end would otherwise see older entries.
  display::FreeRepresentationCommandRecords().clear();
  com::ComPtr<display::Application> application;
  ASSERT_EQ(com::MakeObject(&application), S_OK);
  com::ComPtr<ICommand> command;
  ASSERT_EQ(com::CreateObject(display::FreeRepresentationCommand::kClsid, &command), S_OK);
  // A click before OnCreate is refused and leaves no record, since the final list starts with the
  // creation.
  EXPECT_EQ(command->OnClick(), E_UNEXPECTED);
  ASSERT_EQ(command->OnCreate(static_cast<IApplication*>(application.Get())), S_OK);
  ASSERT_EQ(command->OnClick(), S_OK);
  EXPECT_EQ(display::FreeRepresentationCommandRecords(),
            (std::vector<std::string>{"OnCreate application", "OnClick"}));
}

TEST(EditorTest, choosers_take_the_user_script_answers) {
  // Declared first, so that it outlives the choosers and is destroyed after them.
  ui::testing::ScopedToolkit toolkit;
  com::ComPtr<IColorChooser> colors;
  ASSERT_EQ(com::CreateObject(display::ColorChooser::kClsid, &colors), S_OK);
  // The script answers in the order queued, one answer for each dialog opened. The first is
  // accepted with a number, the second is accepted with text that is no number, and the third is
  // not accepted.
  ui::Script().QueueEditorAnswer({true, "255", {}});
  ui::Script().QueueEditorAnswer({true, "red", {}});
  ui::Script().QueueEditorAnswer({false, "", {}});
  struct Case {
    VARIANT_BOOL chosen;
    LONG rgb;
  };
  // One row for each queued answer, in the same order. An accepted answer that cannot be read as a
  // colour ends like a cancelled one: S_OK, but nothing chosen.
  for (const Case& c : {Case{VARIANT_TRUE, 255}, Case{VARIANT_FALSE, 0}, Case{VARIANT_FALSE, 0}}) {
    com::ComPtr<IUnknown> color;
    VARIANT_BOOL chosen = VARIANT_FALSE;
    ASSERT_EQ(
        colors->ChooseColor({0, 0, 1, 1}, nullptr, 0, color.ReleaseAndGetAddressOf(), &chosen),
        S_OK);
    EXPECT_EQ(chosen, c.chosen);
    // Starts at 0 and keeps that value when no colour came back, which is what the last two rows
    // expect.
    LONG rgb = 0;
    if (color) color.As<IColor>()->RGB(&rgb);
    EXPECT_EQ(rgb, c.rgb);
    EXPECT_EQ(static_cast<bool>(color), c.chosen == VARIANT_TRUE);
  }

  com::ComPtr<IMarkerChooser> markers;
  ASSERT_EQ(com::CreateObject(display::MarkerChooser::kClsid, &markers), S_OK);
  com::ComPtr<IUnknown> first, second;
  ASSERT_EQ(com::CreateObject(display::RepresentationMarkerClass::kClsid, &first), S_OK);
  ASSERT_EQ(com::CreateObject(display::RepresentationMarkerClass::kClsid, &second), S_OK);
  // The order of adding sets the index that the script answers refer to, counted from zero: "1"
  // means the second marker.
  markers->AddMarker(first.Get());
  markers->AddMarker(second.Get());
  ui::Script().QueueEditorAnswer({true, "1", {}});
  ui::Script().QueueEditorAnswer({true, "2", {}});
  VARIANT_BOOL confirmed = VARIANT_FALSE;
  ASSERT_EQ(markers->DoModal(0, &confirmed), S_OK);
  EXPECT_EQ(confirmed, VARIANT_TRUE);
  com::ComPtr<IUnknown> chosen;
  ASSERT_EQ(markers->ChosenMarker(0, chosen.ReleaseAndGetAddressOf()), S_OK);
  // Compares the pointers themselves: the chooser must return the very marker that was added.
  EXPECT_EQ(chosen.Get(), second.Get());
  ASSERT_EQ(markers->DoModal(0, &confirmed), S_OK);  // index 2: no such marker
  EXPECT_EQ(confirmed, VARIANT_FALSE);
  // The failed second dialog also drops the choice made by the first; the same call succeeded
  // before it.
  EXPECT_EQ(markers->ChosenMarker(0, chosen.ReleaseAndGetAddressOf()), S_FALSE);
  // All five answers were used up, so no dialog was skipped and none is left over for a later
  // test.
  EXPECT_TRUE(ui::Script().Empty());
}

}  // namespace
