#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "../src/OpenTable.h"

namespace surveycore {
namespace {

// Places in the orders callers make them: in turn, a power of two apart (which share a block's
// slot), and at random; each set, half taken away, set again and all taken away, the table
// checked against a map after every step.
TEST(OpenTableTest, FindsWhatWasSetWhateverThePlaces) {
  std::mt19937 random(7);
  const std::vector<std::pair<const char*, std::vector<uint32_t>>> cases = [&] {
    std::vector<uint32_t> inTurn, apart, atRandom;
    for (uint32_t i = 0; i < 5000; ++i) {
      inTurn.push_back(i + 1);
      apart.push_back(i * 1024);
      atRandom.push_back(static_cast<uint32_t>(random()));
    }
    return std::vector<std::pair<const char*, std::vector<uint32_t>>>{
        {"in turn", inTurn}, {"apart", apart}, {"at random", atRandom}};
  }();
  for (const auto& [name, places] : cases) {
    SCOPED_TRACE(name);
    OpenTable table;
    std::map<uint32_t, uintptr_t> expected;
    // places by name: clang 14 cannot capture a structured binding.
    auto check = [&, &places = places] {
      ASSERT_EQ(table.size(), expected.size());
      for (const uint32_t place : places) {
        const auto found = expected.find(place);
        ASSERT_EQ(table.At(place), found == expected.end() ? 0 : found->second) << place;
      }
    };
    for (const uint32_t place : places) {
      table.Set(place, place + 1);
      expected[place] = place + 1;
    }
    check();
    for (size_t i = 0; i < places.size(); i += 2) {
      table.Set(places[i], 0);
      expected.erase(places[i]);
    }
    check();
    for (size_t i = 0; i < places.size(); i += 4) {
      table.Set(places[i], 7);
      expected[places[i]] = 7;
    }
    check();
    for (const uint32_t place : places) {
      table.Set(place, 0);
      expected.erase(place);
    }
    check();
  }
}

}  // namespace
}  // namespace surveycore
