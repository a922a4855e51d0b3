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
  HRESULT SetStdDevTarget1(const com::Variant& v) override { return PutValue(target1_, v); }
  HRESULT StdDevTarget1(com::Variant* v) override { return GetValue(target1_, v); }
  HRESULT SetStdDevTarget2(const com::Variant& v) override { return PutValue(target2_, v); }
  HRESULT StdDevTarget2(com::Variant* v) override { return GetValue(target2_, v); }
  HRESULT SetStdDevHzAngle(const com::Variant& v) override { return PutValue(hzAngle_, v); }
  HRESULT StdDevHzAngle(com::Variant* v) override { return GetValue(hzAngle_, v); }
  HRESULT SetStdDevHzAngle2(const com::Variant& v) override { return PutValue(hzAngle2_, v); }
  HRESULT StdDevHzAngle2(com::Variant* v) override { return GetValue(hzAngle2_, v); }
  HRESULT SetStdDevVAngle(const com::Variant& v) override { return PutValue(vAngle_, v); }
  HRESULT StdDevVAngle(com::Variant* v) override { return GetValue(vAngle_, v); }
  HRESULT SetStdDevVAngle2(const com::Variant& v) override { return PutValue(vAngle2_, v); }
  HRESULT StdDevVAngle2(com::Variant* v) override { return GetValue(vAngle2_, v); }
  HRESULT SetStdDevDistance(const com::Variant& v) override { return PutValue(distance_, v); }
  HRESULT StdDevDistance(com::Variant* v) override { return GetValue(distance_, v); }
  HRESULT SetStdDevDistance2(const com::Variant& v) override { return PutValue(distance2_, v); }
  HRESULT StdDevDistance2(com::Variant* v) override { return GetValue(distance2_, v); }
  HRESULT CopyFrom(IStdDevPolarMeasurement* other) override;

 protected:
  ~CStdDevPolarMeasurement() = default;

 private:
  com::Variant target1_, target2_, hzAngle_, hzAngle2_, vAngle_, vAngle2_, distance_, distance2_;
};

}  // namespace survey
