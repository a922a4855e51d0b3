/*
 * Runs the registration tool in a child process whose environment names the registry root, leaving
 * the caller's own environment as it was. The exit code comes back as an int, which the
 * constructor and Unregister reduce to success when it is 0.
 */
#include "CalcoraServer.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace survey::testing {

int RunRegsvr(const std::string& root, std::vector<std::string> args) {
  std::vector<std::string> env;
  // An inherited root is dropped, so the child sees the variable just once, with the value given.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("CORVANE_REGISTRY_ROOT=", 0) != 0) env.push_back(*e);
  env.push_back("CORVANE_REGISTRY_ROOT=" + root);
  args.insert(args.begin(), REGSVR_PATH);
  // These arrays point into the strings of args and env, which must not change or grow until the
  // spawn is done.
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, REGSVR_PATH, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and counts as -1, like a failed spawn.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ScopedCalcoraRegistration::ScopedCalcoraRegistration()
    : registered_(RunRegsvr(root_.Path(), {"/s", CALCORA_PATH}) == 0) {}

bool ScopedCalcoraRegistration::Unregister() {
  return RunRegsvr(root_.Path(), {"/u", "/s", CALCORA_PATH}) == 0;
}

}  // namespace survey::testing
