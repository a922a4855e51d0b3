/*
 * Runs a program in a child process and gives back what it wrote and how it ended. The child puts
 * two pipes in place of its standard streams, sets up its environment and becomes the program; the
 * parent reads both pipes to their end and only then waits for the exit status. Waiting first
 * could hang, with the child blocked on a full pipe.
 */
#include "PlexdeskProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace designer::testing {

PlexdeskRun RunPlexdesk(const std::string& registryRoot, const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& environment,
                        std::atomic<pid_t>* process) {
  return RunPlexdeskAt(PLEXDESK_PATH, registryRoot, arguments, environment, process);
}

PlexdeskRun RunPlexdeskAt(const std::string& program, const std::string& registryRoot,
                          const std::vector<std::string>& arguments,
                          const std::vector<std::pair<std::string, std::string>>& environment,
                          std::atomic<pid_t>* process) {
  int outFds[2];
  int errFds[2];
  if (pipe(outFds) != 0) return {};
  if (pipe(errFds) != 0) return {};
  // The pointers borrow the strings of program and arguments, which live until the exec; execv
  // needs the null at the end.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(outFds[1], STDOUT_FILENO);
    dup2(errFds[1], STDERR_FILENO);
    // The streams now have their own copies, so the program does not inherit the spare pipe ends.
    for (int fd : {outFds[0], outFds[1], errFds[0], errFds[1]}) close(fd);
    setenv("CORVANE_REGISTRY_ROOT", registryRoot.c_str(), 1);
    setenv("XDG_DATA_HOME", registryRoot.c_str(), 1);  // a server project's log
    unsetenv("PLEXDESK_ANSWERS");
    // The display is the one `environment` names, whatever the caller's environment says.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                             "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM_PLUGIN_PATH"})
      unsetenv(name);
    // Set after the removals above, so the caller can name a display or an answers file again.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the parent; the caller sees status 127.
    _exit(127);
  }
  // Stored before the reading starts, as this call then blocks until the streams end.
  if (process) *process = child;
  // The parent's write ends must go, or the reads below would never see the end of a stream.
  close(outFds[1]);
  close(errFds[1]);
  PlexdeskRun run;
  // Both streams are read as they come, so that neither fills while the other is waited on.
  std::array<pollfd, 2> streams{pollfd{outFds[0], POLLIN, 0}, pollfd{errFds[0], POLLIN, 0}};
  std::array<std::string*, 2> texts{&run.output, &run.errors};
  std::array<char, 4096> buffer;
  for (int open = 2; open > 0;) {
    if (poll(streams.data(), streams.size(), -1) < 0) break;
    for (size_t i = 0; i < streams.size(); ++i) {
      // A finished stream has fd -1, which poll ignores. A hang-up also sets revents, and the read
      // then gives the remaining text or 0.
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      const ssize_t read = ::read(streams[i].fd, buffer.data(), buffer.size());
      if (read > 0) {
        texts[i]->append(buffer.data(), static_cast<size_t>(read));
      } else {
        close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  // An exit with 2 gives 2; an end by a signal gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace designer::testing
