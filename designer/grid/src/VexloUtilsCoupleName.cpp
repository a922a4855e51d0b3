/*
 * Joins two names into one text: "A" and "B" give "A - (B)".
 */
#include "grid/VexloUtilsCoupleName.h"

namespace designer::VexloUtils {

std::string MakeCoupleName(const std::string& name, const std::string& other) {
  return name + " - (" + other + ")";
}

}  // namespace designer::VexloUtils
