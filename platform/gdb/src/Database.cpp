// Database: a thin owner of one sqlite3 connection and its statements.
#include "gdb/Database.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>

#include "GeoPackageFunctions.h"
#include "com/ComError.h"
#include "gdb/ResultCodes.h"

namespace gdb {

namespace {
// Reads the connection's latest error message, so it has to be called before another SQLite call
// on that connection replaces it.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw com::ComError(E_FAIL, what + ": " + (db ? sqlite3_errmsg(db) : "no connection"),
                      "Geodatabase");
}

void CheckBound(sqlite3* db, int rc, int index) {
  if (rc != SQLITE_OK) Fail(db, "Binding parameter " + std::to_string(index));
}
}  // namespace

// ---------------------------------------------------------------------------

struct Statement::Private {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  // Finalizing a null statement does nothing, so a Private whose preparation failed can be
  // destroyed as well.
  ~Private() { sqlite3_finalize(stmt); }
};

Statement::Statement(std::unique_ptr<Private> d) : d_(std::move(d)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

// Picks the SQLite storage by the variant's type tag. Indexes start at 1, and the result is the
// statement itself, so calls can be chained.
Statement& Statement::Bind(int index, const com::Variant& value) {
  int rc = SQLITE_OK;
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      rc = sqlite3_bind_null(d_->stmt, index);
      break;
    case VT_I1:
      rc = sqlite3_bind_int(d_->stmt, index, value.cVal);
      break;
    case VT_UI1:
      rc = sqlite3_bind_int(d_->stmt, index, value.bVal);
      break;
    case VT_I2:
      rc = sqlite3_bind_int(d_->stmt, index, value.iVal);
      break;
    case VT_UI2:
      rc = sqlite3_bind_int(d_->stmt, index, value.uiVal);
      break;
    case VT_I4:
    case VT_INT:
      rc = sqlite3_bind_int(d_->stmt, index, value.lVal);
      break;
    case VT_UI4:
    case VT_UINT:
      // The unsigned 32-bit range passes that of int: 4294967295 would turn into -1 if bound with
      // sqlite3_bind_int.
      rc = sqlite3_bind_int64(d_->stmt, index, value.ulVal);
      break;
    case VT_I8:
      rc = sqlite3_bind_int64(d_->stmt, index, value.llVal);
      break;
    case VT_BOOL:
      // COM's true is -1; it is stored as 1, the value SQLite's own comparisons give.
      rc = sqlite3_bind_int(d_->stmt, index, value.boolVal ? 1 : 0);
      break;
    case VT_R4:
      rc = sqlite3_bind_double(d_->stmt, index, value.fltVal);
      break;
    case VT_R8:
    case VT_DATE:
      // A date is stored as its plain number of days, so it reads back as a floating-point value
      // and not as a date.
      rc = sqlite3_bind_double(d_->stmt, index, value.dblVal);
      break;
    case VT_BSTR:
      // The length is passed in bytes, so text with a zero character inside is kept whole.
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the variant may go away before the
      // statement runs.
      rc = sqlite3_bind_text(d_->stmt, index, value.bstrVal.c_str(),
                             static_cast<int>(value.bstrVal.str().size()), SQLITE_TRANSIENT);
      break;
    default:
      // Of the arrays only one of bytes is taken, copied out element by element and bound as a
      // blob. A null array falls through to the type mismatch.
      if (value.vt == (VT_ARRAY | VT_UI1) && value.parray) {
        std::vector<uint8_t> bytes(value.parray->ElementCount());
        for (uint32_t i = 0; i < bytes.size(); ++i) {
          com::Variant element;
          value.parray->GetElement({static_cast<int32_t>(i)}, &element);
          bytes[i] = element.bVal;
        }
        return BindBlob(index, bytes);
      }
      throw com::ComError(kTypeMismatch, "A value of this type cannot be stored", "Geodatabase");
  }
  CheckBound(d_->db, rc, index);
  return *this;
}

// SQLite copies the bytes before this returns, so the vector may be changed or freed at once.
Statement& Statement::BindBlob(int index, const std::vector<uint8_t>& bytes) {
  CheckBound(d_->db,
             sqlite3_bind_blob(d_->stmt, index, bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_TRANSIENT),
             index);
  return *this;
}

// Binds without a copy: the bytes must stay alive and unchanged until the parameter is bound
// again, Reset clears it or the statement is destroyed. BindBlob is the one to use for a
// temporary.
Statement& Statement::BindBlobInPlace(int index, std::span<const uint8_t> bytes) {
  CheckBound(d_->db,
             sqlite3_bind_blob(d_->stmt, index, bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_STATIC),
             index);
  return *this;
}

Statement& Statement::BindInt64(int index, int64_t value) {
  CheckBound(d_->db, sqlite3_bind_int64(d_->stmt, index, value), index);
  return *this;
}

Statement& Statement::BindDouble(int index, double value) {
  CheckBound(d_->db, sqlite3_bind_double(d_->stmt, index, value), index);
  return *this;
}

Statement& Statement::BindText(int index, std::string_view text) {
  CheckBound(d_->db,
             sqlite3_bind_text(d_->stmt, index, text.data(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT),
             index);
  return *this;
}

// The counterpart of BindBlobInPlace for text: the caller's characters must outlive the binding.
// They need no terminating zero, since the length is given.
Statement& Statement::BindTextInPlace(int index, std::string_view text) {
  CheckBound(
      d_->db,
      sqlite3_bind_text(d_->stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC),
      index);
  return *this;
}

// The first value goes to parameter 1. Parameters beyond the end of the list keep what they had,
// which is NULL on a fresh statement; more values than parameters fail in Bind.
Statement& Statement::BindAll(const std::vector<com::Variant>& values) {
  for (size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i + 1), values[i]);
  return *this;
}

// This is the largest parameter index, not the number of places: a statement whose only parameter
// is ?3 gives 3.
int Statement::ParameterCount() const {
  return sqlite3_bind_parameter_count(d_->stmt);
}

// True means that a row is ready for the column methods, false that the statement has finished.
// Any other result throws, lock timeouts and constraint violations included.
bool Statement::Step() {
  int rc = sqlite3_step(d_->stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(d_->db, "Running statement");
}

// Steps to the end and drops any rows, since a statement has done all its work only when Step
// returns false.
void Statement::Run() {
  while (Step()) {
  }
}

// Makes the statement ready to run again. sqlite3_reset alone would keep the old values, so they
// are cleared too, and a parameter not bound again is NULL. Its return code only repeats the
// failure of the last step, which Step has already thrown.
void Statement::Reset() {
  sqlite3_reset(d_->stmt);
  sqlite3_clear_bindings(d_->stmt);
}

int Statement::ColumnCount() const {
  return sqlite3_column_count(d_->stmt);
}

std::string Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(d_->stmt, column);
  return name ? name : "";
}

// Only a column taken straight from a table has a declared type; an expression such as a + 1 gives
// an empty string.
std::string Statement::ColumnDeclaredType(int column) const {
  const char* type = sqlite3_column_decltype(d_->stmt, column);
  return type ? type : "";
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(d_->stmt, column) == SQLITE_NULL;
}

int64_t Statement::Int64(int column) const {
  return sqlite3_column_int64(d_->stmt, column);
}

double Statement::Double(int column) const {
  return sqlite3_column_double(d_->stmt, column);
}

// NULL and empty text both come back as an empty string; IsNull tells them apart.
std::string Statement::Text(int column) const {
  // The text is fetched before its size: the fetch may convert the value, and sqlite3_column_bytes
  // then gives the length of the converted form.
  const unsigned char* text = sqlite3_column_text(d_->stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(d_->stmt, column)));
}

std::vector<uint8_t> Statement::Blob(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(d_->stmt, column));
  int size = sqlite3_column_bytes(d_->stmt, column);
  return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>{};
}

// The view points into SQLite's own memory: it ends with the next Step or Reset, with the
// statement, or when the same column is read in another form. Blob gives a copy that lasts. NULL
// and an empty blob both give an empty span.
std::span<const uint8_t> Statement::BlobView(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(d_->stmt, column));
  return data ? std::span<const uint8_t>(
                    data, static_cast<size_t>(sqlite3_column_bytes(d_->stmt, column)))
              : std::span<const uint8_t>();
}

// Goes by the type of the value in this row, not by the column's declared type, so one column can
// give different variant types from row to row.
com::Variant Statement::Value(int column) const {
  switch (sqlite3_column_type(d_->stmt, column)) {
    case SQLITE_NULL:
      return com::Variant::Null();
    case SQLITE_INTEGER: {
      int64_t v = Int64(column);
      // Integers that fit come back as 32-bit: 2147483647 does, 2147483648 becomes a 64-bit
      // variant. Callers must expect both from the same column.
      if (v >= INT32_MIN && v <= INT32_MAX) return com::Variant(static_cast<int32_t>(v));
      return com::Variant::Int64(v);
    }
    case SQLITE_FLOAT:
      return com::Variant(Double(column));
    case SQLITE_BLOB: {
      std::vector<uint8_t> bytes = Blob(column);
      auto array = com::SafeArray::Create1D(VT_UI1, static_cast<uint32_t>(bytes.size()));
      for (uint32_t i = 0; i < bytes.size(); ++i) {
        array->PutElement({static_cast<int32_t>(i)}, com::Variant(bytes[i]));
      }
      return com::Variant(std::move(array));
    }
    default:
      return com::Variant(Text(column));
  }
}

bool Statement::IsReadOnly() const {
  return sqlite3_stmt_readonly(d_->stmt) != 0;
}

// ---------------------------------------------------------------------------

struct Database::Private {
  sqlite3* db = nullptr;
  std::string path;
  std::map<std::string, Statement, std::less<>> kept;  // Kept's, by their text
  ~Private() {
    // The kept statements are finalized before the connection closes. sqlite3_close_v2 also
    // accepts statements still held elsewhere: the connection then lingers until the last of them
    // is finalized.
    kept.clear();
    sqlite3_close_v2(db);
  }
};

Database::Database(std::unique_ptr<Private> d) : d_(std::move(d)) {}
Database::~Database() = default;

// Opens for reading and writing, and makes a missing file only when create is set. The settings
// below belong to the connection, so they are made anew at each opening.
std::shared_ptr<Database> Database::Open(const std::string& path, bool create) {
  // SQLite counts every allocation it makes under a lock of its own, for figures nothing here
  // reads. It takes the setting only before its first use; later it refuses it, harmlessly.
  static std::once_flag uncounted;
  std::call_once(uncounted, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  auto d = std::make_unique<Private>();
  d->path = path;
  // A connection serves one thread at a time: SQLite need not lock it around every call (a bind,
  // a step, a column read), which costs as much as binding a number.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  // SQLite usually hands back a connection even when opening fails: it carries the message, and d
  // closes it as the exception leaves.
  if (sqlite3_open_v2(path.c_str(), &d->db, flags, nullptr) != SQLITE_OK) {
    std::string message = d->db ? sqlite3_errmsg(d->db) : "out of memory";
    throw com::ComError(E_FAIL, "Cannot open the geodatabase '" + path + "': " + message,
                        "Geodatabase");
  }
  sqlite3_extended_result_codes(d->db, 1);
  // A lock held by another connection is waited for up to 2 seconds before a statement fails as
  // busy.
  sqlite3_busy_timeout(d->db, 2000);
  AddGeoPackageFunctions(d->db);
  // Statement and savepoint journals and sorts go to temporary files past a small size: in memory
  // they grow with a write (a savepoint's journal by every page it changes that was there before),
  // and SQLite sorts an index's keys all at once, one allocation each.
  sqlite3_exec(d->db, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr);
  // A new file's pages are 8 KB: a large write reaches the file, and reads back what its cache
  // let go, in fewer calls than with SQLite's 4 KB, for the same cache in bytes. An existing
  // file keeps its own.
  if (create) sqlite3_exec(d->db, "PRAGMA page_size = 8192", nullptr, nullptr, nullptr);
  // From here on the Database owns the connection and d is empty, so the check below goes through
  // database, which also closes it on failure.
  auto database = std::shared_ptr<Database>(new Database(std::move(d)));
  // A file that is not a database fails here rather than at the first query.
  if (sqlite3_exec(database->d_->db, "PRAGMA schema_version", nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    throw com::ComError(
        E_FAIL, "Cannot open the geodatabase '" + path + "': " + sqlite3_errmsg(database->d_->db),
        "Geodatabase");
  return database;
}

const std::string& Database::Path() const {
  return d_->path;
}

void Database::Execute(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(d_->db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw com::ComError(E_FAIL, "Cannot run '" + sql + "': " + message, "Geodatabase");
  }
}

// Runs a statement from the kept set, for SQL that is repeated often. It takes no values, and any
// rows are passed over.
void Database::RunKept(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  try {
    stmt = Kept(sql).d_->stmt;
  } catch (const com::ComError&) {
    throw com::ComError(E_FAIL, "Cannot run '" + sql + "': " + sqlite3_errmsg(d_->db),
                        "Geodatabase");
  }
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  // The message is copied before the reset, which can change the connection's error state. The
  // reset comes before the throw, so that the kept statement does not stay active and hold its
  // locks.
  const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(d_->db);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE)
    throw com::ComError(E_FAIL, "Cannot run '" + sql + "': " + message, "Geodatabase");
}

// Prepares each distinct text once and hands out the same statement from then on, reset and
// without bindings. The reference stays valid as others are added, but asking for the same text
// again resets it under whoever is still using it.
Statement& Database::Kept(const std::string& sql) {
  auto found = d_->kept.find(sql);
  if (found == d_->kept.end()) found = d_->kept.emplace(sql, Prepare(sql)).first;
  found->second.Reset();
  return found->second;
}

void Database::CreateIndex(const std::string& sql) {
  // SQLite sorts runs as large as the page cache in memory, then merges them from their files:
  // runs of 2 MB sort faster than larger ones (measured) and hold less.
  constexpr const char* kSortInSmallRuns = "PRAGMA cache_size = -2048";
  Statement cache = Prepare("PRAGMA cache_size");
  const int64_t cacheSize = cache.Step() ? cache.Int64(0) : 0;
  // Ends the read, so that this statement is not still active while the index is built.
  cache.Reset();
  const std::string restore = "PRAGMA cache_size = " + std::to_string(cacheSize);
  Execute(kSortInSmallRuns);
  try {
    Execute(sql);
  } catch (const com::ComError&) {
    Execute(restore);
    throw;
  }
  Execute(restore);
}

Statement Database::Prepare(const std::string& sql) {
  return Prepare(sql, nullptr);
}

namespace {
// SQLite calls this while it compiles a statement, once for each access it finds. Only column
// reads are noted, and a column used twice may be listed twice; SQLITE_OK lets every action
// through.
int RecordRead(void* data, int action, const char* table, const char* column, const char*,
               const char*) {
  if (action == SQLITE_READ && table && column)
    static_cast<std::vector<std::pair<std::string, std::string>>*>(data)->emplace_back(table,
                                                                                       column);
  return SQLITE_OK;
}
}  // namespace

// With columnsRead given, also appends the table and column pairs that the statement reads, as
// found while compiling; nothing has to be run for that.
Statement Database::Prepare(const std::string& sql,
                            std::vector<std::pair<std::string, std::string>>* columnsRead) {
  if (columnsRead) sqlite3_set_authorizer(d_->db, RecordRead, columnsRead);
  // Takes the authorizer off on every way out, the exceptions below included: left in place, it
  // would go on writing to the caller's vector during later preparations.
  struct ClearAuthorizer {
    sqlite3* db;
    bool active;
    ~ClearAuthorizer() {
      if (active) sqlite3_set_authorizer(db, nullptr, nullptr);
    }
  } clear{d_->db, columnsRead != nullptr};
  auto s = std::make_unique<Statement::Private>();
  s->db = d_->db;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(d_->db, sql.c_str(), static_cast<int>(sql.size()), &s->stmt, &tail) !=
      SQLITE_OK)
    Fail(d_->db, "Preparing '" + sql + "'");
  // Text with only spaces or comments compiles to no statement at all and without an error, hence
  // the separate test. The loop below then lets "SELECT 1; " pass and refuses "SELECT 1; SELECT 2"
  // at its second S.
  if (!s->stmt) throw com::ComError(E_INVALIDARG, "The statement is empty", "Geodatabase");
  // One statement only: a second one after a ';' would never run.
  for (; tail && *tail; ++tail)
    if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';')
      throw com::ComError(E_INVALIDARG, "Only one statement can be prepared", "Geodatabase");
  return Statement(std::move(s));
}

void Database::Run(const std::string& sql, const std::vector<com::Variant>& values) {
  Statement statement = Prepare(sql);
  statement.BindAll(values);
  statement.Run();
}

int64_t Database::LastInsertRowId() const {
  return sqlite3_last_insert_rowid(d_->db);
}

// Counts the rows of the latest INSERT, UPDATE or DELETE to finish on this connection; other
// statements leave the number as it was.
int64_t Database::Changes() const {
  return sqlite3_changes(d_->db);
}

// SQLite turns autocommit off from BEGIN, or from an outermost SAVEPOINT, until the commit or
// rollback.
bool Database::InTransaction() const {
  return sqlite3_get_autocommit(d_->db) == 0;
}

bool Database::ReadOnly() const {
  return sqlite3_db_readonly(d_->db, "main") == 1;
}

// Views count as well. The comparison is exact, so "Roads" does not find "roads". The cast is
// there because Prepare is not const.
bool Database::TableExists(const std::string& table) const {
  Statement s = const_cast<Database*>(this)->Prepare(
      "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?");
  s.Bind(1, com::Variant(table));
  return s.Step();
}

// The result is empty both when the column is not found and when it was declared without a type.
std::string Database::DeclaredType(const std::string& table, const std::string& column) {
  Statement s = Prepare("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
  s.Bind(1, com::Variant(table)).Bind(2, com::Variant(column));
  return s.Step() ? s.Text(0) : std::string();
}

// Doubles each quote inside the name, so a"b becomes "a""b" and stays one identifier, whatever
// spaces or keywords it holds.
std::string Database::QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace gdb
