/*
 * Reads and sets the current directory either as text held in Services, when one is present there,
 * or as the process's own working directory; the drive letter is held separately and follows
 * neither.
 */
#include "win/CurrentDirectory.h"

#include <filesystem>
#include <system_error>

#include "win/Services.h"

namespace win {

std::string GetCurrentDirectory() {
  const Services& services = GetServices();
  if (services.currentDirectory) return *services.currentDirectory;
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

bool SetCurrentDirectory(const std::string& path) {
  Services& services = GetServices();
  if (path.empty()) return false;
  if (services.currentDirectory) {
    // Only the held text changes: the process stays where it is.
    services.currentDirectory = path;
    return true;
  }
  std::error_code ec;
  std::filesystem::current_path(path, ec);
  return !ec;
}

char GetCurrentDrive() {
  return GetServices().currentDrive;
}

void SetCurrentDrive(char letter) {
  GetServices().currentDrive = letter;
}

}  // namespace win
