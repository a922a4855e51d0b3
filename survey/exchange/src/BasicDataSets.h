// The basic data sets, each around the survey core's generic set: points, instrument setups,
// polar measurements and operation codes. The coordinate and survey feature sets, which answer
// operations of their own, have headers of their own.
#pragma once

#include "DataObjectSetBase.h"
#include "DataSetSchemas.h"
#include "ExchangeClassScript.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataSetKind.h"

namespace survey {

class CPointDataSet : public CDataObjectSetBase<IPointDataSet>,
                      public ExchangeClass<"PointDataSet", CLSID_PointDataSet> {
 public:
  CPointDataSet()
      : CDataObjectSetBase(surveycore::kClsidPrivateDataSet, CLSID_PointData,
                           kDataSetKindSurveyPoint) {}
};

class CInstrmntSetpDataSet
    : public CDataObjectSetBase<IInstrmntSetpDataSet>,
      public ExchangeClass<"InstrmntSetpDataSet", CLSID_InstrmntSetpDataSet> {
 public:
  CInstrmntSetpDataSet()
      : CDataObjectSetBase(surveycore::kClsidPrivateDataSet, CLSID_InstrumentSetupData,
                           kDataSetKindInstrumentSetup) {}
  HRESULT FinalConstruct() override { return BuildSchema(kInstrumentSetupSchema); }
};

// The version-independent key's default value is the bare class name.
class CPolarMeasDataSet : public CDataObjectSetBase<IPolarMeasDataSet>,
                          public ExchangeClass<"PolarMeasDataSet", CLSID_PolarMeasDataSet, ""> {
 public:
  CPolarMeasDataSet()
      : CDataObjectSetBase(surveycore::kClsidPrivateDataSet, CLSID_PolarMeasData,
                           kDataSetKindPolarMeasurement) {}
  HRESULT FinalConstruct() override { return BuildSchema(kPolarMeasurementSchema); }
};

class COpCodeDataSet : public CDataObjectSetBase<IOpCodeDataSet>,
                       public ExchangeClass<"OpCodeDataSet", CLSID_OpCodeDataSet> {
 public:
  COpCodeDataSet()
      : CDataObjectSetBase(surveycore::kClsidPrivateDataSet, CLSID_OperationCodeData,
                           kDataSetKindOperationCode) {}
};

}  // namespace survey
