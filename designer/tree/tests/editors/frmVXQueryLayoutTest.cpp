// The query editor's layout and splitter bars, worked out by hand at the design size 9975 x 9795
// (inner 9855 x 9330): frames 9375 wide sharing H = 9330 - 315 - 375 - 1680 = 6960 as 2436 and
// 4524; usable widths 9375 - 375 - 240 - 60 = 8700 beside a bar, 9375 - 375 - 360 = 8640
// without the parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QueryEditorTest.h"
#include "dialogs/PlexisUtilEditors.h"
#include "editors/frmVXQuery.h"
#include "ui/Constants.h"

namespace designer::testing {
namespace {

// Fixes the window size before each test, since the expected numbers hold for that size alone.
// Shown then opens the editor on an object and runs one look at it.
class frmVXQueryLayoutTest : public QueryEditorTest {
 protected:
  void SetUp() override {
    QueryEditorTest::SetUp();
    // Has to be stored before the editor opens, which takes its position from this setting.
    Store(frmVXQuery::kPositionValue, com::Variant("0,0,9975,9795"));
    // One parameter is enough to show the parameter pane and the second bar.
    pipes_ = QueriedType("Pipes", roads_.Get(), "SELECT * FROM Roads WHERE ID = ?", {"ID:N"});
  }
  // Opened through the launcher, which sets the header's parent line for an attribute.
  static void Shown(IUnknown* object, std::function<void(frmVXQuery&)> look) {
    // The look and the closing click are queued first, because EditQuery comes back only when the
    // editor has closed.
    ui::Script().QueueAction("frmVXQuery", Look(look));
    ui::Script().QueueAction("frmVXQuery", ui::act::Click("m_btnCancel"));
    PlexisUtil::EditQuery(object, "", "", true, nullptr);
  }

  com::ComPtr<IVxElementType> pipes_;
};

TEST_F(frmVXQueryLayoutTest, the_design_size_places_frames_panes_and_buttons) {
  // Plain has a query without parameters, and Owner is a query attribute with no query set. Both
  // hide the second bar; Owner also gets a parent line in the header.
  auto plain = QueriedType("Plain", roads_.Get(), "SELECT 1", {});
  auto owner = Attribute(pipes_.Get(), "Owner", kVxQueryAttribute);
  const struct {
    IUnknown* object;
    bool parentLine;
    bool parameters;
  } cases[] = {
      {pipes_.Get(), false, true}, {plain.Get(), false, false}, {owner.Get(), true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parentLine ? "attribute" : c.parameters ? "parameters" : "none");
    Shown(c.object, [&](frmVXQuery& editor) {
      EXPECT_EQ(editor.ScaleWidth(), 9855);
      EXPECT_EQ(editor.ScaleHeight(), 9330);
      EXPECT_EQ(editor.m_comboDataSources.Height(), 315);
      for (const ui::Frame* frame : {&editor.frameTables, &editor.frameQuery}) {
        EXPECT_EQ(frame->Left(), 240);
        // The inner width less a margin of 240 on either side: 9855 - 480 = 9375.
        EXPECT_EQ(frame->Width(), 9375);
      }
      // The frames share the height above the status bar.
      EXPECT_EQ(editor.frameTables.Height(), c.parentLine ? 2273 : 2315);
      EXPECT_EQ(editor.frameQuery.Height(), c.parentLine ? 4222 : 4300);
      EXPECT_EQ(editor.frameQuery.Top(),
                editor.frameTables.Top() + editor.frameTables.Height() + 240);
      // A quarter of the usable 8700 is 2175. The list ends 120 before the bar's position, the
      // grid starts 120 after it, and the grid's width is 8700 - 2175 - 60 = 6465.
      EXPECT_EQ(editor.picSplitter[0].Left(), 2175);
      EXPECT_EQ(editor.m_listTables.Width(), 2055);
      EXPECT_EQ(editor.m_gridTables.Left(), 2295);
      EXPECT_EQ(editor.m_gridTables.Width(), 6465);
      EXPECT_EQ(editor.m_btnTablesPrev.Left(), 9375 - 375 - 120);
      EXPECT_EQ(editor.m_btnCancel.Left(), 8640);
      EXPECT_EQ(editor.m_btnCancel.Top(),
                editor.frameQuery.Top() + editor.frameQuery.Height() + 120);
      EXPECT_EQ(editor.m_btnOK.Left(), 7545);
      EXPECT_EQ(editor.Line1[0].X2(), 9855 - 240);
      EXPECT_EQ(editor.picSplitter[1].Visible(), c.parameters);
      if (c.parameters) {
        // 35 percent of 8700 is 3045, with the same distance of 120 to the panes on both sides.
        EXPECT_EQ(editor.picSplitter[1].Left(), 3045);
        EXPECT_EQ(editor.m_gridParameters.Width(), 2925);
        EXPECT_EQ(editor.m_gridQuery.Left(), 3165);
        EXPECT_EQ(editor.m_gridQuery.Width(), 8700 - 3045 - 60);
      } else {
        for (const ui::Control* results :
             std::vector<const ui::Control*>{&editor.m_labelQuery, &editor.m_gridQuery}) {
          EXPECT_EQ(results->Left(), 120);
          EXPECT_EQ(results->Width(), 8640);
        }
      }
      // The bar follows its pane's top and height.
      EXPECT_EQ(editor.picSplitter[0].Top(), editor.m_gridTables.Top());
      EXPECT_EQ(editor.picSplitter[0].Height(), editor.m_gridTables.Height());
      // Checked in all three cases: the second bar keeps its share while it is hidden.
      EXPECT_EQ(editor.SplitterPercent(1), 35);
    });
  }
}

TEST_F(frmVXQueryLayoutTest, a_dropped_bar_keeps_its_share_when_the_window_widens) {
  Shown(pipes_.Get(), [](frmVXQuery& editor) {
    EXPECT_EQ(editor.picSplitter[0].BackColor(), ui::vbButtonFace);
    ASSERT_TRUE(editor.picSplitter[0].UserMouseDown(ui::vbLeftButton, 0, 30, 100));
    EXPECT_EQ(editor.picSplitter[0].BackColor(), ui::vbButtonShadow);
    // The bar goes 240 left of the mouse, into the frame's coordinates.
    ASSERT_TRUE(editor.UserMouseUp(ui::vbLeftButton, 0, 3240, 3000));
    EXPECT_EQ(editor.picSplitter[0].Left(), 3000);
    // 3000 of 8700 is 34.48 percent, kept as the whole number 34. The bar itself stays at 3000
    // until the next layout.
    EXPECT_EQ(editor.SplitterPercent(0), 34);
    EXPECT_EQ(editor.SplitterPercent(1), 35);
    EXPECT_EQ(editor.m_listTables.Width(), 2880);
    editor.Move(editor.Left(), editor.Top(), editor.Width() + 1000, editor.Height());
    // The usable width grows to 9700, and 34 percent of it is 3298. The rounded share counts here,
    // not the place of the drop.
    EXPECT_EQ(editor.picSplitter[0].Left(), 3298);
    EXPECT_EQ(editor.m_gridTables.Left(), 3418);
    EXPECT_EQ(editor.m_gridTables.Width(), 9700 - 3298 - 60);
  });
  // Read after the editor has closed: the share is stored, not the position.
  EXPECT_EQ(Setting(frmVXQuery::kSplitterValues[0]), "34");
}

TEST_F(frmVXQueryLayoutTest, a_small_window_skips_the_refused_steps) {
  Shown(pipes_.Get(), [](frmVXQuery& editor) {
    const std::vector<const ui::Control*> kept = {&editor.frameTables, &editor.frameQuery,
                                                  &editor.m_btnOK, &editor.m_btnCancel};
    // Taken before the resize, to show that frames and buttons keep all four values.
    std::vector<std::vector<int32_t>> before;
    for (const ui::Control* control : kept)
      before.push_back({control->Left(), control->Top(), control->Width(), control->Height()});
    // Leaves an inner size of 2880 x 1535, too low for the frames: at the design size 9330 - 6615
    // = 2715 is already taken by the rest.
    editor.Move(editor.Left(), editor.Top(), 3000, 2000);
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(kept[i]->Name());
      EXPECT_EQ((std::vector<int32_t>{kept[i]->Left(), kept[i]->Top(), kept[i]->Width(),
                                      kept[i]->Height()}),
                before[i]);
    }
    // Steps that are still possible do run: the line ends at 2880 - 240 = 2640.
    EXPECT_EQ(editor.Line1[0].X2(), 2640);
  });
}

TEST_F(frmVXQueryLayoutTest, a_share_of_zero_puts_the_bar_at_the_frame_edge) {
  Store(frmVXQuery::kSplitterValues[0], com::Variant(int32_t{0}));
  Shown(pipes_.Get(), [](frmVXQuery& editor) {
    EXPECT_EQ(editor.picSplitter[0].Left(), 0);
    // The table list would have a negative width: it keeps its own.
    EXPECT_EQ(editor.m_listTables.Width(), 2055);
    // The grid's left edge stays as well, while its width does follow the bar: 8700 - 0 - 60 =
    // 8640.
    EXPECT_EQ(editor.m_gridTables.Left(), 2295);
    EXPECT_EQ(editor.m_gridTables.Width(), 8700 - 60);
  });
}

}  // namespace
}  // namespace designer::testing
