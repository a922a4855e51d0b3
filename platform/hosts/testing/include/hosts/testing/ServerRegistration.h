// Test support: registering a server library the way an installer does, with
// regsvr in a process of its own, on the test's registry root.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace hosts::testing {

// How a program of the build is started on a test's registry root.
struct SpawnOptions {
  std::string workingDirectory;              // the test's own where empty
  std::string log;                           // both output streams, where given
  std::vector<std::string> droppedPrefixes;  // environment entries left out, by their start
};

// Starts `program` with `args` on `registryRoot` (CORVANE_REGISTRY_ROOT), the rest of the
// environment this process's; its process id, or -1 when it could not be started.
pid_t SpawnOnRegistry(const std::string& program, std::vector<std::string> args,
                      const std::string& registryRoot, const SpawnOptions& options = {});

// Runs regsvr with `args` on `registryRoot`, in `workingDirectory` when one is given; its exit
// status, or -1 when it could not be run.
int RunRegsvr(const std::string& registryRoot, std::vector<std::string> args,
              const std::string& workingDirectory = {});

// Registers `libraryPath` on a fresh registry root that the process uses until the object
// ends. The registry is what regsvr leaves, made once per test program for each series of
// libraries and copied into the root.
class ScopedServerRegistration {
 public:
  explicit ScopedServerRegistration(std::string libraryPath);
  ~ScopedServerRegistration();
  ScopedServerRegistration(const ScopedServerRegistration&) = delete;
  ScopedServerRegistration& operator=(const ScopedServerRegistration&) = delete;

  bool Registered() const { return registered_; }
  // Registers another library on the same root, before the test writes to the registry (the
  // registry becomes that of the whole series); true when it succeeded.
  bool RegisterAlso(std::string libraryPath);
  // Runs regsvr /u on the first library; true when it succeeded.
  bool Unregister();
  const std::string& RegistryRoot() const;

 private:
  struct Root;
  bool CopyRegistration();

  Root* root_;
  std::vector<std::string> libraries_;
  bool registered_;
};

}  // namespace hosts::testing
