/*
 * Gathers the input of a station solution and carries its result on. ReadStationSetup collects the
 * setup's objects, and MakeProvisionalConversion builds a conversion on a station at the origin,
 * which MoveProvisionalStation shifts once a first position is known. WriteStationCoordinate
 * stores the solution, and MakeStationTacheometry prepares the computation that follows. The two
 * provisional steps share one conversion and station, so the first must have succeeded before the
 * second is called.
 */
#include "StationMethodSupport.h"

#include "ComputationMethodBase.h"
#include "StationSetupMessages.h"
#include "com/ClassRegistry.h"
#include "survey/common/ErrorInformation.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/TacheometryMethod.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// The role of a setup coordinate that a computation is to fill.
constexpr int32_t kComputedStationRole = -1;

}  // namespace

// The coordinate is settled before the instrument is checked, because the report of a missing
// instrument names the station by it. On a failure `station` keeps what was read up to then.
HRESULT ReadStationSetup(IPointSetupContainer* setups, const StationMethodIdentity& method,
                         StationSetup* station) {
  com::ComPtr<IPointSetup> setup;
  if (!setups || FAILED(setups->Item(0, setup.ReleaseAndGetAddressOf())) || !setup)
    return ReportErrorById(method.failure, method.clsid, method.iid, kNoPointSetup);
  setup->SetupCoordinate(station->coordinate.ReleaseAndGetAddressOf(), nullptr);
  // The null pointer, not the result code of the getter, decides that a coordinate has to be made.
  if (!station->coordinate) {
    if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &station->coordinate)) ||
        FAILED(setup->SetSetupCoordinate(station->coordinate.Get(), kComputedStationRole)))
      return method.failure;
  }
  setup->InstrumentSetup(station->instrument.ReleaseAndGetAddressOf(), nullptr);
  if (!station->instrument)
    return CComputationMethodBase::ReportPointError(method.failure, method.clsid, method.iid,
                                                    station->coordinate.Get(), kNoInstrumentSetup);
  setup->MeasurementContainer(station->measurements.ReleaseAndGetAddressOf());
  if (!station->measurements)
    return ReportErrorById(method.failure, method.clsid, method.iid, kNoMeasurements);
  return S_OK;
}

// With position and orientation all zero, the shots are reduced relative to the station itself,
// which is enough while its true place is unknown. On E_FAIL `made` already holds the conversion,
// so it is usable only on S_OK.
HRESULT MakeProvisionalConversion(IInstrumentSetup* instrument, ProvisionalConversion* made) {
  if (FAILED(com::CreateObject(CLSID_CoordinateConversion, &made->conversion))) return E_UNEXPECTED;
  if (FAILED(com::CreateObject(CLSID_SurveyCoordinate, &made->station))) return E_FAIL;
  made->station->SetEasting(0.0);
  made->station->SetNorthing(0.0);
  made->station->SetHeight(0.0);
  made->conversion->SetInstrumentSetup(instrument);
  made->conversion->SetOrientation(0.0);
  made->conversion->SetSetupCoordinate(made->station.Get());
  return S_OK;
}

void MoveProvisionalStation(const ProvisionalConversion& provisional, double easting,
                            double northing, const com::Variant& height,
                            IUnknown* correctionContainer) {
  // The container is set through a second interface of the same conversion; where that is lacking,
  // the station is still moved.
  if (auto owner = provisional.conversion.As<ICoordinateConversion>())
    owner->SetCorrectionContainer(correctionContainer);
  provisional.station->SetEasting(easting);
  provisional.station->SetNorthing(northing);
  provisional.station->SetHeight(height);
  // The station is handed over again after its values change, so the conversion takes the new
  // position even if it read the old one when first given it.
  provisional.conversion->SetSetupCoordinate(provisional.station.Get());
}

void WriteStationCoordinate(ISurveyCoordinate* coordinate, const StationValues& values) {
  coordinate->SetEasting(values.easting);
  coordinate->SetNorthing(values.northing);
  coordinate->SetHeight(values.height);
  coordinate->SetM0(values.m0);
  coordinate->SetQxx(values.qxx);
  // The covariances are overwritten with empty values so that none from an earlier solution stays
  // beside the new cofactors.
  coordinate->SetQxy(com::Variant());
  coordinate->SetQxz(com::Variant());
  coordinate->SetQyy(values.qyy);
  coordinate->SetQyz(com::Variant());
  coordinate->SetQzz(values.qzz);
}

HRESULT MakeStationTacheometry(IUnknown* correctionContainer, IUnknown* pointSetups, int32_t mode,
                               IStdDevInstrumentSetup* instrumentStdDevs,
                               IStdDevPolarMeasurement* polarStdDevs,
                               com::ComPtr<ITacheometryMethod>* tacheometry) {
  // The caller's pointer is filled directly, so after E_FAIL it holds a method that is only partly
  // set up.
  auto& method = *tacheometry;
  if (FAILED(com::CreateObject(CLSID_TacheometryMethod, &method))) return E_UNEXPECTED;
  if (correctionContainer) method->SetCorrectionContainer(correctionContainer);
  method->SetPointSetupContainer(pointSetups);
  method->SetMode(mode);
  auto instrument = method.As<IStdDevInstrumentSetup>();
  auto polar = method.As<IStdDevPolarMeasurement>();
  // Both interfaces are checked before the first copy, so a method lacking one of them receives
  // neither set of deviations.
  if (!instrument || !polar) return E_FAIL;
  instrument->CopyFrom(instrumentStdDevs);
  polar->CopyFrom(polarStdDevs);
  return S_OK;
}

// The tag goes on `info` itself, not on a copy, and before SetErrorInfo, which replaces whatever
// error information the thread holds at that moment. Where ICreateErrorInfo is not offered, `info`
// is passed on untagged.
void PassErrorInfoOn(IErrorInfo* info, REFIID iid) {
  if (!info) return;
  com::ComPtr<ICreateErrorInfo> tag;
  if (SUCCEEDED(info->QueryInterface(ICreateErrorInfo::kIid, tag.ReleaseAndGetVoidAddress())))
    tag->SetGUID(iid);
  SetErrorInfo(0, info);
}

}  // namespace survey
