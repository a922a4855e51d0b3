// CHelpDialog: the dialog base of the editors, the selector and the choosers, with context
// help by control id: F1 (WM_HELP) over a control shows that control's help topic
// (HELP_CONTEXTPOPUP with its id); while the context-help flag is set (as it is at first), a
// right click (WM_CONTEXTMENU) over a control shows the help menu of that control
// (HELP_CONTEXTMENU with its id). The dialog's template comes from the current module's
// resources; the flag given at construction is kept for the dialog to read back (the editors
// pass their read-only state).
#pragma once

#include <string>

#include "ui/Dialog.h"
#include "win/WindowMessages.h"

namespace morrow {

class CHelpDialog : public ui::Dialog {
 public:
  // Fails with std::invalid_argument when the current module has no such template.
  CHelpDialog(win::UINT dialogId, win::HWND parent, bool flag);

  void SetHelpFile(std::string helpFile) { helpFile_ = std::move(helpFile); }
  const std::string& HelpFile() const { return helpFile_; }
  bool Flag() const { return flag_; }
  bool ContextHelp() const { return contextHelp_; }
  void SetContextHelp(bool on) { contextHelp_ = on; }
  win::HWND Parent() const { return parent_; }

  // Runs modally over the parent given at construction.
  intptr_t DoModal();

 protected:
  // F1: the help topic of the control asked about (none for id -1).
  virtual void OnHelpInfo(const win::HELPINFO& info);
  // Right click over `window`: its help menu while context help is on.
  virtual void OnContextMenu(win::HWND window, win::POINT point);

 private:
  win::HWND parent_;
  bool flag_;
  bool contextHelp_ = true;
  std::string helpFile_;
};

}  // namespace morrow
