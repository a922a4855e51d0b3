/*
 * Forwards name, description and settings to the wrapped rule; without a rule the texts are empty
 * and the settings are only kept.
 */
#include "foundation/BuilderRuleProxy.h"

#include "com/ComError.h"

namespace designer {

HRESULT BuilderRuleProxy::FinalConstruct() {
  com::ComPtr<com::PropertySet> empty;
  HRESULT hr = com::MakeObject(&empty);
  settings_ = empty;
  return hr;
}

// The settings are stored before the rule is asked, so a failure thrown here leaves them held
// though the rule has not applied them.
void BuilderRuleProxy::SetPropertySet(IPropertySet* settings) {
  settings_ = settings;
  if (!rule_) return;
  com::ComPtr<IUnknown> diagramClass;
  com::ThrowIfFailed(rule_->DiagramClass(diagramClass.ReleaseAndGetAddressOf()));
  com::ThrowIfFailed(rule_->ApplyPropertySet(diagramClass.Get(), settings));
}

std::string BuilderRuleProxy::Name() const {
  if (!rule_) return "";
  com::Bstr name;
  com::ThrowIfFailed(rule_->Name(&name));
  return name.str();
}

std::string BuilderRuleProxy::Description() const {
  if (!rule_) return "";
  com::Bstr description;
  com::ThrowIfFailed(rule_->Description(&description));
  return description.str();
}

}  // namespace designer
