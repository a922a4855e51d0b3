// CProvisionalCoordinatesMethod's computation: the points and observations handed to the
// provisional coordinates engine, its run and the positions written back.
#include "CProvisionalCoordinatesMethod.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ActiveWindow.h"
#include "ProvisionalHeights.h"
#include "ValueFlags.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/common/PointProjection.h"
#include "survey/common/ServerModule.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/ProvisionalPointTable.h"
#include "survey/types/ProvisionalSights.h"
#include "surveycore/AddressPlaces.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ProgressDialogFactory.h"
#include "surveycore/ProvisionalEngine.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Environment.h"
#include "win/StringTable.h"

namespace survey {
namespace {

constexpr win::UINT kComputeProvisionalCoordinates = 8086;
constexpr size_t kLongestEngineLogPath = 260;
constexpr double kFullTurnRadians = 2.0 * std::numbers::pi;
constexpr int32_t kEngineMode = 2;
constexpr int32_t kTotalStationKindValue = 2;

// The engine's five settings, in the order they are given.
const com::Variant kEngineSettings[] = {com::Variant(int32_t{0}), com::Variant(int32_t{1}),
                                        com::Variant(int32_t{1}), com::Variant(1.0),
                                        com::Variant(int32_t{2})};

// A coordinate handed to the engine: its number there, and whether it has a position (its
// Easting and Northing read as numbers), which its sights ask for again and again. A point of the
// container's table is held as its row there rather than as its coordinate object; twelve bytes,
// as a large book hands the engine a million points.
struct NumberedPoint {
  int32_t number = 0;
  int32_t row = -1;  // below 0 for a coordinate object: -1 - its place among the coordinates
  bool known = false;
};

// The coordinates handed to the engine in the order they were numbered, and the place of each in
// that order: a coordinate object by its address, a point of the container's table by its row.
// Both wait in a spill file behind windows: a large book's table has a row per shot, met setup by
// setup (a station seen before, then mostly new targets) and written back in order.
class PointNumbers {
 public:
  // The table's rows 0 to `rows` - 1 are told apart by row.
  void UseRows(int32_t rows) { rows_ = static_cast<size_t>(std::max(rows, 0)); }
  bool IsRow(int32_t row) const { return row >= 0 && static_cast<size_t>(row) < rows_; }
  uint32_t Count() const { return count_; }
  NumberedPoint At(uint32_t place) const { return numbered_.Get(place); }
  // The place of `coordinate` (of the table's `row` where IsRow); Count() when it is new, and
  // then it must be added next.
  uint32_t PlaceOf(ISurveyCoordinate* coordinate, int32_t row) {
    if (IsRow(row)) {
      // A row's place plus one: 0 while it is new.
      const auto at = static_cast<size_t>(row);
      rowPlaces_.Reach(at);
      if (const uint32_t known = rowPlaces_.Get(at)) return known - 1;
      rowPlaces_.Set(at, count_ + 1);
      return count_;
    }
    return places_.PlaceOf(coordinate, count_,
                           [&](uint32_t place) -> const void* { return CoordinateOf(At(place)); });
  }
  // Numbers the point at the place PlaceOf gave: a row of the table, else `coordinate`.
  void Add(const com::ComPtr<ISurveyCoordinate>& coordinate, int32_t number, int32_t row,
           bool known) {
    if (row < 0) {
      row = -1 - static_cast<int32_t>(coordinates_.size());
      coordinates_.push_back(coordinate);
    }
    numbered_.Reach(count_);
    numbered_.Set(count_++, {number, row, known});
  }
  // The coordinate object of a point that is no row of the table.
  ISurveyCoordinate* CoordinateOf(const NumberedPoint& point) const {
    return point.row < 0 ? coordinates_[static_cast<size_t>(-1 - point.row)].Get() : nullptr;
  }
  // Lets the tables go; the numbered points stay.
  void ForgetPlaces() {
    places_.Forget();
    rowPlaces_.Reset();
  }

 private:
  static constexpr size_t kWindowPages = 32;

  surveycore::SpillCells<NumberedPoint> numbered_{kWindowPages};
  uint32_t count_ = 0;
  surveycore::AddressPlaces places_;
  size_t rows_ = 0;
  surveycore::SpillCells<uint32_t> rowPlaces_{kWindowPages};
  std::vector<com::ComPtr<ISurveyCoordinate>> coordinates_;
};

com::Bstr EnginePointName(int32_t number) {
  char text[16] = "Pt-";
  const std::to_chars_result end = std::to_chars(text + 3, text + sizeof text, number);
  return com::Bstr(std::string_view(text, end.ptr - text));
}

// The geographic system of a spatial reference: itself, or a projected system's.
com::ComPtr<IGeographicCoordinateSystem> GeographicSystemOf(ISpatialReference* reference) {
  if (!reference) return nullptr;
  com::ComPtr<ISpatialReference> held(reference);
  if (auto geographic = held.As<IGeographicCoordinateSystem>()) return geographic;
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  if (auto projected = held.As<IProjectedCoordinateSystem>())
    projected->GeographicCoordinateSystem(geographic.ReleaseAndGetAddressOf());
  return geographic;
}

double RadiansPerUnitOf(IGeographicCoordinateSystem* geographic) {
  com::ComPtr<IAngularUnit> unit;
  double radiansPerUnit = 1.0;
  if (SUCCEEDED(geographic->CoordinateUnit(unit.ReleaseAndGetAddressOf())) && unit)
    unit->RadiansPerUnit(&radiansPerUnit);
  return radiansPerUnit;
}

// The adjustment configuration's ellipsoid settings of a geographic system.
void SetEllipsoidOf(IGeographicCoordinateSystem* geographic, IAdjustmentConfiguration* settings) {
  com::ComPtr<IDatum> datum;
  com::ComPtr<ISpheroid> spheroid;
  double semiMajorAxis = 0.0, flattening = 0.0;
  if (SUCCEEDED(geographic->Datum(datum.ReleaseAndGetAddressOf())) && datum &&
      SUCCEEDED(datum->Spheroid(spheroid.ReleaseAndGetAddressOf())) && spheroid) {
    spheroid->SemiMajorAxis(&semiMajorAxis);
    spheroid->Flattening(&flattening);
  }
  settings->SetEllipsoid(semiMajorAxis, 1.0 / flattening);
}

bool AsDouble(const com::Variant& value, double* number) {
  if (value.vt == VT_R8) {  // as the conversion gives it, without one
    *number = value.dblVal;
    return true;
  }
  com::Variant converted;
  if (value.IsEmpty() || value.IsNull() || FAILED(VariantChangeType(&converted, &value, 0, VT_R8)))
    return false;
  *number = converted.dblVal;
  return true;
}

// The position of the collection's point `number` as its object gives it after a run: latitude
// and longitude, or Easting and Northing; E_FAIL where it gives none.
HRESULT PositionOfItem(IObservationCollection* collection, int32_t number, bool geographic,
                       double* first, double* second) {
  com::ComPtr<IUnknown> point;
  if (FAILED(collection->Item(number, point.ReleaseAndGetAddressOf())) || !point) return E_FAIL;
  if (geographic) {
    com::ComPtr<IGeographicPoint> position = point.As<IGeographicPoint>();
    return position && SUCCEEDED(position->Longitude(second)) &&
                   SUCCEEDED(position->Latitude(first))
               ? S_OK
               : E_FAIL;
  }
  com::ComPtr<IGridPoint> position = point.As<IGridPoint>();
  return position && SUCCEEDED(position->Easting(first)) && SUCCEEDED(position->Northing(second))
             ? S_OK
             : E_FAIL;
}

// The progress dialog of a run; without the dialog factory there is none and nothing shows.
class RunProgress {
 public:
  explicit RunProgress(ITrackCancel* tracker) {
    com::ComPtr<IProgressDialogFactory> factory;
    if (FAILED(CoCreateInstance(surveycore::ProgressDialogFactory::kClsid, nullptr,
                                CLSCTX_INPROC_SERVER, IProgressDialogFactory::kIid,
                                factory.ReleaseAndGetVoidAddress())) ||
        !factory)
      return;
    factory->Create(tracker, ActiveWindow(), progressor_.ReleaseAndGetAddressOf());
    if (!progressor_) return;
    progressor_->SetMinRange(0);
    progressor_->SetMaxRange(100);
    progressor_->SetMessage(
        com::Bstr(win::LoadString(ResourceModule(), kComputeProvisionalCoordinates)));
    progressor_->SetStepValue(10);
  }
  void SetPosition(int32_t position) {
    if (progressor_) progressor_->SetPosition(position);
  }

 private:
  com::ComPtr<IStepProgressor> progressor_;
};

// The observations of one point setup, handed to the engine under numbers of one counter.
class SetupObservations {
 public:
  // `values`: the collection's, where it takes observations as plain values.
  SetupObservations(ISurveyDataObjectFactory* factory, IObservationCollection* collection,
                    IObservationValues* values, int32_t* counter, com::Bstr station)
      : factory_(factory),
        collection_(collection),
        values_(values),
        counter_(counter),
        station_(std::move(station)) {}

  // One measurement to `target` (kept as the next angle's backsight); `entries` is the size of
  // the setup's measurement container; `targetKnown`: the target has a position.
  void Add(com::Bstr target, int32_t entries, double hz, double v, double s, int32_t flags,
           bool targetKnown) {
    const bool hasHz = flags & kHzAngleGiven;
    const bool hasDistance = flags & kSlopeDistanceGiven;
    if (!hasHz && !hasDistance) return;
    // The engine places points on the plane: a sight with a zenith angle goes to it by its
    // horizontal distance, or a steep shot would land too far out. Without a zenith angle the
    // sight is taken as level.
    const double horizontal = (flags & kVAngleGiven) ? std::sin(v) * s : s;
    // A lone measurement becomes a total station observation only when it has both a
    // direction and a distance: the engine cannot use either alone there.
    if (entries == 1 && hasHz && hasDistance) {
      Make({surveycore::kTotalStationObservationKind,
            {&station_, &target},
            kTotalStationKindValue,
            hz,
            horizontal});
      return;
    }
    if (hasDistance)
      Make({surveycore::kTapeDistanceObservationKind, {&station_, &target}, 0, horizontal, 0.0});
    if (hasHz && previousDirection_) MakeAngle(previousTarget_, *previousDirection_, target, hz);
    // A direction without a distance to a point without a position places nothing: the next
    // angle is taken from the one before it, so that a blank distance does not cut the setup's
    // chain of angles. Its target may be placed by another setup (a traverse station's backsight
    // read without a distance), so the next angle is taken from it as well.
    if (hasHz && looseDirection_) MakeAngle(looseTarget_, *looseDirection_, target, hz);
    if (entries <= 1 || !hasHz) return;
    looseDirection_.reset();
    // Every angle is taken from the setup's first sight that places its target or sights a
    // placed one (its backsight, mostly): a sight keyed wrong then turns its own target only,
    // not every one after it.
    if ((hasDistance || targetKnown) && !previousDirection_) {
      previousDirection_ = hz;
      previousTarget_ = std::move(target);
    } else if (!hasDistance && !targetKnown) {
      looseDirection_ = hz;
      looseTarget_ = std::move(target);
    }
  }

 private:
  // An observation of a kind: its points' names in the order its interface names them, a total
  // station shot's kind, and its values (direction and distance, a distance, or an angle).
  struct Shot {
    int32_t kind;
    std::array<const com::Bstr*, 3> names;
    int32_t flag;
    double first, second;
  };

  // The angle at the station from `backsight`, read in `from`, to `foresight`, read in `to`.
  void MakeAngle(const com::Bstr& backsight, double from, const com::Bstr& foresight, double to) {
    double angle = to - from;
    const com::Bstr* first = &backsight;
    const com::Bstr* second = &foresight;
    if (angle < 0) {
      std::swap(first, second);
      angle = -angle;
    }
    Make({surveycore::kAngleObservationKind, {&station_, first, second}, 0, angle, 0.0});
  }

  // The shot under the next number: as plain values where the collection takes them, else as a
  // new object of the factory's given its values before the collection takes it (a view of the
  // collection's record would write the record at each value); nothing when the factory makes
  // none.
  void Make(const Shot& shot) {
    if (values_) {
      std::array<std::string_view, 3> names;
      size_t count = 0;
      for (; count < names.size() && shot.names[count]; ++count) names[count] = *shot.names[count];
      const HRESULT added = values_->AddObservation(
          *counter_, shot.kind, std::span(names.data(), count), shot.flag, shot.first, shot.second);
      if (added != S_FALSE) {
        ++*counter_;
        return;
      }
    }
    com::ComPtr<IUnknown> observation;
    if (FAILED(factory_->MakeObservation(shot.kind, observation.ReleaseAndGetAddressOf())) ||
        !observation)
      return;
    Fill(observation, shot);
    collection_->Add((*counter_)++, observation.Get());
  }

  static void Fill(const com::ComPtr<IUnknown>& observation, const Shot& shot) {
    const com::Bstr* const* names = shot.names.data();
    switch (shot.kind) {
      case surveycore::kTotalStationObservationKind:
        if (auto station = observation.As<ITotalStationObservation>()) {
          station->SetStation(*names[0]);
          station->SetTarget(*names[1]);
          station->SetKind(shot.flag);
          station->SetDirection(shot.first);
          station->SetDistance(shot.second);
        }
        break;
      case surveycore::kTapeDistanceObservationKind:
        if (auto tape = observation.As<ITapeDistanceObservation>()) {
          tape->SetFromPoint(*names[0]);
          tape->SetToPoint(*names[1]);
          tape->SetDistance(shot.first);
        }
        break;
      default:
        if (auto angle = observation.As<IAngleObservation>()) {
          angle->SetStation(*names[0]);
          angle->SetBacksight(*names[1]);
          angle->SetForesight(*names[2]);
          angle->SetAngle(shot.first);
        }
        break;
    }
  }

  ISurveyDataObjectFactory* factory_;
  IObservationCollection* collection_;
  IObservationValues* values_;
  int32_t* counter_;
  com::Bstr station_;
  std::optional<double> previousDirection_;
  com::Bstr previousTarget_;
  // The direction after it, where that one places nothing by itself.
  std::optional<double> looseDirection_;
  com::Bstr looseTarget_;
};

// One run of the engine over a container's point setups: the engine made and set up, each
// setup's points and observations handed to it, the run, and the positions it found written back.
// The members are the run's state, in the order they are made.
class ProvisionalRun {
 public:
  ProvisionalRun(CoordUtil& util, com::ComPtr<IPointSetupContainer> setups, int32_t setupCount)
      : util_(util), setups_(std::move(setups)), setupCount_(setupCount) {}

  HRESULT Compute() {
    ReadFirstReference();
    if (HRESULT hr = StartEngine(); FAILED(hr)) return hr;
    if (HRESULT hr = SetCoordinateType(); FAILED(hr)) return hr;
    if (HRESULT hr = OpenCollection(); FAILED(hr)) return hr;
    for (int32_t i = 0; i < setupCount_; ++i) HandSetup(i);
    // The tables that found the points go before the run, whose own are larger.
    points_.ForgetPlaces();
    if (HRESULT hr = engine_->Run(0); FAILED(hr)) return hr;
    heights_.Settle();
    WritePositions();
    return S_OK;
  }

 private:
  // The first setup point's spatial reference decides between geographic and grid.
  void ReadFirstReference() {
    com::ComPtr<IPointSetup> first;
    com::ComPtr<ISurveyCoordinate> coordinate;
    if (SUCCEEDED(setups_->Item(0, first.ReleaseAndGetAddressOf())) && first &&
        SUCCEEDED(first->SetupCoordinate(coordinate.ReleaseAndGetAddressOf(), nullptr)) &&
        coordinate)
      coordinate->SpatialReference(firstReference_.ReleaseAndGetAddressOf());
    geographic_ = GeographicSystemOf(firstReference_.Get());
  }

  // The engine in its mode, with its progress and its settings and log.
  HRESULT StartEngine() {
    if (HRESULT hr =
            CoCreateInstance(surveycore::kClsidProvisionalEngine, nullptr, CLSCTX_INPROC_SERVER,
                             IProvisionalEngine::kIid, engine_.ReleaseAndGetVoidAddress());
        FAILED(hr))
      return hr;
    if (HRESULT hr = engine_->SetMode(kEngineMode); FAILED(hr)) return hr;

    if (FAILED(CoCreateInstance(surveycore::CancelTracker::kClsid, nullptr, CLSCTX_INPROC_SERVER,
                                ITrackCancel::kIid, tracker_.ReleaseAndGetVoidAddress())) ||
        !tracker_)
      return E_FAIL;
    progress_.emplace(tracker_.Get());

    if (HRESULT hr = engine_->Configuration(configuration_.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    if (!configuration_) return E_UNEXPECTED;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kEngineSettings)); ++i)
      configuration_->SetSetting(i, kEngineSettings[i]);
    if (const std::string logPath = CProvisionalCoordinatesMethod::GetEngineLogPath();
        !logPath.empty())
      configuration_->SetLogFile(com::Bstr(logPath));
    return S_OK;
  }

  // Geographic coordinates on the system's ellipsoid, or the grid.
  HRESULT SetCoordinateType() {
    if (HRESULT hr = engine_->DataContainer(data_.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    if (!data_ || FAILED(data_->AdjustmentConfiguration(settings_.ReleaseAndGetAddressOf())) ||
        !settings_)
      return E_UNEXPECTED;
    if (geographic_) {
      settings_->SetCoordinateType(surveycore::kGeographicCoordinates);
      settings_->SetHeightType(0);
      SetEllipsoidOf(geographic_.Get(), settings_.Get());
      radiansPerUnit_ = RadiansPerUnitOf(geographic_.Get());
    } else {
      settings_->SetCoordinateType(surveycore::kGridCoordinates);
    }
    return S_OK;
  }

  // The collection the points and observations go into, and what makes them.
  HRESULT OpenCollection() {
    if (FAILED(data_->Observations(collection_.ReleaseAndGetAddressOf())) || !collection_)
      return E_UNEXPECTED;
    // The engine's collection takes points and observations as plain values, without an object
    // made for each.
    plain_ = collection_.As<IObservationValues>();
    if (HRESULT hr = CoCreateInstance(surveycore::kClsidSurveyDataObjectFactory, nullptr,
                                      CLSCTX_INPROC_SERVER, ISurveyDataObjectFactory::kIid,
                                      factory_.ReleaseAndGetVoidAddress());
        FAILED(hr) || !factory_)
      return FAILED(hr) ? hr : E_UNEXPECTED;
    // A container of the point merge gives its points as rows of plain values.
    table_ = setups_.As<IProvisionalPointTable>();
    if (int32_t rows = 0; table_ && SUCCEEDED(table_->PointCount(&rows))) points_.UseRows(rows);
    return S_OK;
  }

  // The row of `coordinate` in the container's table; below 0 for none.
  int32_t RowOf(const com::ComPtr<ISurveyCoordinate>& coordinate) const {
    int32_t row = -1;
    if (table_)
      if (auto ofTable = coordinate.As<IProvisionalPoint>()) ofTable->PointPlace(&row);
    return row;
  }

  // The point of the table's `row`, else of `coordinate` (its number, name and place), made when
  // it is new: S_FALSE when the engine could not make it, E_POINTER for a point that is neither.
  // A row's coordinate is needed only in a geographic run, whose points are projected.
  HRESULT PointOf(int32_t row, const com::ComPtr<ISurveyCoordinate>& coordinate, int32_t* number,
                  com::Bstr* name, uint32_t* place) {
    ProvisionalPointValues values;
    if (!points_.IsRow(row) || FAILED(table_->PointValues(row, &values))) row = -1;
    if ((row < 0 || geographic_) && !coordinate) return E_POINTER;
    *place = points_.PlaceOf(coordinate.Get(), row);
    if (*place < points_.Count()) {
      *number = points_.At(*place).number;
      *name = EnginePointName(*number);
      return S_OK;
    }
    *number = counter_++;
    *name = EnginePointName(*number);
    // Its values are read once: nothing changes them before the run has placed the points.
    std::optional<std::pair<double, double>> position;
    std::optional<double> givenHeight;
    // Given means given as reals, as GetCoordinateFlags has it.
    bool positionGiven = false;
    if (row >= 0) {
      if (values.hasPosition) position.emplace(values.easting, values.northing);
      if (values.hasHeight) givenHeight = values.height;
      positionGiven = values.hasPosition;
    } else {
      com::Variant easting, northing, height;
      const bool read =
          SUCCEEDED(coordinate->Easting(&easting)) && SUCCEEDED(coordinate->Northing(&northing));
      if (double x = 0.0, y = 0.0; read && AsDouble(easting, &x) && AsDouble(northing, &y))
        position.emplace(x, y);
      if (SUCCEEDED(coordinate->Height(&height)) && height.vt == VT_R8) givenHeight = height.dblVal;
      positionGiven = read && easting.vt == VT_R8 && northing.vt == VT_R8;
    }
    points_.Add(coordinate, *number, row, position.has_value());
    heights_.AddPoint(givenHeight, positionGiven);
    return SUCCEEDED(AddSurveyPoint(coordinate.Get(), position, *number, *name)) ? S_OK : S_FALSE;
  }

  // Makes the engine's point `number` named `name` for a coordinate, with its position when it
  // has one, and adds it to the collection, as plain values where the collection takes them.
  // On the grid `position` is the coordinate's as read.
  HRESULT AddSurveyPoint(ISurveyCoordinate* coordinate,
                         const std::optional<std::pair<double, double>>& position, int32_t number,
                         const com::Bstr& name) {
    // Where it is known: latitude and longitude in radians, or Easting and Northing.
    std::optional<std::array<double, 2>> known;
    if (geographic_) {
      double x = NAN, y = NAN, height = NAN;
      int32_t flags = 0;
      com::ComPtr<ISpatialReference> reference = geographic_.As<ISpatialReference>();
      util_.ProjectCoordinateValues(coordinate, reference.Get(), &x, &y, &height, &flags);
      if (flags & kPositionGiven) {
        x *= radiansPerUnit_;
        y *= radiansPerUnit_;
        if (x < 0) x += kFullTurnRadians;
        known = {y, x};
      }
    } else if (position) {
      known = {position->first, position->second};
    }
    const int32_t kind =
        geographic_ ? surveycore::kGeographicPointKind : surveycore::kGridPointKind;
    // Whatever the collection makes of it, the point was made.
    if (plain_ && plain_->AddPoint(number, kind, std::string_view(name),
                                   known ? known->data() : nullptr) != S_FALSE)
      return S_OK;

    com::ComPtr<IUnknown> point;
    if (HRESULT hr = factory_->MakeSurveyPoint(kind, point.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    if (!point) return E_UNEXPECTED;
    if (auto named = point.As<IEngineSurveyPoint>()) named->SetName(name);
    if (known && geographic_) {
      if (auto geographicPoint = point.As<IGeographicPoint>()) {
        geographicPoint->SetLongitude((*known)[1]);
        geographicPoint->SetLatitude((*known)[0]);
        geographicPoint->SetKnown(1);
      }
    } else if (known) {
      if (auto gridPoint = point.As<IGridPoint>()) {
        gridPoint->SetEasting((*known)[0]);
        gridPoint->SetNorthing((*known)[1]);
        gridPoint->SetKnown(1);
      }
    }
    collection_->Add(number, point.Get());
    return S_OK;
  }

  // The setup's instrument height in the working linear unit; 0 where it gives none.
  double InstrumentHeightOf(IPointSetup* setup) {
    com::ComPtr<IInstrumentSetup> instrument;
    com::Variant value;
    double height = 0.0;
    if (FAILED(setup->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), nullptr)) ||
        !instrument || FAILED(instrument->InstrumentHeight(&value)) || !AsDouble(value, &height))
      return 0.0;
    util_.ConvertInstrumentHeight(instrument.Get(), &height);
    return height;
  }

  // Setup `i`'s station and every sight of it.
  void HandSetup(int32_t i) {
    com::ComPtr<IPointSetup> setup;
    com::ComPtr<ISurveyCoordinate> station;
    if (FAILED(setups_->Item(i, setup.ReleaseAndGetAddressOf())) || !setup ||
        FAILED(setup->SetupCoordinate(station.ReleaseAndGetAddressOf(), nullptr)) || !station)
      return;
    progress_->SetPosition((i + 1) * 100 / setupCount_);
    int32_t stationNumber = 0;
    com::Bstr stationName;
    uint32_t stationPlace = 0;
    if (PointOf(RowOf(station), station, &stationNumber, &stationName, &stationPlace) != S_OK)
      return;
    com::ComPtr<IMeasurementContainer> measurements;
    setup->MeasurementContainer(measurements.ReleaseAndGetAddressOf());
    if (!measurements) return;
    // Lengths in the linear unit of the setup point's coordinates.
    util_.SetCoordinate(station.Get());
    const double instrumentHeight = InstrumentHeightOf(setup.Get());
    int32_t entries = 0;
    if (FAILED(measurements->Count(&entries))) return;
    // The pass's sights are read as plain values, without a measurement object each.
    const com::ComPtr<IProvisionalSights> sights =
        table_ ? measurements.As<IProvisionalSights>() : nullptr;
    const bool givesHeights = !sights || sights->GivesHeights() == S_OK;
    SetupObservations observations(factory_.Get(), collection_.Get(), plain_.Get(), &counter_,
                                   std::move(stationName));
    for (int32_t j = 0; j < entries; ++j) {
      HandSight(measurements.Get(), sights.Get(), j, entries, stationPlace,
                givesHeights ? std::optional(instrumentHeight) : std::nullopt, observations);
    }
  }

  // Sight `j` of a setup's `entries`: its target's point, its observations, and its height
  // difference where it has a zenith angle and a slope distance and the setup gives heights
  // (`instrumentHeight`).
  void HandSight(IMeasurementContainer* measurements, IProvisionalSights* sights, int32_t j,
                 int32_t entries, uint32_t stationPlace, std::optional<double> instrumentHeight,
                 SetupObservations& observations) {
    PolarReadings readings;
    com::ComPtr<IPolarMeasurement> polar;
    int32_t targetRow = -1;
    if (sights) {
      if (sights->ReadSight(j, &targetRow, &readings) != S_OK) return;
    } else {
      com::ComPtr<IUnknown> measurement;
      measurements->Measurement(j, measurement.ReleaseAndGetAddressOf(), nullptr);
      polar = measurement ? measurement.As<IPolarMeasurement>() : nullptr;
      if (!polar) return;
    }
    com::ComPtr<ISurveyCoordinate> target;
    if (!sights || geographic_ || !points_.IsRow(targetRow)) {
      measurements->TargetCoordinate(j, target.ReleaseAndGetAddressOf(), nullptr);
      if (!target) return;  // an observation to no point would fail the engine's run
      if (!sights) targetRow = RowOf(target);
    }
    int32_t targetNumber = 0;
    com::Bstr targetName;
    uint32_t targetPlace = 0;
    if (FAILED(PointOf(targetRow, target, &targetNumber, &targetName, &targetPlace))) return;
    double hz = NAN, v = NAN, s = NAN, rodHeight = NAN;
    int32_t flags = 0;
    if (polar)
      util_.GetPolarValues(polar.Get(), &hz, &v, &s, &rodHeight, &flags);
    else
      util_.GetPolarValues(readings, &hz, &v, &s, &rodHeight, &flags);
    observations.Add(std::move(targetName), entries, hz, v, s, flags,
                     points_.At(targetPlace).known);
    if (instrumentHeight && readings.givesHeight && (flags & kVAngleGiven) &&
        (flags & kSlopeDistanceGiven))
      heights_.AddSight(
          stationPlace, targetPlace,
          *instrumentHeight - ((flags & kRodHeightGiven) ? rodHeight : 0.0) + s * std::cos(v));
  }

  // Each point the engine placed goes back into its coordinate; a point it did not place, or
  // whose position does not project back, keeps its values.
  void WritePositions() {
    com::ComPtr<ISpatialReference> geographicReference =
        geographic_ ? geographic_.As<ISpatialReference>() : nullptr;
    // One point carries every position across (without it, each projection makes its own).
    com::ComPtr<IPoint> projection;
    if (geographic_) com::CreateObject(geometry::kClsidPoint, &projection);
    for (uint32_t place = 0; place < points_.Count(); ++place) {
      const NumberedPoint numbered = points_.At(place);
      const auto& [number, row, known] = numbered;
      // Latitude and longitude, or Easting and Northing; read without the point's object where
      // the collection holds it as plain values.
      double first = 0.0, second = 0.0;
      HRESULT read = plain_ ? plain_->PointPosition(number, &first, &second) : S_FALSE;
      if (read == S_FALSE)
        read = PositionOfItem(collection_.Get(), number, geographic_ != nullptr, &first, &second);
      if (FAILED(read)) continue;
      double x = geographic_ ? second : first, y = geographic_ ? first : second;
      if (geographic_) {
        x /= radiansPerUnit_;
        y /= radiansPerUnit_;
        // Longitudes come back in [0, 2 pi); east of half a turn they are west.
        if (x > std::numbers::pi / radiansPerUnit_) x -= kFullTurnRadians / radiansPerUnit_;
        if (ProjectPointValues(geographicReference.Get(), firstReference_.Get(), &x, &y, nullptr,
                               nullptr, projection.Get()) != S_OK)
          continue;
      }
      const std::optional<double> height = heights_.Found(place);
      if (row >= 0) {
        table_->SetPointPosition(row, x, y, height ? &*height : nullptr);
        continue;
      }
      ISurveyCoordinate* coordinate = points_.CoordinateOf(numbered);
      coordinate->SetEasting(com::Variant(x));
      coordinate->SetNorthing(com::Variant(y));
      if (height) coordinate->SetHeight(com::Variant(*height));
    }
  }

  CoordUtil& util_;
  com::ComPtr<IPointSetupContainer> setups_;
  int32_t setupCount_;
  com::ComPtr<ISpatialReference> firstReference_;
  com::ComPtr<IGeographicCoordinateSystem> geographic_;
  com::ComPtr<IProvisionalEngine> engine_;
  com::ComPtr<ITrackCancel> tracker_;
  std::optional<RunProgress> progress_;
  com::ComPtr<IEngineConfiguration> configuration_;
  com::ComPtr<IAdjustmentDataContainer> data_;
  com::ComPtr<IAdjustmentConfiguration> settings_;
  double radiansPerUnit_ = 1.0;
  com::ComPtr<IObservationCollection> collection_;
  com::ComPtr<IObservationValues> plain_;
  com::ComPtr<ISurveyDataObjectFactory> factory_;
  PointNumbers points_;
  com::ComPtr<IProvisionalPointTable> table_;
  ProvisionalHeights heights_;
  int32_t counter_ = 0;
};

}  // namespace

std::string CProvisionalCoordinatesMethod::GetEngineLogPath() {
  const std::string directory = win::GetTempPath();
  if (directory.empty() || directory.size() > kLongestEngineLogPath) return {};
  return directory + (directory.back() == '/' ? "" : "/") + "Move3.log";
}

HRESULT CProvisionalCoordinatesMethod::ComputeProvisionalCoordinates() {
  com::ComPtr<IPointSetupContainer> setups =
      pointSetups_ ? pointSetups_.As<IPointSetupContainer>() : nullptr;
  int32_t setupCount = 0;
  if (!setups || FAILED(setups->Count(&setupCount)) || setupCount <= 0) return S_OK;
  return ProvisionalRun(util_, std::move(setups), setupCount).Compute();
}

}  // namespace survey
