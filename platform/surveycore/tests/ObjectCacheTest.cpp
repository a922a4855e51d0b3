#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "../src/ObjectCache.h"
#include "../src/SurveyObject.h"

namespace surveycore {
namespace {

// An object of no dataset that only knows its id.
class CachedStandIn : public SurveyObjectCore {
 public:
  explicit CachedStandIn(int32_t id) : SurveyObjectCore(nullptr, 0, 0) { SetOid(id); }
  ~CachedStandIn() override { SetOid(0); }  // nothing to forget it in
  ISurveyObject* Self() override { return nullptr; }
  IUnknown* Aggregated() override { return nullptr; }
  void ReleaseAggregated() override {}
};

TEST(ObjectCacheTest, KeepsEachObjectUnderItsId) {
  ObjectCache cache;
  EXPECT_EQ(cache.Find(7), nullptr);
  CachedStandIn first(7), again(7), other(8);
  cache.Put(&first);
  cache.Put(&other);
  EXPECT_EQ(cache.Find(7), &first);
  EXPECT_TRUE(cache.Contains(8));
  EXPECT_FALSE(cache.Contains(9));

  cache.Forget(&again);  // not the one held under 7
  EXPECT_EQ(cache.Find(7), &first);
  cache.Put(&again);  // replaces it
  EXPECT_EQ(cache.Find(7), &again);
  EXPECT_EQ(cache.size(), 2u);
  cache.Forget(&again);
  EXPECT_EQ(cache.Find(7), nullptr);
  EXPECT_EQ(cache.Find(8), &other);
  EXPECT_EQ(cache.size(), 1u);
}

// Puts and forgets in a random order, as objects are made and let go, against a map: runs of
// colliding ids, the wrap at the table's end and the growth all meet objects being forgotten.
TEST(ObjectCacheTest, FindsWhatAMapFindsThroughPutsAndForgets) {
  struct Case {
    int32_t firstId;
    int32_t ids;  // drawn from firstId on
    int steps;
  };
  const Case cases[] = {{1, 40, 2000},     // few ids: the table stays small and full of collisions
                        {1, 5000, 40000},  // grows several times
                        {-300, 600, 20000},   // negative ids hash as well
                        {100000, 64, 5000}};  // as many ids as the first table's slots
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstId);
    std::mt19937 random(static_cast<unsigned>(c.ids));
    std::uniform_int_distribution<int32_t> pick(c.firstId, c.firstId + c.ids - 1);
    std::map<int32_t, std::unique_ptr<CachedStandIn>> held;
    ObjectCache cache;
    for (int step = 0; step < c.steps; ++step) {
      const int32_t id = pick(random);
      if (auto it = held.find(id); it != held.end()) {
        cache.Forget(it->second.get());
        held.erase(it);
      } else {
        auto object = std::make_unique<CachedStandIn>(id);
        cache.Put(object.get());
        held.emplace(id, std::move(object));
      }
      if (step % 97 != 0) continue;
      ASSERT_EQ(cache.size(), held.size());
      for (int32_t probe = c.firstId; probe < c.firstId + c.ids; ++probe) {
        auto it = held.find(probe);
        ASSERT_EQ(cache.Find(probe), it == held.end() ? nullptr : it->second.get()) << probe;
      }
    }
  }
}

}  // namespace
}  // namespace surveycore
