/*
 * Keeps an effect window at its least size and stacks its tab strip, with the grid inside, over
 * the preview frame.
 */
#include "EffectWindowLayout.h"

#include <cstdint>

#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer::panels {
namespace {

constexpr int32_t kEffectWindowMinimumWidth = 5700;
constexpr int32_t kEffectWindowMinimumHeight = 6000;
constexpr int32_t kEffectWindowMargin = 120;

}  // namespace

// Corrects one dimension per call, height first: a window 5000 wide and 4000 high becomes 6000
// high, and its width waits for the next call.
bool GrowToEffectWindowMinimum(ui::Form& window) {
  if (window.Height() < kEffectWindowMinimumHeight) {
    window.Move(window.Left(), window.Top(), window.Width(), kEffectWindowMinimumHeight);
    return true;
  }
  if (window.Width() < kEffectWindowMinimumWidth) {
    window.Move(window.Left(), window.Top(), kEffectWindowMinimumWidth, window.Height());
    return true;
  }
  return false;
}

void LayOutTabsOverPreview(ui::Form& window, int32_t height, ui::TabStrip& tabs,
                           ui::HFlexGrid& grid, ui::Frame& frame) {
  const int32_t width = window.ScaleWidth();
  frame.Move(kEffectWindowMargin, tabs.Top() + tabs.Height() + kEffectWindowMargin);
  // The three margins lie above the tabs, between tabs and frame, and below the frame: height 6000
  // with a frame of 2000 leaves 3640.
  const int32_t tabsHeight = height - 3 * kEffectWindowMargin - frame.Height();
  tabs.Move(kEffectWindowMargin, kEffectWindowMargin, width - 2 * kEffectWindowMargin,
            tabsHeight > 0 ? tabsHeight : tabs.Height());
  // Comes last because the client area follows the tab strip's new size.
  grid.Move(tabs.ClientLeft(), tabs.ClientTop(), tabs.ClientWidth(), tabs.ClientHeight());
}

}  // namespace designer::panels
