#include "database/SqlTokens.h"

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
  Reader(const std::string& sql, SqlReader reader)
      : sql_(sql), server_(reader == SqlReader::Server) {}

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
    if (server_ && (c == 'E' || c == 'e') && At(at_ + 1) == '\'') {
      token.kind = SqlTokenKind::Text;
      Escaped(token);
    } else if (const size_t delimiter = server_ && c == '$' ? DollarQuote() : 0) {
      token.kind = SqlTokenKind::Text;
      DollarQuoted(token, delimiter);
    } else if (c == '\'') {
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
      for (const char* pair : {"<=", ">=", "<>", "!=", "==", "||", "<<", ">>"})
        if (sql_.compare(at_, 2, pair) == 0) length = 2;
      at_ += length;
    }
    if (token.kind != SqlTokenKind::Name && token.kind != SqlTokenKind::Text)
      token.text = sql_.substr(token.at, at_ - token.at);
  }

  // From the opening quote at at_ to past the closing one; `doubled` where two
  // closing quotes stand for one.
  void Quoted(SqlToken& token, char close, bool doubled) {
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

  // E'...' to past its closing quote: a backslash takes the character after it as it is, and
  // two quotes stand for one. Its text is left as written, the server's to read.
  void Escaped(SqlToken& token) {
    const size_t open = ++at_;
    for (++at_; at_ < sql_.size(); ++at_) {
      if (sql_[at_] == '\\') {
        ++at_;
      } else if (sql_[at_] == '\'' && At(at_ + 1) == '\'') {
        ++at_;
      } else if (sql_[at_] == '\'') {
        token.text = sql_.substr(open + 1, at_ - open - 1);
        ++at_;
        return;
      }
    }
    at_ = sql_.size();
    token.text = sql_.substr(open + 1);
    token.closed = false;
  }

  // The length of the "$tag$" opening a dollar-quoted string at at_ (the tag may be empty, and
  // starts as a word does, so "$1" stays a parameter); 0 where none opens there.
  size_t DollarQuote() const {
    size_t end = at_ + 1;
    if (StartsWord(At(end)))
      while (StartsWord(At(end)) || IsDigit(At(end))) ++end;
    return At(end) == '$' ? end + 1 - at_ : 0;
  }

  // Everything up to the same "$tag$" again, as it is.
  void DollarQuoted(SqlToken& token, size_t delimiter) {
    const size_t body = at_ + delimiter;
    const size_t close = sql_.find(sql_.substr(at_, delimiter), body);
    token.closed = close != std::string::npos;
    token.text = sql_.substr(body, token.closed ? close - body : std::string::npos);
    at_ = token.closed ? close + delimiter : sql_.size();
  }

  void Number() {
    if (sql_[at_] == '0' && (At(at_ + 1) == 'x' || At(at_ + 1) == 'X') &&
        std::isxdigit(static_cast<unsigned char>(At(at_ + 2)))) {
      for (at_ += 2; std::isxdigit(static_cast<unsigned char>(At(at_)));) ++at_;
      return;
    }
    while (IsDigit(At(at_))) ++at_;
    if (At(at_) == '.')
      for (++at_; IsDigit(At(at_));) ++at_;
    size_t exponent = at_ + 1;
    if (At(exponent) == '+' || At(exponent) == '-') ++exponent;
    if ((At(at_) == 'e' || At(at_) == 'E') && IsDigit(At(exponent)))
      for (at_ = exponent; IsDigit(At(at_));) ++at_;
  }

  const std::string& sql_;
  const bool server_;
  size_t at_ = 0;
};
}  // namespace

std::vector<SqlToken> SqlTokens(const std::string& sql, SqlReader reader) {
  return Reader(sql, reader).Tokens();
}

bool IsSqlWord(const SqlToken& token, const char* word) {
  return token.kind == SqlTokenKind::Word && win::EqualsNoCase(token.text, word);
}

}  // namespace gdb
