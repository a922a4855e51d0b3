/*
 * Gives a test a registry root with server libraries registered on it, by running regsvr as a
 * child process and copying the files it leaves. A registration object asks for the hives of its
 * series of libraries, which are made on first use and kept in a map for the rest of the process,
 * then copies them into its own root. Child processes find their root through
 * CORVANE_REGISTRY_ROOT in the environment built for them.
 */
#include "hosts/testing/ServerRegistration.h"

#include <fcntl.h>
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
  // The lock is held while regsvr runs, so a second thread asking for the same series waits and
  // then finds it made.
  static std::mutex mutex;
  // The key keeps the order of registration: {a, b} and {b, a} are separate entries. Entries are
  // never erased, so the pointers handed out stay good until the program's statics are destroyed.
  static std::map<std::vector<std::string>, std::unique_ptr<win::testing::ScopedTempDir>> hives;
  std::lock_guard lock(mutex);
  auto found = hives.find(libraries);
  if (found != hives.end()) return found->second.get();
  auto dir = std::make_unique<win::testing::ScopedTempDir>();
  // A failure leaves nothing in the map, and the next call for the series runs regsvr again.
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

pid_t SpawnOnRegistry(const std::string& program, std::vector<std::string> args,
                      const std::string& registryRoot, const SpawnOptions& options) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // The inherited root is dropped so that the one added below is the only entry of that name.
    bool dropped = entry.starts_with("CORVANE_REGISTRY_ROOT=");
    for (const std::string& prefix : options.droppedPrefixes)
      dropped = dropped || entry.starts_with(prefix);
    if (!dropped) env.push_back(entry);
  }
  env.push_back("CORVANE_REGISTRY_ROOT=" + registryRoot);
  args.insert(args.begin(), program);
  std::vector<char*> argv, envp;
  // The pointers are taken only once both string vectors are complete, since a later insertion
  // could move the strings.
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added: the directory changes first, so a relative log path is
  // resolved in it.
  if (!options.workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  if (!options.log.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, options.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Standard error joins standard output after the log is opened, so both share one file offset.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int RunRegsvr(const std::string& registryRoot, std::vector<std::string> args,
              const std::string& workingDirectory) {
  const pid_t pid =
      SpawnOnRegistry(REGSVR_PATH, std::move(args), registryRoot, {workingDirectory, {}, {}});
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A regsvr ended by a signal has no exit status and gives -1.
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
  // The whole series is looked up, so a library added later brings hives that overwrite the files
  // copied before.
  const win::testing::ScopedTempDir* hives = RegisteredHives(libraries_);
  return hives && CopyHives(*hives, RegistryRoot());
}

ScopedServerRegistration::~ScopedServerRegistration() {
  delete root_;
}

bool ScopedServerRegistration::Unregister() {
  // Only this object's root changes; the kept hives still hold the registration for later tests.
  return RunRegsvr(RegistryRoot(), {"/u", "/s", libraries_.front()}) == 0;
}

const std::string& ScopedServerRegistration::RegistryRoot() const {
  return root_->root.Path();
}

}  // namespace hosts::testing
