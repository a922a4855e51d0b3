/*
 * Splits SQL text into tokens, so that other code can examine a statement without a full parser.
 * Reader makes one pass with a single position: it skips blanks and comments, picks the token's
 * kind from its first character and moves past it. A token spans its source from at up to but not
 * including end; names and texts carry their unquoted content, the other kinds their exact
 * spelling. Malformed text is not refused: an unclosed quote clears the token's closed flag, and
 * an unclosed comment runs to the end of the text.
 */
#include "SqlTokens.h"

#include <cctype>

#include "win/Text.h"

namespace gdb {

namespace {
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Letters, "_" and every byte of a multi-byte UTF-8 character start a word.
bool StartsWord(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool InWord(char c) {
  return StartsWord(c) || IsDigit(c) || c == '$';
}

class Reader {
 public:
  explicit Reader(const std::string& sql) : sql_(sql) {}

  std::vector<SqlToken> Tokens() {
    std::vector<SqlToken> tokens;
    while (SkipSpaceAndComments()) {
      SqlToken token{SqlTokenKind::Symbol, {}, at_};
      Read(token);
      token.end = at_;
      tokens.push_back(std::move(token));
    }
    return tokens;
  }

 private:
  // The '\0' given past the end is no digit, letter or quote, so look-ahead needs no bounds check
  // of its own.
  char At(size_t i) const { return i < sql_.size() ? sql_[i] : '\0'; }

  // False at the end of the text.
  bool SkipSpaceAndComments() {
    while (at_ < sql_.size()) {
      if (std::isspace(static_cast<unsigned char>(sql_[at_]))) {
        ++at_;
      } else if (sql_.compare(at_, 2, "--") == 0) {
        size_t line = sql_.find('\n', at_);
        at_ = line == std::string::npos ? sql_.size() : line + 1;
      } else if (sql_.compare(at_, 2, "/*") == 0) {
        size_t close = sql_.find("*/", at_ + 2);
        at_ = close == std::string::npos ? sql_.size() : close + 2;
      } else {
        return true;
      }
    }
    return false;
  }

  void Read(SqlToken& token) {
    const char c = sql_[at_];
    if (c == '\'') {
      token.kind = SqlTokenKind::Text;
      Quoted(token, '\'', true);
    } else if (c == '"' || c == '`') {
      token.kind = SqlTokenKind::Name;
      Quoted(token, c, true);
    } else if (c == '[') {
      token.kind = SqlTokenKind::Name;
      Quoted(token, ']', false);
    } else if (c == '?') {
      token.kind = SqlTokenKind::Parameter;
      // "?12" is one token with its number; a bare "?" is one too.
      for (++at_; IsDigit(At(at_));) ++at_;
    } else if ((c == ':' || c == '@' || c == '$') && InWord(At(at_ + 1))) {
      token.kind = SqlTokenKind::Parameter;
      for (++at_; InWord(At(at_));) ++at_;
    } else if (IsDigit(c) || (c == '.' && IsDigit(At(at_ + 1)))) {
      token.kind = SqlTokenKind::Number;
      Number();
    } else if (StartsWord(c)) {
      token.kind = SqlTokenKind::Word;
      while (InWord(At(at_))) ++at_;
    } else {
      size_t length = 1;
      // The pairs are tried before a single character is settled for: "a<=b" gives "a", "<=", "b".
      for (const char* pair : {"<=", ">=", "<>", "!=", "==", "||", "<<", ">>"})
        if (sql_.compare(at_, 2, pair) == 0) length = 2;
      at_ += length;
    }
    // Quoted has already filled in names and texts; copying the source over them would bring the
    // quotes back.
    if (token.kind != SqlTokenKind::Name && token.kind != SqlTokenKind::Text)
      token.text = sql_.substr(token.at, at_ - token.at);
  }

  // From the opening quote at at_ to past the closing one; `doubled` where two
  // closing quotes stand for one.
  void Quoted(SqlToken& token, char close, bool doubled) {
    // With `doubled`, 'it''s' reads as it's. In brackets the first "]" closes the name.
    for (++at_; at_ < sql_.size(); ++at_) {
      if (sql_[at_] != close) {
        token.text += sql_[at_];
      } else if (doubled && At(at_ + 1) == close) {
        token.text += close;
        ++at_;
      } else {
        ++at_;
        return;
      }
    }
    token.closed = false;
  }

  void Number() {
    // "0x1F" is one number. "0x" with no hex digit after it falls through to the decimal path,
    // which reads "0" and leaves "x" as a word.
    if (sql_[at_] == '0' && (At(at_ + 1) == 'x' || At(at_ + 1) == 'X') &&
        std::isxdigit(static_cast<unsigned char>(At(at_ + 2)))) {
      for (at_ += 2; std::isxdigit(static_cast<unsigned char>(At(at_)));) ++at_;
      return;
    }
    while (IsDigit(At(at_))) ++at_;
    if (At(at_) == '.')
      for (++at_; IsDigit(At(at_));) ++at_;
    // The exponent is looked at before anything is consumed: "1e+5" is one number, but "1e" gives
    // the number "1" and the word "e".
    size_t exponent = at_ + 1;
    if (At(exponent) == '+' || At(exponent) == '-') ++exponent;
    if ((At(at_) == 'e' || At(at_) == 'E') && IsDigit(At(exponent)))
      for (at_ = exponent; IsDigit(At(at_));) ++at_;
  }

  // Only a reference is held, so the text must outlive the Reader; SqlTokens uses it within one
  // call.
  const std::string& sql_;
  size_t at_ = 0;
};
}  // namespace

std::vector<SqlToken> SqlTokens(const std::string& sql) {
  return Reader(sql).Tokens();
}

// A quoted name has the kind Name, so "select" in quotes never passes for the keyword.
bool IsSqlWord(const SqlToken& token, const char* word) {
  return token.kind == SqlTokenKind::Word && win::EqualsNoCase(token.text, word);
}

}  // namespace gdb
