/*
 * Pins down how gdb::SqlTokens splits SQL into tokens under its two readers, Sqlite and Server.
 * The table-driven tests pass each statement through Read, which flattens kind, closed flag and
 * text into strings, so one comparison covers the whole token list. Read drops the positions, so
 * the last test checks those on the tokens directly.
 */
#include "database/SqlTokens.h"

#include <gtest/gtest.h>

namespace {

// Each token as "<kind> <text>", an unclosed one with "~" after its kind.
std::vector<std::string> Read(const std::string& sql,
                              gdb::SqlReader reader = gdb::SqlReader::Sqlite) {
  // Indexed by the numeric value of t.kind, so the order must match the enumerators of that type;
  // a seventh kind without an entry here would read past the end.
  static const char* kinds[] = {"word", "name", "text", "number", "parameter", "symbol"};
  std::vector<std::string> read;
  for (const gdb::SqlToken& t : gdb::SqlTokens(sql, reader))
    read.push_back(std::string(kinds[static_cast<int>(t.kind)]) + (t.closed ? " " : "~ ") + t.text);
  return read;
}

TEST(SqlTokensTest, texts_names_comments_and_parameters_read_as_sqlite_reads_them) {
  struct Case {
    const char* sql;
    std::vector<std::string> expected;
  } cases[] = {
      {"\"a \"\"b\"\"\" `c``d` [e f]", {"name a \"b\"", "name c`d", "name e f"}},
      {"[a]]", {"name a", "symbol ]"}},  // brackets have no doubling
      {"'it''s' ''", {"text it's", "text "}},
      {"'?' \"?\" [?] -- ?\n?", {"text ?", "name ?", "name ?", "parameter ?"}},
      {"a /* ? -- */ = ? /* ?", {"word a", "symbol =", "parameter ?"}},
      {"a--b\n-c", {"word a", "symbol -", "word c"}},
      {"a$b $c ?3 :n @m $",
       {"word a$b", "parameter $c", "parameter ?3", "parameter :n", "parameter @m", "symbol $"}},
      {"_x Größe x1", {"word _x", "word Größe", "word x1"}},
      {"x>=12.5e-1 .5 0x1F-3 4e",
       {"word x", "symbol >=", "number 12.5e-1", "number .5", "number 0x1F", "symbol -", "number 3",
        "number 4", "word e"}},
      {"a<>b!=c||d==e<f",
       {"word a", "symbol <>", "word b", "symbol !=", "word c", "symbol ||", "word d",
        "symbol ==", "word e", "symbol <", "word f"}},
      {"'a#b' \"#\" #Label,Count:",
       {"text a#b", "name #", "symbol #", "word Label", "symbol ,", "word Count", "symbol :"}},
      {"'open", {"text~ open"}},
      {"\"it\"\"", {"name~ it\""}},
      {"[open", {"name~ open"}},
      {"  -- only a comment", {}},
  };
  for (const Case& c : cases) {
    // Names the failing statement, since all rows share one expectation.
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Read(c.sql), c.expected);
  }
}

// A "?" in a server's dollar-quoted or escape string is text; SQLite reads the same text as before.
TEST(SqlTokensTest, a_server_reads_dollar_quoted_and_escape_strings_whole) {
  struct Case {
    const char* sql;
    // A dollar quote closes only at its exact tag, case included: $a$ runs past $b$ and $A$.
    // Escape strings keep their body raw, so a''b stays doubled here but folds to a'b for SQLite.
    // The E counts only as a whole word touching the quote.
    std::vector<std::string> server;
    std::vector<std::string> sqlite;
  } cases[] = {
      {"$$it's ?$$", {"text it's ?"}, {"parameter $$it", "text~ s ?$$"}},
      {"$f$ $$ -- ? $f$ ?", {"text  $$ -- ? ", "parameter ?"}, {"parameter $f$", "parameter $$"}},
      {"$a$x$b$y$A$z$a$", {"text x$b$y$A$z"}, {"parameter $a$x$b$y$A$z$a$"}},
      {"$_1$?$_1$", {"text ?"}, {"parameter $_1$", "parameter ?", "parameter $_1$"}},
      {"$1 $x a$b$ $",
       {"parameter $1", "parameter $x", "word a$b$", "symbol $"},
       {"parameter $1", "parameter $x", "word a$b$", "symbol $"}},
      {"$q$open ?", {"text~ open ?"}, {"parameter $q$open", "parameter ?"}},
      {"E'it\\'s ?' ?",
       {"text it\\'s ?", "parameter ?"},
       {"word E", "text it\\", "word s", "parameter ?", "text~  ?"}},
      {"e'a''b\\\\' ?",
       {"text a''b\\\\", "parameter ?"},
       {"word e", "text a'b\\\\", "parameter ?"}},
      {"xE'a' E 'b'",
       {"word xE", "text a", "word E", "text b"},
       {"word xE", "text a", "word E", "text b"}},
      {"E'open\\'", {"text~ open\\'"}, {"word E", "text open\\"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(Read(c.sql, gdb::SqlReader::Server), c.server);
    EXPECT_EQ(Read(c.sql), c.sqlite);
  }
}

TEST(SqlTokensTest, tokens_know_where_they_stand) {
  auto tokens = gdb::SqlTokens("SELECT 'x''y' #d");
  // Fatal on mismatch, because the lines below index into the vector.
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[1].at, 7u);
  // The end is exclusive and counts source characters: 7 plus the six of 'x''y' gives 13, though
  // the folded text has three.
  EXPECT_EQ(tokens[1].end, 13u);
  EXPECT_EQ(tokens[2].at, 14u);
  // The match ignores case: SELECT answers to select.
  EXPECT_TRUE(gdb::IsSqlWord(tokens[0], "select"));
  EXPECT_FALSE(gdb::IsSqlWord(tokens[1], "x'y"));  // a text is no word
}

}  // namespace
