#include "gdb/WhereClause.h"

#include <gtest/gtest.h>

#include "com/ComError.h"

namespace {

TEST(WhereClauseTest, conditions_are_read_with_their_values) {
  auto conditions = gdb::ParseWhereClause("NAME = 'it''s' AND height>=12.5 and \"odd name\" != 3");
  ASSERT_EQ(conditions.size(), 3u);
  EXPECT_EQ(conditions[0].field, "NAME");
  EXPECT_EQ(conditions[0].op, "=");
  EXPECT_EQ(conditions[0].value, com::Variant("it's"));
  EXPECT_EQ(conditions[1].field, "height");
  EXPECT_EQ(conditions[1].op, ">=");
  EXPECT_EQ(conditions[1].value, com::Variant(12.5));
  EXPECT_EQ(conditions[2].field, "odd name");
  EXPECT_EQ(conditions[2].op, "<>");
  EXPECT_TRUE(gdb::ParseWhereClause("  ").empty());
}

TEST(WhereClauseTest, anything_else_is_refused) {
  for (const char* text : {"NAME = 'x' OR 1 = 1", "NAME = 'unclosed", "NAME LIKE 'x'", "= 3",
                           "NAME = x", "NAME = 1; DROP TABLE t", "[NAME = 1"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(gdb::ParseWhereClause(text), com::ComError);
  }
}

}  // namespace
