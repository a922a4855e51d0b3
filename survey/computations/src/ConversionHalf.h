// ConversionHalf<I>: what the two halves of the coordinate conversion take alike, for their own
// interface I (IGridToPolar or IPolarToGrid): the instrument setup, the orientation of the
// horizontal circle and its standard deviation, the setup coordinate and the half's own
// CoordUtil, whose working frame is the setup coordinate's. Every put marks the half dirty.
//
// The half belongs to the conversion object, which hands it the object's shared settings once
// constructed (SetOwner); the pointers are the object's own and are not counted.
#pragma once

#include "CoordUtil.h"
#include "SurveyDataConventions.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/CorrectionContainer.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

template <class I>
class ConversionHalf : public I {
 public:
  HRESULT SetInstrumentSetup(IInstrumentSetup* setup) override { return Put(instrument_, setup); }
  HRESULT InstrumentSetup(IInstrumentSetup** setup) override { return Query(instrument_, setup); }
  // Radians.
  HRESULT SetOrientation(double orientation) override {
    orientation_ = orientation;
    dirty_ = true;
    return S_OK;
  }
  HRESULT Orientation(double* orientation) override { return Give(orientation_, orientation); }
  // Radians.
  HRESULT SetOrientationStdDev(double stdDev) override {
    orientationStdDev_ = stdDev;
    dirty_ = true;
    return S_OK;
  }
  HRESULT OrientationStdDev(double* stdDev) override { return Give(orientationStdDev_, stdDev); }
  // The coordinate's spatial reference becomes the working one first; a coordinate without one
  // is held all the same, and the computation then reports what CoordUtil says.
  HRESULT SetSetupCoordinate(ISurveyCoordinate* coordinate) override {
    if (!coordinate) return E_INVALIDARG;
    util_.SetCoordinate(coordinate);
    return Put(setup_, coordinate);
  }
  HRESULT SetupCoordinate(ISurveyCoordinate** coordinate) override {
    return Query(setup_, coordinate);
  }

  void SetOwner(ICoordinateConversion* owner, IStdDevPolarMeasurement* ownStdDevs) {
    owner_ = owner;
    ownStdDevs_ = ownStdDevs;
  }
  void MarkDirty() { dirty_ = true; }

 protected:
  ~ConversionHalf() = default;

  // A reference put: E_INVALIDARG for null.
  template <class R>
  HRESULT Put(com::ComPtr<R>& slot, R* value) {
    if (!value) return E_INVALIDARG;
    slot = value;
    dirty_ = true;
    return S_OK;
  }
  // A reference get: out is null, then the held object's answer to R's query, S_OK whatever it
  // is.
  template <class R>
  static HRESULT Query(const com::ComPtr<R>& slot, R** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (slot) slot->QueryInterface(R::kIid, reinterpret_cast<void**>(out));
    return S_OK;
  }
  static HRESULT Give(double value, double* out) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
  }

  // The instrument height in the working linear unit; 0.0 without an instrument setup or when
  // its value is not taken. `anyNumber`: every value that changes to a double is taken, else
  // only VT_R8.
  double InstrumentHeight(bool anyNumber) {
    double height = 0.0;
    if (!instrument_) return height;
    com::Variant value;
    instrument_->InstrumentHeight(&value);
    if (anyNumber ? !ReadNumber(value, &height) : value.vt != VT_R8) return 0.0;
    if (value.vt == VT_R8) height = value.dblVal;
    util_.ConvertInstrumentHeight(instrument_.Get(), &height);
    return height;
  }

  // The object's correction container; null when it has none that answers ICorrectionContainer.
  com::ComPtr<ICorrectionContainer> Corrections() const {
    com::ComPtr<ICorrectionContainer> container;
    owner_->CorrectionContainer(container.ReleaseAndGetAddressOf());
    return container;
  }
  bool ComputeStdDev() const {
    VARIANT_BOOL compute = VARIANT_FALSE;
    owner_->ComputeStdDev(&compute);
    return compute != VARIANT_FALSE;
  }

  ICoordinateConversion* owner_ = nullptr;
  IStdDevPolarMeasurement* ownStdDevs_ = nullptr;
  CoordUtil util_;
  com::ComPtr<IInstrumentSetup> instrument_;
  com::ComPtr<ISurveyCoordinate> setup_;
  double orientation_ = 0.0;
  double orientationStdDev_ = 0.0;
  bool dirty_ = true;
};

}  // namespace survey
