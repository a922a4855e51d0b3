// The private data set's records and objects held and let go: records beyond the set's window,
// parents held while related, objects made again or kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LayeredDataSet.h"
#include "PrivateDataSetFixture.h"
#include "com/ClassIdentifier.h"
#include "com/Object.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace {

using com::ComPtr;
using namespace surveycore_test;

// More records than a set keeps in memory at once: values and relations written in turn, some
// changed and removed later, read back as written once they have been out to the file and back.
TEST_F(PrivateDataSetTest, records_beyond_the_sets_window_read_back_as_written) {
  auto points = NewSet(kMiddleSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 7; ++i) parents.push_back(Create(points.Get()));
  auto set = NewSet(kOuterSetClsid);
  constexpr int32_t kFields = 8;
  for (int32_t field = 0; field < kFields; ++field)
    ASSERT_EQ(set->AddField(MakeField(("F" + std::to_string(field)).c_str()).Get(), nullptr), S_OK);
  auto value = [](int32_t n, int32_t field) {
    // Names short enough for a cell, and longer ones of many lengths.
    if (field == 1)
      return com::Variant(n % 5 ? "P" + std::to_string(n)
                                : std::string(n % 97, '.') + "name " + std::to_string(n));
    return field % 3 == 2 && n % 11 ? com::Variant() : com::Variant(n * 10.0 + field);
  };
  constexpr int32_t kRecords = 40'000;
  std::vector<std::vector<std::pair<int32_t, int32_t>>> expected(kRecords);
  for (int32_t n = 0; n < kRecords; ++n) {
    auto object = Create(set.Get());
    ASSERT_EQ(Id(object.Get()), n + 1);
    for (int32_t field = 0; field < kFields; ++field) {
      if (!value(n, field).IsEmpty()) {
        ASSERT_EQ(object->PutValue(field, value(n, field)), S_OK);
      }
    }
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t parent = (n / 100 + k) % 7;
      ASSERT_EQ(object->AddParent(parents[parent].Get(), k), S_OK);
      expected[n].emplace_back(parent, k);
    }
  }
  // Looked up once, the set keeps its index of relations up to date through the changes below.
  ComPtr<IEnumDataObject> related;
  ASSERT_EQ(set->ObjectsOfParentInRole(parents[3].Get(), 1, related.ReleaseAndGetAddressOf()),
            S_OK);
  auto holdingMiddle = [&] {
    size_t count = 0;
    for (int32_t n = 0; n < kRecords; ++n) count += expected[n][1] == std::pair{3, 1};
    return count;
  };
  EXPECT_EQ(Ids(related.Get()).size(), holdingMiddle());
  // Every fourth record loses its middle relation and gains another; every third changes a value.
  for (int32_t n = 0; n < kRecords; n += 3) {
    ComPtr<IDataObject> object;
    ASSERT_EQ(set->ItemByID(n + 1, object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(object->PutValue(0, com::Variant(-n)), S_OK);
    if (n % 4) continue;
    const auto [parent, role] = expected[n][1];
    ASSERT_EQ(object->RemoveParent(parents[parent].Get(), role), S_OK);
    ASSERT_EQ(object->AddParent(parents[6].Get(), 9), S_OK);
    expected[n].erase(expected[n].begin() + 1);
    expected[n].emplace_back(6, 9);
  }
  for (int32_t n = 0; n < kRecords; ++n) {
    ComPtr<IDataObject> object;
    ASSERT_EQ(set->Item(n, object.ReleaseAndGetAddressOf()), S_OK);
    for (int32_t field = 0; field < kFields; ++field) {
      com::Variant read;
      ASSERT_EQ(object->GetValue(field, &read), S_OK);
      ASSERT_EQ(read, field == 0 && n % 3 == 0 ? com::Variant(-n) : value(n, field))
          << "record " << n << " field " << field;
    }
    ASSERT_EQ(ParentsAmong(object.Get(), parents), expected[n]) << "record " << n;
  }
  ASSERT_EQ(set->ObjectsOfParentInRole(parents[6].Get(), 9, related.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(related.Get()).size(), static_cast<size_t>((kRecords + 11) / 12));
  ASSERT_EQ(set->ObjectsOfParentInRole(parents[3].Get(), 1, related.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(related.Get()).size(), holdingMiddle());
}

TEST_F(PrivateDataSetTest, parents_are_held_while_related_and_let_go_once_not) {
  auto set = NewSet(kOuterSetClsid);
  auto parent = Unplaced();
  auto references = [&] {
    parent->AddRef();
    return parent->Release();
  };
  const ULONG alone = references();
  auto object = Create(set.Get());
  // One parent in six roles: the list beyond the first grows and its entries move.
  constexpr int32_t kRoles = 6;
  for (int32_t role = 0; role < kRoles; ++role)
    ASSERT_EQ(object->AddParent(parent.Get(), role), S_OK);
  EXPECT_EQ(references(), alone + kRoles);
  // Removed first, from the middle and last, each relation lets go of its own reference.
  const int32_t removed[] = {0, 3, 5, 1};
  for (size_t i = 0; i < std::size(removed); ++i) {
    ASSERT_EQ(object->RemoveParent(parent.Get(), removed[i]), S_OK);
    EXPECT_EQ(references(), alone + kRoles - 1 - i) << "role " << removed[i];
  }
  object.Reset();
  ASSERT_EQ(set->RemoveAll(), S_OK);
  EXPECT_EQ(references(), alone);
}

// A parent's place names it without an object made for it: a record of another set by that set,
// as its holders know it, and its id; an object of the same set likewise; one no set holds by none.
TEST_F(PrivateDataSetTest, parents_are_named_by_their_places_without_objects_made) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto measurement = Create(measurements.Get());
  int32_t pointId = 0;
  {
    auto point = Create(points.Get());
    pointId = Id(point.Get());
    Create(points.Get());  // the set's spare object moves on
    ASSERT_EQ(measurement->AddParent(point.Get(), 1), S_OK);
  }
  auto sibling = Create(measurements.Get());
  ASSERT_EQ(measurement->AddParent(sibling.Get(), 2), S_OK);
  auto unplaced = Unplaced();
  ASSERT_EQ(measurement->AddParent(unplaced.Get(), 3), S_OK);
  auto storage = measurement.As<IDataObjectStorage>();
  IDataObjectSet* sets[3] = {};
  int32_t ids[3] = {}, roles[3] = {}, count = 0;
  ASSERT_EQ(storage->PeekParentPlaces(3, sets, ids, roles, &count), S_OK);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(sets[0], points.Get());
  EXPECT_EQ(ids[0], pointId);
  EXPECT_EQ(sets[1], measurements.Get());
  EXPECT_EQ(ids[1], Id(sibling.Get()));
  EXPECT_EQ(sets[2], nullptr);
  EXPECT_EQ(ids[2], 0);
  EXPECT_EQ(std::vector<int32_t>(roles, roles + 3), (std::vector<int32_t>{1, 2, 3}));
  IDataObject* peeked[3] = {};
  EXPECT_EQ(storage->PeekParents(3, peeked, roles, &count), E_FAIL) << "no object made";
  EXPECT_EQ(storage->PeekParentPlaces(-1, sets, ids, roles, &count), E_INVALIDARG);
}

// A parent that is a record of another set is held as that record: no object is kept alive for
// it, one presents it whenever asked, and it is handed over whole when it leaves its set, whether
// removed or with the set.
TEST_F(PrivateDataSetTest, records_of_another_set_are_held_as_records_and_handed_over) {
  for (const bool setGoes : {false, true}) {
    SCOPED_TRACE(setGoes ? "set goes" : "record removed");
    auto points = NewSet(kMiddleSetClsid);
    ASSERT_EQ(points->AddField(MakeField("Number").Get(), nullptr), S_OK);
    auto measurements = NewSet(kOuterSetClsid);
    auto measurement = Create(measurements.Get());
    auto other = Create(measurements.Get());
    {
      auto point = Create(points.Get());
      ASSERT_EQ(point->PutValue(0, 7.5), S_OK);
      Create(points.Get());  // the set's spare object moves on
      auto references = [&] {
        point->AddRef();
        return point->Release();
      };
      const ULONG alone = references();
      ASSERT_EQ(measurement->AddParent(point.Get(), 1), S_OK);
      EXPECT_EQ(measurement->AddParent(point.Get(), 1), S_FALSE);
      ASSERT_EQ(other->AddParent(point.Get(), 2), S_OK);
      EXPECT_EQ(references(), alone);
    }
    IDataObject* peeked = nullptr;
    int32_t role = 0, count = 0;
    auto storage = measurement.As<IDataObjectStorage>();
    EXPECT_EQ(storage->PeekParents(1, &peeked, &role, &count), E_FAIL);
    ComPtr<IDataObject> parent, again;
    ASSERT_EQ(measurement->Parent(0, parent.ReleaseAndGetAddressOf(), &role), S_OK);
    ASSERT_EQ(measurement->Parent(0, again.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(again.Get(), parent.Get()) << "the one alive";
    ASSERT_EQ(storage->PeekParents(1, &peeked, &role, &count), S_OK);
    EXPECT_EQ(peeked, parent.Get());
    EXPECT_EQ(Id(parent.Get()), 1);
    ComPtr<IEnumDataObject> children;
    ASSERT_EQ(measurements->ObjectsOfParent(parent.Get(), children.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Ids(children.Get()), (std::vector<int32_t>{1, 2}));
    again.Reset();
    parent.Reset();
    if (setGoes) {
      points.Reset();
    } else {
      ComPtr<IDataObject> point;
      ASSERT_EQ(points->ItemByID(1, point.ReleaseAndGetAddressOf()), S_OK);
      ASSERT_EQ(points->RemoveDataObject(point.Get()), S_OK);
    }
    ASSERT_EQ(measurement->Parent(0, parent.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(role, 1);
    com::Variant number;
    ASSERT_EQ(parent->GetValue(0, &number), S_OK);
    EXPECT_EQ(number, com::Variant(7.5));
    ASSERT_EQ(measurements->ObjectsOfParent(parent.Get(), children.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Ids(children.Get()), (std::vector<int32_t>{1, 2}));
    // Both hold the one object the record was handed over as.
    ASSERT_EQ(other->Parent(0, again.ReleaseAndGetAddressOf(), &role), S_OK);
    EXPECT_EQ(again.Get(), parent.Get());
    EXPECT_EQ(role, 2);
    ASSERT_EQ(measurement->RemoveParent(parent.Get(), 1), S_OK);
  }
}

TEST_F(PrivateDataSetTest, records_let_go_at_once_leave_their_parents_and_objects_whole) {
  // Many records without objects hold parents of another set and of their own, and objects in
  // their values; a few have objects alive. Whether the set is emptied or goes, the objects alive
  // keep their values and parents, and every object is let go of as often as it was held.
  for (const bool emptied : {true, false}) {
    SCOPED_TRACE(emptied ? "emptied" : "released");
    auto points = NewSet(kMiddleSetClsid);
    auto set = NewSet(kOuterSetClsid);
    ASSERT_EQ(set->AddField(MakeField("Number").Get(), nullptr), S_OK);
    ASSERT_EQ(set->AddField(MakeField("Object").Get(), nullptr), S_OK);
    constexpr int32_t kPoints = 40, kRecords = 20000, kAliveEvery = 997;
    std::vector<ComPtr<IDataObject>> parents;
    for (int32_t i = 0; i < kPoints; ++i) parents.push_back(Create(points.Get()));
    // Two records of the set itself, held here, are parents of the others too.
    parents.push_back(Create(set.Get()));
    parents.push_back(Create(set.Get()));
    Create(set.Get());  // the set holds the last object it made: not one of those
    auto references = [&](size_t p) {
      parents[p]->AddRef();
      return parents[p]->Release();
    };
    std::vector<ULONG> alone;
    for (size_t p = 0; p < parents.size(); ++p) alone.push_back(references(p));
    std::vector<ComPtr<IDataObject>> alive;
    for (int32_t i = 0; i < kRecords; ++i) {
      auto object = Create(set.Get());
      ASSERT_EQ(object->PutValue(0, com::Variant(static_cast<double>(i))), S_OK);
      // The values hold parents too: an object in a value is held as long.
      ASSERT_EQ(object->PutValue(1, com::Variant(parents[(i + 1) % kPoints].As<IUnknown>())), S_OK);
      ASSERT_EQ(object->AddParent(parents[i % kPoints].Get(), 1), S_OK);
      ASSERT_EQ(object->AddParent(parents[kPoints + i % 2].Get(), 2), S_OK);
      if (i % kAliveEvery == 0) alive.push_back(object);
    }
    if (emptied) {
      ASSERT_EQ(set->RemoveAll(), S_OK);
    } else {
      set.Reset();
    }
    for (size_t a = 0; a < alive.size(); ++a) {
      const auto i = static_cast<int32_t>(a) * kAliveEvery;
      com::Variant number, object;
      ASSERT_EQ(alive[a]->GetValue(0, &number), S_OK);
      EXPECT_EQ(number, com::Variant(static_cast<double>(i)));
      ASSERT_EQ(alive[a]->GetValue(1, &object), S_OK);
      EXPECT_EQ(object, com::Variant(parents[(i + 1) % kPoints].As<IUnknown>()));
      EXPECT_EQ(ParentsAmong(alive[a].Get(), parents),
                (std::vector<std::pair<int32_t, int32_t>>{{i % kPoints, 1}, {kPoints + i % 2, 2}}));
    }
    alive.clear();
    for (size_t p = 0; p < parents.size(); ++p) EXPECT_EQ(references(p), alone[p]) << p;
  }
}

TEST_F(PrivateDataSetTest, parents_shared_by_many_records_are_held_until_the_last_lets_go) {
  auto measurements = NewSet(kOuterSetClsid);
  constexpr int32_t kParents = 150, kRoles = 2;
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < kParents; ++i) parents.push_back(Unplaced());
  auto references = [&](int32_t p) {
    parents[p]->AddRef();
    return parents[p]->Release();
  };
  // The set holds the last object it made as well.
  std::vector<ULONG> alone;
  for (int32_t p = 0; p < kParents; ++p) alone.push_back(references(p));
  std::vector<ComPtr<IDataObject>> children;  // null once removed
  // Each child's parents and roles, in the order related.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> related;
  auto expectParents = [&](int step) {
    SCOPED_TRACE(step);
    std::vector<bool> held(kParents, false);
    for (size_t c = 0; c < children.size(); ++c) {
      if (!children[c]) continue;
      int32_t count = 0;
      ASSERT_EQ(children[c]->ParentCount(&count), S_OK);
      ASSERT_EQ(static_cast<size_t>(count), related[c].size()) << "child " << c;
      for (int32_t i = 0; i < count; ++i) {
        ComPtr<IDataObject> parent;
        int32_t role = -1;
        ASSERT_EQ(children[c]->Parent(i, parent.ReleaseAndGetAddressOf(), &role), S_OK);
        EXPECT_EQ(parent.Get(), parents[related[c][i].first].Get()) << "child " << c;
        EXPECT_EQ(role, related[c][i].second);
        held[related[c][i].first] = true;
      }
    }
    // A parent no record holds is let go; one held is held whichever records hold it.
    for (int32_t p = 0; p < kParents; ++p) {
      if (held[p]) {
        EXPECT_GT(references(p), alone[p]) << "parent " << p;
      } else {
        EXPECT_EQ(references(p), alone[p]) << "parent " << p;
      }
    }
  };

  // Parents are related by many records, let go by all of them in turn and related again, so
  // that what is kept for a parent goes and comes back many times.
  std::mt19937 random(143);
  for (int step = 0; step < 4000; ++step) {
    if (step % 500 == 499) expectParents(step);
    const int what = static_cast<int>(random() % 10);
    if (children.empty() || what == 0) {
      children.push_back(Create(measurements.Get()));
      related.emplace_back();
      continue;
    }
    const size_t c = random() % children.size();
    if (!children[c]) continue;
    // Parents drawn from a window that moves along: each falls out of use for a while.
    const auto p = static_cast<int32_t>((step / 40 + random() % 20) % kParents);
    const auto role = static_cast<int32_t>(random() % kRoles);
    auto& held = related[c];
    const auto at = std::find(held.begin(), held.end(), std::make_pair(p, role));
    if (what < 6) {
      ASSERT_EQ(children[c]->AddParent(parents[p].Get(), role), at == held.end() ? S_OK : S_FALSE);
      if (at == held.end()) held.emplace_back(p, role);
    } else if (what < 9) {
      // Each of a child's parents goes in time.
      if (held.empty()) continue;
      const auto [oldest, oldestRole] = held.front();
      ASSERT_EQ(children[c]->RemoveParent(parents[oldest].Get(), oldestRole), S_OK);
      held.erase(held.begin());
    } else {
      ASSERT_EQ(measurements->RemoveDataObject(children[c].Get()), S_OK);
      // A removed object takes its parents with it, and lets go of them when it goes.
      int32_t count = -1;
      ASSERT_EQ(children[c]->ParentCount(&count), S_OK);
      EXPECT_EQ(static_cast<size_t>(count), held.size());
      children[c].Reset();
      held.clear();
    }
  }
  expectParents(4000);
  children.clear();
  ASSERT_EQ(measurements->RemoveAll(), S_OK);
  for (int32_t p = 0; p < kParents; ++p) EXPECT_EQ(references(p), alone[p]) << "parent " << p;
}

TEST_F(PrivateDataSetTest, object_let_go_is_made_again_with_its_record_or_kept_when_asked) {
  auto points = NewSet(kMiddleSetClsid);
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  ASSERT_EQ(set->AddField(MakeField("F1", gdb::kFieldString, 20).Get(), nullptr), S_OK);
  auto parent = Create(points.Get());
  {
    auto object = Create(set.Get());
    ASSERT_EQ(object->PutValue(0, 2.5), S_OK);
    ASSERT_EQ(object->PutValue(1, "a longer text than eight"), S_OK);
    ASSERT_EQ(object->AddParent(parent.Get(), 2), S_OK);
    auto storage = object.As<IDataObjectStorage>();
    ASSERT_TRUE(storage);
    ASSERT_EQ(storage->PutLayerValue(0, 7), S_OK);
    EXPECT_EQ(storage->PutLayerValue(-1, 7), E_INVALIDARG);
    auto kept = Create(set.Get());
    ASSERT_EQ(kept.As<IDataObjectStorage>()->KeepObject(), S_OK);
    ASSERT_EQ(kept->PutValue(0, 4.0), S_OK);
  }
  // The record's parent, a record of another set, is held as that record, not as an object.
  parent.Reset();

  ComPtr<IDataObject> again;
  ASSERT_EQ(set->ItemByID(1, again.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again.As<IOuterObject>()) << "made of the element class";
  EXPECT_EQ(Id(again.Get()), 1);
  com::Variant value;
  ASSERT_EQ(again->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(2.5));
  ASSERT_EQ(again->GetValue(1, &value), S_OK);
  EXPECT_EQ(value, com::Variant("a longer text than eight"));
  ASSERT_EQ(again.As<IDataObjectStorage>()->GetLayerValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(7));
  ASSERT_EQ(again.As<IDataObjectStorage>()->GetLayerValue(1, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  int32_t count = 0;
  ASSERT_EQ(again->ParentCount(&count), S_OK);
  ASSERT_EQ(count, 1);
  ComPtr<IDataObject> related;
  int32_t role = 0;
  ASSERT_EQ(again->Parent(0, related.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(related.As<IMiddleObject>());
  EXPECT_EQ(Id(related.Get()), 1);
  EXPECT_EQ(role, 2);

  // While held, the object asked for is the one alive; the kept one is alive all along.
  ComPtr<IDataObject> same, kept, keptAgain;
  ASSERT_EQ(set->Item(0, same.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(same.Get(), again.Get());
  ASSERT_EQ(set->Item(1, kept.ReleaseAndGetAddressOf()), S_OK);
  const IDataObject* keptAddress = kept.Get();
  kept.Reset();
  ASSERT_EQ(set->Item(1, keptAgain.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(keptAgain.Get(), keptAddress);
  ComPtr<IEnumDataObject> children;
  ASSERT_EQ(set->ObjectsOfParent(related.Get(), children.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(children.Get()), std::vector<int32_t>{1});
  ComPtr<IEnumDataObject> matching;
  ASSERT_EQ(set->ObjectsWithValue(0, 4.0, matching.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(matching.Get()), std::vector<int32_t>{2});

  // Removed, a live object takes its record; a kept one is let go with it.
  ASSERT_EQ(set->RemoveDataObject(again.Get()), S_OK);
  EXPECT_EQ(Id(again.Get()), 0);
  ASSERT_EQ(again->GetValue(1, &value), S_OK);
  EXPECT_EQ(value, com::Variant("a longer text than eight"));
  EXPECT_EQ(again.As<IDataObjectStorage>()->KeepObject(), S_FALSE);
  auto references = [&] {
    keptAgain->AddRef();
    return keptAgain->Release();
  };
  const ULONG withSet = references();
  ASSERT_EQ(set->RemoveAll(), S_OK);
  EXPECT_EQ(references(), withSet - 1);
  ASSERT_EQ(keptAgain->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(4.0));
}

TEST_F(PrivateDataSetTest, layer_values_are_told_held_when_not_empty_in_the_set_and_detached) {
  auto set = NewSet(kOuterSetClsid);
  auto other = Create(set.Get());
  auto object = Create(set.Get());
  auto storage = object.As<IDataObjectStorage>();
  ASSERT_TRUE(storage);
  // Slot 0 is never written; each slot after it takes its value over one of another kind.
  const struct {
    com::Variant value;
    HRESULT held;
  } cases[] = {
      {com::Variant(), S_FALSE},
      {2.5, S_OK},
      {int16_t{0}, S_OK},
      {com::Variant::Null(), S_OK},
      {"", S_OK},
      {"a text longer than a cell", S_OK},
      {com::Variant(other.As<IUnknown>()), S_OK},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto slot = static_cast<int32_t>(i + 1);
    ASSERT_EQ(storage->PutLayerValue(slot, i % 2 ? com::Variant("first") : com::Variant(1.5)),
              S_OK);
    ASSERT_EQ(storage->PutLayerValue(slot, cases[i].value), S_OK);
  }
  auto expectHeld = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(storage->HasLayerValue(0), S_FALSE);
    EXPECT_EQ(storage->HasLayerValue(100), S_FALSE);
    EXPECT_EQ(storage->HasLayerValue(-1), E_INVALIDARG);
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(storage->HasLayerValue(static_cast<int32_t>(i + 1)), cases[i].held) << "case " << i;
  };
  expectHeld("in the set");
  ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
  expectHeld("detached");

  // A record just made holds none, also at the place of one removed.
  auto fresh = Create(set.Get());
  for (size_t slot = 0; slot <= std::size(cases); ++slot)
    EXPECT_EQ(fresh.As<IDataObjectStorage>()->HasLayerValue(static_cast<int32_t>(slot)), S_FALSE);
}

TEST_F(PrivateDataSetTest, objects_held_in_any_number_are_found_as_others_are_let_go) {
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  constexpr int32_t kRecords = 3000;
  // Held objects by index; null for a record whose object was let go.
  std::vector<ComPtr<IDataObject>> held;
  for (int32_t i = 0; i < kRecords; ++i) {
    held.push_back(Create(set.Get()));
    ASSERT_EQ(held.back()->PutValue(0, i * 0.5), S_OK);
  }
  std::vector<int32_t> order(kRecords);
  for (int32_t i = 0; i < kRecords; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(2027));
  // Let go in a random order, a batch at a time; every record is then still found: a held one as
  // its object, a let go one as an object made again with its values.
  for (size_t done = 0; done < order.size();) {
    for (const size_t end = std::min(order.size(), done + 400); done < end; ++done)
      held[order[done]].Reset();
    for (int32_t i = 0; i < kRecords; ++i) {
      ComPtr<IDataObject> found;
      ASSERT_EQ(set->Item(i, found.ReleaseAndGetAddressOf()), S_OK);
      if (held[i]) {
        EXPECT_EQ(found.Get(), held[i].Get()) << "record " << i;
      }
      EXPECT_EQ(Id(found.Get()), i + 1);
      com::Variant value;
      ASSERT_EQ(found->GetValue(0, &value), S_OK);
      EXPECT_EQ(value, com::Variant(i * 0.5)) << "record " << i;
    }
  }
}

TEST_F(PrivateDataSetTest, object_nobody_holds_is_taken_over_by_the_next_record_it_presents) {
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  auto first = Create(set.Get());
  ASSERT_EQ(first->PutValue(0, 1.5), S_OK);
  ASSERT_EQ(first.As<IDataObjectStorage>()->PutLayerValue(0, 9), S_OK);
  const IDataObject* firstAddress = first.Get();
  first.Reset();

  // Let go, the object presents the next record: that record's values, id and class, none of the
  // record it presented before.
  auto second = Create(set.Get());
  EXPECT_EQ(second.Get(), firstAddress);
  EXPECT_TRUE(second.As<IOuterObject>());
  EXPECT_EQ(Id(second.Get()), 2);
  com::Variant value;
  ASSERT_EQ(second->GetValue(0, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  ASSERT_EQ(second.As<IDataObjectStorage>()->GetLayerValue(0, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  ASSERT_EQ(second->PutValue(0, 2.5), S_OK);

  // Held, it stays with its record; the record it left is presented by another object.
  ComPtr<IDataObject> again, third;
  ASSERT_EQ(set->Item(0, again.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_NE(again.Get(), second.Get());
  EXPECT_EQ(Id(again.Get()), 1);
  ASSERT_EQ(again->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(1.5));
  ASSERT_EQ(again.As<IDataObjectStorage>()->GetLayerValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(9));
  third = Create(set.Get());
  EXPECT_NE(third.Get(), second.Get());
  EXPECT_NE(third.Get(), again.Get());
  ASSERT_EQ(second->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(2.5));

  // Removed, the object takes its record and presents no other.
  ASSERT_EQ(set->RemoveDataObject(third.Get()), S_OK);
  const IDataObject* removedAddress = third.Get();
  third.Reset();
  second.Reset();
  auto fourth = Create(set.Get());
  EXPECT_NE(fourth.Get(), removedAddress);
  EXPECT_EQ(Id(fourth.Get()), 4);
}

TEST_F(PrivateDataSetTest, last_object_made_and_kept_stays_with_its_record_until_let_go) {
  // After KeepObject on the object made last: how many objects are made after it, and how its
  // record is let go.
  const struct {
    int madeAfter;
    bool removed;  // RemoveDataObject, else RemoveAll
  } cases[] = {{0, false}, {0, true}, {1, false}, {1, true}, {3, true}};
  for (size_t c = 0; c < std::size(cases); ++c) {
    SCOPED_TRACE(c);
    auto set = NewSet(kOuterSetClsid);
    ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
    auto kept = Create(set.Get());
    ASSERT_EQ(kept->PutValue(0, 1.5), S_OK);
    ASSERT_EQ(kept.As<IDataObjectStorage>()->KeepObject(), S_OK);
    EXPECT_EQ(kept.As<IDataObjectStorage>()->KeepObject(), S_OK);  // kept once
    // Objects made later, each let go at once, present records of their own.
    for (int i = 0; i < cases[c].madeAfter; ++i) {
      auto later = Create(set.Get());
      EXPECT_NE(later.Get(), kept.Get());
      ASSERT_EQ(later->PutValue(0, 2.5 + i), S_OK);
    }
    ComPtr<IDataObject> found;
    ASSERT_EQ(set->ItemByID(1, found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(found.Get(), kept.Get());
    found.Reset();
    for (int i = 0; i < cases[c].madeAfter; ++i) {
      ASSERT_EQ(set->ItemByID(2 + i, found.ReleaseAndGetAddressOf()), S_OK);
      EXPECT_NE(found.Get(), kept.Get());
      com::Variant value;
      ASSERT_EQ(found->GetValue(0, &value), S_OK);
      EXPECT_EQ(value, com::Variant(2.5 + i));
    }
    found.Reset();
    if (cases[c].removed) {
      ASSERT_EQ(set->RemoveDataObject(kept.Get()), S_OK);
      ASSERT_EQ(set->ItemByID(1, found.ReleaseAndGetAddressOf()), S_FALSE);
    }
    ASSERT_EQ(set->RemoveAll(), S_OK);
    // The set let go of it once: only this test holds it.
    kept->AddRef();
    EXPECT_EQ(kept->Release(), 1u);
    EXPECT_EQ(Id(kept.Get()), 0);
    com::Variant value;
    ASSERT_EQ(kept->GetValue(0, &value), S_OK);
    EXPECT_EQ(value, com::Variant(1.5));
    // The record's place taken again is presented afresh.
    auto fresh = Create(set.Get());
    EXPECT_NE(fresh.Get(), kept.Get());
    ASSERT_EQ(fresh->GetValue(0, &value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
  }
}

}  // namespace
