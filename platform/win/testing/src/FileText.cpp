/*
 * Reads a file in binary mode into a string, so its bytes come back untranslated.
 */
#include "win/testing/FileText.h"

#include <fstream>
#include <sstream>

namespace win::testing {

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace win::testing
