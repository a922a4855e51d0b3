/*
 * Stays registered with the message pump for its whole life and answers when its next tick is due.
 * A tick needs the timer enabled, an interval above 0 and a loaded form. Setting the interval or
 * the enabled state starts the wait anew.
 */
#include "ui/Timer.h"

#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/Form.h"
#include "ui/MessagePump.h"

namespace ui {

Timer::Timer(Control& container, std::string name) : Control(container, std::move(name)) {
  SetVisible(false);
  SetTabStop(false);
  Pump().AddTimer(*this);
  Restart();
}

Timer::~Timer() {
  Pump().RemoveTimer(*this);
}

void Timer::SetInterval(int32_t milliseconds) {
  if (milliseconds < 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
  interval_ = milliseconds;
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  Control::SetEnabled(enabled);
  Restart();
}

void Timer::Restart() {
  due_ = MessagePump::NowMilliseconds() + interval_;
  firstTickPending_ = true;
}

bool Timer::IsDue(double nowMilliseconds) const {
  return Enabled() && interval_ > 0 && ParentForm().IsLoaded() && nowMilliseconds >= due_;
}

std::optional<double> Timer::DueAt() const {
  if (!Enabled() || interval_ <= 0 || !ParentForm().IsLoaded()) return std::nullopt;
  return due_;
}

bool Timer::AwaitsFirstTick() const {
  return Enabled() && interval_ > 0 && ParentForm().IsLoaded() && firstTickPending_;
}

void Timer::Fire(double nowMilliseconds) {
  // Counted from the actual time, so late ticks are not made up: with interval 100, due at 1000
  // and fired at 1030, the next is 1130. Set before the event, so changes made by the handler
  // stand.
  due_ = nowMilliseconds + interval_;
  firstTickPending_ = false;
  Raise(OnTimer);
}

}  // namespace ui
