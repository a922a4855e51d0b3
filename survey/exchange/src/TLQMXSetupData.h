// CTLQMXSetupData: a total-station setup of a TL setup set ("ovraSurveyDX.TLQMXSetupData.1"),
// around an instrument setup data object: the survey core's setup (IQMXSetup, also answered as
// IQMXSetup2) with its name and remarks in the record.
#pragma once

#include "ExchangeClassScript.h"
#include "QMXDataObject.h"
#include "survey/types/DataObjects.h"
#include "surveycore/InstrumentSetup.h"

namespace survey {

class CTLQMXSetupData : public CQMXDataObject<IInstrumentSetup, 1, ITLQMXSetupData, IQMXSetup2,
                                              CSupportErrorInfoFor<ITLQMXSetupData>>,
                        public ExchangeClass<"TLQMXSetupData", CLSID_TLQMXSetupData> {
 public:
  static constexpr int32_t kNameField = 0;

  // IQMXSetup
  HRESULT SetName(const com::Bstr& name) override { return PutTextField(kNameField, name); }
  HRESULT Name(com::Bstr* name) override { return GetTextField(kNameField, name); }
  HRESULT Reserved1(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved2(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved3(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved4(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved5(const com::Variant&) override { return E_NOTIMPL; }
  // The name, then the source's remarks and date (IQMXObjectInfo). E_INVALIDARG for a null
  // source; E_UNEXPECTED at the first failing step or without IQMXObjectInfo, what was copied
  // before kept.
  HRESULT CopyFrom(IQMXSetup* other) override;

 private:
  const CLSID& InnerClass() const override { return CLSID_InstrumentSetupData; }
};

}  // namespace survey
