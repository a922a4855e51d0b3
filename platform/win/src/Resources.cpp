/*
 * Keeps each module's dialogs, menus, toolbars, bitmaps and icons in maps by id, and scales dialog
 * units to pixels. Registration merges its lists into the module's entry, and the lookups share
 * one template that searches the map they name; both take the tables' mutex. Lookups return
 * pointers into those maps, which stay valid because entries are added or overwritten here but not
 * removed.
 */
#include "win/Resources.h"

#include <cmath>

#include "ResourceModule.h"
#include "win/ScreenFonts.h"

namespace win {
namespace {

template <class Entry>
void AddAll(std::map<UINT, Entry>& into, const std::vector<Entry>& entries) {
  // A repeated id overwrites the earlier entry in place, so a pointer already handed out then
  // shows the new content.
  for (const Entry& entry : entries) into[entry.id] = entry;
}

template <class Entry>
const Entry* FindIn(HMODULE module, std::map<UINT, Entry> ResourceModule::*table, UINT id) {
  if (!module) return nullptr;
  std::lock_guard lock(detail::AllResourceTables().mutex);
  const auto& entries = module->*table;
  const auto it = entries.find(id);
  return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterResources(const std::string& module, LANGID language,
                       const ModuleResources& resources) {
  detail::ResourceTables& tables = detail::AllResourceTables();
  // Held across all five lists, so a lookup finds either the whole registration or none of it.
  std::lock_guard lock(tables.mutex);
  ResourceModule& entry = detail::ModuleEntry(tables, module, language);
  AddAll(entry.dialogs, resources.dialogs);
  AddAll(entry.menus, resources.menus);
  AddAll(entry.toolbars, resources.toolbars);
  AddAll(entry.bitmaps, resources.bitmaps);
  AddAll(entry.icons, resources.icons);
}

const DialogTemplate* FindDialog(HMODULE module, UINT id) {
  return FindIn(module, &ResourceModule::dialogs, id);
}
const MenuResource* FindMenu(HMODULE module, UINT id) {
  return FindIn(module, &ResourceModule::menus, id);
}
const ToolbarResource* FindToolbar(HMODULE module, UINT id) {
  return FindIn(module, &ResourceModule::toolbars, id);
}
const BitmapResource* FindBitmap(HMODULE module, UINT id) {
  return FindIn(module, &ResourceModule::bitmaps, id);
}
const IconResource* FindIcon(HMODULE module, UINT id) {
  return FindIn(module, &ResourceModule::icons, id);
}

RECT MapDialogRect(const DialogTemplate& dialog, LONG x, LONG y, LONG cx, LONG cy) {
  const SIZE base = DialogBaseUnits(dialog.fontFace, dialog.fontSize);
  // Rounded as MulDiv rounds.
  const auto horizontal = [&base](LONG units) {
    return static_cast<LONG>(std::lround(units * base.cx / 4.0));
  };
  const auto vertical = [&base](LONG units) {
    return static_cast<LONG>(std::lround(units * base.cy / 8.0));
  };
  RECT rect;
  rect.left = horizontal(x);
  rect.top = vertical(y);
  // The far edge is mapped, not the size, so neighbours that share an edge in dialog units share
  // it in pixels. With a base width of 6, x = 1 and cx = 1 give 2 and 3, one pixel wide, where cx
  // alone would round to 2.
  rect.right = horizontal(x + cx);
  rect.bottom = vertical(y + cy);
  return rect;
}

RECT MapDialogRect(LONG x, LONG y, LONG cx, LONG cy) {
  return MapDialogRect(DialogTemplate{}, x, y, cx, cy);
}

}  // namespace win
