/*
 * Checks the byte layout of four fixed-size records by writing through typed field descriptors and
 * then reading the raw bytes back. The offsets are spelled out as literal numbers, so a moved
 * field or a changed entry size fails here even when Set and Get still agree with each other. Each
 * test builds its own zero-filled records and shares no state with the others.
 */
#include "adjustengine/Records.h"

#include <gtest/gtest.h>

namespace {

TEST(Records, sizes_and_zero_fill) {
  _SETTINGS settings;
  _STATION station;
  _OBSERVATION observation;
  _STATISTICS statistics;
  EXPECT_EQ(sizeof(settings), 1516u);
  // 690 is 3 × 230, so no padding is added between elements.
  EXPECT_EQ(sizeof(_STATION[3]), 690u);  // packed in arrays too
  for (auto* bytes : {settings.Bytes(), station.Bytes(), observation.Bytes(), statistics.Bytes()}) {
    EXPECT_EQ(bytes[0], 0);
  }
  for (std::size_t i = 0; i < _SETTINGS::kSize; ++i) ASSERT_EQ(settings.Bytes()[i], 0) << i;
}

TEST(Records, double_at_odd_offset_is_little_endian) {
  _SETTINGS settings;
  settings.Set(_SETTINGS::Fixed734, 1.0);  // 0x3FF0000000000000
  const unsigned char expected[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(settings.Bytes()[734 + i], expected[i]) << i;
  // The double covers bytes 734 to 741; the zero neighbours show that the write stayed inside
  // them.
  EXPECT_EQ(settings.Bytes()[733], 0);
  EXPECT_EQ(settings.Bytes()[742], 0);
  EXPECT_DOUBLE_EQ(settings.Get(_SETTINGS::Fixed734), 1.0);
}

TEST(Records, integers_and_floats_round_trip_at_their_offsets) {
  _OBSERVATION observation;
  observation.Set(_OBSERVATION::FromStation, int32_t(-2));
  observation.Set(_OBSERVATION::Redundancy[2], uint32_t(0x01020304));
  observation.Set(_OBSERVATION::WTest[1], 2.5f);
  // -2 is 0xFFFFFFFE, so the low byte FE comes first at 18 and the high byte FF last at 21.
  EXPECT_EQ(observation.Bytes()[18], 0xFE);
  EXPECT_EQ(observation.Bytes()[21], 0xFF);
  EXPECT_EQ(observation.Bytes()[8], 0x04);
  EXPECT_EQ(observation.Bytes()[11], 0x01);
  EXPECT_EQ(observation.Get(_OBSERVATION::FromStation), -2);
  EXPECT_EQ(observation.Get(_OBSERVATION::WTest[1]), 2.5f);
  EXPECT_EQ(observation.Get(Field<float>{124}), 2.5f);
}

TEST(Records, text_is_utf16_cut_to_its_field_with_a_terminator) {
  _STATION station;
  station.Set(_STATION::Name, "Kirchturm Süd 12345");  // 19 characters, the field holds 16
  EXPECT_EQ(station.Get(_STATION::Name), "Kirchturm Süd 12");
  EXPECT_EQ(station.Bytes()[22], 0xFC);  // ü as one UTF-16 unit
  EXPECT_EQ(station.Bytes()[23], 0x00);
  EXPECT_EQ(station.Bytes()[32], 0);  // terminator
  EXPECT_EQ(station.Bytes()[33], 0);
  EXPECT_EQ(station.Bytes()[34], 0);  // status untouched
  station.Set(_STATION::Name, "ab");
  EXPECT_EQ(station.Get(_STATION::Name), "ab");
  // "ab" and its terminator fill bytes 0 to 5, so byte 6 belonged to the fourth letter of the
  // longer name.
  EXPECT_EQ(station.Bytes()[6], 0);  // the rest of the old text is cleared
}

TEST(Records, a_cut_never_splits_a_surrogate_pair) {
  _SETTINGS settings;
  // 11 letters and a character outside the basic plane: 13 units into a 12-unit field.
  settings.Set(_SETTINGS::LogFileName, "abcdefghijk\xF0\x9F\x98\x80");
  // Cutting at 12 units would keep half of the pair, so the whole character goes and 11 units
  // remain.
  EXPECT_EQ(settings.Get(_SETTINGS::LogFileName), "abcdefghijk");
}

TEST(Records, statistics_entries_at_their_offsets) {
  _STATISTICS statistics;
  _STATISTICS::Entry entry{3, 2, {1.5, 2.5, 3.5, 4.5, 5.5}};
  statistics.SetEntry(_STATISTICS::List::LongPoint, 1, entry);
  // A long entry takes 48 bytes: two 4-byte integers, then five doubles, the fifth at 8 + 4 × 8 =
  // 40.
  EXPECT_EQ(statistics.Get(Field<uint32_t>{480 + 48}), 3u);
  EXPECT_EQ(statistics.Get(Field<double>{480 + 48 + 40}), 5.5);
  EXPECT_EQ(statistics.GetEntry(_STATISTICS::List::LongPoint, 1), entry);
  statistics.SetEntry(_STATISTICS::List::Observation, 9, {7, 1, {0.25, 0.5, 0.75, 0, 0}});
  // Entries here take 32 bytes with three doubles, so entry 9 ends at 960 + 320 = 1280, where the
  // next list begins.
  EXPECT_EQ(statistics.Get(Field<double>{960 + 9 * 32 + 24}), 0.75);
  EXPECT_EQ(statistics.Get(Field<uint32_t>{1280}), 0u);  // the next list untouched
  statistics.SetEntry(_STATISTICS::List::ShortPoint, 0, {2, 1, {9, 8, 7, 6, 5}});
  EXPECT_EQ(statistics.Get(Field<double>{160 + 24}), 7.0);
  EXPECT_EQ(statistics.Get(Field<uint32_t>{192}), 0u);  // values 4 and 5 are not in a short entry
  EXPECT_THROW(statistics.GetEntry(_STATISTICS::List::ShortPoint, 10), std::out_of_range);
}

}  // namespace
