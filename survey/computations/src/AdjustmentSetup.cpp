// CAdjustmentMethod's preparation of a run: the points and observations counted, the engine's
// geographic system chosen and the engine settings filled.
#include <new>

#include "CAdjustmentMethod.h"
#include "MeasurementEntries.h"
#include "SpatialReferenceUnits.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Text.h"

namespace survey {
namespace {

// The role a setup coordinate made for a point setup without one gets: a new point.
constexpr int32_t kCreatedSetupRole = 4;

// The engine takes the work directory with its terminator in this many UTF-16 units.
constexpr std::size_t kWorkDirectoryUnits = _SETTINGS::WorkDirectory.units;

}  // namespace

// Registers a coordinate of the run under its object, so a point that several setups share is
// counted once. The station index starts at -1, which ExportAdjustedCoordinate refuses, so an
// entry is of no use there until a real index is set.
HRESULT CAdjustmentMethod::AddPoint(ISurveyCoordinate* coordinate, bool setupPoint,
                                    int32_t* nextId) {
  if (auto found = points_.find(coordinate); found != points_.end()) {
    // The flag is only ever raised. A point met first as a target and later as a setup point
    // becomes a setup point, while the reverse order leaves it one.
    if (setupPoint) found->second.setupPoint = true;
    return S_OK;
  }
  ++stationCount_;
  int32_t objectId = 0, classId = 0;
  // Coordinates without a positive object id get a negative one, so the two kinds cannot collide.
  // With the counter starting at 0, the first such point gets -1 and the second -2.
  if (FAILED(coordinate->GetObjectIDs(&objectId, &classId)) || objectId <= 0) objectId = --*nextId;
  points_.emplace(coordinate, PointEntry{coordinate, -1, objectId, setupPoint});
  return S_OK;
}

// Lists the point setups that have an instrument setup, in container order. S_FALSE means an empty
// container; a container whose setups all lack an instrument gives S_OK and an empty list.
// CollectAdjustmentPoints and ImportAdjustmentResults both walk this list, so they meet the
// measurements in the same order, which the running record index of the import relies on.
HRESULT CAdjustmentMethod::GetUsedSetups(std::vector<UsedSetup>* used) {
  com::ComPtr<IPointSetupContainer> setups;
  if (HRESULT hr = GetPointSetupContainer(setups.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  int32_t count = 0;
  if (HRESULT hr = setups->Count(&count); FAILED(hr)) return hr;
  if (count == 0) return S_FALSE;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPointSetup> setup;
    setups->Item(i, setup.ReleaseAndGetAddressOf());
    if (!setup) continue;
    com::ComPtr<IInstrumentSetup> instrument;
    setup->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), nullptr);
    if (instrument) used->push_back({setup, instrument});
  }
  return S_OK;
}

// Walks the used setups once to count points and observations and to choose the engine's system,
// then allocates the records. The caller must have emptied points_, since AddPoint takes any entry
// found there as already counted. With an empty container it returns S_OK with no records and no
// system, and the run then ends in FillAdjustmentSettings, which needs engineSystem_.
HRESULT CAdjustmentMethod::CollectAdjustmentPoints() {
  if (!pointSetups_) return E_FAIL;
  stationCount_ = 0;
  observationCount_ = 0;
  engineSystem_.Reset();
  stations_.reset();
  observations_.reset();
  int32_t nextId = 0;

  try {
    std::vector<UsedSetup> used;
    if (HRESULT hr = GetUsedSetups(&used); hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
    for (const UsedSetup& entry : used) {
      IPointSetup* setup = entry.setup.Get();
      com::ComPtr<ISurveyCoordinate> coordinate;
      setup->SetupCoordinate(coordinate.ReleaseAndGetAddressOf(), nullptr);
      if (coordinate) {
        // The result is ignored on purpose of the loop: a coordinate without a usable reference
        // leaves the system unset, and the next coordinate gets its turn.
        SetEngineCoordinateSystem(coordinate.Get());
      } else {
        // Without a spatial reference it fails the loading step; the point setup keeps it.
        if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &coordinate))) return E_UNEXPECTED;
        setup->SetSetupCoordinate(coordinate.Get(), kCreatedSetupRole);
      }
      AddPoint(coordinate.Get(), true, &nextId);

      for (const MeasurementEntry& measurement : MeasurementEntries(setup)) {
        if (measurement.target) {
          SetEngineCoordinateSystem(measurement.target.Get());
          AddPoint(measurement.target.Get(), false, &nextId);
        }
        // Counts measurements with or without a target. The import passes over those in skipped_,
        // so this number is an upper bound of the records it reads.
        if (measurement.polar) ++observationCount_;
      }
    }
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // The sizes are known only after the walk. The import reads observation records from index 1 up
  // to observationCount_, hence the extra room: 5 measurements give 7 records, of which it reads 1
  // to 5.
  stations_.reset(new (std::nothrow) _STATION[stationCount_]);
  observations_.reset(new (std::nothrow) _OBSERVATION[observationCount_ + 2]);
  if (!stations_ || !observations_) return E_OUTOFMEMORY;
  return S_OK;
}

// Takes the engine's system from the first coordinate that offers one: its geographic system
// directly, or the one beneath its projected system. Later calls return at once, so the order of
// the setups decides when coordinates differ in their systems.
HRESULT CAdjustmentMethod::SetEngineCoordinateSystem(ISurveyCoordinate* coordinate) {
  if (engineSystem_) return S_OK;
  com::ComPtr<ISpatialReference> reference;
  coordinate->SpatialReference(reference.ReleaseAndGetAddressOf());
  if (!reference) return E_FAIL;
  com::ComPtr<IGeographicCoordinateSystem> geographic = reference.As<IGeographicCoordinateSystem>();
  if (!geographic) {
    auto projected = reference.As<IProjectedCoordinateSystem>();
    if (!projected) return E_FAIL;
    projected->GeographicCoordinateSystem(geographic.ReleaseAndGetAddressOf());
    if (!geographic) return E_FAIL;
  }
  // The unit is changed on a copy, because the source system belongs to the coordinate's own
  // reference and must keep its unit.
  com::ComPtr<IClone> copy;
  if (HRESULT hr = com::CreateObject(geometry::kClsidGeographicCoordinateSystem, &copy); FAILED(hr))
    return hr;
  auto source = geographic.As<IClone>();
  if (!source) return E_FAIL;
  if (HRESULT hr = copy->Assign(source.Get()); FAILED(hr)) return hr;
  auto system = copy.As<IGeographicCoordinateSystem>();
  if (!system) return E_FAIL;
  // ExportAdjustedCoordinate puts the engine's longitude and latitude unconverted into a point of
  // this system, so the system's angular unit has to be the engine's.
  if (HRESULT hr = RedefineGeographicUnit(system.Get(), 1.0); FAILED(hr)) return hr;
  // Set last, so a failure in an earlier step leaves it null and another coordinate can still
  // supply the system.
  engineSystem_ = system;
  return S_OK;
}

// Checks what the run needs before it touches the settings record, then fills the record anew. It
// must follow CollectAdjustmentPoints, which chooses the system whose spheroid and name are
// written here.
HRESULT CAdjustmentMethod::FillAdjustmentSettings() {
  if (!pointSetups_ || !engineSystem_) return E_FAIL;
  // Written as it stands, a longer work directory would run past its field.
  if (win::ToUtf16(workDirectory_).size() + 1 > kWorkDirectoryUnits) return E_FAIL;
  // SetDimension refuses only 0, so values such as -1 or 4 are stopped here.
  if (dimension_ < 1 || dimension_ > 3) return E_FAIL;
  com::ComPtr<IDatum> datum;
  com::ComPtr<ISpheroid> spheroid;
  engineSystem_->Datum(datum.ReleaseAndGetAddressOf());
  if (datum) datum->Spheroid(spheroid.ReleaseAndGetAddressOf());
  if (!spheroid) return E_FAIL;
  double semiMajorAxis = 0.0, flattening = 0.0;
  spheroid->SemiMajorAxis(&semiMajorAxis);
  spheroid->Flattening(&flattening);
  com::Bstr systemName;
  if (auto reference = engineSystem_.As<ISpatialReference>()) reference->Name(&systemName);

  _SETTINGS& s = settings_;
  s.Clear();
  s.Set(_SETTINGS::NetworkName, "Survey Network");
  s.Set(_SETTINGS::WorkDirectory, workDirectory_);
  // The log and error file names must match kLogFileName and kErrorFileName in
  // CAdjustmentMethod.cpp, from which the failure messages build their paths.
  s.Set(_SETTINGS::LogFileName, "AdjLog.txt");
  s.Set(_SETTINGS::ErrorFileName, "AdjErr.txt");
  s.Set(_SETTINGS::VarianceFileName, "AdjVar.txt");
  s.Set(_SETTINGS::Reserved672, 0);
  s.Set(_SETTINGS::Dimension, dimension_);
  s.Set(_SETTINGS::Reserved680, 0);
  s.Set(_SETTINGS::LengthUnitAbbreviation, "m");
  s.Set(_SETTINGS::LengthUnitName, "Meter");
  s.Set(_SETTINGS::Fixed734, 1.0);
  s.Set(_SETTINGS::Fixed742, 3);
  s.Set(_SETTINGS::Fixed746, 0.0001);
  s.Set(_SETTINGS::Fixed754, 0.000001);
  s.Set(_SETTINGS::ControlLevel, 3);
  for (std::size_t i = 0; i < _SETTINGS::Fixed766.count; ++i) s.Set(_SETTINGS::Fixed766[i], 0);
  s.Set(_SETTINGS::Fixed782, 0.0);
  s.Set(_SETTINGS::Fixed790, 1);
  s.Set(_SETTINGS::Fixed794, 0);
  s.Set(_SETTINGS::Fixed798, 1);
  for (std::size_t i = 0; i < _SETTINGS::Fixed802.count; ++i) s.Set(_SETTINGS::Fixed802[i], 0);
  s.Set(_SETTINGS::Fixed814, 1.0);
  // Test values are held in percent and the engine gets fractions: 5 becomes 0.05.
  s.Set(_SETTINGS::WTestLevel, firstTest_ / 100.0);
  s.Set(_SETTINGS::VarianceTestLevel, secondTest_ / 100.0);
  // These are the probabilities of one standard deviation: 0.683 within one sigma on a line, and 1
  // - exp(-1/2), about 0.394, inside the standard ellipse in the plane.
  s.Set(_SETTINGS::OneDimensionalProbability, 0.683);
  s.Set(_SETTINGS::TwoDimensionalProbability, 0.394);
  s.Set(_SETTINGS::CoordinateSystemName, systemName.str());
  s.Set(_SETTINGS::Reserved916, 0);
  s.Set(_SETTINGS::SemiMajorAxis, semiMajorAxis);
  // The spheroid gives the flattening itself, the engine takes its reciprocal: about 0.0033528
  // becomes about 298.26.
  s.Set(_SETTINGS::InverseFlattening, 1.0 / flattening);
  s.Set(_SETTINGS::Reserved936, 0);
  // The length of the first array bounds the loop for all six, so the other five must not be
  // shorter.
  for (std::size_t i = 0; i < _SETTINGS::Parameters940.count; ++i) {
    s.Set(_SETTINGS::Parameters940[i], 1.0);
    s.Set(_SETTINGS::Parameters1020[i], 0.13);
    s.Set(_SETTINGS::Parameters1100[i], 0.0);
    s.Set(_SETTINGS::Parameters1180[i], 0);
    s.Set(_SETTINGS::Parameters1220[i], 0);
    s.Set(_SETTINGS::Parameters1260[i], 0);
  }
  // The loop runs to the length of the field, so this table of 14 values must grow with it.
  static constexpr int32_t kSwitches[] = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
  for (std::size_t i = 0; i < _SETTINGS::Switches1460.count; ++i)
    s.Set(_SETTINGS::Switches1460[i], kSwitches[i]);
  return S_OK;
}

}  // namespace survey
