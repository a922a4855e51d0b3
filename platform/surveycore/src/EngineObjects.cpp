/*
 * Implements points and observations that live in one of two states: keeping their own values, or
 * acting as a view of a numbered record in a collection's records. A non-null `records_` marks the
 * view, and the getters and setters choose by it where to read and write. BecomeView leads into
 * that state; KeepOwnValues and Renew lead out of it. The records know their views by pointer, so
 * a view withdraws with ForgetView before it is destroyed or renewed. The factory builds on this
 * by giving out its last object of a kind again once nobody else holds it.
 */
#include "EngineObjects.h"

#include <cstring>
#include <utility>

#include "PrivateDataText.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"

namespace surveycore {

EngineName::EngineName(const com::Bstr& name) {
  // The tag must be set before Assign runs, since Assign moves the old content out and destroys
  // it: a stray tag equal to kStored would free a pointer that was never stored.
  bytes_[kTag] = kNull;
  Assign(name);
}

void EngineName::Assign(const com::Bstr& name) {
  if (name.IsNull())
    Clear();
  else
    Assign(std::string_view(name.str()));
}

// Texts of 0 to 14 characters lie in place with their length as the tag; from 15 on the first
// bytes hold a pointer to a stored block. "Pt-12" gets tag 5, a text of 15 characters gets
// kStored. An empty text has tag 0 and so stays distinct from a null name.
void EngineName::Assign(std::string_view text) {
  // The text it replaces goes last: `text` may be it.
  if (text.size() < kTag) {
    const EngineName replaced(std::move(*this));
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());  // data() may be null
    bytes_[kTag] = static_cast<char>(text.size());
    return;
  }
  // The new block is made before the old name is touched, so if that throws the name is unchanged.
  std::byte* stored = StorePrivateText(text);
  const EngineName replaced(std::move(*this));
  std::memcpy(bytes_, &stored, sizeof stored);
  bytes_[kTag] = kStored;
}

EngineName::EngineName(EngineName&& other) noexcept {
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  // The source becomes null because a stored block has one owner: both would otherwise free the
  // same pointer.
  other.bytes_[kTag] = kNull;
}

EngineName& EngineName::operator=(EngineName&& other) noexcept {
  if (this != &other) {
    EngineName taken(std::move(other));
    // After the swap `taken` carries the old name, and its destructor frees a stored block.
    std::swap(bytes_, taken.bytes_);
  }
  return *this;
}

EngineName::~EngineName() {
  Clear();
}

void EngineName::Clear() noexcept {
  if (bytes_[kTag] == kStored) {
    std::byte* stored = nullptr;
    std::memcpy(&stored, bytes_, sizeof stored);
    FreePrivateText(stored);
  }
  // Marking the name null makes a second Clear, or the destructor after a Clear, free nothing.
  bytes_[kTag] = kNull;
}

com::Bstr EngineName::Text() const {
  const std::optional<std::string_view> view = View();
  return view ? com::Bstr(*view) : com::Bstr();
}

// The characters belong to this object or its block, so the view is good only until the name is
// next assigned, cleared, moved or destroyed.
std::optional<std::string_view> EngineName::View() const {
  if (bytes_[kTag] == kNull) return std::nullopt;
  if (bytes_[kTag] != kStored) return std::string_view(bytes_, bytes_[kTag]);
  std::byte* stored = nullptr;
  std::memcpy(&stored, bytes_, sizeof stored);
  return StoredPrivateText(stored);
}
template <class Face, int32_t Kind>
EngineObservation<Face, Kind>::EngineObservation(ObservationRecords* records, uint32_t index) {
  BecomeView(records, index);
}

template <class Face, int32_t Kind>
EngineObservation<Face, Kind>::~EngineObservation() {
  // Without this the records would go on pointing to a destroyed view.
  if (records_) records_->ForgetView(index_);
}

// Leaves `own_` as it was, stale but unread while `records_` is set. The names are cleared because
// the record refers to them by number from now on, and long ones would keep their blocks for
// nothing.
template <class Face, int32_t Kind>
void EngineObservation<Face, Kind>::BecomeView(ObservationRecords* records, uint32_t index) {
  records_ = records;
  index_ = index;
  records->SetView(index, this->ControllingUnknown(), this);
  for (EngineName& name : names_) name.Clear();
}

// Works on a copy of `own_`, whose name numbers are not valid here: they are filled in from the
// texts, numbered in the `records` passed. A null name becomes kNoName, which keeps it apart from
// an empty one.
template <class Face, int32_t Kind>
std::optional<ObservationRecord> EngineObservation<Face, Kind>::OwnValues(
    ObservationRecords& records) {
  if (records_) return std::nullopt;
  ObservationRecord record = own_;
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::string_view> name = names_[i].View();
    record.names[i] = name ? records.NameOf(*name) : ObservationRecord::kNoName;
  }
  return record;
}

// Turns a view back into an object with values of its own; it must be a view when called. It does
// not call ForgetView, unlike Renew.
template <class Face, int32_t Kind>
void EngineObservation<Face, Kind>::KeepOwnValues() noexcept {
  try {
    own_ = records_->At(index_);
    // The numbers in the copied record mean something only to these records, so the texts are
    // fetched while `records_` is still set.
    for (int i = 0; i < 3; ++i) names_[i] = EngineName(records_->Name(own_.names[i]));
  } catch (...) {
    // A record that cannot be read back goes with the records; the object keeps what it has.
  }
  records_ = nullptr;
}

template <class Face, int32_t Kind>
void EngineObservation<Face, Kind>::Renew() noexcept {
  if (records_) records_->ForgetView(index_);
  records_ = nullptr;
  own_ = ObservationRecord();
  // The fresh record has lost the kind, which is fixed by the class and has to be put back.
  own_.kind = Kind;
  for (EngineName& name : names_) name.Clear();
}

// Applies `change` to the own record or, for a view, to a copy of the collection's record that is
// then put back whole. If the record cannot be read, nothing is written.
template <class Face, int32_t Kind>
template <class Change>
HRESULT EngineObservation<Face, Kind>::Update(Change change) {
  if (!records_) {
    change(own_);
    return S_OK;
  }
  return com::ComCall([&] {
    ObservationRecord record = records_->At(index_);
    change(record);
    records_->Put(index_, record);
  });
}

template <class Face, int32_t Kind>
HRESULT EngineObservation<Face, Kind>::SetName(int field, const com::Bstr& name) {
  if (!records_) {
    names_[field].Assign(name);
    return S_OK;
  }
  return com::ComCall([&] {
    // The records store names by number, so the text is numbered first and the record then takes
    // the number.
    const int32_t number = records_->NameOf(name);
    return Update([&](ObservationRecord& record) { record.names[field] = number; });
  });
}

template <class Face, int32_t Kind>
HRESULT EngineObservation<Face, Kind>::Name(int field, com::Bstr* name) {
  if (!records_) return com::Out(name, names_[field].Text());
  if (HRESULT hr = com::CheckOut(name); FAILED(hr)) return hr;
  return com::ComCall([&] { *name = records_->Name(records_->At(index_).names[field]); });
}

template <class Face, int32_t Kind>
HRESULT EngineObservation<Face, Kind>::SetValue(int field, double value) {
  return Update([&](ObservationRecord& record) { record.values[field] = value; });
}

template <class Face, int32_t Kind>
HRESULT EngineObservation<Face, Kind>::Value(int field, double* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  if (!records_) return com::Out(value, own_.values[field]);
  return com::ComCall([&] { *value = records_->At(index_).values[field]; });
}

template <class Face, int32_t Kind>
HRESULT EngineObservation<Face, Kind>::SetFlag(int32_t flag) {
  return Update([&](ObservationRecord& record) { record.flag = flag; });
}

template <class Face, int32_t Kind>
HRESULT EngineObservation<Face, Kind>::Flag(int32_t* flag) {
  if (HRESULT hr = com::CheckOut(flag); FAILED(hr)) return hr;
  if (!records_) return com::Out(flag, own_.flag);
  return com::ComCall([&] { *flag = records_->At(index_).flag; });
}

// The member templates are defined in this file, so other files can link to them only through
// these instantiations; a further observation kind needs its own line here.
template class EngineObservation<ITapeDistanceObservation, kTapeDistanceObservationKind>;
template class EngineObservation<IAngleObservation, kAngleObservationKind>;
template class EngineObservation<ITotalStationObservation, kTotalStationObservationKind>;

std::optional<ObservationRecord> ObservationRecordOf(IUnknown* object,
                                                     ObservationRecords& records) {
  ObservationRecord record;
  com::Bstr names[3];
  com::ComPtr<IUnknown> held(object);
  if (auto shot = held.As<ITotalStationObservation>()) {
    record.kind = kTotalStationObservationKind;
    // The slots must match those the observation classes use, as a view over this record reads
    // them back by number: the distance is values[1] for a total station but values[0] for a tape.
    shot->Station(&names[0]), shot->Target(&names[1]);
    shot->Kind(&record.flag);
    shot->Direction(&record.values[0]), shot->Distance(&record.values[1]);
  } else if (auto tape = held.As<ITapeDistanceObservation>()) {
    record.kind = kTapeDistanceObservationKind;
    tape->FromPoint(&names[0]), tape->ToPoint(&names[1]);
    tape->Distance(&record.values[0]);
  } else if (auto angle = held.As<IAngleObservation>()) {
    record.kind = kAngleObservationKind;
    angle->Station(&names[0]), angle->Backsight(&names[1]), angle->Foresight(&names[2]);
    angle->Angle(&record.values[0]);
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < 3; ++i) record.names[i] = records.NameOf(names[i]);
  return record;
}

namespace {

// A point keeps its values until a collection takes it; from then on it is a view of the
// collection's record, and a view is made again for a record when it is asked for.
template <class Face>
class EnginePoint : public com::ComObject<IEngineSurveyPoint, IEnginePointLink, Face>,
                    public PointView,
                    public FactoryMade,
                    public com::PooledObject {
 public:
  explicit EnginePoint(int32_t kind) { own_.kind = static_cast<int8_t>(kind); }
  EnginePoint(PointRecords* records, uint32_t index) { BecomeView(records, index); }
  ~EnginePoint() override {
    if (records_) records_->ForgetView(index_, this);
  }

  // A null name is kept as an empty one.
  HRESULT SetName(const com::Bstr& name) override {
    const std::string_view text = name.IsNull() ? std::string_view() : name.str();
    if (!records_) {
      name_.Assign(text);
      return S_OK;
    }
    return com::ComCall([&] {
      PointRecord record = records_->At(index_);
      record.name = records_->Names().NameOf(text);
      records_->Put(index_, record);
    });
  }
  HRESULT Name(com::Bstr* name) override {
    if (HRESULT hr = com::CheckOut(name); FAILED(hr)) return hr;
    return com::ComCall([&] { *name = com::Bstr(NameText()); });
  }

  EnginePointValues Values() override { return records_ ? records_->At(index_).values : own_; }
  void SetValues(const EnginePointValues& values) override {
    if (!records_) {
      own_ = values;
      return;
    }
    PointRecord record = records_->At(index_);
    record.values = values;
    records_->Put(index_, record);
  }
  // Points into the point's own name or the records' names, without a copy, so it has to be used
  // before either changes; Name copies it at once.
  std::string_view NameText() override {
    if (records_) return records_->Names().NameText(records_->At(index_).name);
    return name_.View().value_or(std::string_view());
  }
  bool OwnsValues() override { return !records_; }
  void BecomeView(PointRecords* records, uint32_t index) override {
    // A point can pass from one collection's records to another's, so it withdraws from the old
    // record while `records_` and `index_` still name it.
    if (records_) records_->ForgetView(index_, this);
    records_ = records;
    index_ = index;
    records->SetView(index, this);
    name_.Clear();
  }
  void KeepOwnValues() noexcept override {
    try {
      // The values are taken before the name, so they are kept even if copying the name throws.
      // NameText reads through `records_`, which is therefore reset last.
      own_ = records_->At(index_).values;
      name_ = EngineName(com::Bstr(NameText()));
    } catch (...) {
      // A name that cannot be kept goes with the records; the values stay.
    }
    records_ = nullptr;
  }
  IUnknown* Identity() override { return this->ControllingUnknown(); }
  void Renew() noexcept override {
    if (records_) records_->ForgetView(index_, this);
    records_ = nullptr;
    EnginePointValues fresh;
    fresh.kind = own_.kind;  // as made
    own_ = fresh;
    name_.Clear();
  }

 protected:
  HRESULT SetFirst(double value) {
    return Set(&EnginePointValues::first, &EnginePointValues::hasFirst, value);
  }
  HRESULT SetSecond(double value) {
    return Set(&EnginePointValues::second, &EnginePointValues::hasSecond, value);
  }
  HRESULT First(double* value) { return Read(value, true); }
  HRESULT Second(double* value) { return Read(value, false); }
  HRESULT SetKnownFlag(int32_t known) {
    return Change([&](EnginePointValues& values) { values.known = known; });
  }
  HRESULT KnownFlag(int32_t* known) {
    if (HRESULT hr = com::CheckOut(known); FAILED(hr)) return hr;
    return com::ComCall([&] { *known = Values().known; });
  }

 private:
  // Changes the values where they are kept: a record is read and written back.
  template <class Edit>
  HRESULT Change(Edit edit) {
    if (!records_) {
      edit(own_);
      return S_OK;
    }
    return com::ComCall([&] {
      EnginePointValues values = Values();
      edit(values);
      SetValues(values);
    });
  }
  // Sets the value together with its flag, which is how Read tells a coordinate put as 0.0 from
  // one never put.
  HRESULT Set(double EnginePointValues::*value, bool EnginePointValues::*has, double given) {
    return Change([&](EnginePointValues& values) {
      values.*value = given;
      values.*has = true;
    });
  }
  // A run's placement, else the value put; E_FAIL for a point with neither.
  HRESULT Read(double* value, bool first) {
    if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
    return com::ComCall([&]() -> HRESULT {
      const EnginePointValues values = Values();
      // The placement hides the value put: with `first` 100.0 and `placedFirst` 102.5, a placed
      // point reads 102.5. Set does not clear `placed`, so a value put later stays hidden as long
      // as the flag is on.
      if (values.placed) {
        *value = first ? values.placedFirst : values.placedSecond;
        return S_OK;
      }
      if (!(first ? values.hasFirst : values.hasSecond)) return E_FAIL;
      *value = first ? values.first : values.second;
      return S_OK;
    });
  }

  EnginePointValues own_;  // until a collection takes it
  EngineName name_;
  PointRecords* records_ = nullptr;  // after
  uint32_t index_ = 0;
};

// Latitude is kept as the first value and longitude as the second. The inherited constructor with
// records and index is the one MakeView uses.
class GeographicPoint : public EnginePoint<IGeographicPoint> {
 public:
  GeographicPoint() : EnginePoint(kGeographicPointKind) {}
  using EnginePoint::EnginePoint;
  HRESULT SetLatitude(double radians) override { return SetFirst(radians); }
  HRESULT Latitude(double* radians) override { return First(radians); }
  HRESULT SetLongitude(double radians) override { return SetSecond(radians); }
  HRESULT Longitude(double* radians) override { return Second(radians); }
  HRESULT SetKnown(int32_t known) override { return SetKnownFlag(known); }
  HRESULT Known(int32_t* known) override { return KnownFlag(known); }
};

// Easting is kept as the first value and northing as the second; a placement is read in the same
// order.
class GridPoint : public EnginePoint<IGridPoint> {
 public:
  GridPoint() : EnginePoint(kGridPointKind) {}
  using EnginePoint::EnginePoint;
  HRESULT SetEasting(double value) override { return SetFirst(value); }
  HRESULT Easting(double* value) override { return First(value); }
  HRESULT SetNorthing(double value) override { return SetSecond(value); }
  HRESULT Northing(double* value) override { return Second(value); }
  HRESULT SetKnown(int32_t known) override { return SetKnownFlag(known); }
  HRESULT Known(int32_t* known) override { return KnownFlag(known); }
};

// A view of class T over the record at `index`; throws when it cannot be made.
template <class T, class Records>
com::ComPtr<IUnknown> MakeView(Records* records, uint32_t index) {
  com::ComPtr<IUnknown> view;
  com::ThrowIfFailed(com::CreateInstance<T>(nullptr, IUnknown::kIid,
                                            view.ReleaseAndGetVoidAddress(), records, index));
  return view;
}

}  // namespace

// The record's kind picks the class, since the records hold no type beyond it. Kinds other than
// total station and angle get a tape distance view.
com::ComPtr<IUnknown> MakeObservationView(ObservationRecords* records, uint32_t index) {
  switch (records->At(index).kind) {
    case kTotalStationObservationKind:
      return MakeView<TotalStationObservation>(records, index);
    case kAngleObservationKind:
      return MakeView<AngleObservation>(records, index);
    default:
      return MakeView<TapeDistanceObservation>(records, index);
  }
}

// Every kind but the geographic one gets a grid point view.
com::ComPtr<IUnknown> MakePointView(PointRecords* records, uint32_t index) {
  if (records->At(index).values.kind == kGeographicPointKind)
    return MakeView<GeographicPoint>(records, index);
  return MakeView<GridPoint>(records, index);
}

// Gives out the spare again if it is free, else makes a new object that takes its place as spare;
// the old one lives on with its holders. A spare that became a view can be reused too, as Renew
// first withdraws it from its records.
template <class T>
HRESULT SurveyDataObjectFactory::MakeOrRenew(Spare& spare, IUnknown** out) {
  if (spare.object) {
    // AddRef returns the new count: 2 is the spare's reference plus this one. With one outside
    // holder it is 3, and renewing would wipe values still in use.
    const bool alone = spare.object->AddRef() == 2;  // held by the spare only
    spare.object->Release();
    if (alone) {
      spare.made->Renew();
      return spare.object.CopyTo(out);
    }
  }
  com::ComPtr<T> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  spare = {com::ComPtr<IUnknown>(made->ControllingUnknown()), made.Get()};
  return spare.object.CopyTo(out);
}

HRESULT SurveyDataObjectFactory::MakeSurveyPoint(int32_t kind, IUnknown** point) {
  if (HRESULT hr = com::CheckOut(point); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataObjectFactory.MakeSurveyPoint"); FAILED(hr))
    return hr;
  switch (kind) {
    case kGeographicPointKind:
      // Each slot must stay with one class: MakeOrRenew gives out a spare without checking that it
      // is a T.
      return MakeOrRenew<GeographicPoint>(spares_[0], point);
    case kGridPointKind:
      return MakeOrRenew<GridPoint>(spares_[1], point);
    default:
      return E_INVALIDARG;
  }
}

HRESULT SurveyDataObjectFactory::MakeObservation(int32_t kind, IUnknown** observation) {
  if (HRESULT hr = com::CheckOut(observation); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataObjectFactory.MakeObservation"); FAILED(hr))
    return hr;
  // Observations use slots 2 to 4, after the two of the points, so a spare is never shared between
  // kinds.
  switch (kind) {
    case kTotalStationObservationKind:
      return MakeOrRenew<TotalStationObservation>(spares_[2], observation);
    case kAngleObservationKind:
      return MakeOrRenew<AngleObservation>(spares_[3], observation);
    case kTapeDistanceObservationKind:
      return MakeOrRenew<TapeDistanceObservation>(spares_[4], observation);
    default:
      return E_INVALIDARG;
  }
}

}  // namespace surveycore
