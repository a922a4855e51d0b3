/*
 * Turns a where clause into a list of field, operator and value conditions that are all joined by
 * AND. The text is split into tokens first, then read left to right in groups of three, with an
 * optional sign before a number. Anything else is refused with an exception that quotes the
 * clause, so no partial list gets out.
 */
#include "gdb/WhereClause.h"

#include <cstdlib>
#include <utility>

#include "com/ComError.h"
#include "database/SqlTokens.h"

namespace gdb {

namespace {
[[noreturn]] void Refuse(const std::string& text, const std::string& why) {
  throw com::ComError(E_INVALIDARG, "The where clause '" + text + "' cannot be used: " + why,
                      "Geodatabase");
}

bool IsComparison(const SqlToken& token) {
  if (token.kind != SqlTokenKind::Symbol) return false;
  for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">="})
    if (token.text == op) return true;
  return false;
}

bool IsSign(const SqlToken* token) {
  return token && token->kind == SqlTokenKind::Symbol && (token->text == "-" || token->text == "+");
}
}  // namespace

std::vector<Condition> ParseWhereClause(const std::string& text) {
  const std::vector<SqlToken> tokens = SqlTokens(text);
  size_t at = 0;
  auto next = [&]() -> const SqlToken* { return at < tokens.size() ? &tokens[at++] : nullptr; };
  std::vector<Condition> conditions;
  while (at < tokens.size()) {
    // The loop condition guarantees a token here. A clause ending in AND passes this test and is
    // refused below, where the field name is missing.
    if (!conditions.empty() && !IsSqlWord(*next(), "AND"))
      Refuse(text, "only AND can join conditions");
    Condition c;
    const SqlToken* field = next();
    if (!field || (field->kind != SqlTokenKind::Word && field->kind != SqlTokenKind::Name))
      Refuse(text, "a field name is expected");
    if (!field->closed) Refuse(text, "unclosed field name");
    c.field = field->text;
    const SqlToken* op = next();
    if (!op || !IsComparison(*op)) Refuse(text, "a comparison is expected after " + c.field);
    c.op = op->text == "!=" ? "<>" : op->text;
    const SqlToken* value = next();
    // With a sign present, exchange keeps it in sign and moves value on to the following token.
    // For the tokens - and 5, the number becomes -5.0; a sign before quoted text is refused.
    const SqlToken* sign = IsSign(value) ? std::exchange(value, next()) : nullptr;
    if (value && value->kind == SqlTokenKind::Text && !sign) {
      if (!value->closed) Refuse(text, "unclosed text");
      c.value = com::Variant(value->text);
    } else if (value && value->kind == SqlTokenKind::Number) {
      c.value =
          com::Variant(std::strtod(((sign ? sign->text : "") + value->text).c_str(), nullptr));
    } else {
      Refuse(text, "a number or a quoted text is expected");
    }
    conditions.push_back(std::move(c));
  }
  return conditions;
}

}  // namespace gdb
