// The subcommands of corvane-pages; each throws HostFailure when it cannot show its window, and
// answers the exit status otherwise.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pagehost {

// symbol <style file> <symbol name>
int RunSymbolEditor(const std::vector<std::string>& args, std::ostream& out);
// select <style file> [<symbol name>]
int RunSymbolSelector(const std::vector<std::string>& args, std::ostream& out);
// kml|wms <property set file>
int RunCapabilityPage(const std::string& kind, const std::vector<std::string>& args,
                      std::ostream& out);
// rules <geodatabase or server connection> <feature class> [<representation>]
int RunRulePanel(const std::vector<std::string>& args, std::ostream& out);
// sample <folder>: a style file, a geodatabase and two property set files to try the windows on
int WriteSampleData(const std::vector<std::string>& args, std::ostream& out);

}  // namespace pagehost
