// CInstrumentSetupData: an instrument setup of a setup set ("ovraSurveyDX.InstrumentSetupData.1"):
// the instrument height and date in its record, the two a-priori standard deviations and the
// result object in members of its own, not stored in the set.
#pragma once

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "survey/common/StdDevInstrumentSetup.h"
#include "survey/types/DataObjects.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/InstrumentSetup.h"

namespace survey {

class CInstrumentSetupData
    : public CDataObjectBase<IInstrumentSetupData, IInstrumentSetup, CStdDevInstrumentSetup,
                             CSurveyResultsSlot, IInstrumentSetupUnitDef,
                             CSupportErrorInfoFor<IInstrumentSetupData>>,
      public ExchangeClass<"InstrumentSetupData", CLSID_InstrumentSetupData> {
 public:
  static constexpr int32_t kInstrumentHeightField = 0;
  static constexpr int32_t kDateField = 1;

  // IInstrumentSetup; field failures give E_UNEXPECTED.
  HRESULT SetInstrumentHeight(const com::Variant& v) override;
  HRESULT InstrumentHeight(com::Variant* v) override;
  HRESULT SetDate(const com::Variant& v) override;
  HRESULT Date(com::Variant* v) override;
  // E_POINTER for a null source; E_UNEXPECTED at the first failing step.
  HRESULT CopyFrom(IInstrumentSetup* other) override;
  using CStdDevInstrumentSetup::CopyFrom;

  // IInstrumentSetupUnitDef: the unit of the set's "InstrumentHeight".
  HRESULT InstrumentHeightUnit(IScalarReference** unit) override;

 private:
  const CLSID& InnerClass() const override { return surveycore::kClsidPrivateDataObject; }
};

}  // namespace survey
