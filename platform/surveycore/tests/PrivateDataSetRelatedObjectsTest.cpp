// The private data set's relations: parents and related objects, in their order, through
// growth, lookups and removals.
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

// Relates records to parents in numbered roles and compares every answer with lists worked out by
// hand or kept in a plain model beside the set. A relation is written on the child, then read from
// the child, from the set holding the children or from the set holding the parents, so one change
// must show through all three. Each set counts its ids from 1 in the order made, so records of
// different sets may share an id. Several tests look up, change and look up again; that order
// matters, because an answer built for the first lookup must not outlive the change.
TEST_F(PrivateDataSetTest, relations_of_many_parents_are_found_after_growth_and_removals) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  // Enough parents and children that the index grows several times.
  constexpr int32_t kParents = 300, kChildren = 900;
  std::vector<ComPtr<IDataObject>> parents, children;
  for (int32_t i = 0; i < kParents; ++i) parents.push_back(Create(points.Get()));
  // Child i gets id i + 1. As 7 and 300 share no factor, i * 7 reaches each parent equally often:
  // three children in role 3 and three in role 1 or 2. Child 1, for one, holds parents[1] in role
  // 2 and parents[7] in role 3.
  for (int32_t i = 0; i < kChildren; ++i) {
    children.push_back(Create(measurements.Get()));
    ASSERT_EQ(children.back()->AddParent(parents[i % kParents].Get(), 1 + i % 2), S_OK);
    ASSERT_EQ(children.back()->AddParent(parents[(i * 7) % kParents].Get(), 3), S_OK);
  }
  // Every third child loses its role-3 parent, every fifth leaves the set.
  for (int32_t i = 0; i < kChildren; i += 3)
    ASSERT_EQ(children[i]->RemoveParent(parents[(i * 7) % kParents].Get(), 3), S_OK);
  // The two removals overlap: child 15 has already lost its role-3 parent when it leaves, while
  // child 5 leaves with both relations still in place.
  for (int32_t i = 0; i < kChildren; i += 5)
    ASSERT_EQ(measurements->RemoveDataObject(children[i].Get()), S_OK);

  // Only each seventh parent is asked, which still mixes even, odd and emptied ones. For p = 14
  // the holders are children 14, 314 and 614 and the measurers 2, 302 and 602, so the ids expected
  // are {15, 315, 615} in role 1, {3, 303, 603} in role 3, and the six merged in ascending order
  // for any role.
  for (int32_t p = 0; p < kParents; p += 7) {
    SCOPED_TRACE(p);
    std::vector<int32_t> own, measured, any;
    for (int32_t i = 0; i < kChildren; ++i) {
      // Children that left the set must be missing from every list. For p = 35 all the related
      // children are multiples of 5, so the three lists are expected empty.
      if (i % 5 == 0) continue;
      const bool holds = i % kParents == p, measures = (i * 7) % kParents == p && i % 3 != 0;
      // 300 is even, so all children of one p have its parity and thus one role. With p = 7 they
      // hold it in role 2: the role-1 list is empty, though the children still count in any role.
      if (holds && 1 + i % 2 == 1) own.push_back(i + 1);
      if (measures) measured.push_back(i + 1);
      if (holds || measures) any.push_back(i + 1);
    }
    ComPtr<IEnumDataObject> objects;
    ASSERT_EQ(
        measurements->ObjectsOfParentInRole(parents[p].Get(), 1, objects.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(Ids(objects.Get()), own);
    ASSERT_EQ(
        measurements->ObjectsOfParentInRole(parents[p].Get(), 3, objects.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(Ids(objects.Get()), measured);
    ASSERT_EQ(measurements->ObjectsOfParent(parents[p].Get(), objects.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(Ids(objects.Get()), any);
  }
  // An object of another set is no member, whatever its id.
  ComPtr<IEnumDataObject> none;
  // The parents' set is asked about a child living in the other set. Child 1 holds parents[7] in
  // role 3, hence id 8.
  ASSERT_EQ(points->ParentsOfObjectInRole(children[1].Get(), 3, none.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(none.Get()), std::vector<int32_t>{8});
  // The child has id 2, and so has parents[1] in this set. Removal must go by the object itself;
  // going by id would take out an unrelated point.
  EXPECT_EQ(points->RemoveDataObject(children[1].Get()), S_FALSE);
}

TEST_F(PrivateDataSetTest, lookups_between_changes_find_what_is_related_then) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  constexpr int32_t kParents = 4, kRoles = 3;
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < kParents; ++i) parents.push_back(Create(points.Get()));
  // Slots are kept after a removal, so positions in this list stay steady and do not follow the
  // positions in the set.
  std::vector<ComPtr<IDataObject>> children;  // null once removed from the set
  // What is related: (parent, role) -> ids of the children.
  std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> related;

  // Asks every parent in every role and then in any role. A failed ASSERT in here leaves the
  // lambda only, and the test goes on with its next step.
  auto expectLookups = [&](int step) {
    SCOPED_TRACE(step);
    for (int32_t p = 0; p < kParents; ++p) {
      std::set<int32_t> any;
      for (int32_t role = 0; role < kRoles; ++role) {
        // A pair never related gets an empty set from the map, so the lookup is expected to
        // succeed with no objects rather than to fail.
        const auto& expected = related[{p, role}];
        // An object holding the parent in two roles must be listed once in any role. The set drops
        // the second id and sorts, and ascending ids are the order the objects were made in.
        any.insert(expected.begin(), expected.end());
        ComPtr<IEnumDataObject> found;
        ASSERT_EQ(measurements->ObjectsOfParentInRole(parents[p].Get(), role,
                                                      found.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(Ids(found.Get()), std::vector<int32_t>(expected.begin(), expected.end()));
      }
      ComPtr<IEnumDataObject> found;
      ASSERT_EQ(measurements->ObjectsOfParent(parents[p].Get(), found.ReleaseAndGetAddressOf()),
                S_OK);
      EXPECT_EQ(Ids(found.Get()), std::vector<int32_t>(any.begin(), any.end()));
    }
  };

  // Objects are made, related, let go of a parent and removed in a random order; the lookups come
  // now and then, the first of them after many changes, and again once the set was emptied.
  std::mt19937 random(2026);
  // The seed is fixed and the numbers are taken by remainder, so each run goes through the same
  // changes and the step traced on a failure can be reached again.
  for (int step = 0; step < 600; ++step) {
    // Lookups come at steps 199, 249 and so on to 599. The first has nearly 200 changes behind it,
    // and step 449 is the first one after the clearing at 400.
    if (step % 50 == 49 && step >= 150) expectLookups(step);
    if (step == 400) {
      ASSERT_EQ(measurements->RemoveAll(), S_OK);
      // The model is emptied together with the set. The parents live in the other set and stay
      // usable for the relations that follow.
      children.clear();
      related.clear();
    }
    const int what = static_cast<int>(random() % 10);
    const int32_t p = static_cast<int32_t>(random() % kParents);
    const int32_t role = static_cast<int32_t>(random() % kRoles);
    // Taken after the clearing above, which would leave an earlier reference dangling. Later
    // inserts into the map do not move its elements.
    std::set<int32_t>& holders = related[std::make_pair(p, role)];
    // Of ten draws two make an object, five relate, two let go of a parent and one removes an
    // object. An empty list forces a new object, which also keeps the remainder by its size below
    // from dividing by zero.
    if (children.empty() || what < 2) {
      children.push_back(Create(measurements.Get()));
      continue;
    }
    const size_t c = random() % children.size();
    if (!children[c]) continue;
    // Read before any removal, since an object taken out of its set reports id 0.
    const int32_t id = Id(children[c].Get());
    if (what < 7) {
      // The model changes inside the expectation: insert tells whether the id was new, which is
      // just what S_OK against S_FALSE must tell. The macro evaluates each argument once, so the
      // model moves one step with the set.
      ASSERT_EQ(children[c]->AddParent(parents[p].Get(), role),
                holders.insert(id).second ? S_OK : S_FALSE);
    } else if (what < 9) {
      ASSERT_EQ(children[c]->RemoveParent(parents[p].Get(), role),
                holders.erase(id) ? S_OK : S_FALSE);
    } else {
      ASSERT_EQ(measurements->RemoveDataObject(children[c].Get()), S_OK);
      children[c].Reset();
      // Removing an object ends its relations to every parent in every role, not merely the pair
      // drawn in this step.
      for (auto& [key, ids] : related) ids.erase(id);
    }
  }
  expectLookups(600);
}

TEST_F(PrivateDataSetTest, related_objects_follow_parents_and_roles) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto target = Create(points.Get());
  auto first = Create(measurements.Get());
  auto second = Create(measurements.Get());
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(second->AddParent(station.Get(), 2), S_OK);
  // Relating twice keeps one relation; an object is not its own parent.
  EXPECT_EQ(first->AddParent(station.Get(), 1), S_FALSE);
  // A refused relation must leave nothing behind; the parent count of 2 read further down covers
  // this and the repeated one.
  EXPECT_EQ(first->AddParent(first.Get(), 1), E_INVALIDARG);

  struct Case {
    const char* what;
    ComPtr<IDataObject> parent;
    int32_t role;  // -99: any role
    std::vector<int32_t> ids;
  };
  // The marker -99 picks the call without a role and is not passed on. If no enumeration comes
  // back the answer is {-1}, which matches no case, so the comparison fails instead of reading
  // through null.
  auto related = [&](const Case& c) {
    ComPtr<IEnumDataObject> objects;
    HRESULT hr = c.role == -99 ? measurements->ObjectsOfParent(c.parent.Get(),
                                                               objects.ReleaseAndGetAddressOf())
                               : measurements->ObjectsOfParentInRole(
                                     c.parent.Get(), c.role, objects.ReleaseAndGetAddressOf());
    EXPECT_EQ(hr, S_OK);
    return objects ? Ids(objects.Get()) : std::vector<int32_t>{-1};
  };
  // Role -1 must find nothing although target has a child in role 2: a negative role is a role
  // like others, not a wildcard.
  const Case cases[] = {
      {"station in any role", station, -99, {1, 2}}, {"station in role 1", station, 1, {1}},
      {"station in role 2", station, 2, {2}},        {"target in role 2", target, 2, {1}},
      {"target in role -1", target, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(related(c), c.ids);
  }

  // Parents read back in the order related, with their roles.
  int32_t count = 0;
  ASSERT_EQ(first->ParentCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  ComPtr<IDataObject> parent;
  int32_t role = 0;
  // Positions count from 0, so 1 is the second parent related.
  ASSERT_EQ(first->Parent(1, parent.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(parent.Get(), target.Get()));
  EXPECT_EQ(role, 2);
  ComPtr<IEnumDataObject> parents;
  ASSERT_EQ(points->ParentsOfObjectInRole(first.Get(), 2, parents.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(parents.Get()), std::vector<int32_t>{2});
  // Reset takes the enumeration back to its start, so the same list can be read again without a
  // new lookup.
  ASSERT_EQ(parents->Reset(), S_OK);
  EXPECT_EQ(Ids(parents.Get()), std::vector<int32_t>{2});
}

TEST_F(PrivateDataSetTest, relations_changed_after_a_lookup_in_one_role_are_found_in_every_role) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto target = Create(points.Get());
  auto first = Create(measurements.Get());
  auto second = Create(measurements.Get());
  auto third = Create(measurements.Get());
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(second->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(third->AddParent(station.Get(), 1), S_OK);
  ComPtr<IEnumDataObject> objects;
  // Asked in one role only, so that whatever the set prepares for this answer exists before the
  // changes, while the other roles have not been asked yet.
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 2, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{2});

  // Changes in the role asked and in the others, before any other role is asked.
  ASSERT_EQ(first->RemoveParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 3), S_OK);
  ASSERT_EQ(second->AddParent(target.Get(), 1), S_OK);
  ASSERT_EQ(third->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(measurements->RemoveDataObject(second.Get()), S_OK);

  struct Case {
    const char* what;
    ComPtr<IDataObject> parent;
    int32_t role;  // -99: any role
    std::vector<int32_t> ids;
  };
  // What remains is first with target in role 2 and station in role 3, and third with station in
  // roles 1 and 2. So third is listed once for station in any role, and target in role 1 is empty
  // because second, its one holder, left the set.
  const Case cases[] = {
      {"station in role 2", station, 2, {3}},       {"station in role 1", station, 1, {3}},
      {"station in role 3", station, 3, {1}},       {"target in role 1", target, 1, {}},
      {"target in role 2", target, 2, {1}},         {"station in any role", station, -99, {1, 3}},
      {"station in role 2 again", station, 2, {3}},
  };
  // The cases run in this order on purpose: role 2 is asked first and again at the end, after
  // lookups in the other roles and in any role.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HRESULT hr = c.role == -99 ? measurements->ObjectsOfParent(c.parent.Get(),
                                                               objects.ReleaseAndGetAddressOf())
                               : measurements->ObjectsOfParentInRole(
                                     c.parent.Get(), c.role, objects.ReleaseAndGetAddressOf());
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Ids(objects.Get()), c.ids);
  }
}

TEST_F(PrivateDataSetTest, relations_to_parents_of_another_set_are_found_after_a_lookup_of_one) {
  // As a merge asks a book's measurements: by their setup, in the role that holds their target
  // point too.
  auto points = NewSet(kMiddleSetClsid);
  // A second set of the same class as the points. Its setup gets id 1, as station does in its own
  // set, so an id alone does not tell the two parents apart.
  auto setups = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto target = Create(points.Get());
  auto other = Create(points.Get());
  auto setup = Create(setups.Get());
  auto first = Create(measurements.Get());
  auto second = Create(measurements.Get());
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(setup.Get(), 2), S_OK);
  ASSERT_EQ(first->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(second->AddParent(setup.Get(), 2), S_OK);
  ASSERT_EQ(second->AddParent(other.Get(), 2), S_OK);
  ComPtr<IEnumDataObject> objects;
  // Role 2 holds parents of both sets here, but only the setup is asked about. The points in that
  // role are first asked after the changes below.
  ASSERT_EQ(measurements->ObjectsOfParentInRole(setup.Get(), 2, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), (std::vector<int32_t>{1, 2}));

  // Changes to the points' relations in that role and to the setup's, before a point is asked.
  auto third = Create(measurements.Get());
  // After these four changes first holds station and setup, second holds other alone, and third
  // holds setup and target. Target has thus passed from first to third without having been looked
  // up in between.
  ASSERT_EQ(third->AddParent(setup.Get(), 2), S_OK);
  ASSERT_EQ(third->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(first->RemoveParent(target.Get(), 2), S_OK);
  ASSERT_EQ(second->RemoveParent(setup.Get(), 2), S_OK);

  struct Case {
    const char* what;
    ComPtr<IDataObject> parent;
    int32_t role;  // -99: any role
    std::vector<int32_t> ids;
  };
  // The setup is asked both before and after the points, so answering for one set of parents must
  // not spoil the answer for the other.
  const Case cases[] = {
      {"setup in role 2", setup, 2, {1, 3}},     {"target in role 2", target, 2, {3}},
      {"other in role 2", other, 2, {2}},        {"setup in role 2 again", setup, 2, {1, 3}},
      {"station in role 1", station, 1, {1}},    {"target in any role", target, -99, {3}},
      {"setup in any role", setup, -99, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HRESULT hr = c.role == -99 ? measurements->ObjectsOfParent(c.parent.Get(),
                                                               objects.ReleaseAndGetAddressOf())
                               : measurements->ObjectsOfParentInRole(
                                     c.parent.Get(), c.role, objects.ReleaseAndGetAddressOf());
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Ids(objects.Get()), c.ids);
  }
  // A point leaving the role after a point was asked leaves the index with it.
  ASSERT_EQ(third->RemoveParent(target.Get(), 2), S_OK);
  ASSERT_EQ(measurements->ObjectsOfParentInRole(target.Get(), 2, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{});
}

TEST_F(PrivateDataSetTest, related_objects_come_in_the_sets_order_whenever_they_were_related) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto target = Create(points.Get());
  auto first = Create(measurements.Get());
  auto second = Create(measurements.Get());
  auto third = Create(measurements.Get());
  // Related in the reverse of the order made, and first in two roles, so an answer in the order of
  // relating would read 3, 2, 1.
  ASSERT_EQ(third->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(second->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 2), S_FALSE);

  ComPtr<IEnumDataObject> objects;
  ASSERT_EQ(measurements->ObjectsOfParent(station.Get(), objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), (std::vector<int32_t>{1, 2, 3})) << "each once, in order made";
  // Both points hold role 2 for first. Its relation to station in role 1 must not add station a
  // second time.
  ASSERT_EQ(points->ParentsOfObjectInRole(first.Get(), 2, objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), (std::vector<int32_t>{1, 2}));

  // A removed object takes its relations along; one related again is found again.
  ASSERT_EQ(measurements->RemoveDataObject(second.Get()), S_OK);
  ASSERT_EQ(first->RemoveParent(station.Get(), 1), S_OK);
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 1, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{3});
  // First is related after third this time, yet must be listed before it, as its place in the set
  // has not changed.
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 1, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), (std::vector<int32_t>{1, 3}));
  // A removed object still accepts a parent. The relation is its own affair: the set it left must
  // not list it for target.
  ASSERT_EQ(second->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(measurements->ObjectsOfParent(target.Get(), objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{1}) << "not the removed one";
  ComPtr<IDataObject> found;
  EXPECT_EQ(measurements->ItemByID(3, found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), third.Get()));
  // Removing second leaves a gap in the ids. Third keeps id 3 and does not move down to 2.
  EXPECT_EQ(measurements->ItemByID(2, found.ReleaseAndGetAddressOf()), S_FALSE);
}

TEST_F(PrivateDataSetTest, related_objects_are_made_as_asked_for_and_removed_ones_passed_over) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  ASSERT_EQ(measurements->AddField(MakeField("F0").Get(), nullptr), S_OK);
  auto station = Create(points.Get());
  constexpr int32_t kShots = 6;
  // Each shot is let go at the end of its turn, so from here on the records exist in the set
  // without an object held for them.
  for (int32_t i = 0; i < kShots; ++i) {
    auto shot = Create(measurements.Get());
    ASSERT_EQ(shot->PutValue(0, i * 1.5), S_OK);
    ASSERT_EQ(shot->AddParent(station.Get(), 1), S_OK);
  }
  ComPtr<IEnumDataObject> related;
  ASSERT_EQ(measurements->ObjectsOfParent(station.Get(), related.ReleaseAndGetAddressOf()), S_OK);

  // Let go of each before the next: one object presents the records in turn, each with its own
  // id and values.
  std::set<const IDataObject*> addresses;
  ComPtr<IDataObject> object;
  // The previous object is released before Next is called, since the argument is evaluated first.
  // That is what leaves it free to present the following record.
  for (int32_t i = 0; related->Next(object.ReleaseAndGetAddressOf()) == S_OK; ++i) {
    ASSERT_TRUE(object);
    addresses.insert(object.Get());
    EXPECT_EQ(Id(object.Get()), i + 1);
    com::Variant value;
    ASSERT_EQ(object->GetValue(0, &value), S_OK);
    EXPECT_EQ(value, com::Variant(i * 1.5));
  }
  EXPECT_FALSE(object);
  // The addresses are compared and not followed. One distinct address means the object was used
  // again for each record.
  EXPECT_EQ(addresses.size(), 1u);

  // Held, each is an object of its own; a record removed after the lookup is passed over.
  ASSERT_EQ(related->Reset(), S_OK);
  std::vector<ComPtr<IDataObject>> held;
  // The first object is taken and held before record 3 is removed, so the removal falls in the
  // middle of an enumeration already under way.
  ASSERT_EQ(related->Next(object.ReleaseAndGetAddressOf()), S_OK);
  held.push_back(object);
  ComPtr<IDataObject> third;
  ASSERT_EQ(measurements->ItemByID(3, third.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(measurements->RemoveDataObject(third.Get()), S_OK);
  while (related->Next(object.ReleaseAndGetAddressOf()) == S_OK) held.push_back(object);
  std::vector<int32_t> ids;
  for (const auto& one : held) ids.push_back(Id(one.Get()));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4, 5, 6}));
  addresses.clear();
  for (const auto& one : held) addresses.insert(one.Get());
  // With every object still held none can be used again, so the five need five addresses.
  EXPECT_EQ(addresses.size(), held.size());

  // The enumeration holds its set.
  measurements.Reset();
  held.clear();
  ASSERT_EQ(related->Reset(), S_OK);
  ASSERT_EQ(related->Next(object.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Id(object.Get()), 1);
}

TEST_F(PrivateDataSetTest, records_keep_their_ids_and_order_through_removals_and_clearing) {
  auto set = NewSet(kOuterSetClsid);
  // The ids the set lists by position, and every id asked by id is found exactly when listed.
  auto expectIds = [&](const std::vector<int32_t>& ids) {
    // The count is checked first and ends the check if wrong, since the positions below are read
    // up to the length of the expected list.
    int32_t count = 0;
    ASSERT_EQ(set->Count(&count), S_OK);
    ASSERT_EQ(count, static_cast<int32_t>(ids.size()));
    ComPtr<IDataObject> found;
    for (size_t i = 0; i < ids.size(); ++i) {
      ASSERT_EQ(set->Item(static_cast<int32_t>(i), found.ReleaseAndGetAddressOf()), S_OK);
      EXPECT_EQ(Id(found.Get()), ids[i]) << "at " << i;
    }
    // The position just past the last is refused as an argument, whereas an unknown id below is
    // merely not found.
    EXPECT_EQ(set->Item(count, found.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // The range reaches past both ends of the ids used, 1 to 9, so 0, a negative id and ids not
    // yet given are asked as well.
    for (int32_t id = -1; id <= 12; ++id)
      EXPECT_EQ(set->ItemByID(id, found.ReleaseAndGetAddressOf()),
                std::count(ids.begin(), ids.end(), id) ? S_OK : S_FALSE)
          << "id " << id;
  };
  auto remove = [&](int32_t id) {
    ComPtr<IDataObject> object;
    ASSERT_EQ(set->ItemByID(id, object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
  };
  for (int i = 0; i < 3; ++i) Create(set.Get());
  expectIds({1, 2, 3});
  // Cleared, the set gives the ids that follow.
  ASSERT_EQ(set->RemoveAll(), S_OK);
  expectIds({});
  for (int i = 0; i < 3; ++i) Create(set.Get());
  expectIds({4, 5, 6});
  remove(5);
  expectIds({4, 6});
  // A record made after a removal takes the freed place and the next id.
  Create(set.Get());
  // The new record is listed last, not between 4 and 6 where 5 was: a place used again must not
  // show in the order.
  expectIds({4, 6, 7});
  // Clearing now meets a set with a removed record in it. The ids still go on from the highest
  // given, 7, so the next are 8 and 9.
  remove(4);
  ASSERT_EQ(set->RemoveAll(), S_OK);
  for (int i = 0; i < 2; ++i) Create(set.Get());
  expectIds({8, 9});
}

TEST_F(PrivateDataSetTest, removed_relation_and_object_are_gone) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto backsight = Create(measurements.Get());
  auto other = Create(measurements.Get());
  ASSERT_EQ(backsight->AddParent(station.Get(), 1), S_OK);
  // The same parent in two roles makes two relations, each counted and removed by itself.
  ASSERT_EQ(backsight->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(other->AddParent(station.Get(), 1), S_OK);

  // The relation goes in its role only.
  ASSERT_EQ(backsight->RemoveParent(station.Get(), 1), S_OK);
  EXPECT_EQ(backsight->RemoveParent(station.Get(), 1), S_FALSE);
  ComPtr<IEnumDataObject> objects;
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 1, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{2});
  int32_t count = 0;
  ASSERT_EQ(backsight->ParentCount(&count), S_OK);
  EXPECT_EQ(count, 1);

  // A removed object is no longer found in its set in any way, and knows no set.
  ASSERT_EQ(measurements->RemoveDataObject(backsight.Get()), S_OK);
  EXPECT_EQ(measurements->RemoveDataObject(backsight.Get()), S_FALSE);
  ASSERT_EQ(measurements->Count(&count), S_OK);
  EXPECT_EQ(count, 1);
  ComPtr<IDataObject> found;
  EXPECT_EQ(measurements->ItemByID(1, found.ReleaseAndGetAddressOf()), S_FALSE);
  // Positions close up after a removal while ids stay: other moves to position 0 and keeps id 2.
  ASSERT_EQ(measurements->Item(0, found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), other.Get()));
  EXPECT_EQ(measurements->Item(1, found.ReleaseAndGetAddressOf()), E_INVALIDARG);
  ASSERT_EQ(measurements->ObjectsOfParent(station.Get(), objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{2});
  ComPtr<IDataObjectSet> holder;
  EXPECT_EQ(backsight->DataObjectSet(holder.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(Id(backsight.Get()), 0);

  ASSERT_EQ(measurements->RemoveAll(), S_OK);
  ASSERT_EQ(measurements->Count(&count), S_OK);
  EXPECT_EQ(count, 0);
}

TEST_F(PrivateDataSetTest, parents_left_after_a_removal_keep_their_order) {
  auto points = NewSet(kMiddleSetClsid);
  auto set = NewSet(kOuterSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 3; ++i) parents.push_back(Create(points.Get()));
  // Each case relates (parent, role) in turn, removes one pair, and lists what is left.
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> related;
    std::pair<int32_t, int32_t> removed;
    std::vector<std::pair<int32_t, int32_t>> left;
  };
  // The last case removes a role the parent does not hold: parents[0] is related in role 1 and
  // asked to go in role 2, so both relations must stay.
  const Case cases[] = {
      {"the only one", {{0, 1}}, {0, 1}, {}},
      {"the first of three", {{0, 1}, {1, 1}, {2, 2}}, {0, 1}, {{1, 1}, {2, 2}}},
      {"the middle one", {{0, 1}, {1, 1}, {2, 2}}, {1, 1}, {{0, 1}, {2, 2}}},
      {"the last one", {{0, 1}, {1, 1}, {2, 2}}, {2, 2}, {{0, 1}, {1, 1}}},
      {"the first of two roles of one parent", {{0, 1}, {0, 2}}, {0, 1}, {{0, 2}}},
      {"none in that role", {{0, 1}, {1, 1}}, {0, 2}, {{0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto object = Create(set.Get());
    for (auto [parent, role] : c.related)
      ASSERT_EQ(object->AddParent(parents[parent].Get(), role), S_OK);
    // Fewer pairs left than related means the pair was there to remove, which decides between S_OK
    // and S_FALSE.
    const bool held = c.left.size() < c.related.size();
    EXPECT_EQ(object->RemoveParent(parents[c.removed.first].Get(), c.removed.second),
              held ? S_OK : S_FALSE);
    EXPECT_EQ(ParentsAmong(object.Get(), parents), c.left);
    // A second parent still goes to the end.
    ASSERT_EQ(object->AddParent(parents[2].Get(), 7), S_OK);
    ComPtr<IDataObject> last;
    int32_t role = 0;
    ASSERT_EQ(
        object->Parent(static_cast<int32_t>(c.left.size()), last.ReleaseAndGetAddressOf(), &role),
        S_OK);
    EXPECT_TRUE(com::IsSameObject(last.Get(), parents[2].Get()));
    EXPECT_EQ(role, 7);
  }
}

// PeekParents fills no more than its room and counts them all; it asks for arrays only where it
// has room, and holds none of the parents.
TEST_F(PrivateDataSetTest, parents_peeked_fill_only_their_room) {
  auto points = NewSet(kMiddleSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 3; ++i) parents.push_back(Create(points.Get()));
  auto set = NewSet(kOuterSetClsid);
  auto object = Create(set.Get());
  // The roles fall as 5, 4, 3, so an answer sorted by role would differ from the order related.
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(object->AddParent(parents[i].Get(), 5 - i), S_OK);
  auto storage = object.As<IDataObjectStorage>();
  // Reads a reference count by adding one and returning what Release reports. The number itself
  // does not matter, only whether it is the same before and after.
  auto references = [](IDataObject* parent) {
    parent->AddRef();
    return parent->Release();
  };
  std::vector<ULONG> before;
  for (ComPtr<IDataObject>& parent : parents) before.push_back(references(parent.Get()));
  struct Case {
    int32_t room;
    bool arrays;
    HRESULT result;
    int32_t filled;
  };
  // Room 0 without arrays asks for the count alone. Room 2 fills two and still counts three, room
  // 4 leaves its last slot untouched. A negative room, or room without arrays to fill, is refused.
  const Case cases[] = {{0, false, S_OK, 0},         {2, true, S_OK, 2},
                        {3, true, S_OK, 3},          {4, true, S_OK, 3},
                        {-1, true, E_INVALIDARG, 0}, {1, false, E_INVALIDARG, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    // Plain pointers without a reference: they must not be released, and they are good only as
    // long as the parents are held elsewhere.
    IDataObject* peeked[4] = {};
    int32_t roles[4] = {};
    // Starts at a value no answer gives, so a count left unwritten is noticed.
    int32_t count = -1;
    EXPECT_EQ(storage->PeekParents(c.room, c.arrays ? peeked : nullptr, c.arrays ? roles : nullptr,
                                   &count),
              c.result);
    if (FAILED(c.result)) continue;
    EXPECT_EQ(count, 3);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(peeked[i], i < c.filled ? parents[i].Get() : nullptr);
      EXPECT_EQ(roles[i], i < c.filled ? 5 - i : 0);
    }
  }
  // The count is required even when no room is offered.
  EXPECT_EQ(storage->PeekParents(0, nullptr, nullptr, nullptr), E_POINTER);
  // None of the parents was held.
  for (size_t i = 0; i < parents.size(); ++i) EXPECT_EQ(references(parents[i].Get()), before[i]);
}

TEST_F(PrivateDataSetTest, parents_of_records_related_in_turn_keep_each_records_order) {
  auto points = NewSet(kMiddleSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 5; ++i) parents.push_back(Create(points.Get()));
  std::vector<ComPtr<IDataObject>> objects;
  // The parents each object holds, as (parent, role), in the order related.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> expected(300);
  auto listed = [&](IDataObject* object) { return ParentsAmong(object, parents); };
  {
    // Lives in the inner block only, while the objects are declared outside and outlast it.
    auto set = NewSet(kOuterSetClsid);
    for (size_t i = 0; i < expected.size(); ++i) objects.push_back(Create(set.Get()));
    // Relations added a round at a time across every record, some removed between rounds, so
    // that a record's relations lie apart and removed ones are taken again by others.
    for (int32_t round = 0; round < 4; ++round) {
      for (size_t i = 0; i < objects.size(); ++i) {
        // The parent moves on by one each round and wraps around. Object 2 gets parents 2, 3, 4
        // and then 0, so its order differs from the order of the parents.
        const auto parent = static_cast<int32_t>((i + round) % 5);
        ASSERT_EQ(objects[i]->AddParent(parents[parent].Get(), round), S_OK);
        expected[i].emplace_back(parent, round);
      }
      // A third of the objects lose their oldest relation after each round. The fourth round takes
      // the first third again, so object 0 ends with (2, 2) and (3, 3), and object 1 with (2, 1),
      // (3, 2) and (4, 3).
      for (size_t i = round % 3; i < objects.size(); i += 3) {
        // The list cannot be empty here, as every object gained a relation earlier in the same
        // round.
        const auto [parent, role] = expected[i].front();
        ASSERT_EQ(objects[i]->RemoveParent(parents[parent].Get(), role), S_OK);
        expected[i].erase(expected[i].begin());
      }
    }
    // Compared once with the set alive, so that a difference found after its end can be laid to
    // the set's going.
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(listed(objects[i].Get()), expected[i]);
  }
  // The set gone, each object held keeps its parents.
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(listed(objects[i].Get()), expected[i]);
}

}  // namespace
