#include "symbology/editors/EditorResources.h"

#include <vector>

#include "SymbolEditorIds.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace symbology {
namespace {

constexpr win::DWORD kEditorShown = win::WS_CHILD | win::WS_VISIBLE;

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
  const win::DWORD hidden = win::WS_CHILD | win::WS_DISABLED;
  std::vector<win::DialogItem> items = {
      {win::IDC_STATIC, win::kButtonClass, "Preview", 5, 5, 130, 120,
       kEditorShown | win::BS_GROUPBOX},
      {ids::kPreview, win::kButtonClass, "", 10, 16, 120, 82, kEditorShown | win::BS_OWNERDRAW},
      {ids::kCrosshair, win::kButtonClass, "", 10, 102, 16, 16,
       win::WS_CHILD | win::BS_AUTOCHECKBOX | 0x80 /* BS_BITMAP */},
      {ids::kStraightLine, win::kButtonClass, "", 28, 102, 16, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | win::WS_GROUP | 0x80},
      {ids::kJaggedLine, win::kButtonClass, "", 46, 102, 16, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | 0x80},
      EditorButton(ids::kZoomIn, "", 64, 102, 14),
      EditorButton(ids::kZoomOut, "", 80, 102, 14),
      EditorButton(ids::kZoomFull, "", 96, 102, 14),
      EditorDropList(ids::kZoomList, 10, 120, 60),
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
      EditorDropList(ids::kTypeList, 175, 5, 150, 0x100 /* CBS_SORT */),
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
  constexpr win::DWORD kDialogStyle =
      0x80000000 /* WS_POPUP */ | win::WS_CAPTION | win::WS_SYSMENU | 0x40 /* DS_SETFONT */;
  return {ids::kDialog, "Symbol Property Editor", 462, 281,
          kDialogStyle, "MS Shell Dlg",           8,   std::move(items)};
}

// A 16 x 16 picture of a preview option.
win::BitmapResource OptionBitmap(win::UINT id) {
  return {id, 16, 16, 24, std::vector<uint32_t>(256, 0xFFFFFF)};
}

}  // namespace

void RegisterEditorResources(const std::string& module) {
  namespace ids = symbol_editor_ids;
  win::ModuleResources resources;
  resources.dialogs.push_back(SymbolEditorDialog());
  resources.bitmaps = {OptionBitmap(ids::kStraightLineBitmap), OptionBitmap(ids::kJaggedLineBitmap),
                       OptionBitmap(ids::kCrosshairBitmap)};
  // The layer list's lock icons: locked, unlocked.
  resources.icons = {{2077, 16, 16}, {2078, 16, 16}};
  win::RegisterResources(module, 0, resources);
}

}  // namespace symbology
