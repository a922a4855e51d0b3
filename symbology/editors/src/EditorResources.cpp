/*
 * Builds the editors' dialog templates, option pictures and lock icons in code and registers them
 * under a module name. The dialog builders share a few item helpers and style constants, which
 * gives the three templates the same size and look. The pictures are drawn from short stroke lists
 * into 16 x 16 pixel arrays. RegisterEditorResources gathers the results into one set of
 * resources. Control numbers link a template to the dialog code that looks its controls up, so
 * both must use the same ones.
 */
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
#include "win/PixelLine.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace symbology {
namespace {

constexpr win::DWORD kEditorShown = win::WS_CHILD | win::WS_VISIBLE;
// Leaving out WS_VISIBLE hides the control, and WS_DISABLED also keeps it from taking the focus or
// input.
constexpr win::DWORD kEditorHidden = win::WS_CHILD | win::WS_DISABLED;
// DS_SETFONT announces that the template names a font; the face and the size 8 at the end of each
// template go with it.
constexpr win::DWORD kEditorDialogStyle =
    0x80000000 /* WS_POPUP */ | win::WS_CAPTION | win::WS_SYSMENU | 0x40 /* DS_SETFONT */;
// In a sorted list an entry's position says nothing about when it was added. EditorTypeList
// therefore goes through the item data to reach its own records.
constexpr win::DWORD kEditorSortedList = win::CBS_SORT;

// The height is fixed at 14. A given `style` replaces kEditorShown altogether, so it has to bring
// WS_CHILD itself; only the tab stop is added to it.
win::DialogItem EditorButton(int id, const char* text, win::LONG x, win::LONG y, win::LONG cx,
                             win::DWORD style = kEditorShown) {
  return {id, win::kButtonClass, text, x, y, cx, 14, style | win::WS_TABSTOP};
}

// For a drop-down list the height of 100 includes the opened list, not just the closed field.
// Unlike the `style` of EditorButton, `extra` is added to the usual style instead of replacing it.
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
  // Positions and sizes are in dialog units. The order of the items is the tab order, and it also
  // forms the radio group: WS_GROUP on the straight line option starts it, and the jagged one must
  // follow without that flag so that choosing one clears the other. The page area lies inside the
  // tab control, 16 units below its top (22 to 38) to leave room for the tab captions and 4 units
  // in from the other edges.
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
  // The size leaves a margin of 5 at the right and bottom: the tab control ends at 142 + 315 = 457
  // of 462, and the button row at 262 + 14 = 276 of 281.
  return {ids::kDialog,       "Symbol Property Editor", 462, 281,
          kEditorDialogStyle, "MS Shell Dlg",           8,   std::move(items)};
}

// The zoom buttons and list below a preview whose bottom is at `y`.
void AddZoomControls(std::vector<win::DialogItem>& items, win::LONG y) {
  // Buttons 14 wide stand 16 apart, so the last ends at 56. The list runs from 60 to 120, inside a
  // Preview group that ends at 135.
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
  // Called between the two item lists so that the zoom controls follow the preview in the tab
  // order. The preview ends at 16 + 200 = 216; the row from 222 to 236 fits above the group's edge
  // at 255.
  AddZoomControls(items, 222);
  // The page area again leaves 16 units for the tab captions (30 to 46) and 4 at the other sides,
  // so moving or resizing the tab control means changing both items.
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
  // Three rows share a Preview group that ends at 125: the preview from 16 to 86, the line options
  // from 89 to 105 and the zoom row from 107 to 121. Making one taller means moving those below
  // it.
  std::vector<win::DialogItem> items = {
      {win::IDC_STATIC, win::kButtonClass, "Preview", 5, 5, 130, 120,
       kEditorShown | win::BS_GROUPBOX},
      {ids::kPreview, win::kButtonClass, "", 10, 16, 120, 70, kEditorShown | win::BS_OWNERDRAW},
      {ids::kStraightLine, win::kButtonClass, "", 10, 89, 23, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | win::WS_GROUP | 0x80 /* BS_BITMAP */},
      {ids::kJaggedLine, win::kButtonClass, "", 35, 89, 23, 16,
       win::WS_CHILD | win::BS_AUTORADIOBUTTON | 0x80},
  };
  // The zoom row stays inside the Preview group whole.
  AddZoomControls(items, 107);
  // The element list is part of this template, while dialog 2068 leaves its layer list to the
  // editor. LBS_OWNERDRAWFIXED leaves the drawing of its rows to the owner, and LBS_NOTIFY makes
  // it report selection changes and double clicks.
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

// Strokes (from, to, inclusive) two pixels wide in `colour` on a 16 x 16 picture.
struct OptionStroke {
  int x0, y0, x1, y1;
};
constexpr int kPictureSide = 16;
std::vector<uint32_t> StrokedPicture(uint32_t background, uint32_t colour,
                                     std::initializer_list<OptionStroke> strokes) {
  // Pixels are stored row by row: (2, 7) lies at 7 * 16 + 2 = 114.
  std::vector<uint32_t> pixels(kPictureSide * kPictureSide, background);
  const auto plot = [&pixels, colour](long x, long y) {
    // Thickening can step over the edge. Without the test, column 16 would land in column 0 of the
    // next row, and row 16 would be written past the end of the array.
    if (x >= 0 && x < kPictureSide && y >= 0 && y < kPictureSide)
      pixels[static_cast<size_t>(y * kPictureSide + x)] = colour;
  };
  // The stroke (2, 7) to (13, 7) is flat and covers rows 7 and 8. The stroke (4, 4) to (8, 11)
  // moves 4 across and 7 down, so it is steep and is widened by one column. Equal distances count
  // as flat.
  for (const OptionStroke& stroke : strokes) {
    // A flat stroke is thickened downwards, a steep one to the right.
    const bool flat = std::abs(stroke.x1 - stroke.x0) >= std::abs(stroke.y1 - stroke.y0);
    win::ForEachLinePixel(stroke.x0, stroke.y0, stroke.x1, stroke.y1, [&](long x, long y) {
      plot(x, y);
      plot(flat ? x : x + 1, flat ? y + 1 : y);
    });
  }
  return pixels;
}

// A preview option in the button text colour on the button face (black and silver, which the
// mapped bitmap turns into the system's button colours).
win::BitmapResource OptionBitmap(win::UINT id, std::initializer_list<OptionStroke> strokes) {
  return {id, kPictureSide, kPictureSide, 24, StrokedPicture(0xC0C0C0, 0x000000, strokes)};
}

// A padlock on the list's white: a filled body with a white keyhole under a shackle closed into
// the body when `locked`, swung up and open on the right otherwise.
win::IconResource LockIcon(win::UINT id, bool locked) {
  constexpr uint32_t kWhite = 0xFFFFFF;
  constexpr uint32_t kMetal = 0x505050;
  // Locked, both sides of the shackle run down to row 8, where the body begins. Unlocked, the left
  // side stops at row 4, the right one still reaches the body, and the top bar moves up from row 1
  // to row 0.
  std::vector<uint32_t> pixels =
      locked ? StrokedPicture(kWhite, kMetal, {{4, 3, 4, 8}, {11, 3, 11, 8}, {5, 1, 10, 1}})
             : StrokedPicture(kWhite, kMetal, {{4, 1, 4, 4}, {11, 1, 11, 8}, {5, 0, 10, 0}});
  // Gives write access to a pixel without a range check, so the loops below must stay within 0 to
  // 15.
  const auto at = [&pixels](int x, int y) -> uint32_t& {
    return pixels[static_cast<size_t>(y * kPictureSide + x)];
  };
  // The body, 10 columns by 7 rows, is filled after the shackle and covers the ends that reach
  // into it.
  for (int y = 8; y <= 14; ++y)
    for (int x = 3; x <= 12; ++x) at(x, y) = kMetal;
  // The keyhole comes last, as the body would otherwise paint over it.
  for (int y = 10; y <= 12; ++y) at(7, y) = kWhite;
  return {id, kPictureSide, kPictureSide, std::move(pixels)};
}

}  // namespace

void RegisterEditorResources(const std::string& module) {
  namespace ids = symbol_editor_ids;
  // The straight sample is a single stroke. The jagged one is a chain in which each stroke starts
  // where the one before ended, so a moved corner must be changed in both. The crosshair's four
  // arms stop short of the middle and leave columns and rows 6 to 8 open.
  win::ModuleResources resources;
  resources.dialogs = {SymbolEditorDialog(), EditorDialog(), LineDecorationEditorDialog()};
  // The line sample pictures 2019 and 2020 serve dialogs 2068 and 2048 alike.
  resources.bitmaps = {OptionBitmap(ids::kStraightLineBitmap, {{2, 7, 13, 7}}),
                       OptionBitmap(ids::kJaggedLineBitmap,
                                    {{1, 11, 4, 4}, {4, 4, 8, 11}, {8, 11, 11, 4}, {11, 4, 14, 9}}),
                       OptionBitmap(ids::kCrosshairBitmap,
                                    {{7, 1, 7, 5}, {7, 9, 7, 13}, {1, 7, 5, 7}, {9, 7, 13, 7}})};
  // The layer list's lock icons: locked, unlocked.
  resources.icons = {LockIcon(2077, true), LockIcon(2078, false)};
  win::RegisterResources(module, 0, resources);
}

}  // namespace symbology
