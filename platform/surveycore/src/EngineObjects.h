// The survey points and observations the provisional coordinates engine is handed: each keeps
// what it is told; a run places the points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "com/Object.h"
#include "com/ObjectPool.h"
#include "com/OutParam.h"
#include "surveycore/ProvisionalEngine.h"

namespace surveycore {

// What a run reads and writes of a point (private to the library).
struct EnginePointState {
  std::string name;
  int32_t kind = kGridPointKind;
  int32_t known = 0;
  std::optional<double> first;   // latitude or Easting
  std::optional<double> second;  // longitude or Northing
  std::optional<std::pair<double, double>> placed;

  bool IsKnown() const { return known == 1 && first && second; }
};

struct IEnginePointLink : IUnknown {
  COM_INTERFACE_ID("{6C1E2A7F-5B3D-4F21-9A8E-0D4C7B1F3E01}");
  virtual EnginePointState& State() = 0;
};

// A point name as an observation keeps it: up to 14 characters (the method's "Pt-<number>") in
// place, longer ones in a pooled block of their own; null as a Bstr can be. A large run holds
// millions of them.
class EngineName {
 public:
  EngineName() { bytes_[kTag] = kNull; }
  explicit EngineName(const com::Bstr& name);
  EngineName(EngineName&& other) noexcept;
  EngineName& operator=(EngineName&& other) noexcept;
  EngineName(const EngineName&) = delete;
  EngineName& operator=(const EngineName&) = delete;
  ~EngineName();

  com::Bstr Text() const;

 private:
  static constexpr size_t kTag = 15;  // the last byte: the length in place, or one of these
  static constexpr char kNull = 16, kStored = 17;

  alignas(std::byte*) char bytes_[16];
};

// Observations keep their values; a run reads them through their interfaces.
template <class T, class V>
HRESULT Put(T& member, const V& value) {
  member = T(value);
  return S_OK;
}

class TapeDistanceObservation : public com::ComObject<ITapeDistanceObservation>,
                                public com::PooledObject {
 public:
  HRESULT SetFromPoint(const com::Bstr& name) override { return Put(from_, name); }
  HRESULT FromPoint(com::Bstr* name) override { return com::Out(name, from_.Text()); }
  HRESULT SetToPoint(const com::Bstr& name) override { return Put(to_, name); }
  HRESULT ToPoint(com::Bstr* name) override { return com::Out(name, to_.Text()); }
  HRESULT SetDistance(double meters) override { return Put(distance_, meters); }
  HRESULT Distance(double* meters) override { return com::Out(meters, distance_); }

 private:
  EngineName from_, to_;
  double distance_ = 0;
};

class AngleObservation : public com::ComObject<IAngleObservation>, public com::PooledObject {
 public:
  HRESULT SetStation(const com::Bstr& name) override { return Put(station_, name); }
  HRESULT Station(com::Bstr* name) override { return com::Out(name, station_.Text()); }
  HRESULT SetBacksight(const com::Bstr& name) override { return Put(backsight_, name); }
  HRESULT Backsight(com::Bstr* name) override { return com::Out(name, backsight_.Text()); }
  HRESULT SetForesight(const com::Bstr& name) override { return Put(foresight_, name); }
  HRESULT Foresight(com::Bstr* name) override { return com::Out(name, foresight_.Text()); }
  HRESULT SetAngle(double radians) override { return Put(angle_, radians); }
  HRESULT Angle(double* radians) override { return com::Out(radians, angle_); }

 private:
  EngineName station_, backsight_, foresight_;
  double angle_ = 0;
};

class TotalStationObservation : public com::ComObject<ITotalStationObservation>,
                                public com::PooledObject {
 public:
  HRESULT SetStation(const com::Bstr& name) override { return Put(station_, name); }
  HRESULT Station(com::Bstr* name) override { return com::Out(name, station_.Text()); }
  HRESULT SetTarget(const com::Bstr& name) override { return Put(target_, name); }
  HRESULT Target(com::Bstr* name) override { return com::Out(name, target_.Text()); }
  HRESULT SetKind(int32_t kind) override { return Put(kind_, kind); }
  HRESULT Kind(int32_t* kind) override { return com::Out(kind, kind_); }
  HRESULT SetDirection(double radians) override { return Put(direction_, radians); }
  HRESULT Direction(double* radians) override { return com::Out(radians, direction_); }
  HRESULT SetDistance(double meters) override { return Put(distance_, meters); }
  HRESULT Distance(double* meters) override { return com::Out(meters, distance_); }

 private:
  EngineName station_, target_;
  int32_t kind_ = 0;
  double direction_ = 0, distance_ = 0;
};

// Makes points and observations by kind.
class SurveyDataObjectFactory : public com::ComObject<ISurveyDataObjectFactory> {
 public:
  static constexpr GUID kClsid = kClsidSurveyDataObjectFactory;

  HRESULT MakeSurveyPoint(int32_t kind, IUnknown** point) override;
  HRESULT MakeObservation(int32_t kind, IUnknown** observation) override;
};

}  // namespace surveycore
