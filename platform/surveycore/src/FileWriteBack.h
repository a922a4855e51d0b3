// Starting a file's write-back ahead of its sync.
#pragma once

#include <string>

namespace surveycore {

// Asks the kernel to start writing the file's changed pages to disk now, while the write goes
// on, so that the sync of its commit waits for little. A hint only: it waits for nothing, and
// where it cannot be given nothing happens.
void StartWriteBack(const std::string& path);

}  // namespace surveycore
