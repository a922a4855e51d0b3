// What the data objects of the server do alike: the result of a field access, the set that holds
// an object, text fields, the units of fields, the
// result object and the error-information answer. None of these
// sets error information.
#pragma once

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "survey/common/PlainValue.h"
#include "survey/common/SupportErrorInfo.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/DataObjectSet.h"

struct IDataObjectStorage;
struct IScalarReference;

namespace survey {

// A field access as most objects answer it: E_UNEXPECTED when the record could not be read or
// written, else S_OK.
inline HRESULT StorageResult(HRESULT hr) {
  return FAILED(hr) ? E_UNEXPECTED : S_OK;
}

// The set that holds the object whose controlling unknown is `object`. E_NOINTERFACE without
// IDataObject; the failure of DataObjectSet (an object that no set holds) as it came.
HRESULT HoldingSet(IUnknown* object, com::ComPtr<IDataObjectSet>* set);

// The set that holds `object`, asked for I: `unavailable` when the object has no IDataObject, no
// set holds it or the set does not answer I.
template <class I>
HRESULT HoldingSetAs(IUnknown* object, HRESULT unavailable, com::ComPtr<I>* set) {
  com::ComPtr<IDataObjectSet> holder;
  if (FAILED(HoldingSet(object, &holder)) || FAILED(holder.As(set))) return unavailable;
  return S_OK;
}

// Has the set that keeps the record of the object `self` (any interface of it) keep the object
// too, as a layer of it now holds what the record cannot; nothing for an object no set holds.
void KeepInItsSet(IUnknown* self);

// `text` (already cleared by the caller) takes the string `value` holds, moved out of it: a
// value read for its text alone; any other value leaves it null.
void TextOfValue(com::Variant&& value, com::Bstr* text);

// A unit definition operation: the unit of the holding set's field `fieldName`, asked of the
// object's storage (the generic object at the bottom, which finds the field in its set's schema
// without passing through every layer at each unit asked). E_POINTER for a null out, which is
// cleared otherwise; E_FAIL without storage, when no set holds the object, or when the field
// cannot be found or has no unit.
HRESULT FieldUnit(IDataObjectStorage* storage, const char* fieldName, IScalarReference** unit);

// ISurveyResults of a data object: the result object held as given (null takes it away), handed
// out with E_FAIL while none is held; an object given one is kept by its set. A class lists it
// among its interfaces.
class CSurveyResultsSlot : public ISurveyResults {
 public:
  HRESULT SetResults(IUnknown* results) override {
    results_ = results;
    if (results) KeepInItsSet(this);
    return S_OK;
  }
  HRESULT Results(IUnknown** results) override { return GetResults(results_, results); }

 protected:
  ~CSurveyResultsSlot() = default;

 private:
  com::ComPtr<IUnknown> results_;
};

}  // namespace survey
