/*
 * Keeps the values and relations of a survey object while the aggregated object that holds its
 * survey values comes and goes. Values are read into a ValueSink, the aggregated ones by place and
 * then the own ones by name; the sinks here turn them into named lists or into a block set aside.
 * One flag tells which side holds the aggregated values: setting aside copies them, releases the
 * object and then raises the flag, while restoring writes them into a new object before it drops
 * the copy and lowers the flag.
 */
#include "SurveyObject.h"

#include <algorithm>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "SurveyClass.h"
#include "SurveyDataset.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {

SurveyObjectCore* CoreOf(IUnknown* object) {
  if (!object) return nullptr;
  com::ComPtr<ISurveyObjectLink> link;
  if (FAILED(object->QueryInterface(ISurveyObjectLink::kIid, link.ReleaseAndGetVoidAddress())))
    return nullptr;
  // The pointer carries no reference of its own, as `link` releases its one on return: it lasts
  // only while the caller keeps the object.
  return link->Core();
}

SurveyObjectCore::Held::Held(SurveyObjectCore* object) : object_(object) {
  if (object_) object_->Self()->AddRef();
}

SurveyObjectCore::Held& SurveyObjectCore::Held::operator=(Held&& other) noexcept {
  // The reference held before moves into `gone` and is released last, once the new one is in
  // place, so an object destroyed by that release never finds this one half assigned.
  Held gone(std::move(*this));
  object_ = std::exchange(other.object_, nullptr);
  return *this;
}

SurveyObjectCore::Held::~Held() {
  if (object_) object_->Self()->Release();
}

int32_t SurveyObjectCore::Relation::RelatedId() const {
  // Asked of the object at each call, so a relation made before the object was stored gives its id
  // afterwards.
  return object ? object.Get()->Oid() : id;
}

SurveyObjectCore::SurveyObjectCore(SurveyDataset* dataset, int32_t survey, int32_t kind)
    : dataset_(dataset), survey_(survey), kind_(kind) {}

SurveyObjectCore::~SurveyObjectCore() {
  // Only an object that was given an id is known to the dataset by it. The dataset is still held
  // here, since the members go after this body.
  if (oid_ != 0) dataset_->ForgetObject(this);
}

namespace {

// The names as stored: the aggregated object's as they are, the own ones after the prefix. The
// values go over those the lists held, in order: a name numbered as the one at its place is there
// already (a write fills a row again for each object of a kind, with the same names).
class StoredNames final : public ValueSink {
 public:
  StoredNames(NamedValues& values, std::vector<uint8_t>& numbers, int32_t kind)
      : values_(values), numbers_(numbers), names_(AggregatedValueNames(kind)) {
    // Names without a number yet count as named by text, so the first value that comes to each of
    // them writes its name again.
    numbers_.resize(values_.size(), kNamedByText);
  }
  StoredNames(const StoredNames&) = delete;
  StoredNames& operator=(const StoredNames&) = delete;
  // The values past those given go.
  ~StoredNames() {
    values_.resize(count_);
    numbers_.resize(count_);
  }
  void Aggregated(uint8_t place, com::Variant&& value) override {
    AggregatedSlot(place) = std::move(value);
  }
  void Own(uint8_t known, std::string_view name, com::Variant&& value) override {
    OwnSlot(known, name) = std::move(value);
  }
  void PlainAggregated(uint8_t place, const PlainValue& value) override {
    value.Into(AggregatedSlot(place));
  }
  void PlainOwn(uint8_t known, std::string_view name, const PlainValue& value) override {
    value.Into(OwnSlot(known, name));
  }

 private:
  com::Variant& AggregatedSlot(uint8_t place) {
    // Places from kFirstOwnNumber on would read as numbers of own names, so such a value is
    // compared by text instead.
    return Slot(place < kFirstOwnNumber ? place : kNamedByText, names_[place]);
  }
  com::Variant& OwnSlot(uint8_t known, std::string_view name) {
    if (known != OwnName::kUnknown)
      return Slot(static_cast<uint8_t>(kFirstOwnNumber + known), PrefixedOwnName(known));
    std::string prefixed(kOwnValuePrefix);
    return Slot(kNamedByText, prefixed.append(name));
  }
  // The next value's, named `name`.
  com::Variant& Slot(uint8_t number, std::string_view name) {
    // Where the list held a value numbered 3 at this place and 3 comes again, the name stays and
    // only the value is written over. Where 4 comes, the name is replaced too. A number that names
    // by text proves nothing about the name held, so that name is always written.
    if (count_ == values_.size()) {
      values_.emplace_back(name, com::Variant());
      numbers_.push_back(number);
    } else if (number == kNamedByText || numbers_[count_] != number) {
      numbers_[count_] = kNamedByText;  // until the name is in place
      values_[count_].first = name;
      numbers_[count_] = number;
    }
    return values_[count_++].second;
  }

  NamedValues& values_;
  std::vector<uint8_t>& numbers_;
  std::span<const std::string_view> names_;
  size_t count_ = 0;
};

}  // namespace

void SurveyObjectCore::ReadValues(NamedValues& values, std::vector<uint8_t>& names) {
  values.clear();
  names.clear();
  StoredNames named(values, names, kind_);
  ReadValues(named);
}

void SurveyObjectCore::ReadHeldValues(const HeldValues& held, int32_t kind, NamedValues& values,
                                      std::vector<uint8_t>& names) {
  StoredNames named(values, names, kind);
  held.ReadAggregatedTo(named);
  held.ReadOwnTo(named);
}

void SurveyObjectCore::ReadValues(ValueSink& sink) {
  // Asking Aggregated() here would make the aggregated object again just to read it, so values set
  // aside are read from their block.
  if (aggregatedSetAside_)
    values_.ReadAggregatedTo(sink);
  else
    ReadAggregatedValues(Aggregated(), kind_, sink);
  values_.ReadOwnTo(sink);
}

void SurveyObjectCore::SetAsideAggregated(bool fit) {
  if (aggregatedSetAside_) {
    if (fit) values_.Fit();  // it waits: its values take just the room they need
    return;
  }
  // The values by their places, then into the block at once.
  class Placed final : public ValueSink {
   public:
    explicit Placed(size_t most) { values.reserve(most); }
    void Aggregated(uint8_t place, com::Variant&& value) override {
      values.emplace_back(place, std::move(value));
    }
    void Own(uint8_t, std::string_view, com::Variant&&) override {}

    std::vector<std::pair<uint8_t, com::Variant>> values;
  } placed(AggregatedValueNames(kind_).size());
  // Read in full before anything of this object changes: a read that throws leaves the aggregated
  // object in use.
  ReadAggregatedValues(Aggregated(), kind_, placed);
  SetAsideBy([&] { values_.AppendAggregated(placed.values); }, fit);
}

bool SurveyObjectCore::LetValuesGo(void** block) noexcept {
  if (!aggregatedSetAside_ || oid_ != 0) return false;
  // Every relation is looked at before the first one is erased, so that an answer of false has
  // changed nothing.
  for (const Relation& relation : relations_)
    if (relation.object) return false;
  relations_.erase_if([](const Relation&) { return true; });
  *block = values_.LetGoBlock();
  return true;
}

bool SurveyObjectCore::PutAside(uint8_t place, const com::Variant& value) {
  if (!aggregatedSetAside_) return false;
  // In the order of the places, as a read of the aggregate gives them.
  values_.PutAggregated(place, value);
  return true;
}

void SurveyObjectCore::SetAside(const NamedValues& values) {
  const std::span<const std::string_view> names = AggregatedValueNames(kind_);
  std::vector<std::pair<uint8_t, com::Variant>> placed;
  placed.reserve(values.size());
  SetAsideBy([&] {
    for (const auto& [name, value] : values) {
      if (name.starts_with(kOwnValuePrefix)) {
        // The stored name carries the prefix and the held one does not: it is cut off here, and
        // StoredNames puts it back on reading.
        values_.SetOwn(OwnName::Of(std::string_view(name).substr(kOwnValuePrefix.size())), value);
        continue;
      }
      const auto at = std::find(names.begin(), names.end(), name);
      // A name the aggregated object has no operation for would be ignored by it.
      if (at != names.end()) placed.emplace_back(static_cast<uint8_t>(at - names.begin()), value);
    }
    values_.AppendAggregated(placed);
  });
}

template <class Fill>
void SurveyObjectCore::SetAsideBy(Fill fill, bool fit) {
  try {
    fill();
  } catch (...) {
    // Part of the values may be in the block already. They go, since the aggregated object still
    // holds them and the flag still points to it.
    values_.DropAggregated();
    throw;
  }
  // The object waits: its values take just the room they need.
  if (fit) values_.Fit();
  // Only now, with its values copied, may the object go; the flag follows, so that reads turn to
  // the block.
  ReleaseAggregated();
  aggregatedSetAside_ = true;
}

void SurveyObjectCore::AppendSetAside(NamedValues& values) const {
  class Named final : public ValueSink {
   public:
    Named(NamedValues& values, std::span<const std::string_view> names)
        : values_(values), names_(names) {}
    void Aggregated(uint8_t place, com::Variant&& value) override {
      values_.emplace_back(names_[place], std::move(value));
    }
    void Own(uint8_t, std::string_view, com::Variant&&) override {}

   private:
    NamedValues& values_;
    std::span<const std::string_view> names_;
  } named(values, AggregatedValueNames(kind_));
  values_.ReadAggregatedTo(named);
}

void SurveyObjectCore::RestoreAggregated(IUnknown* made) {
  NamedValues values;
  AppendSetAside(values);
  // The values are dropped only after this write, so one that throws leaves them set aside.
  WriteAggregatedValues(made, kind_, values);
  values_.DropAggregated();
  aggregatedSetAside_ = false;
}

void SurveyObjectCore::LoadValues(const NamedValues& values, bool setAside) {
  // An object that starts set aside takes them there as they are.
  if (setAside && (!aggregatedSetAside_ || !values_.HoldsAggregated())) {
    // What a live aggregated object held is not read first but goes with it, leaving only the
    // aggregated values given here. An object set aside that holds some already takes the way
    // below instead, where they are restored into a new aggregated object and these are written
    // over them.
    SetAside(values);
    return;
  }
  for (const auto& [name, value] : values)
    if (name.starts_with(kOwnValuePrefix))
      values_.SetOwn(OwnName::Of(std::string_view(name).substr(kOwnValuePrefix.size())), value);
  // No name of the aggregated object's starts with the prefix: it takes only its own.
  WriteAggregatedValues(Aggregated(), kind_, values);
}

HRESULT SurveyObjectCore::GetObjectID(int32_t* id) const {
  return com::Out(id, oid_);
}

HRESULT SurveyObjectCore::GetSurvey(ISurvey** survey) const {
  if (HRESULT hr = com::CheckOut(survey); FAILED(hr)) return hr;
  return com::ComCall([&] { return dataset_->SurveyByID(survey_).CopyTo(survey); });
}

HRESULT SurveyObjectCore::GetSurveyClass(ISurveyClass** surveyClass) const {
  if (HRESULT hr = com::InjectedResult("SurveyObject.SurveyClass"); FAILED(hr)) return hr;
  return MakeSurveyClass(dataset_.Get(), kind_, surveyClass);
}

HRESULT SurveyObjectCore::DoAddRelated(IUnknown* object, int32_t role, int32_t position) {
  if (HRESULT hr = com::InjectedResult("SurveyObject.AddRelated"); FAILED(hr)) return hr;
  SurveyObjectCore* other = CoreOf(object);
  // An id means something only within its own dataset, and relations may be kept by id, so an
  // object of another dataset is refused.
  if (!other || &other->Dataset() != &Dataset()) return E_INVALIDARG;
  // With two relations, 0 and 1 insert before the one at that place, while 2 and -1 both append; 3
  // is refused.
  if (position < -1 || position > static_cast<int32_t>(relations_.size())) return E_INVALIDARG;
  // Room is made before the iterator below is taken, because a reserve could move the list and
  // leave it dangling.
  RoomForRelation();
  auto at = position == -1 ? relations_.end() : relations_.begin() + position;
  // Without an id there is nothing to find the object by later, so one not yet stored is held by
  // reference whatever its kind.
  if ((other->Kind() == kMeasurementKind || other->Kind() == kCoordinateKind) && other->Oid() != 0)
    relations_.insert(at, Relation{nullptr, role, other->Oid()});
  else
    relations_.insert(at, Relation{Held(other), role});
  return S_OK;
}

HRESULT SurveyObjectCore::GetRelatedCount(int32_t* count) const {
  return com::Out(count, static_cast<int32_t>(relations_.size()));
}

HRESULT SurveyObjectCore::GetRelated(int32_t index, ISurveyObject** object, int32_t* role) const {
  if (HRESULT hr = com::CheckOut(object, role); FAILED(hr)) return hr;
  if (index < 0 || index >= static_cast<int32_t>(relations_.size())) return E_INVALIDARG;
  const Relation& relation = relations_[static_cast<size_t>(index)];
  *role = relation.role;
  if (relation.object)
    return com::ComPtr<ISurveyObject>(relation.object.Get()->Self()).CopyTo(object);
  // Held by id alone, the object may have gone since, so the dataset is asked for it again.
  return com::ComCall([&] { return dataset_->ObjectByID(relation.id).CopyTo(object); });
}

}  // namespace surveycore
