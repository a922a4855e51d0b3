#include "modulestartup/ModuleFlags.h"

#include "win/Environment.h"
#include "win/Locale.h"
#include "win/Text.h"

namespace symbology {
namespace {

// The buffer the variable is read into, in characters with the terminator.
constexpr win::DWORD kEnvironmentFlagBuffer = 260;

struct Flags {
  win::WORD uiLanguage = 0;
  bool rightToLeft = false;
  bool rightToLeftUi = false;
  bool rightToLeftTables = false;
};

bool IsRightToLeftLanguage(win::WORD language) {
  return language == win::LANG_HEBREW || language == win::LANG_ARABIC;
}

bool ReadFlagUnder(win::WORD language, const std::string& name, bool defaultValue) {
  if (!IsRightToLeftLanguage(language)) return false;
  char value[kEnvironmentFlagBuffer] = {};
  const win::DWORD read = win::GetEnvironmentVariable(name, value, kEnvironmentFlagBuffer);
  if (read == 0) return defaultValue;
  // Too long for the buffer: nothing was read, and that is not "false".
  if (read >= kEnvironmentFlagBuffer) return true;
  return !win::EqualsNoCase(value, "false");
}

Flags ReadFlags() {
  Flags flags;
  flags.uiLanguage = win::PrimaryLangId(win::GetUserDefaultLangID());
  flags.rightToLeft = ReadFlagUnder(flags.uiLanguage, "OVRA_RTL", true);
  flags.rightToLeftUi = flags.rightToLeft && ReadFlagUnder(flags.uiLanguage, "OVRA_RTLUI", false);
  flags.rightToLeftTables =
      flags.rightToLeft && ReadFlagUnder(flags.uiLanguage, "OVRA_TABLERTL", true);
  return flags;
}

// Read on first use, which the module's load makes (below), or the start of its application
// when that comes first.
Flags& ModuleFlagValues() {
  static Flags flags = ReadFlags();
  return flags;
}

[[maybe_unused]] const bool kModuleFlagsReadAtLoad = (ModuleFlagValues(), true);

}  // namespace

win::WORD UiLanguage() {
  return ModuleFlagValues().uiLanguage;
}

bool RightToLeft() {
  return ModuleFlagValues().rightToLeft;
}

bool RightToLeftUi() {
  return ModuleFlagValues().rightToLeftUi;
}

bool RightToLeftTables() {
  return ModuleFlagValues().rightToLeftTables;
}

bool ReadEnvironmentFlag(const std::string& name, bool defaultValue) {
  return ReadFlagUnder(UiLanguage(), name, defaultValue);
}

void ReadModuleFlags() {
  ModuleFlagValues() = ReadFlags();
}

bool SatelliteWanted() {
  const win::WORD language = UiLanguage();
  if (language == win::LANG_ENGLISH) return false;
  return !IsRightToLeftLanguage(language) || RightToLeftUi();
}

}  // namespace symbology
