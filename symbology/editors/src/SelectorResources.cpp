/*
 * Builds six dialog templates in code and registers them under one module name. Small helpers turn
 * an id, a text and a position into an item with shared styles; each dialog function lists its
 * items and adds size, style and font. Item order is both tab order and z-order, so moving an item
 * can change which control a label's accelerator or a spin belongs to. Positions and sizes are
 * dialog units, which scale with the dialog's font.
 */
#include "symbology/editors/SelectorResources.h"

#include <vector>

#include "SelectorIds.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace symbology {
namespace {

namespace selids = selector_ids;

constexpr win::DWORD kSelectorShown = win::WS_CHILD | win::WS_VISIBLE;
// Tells the dialog manager that the template carries a font name and size. Both modal dialogs and
// panels include it, since each names MS Shell Dlg at 8 points.
constexpr win::DWORD kSelectorFont = 0x40;  // DS_SETFONT
// DS_CONTROL lets a dialog work as a child of another, so that Tab moves through the panel's
// controls as if they were the parent's. WS_VISIBLE is absent, so a panel starts hidden.
constexpr win::DWORD kPanelStyle = win::WS_CHILD | kSelectorFont | 0x400 /* DS_CONTROL */;
constexpr win::DWORD kModalStyle =
    0x80000000 /* WS_POPUP */ | win::WS_CAPTION | win::WS_SYSMENU | kSelectorFont;

win::DialogItem SelectorLabel(const char* text, win::LONG x, win::LONG y, win::LONG cx = 40) {
  // A label is no tab stop. Its accelerator, such as the F of "&Fill Color:", moves the focus to
  // the next tab stop, so the label must come directly before its control.
  return {win::IDC_STATIC, win::kStaticClass, text, x, y, cx, 10, kSelectorShown};
}

win::DialogItem SelectorButton(int id, const char* text, win::LONG x, win::LONG y,
                               win::LONG cx = 60, win::DWORD extra = 0) {
  return {id, win::kButtonClass, text, x, y, cx, 14, kSelectorShown | win::WS_TABSTOP | extra};
}

win::DialogItem SelectorEdit(int id, win::LONG x, win::LONG y, win::LONG cx = 40) {
  return {id, win::kEditClass,
          "", x,
          y,  cx,
          12, kSelectorShown | win::WS_TABSTOP | win::ES_AUTOHSCROLL};
}

win::DialogItem SelectorSpin(int id, win::LONG x, win::LONG y) {
  // UDS_AUTOBUDDY takes the preceding item as buddy, so the edit must be listed just before its
  // spin. UDS_ALIGNRIGHT then places the spin at that edit's right edge. UDS_SETBUDDYINT is not
  // among the styles, so these styles alone do not make the spin write numbers into the edit.
  return {id, win::kUpDownClass,
          "", x,
          y,  10,
          12, kSelectorShown | win::UDS_AUTOBUDDY | win::UDS_ALIGNRIGHT};
}

win::DialogItem ColorButtonItem(int id, win::LONG x, win::LONG y) {
  // An owner-drawn button has no look of its own: the dialog gets WM_DRAWITEM and paints the
  // colour, hence the empty text.
  return SelectorButton(id, "", x, y, 40, win::BS_OWNERDRAW);
}

// A labelled numeric edit with its spin.
void AddNumberRow(std::vector<win::DialogItem>& items, const char* label, int edit, int spin,
                  win::LONG y) {
  // The label sits 2 units lower so that its text lines up with the edit's. Across the row the
  // label spans 4 to 54, the edit 56 to 96 and the spin 96 to 106.
  items.push_back(SelectorLabel(label, 4, y + 2, 50));
  items.push_back(SelectorEdit(edit, 56, y));
  items.push_back(SelectorSpin(spin, 96, y));
}

win::DialogTemplate SelectorDialog() {
  // The combo box height of 100 includes its dropped list. CBS_SORT orders the categories by text,
  // so an entry's index need not be the order of adding. The list view names no view style and so
  // opens in icon view, which draws from the normal image list; LVS_EDITLABELS lets the user
  // rename an item in place.
  std::vector<win::DialogItem> items = {
      SelectorLabel("Category:", 7, 9),
      {selids::kCategories, win::kComboBoxClass, "", 50, 7, 150, 100,
       kSelectorShown | win::WS_TABSTOP | win::WS_VSCROLL | win::CBS_DROPDOWNLIST | win::CBS_SORT},
      {selids::kItemList, win::kListViewClass, "", 7, 24, 193, 253,
       kSelectorShown | win::WS_TABSTOP | win::WS_BORDER | 0x4 /* LVS_SINGLESEL */ |
           0x8 /* LVS_SHOWSELALWAYS */ | win::LVS_EDITLABELS},
      {win::IDC_STATIC, win::kButtonClass, "Preview", 207, 7, 124, 80,
       kSelectorShown | win::BS_GROUPBOX},
      {selids::kPreview, win::kButtonClass, "", 213, 18, 112, 64,
       kSelectorShown | win::BS_OWNERDRAW},
      {selids::kPanelArea, win::kStaticClass, "", 207, 90, 124, 90, win::WS_CHILD},
      SelectorButton(selids::kProperties, "&Properties...", 207, 184, 124),
      SelectorButton(selids::kMoreSymbols, "&More Symbols", 207, 202, 124),
      SelectorButton(selids::kSave, "&Save...", 207, 220, 60),
      SelectorButton(selids::kReset, "&Reset", 271, 220, 60),
      SelectorButton(win::IDOK, "OK", 207, 263, 60, win::BS_DEFPUSHBUTTON),
      SelectorButton(win::IDCANCEL, "Cancel", 271, 263, 60),
  };
  return {selids::kSelectorDialog, "Symbol Selector", 338, 284, kModalStyle, "MS Shell Dlg", 8,
          std::move(items)};
}

win::DialogTemplate PanelDialog(win::UINT id, std::vector<win::DialogItem> items) {
  // The size of 124 by 90 equals that of the kPanelArea item in the selector dialog; change both
  // together or a panel no longer fits its place.
  return {id, "", 124, 90, kPanelStyle, "MS Shell Dlg", 8, std::move(items)};
}

win::DialogTemplate FillPanelDialog() {
  std::vector<win::DialogItem> items = {SelectorLabel("&Fill Color:", 4, 6, 50),
                                        ColorButtonItem(selids::kColor, 56, 4)};
  // The outline rows step by 18 units, at 22 and 40, and the colour button at 38 lies 2 above its
  // label, as in the first row.
  AddNumberRow(items, "Outline &Width:", selids::kWidth, selids::kWidthSpin, 22);
  items.push_back(SelectorLabel("&Outline Color:", 4, 40, 50));
  items.push_back(ColorButtonItem(selids::kOutlineColor, 56, 38));
  return PanelDialog(selids::kFillPanel, std::move(items));
}

win::DialogTemplate LinePanelDialog() {
  std::vector<win::DialogItem> items = {SelectorLabel("&Color:", 4, 6, 50),
                                        ColorButtonItem(selids::kColor, 56, 4)};
  AddNumberRow(items, "&Width:", selids::kWidth, selids::kWidthSpin, 22);
  return PanelDialog(selids::kLinePanel, std::move(items));
}

win::DialogTemplate MarkerPanelDialog() {
  std::vector<win::DialogItem> items = {SelectorLabel("&Color:", 4, 6, 50),
                                        ColorButtonItem(selids::kColor, 56, 4)};
  AddNumberRow(items, "&Size:", selids::kSize, selids::kSizeSpin, 22);
  AddNumberRow(items, "&Angle:", selids::kAngle, selids::kAngleSpin, 40);
  return PanelDialog(selids::kMarkerPanel, std::move(items));
}

win::DialogTemplate TextPanelDialog() {
  // Check boxes drawn as push buttons: they stay pressed while checked, and BS_AUTOCHECKBOX
  // toggles them without code in the dialog.
  constexpr win::DWORD kStyleButton = win::BS_AUTOCHECKBOX | win::BS_PUSHLIKE;
  // The group box covers the whole panel, so the other items lie inside it. The font list accepts
  // only listed names, while CBS_DROPDOWN lets the user type a size that is not listed. The style
  // buttons are 16 wide at a step of 18: 46, 64, 82 and 100.
  std::vector<win::DialogItem> items = {
      {selids::kTextOptions, win::kButtonClass, "Options", 0, 0, 124, 90,
       kSelectorShown | win::BS_GROUPBOX},
      SelectorLabel("&Color:", 4, 12, 40),
      ColorButtonItem(selids::kColor, 46, 10),
      {selids::kFontList, win::kComboBoxClass, "", 4, 28, 116, 100,
       kSelectorShown | win::WS_TABSTOP | win::WS_VSCROLL | win::CBS_DROPDOWNLIST},
      SelectorLabel("&Size:", 4, 46, 40),
      {selids::kFontSize, win::kComboBoxClass, "", 46, 44, 50, 100,
       kSelectorShown | win::WS_TABSTOP | win::WS_VSCROLL | win::CBS_DROPDOWN},
      SelectorLabel("S&tyle:", 4, 62, 40),
      SelectorButton(selids::kBold, "", 46, 60, 16, kStyleButton),
      SelectorButton(selids::kItalic, "", 64, 60, 16, kStyleButton),
      SelectorButton(selids::kUnderline, "", 82, 60, 16, kStyleButton),
      SelectorButton(selids::kStrikethrough, "", 100, 60, 16, kStyleButton),
      SelectorButton(selids::kCjkOrientation, "CJK character orientation", 4, 77, 116,
                     win::BS_AUTOCHECKBOX),
  };
  return PanelDialog(selids::kTextPanel, std::move(items));
}

win::DialogTemplate SaveToStyleDialog() {
  // Each edit follows its label, so Alt+N reaches the name and Alt+A the category.
  // BS_DEFPUSHBUTTON makes Enter press OK.
  std::vector<win::DialogItem> items = {
      SelectorLabel("Symbol &Name:", 7, 9, 50),
      SelectorEdit(selids::kSaveName, 60, 7, 120),
      SelectorLabel("C&ategory:", 7, 27, 50),
      SelectorEdit(selids::kSaveCategory, 60, 25, 120),
      SelectorButton(win::IDOK, "OK", 60, 46, 58, win::BS_DEFPUSHBUTTON),
      SelectorButton(win::IDCANCEL, "Cancel", 122, 46, 58),
  };
  return {selids::kSaveDialog, "Save Symbol to Style", 187, 67,
          kModalStyle,         "MS Shell Dlg",         8,   std::move(items)};
}

}  // namespace

void RegisterSelectorResources(const std::string& module) {
  win::ModuleResources resources;
  // A new dialog function has no effect until its template is added to this list.
  resources.dialogs = {SelectorDialog(),    FillPanelDialog(), LinePanelDialog(),
                       MarkerPanelDialog(), TextPanelDialog(), SaveToStyleDialog()};
  win::RegisterResources(module, 0, resources);
}

}  // namespace symbology
