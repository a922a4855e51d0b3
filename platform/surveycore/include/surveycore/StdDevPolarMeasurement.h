// The a-priori standard deviations of a polar measurement: four pairs of accuracy terms that the
// adjustment receives with the observation (target, horizontal angle, vertical angle, distance).
// Angles in radians, lengths in meters; empty until put.
#pragma once

#include "com/Variant.h"

struct IStdDevPolarMeasurement : IUnknown {
  COM_INTERFACE_ID("{C40382C8-228E-11D5-9211-00508B48AE82}");
  virtual HRESULT SetStdDevTarget1(const com::Variant& value) = 0;
  virtual HRESULT StdDevTarget1(com::Variant* value) = 0;
  virtual HRESULT SetStdDevTarget2(const com::Variant& value) = 0;
  virtual HRESULT StdDevTarget2(com::Variant* value) = 0;
  virtual HRESULT SetStdDevHzAngle(const com::Variant& value) = 0;
  virtual HRESULT StdDevHzAngle(com::Variant* value) = 0;
  virtual HRESULT SetStdDevHzAngle2(const com::Variant& value) = 0;
  virtual HRESULT StdDevHzAngle2(com::Variant* value) = 0;
  virtual HRESULT SetStdDevVAngle(const com::Variant& value) = 0;
  virtual HRESULT StdDevVAngle(com::Variant* value) = 0;
  virtual HRESULT SetStdDevVAngle2(const com::Variant& value) = 0;
  virtual HRESULT StdDevVAngle2(com::Variant* value) = 0;
  virtual HRESULT SetStdDevDistance(const com::Variant& value) = 0;
  virtual HRESULT StdDevDistance(com::Variant* value) = 0;
  virtual HRESULT SetStdDevDistance2(const com::Variant& value) = 0;
  virtual HRESULT StdDevDistance2(com::Variant* value) = 0;
  // Copies the eight values in the order above; the first failing get or put ends the copy with
  // its result. E_INVALIDARG for a null source.
  virtual HRESULT CopyFrom(IStdDevPolarMeasurement* other) = 0;
};
