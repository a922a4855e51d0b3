// The origin of a field data format: the spatial reference its coordinates are given in.
#pragma once

#include "com/Unknown.h"

struct ISpatialReference;

struct IFormatOrigin : IUnknown {
  COM_INTERFACE_ID("{13C5EC95-5CDF-11D4-BA2E-AC5866000000}");
  // Not called by this system; answers E_NOTIMPL.
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT SetSpatialReference(ISpatialReference* reference) = 0;
  // S_OK with null when no origin is set.
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
};
