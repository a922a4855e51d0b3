// Dialog 102 of Tilora: the WMS capability's service properties or capabilities files.
#include "WMSParamPage.h"
#include "serverpages/wms/WmsPageIds.h"
#include "win/WindowMessages.h"

namespace serverpages::wms {
namespace {

// List view styles the platform's window messages do not name.
constexpr win::DWORD kListSingleSelection = 0x0004;  // LVS_SINGLESEL
constexpr win::DWORD kListAlignLeft = 0x0800;        // LVS_ALIGNLEFT

}  // namespace

// The two ways of supplying the capabilities share one area: the list spans y 23 to 103, and the
// texts and location field of the files choice lie under it from y 22 to 101. Whoever shows the
// page must therefore keep just one of the two sets visible. The two explanatory paragraphs both
// have id -1, so an id lookup cannot tell them apart.
win::DialogTemplate WmsPageDialogTemplate() {
  using namespace win;
  // The list view leaves this constant out and spells its styles from WS_CHILD alone, which is
  // what makes it start hidden.
  constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
  // Position and size are in dialog units, which scale with the font named here, so changing the
  // font resizes the whole page.
  DialogTemplate dialog{kParamPageDialog, "", 301, 110, WS_CHILD, "MS Shell Dlg", 8, {}};
  // Item order is also tab order. WS_GROUP on the first radio button alone puts both in one group,
  // so choosing one clears the other.
  dialog.items = {
      // Hidden until Show decides which of the two choices is visible.
      {kListServiceProperties, kListViewClass, "", 7, 23, 287, 80,
       WS_CHILD | WS_BORDER | WS_TABSTOP | LVS_REPORT | kListSingleSelection | LVS_EDITLABELS |
           kListAlignLeft,
       0},
      {kRadioServiceProperties, kButtonClass, "Enter service properties below", 7, 7, 115, 10,
       kShown | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
      {kRadioCapabilitiesFiles, kButtonClass, "Use external capabilities files", 147, 7, 119, 10,
       kShown | BS_AUTORADIOBUTTON, 0},
      {-1, kStaticClass,
       "Use your own capabilities file to control the information returned from GetCapabilities. "
       "In a text editor, create one capabilities file for each WMS version you need to support. "
       "Name the files using a common prefix and append the version number.",
       7, 22, 287, 25, kShown, 0},
      {-1, kStaticClass,
       "For example, using Roads as a prefix, create Roads100.xml, Roads110.xml, Roads111.xml and "
       "Roads130.xml to support versions 1.0.0, 1.1.0, 1.1.1 and 1.3.0.",
       7, 47, 287, 20, kShown, 0},
      {kStaticLocationPrompt, kStaticClass, "Specify the location and prefix:", 7, 74, 102, 11,
       kShown, 0},
      {kEditCapabilitiesLocation, kEditClass, "", 112, 73, 182, 13,
       kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
      {kStaticLocationExample, kStaticClass,
       "http://myserver/capabilities/Roads (Roads is the prefix)", 7, 89, 238, 12, kShown, 0},
  };
  return dialog;
}

}  // namespace serverpages::wms
