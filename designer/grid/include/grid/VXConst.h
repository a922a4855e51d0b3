// VXConst: the dictionary of localized labels. Each label is the text of one string of the
// designer's table, asked of the string service at every read, so it follows the service in
// use. A label is at once what the user sees and the key a panel finds its grid row, tab or
// policy entry by.
#pragma once

#include <string>

namespace designer {

class VXConst {
 public:
#define VXCONST_LABEL(name, id) std::string name() const;
#include "grid/VXConstLabels.inc"
#undef VXCONST_LABEL

  // The user data name of a tree node text "<name> - (<attribute>)": the part before the first
  // " - (".
  std::string GetUserDataName(const std::string& couple) const;
  // The property name of a node text: the part before the first " - (", or the whole text.
  std::string GetPropertyName(const std::string& couple) const;
};

}  // namespace designer
