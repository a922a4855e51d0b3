#include "symbology/editors/EditorResources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "EditorDialogIds.h"
#include "LineDecorationEditorIds.h"
#include "SymbolEditorIds.h"
#include "symbology/editors/EditorDialog.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace symbology {
namespace {

constexpr win::DWORD kEditorShown = win::WS_CHILD | win::WS_VISIBLE;
constexpr win::DWORD kEditorHidden = win::WS_CHILD | win::WS_DISABLED;
constexpr win::DWORD kEditorDialogStyle =
    0x80000000 /* WS_POPUP */ | win::WS_CAPTION | win::WS_SYSMENU | 0x40 /* DS_SETFONT */;
constexpr win::DWORD kEditorSortedList = 0x100 /* CBS_SORT */;

win::DialogItem EditorButton(int id, const char* text, win::LONG x, win::LONG y, win::LONG cx,
                             win::DWORD style = kEditorShown) {
  return {id, win::kButtonClass, text, x, y, cx, 14, style | win::WS_TABSTOP};
}

win::DialogItem EditorDropList(int id, win::LONG x, win::LONG y, win::LONG cx,
                               win::DWORD extra = 0) {
  return {id,  win::kComboBoxClass,
          "",  x,
          y,   cx,
          100, kEditorShown | win::WS_TABSTOP | win::WS_VSCROLL | win::CBS_DROPDOWNLIST | extra};
}

// Dialog 2068. The "Layers" list (2668) is the editor's own control, placed by the editor.
win::DialogTemplate SymbolEditorDialog() {
  namespace ids = symbol_editor_ids;
  const win::DWORD hidden = kEditorHidden;
  std::vector<win::DialogItem> items = {
      {win::IDC_STATIC, win::kButtonClass, "Preview", 5, 5, 130, 120,
       kEditorShown | win::BS_GROUPBOX},
      {ids::kPreview, win::kButtonClass, "", 10, 16, 120, 74, kEditorShown | win::BS_OWNERDRAW},
      // The sample options are wide enough for a check mark and their 16-pixel picture beside it.
      {ids::kCrosshair, win::kButtonClass, "", 10, 92, 23, 16,
       win::WS_CHILD | win::BS_AUTOCHECKBOX | 0x80 /* BS_BITMAP */},
      {ids::kStraightLine, win::kButtonClass, "", 35, 92, 23, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | win::WS_GROUP | 0x80},
      {ids::kJaggedLine, win::kButtonClass, "", 60, 92, 23, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | 0x80},
      EditorButton(CEditorDialog::kZoomIn, "", 86, 92, 14),
      EditorButton(CEditorDialog::kZoomOut, "", 102, 92, 14),
      EditorButton(CEditorDialog::kZoomFull, "", 118, 92, 14),
      // The zoom list stays inside the Preview group whole.
      EditorDropList(CEditorDialog::kZoomList, 10, 110, 60),
      {win::IDC_STATIC, win::kButtonClass, "Layers", 5, 135, 130, 120,
       kEditorShown | win::BS_GROUPBOX},
      EditorButton(ids::kAddLayer, "", 10, 232, 14),
      EditorButton(ids::kRemoveLayer, "", 26, 232, 14),
      EditorButton(ids::kLayerUp, "", 42, 232, 14),
      EditorButton(ids::kLayerDown, "", 58, 232, 14),
      EditorButton(ids::kCopyLayer, "", 74, 232, 14),
      EditorButton(ids::kPasteLayer, "", 90, 232, 14),
      EditorButton(ids::kUnusedButton1, "", 106, 232, 14, hidden),
      EditorButton(ids::kUnusedButton2, "", 122, 232, 14, hidden),
      {win::IDC_STATIC, win::kStaticClass, "Type:", 142, 7, 30, 10, kEditorShown},
      EditorDropList(ids::kTypeList, 175, 5, 150, kEditorSortedList),
      {win::IDC_STATIC, win::kStaticClass, "Units:", 335, 7, 30, 10, kEditorShown},
      EditorDropList(ids::kUnitsList, 367, 5, 90),
      {ids::kPageTabs, win::kTabControlClass, "", 142, 22, 315, 233,
       kEditorShown | win::WS_TABSTOP},
      {ids::kPageArea, win::kButtonClass, "", 146, 38, 307, 213, kEditorShown | win::BS_GROUPBOX},
      EditorButton(win::IDOK, "OK", 345, 262, 54, kEditorShown | win::BS_DEFPUSHBUTTON),
      EditorButton(win::IDCANCEL, "Cancel", 403, 262, 54),
      EditorButton(2098, "Save", 5, 262, 40, hidden),
      EditorButton(2099, "Save As...", 48, 262, 40, hidden),
      EditorButton(2035, "Clear", 91, 262, 40, hidden),
      EditorButton(2000, "Apply", 134, 262, 40, hidden),
      EditorButton(2082, "Revert", 177, 262, 40, hidden),
  };
  return {ids::kDialog,       "Symbol Property Editor", 462, 281,
          kEditorDialogStyle, "MS Shell Dlg",           8,   std::move(items)};
}

// The zoom buttons and list below a preview whose bottom is at `y`.
void AddZoomControls(std::vector<win::DialogItem>& items, win::LONG y) {
  items.push_back(EditorButton(CEditorDialog::kZoomIn, "", 10, y, 14));
  items.push_back(EditorButton(CEditorDialog::kZoomOut, "", 26, y, 14));
  items.push_back(EditorButton(CEditorDialog::kZoomFull, "", 42, y, 14));
  items.push_back(EditorDropList(CEditorDialog::kZoomList, 60, y, 60));
}

// Dialog 2043, the single-symbol editors' template.
win::DialogTemplate EditorDialog() {
  namespace ids = editor_dialog_ids;
  std::vector<win::DialogItem> items = {
      {win::IDC_STATIC, win::kButtonClass, "Preview", 5, 5, 130, 250,
       kEditorShown | win::BS_GROUPBOX},
      {ids::kPreview, win::kButtonClass, "", 10, 16, 120, 200, kEditorShown | win::BS_OWNERDRAW},
  };
  AddZoomControls(items, 222);
  const std::vector<win::DialogItem> rest = {
      {ids::kTypeLabel, win::kStaticClass, "Type:", 142, 7, 30, 10, kEditorShown},
      EditorDropList(ids::kTypeList, 175, 5, 150, kEditorSortedList),
      {win::IDC_STATIC, win::kStaticClass, "Units:", 335, 7, 30, 10, kEditorShown},
      EditorDropList(ids::kUnitsList, 367, 5, 90),
      {win::IDC_STATIC, win::kButtonClass, "Properties:", 140, 20, 319, 237,
       kEditorShown | win::BS_GROUPBOX},
      {ids::kPageTabs, win::kTabControlClass, "", 144, 30, 311, 223,
       kEditorShown | win::WS_TABSTOP},
      {ids::kPageArea, win::kButtonClass, "", 148, 46, 303, 203, kEditorShown | win::BS_GROUPBOX},
      EditorButton(win::IDOK, "OK", 345, 262, 54, kEditorShown | win::BS_DEFPUSHBUTTON),
      EditorButton(win::IDCANCEL, "Cancel", 403, 262, 54),
  };
  items.insert(items.end(), rest.begin(), rest.end());
  return {ids::kDialog,       "Editor",       462, 281,
          kEditorDialogStyle, "MS Shell Dlg", 8,   std::move(items)};
}

// Dialog 2048, the line decoration editor's.
win::DialogTemplate LineDecorationEditorDialog() {
  namespace ids = line_decoration_editor_ids;
  std::vector<win::DialogItem> items = {
      {win::IDC_STATIC, win::kButtonClass, "Preview", 5, 5, 130, 120,
       kEditorShown | win::BS_GROUPBOX},
      {ids::kPreview, win::kButtonClass, "", 10, 16, 120, 82, kEditorShown | win::BS_OWNERDRAW},
      {ids::kStraightLine, win::kButtonClass, "", 10, 102, 23, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | win::WS_GROUP | 0x80 /* BS_BITMAP */},
      {ids::kJaggedLine, win::kButtonClass, "", 35, 102, 23, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | 0x80},
  };
  AddZoomControls(items, 120);
  const std::vector<win::DialogItem> rest = {
      {win::IDC_STATIC, win::kButtonClass, "Layers", 5, 135, 130, 120,
       kEditorShown | win::BS_GROUPBOX},
      {ids::kElementList, win::kListBoxClass, "", 10, 146, 120, 84,
       kEditorShown | win::WS_TABSTOP | win::WS_VSCROLL | win::LBS_OWNERDRAWFIXED |
           win::LBS_NOTIFY},
      EditorButton(ids::kAddElement, "", 10, 232, 14),
      EditorButton(ids::kRemoveElement, "", 26, 232, 14),
      EditorButton(ids::kElementUp, "", 42, 232, 14),
      EditorButton(ids::kElementDown, "", 58, 232, 14),
      EditorButton(ids::kCopyElement, "", 74, 232, 14),
      EditorButton(ids::kPasteElement, "", 90, 232, 14),
      EditorButton(ids::kUnusedButton1, "", 106, 232, 14, kEditorHidden),
      EditorButton(ids::kUnusedButton2, "", 122, 232, 14, kEditorHidden),
      {win::IDC_STATIC, win::kStaticClass, "Type:", 142, 7, 30, 10, kEditorShown},
      EditorDropList(ids::kTypeList, 175, 5, 150, kEditorSortedList),
      {win::IDC_STATIC, win::kStaticClass, "Units:", 335, 7, 30, 10, kEditorShown},
      EditorDropList(ids::kUnitsList, 367, 5, 90),
      {ids::kPageTabs, win::kTabControlClass, "", 142, 22, 315, 233,
       kEditorShown | win::WS_TABSTOP},
      {ids::kPageArea, win::kButtonClass, "", 146, 38, 307, 213, kEditorShown | win::BS_GROUPBOX},
      EditorButton(win::IDOK, "OK", 345, 262, 54, kEditorShown | win::BS_DEFPUSHBUTTON),
      EditorButton(win::IDCANCEL, "Cancel", 403, 262, 54),
      EditorButton(2098, "Save", 5, 262, 40, kEditorHidden),
      EditorButton(2099, "Save As...", 48, 262, 40, kEditorHidden),
      EditorButton(2035, "Clear", 91, 262, 40, kEditorHidden),
      EditorButton(2000, "Apply", 134, 262, 40, kEditorHidden),
      EditorButton(2082, "Revert", 177, 262, 40, kEditorHidden),
  };
  items.insert(items.end(), rest.begin(), rest.end());
  return {ids::kDialog,       "Line Decoration Editor", 462, 281,
          kEditorDialogStyle, "MS Shell Dlg",           8,   std::move(items)};
}

// A 16 x 16 picture of a preview option: strokes (from, to, inclusive) two pixels wide in the
// button text colour on the button face (black and silver, which the mapped bitmap turns into
// the system's button colours).
struct OptionStroke {
  int x0, y0, x1, y1;
};
win::BitmapResource OptionBitmap(win::UINT id, std::initializer_list<OptionStroke> strokes) {
  constexpr int kSide = 16;
  constexpr uint32_t kFace = 0xC0C0C0;
  constexpr uint32_t kText = 0x000000;
  win::BitmapResource bitmap{id, kSide, kSide, 24, std::vector<uint32_t>(kSide * kSide, kFace)};
  const auto plot = [&bitmap](long x, long y) {
    if (x >= 0 && x < kSide && y >= 0 && y < kSide)
      bitmap.pixels[static_cast<size_t>(y * kSide + x)] = kText;
  };
  for (const OptionStroke& stroke : strokes) {
    const int steps =
        std::max({std::abs(stroke.x1 - stroke.x0), std::abs(stroke.y1 - stroke.y0), 1});
    // A flat stroke is thickened downwards, a steep one to the right.
    const bool flat = std::abs(stroke.x1 - stroke.x0) >= std::abs(stroke.y1 - stroke.y0);
    for (int i = 0; i <= steps; ++i) {
      const long x = std::lround(stroke.x0 + (stroke.x1 - stroke.x0) * double(i) / steps);
      const long y = std::lround(stroke.y0 + (stroke.y1 - stroke.y0) * double(i) / steps);
      plot(x, y);
      plot(flat ? x : x + 1, flat ? y + 1 : y);
    }
  }
  return bitmap;
}

}  // namespace

void RegisterEditorResources(const std::string& module) {
  namespace ids = symbol_editor_ids;
  win::ModuleResources resources;
  resources.dialogs = {SymbolEditorDialog(), EditorDialog(), LineDecorationEditorDialog()};
  // The line sample pictures 2019 and 2020 serve dialogs 2068 and 2048 alike.
  resources.bitmaps = {OptionBitmap(ids::kStraightLineBitmap, {{2, 7, 13, 7}}),
                       OptionBitmap(ids::kJaggedLineBitmap,
                                    {{1, 11, 4, 4}, {4, 4, 8, 11}, {8, 11, 11, 4}, {11, 4, 14, 9}}),
                       OptionBitmap(ids::kCrosshairBitmap,
                                    {{7, 1, 7, 5}, {7, 9, 7, 13}, {1, 7, 5, 7}, {9, 7, 13, 7}})};
  // The layer list's lock icons: locked, unlocked.
  resources.icons = {{2077, 16, 16}, {2078, 16, 16}};
  win::RegisterResources(module, 0, resources);
}

}  // namespace symbology
