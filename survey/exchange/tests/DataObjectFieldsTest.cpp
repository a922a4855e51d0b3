// Where each value of the data objects lives: put through its interface, it is the set's field at
// the layer's field base plus its own index, and a value put into that field reads back through
// the interface.
#include <gtest/gtest.h>

#include <functional>

#include "FieldoraServer.h"
#include "com/ClassRegistry.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

// A value's put and get as a host calls them, on the interface the row names.
struct Access {
  // Both functions take a plain IUnknown, so rows for different interfaces and value types fit in
  // one table and run through one loop.
  std::function<HRESULT(IUnknown*, const com::Variant&)> put;
  std::function<HRESULT(IUnknown*, com::Variant*)> get;
  com::Variant sample;
};

// Queries the object for the interface a row names. A failure is recorded in the test and gives
// null, which the callers turn into E_NOINTERFACE instead of calling through a null pointer.
template <class I>
com::ComPtr<I> AsInterface(IUnknown* object) {
  com::ComPtr<I> as;
  // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so cannot be used
  // in a function that returns a pointer.
  EXPECT_EQ(com::QueryTo(object, &as), S_OK);
  return as;
}

template <class I, class Base>
Access Value(HRESULT (Base::*put)(const com::Variant&), HRESULT (Base::*get)(com::Variant*),
             double sample) {
  return {[put](IUnknown* o, const com::Variant& v) {
            auto as = AsInterface<I>(o);
            return as ? (static_cast<Base*>(as.Get())->*put)(v) : E_NOINTERFACE;
          },
          [get](IUnknown* o, com::Variant* v) {
            auto as = AsInterface<I>(o);
            return as ? (static_cast<Base*>(as.Get())->*get)(v) : E_NOINTERFACE;
          },
          com::Variant(sample)};
}

template <class I, class Base>
Access Text(HRESULT (Base::*put)(const com::Bstr&), HRESULT (Base::*get)(com::Bstr*)) {
  return {[put](IUnknown* o, const com::Variant& v) {
            auto as = AsInterface<I>(o);
            // Reads the string member without checking the variant's type, so this put must be
            // given only string samples such as the one below.
            return as ? (static_cast<Base*>(as.Get())->*put)(v.bstrVal) : E_NOINTERFACE;
          },
          [get](IUnknown* o, com::Variant* v) {
            auto as = AsInterface<I>(o);
            // Starts as a null string, so a getter that fails or finds no text yields a variant
            // without the sample's text.
            com::Bstr text;
            HRESULT hr = as ? (static_cast<Base*>(as.Get())->*get)(&text) : E_NOINTERFACE;
            *v = com::Variant(text);
            return hr;
          },
          com::Variant("text")};
}

// For the on/off values, whose getters and setters use a 16-bit integer instead of a variant. The
// result is wrapped in a variant again so that the loop can compare it like any other.
template <class I>
Access Switch(HRESULT (I::*put)(int16_t), HRESULT (I::*get)(int16_t*)) {
  return {[put](IUnknown* o, const com::Variant& v) {
            auto as = AsInterface<I>(o);
            // Reads the 16-bit member directly, which fits only because the sample is built from
            // an int16_t. The same type matters in the field, since the getter answers 0 for any
            // other.
            return as ? (as.Get()->*put)(v.iVal) : E_NOINTERFACE;
          },
          [get](IUnknown* o, com::Variant* v) {
            auto as = AsInterface<I>(o);
            int16_t on = 0;
            HRESULT hr = as ? (as.Get()->*get)(&on) : E_NOINTERFACE;
            *v = com::Variant(on);
            return hr;
          },
          com::Variant(int16_t{1})};
}

// One value of one record type: where it must be stored and how a host reaches it. A new field is
// covered by adding a row, with no change to the loop.
struct Row {
  // Appears in the trace of a failure, so it names both the record type and the value.
  const char* value;
  CLSID set;
  int32_t field;  // among all fields of the set
  Access access;
};

using SC = ISurveyCoordinate;
using TLC = ITLSurveyCoordinate;
using TLP = ITLSurveyPoint;
using PD = ISurveyPointDescription;
using IS = IInstrumentSetup;
using PM = IPolarMeasurement;
using QI = IQMXObjectInfo;
using QS = IQMXSetup;
using CV = ICorrectionValues;
using MO = IQMXMeasOffset;

// In the measurement set, the five polar values take fields 0 to 4, so the measurement's own
// fields begin at 5. ReflectorConstant has own index 3 and must therefore be found in field 5 + 3
// = 8. In the setup set, two instrument fields come first, and Name with own index 0 lands in
// field 2.
TEST(DataObjectFields, each_value_is_its_sets_field_at_the_layer_base_plus_its_own_index) {
  // Declared first so that it is destroyed last: the registration has to stay in place while the
  // loop creates sets and records.
  survey::testing::ScopedFieldoraRegistration fieldora;
  ASSERT_TRUE(fieldora.Registered());
  // The field numbers are written out instead of being computed from the classes' constants, so a
  // shifted base or a reordered schema fails here.
  const Row rows[] = {
      {"CoordData M0", CLSID_CoordDataSet, 1, Value<SC>(&SC::SetM0, &SC::M0, 1.5)},
      {"CoordData Easting", CLSID_CoordDataSet, 2, Value<SC>(&SC::SetEasting, &SC::Easting, 2.5)},
      {"CoordData Northing", CLSID_CoordDataSet, 3,
       Value<SC>(&SC::SetNorthing, &SC::Northing, 3.5)},
      {"CoordData Height", CLSID_CoordDataSet, 4, Value<SC>(&SC::SetHeight, &SC::Height, 4.5)},
      {"CoordData Qxx", CLSID_CoordDataSet, 5, Value<SC>(&SC::SetQxx, &SC::Qxx, 5.5)},
      {"CoordData Qxy", CLSID_CoordDataSet, 6, Value<SC>(&SC::SetQxy, &SC::Qxy, 6.5)},
      {"CoordData Qxz", CLSID_CoordDataSet, 7, Value<SC>(&SC::SetQxz, &SC::Qxz, 7.5)},
      {"CoordData Qyy", CLSID_CoordDataSet, 8, Value<SC>(&SC::SetQyy, &SC::Qyy, 8.5)},
      {"CoordData Qyz", CLSID_CoordDataSet, 9, Value<SC>(&SC::SetQyz, &SC::Qyz, 9.5)},
      {"CoordData Qzz", CLSID_CoordDataSet, 10, Value<SC>(&SC::SetQzz, &SC::Qzz, 10.5)},
      {"CoordData Date", CLSID_CoordDataSet, 11, Value<SC>(&SC::SetDate, &SC::Date, 11.5)},
      // The TL coordinate forwards to the coordinate inside; its "Remarks" (12) has no operation.
      {"TLCoordData Easting", CLSID_TLCoordDataSet, 2,
       Value<TLC>(&TLC::SetEasting, &TLC::Easting, 2.25)},
      {"TLCoordData M0", CLSID_TLCoordDataSet, 1, Value<TLC>(&TLC::SetM0, &TLC::M0, 1.25)},
      {"TLCoordData Qzz", CLSID_TLCoordDataSet, 10, Value<TLC>(&TLC::SetQzz, &TLC::Qzz, 10.25)},
      {"TLCoordData Date", CLSID_TLCoordDataSet, 11, Value<TLC>(&TLC::SetDate, &TLC::Date, 11.25)},
      {"TLPointData Name", CLSID_TLPointDataSet, 0, Text<TLP>(&TLP::SetName, &TLP::Name)},
      {"TLPointData Easting", CLSID_TLPointDataSet, 1,
       Value<TLP>(&TLP::SetEasting, &TLP::Easting, 1.75)},
      {"TLPointData Northing", CLSID_TLPointDataSet, 2,
       Value<TLP>(&TLP::SetNorthing, &TLP::Northing, 2.75)},
      {"TLPointData Height", CLSID_TLPointDataSet, 3,
       Value<TLP>(&TLP::SetHeight, &TLP::Height, 3.75)},
      {"TLPointData M0", CLSID_TLPointDataSet, 4, Value<TLP>(&TLP::SetM0, &TLP::M0, 4.75)},
      {"TLPointData Qxx", CLSID_TLPointDataSet, 5, Value<TLP>(&TLP::SetQxx, &TLP::Qxx, 5.75)},
      {"TLPointData Qxy", CLSID_TLPointDataSet, 6, Value<TLP>(&TLP::SetQxy, &TLP::Qxy, 6.75)},
      {"TLPointData Qxz", CLSID_TLPointDataSet, 7, Value<TLP>(&TLP::SetQxz, &TLP::Qxz, 7.75)},
      {"TLPointData Qyy", CLSID_TLPointDataSet, 8, Value<TLP>(&TLP::SetQyy, &TLP::Qyy, 8.75)},
      {"TLPointData Qyz", CLSID_TLPointDataSet, 9, Value<TLP>(&TLP::SetQyz, &TLP::Qyz, 9.75)},
      {"TLPointData Qzz", CLSID_TLPointDataSet, 10, Value<TLP>(&TLP::SetQzz, &TLP::Qzz, 10.75)},
      {"TLPointData Date", CLSID_TLPointDataSet, 11, Value<TLP>(&TLP::SetDate, &TLP::Date, 11.75)},
      {"TLPointData Code", CLSID_TLPointDataSet, 12, Text<PD>(&PD::SetCode, &PD::Code)},
      {"TLPointData Description", CLSID_TLPointDataSet, 13,
       Text<PD>(&PD::SetDescription, &PD::Description)},
      {"InstrumentSetupData InstrumentHeight", CLSID_InstrmntSetpDataSet, 0,
       Value<IS>(&IS::SetInstrumentHeight, &IS::InstrumentHeight, 1.6)},
      {"InstrumentSetupData Date", CLSID_InstrmntSetpDataSet, 1,
       Value<IS>(&IS::SetDate, &IS::Date, 2.6)},
      {"TLQMXSetupData InstrumentHeight", CLSID_TLQMXSetupDataSet, 0,
       Value<IS>(&IS::SetInstrumentHeight, &IS::InstrumentHeight, 1.7)},
      // The setup's date is the instrument setup's field.
      {"TLQMXSetupData Date", CLSID_TLQMXSetupDataSet, 1, Value<QI>(&QI::SetDate, &QI::Date, 2.7)},
      {"TLQMXSetupData Name", CLSID_TLQMXSetupDataSet, 2, Text<QS>(&QS::SetName, &QS::Name)},
      {"TLQMXSetupData Name as IQMXSetup2", CLSID_TLQMXSetupDataSet, 2,
       Text<IQMXSetup2>(&QS::SetName, &QS::Name)},
      {"TLQMXSetupData Remarks", CLSID_TLQMXSetupDataSet, 3,
       Text<QI>(&QI::SetRemarks, &QI::Remarks)},
      {"PolarMeasData HzAngle", CLSID_PolarMeasDataSet, 0,
       Value<PM>(&PM::SetHzAngle, &PM::HzAngle, 0.1)},
      {"PolarMeasData VAngle", CLSID_PolarMeasDataSet, 1,
       Value<PM>(&PM::SetVAngle, &PM::VAngle, 1.1)},
      {"PolarMeasData SlopeDistance", CLSID_PolarMeasDataSet, 2,
       Value<PM>(&PM::SetSlopeDistance, &PM::SlopeDistance, 2.1)},
      {"PolarMeasData RodHeight", CLSID_PolarMeasDataSet, 3,
       Value<PM>(&PM::SetRodHeight, &PM::RodHeight, 3.1)},
      {"PolarMeasData Date", CLSID_PolarMeasDataSet, 4, Value<PM>(&PM::SetDate, &PM::Date, 4.1)},
      {"TLQMXMeasData HzAngle", CLSID_TLQMXMeasDataSet, 0,
       Value<PM>(&PM::SetHzAngle, &PM::HzAngle, 0.2)},
      {"TLQMXMeasData Date", CLSID_TLQMXMeasDataSet, 4, Value<QI>(&QI::SetDate, &QI::Date, 4.2)},
      {"TLQMXMeasData Remarks", CLSID_TLQMXMeasDataSet, 5, Text<QI>(&QI::SetRemarks, &QI::Remarks)},
      {"TLQMXMeasData InclinationCross", CLSID_TLQMXMeasDataSet, 6,
       Value<CV>(&CV::SetInclinationCross, &CV::InclinationCross, 6.2)},
      {"TLQMXMeasData InclinationLength", CLSID_TLQMXMeasDataSet, 7,
       Value<CV>(&CV::SetInclinationLength, &CV::InclinationLength, 7.2)},
      {"TLQMXMeasData ReflectorConstant", CLSID_TLQMXMeasDataSet, 8,
       Value<CV>(&CV::SetReflectorConstant, &CV::ReflectorConstant, 8.2)},
      {"TLQMXMeasData CompensatorOn", CLSID_TLQMXMeasDataSet, 9,
       Switch<CV>(&CV::SetCompensatorOn, &CV::CompensatorOn)},
      {"TLQMXMeasData AngleCorrectionOn", CLSID_TLQMXMeasDataSet, 10,
       Switch<CV>(&CV::SetAngleCorrectionOn, &CV::AngleCorrectionOn)},
      {"TLQMXMeasData OffsetUp", CLSID_TLQMXMeasDataSet, 11,
       Value<MO>(&MO::SetOffsetUp, &MO::OffsetUp, 11.2)},
      {"TLQMXMeasData OffsetRight", CLSID_TLQMXMeasDataSet, 12,
       Value<MO>(&MO::SetOffsetRight, &MO::OffsetRight, 12.2)},
      {"TLQMXMeasData OffsetAlong", CLSID_TLQMXMeasDataSet, 13,
       Value<MO>(&MO::SetOffsetAlong, &MO::OffsetAlong, 13.2)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    com::ComPtr<IDataObjectSet> set;
    // Each row gets a fresh set and record. The check for untouched fields depends on this, since
    // a value left by an earlier row would count as a stray write.
    ASSERT_EQ(com::CreateObject(row.set, &set), S_OK);
    com::ComPtr<IDataObject> object;
    ASSERT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);

    // Through the interface into the field.
    ASSERT_EQ(row.access.put(object.Get(), row.access.sample), S_OK);
    com::Variant stored;
    // Reads through the generic interface by number. A put and a get that agreed on the same wrong
    // field would pass a plain round trip, but not this.
    ASSERT_EQ(object->GetValue(row.field, &stored), S_OK);
    EXPECT_EQ(stored, row.access.sample);
    int32_t fieldCount = 0;
    set->FieldCount(&fieldCount);
    // Looks for side effects: putting OffsetUp into field 11, for example, must leave fields 0 to
    // 10 and 12 onward empty.
    for (int32_t other = 0; other < fieldCount; ++other) {
      // The row's own field was compared just above and is the only one allowed to hold a value.
      if (other == row.field) continue;
      com::Variant untouched;
      object->GetValue(other, &untouched);
      EXPECT_EQ(untouched.vt, VT_EMPTY) << "field " << other;
    }

    // From the field back out through the interface.
    ASSERT_EQ(object->PutValue(row.field, com::Variant()), S_OK);
    // The field has just been emptied behind the interface's back, so a getter that answered from
    // a remembered value would still return the sample.
    com::Variant read;
    ASSERT_EQ(row.access.get(object.Get(), &read), S_OK);
    // Asks only for something other than the sample, because the empty answer depends on the kind
    // of value: a switch, for instance, reads 0 and not an empty variant.
    EXPECT_NE(read, row.access.sample);
    // Now the sample goes in by field number and must come out through the interface, which tests
    // the getter's index without relying on the setter.
    ASSERT_EQ(object->PutValue(row.field, row.access.sample), S_OK);
    ASSERT_EQ(row.access.get(object.Get(), &read), S_OK);
    EXPECT_EQ(read, row.access.sample);
  }
}

}  // namespace
