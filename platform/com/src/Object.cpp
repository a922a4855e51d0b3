/*
 * Holds the process-wide object counter and tells whether two interface pointers belong to one
 * object.
 */
#include "com/Object.h"

namespace com {

namespace detail {
std::atomic<long>& LiveObjectCount() {
  static std::atomic<long> count{0};
  return count;
}
}  // namespace detail

bool IsSameObject(IUnknown* a, IUnknown* b) {
  if (!a || !b) return a == b;
  ComPtr<IUnknown> ua, ub;
  // An object may have a different address per interface; only its IUnknown pointer identifies it.
  if (FAILED(a->QueryInterface(IUnknown::kIid, ua.ReleaseAndGetVoidAddress()))) return false;
  if (FAILED(b->QueryInterface(IUnknown::kIid, ub.ReleaseAndGetVoidAddress()))) return false;
  return ua.Get() == ub.Get();
}

}  // namespace com
