// Timer: raises Timer every Interval milliseconds while enabled, from the pump only (see
// MessagePump). Enabling it, or setting its interval while enabled, starts a new interval.
// Invisible at run time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/Control.h"

namespace ui {

class Timer : public Control {
 public:
  Timer(Control& container, std::string name);
  ~Timer() override;

  std::string_view ClassName() const override { return "Timer"; }
  bool HasGeometry() const override { return false; }

  int32_t Interval() const { return interval_; }
  // Milliseconds; 0 stops the timer, a negative value is refused (error 380).
  void SetInterval(int32_t milliseconds);
  void SetEnabled(bool enabled) override;

  std::function<void()> OnTimer;

 private:
  friend class MessagePump;
  bool IsDue(double nowMilliseconds) const;
  // When the timer falls due next; nullopt while it cannot fire.
  std::optional<double> DueAt() const;
  // Started (enabled, or its interval set while enabled) and not fired since.
  bool AwaitsFirstTick() const;
  void Fire(double nowMilliseconds);
  void Restart();

  int32_t interval_ = 0;
  double due_ = 0;
  bool firstTickPending_ = false;
};

}  // namespace ui
