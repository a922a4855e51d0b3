// SqlTokens: the one reader of SQL text in the geodatabase, as SQLite reads
// it, for every place that looks into a query or where clause: texts, quoted
// names and comments are wholes, so nothing inside them is taken for a name,
// a parameter or a keyword. A statement for a PostgreSQL server is read with
// the server's strings as well.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gdb {

enum class SqlTokenKind {
  Word,       // a keyword or bare name: a letter or "_", then letters, digits, "_" or "$"
  Name,       // a quoted name: "a ""b""", `a ``b```, [a b]; text without the quotes
  Text,       // 'it''s'; text without the quotes. On a server also $$a$$ and
              // $tag$a$tag$, and E'it\'s' with its escapes as written
  Number,     // 12, 12.5, .5, 1e-3, 0x1F (a sign is a symbol of its own)
  Parameter,  // ?, ?3, :name, @name, $name
  Symbol,     // one character or one of <= >= <> != == || << >>
};

struct SqlToken {
  SqlTokenKind kind;
  std::string text;
  size_t at = 0;       // where it starts in the SQL text
  size_t end = 0;      // where it ends, past a closing quote
  bool closed = true;  // false for a name or text whose closing quote is missing
};

// Who reads the text: SQLite, or a PostgreSQL server, which knows dollar-quoted
// and escape strings besides.
enum class SqlReader { Sqlite, Server };

// The tokens of `sql`, comments (-- to the line's end, /* to */) and spaces left out.
std::vector<SqlToken> SqlTokens(const std::string& sql, SqlReader reader = SqlReader::Sqlite);

// Whether `token` is the word `word`, in any letter case.
bool IsSqlWord(const SqlToken& token, const char* word);

}  // namespace gdb
