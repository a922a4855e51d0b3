// Interfaces of the objects a survey dataset stores: survey points, coordinates, total-station
// setups and measurements. Kinds: 0 survey point, 1 measurement, 2 setup, 3 coordinate.
#pragma once

#include <cstdint>

#include "com/Unknown.h"
#include "com/Variant.h"

struct IGeometry;
struct ISurvey;
struct ISurveyClass;

namespace surveycore {
enum SurveyObjectKind : int32_t {
  kSurveyPointKind = 0,
  kMeasurementKind = 1,
  kSetupKind = 2,
  kCoordinateKind = 3,
};
}  // namespace surveycore

struct ISurveyObject : IUnknown {
  COM_INTERFACE_ID("{2EC8657D-AEFE-11D3-BBA7-204C4F4F5020}");
  // 0 until the object is stored.
  virtual HRESULT ObjectID(int32_t* id) = 0;
  virtual HRESULT Survey(ISurvey** survey) = 0;
  virtual HRESULT SurveyClass(ISurveyClass** surveyClass) = 0;
};

// Related objects in a role, in the order they were added.
struct ISurveyRelationsEdit : IUnknown {
  COM_INTERFACE_ID("{A2AEAC61-3407-11D4-BA0A-146353000000}");
  // position -1 appends; another position inserts before the related object there.
  // E_INVALIDARG for an object that is not a survey object or a position out of range.
  virtual HRESULT AddRelated(IUnknown* object, int32_t role, int32_t position) = 0;
  virtual HRESULT RelatedCount(int32_t* count) = 0;
  virtual HRESULT Related(int32_t index, ISurveyObject** object, int32_t* role) = 0;
};

// A survey point's identifier (its object id once stored).
struct ISurveyPoint : IUnknown {
  COM_INTERFACE_ID("{2EC86582-AEFE-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT PointID(int32_t* id) = 0;
};

// The shape of a survey object: a point's position in the dataset's spatial reference.
struct ISurveyGraphicsObject : IUnknown {
  COM_INTERFACE_ID("{2EC8657F-AEFE-11D3-BBA7-204C4F4F5020}");
  // S_OK with null when the object has no shape.
  virtual HRESULT Shape(IGeometry** shape) = 0;
  // Keeps a copy; null takes the shape away.
  virtual HRESULT SetShape(IGeometry* shape) = 0;
};

// A stored coordinate: the survey point it belongs to is its 23rd operation, where callers
// reach it; the places before it answer E_NOTIMPL.
struct ISurveyCoordinateObject : IUnknown {
  COM_INTERFACE_ID("{2EC86581-AEFE-11D3-BBA7-204C4F4F5020}");
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT Reserved9() = 0;
  virtual HRESULT Reserved10() = 0;
  virtual HRESULT Reserved11() = 0;
  virtual HRESULT Reserved12() = 0;
  virtual HRESULT Reserved13() = 0;
  virtual HRESULT Reserved14() = 0;
  virtual HRESULT Reserved15() = 0;
  virtual HRESULT Reserved16() = 0;
  virtual HRESULT Reserved17() = 0;
  virtual HRESULT Reserved18() = 0;
  virtual HRESULT Reserved19() = 0;
  virtual HRESULT Reserved20() = 0;
  virtual HRESULT Reserved21() = 0;
  virtual HRESULT Reserved22() = 0;
  // The point this coordinate is a part of (related to it in role 3); S_OK with null for none.
  virtual HRESULT SurveyPoint(ISurveyObject** point) = 0;
};

// The device setups a measurement was taken with, one per device kind 0 to 5.
struct IDeviceReferences : IUnknown {
  COM_INTERFACE_ID("{C037C572-0D2E-4D71-9D89-BE7490E15C94}");
  virtual HRESULT SetDeviceSetupID(int32_t kind, int32_t id) = 0;
  // -1 for none; E_INVALIDARG for a kind outside 0 to 5.
  virtual HRESULT DeviceSetupID(int32_t kind, int32_t* id) = 0;
};

// Survey objects one by one: Next gives S_OK with an object, then S_FALSE with none.
struct IEnumSurveyObject : IUnknown {
  COM_INTERFACE_ID("{51F1C2B6-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT Next(ISurveyObject** object) = 0;
  virtual HRESULT Reset() = 0;
};

// Pairs of related objects a join filter selects.
struct IEnumSurveyObjectPair : IUnknown {
  COM_INTERFACE_ID("{51F1C2B7-4C5E-4B0E-9E3C-2B7C1E4D8A11}");
  virtual HRESULT Next(ISurveyObject** first, ISurveyObject** second) = 0;
  virtual HRESULT Reset() = 0;
};
