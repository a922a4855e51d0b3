// ModuleState: each module's application object and resources, and the class library's
// message box that passes through the current module's application.
//
// A module (a server library) keeps its own state: its application object and the module its
// resources come from. Entry points that run on behalf of a module make its state current for
// their duration (ModuleStateScope, the class library's AFX_MANAGE_STATE); AfxMessageBox then
// reaches that module's DoMessageBox.
#pragma once

#include <string>
#include <string_view>

#include "win/StringTable.h"
#include "win/WindowMessages.h"

namespace ui {

class WinApp {
 public:
  explicit WinApp(std::string appName) : appName_(std::move(appName)) {}
  virtual ~WinApp() = default;
  WinApp(const WinApp&) = delete;
  WinApp& operator=(const WinApp&) = delete;

  const std::string& AppName() const { return appName_; }

  // Shows a class-library message box: under the safe owner (the modal or active form, else
  // none), with modeless windows disabled meanwhile and the owner's help prompt id (asked by
  // WM_HELPPROMPTADDR, else the application's) set to the box's help id.
  virtual int DoMessageBox(std::string_view prompt, win::UINT type, win::UINT helpId);
  // Modeless windows of the module are off while a modal box shows.
  virtual void EnableModeless(bool enable) { modelessEnabled_ = enable; }
  bool ModelessEnabled() const { return modelessEnabled_; }
  // The help id of the box showing now (0 when none).
  win::DWORD HelpPromptContext() const { return helpPromptContext_; }

 protected:
  // What DoMessageBox does around the box, for an application that chooses its own caption,
  // flags and language: the safe owner, modeless windows off, the prompt context set to
  // `helpContext` (when not 0) and restored.
  int ShowMessageBox(std::string_view prompt, win::UINT type, win::DWORD helpContext,
                     std::string_view caption, win::WORD language);

 private:
  std::string appName_;
  bool modelessEnabled_ = true;
  win::DWORD helpPromptContext_ = 0;
};

struct ModuleState {
  WinApp* app = nullptr;
  win::HMODULE resources = nullptr;
};

// The state of the module running now; the process's own when no scope is open.
ModuleState& CurrentModuleState();
// The process's own module state (the program's application object).
ModuleState& ProcessModuleState();

// Makes a module's state current until it ends.
class ModuleStateScope {
 public:
  explicit ModuleStateScope(ModuleState& state);
  ~ModuleStateScope();
  ModuleStateScope(const ModuleStateScope&) = delete;
  ModuleStateScope& operator=(const ModuleStateScope&) = delete;

 private:
  ModuleState* previous_;
};

// The resources of an extension library join the resource search after the current module's
// own, from the library's attach to its detach (the class library's CDynLinkLibrary chain).
void AddResourceSearch(win::HMODULE resources);
void RemoveResourceSearch(win::HMODULE resources);
// The first module of the search that holds the string: the current module's resources, then
// the extension libraries' in attach order; null when none does.
win::HMODULE FindStringResource(win::UINT id);

// Through the current module's application (a plain box under the application title when the
// module has none).
int AfxMessageBox(std::string_view text, win::UINT type = win::MB_OK, win::UINT helpId = 0);
// The text is the string of that id in the current module's resources; the help id defaults to
// the string id.
int AfxMessageBox(win::UINT stringId, win::UINT type,
                  win::UINT helpId = static_cast<win::UINT>(-1));

}  // namespace ui
