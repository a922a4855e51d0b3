#include "ui/testing/VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace ui::testing {

VirtualDisplay::VirtualDisplay() {
  int ready[2];
  if (pipe(ready) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  std::string number;
  pollfd said{ready[0], POLLIN, 0};
  char c = 0;
  // A loaded machine may take a while to start it.
  while (poll(&said, 1, 30000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (c == '\n' && !number.empty()) number_ = number;
}

VirtualDisplay::~VirtualDisplay() {
  End();
}

std::string VirtualDisplay::Name() const {
  return number_.empty() ? "" : ":" + number_;
}

std::string VirtualDisplay::Windows() const {
  std::string listed;
  if (number_.empty()) return listed;
  const std::string command = "xwininfo -root -tree -display " + Name() + " 2>&1";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      listed.append(buffer, read);
    pclose(pipe);
  }
  return listed;
}

void VirtualDisplay::End() {
  if (pid_ <= 0) return;
  // Terminated, the server removes its own lock and socket; removing them for it would race
  // with another test's server that takes the number in between. Its clients see the
  // connection drop either way.
  kill(pid_, SIGTERM);
  bool ended = false;
  for (int wait = 0; wait < 500 && !ended; ++wait) {
    ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
    if (!ended) usleep(10000);
  }
  if (!ended) {
    kill(pid_, SIGKILL);  // a stale lock is taken over by the next server
    waitpid(pid_, nullptr, 0);
  }
  pid_ = 0;
}

}  // namespace ui::testing
