#include "rendula/RendulaResources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "win/PixelLine.h"
#include "win/Resources.h"
#include "win/WindowMessages.h"

namespace representation {
namespace {

// Styles the platform names no constant for.
constexpr win::DWORD kModalFrame = 0x80;                                    // DS_MODALFRAME
constexpr win::DWORD kSetFont = 0x40;                                       // DS_SETFONT
constexpr win::DWORD kPopup = 0x80000000;                                   // WS_POPUP
constexpr win::DWORD kChooserTreeStyle = 0x1 | 0x2 | 0x4 | 0x800 | 0x1000;  // buttons, lines,
                                                                            // lines at root,
                                                                            // info tips, full row

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMagenta = 0xFF00FF;

// A strip of `images` square-ish cells, each a coloured block inside a one-pixel border of the
// transparent colour, so that every image is told apart and masked.
win::BitmapResource ImageStrip(win::UINT id, int images, win::LONG cellWidth, win::LONG height,
                               uint32_t transparent) {
  static constexpr uint32_t kImageColours[] = {0x1F5FBF, 0xBF3F1F, 0x3F9F3F, 0x7F3FBF,
                                               0xDFAF1F, 0x1F9FAF, 0x5F5F5F, 0xAF1F6F};
  win::BitmapResource bitmap;
  bitmap.id = id;
  bitmap.width = cellWidth * images;
  bitmap.height = height;
  bitmap.pixels.assign(static_cast<size_t>(bitmap.width * height), transparent);
  for (int image = 0; image < images; ++image)
    for (win::LONG y = 1; y + 1 < height; ++y)
      for (win::LONG x = 1; x + 1 < cellWidth; ++x)
        bitmap.pixels[static_cast<size_t>(y * bitmap.width + image * cellWidth + x)] =
            kImageColours[image % 8];
  return bitmap;
}

// One line of a strip's picture, one pixel wide, from and to inclusive.
struct Stroke {
  int x0, y0, x1, y1;
  uint32_t colour;
};
using Picture = std::vector<Stroke>;

// A strip of 16 x 16 pictures drawn on the transparent colour.
win::BitmapResource DrawnStrip(win::UINT id, const std::vector<Picture>& pictures,
                               uint32_t transparent) {
  constexpr win::LONG kSide = 16;
  win::BitmapResource bitmap;
  bitmap.id = id;
  bitmap.width = kSide * static_cast<win::LONG>(pictures.size());
  bitmap.height = kSide;
  bitmap.pixels.assign(static_cast<size_t>(bitmap.width * kSide), transparent);
  for (size_t cell = 0; cell < pictures.size(); ++cell)
    for (const Stroke& stroke : pictures[cell])
      win::ForEachLinePixel(stroke.x0, stroke.y0, stroke.x1, stroke.y1, [&](long x, long y) {
        bitmap.pixels[static_cast<size_t>(y * bitmap.width + static_cast<long>(cell) * kSide + x)] =
            stroke.colour;
      });
  return bitmap;
}

constexpr uint32_t kInk = 0x202020;
constexpr uint32_t kBlue = 0x1F5FBF;
constexpr uint32_t kGreen = 0x2F8F2F;
constexpr uint32_t kAmber = 0xDF8F00;

// The attribute list's icons, in ItemData's order: menu, add, overridden, warning, field,
// other source, hover (the menu's arrow, highlighted).
std::vector<Picture> AttributeIcons() {
  const Picture arrow = {
      {4, 6, 11, 6, kInk}, {5, 7, 10, 7, kInk}, {6, 8, 9, 8, kInk}, {7, 9, 8, 9, kInk}};
  Picture hover = {
      {2, 2, 13, 2, kBlue}, {2, 13, 13, 13, kBlue}, {2, 2, 2, 13, kBlue}, {13, 2, 13, 13, kBlue}};
  hover.insert(hover.end(), arrow.begin(), arrow.end());
  return {
      arrow,
      {{7, 3, 7, 12, kGreen}, {8, 3, 8, 12, kGreen}, {3, 7, 12, 7, kGreen}, {3, 8, 12, 8, kGreen}},
      {{3, 12, 12, 3, kBlue}, {4, 12, 12, 4, kBlue}, {3, 11, 11, 3, kBlue}, {2, 13, 3, 13, kInk}},
      {{7, 2, 2, 13, kAmber},
       {8, 2, 13, 13, kAmber},
       {2, 13, 13, 13, kAmber},
       {7, 5, 7, 9, kInk},
       {8, 5, 8, 9, kInk},
       {7, 11, 8, 11, kInk}},
      {{2, 3, 13, 3, kInk},
       {2, 12, 13, 12, kInk},
       {2, 3, 2, 12, kInk},
       {13, 3, 13, 12, kInk},
       {2, 6, 13, 6, kInk},
       {7, 3, 7, 12, kInk}},
      {{2, 8, 13, 8, kBlue}, {13, 8, 9, 4, kBlue}, {13, 8, 9, 12, kBlue}},
      hover};
}

// The class choosers' pictures, in the choosers' order: effect, group, polygon, line, point,
// placement.
std::vector<Picture> ChooserImages() {
  return {
      {{2, 10, 5, 5, kBlue}, {5, 5, 8, 10, kBlue}, {8, 10, 11, 5, kBlue}, {11, 5, 14, 10, kBlue}},
      {{2, 4, 6, 4, kAmber},
       {2, 5, 13, 5, kAmber},
       {2, 12, 13, 12, kAmber},
       {2, 5, 2, 12, kAmber},
       {13, 5, 13, 12, kAmber}},
      {{3, 4, 12, 3, kGreen},
       {12, 3, 13, 12, kGreen},
       {13, 12, 3, 12, kGreen},
       {3, 12, 3, 4, kGreen}},
      {{2, 12, 6, 6, kBlue}, {6, 6, 10, 9, kBlue}, {10, 9, 14, 3, kBlue}},
      {{6, 6, 9, 6, kInk}, {6, 7, 9, 7, kInk}, {6, 8, 9, 8, kInk}, {6, 9, 9, 9, kInk}},
      {{2, 8, 14, 8, kInk}, {4, 6, 4, 10, kBlue}, {8, 6, 8, 10, kBlue}, {12, 6, 12, 10, kBlue}}};
}

win::DialogItem Tree(int id, win::LONG x, win::LONG y, win::LONG cx, win::LONG cy) {
  return {
      id, win::kTreeViewClass,
      "", x,
      y,  cx,
      cy, win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER | win::WS_TABSTOP | kChooserTreeStyle};
}

win::DialogItem Button(int id, const char* text, win::LONG x, win::LONG y, win::LONG cx,
                       win::DWORD extraStyle = 0) {
  return {id,   win::kButtonClass,
          text, x,
          y,    cx,
          14,   win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | extraStyle};
}

win::DialogTemplate Chooser(win::UINT id, const char* caption, win::LONG cx, win::LONG cy,
                            std::vector<win::DialogItem> items) {
  win::DialogTemplate dialog;
  dialog.id = id;
  dialog.caption = caption;
  dialog.cx = cx;
  dialog.cy = cy;
  dialog.style = kModalFrame | kSetFont | kPopup | win::WS_CAPTION | win::WS_SYSMENU;
  dialog.items = std::move(items);
  return dialog;
}

win::MenuItem Command(win::UINT id, const char* text) {
  return {id, text, 0, {}};
}

win::MenuResource PopupMenu(win::UINT id, const char* name, std::vector<win::MenuItem> items) {
  return {id, {{0, name, 0, std::move(items)}}};
}

}  // namespace

void RegisterRendulaResources() {
  win::ModuleResources resources;
  resources.dialogs = {
      Chooser(kEffectChooserDialog, "Geometric Effects", 143, 215,
              {Tree(kEffectTree, 2, 2, 138, 191),
               Button(win::IDOK, "OK", 2, 198, 42, win::BS_DEFPUSHBUTTON | win::WS_DISABLED),
               Button(win::IDCANCEL, "Cancel", 47, 198, 42)}),
      Chooser(kPlacementChooserDialog, "Marker Placements", 168, 214,
              {Tree(kPlacementTree, 2, 2, 163, 191),
               Button(win::IDOK, "OK", 62, 197, 50, win::BS_DEFPUSHBUTTON),
               Button(win::IDCANCEL, "Cancel", 115, 197, 50)}),
  };
  resources.menus = {
      PopupMenu(kPlacementMenu, "Placement menu",
                {Command(kCommandChangePlacement, "Change placement...")}),
      PopupMenu(kEffectMenu, "Effect menu",
                {Command(kCommandChangeEffect, "Change effect..."),
                 Command(kCommandRemoveEffect, "Remove effect")}),
      PopupMenu(kFillMenu, "Fill menu",
                {Command(kCommandSolidColor, "Solid color"), Command(kCommandHatch, "Hatch"),
                 Command(kCommandGradient, "Gradient")}),
  };
  resources.toolbars = {
      {kRuleToolbar,
       16,
       15,
       {kCommandAddMarkerLayer, kCommandAddStrokeLayer, kCommandAddFillLayer, 0,
        kCommandMoveLayerUp, kCommandMoveLayerDown, 0, kCommandRemoveLayer, 0,
        kCommandDisplayDefaultValues, kCommandDisplayFieldOverrides}},
  };
  resources.bitmaps = {
      DrawnStrip(kAttributeIconsBitmap, AttributeIcons(), kMagenta),
      ImageStrip(kTabImagesBitmap, 8, 16, 16, kWhite),
      DrawnStrip(kChooserImagesBitmap, ChooserImages(), kWhite),
      ImageStrip(kToolbarBitmap, 8, 16, 15, kWhite),
  };
  win::RegisterResources(kRendulaModule, 0, resources);
}

}  // namespace representation
