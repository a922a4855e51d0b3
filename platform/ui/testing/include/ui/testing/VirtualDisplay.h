// VirtualDisplay: an X server of a test's own (Xvfb), ended on demand or with the test. The
// server picks a free display and says which once it takes connections: a number guessed from
// the socket files could be taken by another test's server at the same moment.
#pragma once

#include <sys/types.h>

#include <string>

namespace ui::testing {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N"; "" when no X server could start.
  std::string Name() const;
  // Its windows as xwininfo lists them (-root -tree), with their titles; "" without xwininfo.
  std::string Windows() const;
  // Ends it at once: its clients lose their connection as in a crash, and it removes its own
  // lock and socket files.
  void End();

 private:
  pid_t pid_ = 0;
  std::string number_;
};

}  // namespace ui::testing
