// The TL sets without operations of their own, each around the basic set of its kind with the
// fields it adds: coordinates with remarks, instrument setups with names and remarks, and polar
// measurements with the instrument's readings. The TL point set has a header of its own.
#pragma once

#include "DataObjectSetBase.h"
#include "DataSetSchemas.h"
#include "ExchangeClassScript.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataSetKind.h"

namespace survey {

class CTLCoordDataSet : public CDataObjectSetBase<ITLCoordDataSet>,
                        public ExchangeClass<"TLCoordDataSet", CLSID_TLCoordDataSet> {
 public:
  CTLCoordDataSet()
      : CDataObjectSetBase(CLSID_CoordDataSet, CLSID_TLCoordData, kDataSetKindCoordinate) {}
  HRESULT FinalConstruct() override { return BuildSchema(kTLCoordinateSchema); }
};

class CTLQMXSetupDataSet : public CDataObjectSetBase<ITLQMXSetupDataSet>,
                           public ExchangeClass<"TLQMXSetupDataSet", CLSID_TLQMXSetupDataSet> {
 public:
  CTLQMXSetupDataSet()
      : CDataObjectSetBase(CLSID_InstrmntSetpDataSet, CLSID_TLQMXSetupData,
                           kDataSetKindInstrumentSetup) {}
  HRESULT FinalConstruct() override { return BuildSchema(kTLSetupSchema); }
};

class CTLQMXMeasDataSet : public CDataObjectSetBase<ITLQMXMeasDataSet>,
                          public ExchangeClass<"TLQMXMeasDataSet", CLSID_TLQMXMeasDataSet> {
 public:
  CTLQMXMeasDataSet()
      : CDataObjectSetBase(CLSID_PolarMeasDataSet, CLSID_TLQMXMeasData,
                           kDataSetKindPolarMeasurement) {}
  HRESULT FinalConstruct() override { return BuildSchema(kTLMeasurementSchema); }
};

}  // namespace survey
