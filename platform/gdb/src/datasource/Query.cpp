// Query: values checked against the columns they meet, then bound.
#include "gdb/Query.h"

#include "com/ComError.h"
#include "database/ErrorSources.h"
#include "database/TableSchema.h"
#include "datasource/ParameterColumns.h"
#include "datasource/QueryPrivate.h"
#include "gdb/ResultCodes.h"
#include "win/Text.h"

namespace gdb {

namespace {

// SQLite's numeric affinities: INTEGER, REAL and NUMERIC. Dates and times,
// NUMERIC to SQLite, hold texts here and compare as texts.
bool IsNumericDeclaration(const std::string& declaration) {
  // An unknown type counts as not numeric, so the value is bound without a check.
  if (declaration.empty()) return false;
  std::string type = win::ToUpper(declaration);
  auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  // INT is tested before the text words, the order of SQLite's affinity rules. What matches no
  // word is numeric: "BIGINT" and "DOUBLE" give true, "VARCHAR(20)" and "DATETIME" false.
  if (has("INT")) return true;
  if (has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB") || has("DATE") || has("TIME"))
    return false;
  return true;
}

// Narrower than the opposite of IsNumericDeclaration: dates, BLOB and unknown types are in neither
// group, so values that meet them pass unchanged.
bool IsTextDeclaration(const std::string& declaration) {
  std::string type = win::ToUpper(declaration);
  auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  return has("CHAR") || has("CLOB") || has("TEXT");
}

bool IsInteger(const com::Variant& value) {
  switch (value.vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}
}  // namespace

// The initializers depend on the members' declaration order: splitting the text fills `declared`
// and gives `sql`, whose parameters' columns are then found, and Prepare fills `parameterTypes`
// from them. `from` is already moved away, so the reader is asked of the member `connection`.
Query::Private::Private(std::shared_ptr<QueryConnection> from, const std::string& text)
    : connection(std::move(from)),
      sql(SplitParameterDeclarations(text, &declared, connection->Reader())),
      parameterColumns(ParameterColumns(sql, connection->Reader())),
      statement(connection->Prepare(sql, parameterColumns, &parameterTypes)) {
  // The statement's own count of parameters decides. Both lists are brought to it, padded with ""
  // for unknown, so that SetParameterValues can index them by any value it accepts.
  parameterColumns.resize(static_cast<size_t>(statement->ParameterCount()));
  parameterTypes.resize(parameterColumns.size());
}

Query::Query(std::unique_ptr<Private> d) : d_(std::move(d)) {}
// The moves and the destructor are defined here because Private is complete only where
// QueryPrivate.h is included. A query moved from has no state left, and its other methods must not
// be called.
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;
Query::~Query() = default;

int Query::ParameterCount() const {
  return d_->statement->ParameterCount();
}

const std::vector<DeclaredParameter>& Query::DeclaredParameters() const {
  return d_->declared;
}

// Checks and converts into a separate list, which replaces the stored values only once every value
// has passed; a refused value leaves the earlier ones in place. Nothing runs until Execute.
void Query::SetParameterValues(const std::vector<com::Variant>& values) {
  if (static_cast<int>(values.size()) != ParameterCount())
    throw com::ComError(E_INVALIDARG,
                        "The query has " + std::to_string(ParameterCount()) + " parameters but " +
                            std::to_string(values.size()) + " values were given",
                        kDataSourceSource);
  std::vector<com::Variant> checked;
  for (size_t i = 0; i < values.size(); ++i) {
    const com::Variant& value = values[i];
    // Text for a numeric column must read as a number and is bound as a double: "12" becomes 12.0,
    // while "abc" is refused with the column's name.
    if (value.vt == VT_BSTR && IsNumericDeclaration(d_->parameterTypes[i])) {
      com::Variant number;
      if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
        throw com::ComError(kTypeMismatch,
                            "The value '" + value.bstrVal.str() +
                                "' cannot be compared with the numeric column '" +
                                d_->parameterColumns[i] + "'",
                            kDataSourceSource);
      checked.push_back(number);
    } else if (IsInteger(value) && IsTextDeclaration(d_->parameterTypes[i])) {
      // As SQLite compares it with a text column; a server has no such comparison.
      com::Variant text;
      com::ThrowIfFailed(VariantChangeType(&text, &value, 0, VT_BSTR));
      checked.push_back(text);
    } else {
      checked.push_back(value);
    }
  }
  d_->values = std::move(checked);
}

// Runs the statement from the start, which already lands on the first row; a result without rows
// goes straight to AfterLast. A query without parameters needs no SetParameterValues, as both
// counts are 0.
void Query::Execute() {
  if (static_cast<int>(d_->values.size()) != ParameterCount())
    throw com::ComError(E_INVALIDARG, "The query's parameters have no values", kDataSourceSource);
  d_->state = d_->statement->Run(d_->values) ? Private::State::OnRow : Private::State::AfterLast;
}

// Still true after the last row, and for an empty result, until Close.
bool Query::IsOpen() const {
  return d_->state != Private::State::Closed;
}
// The same as not being open, since Execute leaves no position ahead of the first row.
bool Query::IsBeforeFirst() const {
  return d_->state == Private::State::Closed;
}
bool Query::IsAfterLast() const {
  return d_->state == Private::State::AfterLast;
}

// The statement only steps forward, so going back to the first row means running it again with the
// stored values.
void Query::MoveFirst() {
  Execute();
}

void Query::MoveNext() {
  // Does nothing on a closed query or past the end; only Execute or MoveFirst starts the rows.
  if (d_->state != Private::State::OnRow) return;
  if (!d_->statement->Step()) d_->state = Private::State::AfterLast;
}

// Keeps the statement prepared and the values stored, so Execute can run it again. A second call
// does nothing.
void Query::Close() {
  if (d_->state == Private::State::Closed) return;
  d_->statement->Close();
  d_->state = Private::State::Closed;
}

std::vector<std::string> Query::FieldNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < d_->statement->ColumnCount(); ++i)
    names.push_back(d_->statement->ColumnName(i));
  return names;
}

// Comes from the declared types of the prepared statement's columns, not from the values of a row.
std::vector<int32_t> Query::FieldTypes() const {
  std::vector<int32_t> types;
  for (int i = 0; i < d_->statement->ColumnCount(); ++i)
    types.push_back(FieldTypeOfDeclaration(d_->statement->ColumnDeclaredType(i), false));
  return types;
}

// Off a row the answer is Null, even for a name the query does not have; the error for an unknown
// field comes only on a row. Where two columns share a name in any letter case, the first one
// answers.
com::Variant Query::Value(const std::string& fieldName) const {
  if (d_->state != Private::State::OnRow) return com::Variant::Null();
  for (int i = 0; i < d_->statement->ColumnCount(); ++i)
    if (win::EqualsNoCase(d_->statement->ColumnName(i), fieldName)) return d_->statement->Value(i);
  throw com::ComError(kFieldNotFound, "The query has no field '" + fieldName + "'",
                      kDataSourceSource);
}

// The text as prepared, without the "#" and the declarations after it.
const std::string& Query::SqlText() const {
  return d_->sql;
}

}  // namespace gdb
