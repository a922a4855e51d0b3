/*
 * Keeps track of the current module state and routes message boxes and string lookups through it.
 * ModuleStateScope sets the current state and its destructor puts the former one back, so scopes
 * must end in reverse order of their start; with none set, the process-wide state applies.
 * AfxMessageBox goes to the current state's WinApp if there is one, and otherwise straight to
 * MessageBoxEx.
 */
#include "ui/ModuleState.h"

#include <algorithm>
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/WindowServices.h"

namespace ui {
namespace {

ModuleState*& Current() {
  static ModuleState* current = nullptr;
  return current;
}

// The window a box is owned by: the modal form on top, else the active form.
win::HWND SafeOwner() {
  if (Form* modal = App().ModalForm()) return modal->hWnd();
  if (Form* active = App().ActiveForm()) return active->hWnd();
  return 0;
}

std::vector<win::HMODULE>& ExtensionResources() {
  static std::vector<win::HMODULE> chain;
  return chain;
}

}  // namespace

int WinApp::DoMessageBox(std::string_view prompt, win::UINT type, win::UINT helpId) {
  return ShowMessageBox(prompt, type, helpId, appName_, 0);
}

int WinApp::ShowMessageBox(std::string_view prompt, win::UINT type, win::DWORD helpContext,
                           std::string_view caption, win::WORD language) {
  const win::HWND owner = SafeOwner();
  EnableModeless(false);
  // The owner may reply with the address of its own help context; a zero reply selects the
  // application's field. The address is written again after the box closes, so it must stay valid
  // that long.
  auto* context = reinterpret_cast<win::DWORD*>(SendMessage(owner, win::WM_HELPPROMPTADDR, 0, 0));
  if (!context) context = &helpPromptContext_;
  const win::DWORD savedContext = *context;
  if (helpContext != 0) *context = helpContext;
  const int answer = MessageBoxEx(owner, prompt, caption, type, language);
  *context = savedContext;
  EnableModeless(true);
  return answer;
}

ModuleState& ProcessModuleState() {
  static ModuleState state;
  return state;
}

ModuleState& CurrentModuleState() {
  return Current() ? *Current() : ProcessModuleState();
}

ModuleStateScope::ModuleStateScope(ModuleState& state) : previous_(Current()) {
  Current() = &state;
}

ModuleStateScope::~ModuleStateScope() {
  Current() = previous_;
}

void AddResourceSearch(win::HMODULE resources) {
  if (resources) ExtensionResources().push_back(resources);
}

// Removes one entry, so a module added twice needs two removals; an unknown one is ignored.
void RemoveResourceSearch(win::HMODULE resources) {
  auto& chain = ExtensionResources();
  const auto found = std::find(chain.begin(), chain.end(), resources);
  if (found != chain.end()) chain.erase(found);
}

// The current module wins over the extensions, which are searched in the order they were added.
// Null when none has the string.
win::HMODULE FindStringResource(win::UINT id) {
  if (win::HasString(CurrentModuleState().resources, id)) return CurrentModuleState().resources;
  for (win::HMODULE resources : ExtensionResources())
    if (win::HasString(resources, id)) return resources;
  return nullptr;
}

int AfxMessageBox(std::string_view text, win::UINT type, win::UINT helpId) {
  if (WinApp* app = CurrentModuleState().app) return app->DoMessageBox(text, type, helpId);
  return MessageBoxEx(SafeOwner(), text, App().Title(), type, 0);
}

int AfxMessageBox(win::UINT stringId, win::UINT type, win::UINT helpId) {
  const std::string text = win::LoadString(FindStringResource(stringId), stringId);
  // A helpId of -1 means the string's id doubles as the help id.
  return AfxMessageBox(text, type, helpId == static_cast<win::UINT>(-1) ? stringId : helpId);
}

}  // namespace ui
