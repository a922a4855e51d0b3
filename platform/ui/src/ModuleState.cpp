#include "ui/ModuleState.h"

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

}  // namespace

int WinApp::DoMessageBox(std::string_view prompt, win::UINT type, win::UINT helpId) {
  const win::HWND owner = SafeOwner();
  EnableModeless(false);
  auto* context = reinterpret_cast<win::DWORD*>(SendMessage(owner, win::WM_HELPPROMPTADDR, 0, 0));
  if (!context) context = &helpPromptContext_;
  const win::DWORD savedContext = *context;
  if (helpId != 0) *context = helpId;
  const int answer = MessageBoxEx(owner, prompt, appName_, type, 0);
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

int AfxMessageBox(std::string_view text, win::UINT type, win::UINT helpId) {
  if (WinApp* app = CurrentModuleState().app) return app->DoMessageBox(text, type, helpId);
  return MessageBoxEx(SafeOwner(), text, App().Title(), type, 0);
}

int AfxMessageBox(win::UINT stringId, win::UINT type, win::UINT helpId) {
  const std::string text = win::LoadString(CurrentModuleState().resources, stringId);
  return AfxMessageBox(text, type, helpId == static_cast<win::UINT>(-1) ? stringId : helpId);
}

}  // namespace ui
