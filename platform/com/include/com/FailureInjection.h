// Failure injection: tests make the n-th call of a named operation fail with a
// given result, in any stand-in.
//
// A stand-in asks at the start of an operation whether a failure is armed for
// it (`TakeFailure`, or `ThrowIfInjected` inside a `ComCall`), by a name of the
// form "<Interface>.<Member>" or "<Function> <argument>" (see
// docs/architecture.md for the names in use). The process-wide set lives in
// platform_com, so a host and every server it loads share it; an object whose
// outcomes a test scripts through the object itself (a workspace, a memory
// stream) holds a `FailureSet` of its own.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "com/HResult.h"

namespace com {

struct InjectedFailure {
  HRESULT hr = S_OK;
  std::string description;  // may be empty: the stand-in words the failure
};

// The armed failures of named operations. Thread-safe.
class FailureSet {
 public:
  // Lets `nth - 1` calls of `operation` pass, then fails `times` calls with `hr`
  // (-1: every call until cleared; a success code lets them run as usual).
  // Plans armed for one operation take turns: a later one starts counting when
  // the earlier ones are spent.
  void Arm(std::string operation, HRESULT hr, int nth = 1, int times = 1,
           std::string description = {});
  // Disarms every plan of `operation`.
  void Clear(std::string_view operation);
  void Clear();

  // Counts a call of `operation`: the failure due now, if any. Inline, as most calls find
  // nothing armed: hot stand-ins (a variant copy) ask on every call.
  std::optional<InjectedFailure> Take(std::string_view operation) {
    if (Empty()) return std::nullopt;
    return TakeArmed(operation);
  }
  // As Take, for a stand-in that answers a bare code: the failure's code, else S_OK.
  HRESULT TakeResult(std::string_view operation) {
    if (Empty()) return S_OK;
    auto failure = TakeArmed(operation);
    return failure ? failure->hr : S_OK;
  }
  // True when nothing is armed (a cheap check before building a name). Relaxed: a plan armed
  // meanwhile is read under the mutex.
  bool Empty() const { return armed_.load(std::memory_order_relaxed) == 0; }

 private:
  struct Plan {
    std::string operation;
    HRESULT hr;
    int pass;   // calls to let through first
    int times;  // failing calls left; -1: unlimited
    std::string description;
  };

  std::optional<InjectedFailure> TakeArmed(std::string_view operation);

  mutable std::mutex mutex_;
  std::vector<Plan> plans_;  // in the order armed
  std::atomic<int> armed_{0};
};

namespace detail {
// Made before any code runs, so that the hot stand-ins reach it without a call or a guard.
extern FailureSet processFailures;
}  // namespace detail

// The process-wide set.
inline FailureSet& Failures() {
  return detail::processFailures;
}

// Counts a call of `operation` in the process-wide set.
inline std::optional<InjectedFailure> TakeFailure(std::string_view operation) {
  return Failures().Take(operation);
}

// As TakeFailure: the due failure's code, else S_OK.
inline HRESULT InjectedResult(std::string_view operation) {
  return Failures().TakeResult(operation);
}

// Counts a call of `operation` and throws a due failure as `ComError` with the
// armed description (or "<operation> failed") and `operation` as source.
void ThrowIfInjected(std::string_view operation);

// A base for objects whose operations a test makes fail through the object itself (one layer of
// several, one view): the object's own set, armed through `Failures()`.
class ObjectFailures {
 public:
  FailureSet& Failures() { return failures_; }

 protected:
  // Counts a call of `operation` of this object: the due failure's code, else S_OK.
  HRESULT InjectedResult(std::string_view operation) { return failures_.TakeResult(operation); }

 private:
  FailureSet failures_;
};

namespace testing {
// Arms the process-wide set (see `FailureSet::Arm`).
void FailCall(std::string operation, HRESULT hr, int nth = 1, int times = 1,
              std::string description = {});
// Disarms everything in the process-wide set.
void ClearFailures();
}  // namespace testing

}  // namespace com
