/*
 * Hands out one recorder shared by the whole program, built on first use.
 */
#include "ui/Recorder.h"

namespace ui {

Recorder& Records() {
  static Recorder recorder;
  return recorder;
}

}  // namespace ui
