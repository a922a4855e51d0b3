#include "RuntimeFolder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace uiqt {

void UsePrivateRuntimeFolder() {
  const char* given = ::getenv("XDG_RUNTIME_DIR");
  if (given && *given) return;
  std::error_code failed;
  std::filesystem::path temp = std::filesystem::temp_directory_path(failed);
  if (failed) temp = "/tmp";
  const std::string folder = (temp / ("corvane-runtime-" + std::to_string(::getuid()))).string();
  ::mkdir(folder.c_str(), 0700);
  // What Qt asks of the folder: a folder, not a link, this user's, private.
  struct stat made {};
  if (::lstat(folder.c_str(), &made) != 0 || !S_ISDIR(made.st_mode) || made.st_uid != ::getuid() ||
      (made.st_mode & 0777) != 0700)
    return;
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

}  // namespace uiqt
