// OdbcQueryConnection: statements prepared by the driver, values bound as parameters, each
// row read whole as it is fetched (drivers give a column once, in order).
#include "datasource/OdbcQueryConnection.h"

#include <algorithm>
#include <limits>

#include "com/ComError.h"
#include "com/SafeArray.h"
#include "database/ErrorSources.h"
#include "database/SqlTokens.h"
#include "datasource/ConnectionText.h"
#include "datasource/OdbcApi.h"
#include "datasource/ParameterColumns.h"
#include "gdb/DataSource.h"
#include "win/Text.h"

namespace gdb {

namespace {

// Runs a call of the driver, its refusal told as the data sources' errors are.
template <typename Call>
auto Guarded(Call call) {
  try {
    return call();
  } catch (const odbc::Failure& failure) {
    throw com::ComError(E_FAIL, failure.what(), kDataSourceSource);
  }
}

bool IsWord(const SqlToken& token, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return IsSqlWord(token, w); });
}

// One statement that reads: no second statement after a ";" and no word that writes
// (SELECT ... INTO makes a table on some servers). The driver only says whether it returns rows.
bool OnlyReads(const std::string& sql, SqlReader reader) {
  std::vector<SqlToken> tokens = SqlTokens(sql, reader);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& t = tokens[i];
    if (t.kind == SqlTokenKind::Symbol && t.text == ";" && i + 1 < tokens.size()) return false;
    if (IsWord(t, {"INSERT", "UPDATE", "DELETE", "MERGE", "INTO", "CREATE", "DROP", "ALTER",
                   "TRUNCATE", "GRANT", "REVOKE"}))
      return false;
  }
  return true;
}

com::Variant VariantOfBytes(const std::string& bytes) {
  auto array = com::SafeArray::Create1D(VT_UI1, static_cast<uint32_t>(bytes.size()));
  for (uint32_t i = 0; i < bytes.size(); ++i)
    array->PutElement({static_cast<int32_t>(i)}, com::Variant(static_cast<uint8_t>(bytes[i])));
  return com::Variant(std::move(array));
}

class OdbcStatement final : public QueryStatement {
 public:
  OdbcStatement(const odbc::Connection& connection, const std::string& sql)
      : statement_(connection, sql) {}

  int ParameterCount() const override { return statement_.ParameterCount(); }
  int ColumnCount() const override { return static_cast<int>(statement_.Columns().size()); }
  std::string ColumnName(int column) const override { return statement_.Columns()[column].name; }
  std::string ColumnDeclaredType(int column) const override {
    return statement_.Columns()[column].typeName;
  }

  bool Run(const std::vector<com::Variant>& values) override {
    return Guarded([&] {
      row_.clear();
      for (size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i), values[i]);
      statement_.Execute();
      return Step();
    });
  }

  bool Step() override {
    return Guarded([&] {
      row_.clear();
      if (!statement_.Fetch()) return false;
      for (int c = 0; c < ColumnCount(); ++c) row_.push_back(Read(c));
      return true;
    });
  }

  com::Variant Value(int column) const override {
    return static_cast<size_t>(column) < row_.size() ? row_[column] : com::Variant::Null();
  }

  void Close() override {
    row_.clear();
    statement_.Close();
  }

 private:
  // Numbers bind as numbers, text as text, a byte array as bytes; other values (dates,
  // currency) as the number or text they convert to.
  void Bind(int index, const com::Variant& value) {
    com::Variant converted;
    if (value.vt == VT_EMPTY || value.vt == VT_NULL)
      statement_.BindNull(index);
    else if (value.vt == (VT_ARRAY | VT_UI1) && value.parray) {
      std::string bytes;
      for (uint32_t i = 0; i < value.parray->ElementCount(); ++i)
        bytes.push_back(static_cast<char>(value.parray->At(i).bVal));
      statement_.BindBytes(index, std::move(bytes));
    } else if (value.vt == VT_BSTR)
      statement_.BindText(index, value.bstrVal.str());
    else if (value.vt == VT_R4 || value.vt == VT_R8 || value.vt == VT_DECIMAL ||
             value.vt == VT_CY || value.vt == VT_DATE) {
      com::ThrowIfFailed(VariantChangeType(&converted, &value, 0, VT_R8));
      statement_.BindReal(index, converted.dblVal);
    } else if (SUCCEEDED(VariantChangeType(&converted, &value, 0, VT_I8)))
      statement_.BindInteger(index, converted.llVal);
    else {
      com::ThrowIfFailed(VariantChangeType(&converted, &value, 0, VT_BSTR));
      statement_.BindText(index, converted.bstrVal.str());
    }
  }

  com::Variant Read(int column) {
    switch (statement_.Columns()[column].kind) {
      case odbc::ValueKind::Integer: {
        std::optional<int64_t> v = statement_.Integer(column);
        if (!v) return com::Variant::Null();
        if (*v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max())
          return com::Variant(static_cast<int32_t>(*v));
        return com::Variant::Int64(*v);
      }
      case odbc::ValueKind::Real: {
        std::optional<double> v = statement_.Real(column);
        return v ? com::Variant(*v) : com::Variant::Null();
      }
      case odbc::ValueKind::Bytes: {
        std::optional<std::string> v = statement_.Bytes(column);
        return v ? VariantOfBytes(*v) : com::Variant::Null();
      }
      case odbc::ValueKind::Text:
        break;
    }
    std::optional<std::string> v = statement_.Text(column);
    return v ? com::Variant(*v) : com::Variant::Null();
  }

  odbc::Statement statement_;
  std::vector<com::Variant> row_;
};

class OdbcConnection final : public QueryConnection {
 public:
  // A PostgreSQL server reads its dollar-quoted and escape strings whole; the driver says which
  // database it reaches, whatever the connection text names.
  explicit OdbcConnection(odbc::Connection connection)
      : connection_(std::move(connection)),
        reader_(win::EqualsNoCase(connection_.DbmsName(), "PostgreSQL") ? SqlReader::Server
                                                                        : SqlReader::Sqlite) {}

  SqlReader Reader() const override { return reader_; }

  std::unique_ptr<QueryStatement> Prepare(const std::string& sql,
                                          const std::vector<std::string>& columns,
                                          std::vector<std::string>* types) override {
    if (!OnlyReads(sql, reader_))
      throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql,
                          kDataSourceSource);
    auto statement = Guarded([&] { return std::make_unique<OdbcStatement>(connection_, sql); });
    if (statement->ColumnCount() == 0)
      throw com::ComError(E_INVALIDARG, "Only a SELECT query can be prepared: " + sql,
                          kDataSourceSource);
    std::vector<std::string> tables = QueryTables(sql, reader_);
    types->clear();
    for (const std::string& column : columns) types->push_back(DeclaredType(tables, column));
    return statement;
  }

  std::vector<std::string> TableNames() override {
    return Guarded([&] { return connection_.Tables(); });
  }

  // Drivers keep no common account of a view's text.
  std::string ViewQuery(const std::string&) override { return {}; }

 private:
  // The SQL type of a column of one of the tables; "" where no table has the column.
  std::string DeclaredType(const std::vector<std::string>& tables, const std::string& column) {
    if (column.empty()) return {};
    for (const std::string& table : tables)
      // The names are patterns to the driver: the rows are matched by name again here.
      for (const odbc::CatalogColumn& c :
           Guarded([&] { return connection_.Columns(table, column); }))
        if (win::EqualsNoCase(c.table, table) && win::EqualsNoCase(c.column, column))
          return c.typeName;
    return {};
  }

  odbc::Connection connection_;
  SqlReader reader_;
};
}  // namespace

std::shared_ptr<QueryConnection> OdbcQueryConnection(const std::string& connectionText,
                                                     const std::string& shownText) {
  try {
    odbc::Connection connection(connectionText);
    // The designer's queries only read: a driver that can hold the connection to that does.
    connection.PreferReadOnly();
    return std::make_shared<OdbcConnection>(std::move(connection));
  } catch (const odbc::Failure& failure) {
    throw com::ComError(
        E_FAIL,
        "The data source '" + ConnectionTextWithPasswordMasked(shownText) +
            "' cannot be reached: " + WithPasswordValuesMasked(failure.what(), connectionText),
        kDataSourceSource);
  }
}

bool OdbcKnowsDataSource(const std::string& name) {
  return odbc::KnowsDataSource(name);
}

}  // namespace gdb
