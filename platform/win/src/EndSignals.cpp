/*
 * Turns SIGINT, SIGTERM and SIGHUP into a flag to poll and a byte in a pipe whose read end a
 * waiting loop can watch. A further signal before ClearEndRequest gets its default action.
 */
#include "win/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace win {
namespace {

volatile std::sig_atomic_t requestedBy = 0;
int wake[2] = {-1, -1};

extern "C" void OnEndSignal(int signal) {
  if (requestedBy) {
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raised one takes effect on return.
    std::raise(signal);
    return;
  }
  requestedBy = signal;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake[1], &byte, 1);
}

}  // namespace

void InstallEndSignalHandlers() {
  // Non-blocking ends keep the handler from waiting on a full pipe and let ClearEndRequest stop
  // once it is empty.
  if (wake[0] < 0 && ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool EndRequested() {
  return requestedBy != 0;
}

int EndRequestSignal() {
  return requestedBy;
}

void ClearEndRequest() {
  char bytes[16];
  while (wake[0] >= 0 && ::read(wake[0], bytes, sizeof bytes) > 0) {
  }
  requestedBy = 0;
}

int EndRequestDescriptor() {
  return wake[0];
}

}  // namespace win
