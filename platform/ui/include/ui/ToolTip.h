// ToolTip: a tooltip window and its tools. A tool is a window (TTF_IDISHWND, known by its handle)
// or a rectangle of a window known by an id, each with its text. With TTF_SUBCLASS the tooltip
// sees the tool window's mouse moves itself: the mouse over a tool shows that tool's tip, the
// mouse anywhere else hides it. The window paints the shown tool's text on the information
// background colour; a window class of the system that draws something else overrides OnPaint.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"
#include "win/Rect.h"
#include "win/WindowMessages.h"

namespace ui {

class ToolTip : public Control {
 public:
  struct Tool {
    win::HWND window = 0;
    win::UINT id = 0;  // 0 for a window tool
    win::UINT flags = 0;
    win::RECT rect;  // pixels of the window's client area; empty for a window tool
    std::string text;
  };

  ToolTip(Control& container, std::string name);
  ~ToolTip() override;

  std::string_view ClassName() const override { return "ToolTip"; }
  bool HasGeometry() const override { return false; }

  // The window as a tool (TTF_IDISHWND is implied); false when the handle names no window.
  bool AddTool(win::HWND tool, std::string text,
               win::UINT flags = win::TTF_IDISHWND | win::TTF_SUBCLASS);
  // A rectangle of the window as the tool `id` (not 0); false when the handle names no window.
  bool AddTool(win::HWND window, win::UINT id, const win::RECT& rect, std::string text,
               win::UINT flags = win::TTF_SUBCLASS);
  void DelTool(win::HWND window, win::UINT id = 0);
  const std::vector<Tool>& Tools() const { return tools_; }
  // The tool's text, "" when there is no such tool.
  std::string GetText(win::HWND window, win::UINT id = 0) const;
  void UpdateTipText(std::string text, win::HWND window, win::UINT id = 0);
  // An inactive tooltip shows no tip.
  bool Active() const { return active_; }
  void Activate(bool active);

  // The tool whose tip shows, or null.
  const Tool* ShownTool() const;

  // The mouse moved over the window at a point of its client area (pixels): each tooltip that
  // watches the window shows the tip of the tool there, or hides its tip.
  static void MouseMovedOver(const Control& window, win::POINT point);

  void Render(WindowTextWriter& out) const override;

 protected:
  void PaintClient(win::HDC dc, const win::RECT& client) override;

 private:
  Tool* FindTool(win::HWND window, win::UINT id);
  const Tool* ToolAt(win::HWND window, win::POINT point) const;

  std::vector<Tool> tools_;
  bool active_ = true;
  // Position in tools_ of the tool whose tip shows, -1 for none.
  int shown_ = -1;
};

}  // namespace ui
