// frmSplash: the splash window, shown first while the program starts and kept on screen for at
// least 1.5 seconds: an ordinary unload before then is deferred to that moment, while a key, a
// click on the picture or ImmediateUnload remove the window at once.
#pragma once

#include <cstdint>

#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Timer.h"

namespace designer {

class frmSplash : public ui::Form {
 public:
  static constexpr double kMinimumDisplaySeconds = 1.5;

  frmSplash();

  // Unloads the window without waiting.
  void ImmediateUnload();

  ui::Image imgSplash{*this, "imgSplash"};
  ui::Timer tmrUnloadMe{*this, "tmrUnloadMe"};

 private:
  void Form_Load();
  void Form_Unload(int16_t& cancel);
  void tmrUnloadMe_Timer();

  // When the window was loaded, on the monotonic clock, in seconds.
  double m_dStartTime = 0;
  // Set: the window unloads without waiting.
  bool m_bImmediate = false;
};

}  // namespace designer
