#include "surveycore/AddressPlaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(AddressPlaces, places_objects_in_the_order_met_and_finds_them_again) {
  // Enough objects to grow the table several times, met again in the other order; neighbours in
  // memory share most of their address bits.
  std::vector<int32_t> objects(5000);
  std::vector<const void*> placed;
  surveycore::AddressPlaces places;
  auto addressAt = [&](uint32_t place) { return placed[place]; };
  for (const int32_t& object : objects) {
    const auto count = static_cast<uint32_t>(placed.size());
    ASSERT_EQ(places.PlaceOf(&object, count, addressAt), count);
    placed.push_back(&object);
  }
  for (size_t i = objects.size(); i-- > 0;)
    ASSERT_EQ(places.PlaceOf(&objects[i], static_cast<uint32_t>(placed.size()), addressAt), i);
  places.Forget();
  const int32_t other = 0;
  EXPECT_EQ(places.PlaceOf(&other, 0, addressAt), 0u);
}

}  // namespace
