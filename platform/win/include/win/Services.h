// Services: the one place where everything a test must control is injected.
//
// The functions of Environment.h, Locale.h, Clock.h, Screen.h and Shell.h read these settings
// and hooks. A program leaves them at their defaults; a test sets what it needs and resets them
// afterwards (win::testing::ScopedServices does both). Configure them before starting threads:
// reads are not locked.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "win/Screen.h"
#include "win/Shell.h"
#include "win/Text.h"
#include "win/Types.h"

namespace win {

struct Services {
  // Environment. Overrides come first: a name mapped to nullopt reads as unset. Then the
  // reader; without one, the process environment. Names ignore case.
  std::map<std::string, std::optional<std::string>, LessNoCase> environmentOverrides;
  std::function<std::optional<std::string>(const std::string& name)> readEnvironment;
  std::optional<std::string> userName;      // default: USERNAME, USER, then the account name
  std::optional<std::string> computerName;  // default: COMPUTERNAME, then the host name
  std::optional<std::string> tempPath;      // default: TMP, TEMP, TMPDIR, then "/tmp/"

  // Locale.
  LCID threadLocale = 1033;
  LCID userLocale = 1033;
  LANGID uiLanguage = 1033;
  LCID systemLocale = 1033;

  // Screen.
  ScreenMetrics screen;

  // Clock. Null hooks use the system's clocks and a real sleep.
  std::function<std::chrono::system_clock::time_point()> now;
  std::optional<int> utcOffsetMinutes;  // local time's offset; nullopt: the system's time zone
  std::function<double()> monotonicSeconds;
  std::function<void(DWORD milliseconds)> sleep;
  // Random source; null: the built-in engine that Srand seeds (the C run-time's sequence).
  std::function<int()> rand;
  uint32_t randomState = 1;

  // Shell and help: calls are recorded here, never launched.
  std::vector<ShellCall> shellCalls;
  std::vector<FolderBrowseAnswer> folderBrowseAnswers;  // answered front first
  std::vector<FolderBrowseRequest> folderBrowseRequests;

  // Current directory and drive (CurrentDirectory.h). Set, `currentDirectory` is read and set
  // in place of the process's own, so tests record it without moving the process. Linux has
  // no drives: the letter is only kept, 0 for none.
  std::optional<std::string> currentDirectory;
  char currentDrive = 0;
};

Services& GetServices();

// Back to the defaults: no overrides, the system's clocks, records cleared, LCID 1033.
void ResetServices();

}  // namespace win
