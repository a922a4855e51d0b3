#include "rendula/RendulaResources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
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

// One line of a strip's picture, one pixel wide, from and to inclusive.
struct Stroke {
  int x0, y0, x1, y1;
  uint32_t colour;
};
using Picture = std::vector<Stroke>;

// A strip of pictures 16 pixels wide and `height` high drawn on the transparent colour.
win::BitmapResource DrawnStrip(win::UINT id, const std::vector<Picture>& pictures,
                               uint32_t transparent, win::LONG height = 16) {
  constexpr win::LONG kWidth = 16;
  win::BitmapResource bitmap;
  bitmap.id = id;
  bitmap.width = kWidth * static_cast<win::LONG>(pictures.size());
  bitmap.height = height;
  bitmap.pixels.assign(static_cast<size_t>(bitmap.width * height), transparent);
  for (size_t cell = 0; cell < pictures.size(); ++cell)
    for (const Stroke& stroke : pictures[cell])
      win::ForEachLinePixel(stroke.x0, stroke.y0, stroke.x1, stroke.y1, [&](long x, long y) {
        bitmap
            .pixels[static_cast<size_t>(y * bitmap.width + static_cast<long>(cell) * kWidth + x)] =
            stroke.colour;
      });
  return bitmap;
}

// The pictures one after another, the later drawn over the earlier.
Picture Joined(std::initializer_list<Picture> parts) {
  Picture joined;
  for (const Picture& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// A disk round (cx, cy), filled, in rows.
Picture Disk(int cx, int cy, int radius, uint32_t colour) {
  Picture disk;
  for (int dy = -radius; dy <= radius; ++dy) {
    const int half = static_cast<int>(std::lround(std::sqrt(radius * radius - dy * dy)));
    disk.push_back({cx - half, cy + dy, cx + half, cy + dy, colour});
  }
  return disk;
}

// A rectangle filled with `fill` inside an `edge` line.
Picture Box(int x0, int y0, int x1, int y1, uint32_t fill, uint32_t edge) {
  Picture box;
  for (int y = y0 + 1; y < y1; ++y) box.push_back({x0 + 1, y, x1 - 1, y, fill});
  for (const Stroke& side : std::initializer_list<Stroke>{{x0, y0, x1, y0, edge},
                                                          {x0, y1, x1, y1, edge},
                                                          {x0, y0, x0, y1, edge},
                                                          {x1, y0, x1, y1, edge}})
    box.push_back(side);
  return box;
}

// A line through the points, two pixels thick.
Picture Polyline(std::initializer_list<std::pair<int, int>> points, uint32_t colour) {
  Picture line;
  for (auto from = points.begin(), to = from + 1; to != points.end(); ++from, ++to) {
    line.push_back({from->first, from->second, to->first, to->second, colour});
    line.push_back({from->first, from->second + 1, to->first, to->second + 1, colour});
  }
  return line;
}

constexpr uint32_t kInk = 0x202020;
constexpr uint32_t kBlue = 0x1F5FBF;
constexpr uint32_t kGreen = 0x2F8F2F;
constexpr uint32_t kAmber = 0xDF8F00;

// The attribute list's icons, in ItemData's order: menu, add, overridden, warning, field,
// other source, hover (the menu's arrow, highlighted). The menu arrow sits on the header rows'
// dark frame colour: white, framed amber when hovered.
std::vector<Picture> AttributeIcons() {
  constexpr uint32_t kOnHeader = 0xFFFFFF;
  const Picture arrow = {{4, 6, 11, 6, kOnHeader},
                         {5, 7, 10, 7, kOnHeader},
                         {6, 8, 9, 8, kOnHeader},
                         {7, 9, 8, 9, kOnHeader}};
  Picture hover = {{2, 2, 13, 2, kAmber},
                   {2, 13, 13, 13, kAmber},
                   {2, 2, 2, 13, kAmber},
                   {13, 2, 13, 13, kAmber}};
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

// White inside a picture, told apart from the transparent white round it.
constexpr uint32_t kPaper = 0xFEFEFE;
constexpr uint32_t kGrey = 0x707070;
constexpr uint32_t kLightGrey = 0xC8C8C8;
constexpr uint32_t kLightBlue = 0x7FB0E0;
constexpr uint32_t kOrange = 0xE07F3F;
constexpr uint32_t kBrown = 0x8F3F0F;

// The layer kinds and the global effects, each in one ink or in colour.
Picture FillLayer(bool colour) {
  return Box(2, 3, 13, 12, colour ? kLightBlue : kLightGrey, colour ? kBlue : kGrey);
}
Picture StrokeLayer(bool colour) {
  return Polyline({{1, 12}, {5, 5}, {10, 10}, {14, 3}}, colour ? kBlue : kGrey);
}
Picture MarkerLayer(bool colour, int cx = 8, int cy = 8) {
  return Joined({Disk(cx, cy, 5, colour ? kBrown : kGrey),
                 Disk(cx, cy, 4, colour ? kOrange : kLightGrey),
                 {{cx, cy, cx, cy, kPaper}}});
}
Picture GlobalEffects(bool colour) {
  const uint32_t ink = colour ? kBlue : kGrey;
  return Joined({{{2, 13, 4, 11, kLightGrey}, {7, 8, 8, 7, kLightGrey}, {11, 4, 12, 3, kLightGrey}},
                 Polyline({{2, 13}, {7, 12}, {11, 8}, {13, 3}}, ink),
                 {{10, 3, 14, 3, ink}, {14, 3, 14, 6, ink}}});
}

// The rule panel's tab images: fill, stroke and marker layers, the same in colour, then the
// global effects and the same in colour.
std::vector<Picture> TabImages() {
  return {FillLayer(false),  StrokeLayer(false), MarkerLayer(false),   FillLayer(true),
          StrokeLayer(true), MarkerLayer(true),  GlobalEffects(false), GlobalEffects(true)};
}

// The toolbar's buttons, 16 x 15, in the toolbar's order: add a marker, a stroke and a fill
// layer (a green plus on the layer), move the layer up and down, remove it, show the values and
// show the fields the values are read from.
std::vector<Picture> ToolbarImages() {
  const Picture plus = {{12, 8, 12, 14, kGreen},
                        {13, 8, 13, 14, kGreen},
                        {9, 11, 15, 11, kGreen},
                        {9, 12, 15, 12, kGreen}};
  const Picture sheet = Joined({Box(2, 1, 13, 13, kPaper, kGrey),
                                {{4, 4, 6, 4, kGrey}, {4, 7, 6, 7, kGrey}, {4, 10, 6, 10, kGrey}}});
  return {
      Joined({MarkerLayer(true, 6, 6), plus}),
      Joined({Polyline({{1, 11}, {4, 5}, {7, 8}, {11, 2}}, kBlue), plus}),
      Joined({Box(1, 1, 10, 9, kLightBlue, kBlue), plus}),
      Polyline({{3, 10}, {8, 5}, {13, 10}}, kInk),
      Polyline({{3, 5}, {8, 10}, {13, 5}}, kInk),
      {{3, 7, 12, 7, kInk}, {3, 8, 12, 8, kInk}},
      Joined({sheet, {{8, 4, 11, 4, kBlue}, {8, 7, 11, 7, kBlue}, {8, 10, 11, 10, kBlue}}}),
      Joined({sheet, Box(8, 4, 11, 11, kAmber, kBrown), {{8, 5, 11, 5, kBrown}}}),
  };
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
      DrawnStrip(kTabImagesBitmap, TabImages(), kWhite),
      DrawnStrip(kChooserImagesBitmap, ChooserImages(), kWhite),
      DrawnStrip(kToolbarBitmap, ToolbarImages(), kWhite, 15),
  };
  win::RegisterResources(kRendulaModule, 0, resources);
}

}  // namespace representation
