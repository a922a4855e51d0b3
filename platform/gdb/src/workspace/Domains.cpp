/*
 * Decides whether a value belongs to an attribute domain, and keeps the codes or limits behind
 * that decision. The coded value domain holds code and name pairs in the order they were added;
 * its membership test, insertion and deletion all search through FindCode, so they agree on what
 * counts as the same code. The range domain holds two variants, and an empty one leaves its side
 * unbounded.
 */
#include "workspace/Domains.h"

#include "com/ComError.h"
#include "com/OutParam.h"

namespace gdb {

namespace {
// Values compare as the variant comparison does (numbers by value).
bool Same(const com::Variant& a, const com::Variant& b) {
  return VarCmp(&a, &b, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
}
}  // namespace

int CodedValueDomain::FindCode(const com::Variant& value) const {
  for (size_t i = 0; i < codes_.size(); ++i)
    if (Same(codes_[i].first, value)) return static_cast<int>(i);
  return -1;
}

HRESULT CodedValueDomain::MemberOf(const com::Variant& value, VARIANT_BOOL* member) {
  return com::Out(member, FindCode(value) >= 0 ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT CodedValueDomain::CodeCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(codes_.size()));
}

HRESULT CodedValueDomain::Name(int32_t index, com::Bstr* name) {
  if (index < 0 || static_cast<size_t>(index) >= codes_.size()) return E_INVALIDARG;
  return com::Out(name, codes_[static_cast<size_t>(index)].second);
}

HRESULT CodedValueDomain::Value(int32_t index, com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= codes_.size()) return E_INVALIDARG;
  return VariantCopy(value, &codes_[static_cast<size_t>(index)].first);
}

HRESULT CodedValueDomain::AddCode(const com::Variant& value, const com::Bstr& name) {
  if (value.IsEmpty() || value.IsNull()) return E_INVALIDARG;
  // A code already in the list is renamed in place, which keeps codes unique and positions stable:
  // adding 1 as "A" and then 1 as "B" leaves one entry named "B".
  if (int at = FindCode(value); at >= 0) {
    codes_[static_cast<size_t>(at)].second = name.str();
    return S_OK;
  }
  codes_.emplace_back(value, name.str());
  return S_OK;
}

HRESULT CodedValueDomain::DeleteCode(const com::Variant& value) {
  int at = FindCode(value);
  if (at < 0) return E_INVALIDARG;
  // Later codes move down by one, so indexes a caller obtained before this are stale.
  codes_.erase(codes_.begin() + at);
  return S_OK;
}

HRESULT RangeDomain::MemberOf(const com::Variant& value, VARIANT_BOOL* member) {
  if (HRESULT hr = com::CheckOut(member); FAILED(hr)) return hr;
  *member = VARIANT_FALSE;
  com::Variant number;
  // A value that cannot become a double is simply not a member; the call still succeeds.
  if (FAILED(VariantChangeType(&number, &value, 0, VT_R8))) return S_OK;
  // Both limits are inclusive: with 0 and 10, the value 10 compares equal and passes, while 10.5
  // compares greater and fails.
  bool aboveMin = min_.IsEmpty() || VarCmp(&number, &min_, LOCALE_USER_DEFAULT, 0) != VARCMP_LT;
  bool belowMax = max_.IsEmpty() || VarCmp(&number, &max_, LOCALE_USER_DEFAULT, 0) != VARCMP_GT;
  *member = aboveMin && belowMax ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT RangeDomain::MinValue(com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  return VariantCopy(value, &min_);
}
HRESULT RangeDomain::SetMinValue(const com::Variant& value) {
  return VariantCopy(&min_, &value);
}
HRESULT RangeDomain::MaxValue(com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  return VariantCopy(value, &max_);
}
HRESULT RangeDomain::SetMaxValue(const com::Variant& value) {
  return VariantCopy(&max_, &value);
}

}  // namespace gdb
