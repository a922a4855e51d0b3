// frmVXQuery: the splitters and the layout of the window for its size. The header and the data
// source row stand at the top; the table frame and the query frame share the height below
// 35 to 65, each split by a bar held as a share of the frame's usable width. Each placement is
// a step of its own: one whose values a control refuses (a negative size in a small window) is
// skipped and the next runs. Sizes compute in single precision and take whole twips.
#include <cmath>

#include "editors/frmVXQuery.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/Splitter.h"
#include "foundation/StatusBarRoom.h"
#include "ui/Constants.h"
#include "win/Screen.h"

namespace designer {

namespace {

// Form_Resize lays the window out from top to bottom, each step reading back the real edges of the
// controls placed before it, so the order of the steps is part of the result. It sizes the two
// frames first, then PlaceSplitterBars sets the bars inside them, and ArrangeTables and
// ArrangeQuery fill each frame around its bar. UsableWidth is the common measure for the bars and
// the grids. The bars' shares live in splitterPercents_, and splitterMoving_ decides whether a
// share sets a bar's place or a bar's place sets its share.
constexpr float kQueryEditorSplitterOffset = 240;
constexpr float kQueryEditorSplitterMinBorder = 480;
// Added to the width of m_btnQueryTablesPrev to form the far border of both splitters: a button
// 300 wide gives 1020.
constexpr int32_t kQueryEditorSplitterMaxBorderBeyondPage = 720;
constexpr float kQueryTablesShare = 0.35f;
constexpr float kQueryFrameShare = 0.65f;
constexpr int32_t kQueryCheckBoxPixels = 30;

// Rounds to the nearest whole twip, where a plain cast would cut the fraction off: 2099.9 becomes
// 2100, not 2099.
int32_t QueryLayoutTwips(float value) {
  return static_cast<int32_t>(std::nearbyint(value));
}

int32_t QueryRightOf(const ui::Control& control) {
  return control.Left() + control.Width();
}

int32_t QueryBottomOf(const ui::Control& control) {
  return control.Top() + control.Height();
}

}  // namespace

void frmVXQuery::SetUpSplitters() {
  // The index pairs each bar with the grid it resizes, so this order must match picSplitter,
  // splitters_ and splitterPercents_: 0 is the table frame, 1 the query frame.
  ui::Control* followed[] = {&m_gridTables, &m_gridQuery};
  for (size_t index = 0; index < splitters_.size(); ++index) {
    splitters_[index] = std::make_unique<Splitter>();
    Splitter& splitter = *splitters_[index];
    splitter.Initialize(picSplitter[index], *this, Splitter::kVertical, followed[index],
                        kQueryEditorSplitterOffset, ui::vbButtonFace, ui::vbButtonShadow);
    splitter.SetMinBorder(kQueryEditorSplitterMinBorder);
    // Both keep the query frame's page buttons clear.
    splitter.SetMaxBorder(
        static_cast<float>(m_btnQueryTablesPrev.Width() + kQueryEditorSplitterMaxBorderBeyondPage));
  }
}

// UpdateParameters also calls this after showing or hiding the parameter section, because that
// changes the usable width of the query frame even when the window keeps its size.
void frmVXQuery::Form_Resize() {
  const int32_t width = Width();
  const int32_t innerWidth = ScaleWidth();
  IgnoringFailures("arranging the header", [&] { header.Arrange(); });
  IgnoringFailures("placing the top lines", [&] {
    const int32_t y = QueryBottomOf(header.lblObjectName) + 240;
    Line1[0].SetPoints(240, y, innerWidth - 240, y);
    Line1[1].SetPoints(240, y + 15, innerWidth - 240, y + 15);
  });

  // Read back from the line, so if placing it failed the rows below still follow where it stands.
  const int32_t y = Line1[0].Y1();
  IgnoringFailures("placing m_labelDataSource", [&] { m_labelDataSource.Move(240, y + 285); });
  IgnoringFailures("placing m_comboDataSources", [&] {
    m_comboDataSources.Move(QueryRightOf(m_labelDataSource) + 120, y + 240);
  });
  IgnoringFailures("placing m_btnInfoDataSource", [&] {
    m_btnInfoDataSource.Move(QueryRightOf(m_comboDataSources) + 120, m_comboDataSources.Top());
  });
  IgnoringFailures("placing m_SQLTextBox", [&] {
    const int32_t left = QueryRightOf(m_btnInfoDataSource) + 360;
    m_SQLTextBox.Move(left, m_comboDataSources.Top(), width - left - 360);
  });

  // The height left for both frames once the rows, buttons and gaps are taken off. With 8370 above
  // the status bar, a combo of 315 and a button of 375, 6000 remain: 2100 for the tables and 3900
  // for the query. The two shares must add up to 1 to use it all.
  float available = static_cast<float>(HeightAboveStatusBar(*this, StatusBar1) -
                                       m_comboDataSources.Height() - m_btnOK.Height() - 1680);
  if (header.lblParentName.Visible()) available -= 120;
  IgnoringFailures("placing frameTables", [&] {
    frameTables.Move(240, QueryBottomOf(m_comboDataSources) + 120, width - 600,
                     QueryLayoutTwips(available * kQueryTablesShare));
  });
  IgnoringFailures("placing frameQuery", [&] {
    frameQuery.Move(240, QueryBottomOf(frameTables) + 240, width - 600,
                    QueryLayoutTwips(available * kQueryFrameShare));
  });

  // The bars need the new frame widths, and both Arrange methods read the bars' new places, so
  // this call stays between them.
  PlaceSplitterBars();
  ArrangeTables();
  ArrangeQuery();

  // Cancel hangs from the right edge of the query frame and OK from Cancel, hence this order.
  IgnoringFailures("placing m_btnCancel", [&] {
    m_btnCancel.Move(QueryRightOf(frameQuery) - m_btnCancel.Width(),
                     QueryBottomOf(frameQuery) + 120);
  });
  IgnoringFailures("placing m_btnOK", [&] {
    m_btnOK.Move(m_btnCancel.Left() - m_btnOK.Width() - 120, m_btnCancel.Top());
  });
}

// The width in which a bar's share is measured: the frame less the page buttons, the gaps and the
// bar. A table frame of 10000 with a button of 300 and a bar of 120 gives 9340. With the parameter
// grid hidden no bar takes part, and a third gap of 120 stands in for it.
int32_t frmVXQuery::UsableWidth(int index) const {
  if (index == 0)
    return frameTables.Width() - m_btnTablesPrev.Width() - 240 - picSplitter[0].Width();
  if (m_gridParameters.Visible())
    return frameQuery.Width() - m_btnQueryTablesPrev.Width() - 240 - picSplitter[1].Width();
  return frameQuery.Width() - m_btnQueryTablesPrev.Width() - 360;
}

// Normally the share gives the place: 30 percent of 9340 puts the bar at 2802. After a drag it
// runs the other way, for both bars: a place of 4670 in 9340 is kept as 50, rounded to a whole
// percent. A usable width of zero keeps the old share, as there is nothing to divide by.
void frmVXQuery::PlaceSplitterBars() {
  for (int index : {0, 1}) {
    IgnoringFailures("placing a splitter bar", [&] {
      const float usable = static_cast<float>(UsableWidth(index));
      ui::PictureBox& bar = picSplitter[index];
      if (!splitterMoving_) {
        bar.SetLeft(QueryLayoutTwips(usable * static_cast<float>(splitterPercents_[index]) / 100));
      } else if (usable != 0) {
        // A dropped bar: its place becomes the share kept through later resizes.
        splitterPercents_[index] = QueryLayoutTwips(static_cast<float>(bar.Left()) / usable * 100);
      }
    });
  }
  // Cleared only after both bars are done, so that the next resize goes back to placing them by
  // share.
  splitterMoving_ = false;
}

void frmVXQuery::ArrangeTables() {
  const int32_t height = frameTables.Height();
  const ui::PictureBox& bar = picSplitter[0];
  IgnoringFailures("placing m_listTables", [&] {
    // Subtracting the left margin of 120 makes the list end exactly at the bar's left edge.
    m_listTables.Move(120, 240, bar.Left() - 120, height - m_checkSystem.Height() - 480);
  });
  IgnoringFailures("placing m_gridTables", [&] {
    m_gridTables.Move(QueryRightOf(m_listTables) + 120, 240,
                      UsableWidth(0) - bar.Left() - bar.Width(), height - 360);
  });
  IgnoringFailures("placing m_checkSystem", [&] {
    // The box's share is counted in pixels and turned into twips, so it follows the screen's
    // resolution; the caption's width is added to it.
    m_checkSystem.Move(
        120, height - m_checkSystem.Height() - 120,
        kQueryCheckBoxPixels * win::TwipsPerPixelX() + TextWidth(m_checkSystem.Caption()));
  });
  IgnoringFailures("placing m_btnTablesPrev", [&] {
    m_btnTablesPrev.Move(frameTables.Width() - m_btnTablesPrev.Width() - 120, 240);
  });
  IgnoringFailures("placing m_btnTablesNext", [&] {
    m_btnTablesNext.Move(m_btnTablesPrev.Left(), QueryBottomOf(m_btnTablesPrev));
  });
}

void frmVXQuery::ArrangeQuery() {
  const int32_t width = frameQuery.Width();
  // The 600 are the gaps: 240 above the text, 240 between text and label, 120 at the bottom. A
  // frame of 3900 with a label of 240 leaves 3060: 1071 for the text and 1989 for the grids, which
  // end at 3780.
  const float textHeight = static_cast<float>(frameQuery.Height() - m_labelQuery.Height() - 600);
  IgnoringFailures("placing m_btnAllRecords", [&] { m_btnAllRecords.Move(120, 240); });
  IgnoringFailures("placing m_btnShowResults",
                   [&] { m_btnShowResults.Move(120, QueryBottomOf(m_btnAllRecords)); });
  IgnoringFailures("placing m_textQuery", [&] {
    m_textQuery.Move(QueryRightOf(m_btnAllRecords) + 120, 240,
                     width - m_btnAllRecords.Width() - 360,
                     QueryLayoutTwips(textHeight * kQueryTablesShare));
  });
  const int32_t below = QueryBottomOf(m_textQuery);
  IgnoringFailures("placing the query lines", [&] {
    Line2[0].SetPoints(120, below + 120, width - 120, below + 120);
    Line2[1].SetPoints(120, below + 135, width - 120, below + 135);
  });
  const int32_t gridHeight = QueryLayoutTwips(textHeight * kQueryFrameShare);
  const ui::PictureBox& bar = picSplitter[1];
  // These values hold while the parameters are hidden: the results start at the frame's margin and
  // take the whole usable width. The branch below moves them to the right of the bar.
  int32_t resultsLeft = 120;
  int32_t resultsWidth = UsableWidth(1);
  if (m_gridParameters.Visible()) {
    IgnoringFailures("placing m_labelParameters",
                     [&] { m_labelParameters.Move(120, below + 240, bar.Left() - 120); });
    IgnoringFailures("placing m_gridParameters", [&] {
      m_gridParameters.Move(120, below + m_labelParameters.Height() + 240, bar.Left() - 120,
                            gridHeight);
    });
    resultsLeft = QueryRightOf(m_gridParameters) + 120;
    resultsWidth = UsableWidth(1) - bar.Left() - bar.Width();
  }
  IgnoringFailures("placing m_labelQuery",
                   [&] { m_labelQuery.Move(resultsLeft, below + 240, resultsWidth); });
  IgnoringFailures("placing m_gridQuery", [&] {
    m_gridQuery.Move(resultsLeft, below + m_labelQuery.Height() + 240, resultsWidth, gridHeight);
  });
  // Takes its top from the results grid, and the Next button takes its top from this one, so the
  // grid must be placed first.
  IgnoringFailures("placing m_btnQueryTablesPrev", [&] {
    m_btnQueryTablesPrev.Move(width - m_btnQueryTablesPrev.Width() - 120, m_gridQuery.Top());
  });
  IgnoringFailures("placing m_btnQueryTablesNext", [&] {
    m_btnQueryTablesNext.Move(width - m_btnQueryTablesNext.Width() - 120,
                              QueryBottomOf(m_btnQueryTablesPrev));
  });
}

}  // namespace designer
