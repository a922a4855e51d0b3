// Test support: registering a server library the way an installer does, with
// regsvr in a process of its own, on the test's registry root.
#pragma once

#include <string>
#include <vector>

namespace hosts::testing {

// Runs regsvr with `args` on `registryRoot`, in `workingDirectory` when one is given; its exit
// status, or -1 when it could not be run.
int RunRegsvr(const std::string& registryRoot, std::vector<std::string> args,
              const std::string& workingDirectory = {});

// Registers `libraryPath` on a fresh registry root that the process uses until
// the object ends.
class ScopedServerRegistration {
 public:
  explicit ScopedServerRegistration(std::string libraryPath);
  ~ScopedServerRegistration();
  ScopedServerRegistration(const ScopedServerRegistration&) = delete;
  ScopedServerRegistration& operator=(const ScopedServerRegistration&) = delete;

  bool Registered() const { return registered_; }
  // Runs regsvr /u; true when it succeeded.
  bool Unregister();
  const std::string& RegistryRoot() const;

 private:
  struct Root;
  Root* root_;
  std::string library_;
  bool registered_;
};

}  // namespace hosts::testing
