// CTraverseMethod: what one leg measures. The station is oriented by a tacheometry over its
// measurements other than the leg's own, then a polar to grid conversion of the leg's measurement
// gives its azimuth, horizontal distance and height difference.
#include <cmath>

#include "CTraverseMethod.h"
#include "SurveyDataConventions.h"
#include "com/ClassRegistry.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/GridMeasurementUnitDef.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

// Builds a tacheometry for this call alone, with one point setup holding the station's instrument
// and coordinate, and gives it the station's other sights as known points. The angle it solves is
// returned in `orientation`, which is 0.0 whenever nothing could be solved from those sights.
HRESULT CTraverseMethod::ComputeStationOrientation(const StationRecord& station, IUnknown* excluded,
                                                   double* orientation) {
  *orientation = 0.0;
  com::ComPtr<ITacheometryMethod> tacheometry;
  com::ComPtr<IPointSetupContainer> setups;
  com::ComPtr<IPointSetup> setup;
  com::ComPtr<IMeasurementContainer> measurements;
  if (FAILED(com::CreateObject(CLSID_TacheometryMethod, &tacheometry)) ||
      FAILED(com::CreateObject(CLSID_PointSetupContainer, &setups)) ||
      FAILED(com::CreateObject(CLSID_PointSetup, &setup)) ||
      FAILED(com::CreateObject(CLSID_MeasurementContainer, &measurements)))
    return E_UNEXPECTED;
  // The container is attached while still empty; the loop below fills this same object before
  // Compute runs.
  setup->SetMeasurementContainer(measurements.Get());
  if (HRESULT hr = setups->Insert(-1, setup.Get()); FAILED(hr)) return hr;
  tacheometry->SetPointSetupContainer(setups.Get());
  tacheometry->SetMode(kTacheometryOrientation);

  if (!station.setup) return E_FAIL;
  com::ComPtr<IInstrumentSetup> instrument;
  station.setup->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), nullptr);
  if (instrument) setup->SetInstrumentSetup(instrument.Get(), -1);
  com::ComPtr<ISurveyCoordinate> coordinate;
  station.setup->SetupCoordinate(coordinate.ReleaseAndGetAddressOf(), nullptr);
  if (coordinate) setup->SetSetupCoordinate(coordinate.Get(), -1);

  int inserted = 0;
  for (const MeasurementPair& pair : station.pairs) {
    // Every pair to the excluded target is skipped, not just the first, so the leg's own sights
    // have no part in the orientation it is computed with. A pair without a target is not skipped
    // here.
    if (pair.target && com::IsSameObject(pair.target.Get(), excluded)) continue;
    if (SUCCEEDED(measurements->Insert(-1, pair.measurement.Get(), kRoleKnownPoint,
                                       pair.target.Get(), -1)))
      ++inserted;
  }
  // A station with no other sight is no error: the leg is then computed with orientation 0.0.
  if (inserted == 0) return S_OK;
  if (HRESULT hr = tacheometry->Compute(); FAILED(hr)) return hr;
  com::Variant value;
  tacheometry->Orientation(&value);
  if (!ReadNumber(value, orientation)) *orientation = 0.0;
  return S_OK;
}

HRESULT CTraverseMethod::ComputeLegElements(ISurveyCoordinate* from, ISurveyCoordinate* to,
                                            LegElements* elements) {
  *elements = LegElements();
  if (!from || !to) return E_INVALIDARG;
  com::ComPtr<ICoordinateConversion> conversion;
  com::ComPtr<IPolarToGrid> polarToGrid;
  if (FAILED(com::CreateObject(CLSID_CoordinateConversion, &conversion)) ||
      FAILED(conversion.As(&polarToGrid)))
    return E_UNEXPECTED;
  conversion->SetCorrectionContainer(corrections_.Get());
  // The records are keyed by object identity, so any interface pointer to the same coordinate
  // object finds its station.
  const auto station = stations_.find(IdentityOf(from).Get());
  if (station == stations_.end()) return E_UNEXPECTED;

  com::ComPtr<IGridMeasurement> grid;
  if (FAILED(com::CreateObject(CLSID_GridMeasurement, &grid)) || !grid) return E_UNEXPECTED;
  com::ComPtr<ISurveyCoordinateUnitDef> units;
  if (SUCCEEDED(
          from->QueryInterface(ISurveyCoordinateUnitDef::kIid, units.ReleaseAndGetVoidAddress()))) {
    // The grid measurement takes over the units of the `from` coordinate, so that the height
    // difference read from it below is in that coordinate's height unit. A `from` without unit
    // definitions leaves the units as they were created.
    const auto edit = grid.As<IGridMeasurementUnitDefEdit>();
    if (!edit) return E_FAIL;
    com::ComPtr<IScalarReference> planar, height;
    units->PositionUnit(planar.ReleaseAndGetAddressOf());
    units->HeightUnit(height.ReleaseAndGetAddressOf());
    edit->SetDeltaEastingUnit(planar.Get());
    edit->SetDeltaNorthingUnit(planar.Get());
    edit->SetDeltaHeightUnit(height.Get());
    edit->SetRodHeightUnit(height.Get());
  }

  // A station has one record, so the leg is the first measurement from it to `to`.
  const StationRecord& record = station->second;
  double orientation = 0.0;
  if (HRESULT hr = ComputeStationOrientation(record, to, &orientation); FAILED(hr)) return hr;
  com::ComPtr<IInstrumentSetup> instrument;
  // `record.setup` needs no test here, because ComputeStationOrientation has already returned
  // E_FAIL for a record without a setup.
  record.setup->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), nullptr);
  for (const MeasurementPair& pair : record.pairs) {
    if (!com::IsSameObject(pair.target.Get(), to)) continue;
    polarToGrid->SetOrientation(orientation);
    if (instrument) polarToGrid->SetInstrumentSetup(instrument.Get());
    polarToGrid->SetSetupCoordinate(from);
    polarToGrid->SetPolarMeasurement(pair.measurement.Get());
    // This call fills `grid`, from which the height difference is read; azimuth and distance come
    // from the conversion itself. A value that cannot be read keeps its LegElements default. If no
    // pair sights `to`, all the defaults are returned with S_OK.
    if (HRESULT hr = polarToGrid->GetGridMeasurement(grid.Get()); FAILED(hr)) return hr;
    double value = 0.0;
    if (SUCCEEDED(polarToGrid->Azimuth(&value))) elements->azimuth = value;
    if (SUCCEEDED(polarToGrid->HorizontalDistance(&value))) elements->distance = value;
    com::Variant deltaHeight;
    grid->DeltaHeight(&deltaHeight);
    if (ReadNumber(deltaHeight, &value)) elements->deltaHeight = value;
    break;
  }
  return S_OK;
}

// Resolves the leg into grid differences with the azimuth counted from north towards east:
// distance 100 at azimuth π/2 gives 100 in Easting and 0 in Northing. On failure `deltas` is left
// untouched.
HRESULT CTraverseMethod::ComputeLegDeltas(ISurveyCoordinate* from, ISurveyCoordinate* to,
                                          Deltas* deltas) {
  LegElements elements;
  if (HRESULT hr = ComputeLegElements(from, to, &elements); FAILED(hr)) return hr;
  deltas->easting = elements.distance * std::sin(elements.azimuth);
  deltas->northing = elements.distance * std::cos(elements.azimuth);
  deltas->height = elements.deltaHeight;
  return S_OK;
}

}  // namespace survey
