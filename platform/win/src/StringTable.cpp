// StringTable: the process's table of numbered strings per module and language.
#include "win/StringTable.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "ResourceModule.h"
#include "win/Locale.h"
#include "win/Text.h"

namespace win {

namespace detail {

// Built on first use, so that registrations made during static initialisation find it.
ResourceTables& AllResourceTables() {
  static ResourceTables tables;
  return tables;
}

ResourceModule& ModuleEntry(ResourceTables& tables, const std::string& name, LANGID language) {
  auto& slot = tables.modules[{ToUpper(name), language}];
  if (!slot) {
    slot = std::make_unique<ResourceModule>();
    slot->name = name;
    slot->language = language;
  }
  return *slot;
}

}  // namespace detail

namespace {

using Tables = detail::ResourceTables;

Tables& AllTables() {
  return detail::AllResourceTables();
}

std::string KeyOf(const std::string& name) {
  return ToUpper(name);
}

void Register(const std::string& name, LANGID language, const StringTable& table) {
  Tables& tables = AllTables();
  std::lock_guard lock(tables.mutex);
  ResourceModule& module = detail::ModuleEntry(tables, name, language);
  for (const auto& [id, text] : table) module.strings[id] = text;
}

HMODULE Find(const std::string& name, LANGID language) {
  Tables& tables = AllTables();
  std::lock_guard lock(tables.mutex);
  const auto it = tables.modules.find({KeyOf(name), language});
  return it == tables.modules.end() ? nullptr : it->second.get();
}

// A satellite table of the same primary language (German for Swiss German), else null.
HMODULE FindSamePrimaryLanguage(const std::string& name, LANGID language) {
  Tables& tables = AllTables();
  std::lock_guard lock(tables.mutex);
  const std::string key = KeyOf(name);
  for (auto it = tables.modules.lower_bound({key, 1}); it != tables.modules.end(); ++it) {
    if (it->first.first != key) break;
    if (PrimaryLangId(it->first.second) == PrimaryLangId(language)) return it->second.get();
  }
  return nullptr;
}

// The satellite of `language` registered so far: its exact language, else one of the same
// primary language.
HMODULE FindSatellite(const std::string& satellite, LANGID language) {
  if (HMODULE exact = Find(satellite, language)) return exact;
  return FindSamePrimaryLanguage(satellite, language);
}

// Loads the satellite's library from the module's directory, by its full path only; it stays
// loaded, since its tables stay registered.
void LoadSatelliteLibrary(const std::string& satellite, const std::string& moduleDirectory) {
  if (moduleDirectory.empty()) return;
  const std::filesystem::path library =
      std::filesystem::path(moduleDirectory) / (satellite + ".so");
  std::error_code error;
  if (!std::filesystem::is_regular_file(library, error)) return;
  dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

void RegisterStringTable(const std::string& module, const StringTable& table) {
  Register(module, 0, table);
}

void RegisterSatelliteTable(const std::string& satellite, LANGID language,
                            const StringTable& table) {
  Register(satellite, language, table);
}

StringTableRegistration::StringTableRegistration(const char* module, LANGID language,
                                                 const StringTable& table) {
  Register(module, language, table);
}

HMODULE GetModuleHandle(const std::string& module) {
  return Find(module, 0);
}

HMODULE LoadSatellite(const std::string& satellite, const std::string& moduleDirectory) {
  const LANGID language = GetUserDefaultUILanguage();
  if (language == 0) return nullptr;
  if (HMODULE registered = FindSatellite(satellite, language)) return registered;
  LoadSatelliteLibrary(satellite, moduleDirectory);
  return FindSatellite(satellite, language);
}

void FreeSatellite(HMODULE /*module*/) {
  // Tables stay registered for the life of the process; nothing to release.
}

HMODULE ResourceModuleFor(const std::string& module, const std::string& satellite,
                          const std::string& moduleDirectory) {
  if (PrimaryLangId(GetUserDefaultUILanguage()) != LANG_ENGLISH) {
    if (HMODULE loaded = LoadSatellite(satellite, moduleDirectory)) return loaded;
  }
  return GetModuleHandle(module);
}

std::string LoadString(HMODULE module, UINT id, int bufferChars) {
  if (!module) return "";
  std::string text;
  {
    std::lock_guard lock(AllTables().mutex);
    const auto it = module->strings.find(id);
    if (it == module->strings.end()) return "";
    text = it->second;
  }
  if (bufferChars <= 0) return text;
  return Left(text, static_cast<size_t>(bufferChars - 1));
}

bool HasString(HMODULE module, UINT id) {
  if (!module) return false;
  std::lock_guard lock(AllTables().mutex);
  return module->strings.count(id) != 0;
}

}  // namespace win
