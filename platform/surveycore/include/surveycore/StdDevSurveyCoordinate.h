// The accuracy part of a survey coordinate: the a-posteriori standard deviation of unit weight M0
// and the cofactor matrix of the axes x, y and z (z is the height), from which the position and
// height standard deviations are derived:
//   position = M0 * sqrt(Qxx + Qyy), height = M0 * sqrt(Qzz).
#pragma once

#include "com/Variant.h"

struct IStdDevSurveyCoordinate : IUnknown {
  COM_INTERFACE_ID("{EA1F9BDA-E99D-11D5-9252-00508B48AE82}");
  // Stores Qxx = Qyy = sigma^2 * M0 / 2 (M0 becomes 1.0 when it was undefined or 0).
  virtual HRESULT SetStdDevPosition(const com::Variant& sigma) = 0;
  // E_FAIL when M0, Qxx or Qyy is undefined or Qxx + Qyy < 0.
  virtual HRESULT StdDevPosition(com::Variant* sigma) = 0;
  // Stores Qzz = sigma^2 (M0 becomes 1.0 when it was undefined or 0).
  virtual HRESULT SetStdDevHeight(const com::Variant& sigma) = 0;
  virtual HRESULT StdDevHeight(com::Variant* sigma) = 0;
  virtual HRESULT SetM0(const com::Variant& value) = 0;
  virtual HRESULT M0(com::Variant* value) = 0;
  virtual HRESULT SetQxx(const com::Variant& value) = 0;
  virtual HRESULT Qxx(com::Variant* value) = 0;
  virtual HRESULT SetQxy(const com::Variant& value) = 0;
  virtual HRESULT Qxy(com::Variant* value) = 0;
  virtual HRESULT SetQxz(const com::Variant& value) = 0;
  virtual HRESULT Qxz(com::Variant* value) = 0;
  virtual HRESULT SetQyy(const com::Variant& value) = 0;
  virtual HRESULT Qyy(com::Variant* value) = 0;
  virtual HRESULT SetQyz(const com::Variant& value) = 0;
  virtual HRESULT Qyz(com::Variant* value) = 0;
  virtual HRESULT SetQzz(const com::Variant& value) = 0;
  virtual HRESULT Qzz(com::Variant* value) = 0;
  // Copies M0, Qxx, Qxy, Qxz, Qyy, Qyz, Qzz in that order; stops at the first failing get or
  // put and returns its result. E_INVALIDARG for a null source.
  virtual HRESULT CopyStdDevFrom(IStdDevSurveyCoordinate* other) = 0;
};
