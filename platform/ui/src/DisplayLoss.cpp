#include "ui/DisplayLoss.h"

#include <cstdio>
#include <cstdlib>

#include "ui/Display.h"

namespace ui {
namespace {

struct Loss {
  bool runOn = false;
  bool gone = false;
};

Loss& TheLoss() {
  static Loss loss;
  return loss;
}

}  // namespace

void SetRunOnWhenDisplayGoes(bool runOn) {
  TheLoss().runOn = runOn;
}

void DisplayWentAway() {
  if (!TheLoss().runOn) {
    std::fputs("The display went away.\n", stderr);
    // Through the exit a display set guards (ui/Display.h), as the toolkit's own exit.
    std::exit(1);
  }
  std::fputs("The display went away: running without it.\n", stderr);
  TheLoss().gone = true;
  SetDisplay(nullptr);
}

bool DisplayGone() {
  return TheLoss().gone;
}

}  // namespace ui
