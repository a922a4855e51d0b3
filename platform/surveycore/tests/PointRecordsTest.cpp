#include "../src/PointRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "../src/EngineObjects.h"
#include "com/Object.h"

namespace {

using namespace surveycore;

// Records far more than a window of three pages holds, numbered with gaps.
constexpr uint32_t kSpilled = 1000;
int32_t NumberAt(uint32_t index) {
  return static_cast<int32_t>(index * 3 + 7);
}
PointRecord RecordAt(ObservationRecords& names, uint32_t index) {
  PointRecord record;
  record.number = NumberAt(index);
  record.name = names.NameOf(std::string_view("Pt-" + std::to_string(index)));
  record.values.first = index * 0.5;
  record.values.second = -static_cast<double>(index);
  record.values.known = static_cast<int32_t>(index % 3);
  record.values.hasFirst = record.values.hasSecond = index % 2 == 0;
  record.values.kind = index % 5 == 0 ? kGeographicPointKind : kGridPointKind;
  return record;
}

// Records that left the window come back as they were written, whether appended or written over,
// and are found by number from any place.
TEST(PointRecords, reads_back_records_that_left_the_window) {
  ObservationRecords names;
  PointRecords records(names, 3);
  for (uint32_t i = 0; i < kSpilled; ++i) ASSERT_EQ(records.Append(RecordAt(names, i)), i);
  ASSERT_EQ(records.size(), kSpilled);
  EXPECT_EQ(records.LastNumber(), NumberAt(kSpilled - 1));
  for (uint32_t i = 0; i < kSpilled; i += 7) {
    PointRecord record = records.At(i);
    record.values.placedFirst = i;
    record.values.placed = true;
    records.Put(i, record);
  }
  for (uint32_t i = kSpilled; i-- > 0;) {
    SCOPED_TRACE(i);
    const PointRecord expected = RecordAt(names, i);
    const PointRecord read = records.At(i);
    EXPECT_EQ(read.number, expected.number);
    EXPECT_EQ(names.NameText(read.name), "Pt-" + std::to_string(i));
    EXPECT_EQ(read.values.second, expected.values.second);
    EXPECT_EQ(read.values.placed, i % 7 == 0);
    EXPECT_EQ(read.values.placedFirst, i % 7 == 0 ? i : 0.0);
  }
  for (const uint32_t i : {0u, 999u, 500u, 84u, 85u, 86u, 1u, 998u}) {
    EXPECT_EQ(records.Find(NumberAt(i)), i);
    EXPECT_EQ(records.Find(NumberAt(i) + 1), std::nullopt);
  }
  EXPECT_EQ(records.Find(-1), std::nullopt);
  EXPECT_EQ(records.Find(NumberAt(kSpilled)), std::nullopt);
}

// A view of a record out of the window reads and writes it, and keeps its values when the
// records go.
TEST(PointRecords, a_view_reads_and_writes_a_record_out_of_the_window) {
  com::ComPtr<IGridPoint> kept;
  {
    ObservationRecords names;
    PointRecords records(names, 3);
    for (uint32_t i = 0; i < kSpilled; ++i) records.Append(RecordAt(names, i));
    kept = MakePointView(&records, 1).As<IGridPoint>();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(records.View(1));
    EXPECT_EQ(records.View(1)->Identity(), kept.As<IUnknown>().Get());
    // Of its record's kind.
    EXPECT_TRUE(MakePointView(&records, 0).As<IGeographicPoint>());
    double x = 0;
    // Not given, never placed.
    EXPECT_EQ(kept->Easting(&x), E_FAIL);
    // Every record between leaves the window; the view's write reaches its record.
    for (uint32_t i = 2; i < kSpilled; ++i) records.At(i);
    ASSERT_EQ(kept->SetEasting(12.5), S_OK);
    ASSERT_EQ(kept->SetKnown(-7), S_OK);
    ASSERT_EQ(kept.As<IEngineSurveyPoint>()->SetName(com::Bstr("renamed")), S_OK);
    for (uint32_t i = 2; i < kSpilled; ++i) records.At(i);
    const PointRecord written = records.At(1);
    EXPECT_EQ(written.values.first, 12.5);
    EXPECT_TRUE(written.values.hasFirst);
    EXPECT_EQ(written.values.known, -7);
    EXPECT_EQ(names.NameText(written.name), "renamed");
    EXPECT_EQ(written.values.second, -1.0);
    ASSERT_EQ(kept->Easting(&x), S_OK);
    EXPECT_EQ(x, 12.5);
    // Written from the records, read by the view.
    PointRecord placed = written;
    placed.values.placed = true;
    placed.values.placedFirst = 3.25;
    records.Put(1, placed);
    for (uint32_t i = 2; i < kSpilled; ++i) records.At(i);
    ASSERT_EQ(kept->Easting(&x), S_OK);
    EXPECT_EQ(x, 3.25);
  }
  double x = 0;
  int32_t known = 0;
  com::Bstr name;
  ASSERT_EQ(kept->Easting(&x), S_OK);
  ASSERT_EQ(kept->Known(&known), S_OK);
  ASSERT_EQ(kept.As<IEngineSurveyPoint>()->Name(&name), S_OK);
  EXPECT_EQ(x, 3.25);
  EXPECT_EQ(known, -7);
  EXPECT_EQ(name, com::Bstr("renamed"));
}

}  // namespace
