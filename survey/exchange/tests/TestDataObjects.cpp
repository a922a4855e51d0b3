/*
 * Builds ten COM classes from one template, which takes the probe interface, the class's own
 * identifier and the identifier of the object it wraps. The probe calls go straight to the field
 * functions of CDataObjectBase. RegisterTestDataObjects has to run before a test creates a TL
 * object, because the object inside it is one of the basic classes registered here.
 */
#include "TestDataObjects.h"

#include "DataObjectBase.h"
#include "com/ClassDeclaration.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey::testing {
namespace {

template <class Probe, GUID Clsid, GUID InnerClass>
class TestDataObject : public CDataObjectBase<Probe> {
 public:
  static constexpr GUID kClsid = Clsid;
  TestDataObject() : CDataObjectBase<Probe>(InnerClass) {}

  CLSID LayerClass() override { return Clsid; }
  // The base depends on Probe, so without this-> the compiler would not look for FieldBase there.
  int32_t LayerFieldBase() override { return this->FieldBase(); }
  HRESULT OwnValue(int32_t index, com::Variant* value) override {
    return this->GetFieldValue(index, value);
  }
  HRESULT SetOwnValue(int32_t index, const com::Variant& value) override {
    return this->PutFieldValue(index, value);
  }
};

template <GUID Clsid>
using Basic = TestDataObject<IBasicLayerProbe, Clsid, surveycore::kClsidPrivateDataObject>;
// For example, CLSID_TLPointData wraps CLSID_PointData, which wraps kClsidPrivateDataObject,
// giving three nested objects.
template <GUID Clsid, GUID InnerClass>
using TL = TestDataObject<ITLLayerProbe, Clsid, InnerClass>;

}  // namespace

void RegisterTestDataObjects() {
  for (const com::ClassInfo& info : {
           com::ClassInfoOf<Basic<CLSID_PointData>>(),
           com::ClassInfoOf<Basic<CLSID_CoordData>>(),
           com::ClassInfoOf<Basic<CLSID_InstrumentSetupData>>(),
           com::ClassInfoOf<Basic<CLSID_PolarMeasData>>(),
           com::ClassInfoOf<Basic<CLSID_OperationCodeData>>(),
           com::ClassInfoOf<Basic<CLSID_SurveyFeatureData>>(),
           com::ClassInfoOf<TL<CLSID_TLPointData, CLSID_PointData>>(),
           com::ClassInfoOf<TL<CLSID_TLCoordData, CLSID_CoordData>>(),
           com::ClassInfoOf<TL<CLSID_TLQMXSetupData, CLSID_InstrumentSetupData>>(),
           com::ClassInfoOf<TL<CLSID_TLQMXMeasData, CLSID_PolarMeasData>>(),
       })
    com::RegisterClass(info);
}

long LiveComObjects() {
  return com::detail::LiveObjectCount();
}

}  // namespace survey::testing
