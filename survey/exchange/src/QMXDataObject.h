// CQMXDataObject: what the total-station setup and measurement data objects share: the survey
// core's IQMXObjectInfo, whose remarks are a field of the record and whose date is the date of
// the basic object inside (`Dated`, IInstrumentSetup or IPolarMeasurement), and the text fields.
#pragma once

#include <cstdint>
#include <utility>

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "surveycore/QmxObjects.h"

namespace survey {

template <class Dated, int32_t RemarksField, class... OwnInterfaces>
class CQMXDataObject : public CDataObjectBase<OwnInterfaces..., IQMXObjectInfo> {
 public:
  // IQMXObjectInfo. The date is the basic object's, reached through the controlling unknown (E_FAIL
  // when it cannot be); its operation's result is returned.
  HRESULT SetDate(const com::Variant& value) override {
    com::ComPtr<Dated> dated;
    if (FAILED(com::QueryTo(this->ControllingUnknown(), &dated))) return E_FAIL;
    return dated->SetDate(value);
  }
  HRESULT Date(com::Variant* value) override {
    com::ComPtr<Dated> dated;
    if (FAILED(com::QueryTo(this->ControllingUnknown(), &dated))) return E_FAIL;
    return dated->Date(value);
  }
  HRESULT SetRemarks(const com::Bstr& text) override { return PutTextField(RemarksField, text); }
  HRESULT Remarks(com::Bstr* text) override { return GetTextField(RemarksField, text); }

 protected:
  // A text stored as a string VARIANT; E_UNEXPECTED when the field cannot be written.
  HRESULT PutTextField(int32_t field, const com::Bstr& text) {
    return this->PutOwnField(field, com::Variant(text));
  }
  // E_INVALIDARG for a null out, which is cleared otherwise; E_UNEXPECTED when the field cannot
  // be read; a copy of the text only when the field holds a string, else null and S_OK.
  HRESULT GetTextField(int32_t field, com::Bstr* text) {
    if (!text) return E_INVALIDARG;
    *text = com::Bstr();
    com::Variant value;
    if (FAILED(this->GetFieldValue(field, &value))) return E_UNEXPECTED;
    TextOfValue(std::move(value), text);
    return S_OK;
  }
};

}  // namespace survey
