// The steps the free station and the resection take alike around their station solutions: the
// station's setup, the conversion that reduces the tie shots at a provisional station, the
// solved station written into its coordinate, and the tacheometry that orients the station and
// computes its new points.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Variant.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/MeasurementContainer.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/SurveyCoordinate.h"

struct IPointSetupContainer;
struct IStdDevInstrumentSetup;
struct IStdDevPolarMeasurement;
struct ITacheometryMethod;

namespace survey {

// Who reports the failures of a station method, and with which code for missing input.
struct StationMethodIdentity {
  HRESULT failure;
  CLSID clsid;
  IID iid;
};

// Point setup 0 and what the station computations need of it.
struct StationSetup {
  com::ComPtr<ISurveyCoordinate> coordinate;
  com::ComPtr<IInstrumentSetup> instrument;
  com::ComPtr<IMeasurementContainer> measurements;
};

// Reads point setup 0 of `setups`. A setup without coordinate gets a new one with coordinate
// role -1 (the station to be computed). Reports with `method.failure`: 8055 without a point
// setup, 8057 naming the station without an instrument setup, 8059 without measurements; a
// coordinate that cannot be made answers `method.failure` alone.
HRESULT ReadStationSetup(IPointSetupContainer* setups, const StationMethodIdentity& method,
                         StationSetup* station);

// The conversion that reduces the tie shots: orientation 0, the station's instrument, set up on a
// provisional station (Easting, Northing and Height 0.0) and without corrections.
struct ProvisionalConversion {
  com::ComPtr<IPolarToGrid> conversion;
  com::ComPtr<ISurveyCoordinate> station;
};
// E_UNEXPECTED when the conversion cannot be made, E_FAIL when the station cannot.
HRESULT MakeProvisionalConversion(IInstrumentSetup* instrument, ProvisionalConversion* made);
// Moves the provisional station to a first solution (`height` empty when unsolved) and gives
// the conversion the method's correction container (null: none), so that corrections act on
// the tie shots from there.
void MoveProvisionalStation(const ProvisionalConversion& provisional, double easting,
                            double northing, const com::Variant& height,
                            IUnknown* correctionContainer);

// A solved station: position and height with M0 and the cofactors the method gives; the
// covariances Qxy, Qxz and Qyz are written empty.
struct StationValues {
  com::Variant easting, northing, height;
  com::Variant m0, qxx, qyy, qzz;
};
void WriteStationCoordinate(ISurveyCoordinate* coordinate, const StationValues& values);

// A new tacheometry on the method's correction container (when it holds one) and point setup
// container, in `mode`, with copies of the method's a-priori standard deviations. E_UNEXPECTED
// when it cannot be made, E_FAIL when it lacks a standard deviation interface.
HRESULT MakeStationTacheometry(IUnknown* correctionContainer, IUnknown* pointSetups, int32_t mode,
                               IStdDevInstrumentSetup* instrumentStdDevs,
                               IStdDevPolarMeasurement* polarStdDevs,
                               com::ComPtr<ITacheometryMethod>* tacheometry);

// Makes `info` the thread's error information again, tagged with the method's interface when it
// lets itself be (ICreateErrorInfo). Nothing without error information.
void PassErrorInfoOn(IErrorInfo* info, REFIID iid);

}  // namespace survey
