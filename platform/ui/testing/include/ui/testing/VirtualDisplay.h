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
  // Ends it at once, as a crash does; the files it would have removed are removed for it, so that
  // they do not pile up, unless another server has taken its number meanwhile (its lock file
  // names that server).
  void End();

 private:
  pid_t pid_ = 0;
  std::string number_;
};

}  // namespace ui::testing
