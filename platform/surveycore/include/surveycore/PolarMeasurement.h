// A total-station observation from a setup to a target: horizontal direction, vertical angle,
// slope distance and rod height, the codes saying how the two angles are read, the date, and the
// target offsets (IPolarMeasurementOffsets).
//
// Values are VARIANTs stored exactly as put (angles in radians, lengths in meters unless the
// units say otherwise); a new measurement holds VT_EMPTY everywhere. The angle type codes are
// stored as given, whatever their value; the conversions interpret the codes below.
#pragma once

#include <cstdint>

#include "com/Variant.h"

namespace survey {

// HzAngleType: the sense of the horizontal reading.
inline constexpr int32_t kHzAngleClockwise = 1;         // the default
inline constexpr int32_t kHzAngleCounterClockwise = 2;  // used as 2 pi - angle
// VAngleType: the kind of vertical reading.
inline constexpr int32_t kVAngleZenithReadsPi = 1;  // face I reads the zenith angle + pi
inline constexpr int32_t kVAngleZenith = 2;         // zenith angle, the default
inline constexpr int32_t kVAngleElevation = 3;      // the horizon reads 0

}  // namespace survey

struct IPolarMeasurement : IUnknown {
  COM_INTERFACE_ID("{413842B1-E836-11D3-93A6-009027BE2299}");
  virtual HRESULT SetHzAngle(const com::Variant& value) = 0;
  virtual HRESULT HzAngle(com::Variant* value) = 0;
  virtual HRESULT SetVAngle(const com::Variant& value) = 0;
  virtual HRESULT VAngle(com::Variant* value) = 0;
  virtual HRESULT SetSlopeDistance(const com::Variant& value) = 0;
  virtual HRESULT SlopeDistance(com::Variant* value) = 0;
  virtual HRESULT SetRodHeight(const com::Variant& value) = 0;
  virtual HRESULT RodHeight(com::Variant* value) = 0;
  virtual HRESULT SetHzAngleType(int32_t type) = 0;
  virtual HRESULT HzAngleType(int32_t* type) = 0;
  virtual HRESULT SetVAngleType(int32_t type) = 0;
  virtual HRESULT VAngleType(int32_t* type) = 0;
  virtual HRESULT SetDate(const com::Variant& value) = 0;
  virtual HRESULT Date(com::Variant* value) = 0;
  // Copies HzAngle, VAngle, SlopeDistance, RodHeight, HzAngleType, VAngleType and Date in that
  // order; the first failing get or put ends the copy with its result. E_INVALIDARG for a null
  // source. Offsets, standard deviations, units and results are not copied.
  virtual HRESULT CopyFrom(IPolarMeasurement* other) = 0;
};

// Offsets of the target from the point observed, in the measurement's length unit.
struct IPolarMeasurementOffsets : IUnknown {
  COM_INTERFACE_ID("{295C3467-8B9C-454F-9386-0F8AC21C9F8F}");
  virtual HRESULT SetOffsetUp(const com::Variant& value) = 0;
  virtual HRESULT OffsetUp(com::Variant* value) = 0;
  virtual HRESULT SetOffsetRight(const com::Variant& value) = 0;
  virtual HRESULT OffsetRight(com::Variant* value) = 0;
  virtual HRESULT SetOffsetAlong(const com::Variant& value) = 0;
  virtual HRESULT OffsetAlong(com::Variant* value) = 0;
  // Copies OffsetUp, OffsetRight and OffsetAlong in that order, as IPolarMeasurement's does.
  virtual HRESULT CopyFrom(IPolarMeasurementOffsets* other) = 0;
};

// The polar measurement class ("ovraSurveyExt.PolarMeas.1").
inline constexpr CLSID CLSID_PolarMeasurement =
    com::GuidLiteral("{544059A9-5FC3-11D5-922E-00508B48AE82}");
