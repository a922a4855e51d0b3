// One station of the instrument: its instrument setup and the coordinate of the setup point, each
// with a role, and the measurement container of the observations made from it. Roles are stored
// and returned as given; the computation methods and the data exchange give them their meaning.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IInstrumentSetup;
struct ISurveyCoordinate;
struct IMeasurementContainer;

struct IPointSetup : IUnknown {
  COM_INTERFACE_ID("{5F6F5FC3-F435-11D3-93AE-009027BE2299}");
  // Each put replaces the object held (and its role); E_INVALIDARG for null.
  virtual HRESULT SetInstrumentSetup(IUnknown* setup, int32_t role) = 0;
  // E_FAIL and null when none is held; the role is written when `role` is not null.
  virtual HRESULT InstrumentSetup(IInstrumentSetup** setup, int32_t* role) = 0;
  virtual HRESULT SetSetupCoordinate(IUnknown* coordinate, int32_t role) = 0;
  virtual HRESULT SetupCoordinate(ISurveyCoordinate** coordinate, int32_t* role) = 0;
  virtual HRESULT SetMeasurementContainer(IUnknown* container) = 0;
  // S_OK with null when no container is held (or the held object is no container).
  virtual HRESULT MeasurementContainer(IMeasurementContainer** container) = 0;
};

// Calcora's point setup class ("ovraSurveyExt.PointSetup.1").
inline constexpr CLSID CLSID_PointSetup =
    com::GuidLiteral("{5F6F5FC4-F435-11D3-93AE-009027BE2299}");
