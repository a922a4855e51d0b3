// WriteWhole: every byte of a text written to an open file, across short writes and signals.
#pragma once

#include <string_view>

namespace win {

// 0, or the errno of the write that failed (EFBIG or ENOSPC on a full disk).
int WriteWhole(int fd, std::string_view text);

}  // namespace win
