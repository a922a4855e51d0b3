// The observations made from one point setup, in order: each entry pairs a measurement (one that
// offers IPolarMeasurement or IGridMeasurement) with the coordinate of its target, each with a
// role stored as given. Positions count from 0.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct ISurveyCoordinate;

struct IMeasurementContainer : IUnknown {
  COM_INTERFACE_ID("{661FFAF6-E911-11D3-93A6-009027BE2299}");
  virtual HRESULT Count(int32_t* count) = 0;
  // Placeholders that keep the operations after them in their places; both answer E_NOTIMPL.
  virtual HRESULT Reserved1(int32_t index, IUnknown** entry) = 0;
  virtual HRESULT Reserved2(int32_t index, IUnknown** entry) = 0;
  // E_INVALIDARG outside 0 to Count - 1; E_NOINTERFACE for a target that is no coordinate. A role
  // is written only when its pointer is not null.
  virtual HRESULT TargetCoordinate(int32_t index, ISurveyCoordinate** target,
                                   int32_t* targetRole) = 0;
  virtual HRESULT Measurement(int32_t index, IUnknown** measurement, int32_t* measurementRole) = 0;
  // Inserts before the entry at `index`; an index outside 0 to Count - 1 appends. E_INVALIDARG for
  // a null object or a measurement that is neither polar nor grid; any target is accepted.
  virtual HRESULT Insert(int32_t index, IUnknown* measurement, int32_t measurementRole,
                         IUnknown* target, int32_t targetRole) = 0;
  // E_INVALIDARG outside 0 to Count - 1.
  virtual HRESULT Remove(int32_t index) = 0;
  virtual HRESULT Clear() = 0;
};

// Calcora's measurement container class ("ovraSurveyExt.MeasContainer.1").
inline constexpr CLSID CLSID_MeasurementContainer =
    com::GuidLiteral("{DAC74739-E87A-11D3-93A6-009027BE2299}");
