#include "hosts/testing/ServerRegistration.h"

#include <spawn.h>
#include <sys/wait.h>

#include "win/testing/ScopedRegistryRoot.h"

extern char** environ;

namespace hosts::testing {

struct ScopedServerRegistration::Root {
  win::testing::ScopedRegistryRoot root;
};

int RunRegsvr(const std::string& registryRoot, std::vector<std::string> args,
              const std::string& workingDirectory) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("CORVANE_REGISTRY_ROOT=", 0) != 0) env.push_back(*e);
  env.push_back("CORVANE_REGISTRY_ROOT=" + registryRoot);
  args.insert(args.begin(), REGSVR_PATH);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  pid_t pid;
  int spawned = posix_spawn(&pid, REGSVR_PATH, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScopedServerRegistration::ScopedServerRegistration(std::string libraryPath)
    : root_(new Root), library_(std::move(libraryPath)) {
  registered_ = RunRegsvr(RegistryRoot(), {"/s", library_}) == 0;
}

ScopedServerRegistration::~ScopedServerRegistration() {
  delete root_;
}

bool ScopedServerRegistration::Unregister() {
  return RunRegsvr(RegistryRoot(), {"/u", "/s", library_}) == 0;
}

const std::string& ScopedServerRegistration::RegistryRoot() const {
  return root_->root.Path();
}

}  // namespace hosts::testing
