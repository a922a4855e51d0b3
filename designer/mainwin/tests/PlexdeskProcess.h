// The built Plexdesk run in a process of its own, as a person starts it, for the program's tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace designer::testing {

struct PlexdeskRun {
  std::string output;  // standard output
  std::string errors;  // standard error
  int status = -1;     // the exit status; -1 when it did not exit
};

// Runs the built program with `arguments`, the registry and the user's data folder under
// `registryRoot` and `environment` added, with no display and no answers file: nothing answers
// its message boxes.
PlexdeskRun RunPlexdesk(const std::string& registryRoot, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace designer::testing
