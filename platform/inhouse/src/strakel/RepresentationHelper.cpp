/*
 * Finds the rule a representation uses by going from the representation to its class, on to the
 * class's rules, and looking up the representation's rule id there.
 */
#include "strakel/RepresentationHelper.h"

#include "com/OutParam.h"

namespace strakel {

RepresentationHelper::RepresentationHelper(IRepresentation* representation)
    : representation_(representation) {}

HRESULT RepresentationHelper::get_RepresentationRule(IRepresentationRule** rule) const {
  if (HRESULT hr = com::CheckOut(rule); FAILED(hr)) return hr;
  if (!representation_) return E_POINTER;
  com::ComPtr<IRepresentationClass> repClass;
  // S_FALSE marks a step that succeeded without yielding an object, so a result that is not a
  // failure does not prove that a rule was delivered.
  if (HRESULT hr = representation_->RepresentationClass(repClass.ReleaseAndGetAddressOf());
      FAILED(hr) || !repClass)
    return FAILED(hr) ? hr : S_FALSE;
  LONG ruleId = 0;
  if (HRESULT hr = representation_->RuleID(&ruleId); FAILED(hr)) return hr;
  com::ComPtr<IRepresentationRules> rules;
  if (HRESULT hr = repClass->Rules(rules.ReleaseAndGetAddressOf()); FAILED(hr) || !rules)
    return FAILED(hr) ? hr : S_FALSE;
  return rules->Rule(ruleId, rule);
}

}  // namespace strakel
