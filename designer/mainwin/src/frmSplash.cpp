#include "mainwin/frmSplash.h"

#include <algorithm>
#include <cmath>

#include "grid/PictureArtwork.h"
#include "ui/Constants.h"
#include "ui/WindowServices.h"
#include "win/Clock.h"

namespace designer {

namespace {

// The picture's size, in twips.
constexpr int32_t kPictureWidth = 7200;
constexpr int32_t kPictureHeight = 4320;

}  // namespace

frmSplash::frmSplash() : ui::Form("frmSplash") {
  SetBorderStyle(0);
  SetControlBox(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  SetMousePointer(ui::vbHourglass);
  RegisterPictureArtwork();
  imgSplash.SetPicture("Splash");
  imgSplash.Move(0, 0, kPictureWidth, kPictureHeight);
  imgSplash.SetMousePointer(ui::vbHourglass);
  tmrUnloadMe.SetEnabled(false);

  OnLoad = [this] { Form_Load(); };
  OnUnload = [this](int16_t& cancel) { Form_Unload(cancel); };
  OnKeyPress = [this](int32_t&) { ImmediateUnload(); };
  imgSplash.OnClick = [this] { ImmediateUnload(); };
  tmrUnloadMe.OnTimer = [this] { tmrUnloadMe_Timer(); };
}

void frmSplash::Form_Load() {
  // The display time is measured on the monotonic clock: by the time of day, a display that
  // spans midnight would wait about a day.
  m_dStartTime = win::MonotonicSeconds();
  m_bImmediate = false;
  tmrUnloadMe.SetEnabled(false);
  Move(Left(), Top(), imgSplash.Width(), imgSplash.Height());
  ui::SetWindowPos(hWnd(), win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  SetVisible(true);
  Refresh();
}

void frmSplash::Form_Unload(int16_t& cancel) {
  if (!m_bImmediate) {
    const double elapsed = win::MonotonicSeconds() - m_dStartTime;
    if (elapsed < kMinimumDisplaySeconds) {
      m_bImmediate = true;
      // An interval that rounds to 0 would stop the timer and leave the splash on screen: the
      // deferral waits at least 1 ms.
      const double milliseconds = std::nearbyint((kMinimumDisplaySeconds - elapsed) * 1000);
      tmrUnloadMe.SetInterval(std::max(1, static_cast<int32_t>(milliseconds)));
      tmrUnloadMe.SetEnabled(true);
      cancel = 1;
      return;
    }
  }
  tmrUnloadMe.SetEnabled(false);
}

void frmSplash::tmrUnloadMe_Timer() {
  tmrUnloadMe.SetEnabled(false);
  Unload();
}

void frmSplash::ImmediateUnload() {
  m_bImmediate = true;
  Unload();
}

}  // namespace designer
