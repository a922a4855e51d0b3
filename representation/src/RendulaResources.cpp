#include "rendula/RendulaResources.h"

#include <cstdint>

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
      ImageStrip(kAttributeIconsBitmap, 7, 16, 16, kMagenta),
      ImageStrip(kTabImagesBitmap, 8, 16, 16, kWhite),
      ImageStrip(kChooserImagesBitmap, 6, 16, 16, kWhite),
      ImageStrip(kToolbarBitmap, 8, 16, 15, kWhite),
  };
  win::RegisterResources(kRendulaModule, 0, resources);
}

}  // namespace representation
