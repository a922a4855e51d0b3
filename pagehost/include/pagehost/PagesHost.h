// corvane-pages: a host stand-in a person starts to open, as the host application does, the
// symbol property editor and the symbol selector on a style file, the representation rule panel
// on a feature class of a geodatabase, and the KML and WMS capability pages on a property set
// file. OK writes back what the person changed; Cancel leaves it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pagehost {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 64;

// Runs one command line (without the program's name) on the display that is set (none:
// headless, the windows closing as by Escape). What was stored goes to `out`, errors to `err`;
// answers the exit status.
int RunPages(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage text of --help.
std::string PagesUsage();

}  // namespace pagehost
