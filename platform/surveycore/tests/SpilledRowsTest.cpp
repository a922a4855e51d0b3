#include "../src/SpilledRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "../src/ObjectValues.h"
#include "../src/OwnValues.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {
namespace {

ObjectRow Row(int32_t kind, NamedValues values, std::vector<RelationRow> relations) {
  ObjectRow row;
  row.survey = 7;
  row.kind = kind;
  row.values = std::move(values);
  row.relations = std::move(relations);
  return row;
}

// Puts a row as an object gives its values: an aggregated one by its name's place, the others as
// own values after the prefix.
std::optional<uint64_t> PutRow(SpilledRows& spilled, const ObjectRow& row) {
  return spilled.Put(
      {.survey = row.survey,
       .kind = row.kind,
       .position = row.position,
       .relations = row.relations},
      [&](ValueSink& sink) {
        const std::span<const std::string_view> names = AggregatedValueNames(row.kind);
        for (const auto& [name, value] : row.values) {
          com::Variant copy(value);
          if (auto at = std::find(names.begin(), names.end(), name); at != names.end()) {
            sink.Aggregated(static_cast<uint8_t>(at - names.begin()), std::move(copy));
          } else {
            const OwnName own = OwnName::Of(std::string_view(name).substr(kOwnValuePrefix.size()));
            sink.Own(own.Known(), own.Text(), std::move(copy));
          }
        }
      });
}

void ExpectSame(const ObjectRow& read, const ObjectRow& put) {
  EXPECT_EQ(read.oid, 0);
  EXPECT_EQ(read.survey, put.survey);
  EXPECT_EQ(read.kind, put.kind);
  EXPECT_EQ(read.position, put.position);
  ASSERT_EQ(read.values.size(), put.values.size());
  for (size_t i = 0; i < put.values.size(); ++i) {
    EXPECT_EQ(read.values[i].first, put.values[i].first);
    EXPECT_EQ(read.values[i].second, put.values[i].second) << put.values[i].first;
  }
  // Each name's number, where it has one, names it.
  ASSERT_EQ(read.names.size(), read.values.size());
  for (size_t i = 0; i < read.names.size(); ++i)
    if (read.names[i] != kNamedByText) {
      EXPECT_EQ(NumberedName(read.kind, read.names[i]), read.values[i].first);
    }
  ASSERT_EQ(read.relations.size(), put.relations.size());
  for (size_t i = 0; i < put.relations.size(); ++i) {
    EXPECT_EQ(read.relations[i].related, put.relations[i].related);
    EXPECT_EQ(read.relations[i].role, put.relations[i].role);
  }
}

// Values under the class's own names, under the known own names and under names of their own,
// each read in place of another kind's or another name's, numbers of each width, dates, texts empty
// and long, null; a position; rows read back in order, out of order, and one larger than the window
// the rows are read through.
TEST(SpilledRowsTest, RowsComeBackAsTheyWerePut) {
  const std::string_view known = AggregatedValueNames(kMeasurementKind).front();
  std::vector<ObjectRow> rows = {
      Row(kMeasurementKind,
          {{std::string(known), com::Variant(1.25)},
           {"Own.Note", com::Variant("")},
           {"Own.Code", com::Variant(std::string(300, 'c'))},
           {"Own.Count", com::Variant(int16_t{-3})},
           {"Own.When", com::Variant::Date(45001.5)},
           {"Own.Gone", com::Variant::Null()}},
          {{11, 1}, {12, 2}}),
      Row(kSetupKind, {{std::string(AggregatedValueNames(kSetupKind).front()), com::Variant(2.5)}},
          {{11, 1}, {40, 2}, {41, 2}}),
      Row(kSurveyPointKind, {{"Own.Name", com::Variant("P7")}}, {}),
      Row(kMeasurementKind,
          {{"Own.AngleCorrectionOn", com::Variant(int16_t{-1})},
           {"Own.InclinationLength", com::Variant(0.0)},
           {"Own.Remarks", com::Variant("checked twice")},
           {"Own.InclinationLengths", com::Variant(2.5)},
           {std::string(AggregatedValueNames(kMeasurementKind).back()), com::Variant(0.001)}},
          {{11, 1}, {12, 2}}),
      Row(kMeasurementKind, {{"Own.Big", com::Variant(std::string(200'000, 'b'))}}, {{3, 1}}),
  };
  rows[2].position = std::make_pair(500000.5, 5500000.25);
  SpilledRows spilled;
  std::vector<uint64_t> at;
  for (int round = 0; round < 50; ++round)
    for (const ObjectRow& row : rows) {
      std::optional<uint64_t> put = PutRow(spilled, row);
      ASSERT_TRUE(put);
      at.push_back(*put);
    }
  ObjectRow read;
  read.oid = 99;
  read.position = std::make_pair(1.0, 2.0);
  for (size_t i = 0; i < at.size(); ++i) {
    SCOPED_TRACE(i);
    spilled.Get(at[i], read);
    ExpectSame(read, rows[i % rows.size()]);
  }
  for (size_t i : {size_t{5}, size_t{150}, size_t{0}, size_t{249}, size_t{3}, size_t{4}}) {
    SCOPED_TRACE(i);
    spilled.Get(at[i], read);
    ExpectSame(read, rows[i % rows.size()]);
  }
}

// A value beyond a number's bits or a text (a decimal here; an object, an array), first or after
// others: the row is not set aside, nothing of it is there to read, and the next row is.
TEST(SpilledRowsTest, RefusesARowWithAValueBeyondBitsAndText) {
  SpilledRows spilled;
  const com::Variant decimal =
      com::Variant::Decimal(DECIMAL{.scale = 2, .sign = 0, .Hi32 = 0, .Lo64 = 12345});
  EXPECT_FALSE(PutRow(spilled, Row(kMeasurementKind, {{"Own.X", decimal}}, {})));
  ObjectRow row;
  EXPECT_THROW(spilled.Get(0, row), std::system_error);
  EXPECT_FALSE(PutRow(spilled, Row(kMeasurementKind,
                                   {{"Own.Remarks", com::Variant("kept?")},
                                    {"Own.X", decimal},
                                    {"Own.Y", com::Variant(1.0)}},
                                   {{5, 1}})));
  const ObjectRow next = Row(kSetupKind, {{"Own.Name", com::Variant("S1")}}, {{5, 1}});
  std::optional<uint64_t> at = PutRow(spilled, next);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, 0u);
  spilled.Get(*at, row);
  ExpectSame(row, next);
}

}  // namespace
}  // namespace surveycore
