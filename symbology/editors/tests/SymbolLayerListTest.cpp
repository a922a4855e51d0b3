// The Layers list: check boxes for the layers' visibility, the lock column, the drawn entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestModuleApp.h"
#include "com/ClassRegistry.h"
#include "display/Layered.h"
#include "display/Markers.h"
#include "symbology/editors/SymbolLayerList.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Screen.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace {

// Binds a three-layer marker symbol to the list and stands a button in for the preview, so a
// redraw shows up as an invalidation of that button's window. The form is declared before the list
// and the button because both are constructed on it, and it outlives them on destruction.
class SymbolLayerListFixture : public ::testing::Test {
 protected:
  static constexpr int32_t kEntryHeight = 36;

  SymbolLayerListFixture() {
    testing::PrepareEditorsTestModule();
    form_.Move(0, 0, 6000, 6000);
    // Control sizes are in twips, so the factor makes the list 200 pixels square. Three entries of
    // 36 pixels take 108 of them, which leaves room below for the clicks that must hit nothing.
    list_.Move(0, 0, 200 * win::TwipsPerPixelX(), 200 * win::TwipsPerPixelY());
    preview_.Move(3000, 0, 1500, 1500);
    com::CreateObject(display::LayeredMarkerSymbolClass::kClsid, &layered_);
    for (int i = 0; i < 3; ++i) {
      com::ComPtr<MarkerSymbol> layer;
      com::CreateObject(display::SimpleMarkerSymbolClass::kClsid, &layer);
      layered_->AddLayer(layer.Get());
    }
    list_.SetItemHeight(0, kEntryHeight);
    // One entry per layer, so an entry's index in Locks and Visible is also the index of its
    // layer.
    for (int i = 0; i < 3; ++i) list_.AddItem("");
    EXPECT_TRUE(list_.Bind(layered_.Get(), preview_.hWnd()));
    form_.Show();
    // Drops the invalidations caused by binding and showing, so a test sees only those of its own
    // clicks.
    ui::Records().Clear();
  }

  // A left click at a pixel of the list's client area.
  void ClickAt(int32_t x, int32_t y) {
    // The mouse calls take twips while the tests think in pixels, hence the conversion on both
    // axes.
    list_.UserMouseDown(1, 0, x * win::TwipsPerPixelX(), y * win::TwipsPerPixelY());
    list_.UserMouseUp(1, 0, x * win::TwipsPerPixelX(), y * win::TwipsPerPixelY());
  }
  // A record counts only when its erase flag matches too, so a test must ask for both values to
  // show that the preview was not redrawn at all.
  bool PreviewRedrawn(bool erase) const {
    const auto& all = ui::Records().invalidations;
    return std::any_of(all.begin(), all.end(), [&](const ui::InvalidationRecord& record) {
      return record.window == preview_.hWnd() && record.erase == erase;
    });
  }
  std::vector<bool> Locks() const {
    return {list_.IsLocked(0), list_.IsLocked(1), list_.IsLocked(2)};
  }
  std::vector<bool> Visible() const {
    return {list_.IsVisible(0), list_.IsVisible(1), list_.IsVisible(2)};
  }

  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  ui::Form form_{"frmLayers"};
  CSymbolLayerList list_{form_, "2668"};
  ui::CommandButton preview_{form_, "2672"};
  com::ComPtr<LayeredMarkerSymbol> layered_;
};

TEST_F(SymbolLayerListFixture, a_click_in_the_lock_column_locks_only_that_layer_and_selects_it) {
  const win::RECT client = ui::GetClientRect(list_.hWnd());
  // Pixel row 36 + 10 = 46 lies in entry 1, which covers rows 36 to 71.
  ClickAt(client.right - 10, kEntryHeight + 10);
  EXPECT_EQ(Locks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(list_.ListIndex(), 1);
  EXPECT_FALSE(PreviewRedrawn(true));
  EXPECT_FALSE(PreviewRedrawn(false));
}

TEST_F(SymbolLayerListFixture, a_click_on_a_check_box_hides_the_layer_and_redraws_the_preview) {
  // Row 2 * 36 + 10 = 82 falls in entry 2, and column 5 is at the check box end, away from the
  // lock column.
  ClickAt(5, 2 * kEntryHeight + 10);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(PreviewRedrawn(true));
}

TEST_F(SymbolLayerListFixture, clicks_below_the_entries_and_double_clicks_change_nothing) {
  const win::RECT client = ui::GetClientRect(list_.hWnd());
  // Row 3 * 36 + 10 = 118 is past the last entry, which ends at 108. Both columns are tried there,
  // since each has its own click handling.
  ClickAt(client.right - 10, 3 * kEntryHeight + 10);
  ClickAt(5, 3 * kEntryHeight + 10);
  list_.UserDblClick();
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Visible(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(PreviewRedrawn(true));
}

TEST_F(SymbolLayerListFixture, a_selected_locked_entry_is_framed_black_with_the_locked_icon) {
  list_.ToggleLock(0);
  const win::HDC dc = win::CreateCompatibleDC(0);
  win::DRAWITEMSTRUCT item{};
  item.itemID = 0;
  item.itemAction = win::ODA_DRAWENTIRE;
  item.itemState = win::ODS_SELECTED;
  item.hDC = dc;
  // The entry starts at 20 rather than 0, so drawing that ignored the rectangle's left edge would
  // fail the frame check.
  item.rcItem = {20, 0, 180, kEntryHeight};
  list_.DrawItem(item);
  const auto& calls = win::RecordedCalls(dc);
  const auto frame = std::find_if(calls.begin(), calls.end(), [](const win::DrawCall& call) {
    return call.name == "FrameRect";
  });
  // Stops the test before the end iterator is dereferenced.
  ASSERT_NE(frame, calls.end());
  EXPECT_EQ(frame->brushColor, win::RGB(0, 0, 0));
  // The frame leaves the rightmost 24 pixels to the lock column, so it ends at 180 - 24 = 156.
  EXPECT_EQ(frame->rect, (win::RECT{20, 0, 180 - 24, kEntryHeight}));
  const auto icon = std::find_if(calls.begin(), calls.end(), [](const win::DrawCall& call) {
    return call.name == "DrawIconEx" && call.flags == 2077;
  });
  ASSERT_NE(icon, calls.end());
  // The icon starts at 160, four pixels right of the frame. Being 16 pixels high, it is centred in
  // the 36-pixel entry at (36 - 16) / 2 = 10.
  EXPECT_EQ(icon->rect.left, 180 - 20);
  EXPECT_EQ(icon->rect.top, 10);
  // A padlock a person can read: a dark body with a white keyhole, on white.
  ASSERT_TRUE(icon->pixels);
  const auto& pixels = icon->pixels->pixels;
  ASSERT_EQ(pixels.size(), 16u * 16u);
  // The pixels are stored row by row, so (4, 12) is element 12 * 16 + 4 = 196.
  const auto at = [&pixels](int x, int y) { return pixels[static_cast<size_t>(y * 16 + x)]; };
  EXPECT_EQ(at(0, 0), win::RGB(255, 255, 255));
  EXPECT_EQ(at(4, 12), win::RGB(0x50, 0x50, 0x50));
  EXPECT_EQ(at(7, 11), win::RGB(255, 255, 255));
  win::DeleteDC(dc);
}

}  // namespace
}  // namespace symbology
