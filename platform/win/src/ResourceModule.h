// ResourceModule: one module's (or satellite's) strings and resources, shared by the string
// table and the resource lookups.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "win/Resources.h"
#include "win/StringTable.h"

namespace win {

struct ResourceModule {
  std::string name;
  LANGID language = 0;
  StringTable strings;
  std::map<UINT, DialogTemplate> dialogs;
  std::map<UINT, MenuResource> menus;
  std::map<UINT, ToolbarResource> toolbars;
  std::map<UINT, BitmapResource> bitmaps;
  std::map<UINT, IconResource> icons;
};

namespace detail {

struct ResourceTables {
  std::mutex mutex;
  // Entries are never removed, so handles stay valid for the life of the process.
  std::map<std::pair<std::string, LANGID>, std::unique_ptr<ResourceModule>> modules;
};

ResourceTables& AllResourceTables();
// The module's entry, made when missing; call with the tables' mutex held.
ResourceModule& ModuleEntry(ResourceTables& tables, const std::string& name, LANGID language);

}  // namespace detail
}  // namespace win
