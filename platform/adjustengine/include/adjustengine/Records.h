// The four records the adjustment engine exchanges with its caller, by their engine names:
// `_SETTINGS` for Move3::Initialize, arrays of `_STATION` and `_OBSERVATION` for
// Move3::SetStations and Move3::SetObservations, `_STATISTICS` for Move3::Adjust. Each is a
// packed little-endian byte record (adjustengine::Record) whose fields are named here by their
// offsets; bytes no field names belong to the engine and stay zero. Angles are radians,
// positions latitude and longitude in radians, lengths metres.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "adjustengine/Record.h"

using adjustengine::ArrayField;
using adjustengine::Field;
using adjustengine::TextField;

struct _SETTINGS : adjustengine::Record<1516> {
  static constexpr TextField NetworkName{0, 41};
  static constexpr TextField WorkDirectory{82, 256};
  static constexpr TextField LogFileName{594, 13};
  static constexpr TextField ErrorFileName{620, 13};
  static constexpr TextField VarianceFileName{646, 13};
  static constexpr Field<int32_t> Reserved672{672};
  static constexpr Field<int32_t> Dimension{676};  // 1, 2 or 3
  static constexpr Field<int32_t> Reserved680{680};
  static constexpr TextField LengthUnitAbbreviation{684, 4};
  static constexpr TextField LengthUnitName{692, 21};
  static constexpr Field<double> Fixed734{734};
  static constexpr Field<int32_t> Fixed742{742};
  static constexpr Field<double> Fixed746{746};
  static constexpr Field<double> Fixed754{754};
  static constexpr Field<int32_t> ControlLevel{762};
  static constexpr ArrayField<int32_t> Fixed766{766, 4};
  static constexpr Field<double> Fixed782{782};
  static constexpr Field<int32_t> Fixed790{790};
  static constexpr Field<int32_t> Fixed794{794};
  static constexpr Field<int32_t> Fixed798{798};
  static constexpr ArrayField<int32_t> Fixed802{802, 3};
  static constexpr Field<double> Fixed814{814};
  // Significance level of the w-test (a probability, e.g. 0.0005).
  static constexpr Field<double> WTestLevel{822};
  // Significance level of the variance-factor test (a probability, e.g. 0.007).
  static constexpr Field<double> VarianceTestLevel{830};
  static constexpr Field<double> OneDimensionalProbability{838};
  static constexpr Field<double> TwoDimensionalProbability{846};
  static constexpr TextField CoordinateSystemName{854, 31};
  static constexpr Field<int32_t> Reserved916{916};
  static constexpr Field<double> SemiMajorAxis{920};      // metres
  static constexpr Field<double> InverseFlattening{928};  // 1 / f
  static constexpr Field<int32_t> Reserved936{936};
  static constexpr ArrayField<double> Parameters940{940, 10};
  static constexpr ArrayField<double> Parameters1020{1020, 10};
  static constexpr ArrayField<double> Parameters1100{1100, 10};
  static constexpr ArrayField<int32_t> Parameters1180{1180, 10};
  static constexpr ArrayField<int32_t> Parameters1220{1220, 10};
  static constexpr ArrayField<int32_t> Parameters1260{1260, 10};
  static constexpr ArrayField<int32_t> Switches1460{1460, 14};
};

struct _STATION : adjustengine::Record<230> {
  // Status values.
  static constexpr int32_t kFree = 1;
  static constexpr int32_t kDetermined = 7;  // written by Move3::Adjust
  static constexpr int32_t kControl = 8;
  // Held components of a control point.
  static constexpr int32_t kHoldHeight = 10;
  static constexpr int32_t kHoldPosition = 11;
  static constexpr int32_t kHoldPositionAndHeight = 12;
  // Station kinds.
  static constexpr int32_t kSetupPoint = 4;
  static constexpr int32_t kTargetOnly = 64;
  // Value flags.
  static constexpr int32_t kNorthingGiven = 1;
  static constexpr int32_t kEastingGiven = 2;
  static constexpr int32_t kHeightGiven = 4;

  static constexpr TextField Name{0, 17};
  static constexpr Field<int32_t> Status{34};
  static constexpr Field<int32_t> HeldComponents{38};
  static constexpr Field<int32_t> StationKind{46};
  static constexpr Field<int32_t> Fixed62{62};  // 18
  static constexpr Field<int32_t> ValueFlags{66};
  static constexpr Field<double> Latitude{78};   // radians
  static constexpr Field<double> Longitude{86};  // radians
  static constexpr Field<double> Height{94};     // metres
  static constexpr Field<double> M0{110};
  // Cofactors in m², x east, y north, z up.
  static constexpr Field<double> Qxx{118};
  static constexpr Field<double> Qxy{126};
  static constexpr Field<double> Qxz{134};
  static constexpr Field<double> Qyy{142};
  static constexpr Field<double> Qyz{150};
  static constexpr Field<double> Qzz{158};
};

// One record holds two layouts: the input the caller writes before Move3::SetObservations and
// the results Move3::Adjust leaves. The three components of a record are, by observation type,
// 1 the horizontal direction, 2 the slope distance and 3 the zenith angle.
struct _OBSERVATION : adjustengine::Record<160> {
  // Input layout.
  static constexpr Field<int16_t> HzMissing{0};
  static constexpr Field<int16_t> DistanceMissing{2};
  static constexpr Field<int16_t> ZenithMissing{4};
  static constexpr ArrayField<int16_t> Types{6, 3};           // 1, 2, 3
  static constexpr ArrayField<int16_t> ReservedTypes{12, 3};  // 0, 0, 0
  static constexpr Field<int32_t> FromStation{18};            // counted from 1
  static constexpr Field<int32_t> ToStation{22};              // counted from 1
  static constexpr Field<double> InstrumentHeight{34};
  static constexpr Field<double> RodHeight{42};
  static constexpr Field<double> HzAngle{50};        // radians
  static constexpr Field<double> SlopeDistance{58};  // metres
  static constexpr Field<double> ZenithAngle{66};    // radians
  // A-priori standard deviations, numbered as the instrument setup's (2) and the polar
  // measurement's (8) values.
  static constexpr Field<double> PolarSigma3{74};
  static constexpr Field<double> PolarSigma4{82};
  static constexpr Field<double> PolarSigma7{90};
  static constexpr Field<double> PolarSigma8{98};
  static constexpr Field<double> PolarSigma5{106};
  static constexpr Field<double> PolarSigma6{114};
  static constexpr Field<double> SetupSigma1{124};
  static constexpr Field<double> SetupSigma2{132};
  static constexpr Field<double> PolarSigma1{140};
  static constexpr Field<double> PolarSigma2{148};
  // The caller's setup of the record, counted from 1: consecutive records of one number form one
  // setup with its own orientation. 0: none given, consecutive records from one station with one
  // instrument height form a setup.
  static constexpr Field<int32_t> SetupNumber{156};

  // Result layout, by component (0 Hz angle, 1 slope distance, 2 zenith angle).
  static constexpr ArrayField<uint32_t> Redundancy{0, 3};  // percent
  static constexpr ArrayField<double> RelativeEllipse{16, 4};
  static constexpr ArrayField<double> Residual{48, 3};  // adjusted − observed
  static constexpr ArrayField<float> WTest{120, 3};
  static constexpr Field<double> TTest{136};
};

struct _STATISTICS : adjustengine::Record<2080> {
  static constexpr Field<int32_t> Unknowns{0};
  static constexpr Field<int16_t> Stations{4};
  static constexpr Field<int16_t> ObservationRecords{8};
  static constexpr Field<int32_t> ObservedComponents{32};
  static constexpr Field<int16_t> RejectedDirections{36};
  static constexpr Field<int16_t> RejectedZenithAngles{40};
  static constexpr Field<int16_t> RejectedDistances{44};
  static constexpr Field<double> SigmaZero{88};
  static constexpr Field<double> MeanRedundancy{96};
  static constexpr Field<double> LargestCorrection{104};
  static constexpr Field<double> WeightedSquareSum{120};  // vᵀPv
  static constexpr Field<double> CriticalW{128};
  static constexpr Field<double> LargestW{136};
  static constexpr Field<double> CriticalVarianceFactor{144};
  static constexpr Field<double> VarianceFactor{152};  // vᵀPv / r

  static constexpr std::size_t kEntries = 10;

  // Short point entry (32 bytes): station number, kind (0 Northing, 1 Easting, 2 height), three
  // values. Long point entry (48 bytes): station number, kind (2 position, 3 position and
  // height), five values. Observation entry (32 bytes): observation number, type, three values.
  struct Entry {
    uint32_t number = 0;
    int32_t kind = 0;
    double values[5] = {};
    bool operator==(const Entry&) const = default;
  };
  enum class List { ShortPoint, LongPoint, Observation };

  Entry GetEntry(List list, std::size_t index) const {
    auto [offset, size] = Place(list, index);
    Entry entry;
    entry.number = Get(Field<uint32_t>{offset});
    entry.kind = Get(Field<int32_t>{offset + 4});
    for (std::size_t i = 0; i < (size - 8) / 8; ++i)
      entry.values[i] = Get(Field<double>{offset + 8 + 8 * i});
    return entry;
  }
  void SetEntry(List list, std::size_t index, const Entry& entry) {
    auto [offset, size] = Place(list, index);
    Set(Field<uint32_t>{offset}, entry.number);
    Set(Field<int32_t>{offset + 4}, entry.kind);
    for (std::size_t i = 0; i < (size - 8) / 8; ++i)
      Set(Field<double>{offset + 8 + 8 * i}, entry.values[i]);
  }

 private:
  static std::pair<std::size_t, std::size_t> Place(List list, std::size_t index) {
    if (index >= kEntries) throw std::out_of_range("statistics entry index");
    switch (list) {
      case List::ShortPoint:
        return {160 + 32 * index, 32};
      case List::LongPoint:
        return {480 + 48 * index, 48};
      case List::Observation:
        break;
    }
    return {960 + 32 * index, 32};
  }
};

static_assert(sizeof(_SETTINGS) == 1516);
static_assert(sizeof(_STATION) == 230);
static_assert(sizeof(_OBSERVATION) == 160);
static_assert(sizeof(_STATISTICS) == 2080);
