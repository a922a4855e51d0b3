// What the sub symbol and filter effect windows share of their layout: the least size and the
// tab strip over the preview frame. Private to designer/panels.
#pragma once

#include <cstdint>

namespace ui {
class Form;
class Frame;
class HFlexGrid;
class TabStrip;
}  // namespace ui

namespace designer::panels {

// Grows a window lower than 6000 or narrower than 5700 twips back to that height, else width;
// true when it did, and the resize that brings lays the window out.
bool GrowToEffectWindowMinimum(ui::Form& window);

// Puts the preview frame 120 below the tab strip as it stands, then spreads the tab strip over
// the window's inner width and what the frame leaves of `height` (the inner height the window
// lays out in), and lays the grid onto the tab strip's client area.
void LayOutTabsOverPreview(ui::Form& window, int32_t height, ui::TabStrip& tabs,
                           ui::HFlexGrid& grid, ui::Frame& frame);

}  // namespace designer::panels
