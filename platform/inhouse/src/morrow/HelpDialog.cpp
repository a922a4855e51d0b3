/*
 * Routes a dialog's WM_HELP and WM_CONTEXTMENU messages to WinHelp, with the id of the control as
 * the help topic. The constructor registers both handlers, which unpack the message and call
 * OnHelpInfo or OnContextMenu. The flag contextHelp_ gates only the context menu path.
 */
#include "morrow/HelpDialog.h"

#include <utility>
#include <vector>

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/ModuleState.h"
#include "win/Shell.h"

namespace morrow {

CHelpDialog::CHelpDialog(win::UINT dialogId, win::HWND parent, bool flag)
    : ui::Dialog(ui::CurrentModuleState().resources, dialogId), parent_(parent), flag_(flag) {
  HandleMessageOf(win::WM_HELP, [this](win::WPARAM, win::LPARAM lParam) -> win::LRESULT {
    if (const auto* info = reinterpret_cast<const win::HELPINFO*>(lParam)) OnHelpInfo(*info);
    return 1;
  });
  HandleMessageOf(win::WM_CONTEXTMENU,
                  [this](win::WPARAM wParam, win::LPARAM lParam) -> win::LRESULT {
                    // Screen coordinates are signed 16-bit halves; without the casts a point left
                    // of or above the primary monitor, such as 0xFFF6 for -10, would come out as
                    // 65526.
                    const win::POINT point{static_cast<int16_t>(lParam & 0xFFFF),
                                           static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
                    OnContextMenu(static_cast<win::HWND>(wParam), point);
                    return 0;
                  });
}

intptr_t CHelpDialog::DoModal() {
  // A parent handle that belongs to no toolkit control gives a dialog without an owner form.
  ui::Control* owner = ui::ControlFromHandle(parent_);
  return ui::Dialog::DoModal(owner ? &owner->ParentForm() : nullptr);
}

void CHelpDialog::OnHelpInfo(const win::HELPINFO& info) {
  // Static text commonly carries the id -1, which names no topic.
  if (info.iCtrlId == -1) return;
  win::WinHelp(helpFile_, win::HELP_CONTEXTPOPUP, static_cast<uint64_t>(info.iCtrlId));
}

void CHelpDialog::OnContextMenu(win::HWND window, win::POINT) {
  if (!contextHelp_) return;
  const ui::Control* control = ui::ControlFromHandle(window);
  if (!control || control->ControlId() <= 0) return;
  // Each control's topic is its own id.
  std::vector<win::DWORD> ids;
  for (const ui::Control* child : Children()) {
    // A zero id would end the list early, since WinHelp reads pairs of control id and topic up to
    // a zero pair: controls 5 and 7 give 5, 5, 7, 7, 0, 0.
    if (child->ControlId() == 0) continue;
    ids.push_back(static_cast<win::DWORD>(child->ControlId()));
    ids.push_back(static_cast<win::DWORD>(child->ControlId()));
  }
  ids.insert(ids.end(), {0, 0});
  win::WinHelp(helpFile_, win::HELP_CONTEXTMENU, static_cast<uint64_t>(control->ControlId()),
               std::move(ids));
}

}  // namespace morrow
