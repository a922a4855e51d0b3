// StringTable: numbered strings per module, with satellite tables per language.
//
// A module (named as its deliverable, "Calcora") registers its own table at start-up; a
// satellite ("ResCalcora") registers a table per language. A program chooses its resource
// module as on Windows: when the user's UI language is not English, the satellite for
// that language if one is registered, else the module's own table (ResourceModuleFor does it).
// Tables are usually compiled from a text file with corvane_add_string_table (Modules.cmake).
//
// A satellite may also be a shared library of its own, "<satellite>.so", whose tables register
// as it loads. It is loaded only from the directory of the module that asks for it, by its full
// path, and never through the library search path: a library of that name anywhere on the path
// would otherwise be loaded, and its code run, by every server that looks for its satellite.
#pragma once

#include <map>
#include <string>

#include "win/Types.h"

namespace win {

using StringTable = std::map<UINT, std::string>;

// A module's own table. Registering again adds to or replaces its strings.
void RegisterStringTable(const std::string& module, const StringTable& table);
// A satellite's table for one language (LANGID, e.g. 1031).
void RegisterSatelliteTable(const std::string& satellite, LANGID language,
                            const StringTable& table);

// For static registration from a generated source file.
struct StringTableRegistration {
  StringTableRegistration(const char* module, LANGID language, const StringTable& table);
};

using HMODULE = const struct ResourceModule*;

// The module's own table; null when none is registered.
HMODULE GetModuleHandle(const std::string& module);
// Loads the satellite for the user's UI language: its exact language, else one of the same
// primary language. When none is registered yet and `moduleDirectory` holds the satellite's
// library, that library is loaded first. Null when there is none, as when the library is not
// found.
HMODULE LoadSatellite(const std::string& satellite, const std::string& moduleDirectory = {});
void FreeSatellite(HMODULE module);
// The satellite when the UI language is not English and it loads, else the module's own table.
HMODULE ResourceModuleFor(const std::string& module, const std::string& satellite,
                          const std::string& moduleDirectory = {});

// At most bufferChars - 1 code points of the string, as LoadString fills a buffer of that many
// characters (0: the whole string). A missing id or a null module gives "".
std::string LoadString(HMODULE module, UINT id, int bufferChars = 0);
bool HasString(HMODULE module, UINT id);

}  // namespace win
