// The survey points and observations the provisional coordinates engine is handed: each keeps
// what it is told (an observation a collection holds, in the collection's records); a run places
// the points.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ObservationRecords.h"
#include "PointRecords.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "com/OutParam.h"
#include "surveycore/ProvisionalEngine.h"

namespace surveycore {

// What a collection asks of a point of this library it is given.
struct IEnginePointLink : IUnknown {
  COM_INTERFACE_ID("{6C1E2A7F-5B3D-4F21-9A8E-0D4C7B1F3E01}");
  // Its values, wherever they are kept, by copy.
  virtual EnginePointValues Values() = 0;
  virtual void SetValues(const EnginePointValues& values) = 0;
  // Its name as given ("" for a null one).
  virtual std::string_view NameText() = 0;
  // Whether it keeps its values itself: a view of records does not.
  virtual bool OwnsValues() = 0;
  // From now on the point reads and writes record `index` of `records`, which holds its values
  // already.
  virtual void BecomeView(PointRecords* records, uint32_t index) = 0;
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

  // Null again, its characters let go.
  void Clear() noexcept;
  // Takes the characters of `name` (null for a null one) in place of its own.
  void Assign(const com::Bstr& name);
  void Assign(std::string_view text);
  com::Bstr Text() const;
  // The name's characters where they are; none for a null name.
  std::optional<std::string_view> View() const;

 private:
  static constexpr size_t kTag = 15;  // the last byte: the length in place, or one of these
  static constexpr char kNull = 16, kStored = 17;

  alignas(std::byte*) char bytes_[16];
};

// What a collection asks of an observation of this library it is given.
struct IEngineObservationLink : IUnknown {
  COM_INTERFACE_ID("{6C1E2A7F-5B3D-4F21-9A8E-0D4C7B1F3E02}");
  // Its values, its names numbered in `records`; none for a view.
  virtual std::optional<ObservationRecord> OwnValues(ObservationRecords& records) = 0;
  // From now on the observation reads and writes record `index` of `records`, which holds its
  // values already.
  virtual void BecomeView(ObservationRecords* records, uint32_t index) = 0;
};

// What the factory asks of an object it made, to give it out again once it was let go.
class FactoryMade {
 public:
  // As the factory made it: told nothing, and a view of no record.
  virtual void Renew() noexcept = 0;

 protected:
  ~FactoryMade() = default;
};

// An observation's values, through its interfaces: any implementation's. Names are numbered in
// `records`. None for an object that is no observation.
std::optional<ObservationRecord> ObservationRecordOf(IUnknown* object, ObservationRecords& records);

// A new view of record `index` of `records`.
com::ComPtr<IUnknown> MakeObservationView(ObservationRecords* records, uint32_t index);
// A new view of point record `index` of `records`.
com::ComPtr<IUnknown> MakePointView(PointRecords* records, uint32_t index);

template <class T, class V>
HRESULT Put(T& member, const V& value) {
  member = T(value);
  return S_OK;
}

// An observation keeps its values until a collection takes it; from then on it is a view of
// the collection's record, and a view is made again for a record when it is asked for.
template <class Face, int32_t Kind>
class EngineObservation : public com::ComObject<Face, IEngineObservationLink>,
                          public RecordView,
                          public FactoryMade,
                          public com::PooledObject {
 public:
  EngineObservation() { own_.kind = Kind; }
  EngineObservation(ObservationRecords* records, uint32_t index);
  ~EngineObservation() override;

  std::optional<ObservationRecord> OwnValues(ObservationRecords& records) override;
  void BecomeView(ObservationRecords* records, uint32_t index) override;
  void KeepOwnValues() noexcept override;
  void Renew() noexcept override;

 protected:
  HRESULT SetName(int field, const com::Bstr& name);
  HRESULT Name(int field, com::Bstr* name);
  HRESULT SetValue(int field, double value);
  HRESULT Value(int field, double* value);
  HRESULT SetFlag(int32_t flag);
  HRESULT Flag(int32_t* flag);

 private:
  template <class Change>
  HRESULT Update(Change change);

  // Until a collection takes it (the record's names unused).
  EngineName names_[3];
  ObservationRecord own_;
  // After.
  ObservationRecords* records_ = nullptr;
  uint32_t index_ = 0;
};

class TapeDistanceObservation
    : public EngineObservation<ITapeDistanceObservation, kTapeDistanceObservationKind> {
 public:
  using EngineObservation::EngineObservation;
  HRESULT SetFromPoint(const com::Bstr& name) override { return SetName(0, name); }
  HRESULT FromPoint(com::Bstr* name) override { return Name(0, name); }
  HRESULT SetToPoint(const com::Bstr& name) override { return SetName(1, name); }
  HRESULT ToPoint(com::Bstr* name) override { return Name(1, name); }
  HRESULT SetDistance(double meters) override { return SetValue(0, meters); }
  HRESULT Distance(double* meters) override { return Value(0, meters); }
};

class AngleObservation : public EngineObservation<IAngleObservation, kAngleObservationKind> {
 public:
  using EngineObservation::EngineObservation;
  HRESULT SetStation(const com::Bstr& name) override { return SetName(0, name); }
  HRESULT Station(com::Bstr* name) override { return Name(0, name); }
  HRESULT SetBacksight(const com::Bstr& name) override { return SetName(1, name); }
  HRESULT Backsight(com::Bstr* name) override { return Name(1, name); }
  HRESULT SetForesight(const com::Bstr& name) override { return SetName(2, name); }
  HRESULT Foresight(com::Bstr* name) override { return Name(2, name); }
  HRESULT SetAngle(double radians) override { return SetValue(0, radians); }
  HRESULT Angle(double* radians) override { return Value(0, radians); }
};

class TotalStationObservation
    : public EngineObservation<ITotalStationObservation, kTotalStationObservationKind> {
 public:
  using EngineObservation::EngineObservation;
  HRESULT SetStation(const com::Bstr& name) override { return SetName(0, name); }
  HRESULT Station(com::Bstr* name) override { return Name(0, name); }
  HRESULT SetTarget(const com::Bstr& name) override { return SetName(1, name); }
  HRESULT Target(com::Bstr* name) override { return Name(1, name); }
  HRESULT SetKind(int32_t kind) override { return SetFlag(kind); }
  HRESULT Kind(int32_t* kind) override { return Flag(kind); }
  HRESULT SetDirection(double radians) override { return SetValue(0, radians); }
  HRESULT Direction(double* radians) override { return Value(0, radians); }
  HRESULT SetDistance(double meters) override { return SetValue(1, meters); }
  HRESULT Distance(double* meters) override { return Value(1, meters); }
};

// Makes points and observations by kind.
class SurveyDataObjectFactory : public com::ComObject<ISurveyDataObjectFactory> {
 public:
  static constexpr GUID kClsid = kClsidSurveyDataObjectFactory;

  HRESULT MakeSurveyPoint(int32_t kind, IUnknown** point) override;
  HRESULT MakeObservation(int32_t kind, IUnknown** observation) override;

 private:
  // The object of a kind made last, held: once whoever it went to has let it go (a method lets
  // each go when the collection has it) it is given out again, renewed, rather than made anew.
  struct Spare {
    com::ComPtr<IUnknown> object;
    FactoryMade* made = nullptr;  // held through object
  };
  template <class T>
  HRESULT MakeOrRenew(Spare& spare, IUnknown** out);

  // By kind: geographic point, grid point, total station, angle, tape distance.
  Spare spares_[5];
};

}  // namespace surveycore
