// Dialog 102 of Globara: the KML capability's settings.
#include "KmlParamPage.h"
#include "serverpages/kml/KmlPageIds.h"
#include "win/WindowMessages.h"

namespace serverpages::kml {

// Builds a fresh template on each call. An item gives its id, class, caption, x, y, width, height
// and style.
win::DialogTemplate KmlPageDialogTemplate() {
  using namespace win;
  constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
  // ES_AUTOHSCROLL lets a text run past the visible width, which the edits 48 units wide need for
  // longer entries.
  constexpr DWORD kEdit = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD kGroup = kShown | BS_GROUPBOX;
  // Labels and frames share this id, since the page never looks them up; a control that is read or
  // switched needs an id of its own.
  constexpr int kStatic = -1;
  // The groups keep a margin of 7 units: 7 + 287 = 294 of 301 across, and the last one ends at 104
  // + 75 = 179 of 186 down.
  DialogTemplate dialog{kParamPageDialog, "", 301, 186, WS_CHILD, "MS Shell Dlg", 8, {}};
  // The check box at y 103 lies over the top edge of the untitled group at y 104 and so serves as
  // its caption. The four edits inside that group start with WS_DISABLED, which matches an
  // unchecked box; the page sets their state again whenever it fills the dialog.
  dialog.items = {
      {kStatic, kButtonClass, "Output Options", 7, 7, 287, 43, kGroup, 0},
      {kStatic, kStaticClass, "Limit number of features returned to", 14, 18, 125, 12, kShown, 0},
      {kEditFeatureLimit, kEditClass, "", 149, 18, 48, 12, kEdit, 0},
      {kStatic, kStaticClass, "Image Size", 14, 34, 41, 12, kShown, 0},
      {kEditImageSize, kEditClass, "", 149, 34, 48, 12, kEdit, 0},
      {kStatic, kButtonClass, "Scale Options", 7, 55, 123, 45, kGroup, 0},
      {kStatic, kStaticClass, "Client Screen Size", 14, 66, 62, 12, kShown, 0},
      {kEditScreenSize, kEditClass, "", 77, 67, 48, 12, kEdit, 0},
      {kStatic, kStaticClass, "Client DPI", 14, 82, 40, 12, kShown, 0},
      {kEditDpi, kEditClass, "", 77, 83, 48, 12, kEdit, 0},
      {kStatic, kButtonClass, "Symbology Options", 133, 55, 161, 45, kGroup, 0},
      {kStatic, kStaticClass, "Symbology Palette Size", 143, 67, 78, 12, kShown, 0},
      {kEditPaletteSize, kEditClass, "", 242, 67, 48, 12, kEdit, 0},
      {kStatic, kStaticClass, "Symbology Icon Size", 143, 83, 79, 12, kShown, 0},
      {kEditIconSize, kEditClass, "", 242, 83, 48, 12, kEdit, 0},
      {kStatic, kButtonClass, "", 7, 104, 287, 75, kGroup, 0},
      {kCheckNetworkLinkControlTag, kButtonClass, "Use NetworkLinkControl Tag", 15, 103, 105, 11,
       kShown | BS_AUTOCHECKBOX | WS_TABSTOP, 0},
      {kStatic, kStaticClass, "Minimum Refresh Period", 145, 115, 86, 12, kShown, 0},
      {kEditMinRefreshPeriod, kEditClass, "", 241, 115, 48, 12, kEdit | WS_DISABLED, 0},
      {kStatic, kStaticClass, "Link Description", 14, 129, 66, 12, kShown, 0},
      {kEditLinkDescription, kEditClass, "", 82, 129, 207, 12, kEdit | WS_DISABLED, 0},
      {kStatic, kStaticClass, "Link Name", 14, 142, 66, 12, kShown, 0},
      {kEditLinkName, kEditClass, "", 82, 142, 207, 12, kEdit | WS_DISABLED, 0},
      {kStatic, kStaticClass, "One Time Message", 14, 156, 66, 12, kShown, 0},
      {kEditMessage, kEditClass, "", 82, 156, 207, 12, kEdit | WS_DISABLED, 0},
  };
  return dialog;
}

}  // namespace serverpages::kml
