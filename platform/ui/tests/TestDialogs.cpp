/*
 * Builds three in-memory dialog templates and registers them, with a menu, a toolbar and a string
 * table, under one module name. Small helpers fill in the class and style fields that labels,
 * frames and edits have in common, and the template functions list their controls through them.
 * TestDialogModule ties it together: its first call registers everything, and every call returns
 * the module handle that tests pass on when they open a dialog by number.
 */
#include "TestDialogs.h"

#include "win/WindowMessages.h"

namespace ui::testing {
namespace {

using namespace win;

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

// Labels and frames take IDC_STATIC as their id, so they can't be told apart by id; a control that
// a test must look up needs a number of its own.
DialogItem Static(const char* text, LONG x, LONG y, LONG cx, LONG cy) {
  return {IDC_STATIC, kStaticClass, text, x, y, cx, cy, kShown, 0};
}
// A group frame is a button window with BS_GROUPBOX, hence the button class here.
DialogItem Group(const char* text, LONG x, LONG y, LONG cx, LONG cy) {
  return {IDC_STATIC, kButtonClass, text, x, y, cx, cy, kShown | BS_GROUPBOX, 0};
}
// The extra styles are ORed in, so they can add one such as WS_DISABLED but can't take away the
// tab stop or the horizontal scrolling.
DialogItem Edit(int id, LONG x, LONG y, LONG cx, LONG cy, DWORD extra = 0) {
  return {id,
          kEditClass,
          "",
          x,
          y,
          cx,
          cy,
          kShown | WS_TABSTOP | ES_AUTOHSCROLL | extra,
          WS_EX_CLIENTEDGE};
}

DialogTemplate CapabilityDialog() {
  DialogTemplate dialog{102, "", 301, 186, WS_CHILD, "MS Shell Dlg", 8, {}};
  // The last group has no caption because check box 256, at y 103, lies across the frame's top
  // edge at y 104 and stands in for it. Edits 257 to 260 inside that frame start disabled, while
  // the edits above them start enabled.
  dialog.items = {
      Group("Output Options", 7, 7, 287, 43),
      Static("Limit number of features returned to", 14, 18, 125, 12),
      Edit(107, 149, 18, 48, 12),
      Static("Image Size", 14, 34, 41, 12),
      Edit(108, 149, 34, 48, 12),
      Group("Scale Options", 7, 55, 123, 45),
      Static("Client Screen Size", 14, 66, 62, 12),
      Edit(110, 77, 67, 48, 12),
      Static("Client DPI", 14, 82, 40, 12),
      Edit(111, 77, 83, 48, 12),
      Group("Symbology Options", 133, 55, 161, 45),
      Static("Symbology Palette Size", 143, 67, 78, 12),
      Edit(112, 242, 67, 48, 12),
      Static("Symbology Icon Size", 143, 83, 79, 12),
      Edit(113, 242, 83, 48, 12),
      Group("", 7, 104, 287, 75),
      {256, kButtonClass, "Use NetworkLinkControl Tag", 15, 103, 105, 11,
       kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
      Static("Minimum Refresh Period", 145, 115, 86, 12),
      Edit(257, 241, 115, 48, 12, WS_DISABLED),
      Static("Link Description", 14, 129, 70, 12),
      Edit(258, 82, 129, 207, 12, WS_DISABLED),
      Static("Link Name", 14, 142, 70, 12),
      Edit(259, 82, 142, 207, 12, WS_DISABLED),
      Static("One Time Message", 14, 156, 70, 12),
      Edit(260, 82, 156, 207, 12, WS_DISABLED),
  };
  return dialog;
}

DialogTemplate MessageDialog() {
  DialogTemplate dialog{200, "Messages", 200, 120, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, {}};
  // Order matters here. UDS_AUTOBUDDY pairs an up-down with the control just before it, so 302
  // must stay right after edit 301. WS_GROUP starts a new radio group: 305 and 306 exclude each
  // other, while 307 opens a second group and keeps its own state.
  dialog.items = {
      Edit(301, 10, 10, 60, 12),
      {302, kUpDownClass, "", 70, 10, 10, 12,
       kShown | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0},
      Edit(303, 10, 30, 60, 12),
      {304, kTrackbarClass, "", 100, 10, 20, 80, kShown | WS_TABSTOP | TBS_VERT, 0},
      {305, kButtonClass, "First", 10, 50, 60, 10,
       kShown | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
      {306, kButtonClass, "Second", 10, 62, 60, 10, kShown | BS_AUTORADIOBUTTON, 0},
      {307, kButtonClass, "Other group", 10, 74, 60, 10,
       kShown | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
      {IDOK, kButtonClass, "OK", 90, 100, 50, 14, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
      {IDCANCEL, kButtonClass, "Cancel", 145, 100, 50, 14, kShown | WS_TABSTOP, 0},
  };
  return dialog;
}

DialogTemplate CommonControlsDialog() {
  DialogTemplate dialog{300, "Lists", 300, 200, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, {}};
  // The two drop-down lists differ in CBS_SORT alone, apart from id and position, so a test can
  // compare sorted with insertion order.
  dialog.items = {
      {360, kListViewClass, "", 7, 7, 140, 80, kShown | WS_TABSTOP | LVS_REPORT | LVS_EDITLABELS,
       0},
      {370, kTreeViewClass, "", 150, 7, 140, 80, kShown | WS_TABSTOP, 0},
      {380, kTabControlClass, "", 7, 100, 140, 60, kShown | WS_TABSTOP, 0},
      Edit(390, 150, 100, 100, 12),
      {391, kComboBoxClass, "", 150, 120, 100, 60, kShown | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
      {392, kComboBoxClass, "", 150, 140, 100, 60,
       kShown | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT, 0},
  };
  return dialog;
}

}  // namespace

HMODULE TestDialogModule() {
  // The static's initializer runs once, at the first call, so later calls don't register the
  // resources again. The bool just gives the static a value to hold.
  static const bool registered = [] {
    RegisterResources(
        kTestDialogModule, 0,
        {{CapabilityDialog(), MessageDialog(), CommonControlsDialog()},
         {{500,
           {{0, "&File", 0, {{601, "&Open", 0, {}}, {602, "&Save", 0x1, {}}}},
            {603, "&Properties", 0, {}}}}},
         {{700, 16, 15, {40012, 40013, 40011, 0, 40005, 40006, 0, 40007, 0, 40033, 40032}}},
         {},
         {}});
    // Strings 40012, 40005, 40033 and 40032 share their numbers with commands of toolbar 700; its
    // other commands, such as 40013, have no string here.
    RegisterStringTable(kTestDialogModule, {{103, "Test property Page"},
                                            {104, "Help File Name"},
                                            {105, "Your Help String"},
                                            {40012, "Add new marker layer"},
                                            {40005, "Move Layer Up"},
                                            {40033, "Display default values"},
                                            {40032, "Display field overrides"}});
    return true;
  }();
  (void)registered;
  return GetModuleHandle(kTestDialogModule);
}

}  // namespace ui::testing
