/*
 * Makes chosen operations fail on chosen calls. Arm queues a plan under an operation's name, and
 * the operation asks for its failure by that name on each call, which counts down the plan and may
 * return an error. The mutex guards the plans; `armed_` repeats their number and must be stored
 * again whenever a plan is added or removed.
 */
#include "com/FailureInjection.h"

#include "com/ComError.h"

namespace com {

void FailureSet::Arm(std::string operation, HRESULT hr, int nth, int times,
                     std::string description) {
  if (times == 0) return;
  std::lock_guard lock(mutex_);
  // `pass` is the number of calls let through first: nth 3 gives 2, so the third call fails, while
  // nth 1 or less fails the next one.
  plans_.push_back(
      Plan{std::move(operation), hr, nth > 1 ? nth - 1 : 0, times, std::move(description)});
  armed_.store(static_cast<int>(plans_.size()), std::memory_order_release);
}

void FailureSet::Clear(std::string_view operation) {
  std::lock_guard lock(mutex_);
  std::erase_if(plans_, [&](const Plan& plan) { return plan.operation == operation; });
  armed_.store(static_cast<int>(plans_.size()), std::memory_order_release);
}

void FailureSet::Clear() {
  std::lock_guard lock(mutex_);
  plans_.clear();
  armed_.store(0, std::memory_order_release);
}

std::optional<InjectedFailure> FailureSet::TakeArmed(std::string_view operation) {
  std::lock_guard lock(mutex_);
  // Only the operation's first plan counts the call: the others wait their turn.
  auto plan = plans_.begin();
  while (plan != plans_.end() && plan->operation != operation) ++plan;
  if (plan == plans_.end()) return std::nullopt;
  if (plan->pass > 0) {
    --plan->pass;
    return std::nullopt;
  }
  InjectedFailure failure{plan->hr, plan->description};
  // A negative `times` is never counted down, so such a plan lasts until cleared.
  if (plan->times > 0 && --plan->times == 0) {
    plans_.erase(plan);
    armed_.store(static_cast<int>(plans_.size()), std::memory_order_release);
  }
  // A plan armed with a success code uses up its calls but reports nothing, which can space out
  // the plans behind it.
  if (SUCCEEDED(failure.hr)) return std::nullopt;
  return failure;
}

constinit FailureSet detail::processFailures;

void ThrowIfInjected(std::string_view operation) {
  auto failure = TakeFailure(operation);
  if (!failure) return;
  std::string source(operation);
  if (failure->description.empty()) failure->description = source + " failed";
  throw ComError(failure->hr, std::move(failure->description), std::move(source));
}

namespace testing {

void FailCall(std::string operation, HRESULT hr, int nth, int times, std::string description) {
  Failures().Arm(std::move(operation), hr, nth, times, std::move(description));
}

void ClearFailures() {
  Failures().Clear();
}

}  // namespace testing
}  // namespace com
