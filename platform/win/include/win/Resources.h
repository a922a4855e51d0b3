// Resources: what a module keeps beside its string table: dialog templates, menus, toolbars,
// bitmaps and icons, each by number. A satellite carries its own per language, as its strings;
// ResourceModuleFor (StringTable.h) picks the module to read from.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win/Rect.h"
#include "win/StringTable.h"
#include "win/Types.h"

namespace win {

// A control of a dialog template; the rectangle is in dialog units (left, top, width, height).
struct DialogItem {
  int id = -1;  // IDC_STATIC for controls nothing addresses
  std::string className;
  std::string text;
  LONG x = 0;
  LONG y = 0;
  LONG cx = 0;
  LONG cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
};

struct DialogTemplate {
  UINT id = 0;
  std::string caption;
  LONG cx = 0;  // size in dialog units
  LONG cy = 0;
  DWORD style = 0;
  std::string fontFace = "MS Shell Dlg";
  int fontSize = 8;
  std::vector<DialogItem> items;
};

struct MenuItem {
  UINT id = 0;  // 0 with no text: a separator
  std::string text;
  UINT flags = 0;
  std::vector<MenuItem> items;  // a sub-menu
};

struct MenuResource {
  UINT id = 0;
  std::vector<MenuItem> items;
};

struct ToolbarResource {
  UINT id = 0;
  int buttonWidth = 16;
  int buttonHeight = 15;
  std::vector<UINT> commands;  // 0 is a separator
};

// Pixels are 0x00RRGGBB, rows from the top.
struct BitmapResource {
  UINT id = 0;
  LONG width = 0;
  LONG height = 0;
  WORD bitsPerPixel = 24;
  std::vector<uint32_t> pixels;
};

struct IconResource {
  IconResource(UINT id = 0, LONG width = 32, LONG height = 32, std::vector<uint32_t> pixels = {})
      : id(id), width(width), height(height), pixels(std::move(pixels)) {}
  UINT id;
  LONG width;
  LONG height;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB at width x height, rows from the top; or none
};

struct ModuleResources {
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuResource> menus;
  std::vector<ToolbarResource> toolbars;
  std::vector<BitmapResource> bitmaps;
  std::vector<IconResource> icons;
};

// A module's own resources (language 0) or a satellite's for one language. Registering again
// adds entries and replaces those of the same number.
void RegisterResources(const std::string& module, LANGID language,
                       const ModuleResources& resources);

// Null when the module has no such entry (or the module is null).
const DialogTemplate* FindDialog(HMODULE module, UINT id);
const MenuResource* FindMenu(HMODULE module, UINT id);
const ToolbarResource* FindToolbar(HMODULE module, UINT id);
const BitmapResource* FindBitmap(HMODULE module, UINT id);
const IconResource* FindIcon(HMODULE module, UINT id);

// The one rule from dialog units to pixels, in the templates' default font (MS Shell Dlg 8): a
// horizontal unit is a quarter of its average character, a vertical one an eighth of its height,
// as the screen measures the font (ScreenFonts.h: the rule for a template's own font).
RECT MapDialogRect(LONG x, LONG y, LONG cx, LONG cy);

}  // namespace win
