// FileText: the whole content of a file as written, for tests that check what code wrote; empty
// when the file cannot be read.
#pragma once

#include <string>

namespace win::testing {

std::string FileText(const std::string& path);

}  // namespace win::testing
