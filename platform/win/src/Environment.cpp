// Environment: variables and names through Services.
#include "win/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "win/Services.h"

namespace win {
namespace {

// Copies `text` with its NUL when it fits; returns what the Windows functions return.
DWORD FillBuffer(const std::string& text, char* buffer, DWORD size, bool countNul) {
  // The needed size counts the NUL. For "abc" it is 4: a null buffer or a size of 3 gets 4 back
  // and no bytes, while a fitting buffer returns 3, or 4 with `countNul`.
  const auto needed = static_cast<DWORD>(text.size() + 1);
  if (!buffer || size < needed) return needed;
  std::memcpy(buffer, text.c_str(), needed);
  return countNul ? needed : needed - 1;
}

std::string NonEmpty(const std::optional<std::string>& value) {
  return value.value_or("");
}

}  // namespace

// The first source that applies decides: an override, then the hook, then the process environment.
// An override may hold no value, which hides a variable that the later sources have.
std::optional<std::string> GetEnvironmentVariable(const std::string& name) {
  const Services& services = GetServices();
  if (const auto it = services.environmentOverrides.find(name);
      it != services.environmentOverrides.end())
    return it->second;
  if (services.readEnvironment) return services.readEnvironment(name);
  // The exact spelling is tried first, so it wins where two names differ only in case.
  if (const char* exact = std::getenv(name.c_str())) return std::string(exact);
  // Windows names ignore case; the process environment here does not.
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string_view::npos && EqualsNoCase(text.substr(0, equals), name))
      return std::string(text.substr(equals + 1));
  }
  return std::nullopt;
}

// Returns 0 for a missing variable, and also for an empty value that fits.
DWORD GetEnvironmentVariable(const std::string& name, char* buffer, DWORD size) {
  const auto value = GetEnvironmentVariable(name);
  if (!value) return 0;
  return FillBuffer(*value, buffer, size, false);
}

void SetEnvironmentOverride(const std::string& name, const std::string& value) {
  GetServices().environmentOverrides[name] = value;
}

void UnsetEnvironmentOverride(const std::string& name) {
  // An empty entry is stored rather than erased, since erasing would let the real variable show
  // through again.
  GetServices().environmentOverrides[name] = std::nullopt;
}

// Expands from left to right and does not scan inserted values again. With A unknown and B set to
// "x", "%A%B%" gives "%Ax": the first % is kept, and the second then opens B. "%%" stays as it is.
std::string ExpandEnvironmentStrings(const std::string& text) {
  std::string out;
  for (size_t pos = 0; pos < text.size();) {
    const size_t open = text.find('%', pos);
    if (open == std::string::npos) {
      out.append(text, pos);
      break;
    }
    out.append(text, pos, open - pos);
    const size_t close = text.find('%', open + 1);
    // A % without a partner is copied with the rest of the text.
    if (close == std::string::npos) {
      out.append(text, open);
      break;
    }
    const auto value = GetEnvironmentVariable(text.substr(open + 1, close - open - 1));
    if (close > open + 1 && value) {
      out += *value;
      pos = close + 1;
    } else {
      // Unknown (or empty) name: the first % stays and the second may open the next name.
      out += '%';
      pos = open + 1;
      if (close == open + 1) {
        out += '%';
        pos = close + 1;
      }
    }
  }
  return out;
}

DWORD ExpandEnvironmentStrings(const std::string& text, char* buffer, DWORD size) {
  return FillBuffer(ExpandEnvironmentStrings(text), buffer, size, true);
}

std::string GetUserName() {
  if (const auto& name = GetServices().userName) return *name;
  // An empty variable counts as unset, so the search goes on to the next name and then to the user
  // database.
  for (const char* var : {"USERNAME", "USER"})
    if (auto value = NonEmpty(GetEnvironmentVariable(var)); !value.empty()) return value;
  if (const passwd* entry = ::getpwuid(::getuid())) return entry->pw_name;
  return "";
}

std::string GetComputerName() {
  if (const auto& name = GetServices().computerName) return *name;
  if (auto value = NonEmpty(GetEnvironmentVariable("COMPUTERNAME")); !value.empty()) return value;
  char host[256] = {};
  // One byte less than the array is offered, so a cut-off name still ends in NUL.
  if (::gethostname(host, sizeof host - 1) != 0) return "";
  // Windows keeps computer names in upper case.
  return ToUpper(host);
}

std::string GetTempPath() {
  std::string path;
  if (const auto& configured = GetServices().tempPath) {
    path = *configured;
  } else {
    for (const char* var : {"TMP", "TEMP", "TMPDIR"}) {
      path = NonEmpty(GetEnvironmentVariable(var));
      if (!path.empty()) break;
    }
  }
  // The path must not be empty when back() is called; the result ends in a slash, so callers can
  // append a file name.
  if (path.empty()) path = "/tmp";
  if (path.back() != '/') path += '/';
  return path;
}

std::string GetUserDataFolder() {
  std::string path = NonEmpty(GetEnvironmentVariable("XDG_DATA_HOME"));
  // A relative XDG_DATA_HOME is ignored, as the XDG specification asks, and the default below HOME
  // is used.
  if (path.empty() || path.front() != '/') {
    const std::string home = NonEmpty(GetEnvironmentVariable("HOME"));
    path = (home.empty() ? std::string("/tmp") : home) + "/.local/share";
  }
  if (path.back() != '/') path += '/';
  return path;
}

}  // namespace win
