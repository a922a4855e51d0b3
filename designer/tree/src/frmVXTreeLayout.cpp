// frmVXTree: the layout of the tree, the splitter bar and the pane for the window's size and the
// splitter's share. Each step runs on its own: one that fails (a negative size in a very small
// window, no width) is skipped and the next runs.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "foundation/IgnoringFailures.h"
#include "foundation/Splitter.h"
#include "foundation/StatusBarRoom.h"
#include "grid/ControlManager.h"
#include "tree/frmVXTree.h"

namespace designer {

namespace {

// The gap used throughout the layout, in twips: 120 are 8 pixels at 96 dpi, where a pixel is 15
// twips.
constexpr int32_t kMargin = 120;
constexpr int32_t kCloseWidth = 975;
// The preview frame does not rise above this, which keeps room for the picture and the tab strip
// in a low window.
constexpr int32_t kLeastFrameTop = 2600;

// Twips from a computed value, halves to the even integer.
int32_t Twips(double value) {
  // nearbyint follows the current rounding mode, by default to even, so 2.5 gives 2 and 3.5 gives
  // 4; a bare cast would cut the fraction off.
  return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

// Marks that the bar is being dragged, so the next Layout takes the share from the bar instead of
// placing the bar by the share.
void frmVXTree::picSplitter_MouseDown() {
  splitterMoving_ = true;
  if (splitter_) splitter_->MouseDown();
}

// The order of the steps matters, since most read where earlier ones put their controls: close,
// save, separator, add, delete, then up and down; and the preview frame before the tab strip,
// which comes before the list and grid.
void frmVXTree::Layout() {
  const int32_t width = ScaleWidth();
  const int32_t height = HeightAboveStatusBar(*this, StatusBar1);
  IgnoringFailures("the splitter's share", [&] {
    // After a drag to 3000 in a width of 10000 the share becomes 30; a later resize to 12000 puts
    // the bar at 3600.
    if (splitterMoving_) {
      // Leaves only this step, before a division by zero; the old share is kept.
      if (width == 0) return;
      splitterPercent_ = Twips(static_cast<double>(picSplitter.Left()) / width * 100);
    } else {
      picSplitter.SetLeft(Twips(static_cast<double>(width) * splitterPercent_ / 100));
    }
  });
  // Outside the step above, so the flag is cleared even when that step fails or returns early.
  splitterMoving_ = false;
  const int32_t bar = picSplitter.Left();

  IgnoringFailures("placing vxTreeView",
                   [&] { vxTreeView.Move(kMargin, kMargin, bar - kMargin, height - 2 * kMargin); });
  IgnoringFailures("placing m_infSingleImage",
                   [&] { m_infSingleImage.Move(bar + kMargin, kMargin); });
  IgnoringFailures("placing m_infLabel", [&] {
    const ui::Image& picture = m_infSingleImage;
    // The divisor 2.0 keeps the half for Twips to round. The width leaves three margins free to
    // the right of the label, as its left edge already uses three.
    m_infLabel.Move(picture.Left() + picture.Width() + 2 * kMargin,
                    Twips((picture.Top() + picture.Height()) / 2.0),
                    width - bar - picture.Width() - 6 * kMargin);
  });
  IgnoringFailures("placing m_infClose", [&] {
    // With a width of 10000 the left edge is 10000 - 975 - 120 = 8905. No height is passed on.
    m_infClose.Move(width - kCloseWidth - kMargin, height - m_infClose.Height() - 2 * kMargin,
                    kCloseWidth);
  });
  IgnoringFailures("placing m_infSave", [&] {
    m_infSave.Move(m_infClose.Left() - kMargin - m_infClose.Width(), m_infClose.Top(),
                   m_infClose.Width());
  });
  // Read back from the controls and not computed, so the later steps follow the real positions
  // even if a Move failed.
  const int32_t right = m_infClose.Left() + m_infClose.Width();
  const int32_t separator = m_infSave.Top() - kMargin;
  IgnoringFailures("placing the separator lines", [&] {
    m_infline0.SetPoints(m_infSave.Left(), separator, right, separator);
    m_infline1.SetPoints(m_infSave.Left(), separator + 15, right, separator + 15);
  });
  // All three get the same place, from the left edge of save to the right edge of close.
  for (ui::CommandButton* button : {&m_infAddBtn, &m_infAddFlagModelBtn, &m_infEditAttribute}) {
    IgnoringFailures("placing an add or edit button", [&] {
      button->Move(m_infSave.Left(), separator - button->Height() - kMargin,
                   right - m_infSave.Left());
    });
  }
  IgnoringFailures("placing m_infDeleteBtn", [&] {
    m_infDeleteBtn.Move(m_infSave.Left(), m_infAddBtn.Top() - m_infDeleteBtn.Height() - kMargin,
                        m_infAddBtn.Width());
  });
  IgnoringFailures("placing m_infUpBtn", [&] {
    m_infUpBtn.Move(m_infDeleteBtn.Left() - kMargin - m_infUpBtn.Width(), m_infDeleteBtn.Top());
  });
  IgnoringFailures("placing m_infDownBtn", [&] {
    m_infDownBtn.Move(m_infAddBtn.Left() - kMargin - m_infUpBtn.Width(), m_infAddBtn.Top());
  });
  IgnoringFailures("placing the preview frame", [&] {
    int32_t frameWidth = m_infPreview.Width() + 2 * kMargin;
    if (m_infUpBtn.Visible()) frameWidth += m_infUpBtn.Width() + kMargin;
    const int32_t frameHeight = m_infPreview.Height() + 3 * kMargin;
    // With a height of 9000 and a frame of 3360 the top is 5520; with a height of 5000 it would be
    // 1520, so 2600 is used.
    m_infFramePreview.Move(bar + kMargin, std::max(height - frameHeight - kMargin, kLeastFrameTop),
                           frameWidth, frameHeight);
    // Two margins above and one below make up the three in frameHeight.
    m_infPreview.Move(kMargin, 2 * kMargin);
  });
  // A step of its own, so the top is right even if the Move below fails for a negative height;
  // that Move reads this top.
  IgnoringFailures("placing the tab strip's top", [&] {
    m_infTabStrip.SetTop(m_infSingleImage.Top() + m_infSingleImage.Height() + 2 * kMargin);
  });
  IgnoringFailures("placing m_infTabStrip", [&] {
    m_infTabStrip.Move(bar + kMargin, m_infTabStrip.Top(), width - bar - 2 * kMargin,
                       m_infFramePreview.Top() - m_infTabStrip.Top() - 2 * kMargin);
  });
  // The list and the grid share the inside of the tab strip, which is known only once the strip
  // has its size.
  for (ui::Control* client : std::initializer_list<ui::Control*>{&m_infListView, &m_infHFGrid}) {
    IgnoringFailures("placing a tab's client", [&] {
      client->Move(m_infTabStrip.ClientLeft(), m_infTabStrip.ClientTop(),
                   m_infTabStrip.ClientWidth(), m_infTabStrip.ClientHeight());
    });
  }
  // Without a control manager there are no grid columns or editors to adjust.
  if (!m_cm) return;
  ControlManager& cm = *m_cm;
  IgnoringFailures("sizing the grid's columns", [&] { cm.SizeColumns(); });
  const std::pair<ui::Control*, void (ControlManager::*)()> editors[] = {
      {&m_infTxtBox, &ControlManager::MoveTxtAscii},
      {&m_infTxtBoxU, &ControlManager::MoveTxtUnicode},
      {&m_infCombo, &ControlManager::MoveCmbList},
      {&m_infExtensionBtn, &ControlManager::MoveBtnExt},
      {&m_infBrowserBtn, &ControlManager::MoveBtnBrw},
      {&m_infEditorBtn, &ControlManager::MoveBtnEdt},
      {&m_infColorBtn, &ControlManager::MoveBtnClr},
      {&m_infEditableCombo, &ControlManager::MoveCmbEdit}};
  for (const auto& [editor, move] : editors) {
    // Hidden editors are left where they are.
    if (editor->Visible())
      IgnoringFailures("placing an editor", [&, move = move] { (cm.*move)(); });
  }
}

}  // namespace designer
