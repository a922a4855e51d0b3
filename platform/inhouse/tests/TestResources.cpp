/*
 * Builds two dialog templates from one shared list of controls and registers them under a module
 * name of their own. Tests call TestModule for the handle and pass it on with a dialog id.
 * Registration happens on the first call only, before the handle is looked up.
 */
#include "TestResources.h"

#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace inhouse::testing {
namespace {

using namespace win;

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr const char* kModule = "InhouseTestModule";

// Order matters: UDS_AUTOBUDDY makes the spin control take the control just before it as its
// buddy, so 102 must directly follow edit 101. UDS_SETBUDDYINT then writes the position into that
// edit.
std::vector<DialogItem> Controls() {
  return {
      {101, kEditClass, "", 10, 10, 40, 12, kShown | WS_TABSTOP | ES_AUTOHSCROLL, 0},
      {102, kUpDownClass, "", 50, 10, 10, 12, kShown | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0},
      {103, kButtonClass, "", 10, 30, 40, 14, kShown | WS_TABSTOP, 0},
      {104, kComboBoxClass, "", 10, 50, 60, 80, kShown | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
      {105, kComboBoxClass, "", 80, 50, 40, 80, kShown | WS_TABSTOP | CBS_DROPDOWN, 0},
      {106, kComboBoxClass, "", 130, 50, 80, 80, kShown | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
  };
}

DialogTemplate PageDialog() {
  return {kPageDialog, "Simple Line", 200, 100, WS_CHILD, "MS Shell Dlg", 8, Controls()};
}

DialogTemplate HelpDialog() {
  DialogTemplate dialog{
      kHelpDialog, "Symbol Property Editor", 220, 120, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8,
      Controls()};
  // The two buttons are added to this dialog's own copy of the list, so the page dialog stays
  // without them.
  dialog.items.push_back({IDOK, kButtonClass, "OK", 100, 100, 50, 14, kShown | WS_TABSTOP, 0});
  dialog.items.push_back({IDCANCEL, kButtonClass, "Cancel", 160, 100, 50, 14, kShown, 0});
  return dialog;
}

}  // namespace

win::HMODULE TestModule() {
  // A static local is initialised once, even with several threads calling, so repeated calls do
  // not register the templates again.
  static const bool registered = [] {
    RegisterResources(kModule, 0, {{PageDialog(), HelpDialog()}, {}, {}, {}, {}});
    return true;
  }();
  (void)registered;
  return GetModuleHandle(kModule);
}

}  // namespace inhouse::testing
