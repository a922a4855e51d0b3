// The built Plexdesk run in a process of its own, as a person starts it, for the program's tests.
#pragma once

#include <sys/types.h>

#include <atomic>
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
// `registryRoot` and `environment` added, with no display (nor a Qt platform the caller's
// environment names) and no answers file: nothing answers its message boxes. `process`, where
// given, takes the program's process id as it starts, for a caller on another thread that may
// have to end it.
PlexdeskRun RunPlexdesk(const std::string& registryRoot, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment = {},
                        std::atomic<pid_t>* process = nullptr);
// The same, of the Plexdesk at `program` (a copy or an installation of the built one).
PlexdeskRun RunPlexdeskAt(const std::string& program, const std::string& registryRoot,
                          const std::vector<std::string>& arguments,
                          const std::vector<std::pair<std::string, std::string>>& environment = {},
                          std::atomic<pid_t>* process = nullptr);

}  // namespace designer::testing
