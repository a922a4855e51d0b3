/*
 * Keeps the tools of each tooltip control, which are whole windows or rectangles in them, and
 * shows the text of the one under the mouse. MouseMovedOver visits the live tooltips through a
 * shared list that the constructor and destructor maintain. The shown tool is an index into
 * tools_, or -1 for none, and must be kept in step with removals and with the control's
 * visibility.
 */
#include "ui/ToolTip.h"

#include <algorithm>

#include "PointInRect.h"
#include "ui/Constants.h"
#include "ui/WindowTextWriter.h"

namespace ui {
namespace {

std::vector<ToolTip*>& LiveToolTips() {
  // Never deleted, so tooltips destroyed during program exit can still take themselves out.
  static auto* live = new std::vector<ToolTip*>;
  return *live;
}

}  // namespace

ToolTip::ToolTip(Control& container, std::string name) : Control(container, std::move(name)) {
  SetVisible(false);
  SetTabStop(false);
  SetBackColor(vbInfoBackground);
  SetForeColor(vbInfoText);
  LiveToolTips().push_back(this);
}

ToolTip::~ToolTip() {
  auto& live = LiveToolTips();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool ToolTip::AddTool(win::HWND tool, std::string text, win::UINT flags) {
  if (!ControlFromHandle(tool)) return false;
  // Removing the old entry first keeps a single one per window and id, so adding a tool again
  // replaces it.
  DelTool(tool);
  tools_.push_back({tool, 0, flags | win::TTF_IDISHWND, {}, std::move(text)});
  return true;
}

bool ToolTip::AddTool(win::HWND window, win::UINT id, const win::RECT& rect, std::string text,
                      win::UINT flags) {
  // Id 0 marks a whole-window tool in ToolAt, so a rectangle tool may not use it.
  if (!ControlFromHandle(window) || id == 0) return false;
  DelTool(window, id);
  tools_.push_back({window, id, flags & ~win::TTF_IDISHWND, rect, std::move(text)});
  return true;
}

void ToolTip::DelTool(win::HWND window, win::UINT id) {
  Tool* tool = FindTool(window, id);
  if (!tool) return;
  const int at = static_cast<int>(tool - tools_.data());
  tools_.erase(tools_.begin() + at);
  if (shown_ == at) {
    shown_ = -1;
    SetVisible(false);
  } else if (shown_ > at) {
    // Tools behind the removed one move down a place: with index 3 shown, removing index 1 makes
    // it 2.
    --shown_;
  }
}

// The pointer goes into tools_ and holds only until a tool is added or removed.
ToolTip::Tool* ToolTip::FindTool(win::HWND window, win::UINT id) {
  for (Tool& tool : tools_)
    if (tool.window == window && tool.id == id) return &tool;
  return nullptr;
}

std::string ToolTip::GetText(win::HWND window, win::UINT id) const {
  for (const Tool& tool : tools_)
    if (tool.window == window && tool.id == id) return tool.text;
  return "";
}

void ToolTip::UpdateTipText(std::string text, win::HWND window, win::UINT id) {
  if (Tool* tool = FindTool(window, id)) tool->text = std::move(text);
}

void ToolTip::Activate(bool active) {
  active_ = active;
  if (!active_) {
    shown_ = -1;
    SetVisible(false);
  }
}

const ToolTip::Tool* ToolTip::ShownTool() const {
  return shown_ < 0 ? nullptr : &tools_[static_cast<size_t>(shown_)];
}

const ToolTip::Tool* ToolTip::ToolAt(win::HWND window, win::POINT point) const {
  for (const Tool& tool : tools_) {
    // Tools without TTF_SUBCLASS are not shown by mouse movement.
    if (tool.window != window || !(tool.flags & win::TTF_SUBCLASS)) continue;
    // The first match in the order of adding wins, so a whole-window tool hides rectangles of the
    // same window added after it.
    if (tool.id == 0 || Holds(tool.rect, point)) return &tool;
  }
  return nullptr;
}

void ToolTip::MouseMovedOver(const Control& window, win::POINT point) {
  for (ToolTip* tip : LiveToolTips()) {
    // A tooltip that is inactive or has no tool at this point gets null and is hidden, so moving
    // off a tool takes its text away.
    const Tool* tool = tip->active_ ? tip->ToolAt(window.hWnd(), point) : nullptr;
    tip->shown_ = tool ? static_cast<int>(tool - tip->tools_.data()) : -1;
    tip->SetVisible(tool != nullptr);
  }
}

void ToolTip::PaintClient(win::HDC dc, const win::RECT& client) {
  if (const Tool* tool = ShownTool())
    win::DrawText(dc, tool->text, client, win::DT_SINGLELINE | win::DT_VCENTER);
}

void ToolTip::Render(WindowTextWriter& out) const {
  for (const Tool& tool : tools_) {
    const Control* window = ControlFromHandle(tool.window);
    // A tool can outlast its window; the handle's number is then written in place of the name.
    std::string line = window ? window->Name() : std::to_string(tool.window);
    if (tool.id != 0) line += " #" + std::to_string(tool.id);
    line += ' ' + WindowTextWriter::Quote(tool.text);
    if (ShownTool() == &tool) line += " shown";
    out.Item(line);
  }
}

}  // namespace ui
