// CStdDevPolarMeasurement: the eight a-priori standard deviations of a polar measurement
// (IStdDevPolarMeasurement), empty until put.
//
// A reusable base: Calcora's polar measurement and the data exchange measurement hold them, and
// the coordinate conversion and the computation methods hold them as the defaults for
// measurements that carry none. A class lists it among its interfaces,
// com::ComObject<CStdDevPolarMeasurement, IOther, ...>, and so answers IStdDevPolarMeasurement with
// these values.
#pragma once

#include "survey/common/PlainValue.h"
#include "surveycore/StdDevPolarMeasurement.h"

namespace survey {

class CStdDevPolarMeasurement : public IStdDevPolarMeasurement {
 public:
  HRESULT SetStdDevTarget1(const com::Variant& v) override { return Put(0, v); }
  HRESULT StdDevTarget1(com::Variant* v) override { return values_.Get(0, v); }
  HRESULT SetStdDevTarget2(const com::Variant& v) override { return Put(1, v); }
  HRESULT StdDevTarget2(com::Variant* v) override { return values_.Get(1, v); }
  HRESULT SetStdDevHzAngle(const com::Variant& v) override { return Put(2, v); }
  HRESULT StdDevHzAngle(com::Variant* v) override { return values_.Get(2, v); }
  HRESULT SetStdDevHzAngle2(const com::Variant& v) override { return Put(3, v); }
  HRESULT StdDevHzAngle2(com::Variant* v) override { return values_.Get(3, v); }
  HRESULT SetStdDevVAngle(const com::Variant& v) override { return Put(4, v); }
  HRESULT StdDevVAngle(com::Variant* v) override { return values_.Get(4, v); }
  HRESULT SetStdDevVAngle2(const com::Variant& v) override { return Put(5, v); }
  HRESULT StdDevVAngle2(com::Variant* v) override { return values_.Get(5, v); }
  HRESULT SetStdDevDistance(const com::Variant& v) override { return Put(6, v); }
  HRESULT StdDevDistance(com::Variant* v) override { return values_.Get(6, v); }
  HRESULT SetStdDevDistance2(const com::Variant& v) override { return Put(7, v); }
  HRESULT StdDevDistance2(com::Variant* v) override { return values_.Get(7, v); }
  HRESULT CopyFrom(IStdDevPolarMeasurement* other) override;

 protected:
  ~CStdDevPolarMeasurement() = default;
  // Told once a value other than empty was put, for a class whose values must be kept then.
  virtual void StdDevPut() {}

 private:
  HRESULT Put(int index, const com::Variant& value) {
    HRESULT hr = values_.Put(index, value);
    if (SUCCEEDED(hr) && value.vt != VT_EMPTY) StdDevPut();
    return hr;
  }

  // Target1, Target2, HzAngle, HzAngle2, VAngle, VAngle2, Distance, Distance2.
  LazyPlainValues<8> values_;
};

}  // namespace survey
