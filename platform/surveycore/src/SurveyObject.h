// SurveyObject: what every object of a survey dataset has (identity, survey, class, related
// objects in roles, its own named values and, for points, a position), and the aggregation of
// the coordinate, measurement or setup class of the computation server that holds the
// object's survey values. That class is created by class identifier, never linked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HeldValues.h"
#include "ObjectValues.h"
#include "OwnValues.h"
#include "ShortList.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "surveycore/SurveyDatasetInterfaces.h"

namespace surveycore {

class SurveyDataset;
class SurveyObjectCore;

// Reaches the object's C++ side from any of its interfaces (private to the library).
struct ISurveyObjectLink : IUnknown {
  COM_INTERFACE_ID("{0E4B5E11-7F86-4F0D-9C8C-5A7C4E3D2B19}");
  virtual SurveyObjectCore* Core() = 0;
};

// The C++ side of an object, or null for an object of another library.
SurveyObjectCore* CoreOf(IUnknown* object);

class SurveyObjectCore {
 public:
  // A related object in a role. A setup relates to many measurements and a point to its
  // coordinates, which an import stores by the hundred thousand before the setups and points: a
  // stored measurement or coordinate (and a stored point a merger relates to by its handle) is
  // held by its id alone, so that it goes once nobody else holds it, and is found again by that
  // id when asked for.
  // A related object, held by a reference: every related object is one of the dataset's, so its
  // C++ side is kept rather than asked for whenever it is read.
  class Held {
   public:
    Held() = default;
    Held(std::nullptr_t) {}
    explicit Held(SurveyObjectCore* object);
    Held(Held&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Held& operator=(Held&& other) noexcept;
    ~Held();

    SurveyObjectCore* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

   private:
    SurveyObjectCore* object_ = nullptr;
  };

  struct Relation {
    Held object;  // null for one held by its id
    int32_t role;
    int32_t id = 0;      // of the stored object held by it, where `object` is null
    bool point = false;  // the one held by its id is a survey point

    // The related object's id: 0 while it is not stored.
    int32_t RelatedId() const;
  };

  SurveyObjectCore(SurveyDataset* dataset, int32_t survey, int32_t kind);
  virtual ~SurveyObjectCore();
  SurveyObjectCore(const SurveyObjectCore&) = delete;
  SurveyObjectCore& operator=(const SurveyObjectCore&) = delete;

  SurveyDataset& Dataset() const { return *dataset_.Get(); }
  int32_t SurveyID() const { return survey_; }
  int32_t Kind() const { return kind_; }
  int32_t Oid() const { return oid_; }
  void SetOid(int32_t oid) { oid_ = oid; }
  const ShortList<Relation>& Relations() const { return relations_; }
  void AppendRelation(Relation relation) {
    RoomForRelation();
    relations_.push_back(std::move(relation));
  }
  std::optional<std::pair<double, double>> Position() const { return values_.Position(); }
  void SetPosition(std::optional<std::pair<double, double>> position) {
    values_.SetPosition(position);
  }

  // Replaces `values` with the object's values that are not empty: those of the aggregated object
  // and its own; and `names` with the numbers of their names (OwnValues.h).
  void ReadValues(NamedValues& values, std::vector<uint8_t>& names);
  // As ReadValues, for the values `held` of an object of `kind` set aside, over those the lists
  // held: a name stays where its number in `names` is the one given, so the caller empties
  // `names` when they were an object's of another kind.
  static void ReadHeldValues(const HeldValues& held, int32_t kind, NamedValues& values,
                             std::vector<uint8_t>& names);
  // Gives `sink` the values ReadValues gives, in that order.
  void ReadValues(ValueSink& sink);
  // Gives the object the values ReadValues gave; `setAside`, the aggregated object's values go
  // aside as SetAsideAggregated leaves them, for an object nothing else holds yet.
  void LoadValues(const NamedValues& values, bool setAside = false);

  // Lets the aggregated object go, its values set aside until it is asked for again, when a
  // new one takes them: an object waiting in a merger for its write needs them only to be
  // written, and an import holds hundreds of thousands of them. State the stored values do not
  // hold (a measurement's units, results) is not kept. No interface of the aggregated object
  // may be held: only call it while nothing else holds the object. Throws std::bad_alloc,
  // unchanged. Either way the object's values then take just the room they need, unless not
  // `fit`: for values about to be packed elsewhere (LetValuesGo).
  void SetAsideAggregated(bool fit = true);
  // While the aggregated object is set aside, keeps `value` as its value at `place` (in
  // AggregatedValueNames of its kind) aside (an empty one drops it), as the object's put would
  // hold it, and answers true; else false, nothing done. A point waiting for its write so takes
  // its position without its aggregate made again.
  bool PutAside(uint8_t place, const com::Variant& value);
  // For a new object set aside and related only to objects held by their ids, which its values
  // and those relations describe: lets its block of values go into `block` (see
  // HeldValues::LetGoBlock) and its relations, the object left empty, and answers true; false,
  // nothing done, for any other object. TakeValues gives a new object of the same survey and kind
  // those values again.
  bool LetValuesGo(void** block) noexcept;
  void TakeValues(void* block) noexcept { values_.TakeBack(block); }

  virtual ISurveyObject* Self() = 0;
  // The aggregated object; null when it could not be made again.
  virtual IUnknown* Aggregated() = 0;

 protected:
  com::Variant Own(OwnName name) const { return values_.Own(name); }
  void SetOwn(OwnName name, const com::Variant& value) { values_.SetOwn(name, value); }
  void SetOwnText(OwnName name, const com::Bstr& text) { values_.SetOwnText(name, text); }

  HRESULT GetObjectID(int32_t* id) const;
  HRESULT GetSurvey(ISurvey** survey) const;
  HRESULT GetSurveyClass(ISurveyClass** surveyClass) const;
  HRESULT DoAddRelated(IUnknown* object, int32_t role, int32_t position);
  HRESULT GetRelatedCount(int32_t* count) const;
  HRESULT GetRelated(int32_t index, ISurveyObject** object, int32_t* role) const;

  bool AggregatedSetAside() const { return aggregatedSetAside_; }
  // For a new object that makes its aggregated object only when asked for it: it starts set
  // aside, holding no values.
  void StartSetAside() { aggregatedSetAside_ = true; }
  // Gives a new aggregated object the values set aside.
  void RestoreAggregated(IUnknown* made);
  virtual void ReleaseAggregated() = 0;

 private:
  // A measurement relates to its two points: room for both at once rather than a move.
  void RoomForRelation() {
    if (relations_.empty() && kind_ == kMeasurementKind) relations_.reserve(2);
  }
  // The values set aside, with their names.
  void AppendSetAside(NamedValues& values) const;
  // Keeps the values as ReadValues gives them: the own ones as such, the aggregated object's
  // set aside; lets that object go.
  void SetAside(const NamedValues& values);
  // Sets the aggregated object's values aside by `fill`, then lets that object go; a fill that
  // throws leaves none set aside and the object as it was. `fit` as SetAsideAggregated.
  template <class Fill>
  void SetAsideBy(Fill fill, bool fit = true);

  com::ComPtr<SurveyDataset> dataset_;
  int32_t survey_;
  int32_t kind_;
  int32_t oid_ = 0;
  bool aggregatedSetAside_ = false;
  ShortList<Relation> relations_;
  // The own values, while the aggregated object is set aside its values, and a point's position.
  HeldValues values_;
};

template <class... Interfaces>
class SurveyObject
    : public com::ComObject<ISurveyObject, ISurveyRelationsEdit, ISurveyObjectLink, Interfaces...>,
      public SurveyObjectCore,
      public com::PooledObject {
 public:
  SurveyObject(SurveyDataset* dataset, int32_t survey, int32_t kind)
      : SurveyObjectCore(dataset, survey, kind) {}

  HRESULT FinalConstruct() override {
    return CoCreateInstance(AggregatedClass(), this->ControllingUnknown(), CLSCTX_INPROC_SERVER,
                            IUnknown::kIid, aggregated_.ReleaseAndGetVoidAddress());
  }

  HRESULT ObjectID(int32_t* id) override { return GetObjectID(id); }
  HRESULT Survey(ISurvey** survey) override { return GetSurvey(survey); }
  HRESULT SurveyClass(ISurveyClass** surveyClass) override { return GetSurveyClass(surveyClass); }
  HRESULT AddRelated(IUnknown* object, int32_t role, int32_t position) override {
    return DoAddRelated(object, role, position);
  }
  HRESULT RelatedCount(int32_t* count) override { return GetRelatedCount(count); }
  HRESULT Related(int32_t index, ISurveyObject** object, int32_t* role) override {
    return GetRelated(index, object, role);
  }
  SurveyObjectCore* Core() override { return this; }
  ISurveyObject* Self() override { return this; }
  IUnknown* Aggregated() override {
    if (!aggregated_ && AggregatedSetAside() &&
        SUCCEEDED(CoCreateInstance(AggregatedClass(), this->ControllingUnknown(),
                                   CLSCTX_INPROC_SERVER, IUnknown::kIid,
                                   aggregated_.ReleaseAndGetVoidAddress())))
      RestoreAggregated(aggregated_.Get());
    return aggregated_.Get();
  }

 protected:
  // The class of the aggregated object: the same for every object of a class, so no object
  // keeps it.
  virtual const CLSID& AggregatedClass() const = 0;

  // Interfaces of the aggregated object: the survey values it holds.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    *ppv = nullptr;
    IUnknown* aggregated = Aggregated();
    return aggregated ? aggregated->QueryInterface(iid, ppv) : E_NOINTERFACE;
  }

  template <class I>
  com::ComPtr<I> AggregatedAs() {
    com::ComPtr<I> as;
    if (IUnknown* aggregated = Aggregated())
      aggregated->QueryInterface(I::kIid, as.ReleaseAndGetVoidAddress());
    return as;
  }

  void ReleaseAggregated() override { aggregated_.Reset(); }

 private:
  com::ComPtr<IUnknown> aggregated_;
};

// A new object of a kind (SurveyObjectKind) for a survey of the dataset; fails as creating
// the aggregated class fails (a point makes its aggregated object only when asked for it, and
// fails then).
HRESULT CreateSurveyObject(SurveyDataset* dataset, int32_t survey, int32_t kind,
                           ISurveyObject** object);

}  // namespace surveycore
