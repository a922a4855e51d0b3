/*
 * Supplies the row labels from string resources, one method per entry of the included list, and
 * cuts the name out of a "name - (detail)" text.
 */
#include "grid/VXConst.h"

#include "foundation/StringService.h"

namespace designer {

namespace {

constexpr std::string_view kCoupleSeparator = " - (";

}  // namespace

#define VXCONST_LABEL(name, id)       \
  std::string VXConst::name() const { \
    return GetResString(id);          \
  }
#include "grid/VXConstLabels.inc"
#undef VXCONST_LABEL

std::string VXConst::GetUserDataName(const std::string& couple) const {
  // "Height - (cm)" gives "Height"; without the separator find returns npos and the whole text is
  // kept.
  return couple.substr(0, couple.find(kCoupleSeparator));
}

std::string VXConst::GetPropertyName(const std::string& couple) const {
  return couple.substr(0, couple.find(kCoupleSeparator));
}

}  // namespace designer
