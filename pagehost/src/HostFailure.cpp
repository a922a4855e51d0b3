/*
 * Builds the failure for a class no registered server provides, which the caller has to throw, and
 * checks a path before a command opens it.
 */
#include "HostFailure.h"

#include <filesystem>

#include "win/FileToOpen.h"

namespace pagehost {

HostFailure NotRegistered(const std::string& what, const std::string& serverPath) {
  return HostFailure(what + " is not registered: run `regsvr " + serverPath + "` first");
}

void RequireFileToOpen(const std::string& kind, const std::string& path) {
  std::error_code error;
  const std::string why = win::NoFileToOpen(path);
  // With `error` passed, a path that cannot be examined counts as no file instead of throwing a
  // filesystem error.
  if (!why.empty() || !std::filesystem::is_regular_file(path, error))
    throw HostFailure("cannot open the " + kind + " " + path + ": " +
                      (why.empty() ? "no such file" : why));
}

}  // namespace pagehost
