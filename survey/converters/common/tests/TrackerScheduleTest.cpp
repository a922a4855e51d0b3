// When a reader asks its tracker: as the reading moves on by a percent of the file, or every
// 4,096 records when the file's size is not known.
#include <gtest/gtest.h>

#include <cstdint>

#include "survey/converters/TrackerSchedule.h"

namespace {

using survey::converters::TrackerSchedule;

TEST(TrackerSchedule, a_check_is_due_at_each_new_percent_or_every_4096_records) {
  struct Step {
    int64_t record;
    uint64_t consumed;
    bool due;
    int32_t percent;
  };
  struct Case {
    const char* name;
    uint64_t size;
    Step steps[5];
  };
  const Case cases[] = {
      {"size known",
       1000,
       {{1, 5, true, 0},
        {2, 9, false, 0},
        {3, 10, true, 1},
        {4, 35, true, 3},
        {5, 1000, true, 100}}},
      {"size unknown",
       0,
       {{1, 70, true, 0},
        {2, 140, false, 0},
        {4096, 1, false, 0},
        {4097, 2, true, 0},
        {8193, 3, true, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrackerSchedule schedule(c.size);
    EXPECT_EQ(schedule.SizeKnown(), c.size > 0);
    for (const Step& step : c.steps) {
      EXPECT_EQ(schedule.Due(step.record, step.consumed), step.due) << step.record;
      EXPECT_EQ(schedule.Percent(), step.percent) << step.record;
    }
  }
}

}  // namespace
