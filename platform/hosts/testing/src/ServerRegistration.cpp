#include "hosts/testing/ServerRegistration.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

extern char** environ;

namespace hosts::testing {
namespace {

// Running regsvr is slow under the sanitizers and most tests register the same servers on a
// fresh root: each series of libraries is registered once per test program, on a root of its
// own, and its hive files are copied into every new root.
const win::testing::ScopedTempDir* RegisteredHives(const std::vector<std::string>& libraries) {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, std::unique_ptr<win::testing::ScopedTempDir>> hives;
  std::lock_guard lock(mutex);
  auto found = hives.find(libraries);
  if (found != hives.end()) return found->second.get();
  auto dir = std::make_unique<win::testing::ScopedTempDir>();
  for (const std::string& library : libraries)
    if (RunRegsvr(dir->Path(), {"/s", library}) != 0) return nullptr;
  return hives.emplace(libraries, std::move(dir)).first->second.get();
}

bool CopyHives(const win::testing::ScopedTempDir& from, const std::string& to) {
  std::error_code error;
  std::filesystem::copy(
      from.Path(), to,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
      error);
  return !error;
}

}  // namespace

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
    : root_(new Root), libraries_{std::move(libraryPath)} {
  registered_ = CopyRegistration();
}

bool ScopedServerRegistration::RegisterAlso(std::string libraryPath) {
  libraries_.push_back(std::move(libraryPath));
  return CopyRegistration();
}

bool ScopedServerRegistration::CopyRegistration() {
  const win::testing::ScopedTempDir* hives = RegisteredHives(libraries_);
  return hives && CopyHives(*hives, RegistryRoot());
}

ScopedServerRegistration::~ScopedServerRegistration() {
  delete root_;
}

bool ScopedServerRegistration::Unregister() {
  return RunRegsvr(RegistryRoot(), {"/u", "/s", libraries_.front()}) == 0;
}

const std::string& ScopedServerRegistration::RegistryRoot() const {
  return root_->root.Path();
}

}  // namespace hosts::testing
