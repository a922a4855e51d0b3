// OdbcApi: unixODBC's driver manager, called with the ANSI functions (UTF-8 texts).
#include "datasource/OdbcApi.h"

#include <sql.h>
#include <sqlext.h>
#include <strings.h>

#include <algorithm>
#include <type_traits>

namespace gdb::odbc {

// Wraps the driver manager's C handles in objects that free them and turns refused calls into
// Failure through Check. Connection and its Statements share one Handles, so the link stays open
// until the last of them is gone. A Statement is prepared and described on construction, then
// takes bound values, Execute, Fetch for each row, and one read per column. The assertion is
// needed because the header spells ODBC's types as plain long and short: the address of a Bound's
// length goes to the driver as a SQLLEN pointer.
static_assert(std::is_same_v<SQLLEN, long> && std::is_same_v<SQLSMALLINT, short>);

namespace {

// ODBC's functions take text without const. The pointer is valid only while the string lives and
// stays unchanged.
SQLCHAR* Chars(const std::string& text) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

// The driver's messages about a handle, joined.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  std::string all;
  SQLCHAR state[6] = {};
  SQLCHAR text[1024] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  // Records count from 1 and the loop ends at the first number without one. A message longer than
  // the buffer is cut but still counts as a success, so its beginning is kept.
  for (SQLSMALLINT i = 1;
       SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &length));
       ++i) {
    if (!all.empty()) all += "; ";
    all += reinterpret_cast<const char*>(text);
  }
  return all.empty() ? "the driver gave no reason" : all;
}

// SQL_NO_DATA passes because the end of the rows is no failure; callers that care compare the code
// themselves. The handle must be the one the messages hang on: a statement that could not be
// allocated is reported on its connection.
void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
    throw Failure(std::string(what) + ": " + Diagnostics(type, handle));
}

ValueKind KindOf(SQLSMALLINT type) {
  switch (type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return ValueKind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return ValueKind::Real;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return ValueKind::Bytes;
    default:
      // Dates, times, GUIDs and types unknown here are left to the driver to convert to
      // characters.
      return ValueKind::Text;
  }
}

// The standard name of an SQL type, which reads the same on every server ("int4", "float8" and
// "uuid" do not); texts for types without one.
std::string TypeNameOf(SQLSMALLINT type) {
  switch (type) {
    case SQL_BIT:
      return "BIT";
    case SQL_TINYINT:
      return "TINYINT";
    case SQL_SMALLINT:
      return "SMALLINT";
    case SQL_INTEGER:
      return "INTEGER";
    case SQL_BIGINT:
      return "BIGINT";
    case SQL_REAL:
      return "FLOAT";  // single precision
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return "DOUBLE";
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return "NUMERIC";
    // ODBC 2 and ODBC 3 number the date and time types differently; both codes are listed so that
    // either gives the same name.
    case SQL_TYPE_DATE:
    case SQL_DATE:
      return "DATE";
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      return "DATETIME";
    case SQL_TYPE_TIME:
    case SQL_TIME:
      return "TIME";
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return "BLOB";
    default:
      return "TEXT";
  }
}

// A statement handle for one catalog call, freed on leaving.
struct CatalogStatement {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  explicit CatalogStatement(SQLHDBC dbc) {
    // When this throws, the destructor does not run, and there is no handle to free.
    Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), SQL_HANDLE_DBC, dbc,
          "The driver gave no statement");
  }
  ~CatalogStatement() { SQLFreeHandle(SQL_HANDLE_STMT, stmt); }
  bool Fetch() const {
    SQLRETURN rc = SQLFetch(stmt);
    Check(rc, SQL_HANDLE_STMT, stmt, "The catalog cannot be read");
    return rc != SQL_NO_DATA;
  }
  SQLSMALLINT SmallInt(SQLUSMALLINT column) const {
    SQLSMALLINT value = 0;
    SQLLEN length = 0;
    Check(SQLGetData(stmt, column, SQL_C_SSHORT, &value, 0, &length), SQL_HANDLE_STMT, stmt,
          "The catalog cannot be read");
    return value;
  }
  std::string Text(SQLUSMALLINT column) const {
    char buffer[1024] = {};
    SQLLEN length = 0;
    Check(SQLGetData(stmt, column, SQL_C_CHAR, buffer, sizeof buffer, &length), SQL_HANDLE_STMT,
          stmt, "The catalog cannot be read");
    // For NULL the driver sets only the length, so it has to be tested to tell NULL from data.
    // Here both NULL and an empty name come out as "".
    return length == SQL_NULL_DATA ? std::string() : std::string(buffer);
  }
};
}  // namespace

struct Handles {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connected = false;
  Handles() {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The version must be set before a connection handle is allocated; the driver manager refuses
    // the allocation otherwise.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  }
  // The order matters: a connection handle can be freed only once disconnected, and the
  // environment only after its connections.
  ~Handles() {
    if (connected) SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
  }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
};

Connection::Connection(const std::string& connectionText) : handles_(std::make_shared<Handles>()) {
  SQLCHAR completed[1024];
  SQLSMALLINT completedLength = 0;
  SQLRETURN rc = SQLDriverConnect(handles_->dbc, nullptr, Chars(connectionText), SQL_NTS, completed,
                                  sizeof completed, &completedLength, SQL_DRIVER_NOPROMPT);
  // The flag is still false here, so unwinding frees the handles without disconnecting a link that
  // was never made.
  if (!SQL_SUCCEEDED(rc)) throw Failure(Diagnostics(SQL_HANDLE_DBC, handles_->dbc));
  handles_->connected = true;
}

void Connection::PreferReadOnly() {
  // The result is not checked, so a driver that refuses the attribute leaves the connection
  // usable.
  SQLSetConnectAttr(handles_->dbc, SQL_ATTR_ACCESS_MODE,
                    reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
}

std::string Connection::DbmsName() const {
  char name[256] = {};
  SQLSMALLINT length = 0;
  Check(SQLGetInfo(handles_->dbc, SQL_DBMS_NAME, name, sizeof name, &length), SQL_HANDLE_DBC,
        handles_->dbc, "The driver does not name its database");
  return name;
}

std::vector<std::string> Connection::Tables() const {
  CatalogStatement s(handles_->dbc);
  // "%" matches every name, and the null catalog and schema set no limit. The list of kinds leaves
  // out system tables.
  const std::string all = "%", kinds = "TABLE,VIEW";
  Check(SQLTables(s.stmt, nullptr, 0, nullptr, 0, Chars(all), SQL_NTS, Chars(kinds), SQL_NTS),
        SQL_HANDLE_STMT, s.stmt, "The tables cannot be listed");
  std::vector<std::string> names;
  while (s.Fetch()) names.push_back(s.Text(3));
  return names;
}

std::vector<CatalogColumn> Connection::Columns(const std::string& table,
                                               const std::string& column) const {
  CatalogStatement s(handles_->dbc);
  Check(SQLColumns(s.stmt, nullptr, 0, nullptr, 0, Chars(table), SQL_NTS, Chars(column), SQL_NTS),
        SQL_HANDLE_STMT, s.stmt, "The columns cannot be listed");
  // In the SQLColumns result, 3 is the table name, 4 the column name and 5 the SQL type code. The
  // braces read them from left to right, which suits drivers that hand out columns only in
  // ascending order.
  std::vector<CatalogColumn> columns;
  while (s.Fetch()) columns.push_back({s.Text(3), s.Text(4), TypeNameOf(s.SmallInt(5))});
  return columns;
}

bool KnowsDataSource(const std::string& name) {
  // Listing the names needs only the environment; nothing is connected, so the destructor skips
  // the disconnect.
  Handles handles;
  SQLCHAR found[SQL_MAX_DSN_LENGTH + 1];
  SQLCHAR description[512];
  SQLSMALLINT foundLength = 0, descriptionLength = 0;
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
       SQL_SUCCEEDED(SQLDataSources(handles.env, direction, found, sizeof found, &foundLength,
                                    description, sizeof description, &descriptionLength));
       direction = SQL_FETCH_NEXT)
    if (strcasecmp(reinterpret_cast<const char*>(found), name.c_str()) == 0) return true;
  return false;
}

Statement::Statement(const Connection& connection, const std::string& sql)
    : handles_(connection.handles_) {
  Check(SQLAllocHandle(SQL_HANDLE_STMT, handles_->dbc, &stmt_), SQL_HANDLE_DBC, handles_->dbc,
        "The driver gave no statement");
  Check(SQLPrepare(stmt_, Chars(sql), SQL_NTS), SQL_HANDLE_STMT, stmt_,
        "The query cannot be prepared");
  SQLSMALLINT parameters = 0, columns = 0;
  Check(SQLNumParams(stmt_, &parameters), SQL_HANDLE_STMT, stmt_,
        "The query's parameters are unknown");
  Check(SQLNumResultCols(stmt_, &columns), SQL_HANDLE_STMT, stmt_,
        "The query's fields are unknown");
  // Sized once and never again: the driver keeps the addresses of these elements from binding
  // until execution, and a reallocation would leave them dangling.
  bound_.resize(static_cast<size_t>(std::max<SQLSMALLINT>(parameters, 0)));
  // ODBC counts columns from 1, so column 1 lands in columns_[0]. A statement without a result has
  // 0 columns and leaves the list empty.
  for (SQLUSMALLINT c = 1; c <= columns; ++c) {
    SQLCHAR name[512] = {};
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    Check(
        SQLDescribeCol(stmt_, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable),
        SQL_HANDLE_STMT, stmt_, "The query's fields are unknown");
    columns_.push_back({reinterpret_cast<const char*>(name), TypeNameOf(type), KindOf(type)});
  }
}

// The body runs before handles_ is released, so the statement is freed while its connection still
// exists.
Statement::~Statement() {
  SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

// A null `data` without `isNull` means the value is in the slot's bytes. The driver reads value
// and length only at SQLExecute, so both must sit in bound_, not in locals. An index out of range
// throws std::out_of_range.
void Statement::BindValue(int parameter, short cType, short sqlType, void* data, bool isNull) {
  Bound& b = bound_.at(static_cast<size_t>(parameter));
  SQLULEN size = 1;
  if (isNull) {
    b.length = SQL_NULL_DATA;
  } else if (!data) {
    data = b.bytes.data();
    b.length = static_cast<SQLLEN>(b.bytes.size());
    // The declared size is at least 1 because drivers may reject 0: "abc" gives length 3 and size
    // 3, "" gives length 0 and size 1.
    size = std::max<SQLULEN>(b.bytes.size(), 1);
  } else {
    b.length = 0;
  }
  Check(SQLBindParameter(stmt_, static_cast<SQLUSMALLINT>(parameter + 1), SQL_PARAM_INPUT, cType,
                         sqlType, size, 0, data, std::max<SQLLEN>(b.length, 0), &b.length),
        SQL_HANDLE_STMT, stmt_, "A value cannot be bound");
}

void Statement::BindNull(int parameter) {
  BindValue(parameter, SQL_C_CHAR, SQL_VARCHAR, nullptr, true);
}
void Statement::BindInteger(int parameter, int64_t value) {
  // The address bound is that of the stored copy, since the argument is gone by the time Execute
  // runs. at() checks the index before the unchecked access below.
  bound_.at(static_cast<size_t>(parameter)).integer = value;
  BindValue(parameter, SQL_C_SBIGINT, SQL_BIGINT, &bound_[parameter].integer, false);
}
void Statement::BindReal(int parameter, double value) {
  bound_.at(static_cast<size_t>(parameter)).real = value;
  BindValue(parameter, SQL_C_DOUBLE, SQL_DOUBLE, &bound_[parameter].real, false);
}
void Statement::BindText(int parameter, std::string value) {
  // Stored before binding, because BindValue takes the address of the bytes and a later move could
  // change it.
  bound_.at(static_cast<size_t>(parameter)).bytes = std::move(value);
  BindValue(parameter, SQL_C_CHAR, SQL_VARCHAR, nullptr, false);
}
void Statement::BindBytes(int parameter, std::string bytes) {
  bound_.at(static_cast<size_t>(parameter)).bytes = std::move(bytes);
  BindValue(parameter, SQL_C_BINARY, SQL_VARBINARY, nullptr, false);
}

void Statement::Execute() {
  // A cursor left open by an earlier run would make SQLExecute fail.
  Close();
  SQLRETURN rc = SQLExecute(stmt_);
  Check(rc, SQL_HANDLE_STMT, stmt_, "The query cannot be run");
  // SQL_NO_DATA here means a statement that touched no rows; Fetch then answers false without
  // asking the driver.
  open_ = rc != SQL_NO_DATA;
}

bool Statement::Fetch() {
  if (!open_) return false;
  SQLRETURN rc = SQLFetch(stmt_);
  Check(rc, SQL_HANDLE_STMT, stmt_, "The next row cannot be read");
  return rc != SQL_NO_DATA;
}

void Statement::Close() {
  // SQL_CLOSE drops the cursor and its unread rows but keeps the prepared statement and its
  // bindings, so Execute can follow again.
  if (open_) SQLFreeStmt(stmt_, SQL_CLOSE);
  open_ = false;
}

std::optional<int64_t> Statement::Integer(int column) {
  int64_t value = 0;
  SQLLEN length = 0;
  Check(SQLGetData(stmt_, static_cast<SQLUSMALLINT>(column + 1), SQL_C_SBIGINT, &value, 0, &length),
        SQL_HANDLE_STMT, stmt_, "A value cannot be read");
  // NULL is known only by the length; the value would still be 0, the same as a real zero.
  return length == SQL_NULL_DATA ? std::nullopt : std::optional(value);
}

std::optional<double> Statement::Real(int column) {
  double value = 0;
  SQLLEN length = 0;
  Check(SQLGetData(stmt_, static_cast<SQLUSMALLINT>(column + 1), SQL_C_DOUBLE, &value, 0, &length),
        SQL_HANDLE_STMT, stmt_, "A value cannot be read");
  return length == SQL_NULL_DATA ? std::nullopt : std::optional(value);
}

std::optional<std::string> Statement::Text(int column) {
  return Chunks(column, SQL_C_CHAR);
}
std::optional<std::string> Statement::Bytes(int column) {
  return Chunks(column, SQL_C_BINARY);
}

// A long value comes in parts: each but the last fills the buffer (a text's with its
// terminating zero).
std::optional<std::string> Statement::Chunks(int column, short cType) {
  const size_t terminator = cType == SQL_C_CHAR ? 1 : 0;
  std::string value;
  char buffer[4096];
  SQLLEN length = 0;
  // A text of 10000 bytes takes three calls: the first two report a cut value and add 4095 bytes
  // each, the third succeeds with 1810 left. Bytes need no terminator, so they come as 4096, 4096
  // and 1808.
  while (true) {
    SQLRETURN rc = SQLGetData(stmt_, static_cast<SQLUSMALLINT>(column + 1), cType, buffer,
                              sizeof buffer, &length);
    // Nothing is left to read, so what has been gathered is the value. An empty text instead
    // succeeds with length 0 and gives "", distinct from NULL's nullopt.
    if (rc == SQL_NO_DATA) break;
    Check(rc, SQL_HANDLE_STMT, stmt_, "A value cannot be read");
    if (length == SQL_NULL_DATA) return std::nullopt;
    // `length` is what remained before this call, not what was copied, and may be SQL_NO_TOTAL
    // when the driver cannot tell. It counts the bytes to append only if the rest fitted.
    const bool whole = rc == SQL_SUCCESS && length != SQL_NO_TOTAL &&
                       static_cast<size_t>(length) + terminator <= sizeof buffer;
    value.append(buffer, whole ? static_cast<size_t>(length) : sizeof buffer - terminator);
    if (rc == SQL_SUCCESS) break;
  }
  return value;
}

}  // namespace gdb::odbc
