/*
 * Hands out the held rule only if it still answers a call; otherwise the failure is shown and null
 * returned.
 */
#include "foundation/RuleTypeWrapper.h"

#include "com/ComError.h"
#include "foundation/FailureBox.h"

namespace designer {

com::ComPtr<IVxBuilderRule> RuleTypeWrapper::Object() const {
  if (!object_) return nullptr;
  try {
    com::Bstr name;
    // The name is discarded; only the call's success matters.
    com::ThrowIfFailed(object_->Name(&name));
    return object_;
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15008, "RuleTypeWrapper.Object"));
    return nullptr;
  }
}

}  // namespace designer
