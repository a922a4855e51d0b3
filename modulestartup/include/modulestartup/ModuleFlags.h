// ModuleFlags: the user's language and the right-to-left flags, by the one rule that every
// user-interface deliverable applies alike (Palettra, Rendula, Globara, Tilora).
//
// The deliverable compiling this library in keeps its own copy of the values, read as it loads:
// UiLanguage first, then RightToLeft, RightToLeftUi and RightToLeftTables, each needing the
// values before it.
#pragma once

#include <string>

#include "win/Types.h"

namespace symbology {

// The primary language of the user's default language (1 Arabic, 9 English, 13 Hebrew).
win::WORD UiLanguage();
// OVRA_RTL (default true); it only gates the two below.
bool RightToLeft();
// RightToLeft and OVRA_RTLUI (default false): right-to-left message boxes, and the satellite
// library for Arabic and Hebrew.
bool RightToLeftUi();
// RightToLeft and OVRA_TABLERTL (default true).
bool RightToLeftTables();

// The rule behind every flag: false unless the language is Hebrew or Arabic; then `defaultValue`
// when the variable is unset or empty, else true unless it reads "false" in any letter case (a
// value too long for the 260-character buffer is not "false").
bool ReadEnvironmentFlag(const std::string& name, bool defaultValue);

// Reads the four values again from the language and the environment now, in their order, as
// the module does at load.
void ReadModuleFlags();

// Whether the satellite library is tried: never for English, for Arabic and Hebrew only with
// RightToLeftUi, for every other language always.
bool SatelliteWanted();

}  // namespace symbology
