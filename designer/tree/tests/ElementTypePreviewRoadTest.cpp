// An element type's Preview as a person meets it: the symbol picked in Select Symbol is drawn
// from the library in the dataset's folder at once, and again once the dataset was saved, closed
// and opened anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "schematic/testing/LibraryMarker.h"
#include "tree/frmVXTree.h"
#include "tree/testing/DatasetTest.h"
#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "win/Screen.h"

namespace designer::testing {
namespace {

class ElementTypePreviewRoadTest : public DatasetTest {
 protected:
  frmVXTree& Editor() { return ui::App().DefaultInstance<frmVXTree>(); }
  void ShowPole() {
    frmVXTree& editor = Editor();
    editor.Show();
    editor.EditElementType("Pole");
    ui::DoEvents();
  }
  // The width in pixels of the black disc the preview's latest painting draws; 0 for none.
  int DiscWidth() {
    const win::HWND preview = Editor().m_infPreview.hWnd();
    const auto& paints = ui::Records().paints;
    const auto painting =
        std::find_if(paints.rbegin(), paints.rend(),
                     [&](const ui::PaintRecord& p) { return p.window == preview; });
    if (painting == paints.rend()) return 0;
    int width = 0;
    for (const win::DrawCall& call : painting->calls) {
      if (call.name != "Polygon" || call.brushColor != win::RGB(0, 0, 0) || call.points.empty())
        continue;
      const auto [left, right] =
          std::minmax_element(call.points.begin(), call.points.end(),
                              [](const win::POINT& a, const win::POINT& b) { return a.x < b.x; });
      width = std::max(width, static_cast<int>(right->x - left->x));
    }
    return width;
  }
  static int FourteenPoints() { return static_cast<int>(14 * win::ScreenDpi() / 72.0); }
};

TEST_F(ElementTypePreviewRoadTest, the_symbol_chosen_is_drawn_after_the_edit_and_after_reopen) {
  schematic::testing::KeepLibraryMarker(dir_.Path(), "PoleSym", 14, win::RGB(0, 0, 0));
  OpenForEditing();
  manager_->SetVerifyOnSave(false);
  com::ComPtr<IVxElementType> pole;
  ASSERT_EQ(Start::Program().g_oProject.As<IVxProjectEdit>()->CreateElementType(
                "Pole", kVxNode, nullptr, VARIANT_TRUE, pole.ReleaseAndGetAddressOf()),
            S_OK);
  ShowPole();
  ASSERT_TRUE(Editor().m_infPreview.Visible());
  EXPECT_EQ(DiscWidth(), 0);

  // Select Symbol on the Symbol Name row; the person picks PoleSym.
  ui::HFlexGrid& grid = Editor().m_infHFGrid;
  int32_t row = -1;
  for (int32_t r = 0; r < grid.Rows(); ++r)
    if (grid.TextMatrix(r, 0) == "Symbol Name") row = r;
  ASSERT_GE(row, 0);
  ASSERT_TRUE(grid.UserClickCell(row, 1));
  ui::Script().QueueEditorAnswer({true, "PoleSym", nullptr});
  ASSERT_TRUE(Editor().m_infBrowserBtn.UserClick());
  ui::DoEvents();
  EXPECT_NEAR(DiscWidth(), FourteenPoints(), 2);

  ASSERT_TRUE(manager_->SaveSchematicDataset());
  manager_->CloseCurrentProject();
  ui::Records().paints.clear();
  // The application object's fake keeps the edit lock's record: editing anyway, as asked.
  ui::Script().QueueMessageBoxAnswer(ui::vbOK);
  ASSERT_TRUE(manager_->OpenDataset(Path()));
  ShowPole();
  EXPECT_NEAR(DiscWidth(), FourteenPoints(), 2);
}

}  // namespace
}  // namespace designer::testing
