#include "SurveyDataMerger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "HeldValues.h"
#include "SurveyObject.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "geometry/GeometryInterfaces.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/CoordinateRule.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"

namespace surveycore {
namespace {

std::string Hex(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

// The position a coordinate part gives: its numeric Easting and Northing. An empty value is
// unknown, not 0.
std::optional<std::pair<double, double>> PositionOfPart(const com::ComPtr<ISurveyObject>& part) {
  com::ComPtr<ISurveyCoordinate> coordinate = part ? part.As<ISurveyCoordinate>() : nullptr;
  com::Variant e, n, x, y;
  if (!coordinate || FAILED(coordinate->Easting(&e)) || FAILED(coordinate->Northing(&n)) ||
      e.IsEmpty() || n.IsEmpty() || FAILED(VariantChangeType(&x, &e, 0, VT_R8)) ||
      FAILED(VariantChangeType(&y, &n, 0, VT_R8)))
    return std::nullopt;
  return std::make_pair(x.dblVal, y.dblVal);
}

// The position of a point's first coordinate part (role 3) that gives one. A stored coordinate
// is held by its id: the point's Related finds it.
std::optional<std::pair<double, double>> PositionOfParts(SurveyObjectCore& point) {
  com::ComPtr<ISurveyRelationsEdit> relations =
      com::ComPtr<ISurveyObject>(point.Self()).As<ISurveyRelationsEdit>();
  for (size_t i = 0; i < point.Relations().size(); ++i) {
    if (point.Relations()[i].role != 3) continue;
    com::ComPtr<ISurveyObject> part;
    int32_t role = 0;
    if (FAILED(relations->Related(static_cast<int32_t>(i), part.ReleaseAndGetAddressOf(), &role)))
      continue;
    if (std::optional<std::pair<double, double>> at = PositionOfPart(part)) return at;
  }
  return std::nullopt;
}

// The same of a waiting point, from its relations: the dataset finds each part by its id.
std::optional<std::pair<double, double>> PositionOfParts(
    SurveyDataset& dataset, std::span<const WaitingRelations::Entry> relations) {
  for (const WaitingRelations::Entry& relation : relations) {
    if (relation.Role() != 3) continue;
    com::ComPtr<ISurveyObject> part;
    if (FAILED(com::ComCall([&] { part = dataset.ObjectByID(relation.Id()); }))) continue;
    if (std::optional<std::pair<double, double>> at = PositionOfPart(part)) return at;
  }
  return std::nullopt;
}

// A value as a number; none where it is empty or no number.
std::optional<double> NumberOf(const com::Variant& value) {
  com::Variant number;
  if (value.IsEmpty() || FAILED(VariantChangeType(&number, &value, 0, VT_R8))) return std::nullopt;
  return number.dblVal;
}

// The height of a coordinate or point as its ISurveyCoordinate gives it; none where it gives none.
std::optional<double> HeightOf(IUnknown* object) {
  const auto coordinate = object ? com::ComPtr<IUnknown>(object).As<ISurveyCoordinate>() : nullptr;
  com::Variant height;
  if (!coordinate || FAILED(coordinate->Height(&height))) return std::nullopt;
  const std::optional<double> number = NumberOf(height);
  return number && !std::isnan(*number) ? number : std::nullopt;
}

// Takes the value of a point's aggregate at one place from its held values.
class AggregatedAt final : public ValueSink {
 public:
  explicit AggregatedAt(uint8_t place) : place_(place) {}
  void Aggregated(uint8_t place, com::Variant&& value) override {
    if (place == place_) value_ = std::move(value);
  }
  void PlainAggregated(uint8_t place, const PlainValue& value) override {
    if (place == place_) value_ = value.Made();
  }
  void Own(uint8_t, std::string_view, com::Variant&&) override {}
  void PlainOwn(uint8_t, std::string_view, const PlainValue&) override {}
  const com::Variant& Value() const { return value_; }

 private:
  uint8_t place_;
  com::Variant value_;
};

// A point's coordinate parts (role 3), in order.
std::vector<com::ComPtr<ISurveyObject>> CoordinatePartsOf(ISurveyRelationsEdit* point) {
  std::vector<com::ComPtr<ISurveyObject>> parts;
  int32_t count = 0;
  point->RelatedCount(&count);
  for (int32_t k = 0; k < count; ++k) {
    com::ComPtr<ISurveyObject> part;
    int32_t role = 0;
    if (SUCCEEDED(point->Related(k, part.ReleaseAndGetAddressOf(), &role)) && role == 3 && part)
      parts.push_back(part);
  }
  return parts;
}

// The parts the core draws a point's values from: its position from the first with one, its
// height from the first; and the first that gives a height alone.
struct ShowingParts {
  com::ComPtr<ISurveyObject> placing, first, heightAlone;

  // The position of `placing` and the height of `raising`.
  PointValues Values(const com::ComPtr<ISurveyObject>& raising) const {
    PointValues values;
    com::Variant height;
    if (const std::optional<std::pair<double, double>> at = PositionOfPart(placing))
      std::tie(values.easting, values.northing) = *at;
    if (com::ComPtr<ISurveyCoordinate> raised = raising ? raising.As<ISurveyCoordinate>() : nullptr;
        raised && SUCCEEDED(raised->Height(&height)))
      values.height = NumberOf(height);
    return values;
  }
};

ShowingParts ShowingPartsOf(const std::vector<com::ComPtr<ISurveyObject>>& parts) {
  ShowingParts showing;
  for (const com::ComPtr<ISurveyObject>& part : parts) {
    com::ComPtr<ISurveyCoordinate> coordinate = part.As<ISurveyCoordinate>();
    if (!coordinate) continue;
    if (!showing.first) showing.first = part;
    if (!showing.placing && PositionOfPart(part)) showing.placing = part;
    if (!showing.heightAlone && GivesHeightAlone(coordinate.Get())) showing.heightAlone = part;
  }
  return showing;
}

com::ComPtr<ISurveyCoordinate> AsCoordinate(const com::ComPtr<ISurveyObject>& part) {
  return part ? part.As<ISurveyCoordinate>() : nullptr;
}

// Whether `given` gives a value other than `stored` shows (or one it lacks).
bool Changes(const PointValues& stored, const PointValues& given) {
  auto differs = [](std::optional<double> had, std::optional<double> gives) {
    return gives && (!had || *had != *gives);
  };
  return differs(stored.easting, given.easting) || differs(stored.northing, given.northing) ||
         differs(stored.height, given.height);
}

std::string NameOf(ISurveyObject* object) {
  com::ComPtr<ITLSurveyPoint> point = com::ComPtr<ISurveyObject>(object).As<ITLSurveyPoint>();
  com::Bstr name;
  if (point && SUCCEEDED(point->Name(&name)) && !name.IsNull()) return name.str();
  return "(no name)";
}

}  // namespace

HRESULT SurveyDataMerger::SetMessageLog(IUnknown* log) {
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.SetMessageLog"); FAILED(hr)) return hr;
  log_.Reset();
  if (log && FAILED(log->QueryInterface(IMessageLog::kIid, log_.ReleaseAndGetVoidAddress())))
    return E_INVALIDARG;
  return S_OK;
}

// The objects of a merge, added_[first...], as the dataset's write takes them.
class SurveyDataMerger::Pending : public SurveyDataset::Waiting {
 public:
  Pending(SurveyDataMerger& merger, size_t first) : merger_(merger), first_(first) {}

  size_t size() const override { return merger_.added_.size() - first_; }
  SurveyObjectCore* ObjectAt(size_t i) const override {
    return merger_.added_[first_ + i].Object();
  }
  bool RowDrawnAsMade(size_t i) const override {
    const Added& added = merger_.added_[first_ + i];
    return !added.Waits() && added.RowDrawnAsMade();
  }
  size_t RowRelations() const override { return merger_.rowRelations_; }
  void ReadRow(size_t i, ObjectRow& row) override {
    if (merger_.added_[first_ + i].Waits()) return merger_.ReadWaitingRow(first_ + i, row);
    merger_.rows_.Get(merger_.added_[first_ + i].RowAt(), row);
  }
  void RowStored(size_t i, int32_t id) override {
    std::vector<std::pair<size_t, int32_t>>& ids = merger_.rowIds_;
    const size_t index = first_ + i;
    if (ids.empty() || ids.back().second + static_cast<int64_t>(index - ids.back().first) != id)
      ids.emplace_back(index, id);
  }

 private:
  SurveyDataMerger& merger_;
  const size_t first_;
};

SurveyDataMerger::Added SurveyDataMerger::Added::Row(uint64_t at, bool drawnAsMade, bool byId) {
  return Added(at << kShift | (drawnAsMade ? kDrawnBit : 0) | (byId ? kByIdBit : 0) | kRowBit);
}

SurveyDataMerger::Added SurveyDataMerger::Added::StoredPoint(int32_t id) {
  return Added(static_cast<uint64_t>(static_cast<uint32_t>(id)) << kShift | kPointBit | kRowBit);
}

SurveyDataMerger::Added SurveyDataMerger::Added::WaitingPoint(WaitingBlocks::Handle block,
                                                              size_t survey, bool related) {
  return Added(block | uint64_t{survey} << kSurveyShift | kWaitBit | (related ? kRelatedBit : 0));
}

SurveyDataMerger::Entries::~Entries() {
  try {
    for (size_t i = 0; i < size_; ++i)
      if (SurveyObjectCore* object = (*this)[i].Object()) object->Self()->Release();
  } catch (const std::exception&) {
    // An entry not read back: its object is left rather than let go twice.
  }
}

const std::byte* SurveyDataMerger::Entries::Bring(size_t page) const {
  bytes_ = const_cast<std::byte*>(pages_.Read(static_cast<uint32_t>(page)));
  page_ = page;
  changed_ = false;
  return bytes_;
}

void SurveyDataMerger::Entries::Put(size_t i, uint64_t bits) {
  if (i / kPerPage != page_ || !changed_) {
    page_ = i / kPerPage;
    bytes_ = pages_.Write(static_cast<uint32_t>(page_));
    changed_ = true;
  }
  std::memcpy(bytes_ + i % kPerPage * sizeof bits, &bits, sizeof bits);
}

void SurveyDataMerger::Entries::push_back(Added added) {
  if (size_ % kPerPage == 0) pages_.Reach(static_cast<uint32_t>(size_ / kPerPage));
  Put(size_, added.bits_);
  ++size_;
  if (SurveyObjectCore* object = added.Object()) object->Self()->AddRef();
}

void SurveyDataMerger::Entries::Set(size_t i, Added by) {
  if (SurveyObjectCore* object = by.Object()) object->Self()->AddRef();
  const Added gone = (*this)[i];
  Put(i, by.bits_);
  if (SurveyObjectCore* object = gone.Object()) object->Self()->Release();
}

SurveyDataMerger::~SurveyDataMerger() {
  try {
    for (size_t i = 0; i < added_.size(); ++i)
      if (const Added added = added_[i]; added.Waits()) blocks_.Drop(added.Block());
  } catch (const std::exception&) {
    // An entry not read back: what its values own is left rather than freed twice.
  }
}

void SurveyDataMerger::Replace(size_t index, Added by) {
  if (const Added added = added_[index]; added.Waits()) blocks_.Drop(added.Block());
  added_.Set(index, by);
}

HRESULT SurveyDataMerger::Add(IUnknown* object, int32_t* handle) {
  if (HRESULT hr = com::CheckOut(handle); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.Add"); FAILED(hr)) return hr;
  SurveyObjectCore* core = CoreOf(object);
  if (!core) return E_INVALIDARG;
  LetMadeAgainWait();
  if (dataset_ && dataset_.Get() != &core->Dataset())
    return E_INVALIDARG;  // one merger writes into one dataset
  try {
    added_.push_back(Added(core));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  dataset_ = &core->Dataset();
  *handle = static_cast<int32_t>(added_.size());
  // The one added before waits for the write set aside, if the merger alone holds it by now.
  if (added_.size() > 1) SetAsideWhenAlone(added_.size() - 2);
  return S_OK;
}

// Measurements, setups, coordinates and points wait by the hundred thousand for the write, which
// only reads their rows. A new measurement, setup or coordinate nothing else holds, whose related
// objects are stored, waits as its row in the file; a measurement, setup or point that cannot
// (a point takes its parts and position before the write) waits with its values set aside (no
// interface of its aggregate is out). Where neither has room, the object waits as it is.
void SurveyDataMerger::SetAsideWhenAlone(size_t index) {
  SurveyObjectCore* object = added_[index].Object();
  if (!object) return;
  const bool setAside = object->Kind() == kMeasurementKind || object->Kind() == kSetupKind ||
                        object->Kind() == kSurveyPointKind;
  if (!setAside && object->Kind() != kCoordinateKind) return;
  object->Self()->AddRef();
  if (object->Self()->Release() != 1) return;
  try {
    if (object->Kind() == kSurveyPointKind) {
      // A new one waits as its values, which LetPointWait sets aside.
      if (object->Oid() == 0) return LetPointWait(index);
      object->SetAsideAggregated();
      return;
    }
    // A row only when every related object is stored.
    std::vector<RelationRow>& rowRelations = row_.relations;
    rowRelations.clear();
    bool allStored = !rowsFailed_ && object->Oid() == 0;
    for (const SurveyObjectCore::Relation& relation : object->Relations()) {
      if (!allStored) break;
      const int32_t id = relation.RelatedId();
      allStored = id > 0;
      rowRelations.push_back({id, relation.role});
    }
    if (allStored) {
      std::optional<uint64_t> at;
      try {
        at = rows_.Put({.survey = object->SurveyID(),
                        .kind = object->Kind(),
                        .position = object->Position(),
                        .relations = rowRelations},
                       [object](ValueSink& sink) { object->ReadValues(sink); });
      } catch (const std::system_error&) {
        rowsFailed_ = true;  // no room on disk, or no temporary file: not tried again
      }
      if (at) {
        rowRelations_ += rowRelations.size();
        added_.Set(index, Added::Row(*at, SurveyDataset::DrawnAsMade(*object),
                                     object->Kind() != kSetupKind));
        return;
      }
    }
    if (setAside) object->SetAsideAggregated();
  } catch (const std::exception&) {
  }
}

void SurveyDataMerger::LetPointWait(size_t index) {
  SurveyObjectCore* object = added_[index].Object();
  if (!object || object->Kind() != kSurveyPointKind || object->Oid() != 0) return;
  object->Self()->AddRef();
  if (object->Self()->Release() != 1) return;
  try {
    // Values packed into blocks_ need no room fitted to them first; a point that waits as an
    // object after all has its values fitted.
    object->SetAsideAggregated(false);
    auto waitAsObject = [object] { object->SetAsideAggregated(); };
    auto survey = std::find(waitingSurveys_.begin(), waitingSurveys_.end(), object->SurveyID());
    if (survey == waitingSurveys_.end()) {
      if (!Added::Fits(waitingSurveys_.size())) return waitAsObject();
      survey = waitingSurveys_.insert(survey, object->SurveyID());
    }
    const auto surveyAt = static_cast<size_t>(survey - waitingSurveys_.begin());
    // Its coordinate parts, held by their ids, wait beside it.
    const std::span<const SurveyObjectCore::Relation> relations(object->Relations().begin(),
                                                                object->Relations().size());
    const size_t related = relations.size();
    auto byObject = [](const SurveyObjectCore::Relation& relation) {
      return static_cast<bool>(relation.object);
    };
    if (std::ranges::any_of(relations, byObject) || (related > 0 && !WaitingRelations::Fits(index)))
      return waitAsObject();
    // A point waiting as an object has none of its relations there.
    if (related > 0) waitingRelations_.Put(index, relations);
    void* block = nullptr;
    if (!object->LetValuesGo(&block)) {
      waitingRelations_.Erase(index);
      return waitAsObject();
    }
    HeldValues values;
    values.TakeBack(block);
    try {
      WaitAs(index, values, surveyAt, related > 0);
      rowRelations_ += related;
      return;
    } catch (const std::exception&) {
      // No memory, or a page of the blocks not read back: it waits as an object.
    }
    object->TakeValues(values.LetGoBlock());
    for (const WaitingRelations::Entry& relation : waitingRelations_.Of(index))
      object->AppendRelation(relation.Relation());
    waitingRelations_.Erase(index);
    waitAsObject();
  } catch (const std::bad_alloc&) {
    // It waits as an object.
  }
}

void SurveyDataMerger::WaitAs(size_t index, HeldValues& values, size_t survey, bool related) {
  // The entry is read first: where its page does not come back, nothing has changed.
  static_cast<void>(added_[index]);
  Replace(index, Added::WaitingPoint(blocks_.Keep(values), survey, related));
  CompactWhenWorth();
}

void SurveyDataMerger::CompactWhenWorth() noexcept {
  if (!blocks_.WorthCompacting()) return;
  blocks_.Compact([&](auto move) {
    for (size_t i = 0; i < added_.size(); ++i) {
      const Added& added = added_[i];
      if (!added.Waits() || added.Block() == 0) continue;
      if (const std::optional<WaitingBlocks::Handle> moved = move(added.Block()))
        added_.Set(i, Added::WaitingPoint(*moved, added.WaitingSurvey(), added.WaitingRelated()));
    }
  });
}

void SurveyDataMerger::LetMadeAgainWait() {
  if (!madeAgain_) return;
  const size_t index = *std::exchange(madeAgain_, std::nullopt);
  if (index >= merged_ && index < added_.size()) LetPointWait(index);
}

SurveyObjectCore* SurveyDataMerger::MakePointAgain(size_t index) {
  com::ComPtr<ISurveyObject> object;
  com::ThrowIfFailed(CreateSurveyObject(dataset_.Get(),
                                        waitingSurveys_[added_[index].WaitingSurvey()],
                                        kSurveyPointKind, object.ReleaseAndGetAddressOf()));
  SurveyObjectCore* core = CoreOf(object.Get());
  const bool related = added_[index].WaitingRelated();
  // The values go from the merger's blocks to the object, which owns what they own.
  HeldValues values;
  blocks_.Take(added_[index].Block(), values);
  core->TakeValues(values.LetGoBlock());
  added_.Set(index, Added(core));
  madeAgain_ = index;
  if (related) {
    for (const WaitingRelations::Entry& relation : waitingRelations_.Of(index))
      core->AppendRelation(relation.Relation());
    const size_t erased = waitingRelations_.Erase(index);
    if (index >= merged_) rowRelations_ -= erased;
  }
  return core;
}

com::ComPtr<ISurveyObject> SurveyDataMerger::StoredPointAgain(size_t index) {
  const int32_t id = IdOfRow(index);
  com::ComPtr<ISurveyObject> point;
  if (SurveyObjectCore* held = dataset_->HeldObject(id)) {
    point = held->Self();
  } else {
    SurveyObjectCore* made = MakePointAgain(index);
    madeAgain_.reset();
    made->SetOid(id);
    dataset_->Hold(made);
    point = made->Self();
  }
  HoldById(index);
  return point;
}

void SurveyDataMerger::HoldById(size_t index) {
  if (added_[index].Waits() && added_[index].WaitingRelated()) waitingRelations_.Erase(index);
  Replace(index, Added::StoredPoint(IdOfRow(index)));
}

void SurveyDataMerger::ReadWaitingRow(size_t index, ObjectRow& row) {
  row.survey = waitingSurveys_[added_[index].WaitingSurvey()];
  if (row.kind != kSurveyPointKind) row.names.clear();
  row.kind = kSurveyPointKind;
  const HeldValues::View values = WaitingValues(index);
  row.position = values->Position();
  SurveyObjectCore::ReadHeldValues(*values, kSurveyPointKind, row.values, row.names);
  row.relations.clear();
  if (!added_[index].WaitingRelated()) return;
  for (const WaitingRelations::Entry& relation : waitingRelations_.Of(index))
    row.relations.push_back({relation.Id(), relation.Role()});
}

int32_t SurveyDataMerger::IdOfRow(size_t index) const {
  auto after = std::upper_bound(rowIds_.begin(), rowIds_.end(), index,
                                [](size_t at, const auto& from) { return at < from.first; });
  const auto& [from, id] = *std::prev(after);
  return static_cast<int32_t>(id + static_cast<int64_t>(index - from));
}

com::ComPtr<ISurveyObject> SurveyDataMerger::MakeAgain(size_t index) {
  ObjectRow row;
  rows_.Get(added_[index].RowAt(), row);
  com::ComPtr<ISurveyObject> object;
  com::ThrowIfFailed(
      CreateSurveyObject(dataset_.Get(), row.survey, row.kind, object.ReleaseAndGetAddressOf()));
  SurveyObjectCore* core = CoreOf(object.Get());
  core->LoadValues(row.values, true);
  core->SetPosition(row.position);
  com::ComPtr<ISurveyRelationsEdit> edit = object.As<ISurveyRelationsEdit>();
  for (const RelationRow& relation : row.relations)
    com::ThrowIfFailed(
        edit->AddRelated(dataset_->ObjectByID(relation.related).Get(), relation.role, -1));
  rowRelations_ -= row.relations.size();
  added_.Set(index, Added(core));
  return object;
}

HRESULT SurveyDataMerger::StoredObject(int32_t handle, IUnknown** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.StoredObject"); FAILED(hr)) return hr;
  if (handle < 1 || handle > static_cast<int32_t>(added_.size())) return E_INVALIDARG;
  const auto index = static_cast<size_t>(handle - 1);
  LetMadeAgainWait();
  if (SurveyObjectCore* core = added_[index].Object())
    return com::ComPtr<IUnknown>(core->Self()).CopyTo(object);
  return com::ComCall([&] {
    if (added_[index].Waits())
      return index >= merged_ ? com::ComPtr<IUnknown>(MakePointAgain(index)->Self()).CopyTo(object)
                              : StoredPointAgain(index).As<IUnknown>().CopyTo(object);
    if (const int32_t id = added_[index].StoredPointId())
      return dataset_->ObjectByID(id).As<IUnknown>().CopyTo(object);
    if (index >= merged_) return MakeAgain(index).As<IUnknown>().CopyTo(object);
    ObjectRow& row = row_;
    rows_.Get(added_[index].RowAt(), row);
    row.oid = IdOfRow(index);
    return dataset_->ObjectOfRow(row, true).As<IUnknown>().CopyTo(object);
  });
}

HRESULT SurveyDataMerger::StoredObjects(int32_t count, const int32_t* handles, IUnknown** objects) {
  if (count < 0 || (count > 0 && (!handles || !objects))) return E_POINTER;
  std::fill_n(objects, count, nullptr);
  auto storedPoint = [&](int32_t handle) {
    return handle >= 1 && handle <= static_cast<int32_t>(added_.size())
               ? added_[static_cast<size_t>(handle - 1)].StoredPointId()
               : 0;
  };
  std::vector<int32_t> ids;
  std::vector<com::ComPtr<ISurveyObject>> read;
  try {
    for (int32_t i = 0; i < count; ++i)
      if (const int32_t id = storedPoint(handles[i])) ids.push_back(id);
    if (!ids.empty()) read = dataset_->ObjectsByID(kSurveyPointKind, ids);
  } catch (const std::exception&) {
    read.clear();  // each is asked for alone, and fails there
  }
  HRESULT first = S_OK;
  size_t next = 0;
  for (int32_t i = 0; i < count; ++i) {
    HRESULT hr = S_OK;
    if (storedPoint(handles[i]) && !read.empty()) {
      hr = com::InjectedResult("SurveyDataMerger.StoredObject");
      if (SUCCEEDED(hr)) hr = read[next].As<IUnknown>().CopyTo(&objects[i]);
      ++next;
    } else {
      hr = StoredObject(handles[i], &objects[i]);
    }
    if (FAILED(hr) && first == S_OK) first = hr;
  }
  return first;
}

HRESULT SurveyDataMerger::ShownHeights(int32_t count, const int32_t* handles, double* heights) {
  if (count < 0 || (count > 0 && (!handles || !heights))) return E_POINTER;
  for (int32_t i = 0; i < count; ++i)
    if (handles[i] < 1 || handles[i] > static_cast<int32_t>(added_.size())) return E_INVALIDARG;
  std::fill_n(heights, count, std::nan(""));
  static const uint8_t heightPlace = [] {
    const std::span<const std::string_view> names = AggregatedValueNames(kSurveyPointKind);
    return static_cast<uint8_t>(std::find(names.begin(), names.end(), "Height") - names.begin());
  }();
  return com::ComCall([&] {
    // Each point's own height, else its part's: the part's object where its point holds one, else
    // the id it is held by, whose heights are read together.
    std::vector<std::pair<int32_t, int32_t>> byPart;  // (place in heights, part id)
    for (int32_t i = 0; i < count; ++i) {
      const auto index = static_cast<size_t>(handles[i] - 1);
      SurveyObjectCore* held =
          added_[index].Waits() && index < merged_ ? dataset_->HeldObject(IdOfRow(index)) : nullptr;
      com::ComPtr<IUnknown> point(held ? held->Self() : nullptr);
      std::optional<double> own;
      if (added_[index].Waits() && !held) {
        AggregatedAt height(heightPlace);
        WaitingValues(index)->ReadAggregatedTo(height);
        own = NumberOf(height.Value());
        if (own && std::isnan(*own)) own.reset();
      } else {
        if (!point) com::ThrowIfFailed(StoredObject(handles[i], point.ReleaseAndGetAddressOf()));
        own = HeightOf(point.Get());
      }
      if (own) {
        heights[i] = *own;
        continue;
      }
      const FirstPart part =
          point ? FirstPartOf(index, CoreOf(point.Get())) : FirstPartOf(index, nullptr);
      if (part.object) {
        if (const std::optional<double> z = HeightOf(part.object->Self())) heights[i] = *z;
      } else if (part.id != 0) {
        byPart.emplace_back(i, part.id);
      }
    }
    std::vector<int32_t> ids;
    for (const auto& [at, id] : byPart) ids.push_back(id);
    const std::unordered_map<int32_t, double> read = dataset_->CoordinateHeights(ids);
    for (const auto& [at, id] : byPart)
      if (auto found = read.find(id); found != read.end()) heights[at] = found->second;
  });
}

HRESULT SurveyDataMerger::PointShape(int32_t handle, IGeometry** shape) {
  if (HRESULT hr = com::CheckOut(shape); FAILED(hr)) return hr;
  if (handle < 1 || handle > static_cast<int32_t>(added_.size())) return E_INVALIDARG;
  const auto index = static_cast<size_t>(handle - 1);
  if (!added_[index].Waits()) {
    com::ComPtr<IUnknown> object;
    if (HRESULT hr = StoredObject(handle, object.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    com::ComPtr<ISurveyGraphicsObject> graphics = object.As<ISurveyGraphicsObject>();
    return graphics ? graphics->Shape(shape) : S_OK;
  }
  // As the point's own Shape answers.
  if (HRESULT hr = com::InjectedResult("SurveyPoint.Shape"); FAILED(hr)) return hr;
  return com::ComCall([&] {
    if (const std::optional<std::pair<double, double>> at = ShownPosition(index))
      dataset_->MakePoint(at->first, at->second).As<IGeometry>().CopyTo(shape);
  });
}

HRESULT SurveyDataMerger::PointShapeInto(int32_t handle, IPoint* point) {
  if (!point) return E_POINTER;
  if (handle < 1 || handle > static_cast<int32_t>(added_.size())) return E_INVALIDARG;
  const auto index = static_cast<size_t>(handle - 1);
  if (!added_[index].Waits()) {
    com::ComPtr<IGeometry> shape;
    if (HRESULT hr = PointShape(handle, shape.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    com::ComPtr<IPoint> shown = shape ? shape.As<IPoint>() : nullptr;
    double x = 0, y = 0;
    com::ComPtr<ISpatialReference> reference;
    if (!shown || FAILED(shown->QueryCoords(&x, &y)) ||
        FAILED(shown->SpatialReference(reference.ReleaseAndGetAddressOf())))
      return S_FALSE;
    if (HRESULT hr = point->PutCoords(x, y); FAILED(hr)) return hr;
    return point->SetSpatialReference(reference.Get());
  }
  if (HRESULT hr = com::InjectedResult("SurveyPoint.Shape"); FAILED(hr)) return hr;
  return com::ComCall([&] {
    const std::optional<std::pair<double, double>> at = ShownPosition(index);
    if (!at) return S_FALSE;
    com::ThrowIfFailed(point->PutCoords(at->first, at->second));
    com::ThrowIfFailed(point->SetSpatialReference(dataset_->Reference().Get()));
    return S_OK;
  });
}

std::optional<std::pair<double, double>> SurveyDataMerger::ShownPosition(size_t index) {
  const std::optional<std::pair<double, double>> at = WaitingValues(index)->Position();
  if (index < merged_) HoldById(index);
  return at;
}

HRESULT SurveyDataMerger::AddRelatedTo(IUnknown* object, int32_t handle, int32_t role) {
  SurveyObjectCore* core = CoreOf(object);
  if (!core || handle < 1 || handle > static_cast<int32_t>(added_.size())) return E_INVALIDARG;
  const auto index = static_cast<size_t>(handle - 1);
  const Added& added = added_[index];
  // A stored row or point held by its id: its object is not made only to be let go again.
  const int32_t point = added.StoredPointId() != 0         ? added.StoredPointId()
                        : added.Waits() && index < merged_ ? IdOfRow(index)
                                                           : 0;
  if (point != 0 || (!added.Object() && index < merged_ && added.RowById())) {
    if (&core->Dataset() != dataset_.Get()) return E_INVALIDARG;
    if (HRESULT hr = com::InjectedResult("SurveyObject.AddRelated"); FAILED(hr)) return hr;
    return com::ComCall([&] {
      core->AppendRelation({nullptr, role, point != 0 ? point : IdOfRow(index), point != 0});
    });
  }
  com::ComPtr<IUnknown> related;
  if (HRESULT hr = StoredObject(handle, related.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  return com::ComPtr<IUnknown>(object).As<ISurveyRelationsEdit>()->AddRelated(related.Get(), role,
                                                                              -1);
}

HRESULT SurveyDataMerger::Merge(VARIANT_BOOL flag, int32_t /*limit*/, ITrackCancel* tracker) {
  errors_.clear();
  matchByName_ = flag != VARIANT_FALSE;
  HRESULT hr = com::InjectedResult("SurveyDataMerger.Merge");
  // A merge that fails on the way (its values not read back) places its points back.
  if (SUCCEEDED(hr))
    hr = com::ComCall([&] {
      try {
        return RunMerge(tracker);
      } catch (const std::exception& failure) {
        TakeBackPlaces();
        ReportError(std::string("The survey objects could not be merged: ") + failure.what());
        throw;
      } catch (...) {
        TakeBackPlaces();
        throw;
      }
    });
  if (FAILED(hr) && hr != E_ABORT && errors_.empty())
    ReportError("The survey objects could not be merged: " + Hex(hr));
  return hr;
}

void SurveyDataMerger::MatchStoredPoints() {
  matchedChanges_.clear();
  std::map<int32_t, std::unordered_map<std::string, int32_t>> stored;  // by survey
  for (size_t i = merged_; i < added_.size(); ++i) {
    SurveyObjectCore* core = added_[i].Object();
    int32_t survey = 0;
    std::string name;
    if (added_[i].Waits()) {
      // Made again only where it is matched.
      survey = waitingSurveys_[added_[i].WaitingSurvey()];
      const com::Variant own = WaitingValues(i)->Own("Name");
      if (own.vt != VT_BSTR) continue;
      name = own.bstrVal.str();
    } else {
      if (!core || core->Kind() != kSurveyPointKind || core->Oid() != 0) continue;
      com::ComPtr<ITLSurveyPoint> named =
          com::ComPtr<ISurveyObject>(core->Self()).As<ITLSurveyPoint>();
      com::Bstr text;
      if (!named || FAILED(named->Name(&text)) || text.IsNull()) continue;
      survey = core->SurveyID();
      name = text.str();
    }
    auto [points, made] = stored.try_emplace(survey);
    if (made) points->second = dataset_->Store().PointsByName(survey);
    auto found = points->second.find(name);
    if (found == points->second.end()) continue;
    if (!core) {
      core = MakePointAgain(i);
      madeAgain_.reset();
    }
    com::ComPtr<ISurveyObject> held = dataset_->ObjectByID(found->second);
    auto target = held ? held.As<ISurveyRelationsEdit>() : nullptr;
    auto source = com::ComPtr<ISurveyObject>(core->Self()).As<ISurveyRelationsEdit>();
    if (!target || !source) continue;
    // Where the survey shows the point, whatever placed it (a shot or a traverse leaves it no
    // coordinate of its own), before the book's coordinates join it.
    const SurveyObjectCore* heldCore = CoreOf(held.Get());
    const std::optional<std::pair<double, double>> shownAt =
        heldCore ? heldCore->Position() : std::nullopt;
    const std::vector<com::ComPtr<ISurveyObject>> newParts = CoordinatePartsOf(source.Get()),
                                                  storedParts = CoordinatePartsOf(target.Get());
    const ShowingParts news = ShowingPartsOf(newParts), stored = ShowingPartsOf(storedParts);
    // The book's coordinates are the later: they go first where the one that places the point
    // places it rather than the stored point's, and the first height they give alone goes first
    // where it counts rather than the stored point's first, as within one book.
    const bool places =
        news.placing && (!stored.placing || PlacesRather(AsCoordinate(news.placing).Get(),
                                                         AsCoordinate(stored.placing).Get()));
    const bool raisesAlone = !places && news.heightAlone &&
                             (!stored.first || CountsRather(AsCoordinate(news.heightAlone).Get(),
                                                            AsCoordinate(stored.first).Get()));
    if (raisesAlone) target->AddRelated(news.heightAlone.Get(), 3, 0);
    int32_t at = places ? 0 : -1;
    for (const com::ComPtr<ISurveyObject>& part : newParts) {
      if (raisesAlone && part.Get() == news.heightAlone.Get()) continue;
      if (SUCCEEDED(target->AddRelated(part.Get(), 3, at)) && at >= 0) ++at;
    }
    PointValues before = stored.Values(stored.first);
    if (shownAt) std::tie(before.easting, before.northing) = *shownAt;
    const PointValues given = news.Values(places ? news.first : news.heightAlone);
    // A point a shot or a traverse placed shows the height computed for it, its own: a height the
    // book's coordinates now give in its place goes over it, as their position does.
    const com::ComPtr<ISurveyCoordinate> own = held.As<ISurveyCoordinate>();
    com::Variant ownHeight;
    if (own && SUCCEEDED(own->Height(&ownHeight)))
      if (const std::optional<double> computed = NumberOf(ownHeight)) {
        before.height = computed;
        if ((places || raisesAlone) && given.height) own->SetHeight(com::Variant());
      }
    if (Changes(before, given))
      matchedChanges_.push_back({name, before, given, places, places || raisesAlone});
    // The new point goes with its entry: the survey is counted first.
    dataset_->CountMatchedPoint(survey);
    added_.Set(i, Added(CoreOf(held.Get())));
  }
}

HRESULT SurveyDataMerger::MatchedChanges(int32_t* count, const MatchedPointChange** changes) {
  if (!count || !changes) return E_POINTER;
  *count = static_cast<int32_t>(matchedChanges_.size());
  *changes = matchedChanges_.data();
  return S_OK;
}

HRESULT SurveyDataMerger::PlacePoints(VARIANT_BOOL flag) {
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.PlacePoints"); FAILED(hr)) return hr;
  return com::ComCall([&] {
    if (pointsPlaced_) return;
    matchByName_ = flag != VARIANT_FALSE;
    PlaceWaitingPoints();
    for (size_t i = merged_; i < added_.size(); ++i) LetPointWait(i);
  });
}

void SurveyDataMerger::PlaceWaitingPoints() {
  if (pointsPlaced_) return;
  try {
    PlaceEachPoint();
  } catch (...) {
    TakeBackPlaces();  // none was placed before
    throw;
  }
  pointsPlaced_ = true;
}

void SurveyDataMerger::PlaceEachPoint() {
  if (matchByName_ && dataset_) MatchStoredPoints();
  // The relations of the point at `i` that may place it: a waiting point's, or an object's.
  auto relationsOf = [&](size_t i) -> std::optional<std::span<const SurveyObjectCore::Relation>> {
    SurveyObjectCore* core = added_[i].Object();
    if (!core || core->Kind() != kSurveyPointKind) return std::nullopt;
    return std::span(core->Relations().begin(), core->Relations().size());
  };
  // placed_ takes no more than the points with relations: few of a TDS book's, nearly all of an
  // SDR book's, which would double it as it grows.
  size_t related = 0;
  for (size_t i = merged_; i < added_.size(); ++i)
    if (auto relations = relationsOf(i);
        added_[i].Waits() ? added_[i].WaitingRelated() : relations && !relations->empty())
      ++related;
  placed_.reserve(placed_.size() + related);
  // The stored coordinates that place them are read a batch at a time rather than one by one,
  // and let go with their batch.
  constexpr size_t kPointsPerRead = 4096;
  std::vector<int32_t> parts;
  for (size_t from = merged_; from < added_.size(); from += kPointsPerRead) {
    const size_t to = std::min(added_.size(), from + kPointsPerRead);
    parts.clear();
    for (size_t i = from; i < to; ++i) {
      SurveyObjectCore* point = relationsOf(i) ? added_[i].Object() : nullptr;
      if (const int32_t id = FirstPartOf(i, point).id) parts.push_back(id);
    }
    std::vector<com::ComPtr<ISurveyObject>> read;
    try {
      if (!parts.empty()) read = dataset_->ObjectsByID(kCoordinateKind, parts);
    } catch (const std::exception&) {
      // Each is read again as its point asks for it, and fails there.
    }
    for (size_t i = from; i < to; ++i) {
      std::optional<std::pair<double, double>> position;
      if (added_[i].Waits()) {
        if (added_[i].WaitingRelated())
          position = PositionOfParts(*dataset_, waitingRelations_.Of(i));
      } else if (relationsOf(i)) {
        position = PositionOfParts(*added_[i].Object());
      }
      if (position) Place(i, *position);
    }
  }
}

SurveyDataMerger::FirstPart SurveyDataMerger::FirstPartOf(size_t index,
                                                          const SurveyObjectCore* point) const {
  constexpr int32_t kPartRole = 3;
  if (const Added added = added_[index]; added.Waits()) {
    if (added.WaitingRelated())
      for (const WaitingRelations::Entry& relation : waitingRelations_.Of(index))
        if (relation.Role() == kPartRole) return {nullptr, relation.Id()};
    return {};
  }
  if (point)
    for (const SurveyObjectCore::Relation& relation : point->Relations())
      if (relation.role == kPartRole)
        return relation.object ? FirstPart{relation.object.Get(), 0}
                               : FirstPart{nullptr, relation.id};
  return {};
}

void SurveyDataMerger::Place(size_t index, std::pair<double, double> position) {
  // Kept before the point changes: every point placed is taken back (one the change failed takes
  // back the position it kept).
  auto keep = [&](std::optional<std::pair<double, double>> had) {
    placed_.push_back(index << 1 | (had ? 1 : 0));
    if (!had) return;
    try {
      placedHad_.push_back(*had);
    } catch (const std::bad_alloc&) {
      placed_.pop_back();
      throw;
    }
  };
  if (SurveyObjectCore* point = added_[index].Object()) {
    keep(point->Position());
    point->SetPosition(position);
    return;
  }
  keep(WaitingValues(index)->Position());
  PutWaitingPosition(index, position);
}

void SurveyDataMerger::PutWaitingPosition(size_t index,
                                          std::optional<std::pair<double, double>> position) {
  const Added& added = added_[index];
  HeldValues values;
  values.CopyFrom(blocks_.Read(added.Block()));
  values.SetPosition(position);
  WaitAs(index, values, added.WaitingSurvey(), added.WaitingRelated());
}

void SurveyDataMerger::TakeBackPlaces() {
  for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
    const size_t index = *placed >> 1;
    std::optional<std::pair<double, double>> had;
    if (*placed & 1) {
      had = placedHad_.back();
      placedHad_.pop_back();
    }
    if (SurveyObjectCore* object = added_[index].Object())
      object->SetPosition(had);
    else if (added_[index].Waits())
      // No room to take back a position is no room for anything: the point keeps the parts'.
      try {
        PutWaitingPosition(index, had);
      } catch (const std::exception&) {
      }
  }
  placed_.clear();
  placedHad_.clear();
  pointsPlaced_ = false;
}

HRESULT SurveyDataMerger::RunMerge(ITrackCancel* tracker) {
  PlaceWaitingPoints();
  madeAgain_.reset();
  bool outOfDomain = false;
  for (size_t i = merged_; i < added_.size(); ++i) {
    if (!GoesOn(tracker)) {
      TakeBackPlaces();
      return E_ABORT;
    }
    SurveyObjectCore* core = added_[i].Object();
    std::optional<std::pair<double, double>> position;
    com::Variant name;
    if (core && core->Kind() == kSurveyPointKind) position = core->Position();
    if (added_[i].Waits()) position = WaitingValues(i)->Position();
    if (position && !dataset_->InDomain(position->first, position->second)) {
      if (!core) name = WaitingValues(i)->Own("Name");
      ReportError("The survey point " +
                  (core                 ? NameOf(core->Self())
                   : name.vt == VT_BSTR ? name.bstrVal.str()
                                        : std::string("(no name)")) +
                  " lies outside the domain of the survey dataset");
      outOfDomain = true;
    }
    // An error a test scripts: reported, and the object is stored all the same.
    if (std::optional<com::InjectedFailure> scripted =
            com::TakeFailure("SurveyDataMerger.ReportError"))
      ReportError(scripted->description.empty() ? "The survey object could not be checked"
                                                : scripted->description);
  }
  if (outOfDomain || merged_ == added_.size()) {
    TakeBackPlaces();
    return outOfDomain ? kOutOfDomain : S_OK;
  }

  Pending pending(*this, merged_);
  HRESULT hr = com::ComCall([&] { dataset_->StoreObjects(pending, tracker); });
  if (FAILED(hr)) {
    TakeBackPlaces();
    com::ComPtr<IErrorInfo> info;
    com::Bstr description;
    // A cancel is no error of the objects.
    if (hr != E_ABORT && GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK && info &&
        SUCCEEDED(info->GetDescription(&description)))
      ReportError(description.str());
    return hr;
  }
  placed_.clear();
  placedHad_.clear();
  pointsPlaced_ = false;
  for (size_t i = merged_; i < added_.size(); ++i)
    if (SurveyObjectCore* core = added_[i].Object();
        core && core->Kind() == kSurveyPointKind && core->Oid() > 0)
      added_.Set(i, Added::StoredPoint(core->Oid()));
  merged_ = added_.size();
  rowRelations_ = 0;
  return S_OK;
}

void SurveyDataMerger::ReportError(const std::string& text) {
  errors_.push_back(text);
  if (log_) log_->AddMessage(com::Bstr(text), 3);
}

HRESULT SurveyDataMerger::Errors(int32_t* count, com::Bstr* text) {
  if (HRESULT hr = com::CheckOut(count, text); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataMerger.Errors"); FAILED(hr)) return hr;
  std::string joined;
  for (const std::string& error : errors_) joined += (joined.empty() ? "" : "\n") + error;
  *count = static_cast<int32_t>(errors_.size());
  *text = com::Bstr(joined);
  return S_OK;
}

}  // namespace surveycore
