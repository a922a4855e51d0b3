// The layout check finds what a person sees wrong, and only that.
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/MessagePump.h"
#include "ui/Pictures.h"
#include "uiqt/GridCells.h"
#include "uiqt/testing/LayoutCheck.h"

namespace layout_check_test {

// Holds the form the tests put their controls on. The form is a member and the controls are locals
// of each test, so the controls go first and do not outlive their parent.
class LayoutCheckTest : public QtDisplayTest {
 protected:
  // Shows the form and syncs before checking, because the check looks at real widgets, which need
  // their final sizes and texts. Call it after the controls are placed and while they are still in
  // scope.
  std::vector<std::string> Findings() {
    form_.Show();
    ui::SyncDisplay();
    return uiqt::testing::LayoutFindings(form_, Display());
  }
  ui::Form form_{"frmLayout"};
};

TEST_F(LayoutCheckTest, a_window_laid_out_with_room_has_no_findings) {
  form_.Move(0, 0, 6000, 4000);
  ui::Frame frame{form_, "fraOptions", "Options"};
  frame.Move(120, 120, 5000, 2000);
  ui::CheckBox title{form_, "chkUse", "Use"};
  // The check box reaches from 60 to 315 and the frame's top edge is at 120, so it lies across
  // that edge. Both are children of the form, yet a control laid over a frame must not count as an
  // overlap.
  title.Move(240, 60, 1200, 255);
  ui::Label label{form_, "lblName", "Name"};
  label.Move(240, 600, 1500, 255);
  ui::CommandButton ok{form_, "cmdOK"};
  ok.SetCaption("OK");
  ok.Move(240, 2400, 1200, 375);
  EXPECT_EQ(Findings(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, finds_cut_text_overlapping_siblings_and_controls_outside) {
  form_.Move(0, 0, 3000, 2000);
  ui::Label label{form_, "lblLong", "Limit number of features returned to"};
  // Made to fail twice: 600 twips are too narrow for the text, and the label ends at 720 while
  // cmdYes starts at 600 on the same line.
  label.Move(120, 120, 600, 255);
  ui::CommandButton yes{form_, "cmdYes"};
  yes.SetCaption("Yes");
  yes.Move(600, 120, 900, 375);
  ui::CommandButton no{form_, "cmdNo"};
  no.SetCaption("No");
  // Starts at 1800 and is 375 high, so it ends at 2175, below the form's height of 2000. Its right
  // edge, 2700, is still within 3000.
  no.Move(1800, 1800, 900, 375);
  const std::vector<std::string> findings = Findings();
  ASSERT_EQ(findings.size(), 3u) << ::testing::PrintToString(findings);
  // rfind from position 0 matches a beginning and nothing else, so the details that follow in the
  // message are free to change.
  EXPECT_EQ(findings[0].rfind("lblLong: text cut", 0), 0u) << findings[0];
  EXPECT_EQ(findings[1].rfind("lblLong overlaps cmdYes", 0), 0u) << findings[1];
  EXPECT_EQ(findings[2].rfind("cmdNo: outside its window", 0), 0u) << findings[2];
}

TEST_F(LayoutCheckTest, finds_buttons_and_pictures_that_show_nothing) {
  // The svg has no shapes in it, but the name is registered with artwork, and that is enough for
  // cmdDrawn to stay out of the findings.
  ui::RegisterPictureArtwork("LayoutCheckDrawn", {{}, R"(<svg viewBox="0 0 16 16"/>)"});
  form_.Move(0, 0, 6000, 3000);
  ui::CommandButton empty{form_, "cmdEmpty"};
  empty.SetStyle(1);
  empty.Move(120, 120, 375, 375);
  ui::CommandButton unbacked{form_, "cmdUnbacked"};
  unbacked.SetStyle(1);
  // This name is not registered in the test, so the button has a picture set but nothing to paint;
  // the finding then gives the name.
  unbacked.SetPicture("LayoutCheckNowhere");
  unbacked.Move(600, 120, 375, 375);
  ui::CommandButton drawn{form_, "cmdDrawn"};
  drawn.SetStyle(1);
  drawn.SetPicture("LayoutCheckDrawn");
  drawn.Move(1080, 120, 375, 375);
  ui::CommandButton swatch{form_, "cmdSwatch"};
  swatch.SetStyle(1);
  // A back colour of its own counts as something to see, so this button needs neither caption nor
  // picture.
  swatch.SetBackColor(0x0000FF);
  swatch.Move(1560, 120, 375, 375);
  ui::Image icon{form_, "imgIcon"};
  icon.SetPicture("LayoutCheckNowhere");
  icon.Move(120, 720, 480, 480);
  // The whole list is compared, in the order the controls were made, so an extra finding for
  // cmdDrawn or cmdSwatch fails too.
  EXPECT_EQ(Findings(), (std::vector<std::string>{
                            "cmdEmpty: blank, no caption nor picture",
                            "cmdUnbacked: blank, picture LayoutCheckNowhere",
                            "imgIcon: blank, picture LayoutCheckNowhere",
                        }));
}

TEST_F(LayoutCheckTest, a_grid_label_too_long_for_its_column_shows_its_start_and_an_ellipsis) {
  form_.Move(0, 0, 6000, 3000);
  ui::HFlexGrid grid{form_, "grdProperties"};
  grid.Move(120, 120, 5000, 2000);
  grid.SetRows(3);
  grid.SetCols(2);
  grid.SetFixedCols(1);
  grid.SetFixedRows(0);
  // The two columns add up to the grid's 5000 twips, and the first is too narrow for kLong.
  grid.SetColWidth(0, 1200);
  grid.SetColWidth(1, 3800);
  const char* kLong = "Associated Feature Class/Table";
  for (int32_t row = 0; row < 3; ++row) {
    // The alignment goes to the current cell, so row and column have to be set before it.
    grid.SetRow(row);
    grid.SetCol(0);
    grid.SetCellAlignment(ui::flexAlignRightCenter);
  }
  grid.SetTextMatrix(0, 0, "Type");
  grid.SetTextMatrix(1, 0, kLong);
  grid.SetTextMatrix(2, 0, "Query");
  // A row lower than a line of text: no ellipsis helps.
  grid.SetRowHeight(2, 60);
  const std::vector<std::string> findings = Findings();
  // One finding and no more: the long label of row 1 is shortened with an ellipsis, which the
  // check accepts, while row 2 is too low for its text.
  ASSERT_EQ(findings.size(), 1u) << ::testing::PrintToString(findings);
  EXPECT_EQ(findings[0].rfind("grdProperties: cell (2,0) text cut", 0), 0u) << findings[0];

  // Read after Findings, which shows the form and so gives the grid its widget.
  std::vector<uiqt::DrawnGridCell> cells = uiqt::DrawnGridCells(*Display().WidgetFor(grid.hWnd()));
  ASSERT_EQ(cells.size(), 6u);
  // Cells come row by row, two to a row, so index 2 is row 1, column 0, the long label.
  const QString drawn = QString::fromStdString(cells[2].drawn);
  // The cell still reports its full text; the shortened form is kept apart, in drawn.
  EXPECT_EQ(cells[2].text, kLong);
  EXPECT_TRUE(cells[2].fits);
  // The ellipsis is one character, so chopping one off must leave a true beginning of the label.
  // More than 3 characters means at least three letters remain in front of it.
  EXPECT_TRUE(drawn.endsWith(QChar(0x2026)) && drawn.size() > 3 &&
              QString(kLong).startsWith(drawn.chopped(1)))
      << cells[2].drawn;
  EXPECT_EQ(cells[0].drawn, "Type");
}

}  // namespace layout_check_test
