/*
 * Pins what gdb::ParseWhereClause accepts: comparisons joined by AND, handed back in text order as
 * field, operator and typed value, while text outside that form throws com::ComError.
 */
#include "gdb/WhereClause.h"

#include <gtest/gtest.h>

#include "com/ComError.h"

namespace {

TEST(WhereClauseTest, conditions_are_read_with_their_values) {
  auto conditions = gdb::ParseWhereClause("NAME = 'it''s' AND height>=12.5 and \"odd name\" != 3");
  ASSERT_EQ(conditions.size(), 3u);
  EXPECT_EQ(conditions[0].field, "NAME");
  EXPECT_EQ(conditions[0].op, "=");
  // The doubled quote inside the literal stands for one, so 'it''s' arrives as the four characters
  // it's.
  EXPECT_EQ(conditions[0].value, com::Variant("it's"));
  EXPECT_EQ(conditions[1].field, "height");
  EXPECT_EQ(conditions[1].op, ">=");
  EXPECT_EQ(conditions[1].value, com::Variant(12.5));
  EXPECT_EQ(conditions[2].field, "odd name");
  // Written as != in the text: inequality comes back in one spelling.
  EXPECT_EQ(conditions[2].op, "<>");
  EXPECT_TRUE(gdb::ParseWhereClause("  ").empty());
}

TEST(WhereClauseTest, names_and_values_read_as_sql_reads_them) {
  auto conditions =
      gdb::ParseWhereClause("\"a \"\"b\"\"\" = -3 AND A$B <= +1e2 /* note */ AND `c` = 'x' -- end");
  ASSERT_EQ(conditions.size(), 3u);
  EXPECT_EQ(conditions[0].field, "a \"b\"");
  EXPECT_EQ(conditions[0].value, com::Variant(-3.0));
  EXPECT_EQ(conditions[1].field, "A$B");
  // Sign and exponent belong to the number: +1e2 is 1 × 10² = 100.
  EXPECT_EQ(conditions[1].value, com::Variant(100.0));
  EXPECT_EQ(conditions[2].field, "c");
  EXPECT_EQ(conditions[2].value, com::Variant("x"));
}

TEST(WhereClauseTest, anything_else_is_refused) {
  // A good beginning does not help: "NAME = 1 AND" is refused for the missing second condition.
  for (const char* text : {"NAME = 'x' OR 1 = 1", "NAME = 'unclosed", "NAME LIKE 'x'", "= 3",
                           "NAME = x", "NAME = 1; DROP TABLE t", "[NAME = 1", "NAME = ?",
                           "NAME = 1 AND", "NAME = -'x'", "NAME = 12abc", "NAME == 1"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(gdb::ParseWhereClause(text), com::ComError);
  }
}

}  // namespace
