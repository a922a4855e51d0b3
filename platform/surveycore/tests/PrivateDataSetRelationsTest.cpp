#include "../src/PrivateDataSetRelations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace surveycore {
namespace {

// Parents are told apart by address only: slots of an array serve.
PrivateDataIdentity ParentAt(std::vector<int64_t>& parents, size_t index) {
  return reinterpret_cast<PrivateDataIdentity>(&parents[index]);
}

struct Held {
  int32_t id;
  int32_t role;
};

// What a plain list of a parent's holdings answers, newest first.
std::vector<int32_t> Expected(const std::vector<Held>& held, const int32_t* role) {
  std::vector<int32_t> ids;
  for (auto at = held.rbegin(); at != held.rend(); ++at)
    if (!role || at->role == *role) ids.push_back(at->id);
  return ids;
}

// Random adds, removals and asks, on few and on many parents, past several batches of waiting
// entries and several tables: each parent's children come back as a plain list says, the last
// added first, whether asked between adds or only at the end.
TEST(PrivateDataSetRelationsTest, ChildrenAsAPlainListSaysThroughBatchesAndRemovals) {
  struct Case {
    size_t parents;
    int adds;
    int removeEvery;  // 0: none
    int askEvery;     // 0: only at the end
  };
  for (const Case& c : {Case{3, 200, 0, 7}, Case{50, 150'000, 0, 0}, Case{5'000, 600'000, 0, 0},
                        Case{40, 20'000, 3, 500}, Case{70'000, 140'000, 5, 1'000}}) {
    SCOPED_TRACE(testing::Message() << c.parents << " parents, " << c.adds << " adds");
    std::vector<int64_t> parents(c.parents);
    PrivateDataSetRelations relations;
    std::vector<std::vector<Held>> held(c.parents);  // by parent, oldest first
    std::mt19937 random(11);
    auto check = [&](size_t parent) {
      const int32_t role = static_cast<int32_t>(parent % 3);
      EXPECT_EQ(relations.Children(ParentAt(parents, parent), nullptr),
                Expected(held[parent], nullptr));
      EXPECT_EQ(relations.Children(ParentAt(parents, parent), &role),
                Expected(held[parent], &role));
    };
    for (int step = 1; step <= c.adds; ++step) {
      const size_t parent = random() % c.parents;
      const Held add{step, static_cast<int32_t>(random() % 3)};
      relations.Add(ParentAt(parents, parent), add.id, add.role);
      held[parent].push_back(add);
      if (c.removeEvery && step % c.removeEvery == 0) {
        std::vector<Held>& from = held[random() % c.parents];
        if (from.empty()) continue;
        const auto gone = from.begin() + static_cast<std::ptrdiff_t>(random() % from.size());
        relations.Remove(ParentAt(parents, static_cast<size_t>(&from - held.data())), gone->id,
                         gone->role);
        from.erase(gone);
      }
      if (c.askEvery && step % c.askEvery == 0) check(random() % c.parents);
    }
    for (size_t parent = 0; parent < c.parents; parent += 1 + c.parents / 500) check(parent);
    int64_t stranger = 0;
    EXPECT_TRUE(
        relations.Children(reinterpret_cast<PrivateDataIdentity>(&stranger), nullptr).empty());
    relations.Clear();
    EXPECT_TRUE(relations.Children(ParentAt(parents, 0), nullptr).empty());
  }
}

}  // namespace
}  // namespace surveycore
