// CurrentDirectory: the process's current directory and drive, through Services so that tests
// record changes instead of moving the test process.
#pragma once

#include <string>

namespace win {

std::string GetCurrentDirectory();
// False when the directory cannot be made current (the current one is then unchanged).
bool SetCurrentDirectory(const std::string& path);
// The drive letter last set, 0 for none (Linux has no drives).
char GetCurrentDrive();
void SetCurrentDrive(char letter);

}  // namespace win
