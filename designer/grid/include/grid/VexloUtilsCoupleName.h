// VexloUtils::MakeCoupleName: the name under which the project tree, the property panel and the
// association panels show a property or user data item of an element type together with the
// attribute it is associated with.
#pragma once

#include <string>

namespace designer::VexloUtils {

// `name`, " - (", `other` and ")" joined: "Diameter - (DIAM)".
std::string MakeCoupleName(const std::string& name, const std::string& other);

}  // namespace designer::VexloUtils
