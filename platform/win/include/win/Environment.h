// Environment: variables, names of the user and the machine, and the temporary directory, read
// through Services so that tests set them per case without touching the process environment.
#pragma once

#include <optional>
#include <string>

#include "win/Types.h"

namespace win {

// nullopt when unset.
std::optional<std::string> GetEnvironmentVariable(const std::string& name);

// Windows form: copies the value with its NUL and returns its length without NUL; when the
// buffer is too small, returns the size needed including the NUL; 0 when unset.
DWORD GetEnvironmentVariable(const std::string& name, char* buffer, DWORD size);

// Overrides for tests (kept in Services): a value, or unset whatever the process has.
void SetEnvironmentOverride(const std::string& name, const std::string& value);
void UnsetEnvironmentOverride(const std::string& name);

// Replaces every %NAME% by its value; unknown names and a lone % stay as written.
std::string ExpandEnvironmentStrings(const std::string& text);

// Windows form, measure then fill: returns the size needed including the NUL, and fills the
// buffer only when it is large enough.
DWORD ExpandEnvironmentStrings(const std::string& text, char* buffer, DWORD size);

std::string GetUserName();
std::string GetComputerName();

// The temporary directory, ending with "/".
std::string GetTempPath();
// The user's data folder, where Windows has the local application data folder: XDG_DATA_HOME
// (an absolute path), else ~/.local/share; ending with "/".
std::string GetUserDataFolder();

}  // namespace win
