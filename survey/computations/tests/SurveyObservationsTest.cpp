// A client's whole round: two point setups with polar and grid measurements assembled through
// the interfaces of objects made by ProgID, handed on in a point setup container, and read back
// by walking the containers.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "SurveyDataChecks.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/GridMeasurementUnitDef.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCode.h"

namespace {

using survey::testing::PredefinedUnit;
using survey::testing::SurveyDataTest;
using Unit = com::ComPtr<IScalarReference>;  // null: the default unit

// Serves both as input to MakeCoordinate and as the expectation in ExpectCoordinate. A null unit
// is not put at all, and the object must then report metres.
struct Coordinate {
  const char* name;
  double easting, northing, height, stdDevPosition, stdDevHeight;
  Unit positionUnit, heightUnit;
};

// One angle unit covers both angles, and one distance unit covers slope distance and rod height.
// The offsets and standard deviations are stored and compared as bare numbers.
struct Polar {
  double hz, v, slope, rod;
  int32_t hzType, vType;
  // The order is target 1, target 2, horizontal angle 1 and 2, vertical angle 1 and 2, distance 1
  // and 2. MakeMeasurement and ExpectMeasurement both index by it, so a change of order has to be
  // made in both.
  double stdDevs[8];
  double offsets[3];  // up, right, along
  Unit angleUnit, distanceUnit;
};

// The one unit is put for all three differences and the rod height; null leaves all four at their
// default.
struct Grid {
  double deltaEasting, deltaNorthing, deltaHeight, rod;
  Unit unit;
};

struct Observation {
  // The alternative held picks the overload of MakeMeasurement and later of ExpectMeasurement, so
  // a further kind of measurement needs one of each before the visits compile.
  std::variant<Polar, Grid> measurement;
  int32_t measurementRole;
  Coordinate target;
  int32_t targetRole;
};

struct Station {
  double instrumentHeight, stdDev1, stdDev2;
  Unit heightUnit;
  int32_t instrumentRole;
  Coordinate station;
  int32_t coordinateRole;
  // The order matters: the observation at index i is compared with the container's entry i.
  std::vector<Observation> observations;
};

// A DATE counts days, so the fraction .375 is 9 hours (0.375 * 24). A class that kept whole days
// would give back 45123 and fail the comparison.
constexpr DATE kSurveyed = 45123.375;

// Returns a new reference, so a temporary result lives until the end of the statement that uses
// it. As the function returns a value it can use EXPECT but not ASSERT: a refused interface is
// noted and the caller goes on with the pointer, which is why the measurement checks test it
// again.
template <class I>
com::ComPtr<I> As(IUnknown* object) {
  com::ComPtr<I> i;
  EXPECT_EQ(object->QueryInterface(I::kIid, i.ReleaseAndGetVoidAddress()), S_OK);
  return i;
}

// Checks the type before the number counts: the same number handed back as text or as a float is
// reported, although dblVal is still read and compared afterwards.
double Number(HRESULT hr, const com::Variant& value) {
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(value.vt, VT_R8);
  return value.dblVal;
}

// A macro, so that the getter's name serves both as the call and as the failure message. The
// object expression is evaluated once, and the do/while makes the whole a single statement.
// EXPECT_DOUBLE_EQ allows a difference of a few units in the last place.
#define EXPECT_VALUE(object, Getter, expected)                  \
  do {                                                          \
    com::Variant value_;                                        \
    HRESULT hr_ = (object)->Getter(&value_);                    \
    EXPECT_DOUBLE_EQ(Number(hr_, value_), expected) << #Getter; \
  } while (false)

// The unit held is the one put, or the default of `code` when none was put.
void ExpectUnit(HRESULT hr, IScalarReference* unit, const Unit& put, int32_t code) {
  // Leaves this function when the get failed, so the unit is not used below. The caller carries on
  // with its next check.
  ASSERT_EQ(hr, S_OK);
  if (put) {
    // A unit that was put must come back as the same object; an equal copy would fail.
    EXPECT_EQ(unit, put.Get());
    return;
  }
  VARIANT_BOOL equal = VARIANT_FALSE;
  // The default is compared by value, because PredefinedUnit asks a newly made environment and may
  // return another object than the one held.
  ASSERT_EQ(unit->IsEqual(PredefinedUnit(code).Get(), &equal), S_OK);
  EXPECT_EQ(equal, VARIANT_TRUE);
}

// The getter runs in a statement of its own: within one call of ExpectUnit, unit_.Get() could be
// evaluated before the getter had filled unit_.
#define EXPECT_UNIT(object, Getter, put, code)                      \
  do {                                                              \
    com::ComPtr<IScalarReference> unit_;                            \
    HRESULT hr_ = (object)->Getter(unit_.ReleaseAndGetAddressOf()); \
    SCOPED_TRACE(#Getter);                                          \
    ExpectUnit(hr_, unit_.Get(), put, code);                        \
  } while (false)

// Each Make function puts the fields of a plain struct into objects, and the matching Expect
// function reads the same fields back. A field added to a struct has to be added on both sides, or
// it is left unset or unchecked.
class SurveyObservations : public SurveyDataTest {
 protected:
  // The results of the setters are not checked here; a value that was refused shows up as a
  // mismatch when ExpectCoordinate reads it back.
  com::ComPtr<IUnknown> MakeCoordinate(const Coordinate& c) {
    auto coordinate = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    As<ISurveyPointInfoEdit>(coordinate.Get())->SetPointName(c.name);
    coordinate->SetEasting(c.easting);
    coordinate->SetNorthing(c.northing);
    coordinate->SetHeight(c.height);
    coordinate->SetStdDevPosition(c.stdDevPosition);
    coordinate->SetStdDevHeight(c.stdDevHeight);
    auto units = As<ISurveyCoordinateUnitDefEdit>(coordinate.Get());
    // A null unit is skipped, not put, so these slots stay as the new object made them. Putting
    // null is a separate case, covered by ExpectUnitSlot.
    if (c.positionUnit) units->SetPositionUnit(c.positionUnit.Get());
    if (c.heightUnit) units->SetHeightUnit(c.heightUnit.Get());
    return coordinate.As<IUnknown>();
  }

  com::ComPtr<IUnknown> MakeMeasurement(const Polar& p) {
    auto polar = Make<IPolarMeasurement>("ovraSurveyExt.PolarMeas.1");
    polar->SetHzAngle(p.hz);
    polar->SetVAngle(p.v);
    polar->SetSlopeDistance(p.slope);
    polar->SetRodHeight(p.rod);
    polar->SetHzAngleType(p.hzType);
    polar->SetVAngleType(p.vType);
    // DATE is a plain double in C++, so the value is wrapped as a date explicitly; passed bare it
    // would be stored as an ordinary number and fail the comparison on reading.
    polar->SetDate(com::Variant::Date(kSurveyed));
    auto offsets = As<IPolarMeasurementOffsets>(polar.Get());
    offsets->SetOffsetUp(p.offsets[0]);
    offsets->SetOffsetRight(p.offsets[1]);
    offsets->SetOffsetAlong(p.offsets[2]);
    // Offsets, standard deviations and units are reached through further interfaces of the one
    // polar object, not through objects of their own.
    auto s = As<IStdDevPolarMeasurement>(polar.Get());
    s->SetStdDevTarget1(p.stdDevs[0]);
    s->SetStdDevTarget2(p.stdDevs[1]);
    s->SetStdDevHzAngle(p.stdDevs[2]);
    s->SetStdDevHzAngle2(p.stdDevs[3]);
    s->SetStdDevVAngle(p.stdDevs[4]);
    s->SetStdDevVAngle2(p.stdDevs[5]);
    s->SetStdDevDistance(p.stdDevs[6]);
    s->SetStdDevDistance2(p.stdDevs[7]);
    auto units = As<IPolarMeasurementUnitDefEdit>(polar.Get());
    if (p.angleUnit) {
      units->SetHzAngleUnit(p.angleUnit.Get());
      units->SetVAngleUnit(p.angleUnit.Get());
    }
    if (p.distanceUnit) {
      units->SetSlopeDistanceUnit(p.distanceUnit.Get());
      units->SetRodHeightUnit(p.distanceUnit.Get());
    }
    return polar.As<IUnknown>();
  }

  // Chosen by std::visit when the observation holds a Grid. The unit interface is asked for only
  // when there is a unit to put.
  com::ComPtr<IUnknown> MakeMeasurement(const Grid& g) {
    auto grid = Make<IGridMeasurement>("ovraSurveyExt.GridMeas.1");
    grid->SetDeltaEasting(g.deltaEasting);
    grid->SetDeltaNorthing(g.deltaNorthing);
    grid->SetDeltaHeight(g.deltaHeight);
    grid->SetRodHeight(g.rod);
    grid->SetDate(com::Variant::Date(kSurveyed));
    if (g.unit) {
      auto units = As<IGridMeasurementUnitDefEdit>(grid.Get());
      units->SetDeltaEastingUnit(g.unit.Get());
      units->SetDeltaNorthingUnit(g.unit.Get());
      units->SetDeltaHeightUnit(g.unit.Get());
      units->SetRodHeightUnit(g.unit.Get());
    }
    return grid.As<IUnknown>();
  }

  // Builds from the inside out: the instrument and the filled container are complete before the
  // setup receives them. The local references end with this function, so the setup has to keep its
  // parts alive by itself.
  com::ComPtr<IUnknown> MakePointSetup(const Station& s) {
    auto instrument = Make<IInstrumentSetup>("ovraSurveyExt.InstrumentSetup.1");
    instrument->SetInstrumentHeight(s.instrumentHeight);
    instrument->SetDate(com::Variant::Date(kSurveyed));
    As<IStdDevInstrumentSetup>(instrument.Get())->SetStdDevInstrument1(s.stdDev1);
    As<IStdDevInstrumentSetup>(instrument.Get())->SetStdDevInstrument2(s.stdDev2);
    if (s.heightUnit)
      As<IInstrumentSetupUnitDefEdit>(instrument.Get())
          ->SetInstrumentHeightUnit(s.heightUnit.Get());
    auto container = Make<IMeasurementContainer>("ovraSurveyExt.MeasContainer.1");
    for (const Observation& o : s.observations) {
      // The generic lambda is compiled once for each alternative of the variant, which lets
      // overload resolution choose between polar and grid.
      auto measurement =
          std::visit([&](const auto& m) { return MakeMeasurement(m); }, o.measurement);
      // The index -1 has to append, since the entries are later compared by position. The
      // coordinate is a temporary released at the end of this statement, so the container must
      // hold a reference of its own.
      EXPECT_EQ(container->Insert(-1, measurement.Get(), o.measurementRole,
                                  MakeCoordinate(o.target).Get(), o.targetRole),
                S_OK);
    }
    auto setup = Make<IPointSetup>("ovraSurveyExt.PointSetup.1");
    EXPECT_EQ(setup->SetInstrumentSetup(instrument.Get(), s.instrumentRole), S_OK);
    EXPECT_EQ(setup->SetSetupCoordinate(MakeCoordinate(s.station).Get(), s.coordinateRole), S_OK);
    EXPECT_EQ(setup->SetMeasurementContainer(container.Get()), S_OK);
    return setup.As<IUnknown>();
  }

  // Used for the station and for the targets alike. The trace adds the point's name to a failure,
  // which tells the calls apart.
  static void ExpectCoordinate(ISurveyCoordinate* c, const Coordinate& expected) {
    SCOPED_TRACE(expected.name);
    com::Bstr name;
    EXPECT_EQ(As<ISurveyPointInfo>(c)->PointName(&name), S_OK);
    EXPECT_EQ(name, expected.name);
    EXPECT_VALUE(c, Easting, expected.easting);
    EXPECT_VALUE(c, Northing, expected.northing);
    EXPECT_VALUE(c, Height, expected.height);
    EXPECT_VALUE(c, StdDevPosition, expected.stdDevPosition);
    EXPECT_VALUE(c, StdDevHeight, expected.stdDevHeight);
    auto units = As<ISurveyCoordinateUnitDef>(c);
    EXPECT_UNIT(units, PositionUnit, expected.positionUnit, surveycore::kUnitMeter);
    EXPECT_UNIT(units, HeightUnit, expected.heightUnit, surveycore::kUnitMeter);
  }

  static void ExpectMeasurement(IUnknown* measurement, const Polar& p) {
    auto polar = As<IPolarMeasurement>(measurement);
    // As has merely noted a refused interface; this stops before the null pointer is used. A grid
    // measurement standing where a polar one is expected would end here.
    ASSERT_TRUE(polar);
    EXPECT_VALUE(polar, HzAngle, p.hz);
    EXPECT_VALUE(polar, VAngle, p.v);
    EXPECT_VALUE(polar, SlopeDistance, p.slope);
    EXPECT_VALUE(polar, RodHeight, p.rod);
    int32_t type = 0;
    EXPECT_EQ(polar->HzAngleType(&type), S_OK);
    EXPECT_EQ(type, p.hzType);
    EXPECT_EQ(polar->VAngleType(&type), S_OK);
    EXPECT_EQ(type, p.vType);
    com::Variant date;
    EXPECT_EQ(polar->Date(&date), S_OK);
    // Compares whole variants, so the date type has to survive as well as the number.
    EXPECT_EQ(date, com::Variant::Date(kSurveyed));
    auto offsets = As<IPolarMeasurementOffsets>(measurement);
    EXPECT_VALUE(offsets, OffsetUp, p.offsets[0]);
    EXPECT_VALUE(offsets, OffsetRight, p.offsets[1]);
    EXPECT_VALUE(offsets, OffsetAlong, p.offsets[2]);
    auto s = As<IStdDevPolarMeasurement>(measurement);
    EXPECT_VALUE(s, StdDevTarget1, p.stdDevs[0]);
    EXPECT_VALUE(s, StdDevTarget2, p.stdDevs[1]);
    EXPECT_VALUE(s, StdDevHzAngle, p.stdDevs[2]);
    EXPECT_VALUE(s, StdDevHzAngle2, p.stdDevs[3]);
    EXPECT_VALUE(s, StdDevVAngle, p.stdDevs[4]);
    EXPECT_VALUE(s, StdDevVAngle2, p.stdDevs[5]);
    EXPECT_VALUE(s, StdDevDistance, p.stdDevs[6]);
    EXPECT_VALUE(s, StdDevDistance2, p.stdDevs[7]);
    auto units = As<IPolarMeasurementUnitDef>(measurement);
    // Angles default to radians and distances to metres. In the first station the first polar
    // measurement holds gon and foot and the last one holds neither, so units shared between
    // objects by mistake would show.
    EXPECT_UNIT(units, HzAngleUnit, p.angleUnit, surveycore::kUnitRadian);
    EXPECT_UNIT(units, VAngleUnit, p.angleUnit, surveycore::kUnitRadian);
    EXPECT_UNIT(units, SlopeDistanceUnit, p.distanceUnit, surveycore::kUnitMeter);
    EXPECT_UNIT(units, RodHeightUnit, p.distanceUnit, surveycore::kUnitMeter);
  }

  // Mirrors the grid overload of MakeMeasurement, with metres as the default of all four units.
  static void ExpectMeasurement(IUnknown* measurement, const Grid& g) {
    auto grid = As<IGridMeasurement>(measurement);
    ASSERT_TRUE(grid);
    EXPECT_VALUE(grid, DeltaEasting, g.deltaEasting);
    EXPECT_VALUE(grid, DeltaNorthing, g.deltaNorthing);
    EXPECT_VALUE(grid, DeltaHeight, g.deltaHeight);
    EXPECT_VALUE(grid, RodHeight, g.rod);
    com::Variant date;
    EXPECT_EQ(grid->Date(&date), S_OK);
    EXPECT_EQ(date, com::Variant::Date(kSurveyed));
    auto units = As<IGridMeasurementUnitDef>(measurement);
    EXPECT_UNIT(units, DeltaEastingUnit, g.unit, surveycore::kUnitMeter);
    EXPECT_UNIT(units, DeltaNorthingUnit, g.unit, surveycore::kUnitMeter);
    EXPECT_UNIT(units, DeltaHeightUnit, g.unit, surveycore::kUnitMeter);
    EXPECT_UNIT(units, RodHeightUnit, g.unit, surveycore::kUnitMeter);
  }

  // A failed ASSERT leaves only this check of one setup; the test's loop then goes on to the next
  // station.
  static void ExpectPointSetup(IPointSetup* setup, const Station& s) {
    SCOPED_TRACE(s.station.name);
    com::ComPtr<IInstrumentSetup> instrument;
    // Starts at a value that no station in the test uses as a role, so a getter that left it alone
    // would be noticed at the first comparison.
    int32_t role = -1;
    ASSERT_EQ(setup->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(role, s.instrumentRole);
    EXPECT_VALUE(instrument, InstrumentHeight, s.instrumentHeight);
    com::Variant date;
    EXPECT_EQ(instrument->Date(&date), S_OK);
    EXPECT_EQ(date, com::Variant::Date(kSurveyed));
    auto stdDevs = As<IStdDevInstrumentSetup>(instrument.Get());
    EXPECT_VALUE(stdDevs, StdDevInstrument1, s.stdDev1);
    EXPECT_VALUE(stdDevs, StdDevInstrument2, s.stdDev2);
    EXPECT_UNIT(As<IInstrumentSetupUnitDef>(instrument.Get()), InstrumentHeightUnit, s.heightUnit,
                surveycore::kUnitMeter);

    com::ComPtr<ISurveyCoordinate> station;
    ASSERT_EQ(setup->SetupCoordinate(station.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(role, s.coordinateRole);
    ExpectCoordinate(station.Get(), s.station);

    com::ComPtr<IMeasurementContainer> container;
    ASSERT_EQ(setup->MeasurementContainer(container.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(container);
    int32_t count = 0;
    ASSERT_EQ(container->Count(&count), S_OK);
    // Has to be fatal: the loop below uses the count to index the observations, and a larger one
    // would read past their end.
    ASSERT_EQ(count, static_cast<int32_t>(s.observations.size()));
    for (int32_t i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      const Observation& o = s.observations[i];
      com::ComPtr<IUnknown> measurement;
      ASSERT_EQ(container->Measurement(i, measurement.ReleaseAndGetAddressOf(), &role), S_OK);
      EXPECT_EQ(role, o.measurementRole);
      // The expected alternative picks the check, so the kind of the returned object is tested by
      // asking it for that kind's interface.
      std::visit([&](const auto& m) { ExpectMeasurement(measurement.Get(), m); }, o.measurement);
      com::ComPtr<ISurveyCoordinate> target;
      // Measurement and target share the index i, and each carries its own role.
      ASSERT_EQ(container->TargetCoordinate(i, target.ReleaseAndGetAddressOf(), &role), S_OK);
      EXPECT_EQ(role, o.targetRole);
      ExpectCoordinate(target.Get(), o.target);
    }
  }
};

TEST_F(SurveyObservations, point_setups_assembled_by_a_client_read_back_whole) {
  const double pi = std::acos(-1.0);
  // 200 gon make a half circle, which is pi radians, so one gon is pi / 200 or about 0.015708
  // radians.
  const Unit gon = survey::testing::UnitOn(surveycore::kUnitRadian, "Gon", pi / 200.0);
  const Unit foot = PredefinedUnit(surveycore::kUnitFoot);
  const Unit none;
  // The values are only stored and read back, yet the grid entries also agree as coordinates: S1
  // at easting 512340.125 with a difference of -12.5 gives P101 at 512327.625. P100 is observed
  // twice with equal coordinates but with the roles 2 and 3, so a container that merged equal
  // targets would fail.
  const std::vector<Station> stations = {
      {1.552,
       0.0003,
       0.0002,
       none,
       1,
       {"S1", 512340.125, 5401230.5, 412.25, 0.005, 0.01, none, none},
       2,
       {{Polar{123.4567,
               98.7654,
               152.31,
               1.7,
               survey::kHzAngleClockwise,
               survey::kVAngleZenith,
               {0.002, 1.0, 0.0003, 0.0, 0.0003, 0.0, 0.001, 1.5},
               {0.0, 0.1, -0.05},
               gon,
               foot},
         2,
         {"P100", 512400.0, 5401300.0, 415.0, 0.02, 0.03, none, none},
         2},
        {Grid{-12.5, 30.25, 1.125, 1.3, none},
         1,
         {"P101", 512327.625, 5401260.75, 413.375, 0.004, 0.006, none, none},
         1},
        {Polar{0.25,
               1.6,
               88.8,
               2.0,
               survey::kHzAngleCounterClockwise,
               survey::kVAngleElevation,
               {0.001, 0.5, 0.0002, 0.1, 0.0002, 0.1, 0.002, 2.0},
               {0.3, 0.0, 0.0},
               none,
               none},
         3,
         {"P100", 512400.0, 5401300.0, 415.0, 0.02, 0.03, none, none},
         3}}},
      {1.48,
       0.0005,
       0.0001,
       foot,
       4,
       {"S2", 1680.5, 2210.25, 155.0, 0.03, 0.05, foot, foot},
       5,
       {{Grid{40.0, -15.5, -2.25, 5.0, foot},
         0,
         {"P200", 1720.5, 2194.75, 152.75, 0.0, 0.0, foot, foot},
         0},
        {Polar{4.5,
               4.6,
               300.0,
               6.0,
               survey::kHzAngleClockwise,
               survey::kVAngleZenithReadsPi,
               {0.003, 0.0, 0.0005, 0.0, 0.0005, 0.0, 0.003, 2.0},
               {0.0, 0.0, 0.0},
               none,
               foot},
         2,
         {"P201", 1980.0, 2300.0, 160.0, 0.1, 0.2, foot, foot},
         6}}},
  };

  auto setups = Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer.1");
  // After each insertion the container is the sole place from which the test can reach the setup,
  // as the reference returned by MakePointSetup ends with the statement.
  for (const Station& s : stations) EXPECT_EQ(setups->Insert(-1, MakePointSetup(s).Get()), S_OK);

  // The container is what a computation method receives; it walks it as a client does.
  int32_t count = 0;
  ASSERT_EQ(setups->Count(&count), S_OK);
  // Equals the number of stations above and keeps stations[i] within range; adding a station means
  // changing it.
  ASSERT_EQ(count, 2);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPointSetup> setup;
    ASSERT_EQ(setups->Item(i, setup.ReleaseAndGetAddressOf()), S_OK);
    ExpectPointSetup(setup.Get(), stations[i]);
  }
}

// Runs through the states of a results slot on three classes: nothing attached, attached, and
// taken away again, where the last must fail just as the first does.
TEST_F(SurveyObservations, results_are_attached_and_taken_away_as_given) {
  const char* progIds[] = {"ovraSurveyExt.PolarMeas", "ovraSurveyExt.GridMeas",
                           "ovraSurveyExt.InstrumentSetup"};
  for (const char* progId : progIds) {
    SCOPED_TRACE(progId);
    auto results = Make<ISurveyResults>(progId);
    // The slot is given a coordinate, since the test needs just some object whose identity it can
    // compare.
    auto attached = Make<IUnknown>("ovraSurveyExt.SurveyCoord");
    // A non-null start value shows that the failing get itself writes null. It is a raw pointer
    // because a ComPtr would try to release this address, which is no COM object; here it is only
    // compared.
    IUnknown* out = reinterpret_cast<IUnknown*>(this);
    EXPECT_EQ(results->Results(&out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(results->SetResults(attached.Get()), S_OK);
    com::ComPtr<IUnknown> held;
    EXPECT_EQ(results->Results(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(held.Get(), attached.Get());
    EXPECT_EQ(results->SetResults(nullptr), S_OK);
    // The ComPtr lets go of the object from the earlier get before the call, so nothing held over
    // from it takes part in this one.
    EXPECT_EQ(results->Results(held.ReleaseAndGetAddressOf()), E_FAIL);
  }
}

}  // namespace
