/*
 * Keeps one process-wide list of the group box handles passed in, repeats included.
 */
#include "morrow/GroupBox.h"

namespace morrow {

void SetGroupBoxClipRgn(win::HWND groupBox) {
  GroupBoxClipRecords().push_back(groupBox);
}

std::vector<win::HWND>& GroupBoxClipRecords() {
  static std::vector<win::HWND> records;
  return records;
}

}  // namespace morrow
