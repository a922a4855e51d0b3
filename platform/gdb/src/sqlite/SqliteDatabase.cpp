// The SQLite backend: a thin owner of one sqlite3 connection and its statements.
#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "com/ComError.h"
#include "database/DatabaseBackend.h"
#include "database/ErrorSources.h"
#include "sqlite/GeoPackageFunctions.h"
#include "win/FileToOpen.h"

namespace gdb {

namespace {
// How long a write waits while another program writes the file, before it is said to be held.
constexpr int kBusyWaitMilliseconds = 3000;

// Why the last call on `db` failed, in SQLite's words; a file another program holds for its
// writing is said so, as SQLite's "database is locked" does not.
std::string ErrorText(sqlite3* db) {
  if (!db) return "no connection";
  if ((sqlite3_errcode(db) & 0xff) == SQLITE_BUSY)
    return std::string(sqlite3_errmsg(db)) + ": another program is writing the geodatabase";
  return sqlite3_errmsg(db);
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw com::ComError(E_FAIL, what + ": " + ErrorText(db), kGeodatabaseSource);
}

void CheckBound(sqlite3* db, int rc, int index) {
  if (rc != SQLITE_OK) Fail(db, "Binding parameter " + std::to_string(index));
}

class SqliteStatement final : public StatementBackend {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~SqliteStatement() override { sqlite3_finalize(stmt_); }

  void BindNull(int index) override { CheckBound(db_, sqlite3_bind_null(stmt_, index), index); }
  void BindInt64(int index, int64_t value) override {
    CheckBound(db_, sqlite3_bind_int64(stmt_, index, value), index);
  }
  void BindDouble(int index, double value) override {
    CheckBound(db_, sqlite3_bind_double(stmt_, index, value), index);
  }
  void BindText(int index, std::string_view text, bool copy) override {
    CheckBound(db_,
               sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                 copy ? SQLITE_TRANSIENT : SQLITE_STATIC),
               index);
  }
  void BindBlob(int index, std::span<const uint8_t> bytes, bool copy) override {
    CheckBound(db_,
               sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()),
                                 copy ? SQLITE_TRANSIENT : SQLITE_STATIC),
               index);
  }
  int ParameterCount() const override { return sqlite3_bind_parameter_count(stmt_); }

  bool Step() override {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "Running statement");
  }
  void Reset() override {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  void ResetKeepingParameters() override { sqlite3_reset(stmt_); }

  int ColumnCount() const override { return sqlite3_column_count(stmt_); }
  std::string ColumnName(int column) const override {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
  }
  std::string ColumnDeclaredType(int column) const override {
    const char* type = sqlite3_column_decltype(stmt_, column);
    return type ? type : "";
  }
  ColumnKind Kind(int column) const override {
    switch (sqlite3_column_type(stmt_, column)) {
      case SQLITE_NULL:
        return ColumnKind::Null;
      case SQLITE_INTEGER:
        return ColumnKind::Integer;
      case SQLITE_FLOAT:
        return ColumnKind::Real;
      case SQLITE_BLOB:
        return ColumnKind::Blob;
      default:
        return ColumnKind::Text;
    }
  }
  int64_t Int64(int column) const override { return sqlite3_column_int64(stmt_, column); }
  double Double(int column) const override { return sqlite3_column_double(stmt_, column); }
  std::string Text(int column) const override {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
  }
  std::span<const uint8_t> BlobView(int column) const override {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    return data ? std::span<const uint8_t>(data,
                                           static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::span<const uint8_t>();
  }
  bool IsReadOnly() const override { return sqlite3_stmt_readonly(stmt_) != 0; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

int RecordRead(void* data, int action, const char* table, const char* column, const char*,
               const char*) {
  if (action == SQLITE_READ && table && column)
    static_cast<std::vector<std::pair<std::string, std::string>>*>(data)->emplace_back(table,
                                                                                       column);
  return SQLITE_OK;
}

// `path` with its folder resolved: SQLite refuses a link anywhere in a path it may not follow,
// where only the file's own name is meant.
std::string WithFolderResolved(const std::string& path) {
  const std::filesystem::path file(path);
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::canonical(file.has_parent_path() ? file.parent_path() : ".", error);
  return error ? path : (folder / file.filename()).string();
}

class SqliteBackend final : public DatabaseBackend {
 public:
  SqliteBackend(std::string path, bool followLink)
      : path_(std::move(path)), followLink_(followLink) {}
  ~SqliteBackend() override { sqlite3_close_v2(db_); }

  // Opens the file; throws com::ComError.
  void Open(bool create) {
    // Said before SQLite looks: it would make a missing link target wherever the link leads.
    RequireFileToOpen(path_);
    // A connection serves one thread at a time: SQLite need not lock it around every call (a
    // bind, a step, a column read), which costs as much as binding a number.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    // SQLite then opens the file with O_NOFOLLOW: a link put in place meanwhile is refused too.
    if (!followLink_) flags |= SQLITE_OPEN_NOFOLLOW;
    const std::string opened = followLink_ ? path_ : WithFolderResolved(path_);
    if (sqlite3_open_v2(opened.c_str(), &db_, flags, nullptr) != SQLITE_OK)
      throw com::ComError(E_FAIL,
                          "Cannot open the geodatabase '" + path_ + "': " +
                              (!db_ ? "out of memory"
                               : sqlite3_extended_errcode(db_) == SQLITE_CANTOPEN_SYMLINK
                                   ? "it is a link, which is not followed"
                                   : sqlite3_errmsg(db_)),
                          kGeodatabaseSource);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyWaitMilliseconds);
    AddGeoPackageFunctions(db_);
    // Statement and savepoint journals and sorts go to temporary files past a small size: in
    // memory they grow with a write (a savepoint's journal by every page it changes that was
    // there before), and SQLite sorts an index's keys all at once, one allocation each.
    sqlite3_exec(db_, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr);
    // A new file's pages are 8 KB: a large write reaches the file, and reads back what its cache
    // let go, in fewer calls than with SQLite's 4 KB, for the same cache in bytes. An existing
    // file keeps its own.
    if (create) sqlite3_exec(db_, "PRAGMA page_size = 8192", nullptr, nullptr, nullptr);
    // A file that is not a database fails here rather than at the first query.
    if (sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK)
      throw com::ComError(E_FAIL,
                          "Cannot open the geodatabase '" + path_ + "': " + sqlite3_errmsg(db_),
                          kGeodatabaseSource);
  }

  const std::string& Path() const override { return path_; }

  void Execute(const std::string& sql) override {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? ErrorText(db_) : "unknown error";
      sqlite3_free(error);
      throw com::ComError(E_FAIL, "Cannot run '" + sql + "': " + message, kGeodatabaseSource);
    }
  }

  std::unique_ptr<StatementBackend> Prepare(
      const std::string& sql, bool,
      std::vector<std::pair<std::string, std::string>>* columnsRead) override {
    if (columnsRead) sqlite3_set_authorizer(db_, RecordRead, columnsRead);
    struct ClearAuthorizer {
      sqlite3* db;
      bool active;
      ~ClearAuthorizer() {
        if (active) sqlite3_set_authorizer(db, nullptr, nullptr);
      }
    } clear{db_, columnsRead != nullptr};
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) !=
        SQLITE_OK)
      Fail(db_, "Preparing '" + sql + "'");
    auto statement = std::make_unique<SqliteStatement>(db_, stmt);
    if (!stmt) throw com::ComError(E_INVALIDARG, "The statement is empty", kGeodatabaseSource);
    // One statement only: a second one after a ';' would never run.
    for (; tail && *tail; ++tail)
      if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';')
        throw com::ComError(E_INVALIDARG, "Only one statement can be prepared", kGeodatabaseSource);
    return statement;
  }

  std::string LastError() const override { return ErrorText(db_); }

  void CreateIndex(const std::string& sql) override {
    // SQLite sorts runs as large as the page cache in memory, then merges them from their files:
    // runs of 2 MB sort faster than larger ones (measured) and hold less.
    constexpr const char* kSortInSmallRuns = "PRAGMA cache_size = -2048";
    const std::string restore = "PRAGMA cache_size = " + std::to_string(Pragma("cache_size"));
    Execute(kSortInSmallRuns);
    try {
      Execute(sql);
    } catch (const com::ComError&) {
      Execute(restore);
      throw;
    }
    Execute(restore);
  }

  std::string DeclaredType(const std::string& table, const std::string& column) override {
    auto s = Prepare("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", false,
                     nullptr);
    s->BindText(1, table, false);
    s->BindText(2, column, false);
    return s->Step() ? s->Text(0) : std::string();
  }

  int64_t LastInsertRowId() override { return sqlite3_last_insert_rowid(db_); }
  int64_t Changes() const override { return sqlite3_changes(db_); }
  bool InTransaction() const override { return sqlite3_get_autocommit(db_) == 0; }
  bool ReadOnly() override { return sqlite3_db_readonly(db_, "main") == 1; }
  // A transaction that has read cannot wait for another program's write to end: SQLite refuses
  // its first write at once, as waiting could deadlock. Taking the write lock as it begins lets
  // the busy wait apply. A file that can only be read takes no write lock.
  const char* BeginWriting() override { return ReadOnly() ? "BEGIN" : "BEGIN IMMEDIATE"; }

  bool TableExists(const std::string& table) override {
    auto s = Prepare("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?",
                     false, nullptr);
    s->BindText(1, table, false);
    return s->Step();
  }

  // SQLite ends a transaction itself on an I/O error (a full disk) part way through a commit,
  // and may leave the file partly written beside a hot journal, which the connection that failed
  // does not play back. A connection of its own opened here does, so that the file is whole
  // before anyone hears it is as it was; when it cannot, the caller hears that the file waits
  // for its recovery.
  void PutBackAfterFailedWrite() override {
    try {
      SqliteBackend(path_, followLink_).Open(false);
    } catch (const com::ComError& error) {
      throw com::ComError(E_FAIL,
                          "The geodatabase '" + path_ +
                              "' holds part of a failed write, which is taken back the next time "
                              "it is opened for writing: " +
                              error.Description(),
                          kGeodatabaseSource);
    }
  }

 private:
  int64_t Pragma(const char* name) {
    auto s = Prepare(std::string("PRAGMA ") + name, false, nullptr);
    return s->Step() ? s->Int64(0) : 0;
  }

  std::string path_;
  bool followLink_;
  sqlite3* db_ = nullptr;
};

std::shared_ptr<DatabaseBackend> OpenBackend(const std::string& path, bool create,
                                             bool followLink) {
  // SQLite counts every allocation it makes under a lock of its own, for figures nothing here
  // reads. It takes the setting only before its first use; later it refuses it, harmlessly.
  static std::once_flag uncounted;
  std::call_once(uncounted, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  auto backend = std::make_unique<SqliteBackend>(path, followLink);
  backend->Open(create);
  return backend;
}

}  // namespace

void RequireFileToOpen(const std::string& path) {
  if (const std::string reason = win::NoFileToOpen(path); !reason.empty())
    throw com::ComError(E_FAIL, "Cannot open the geodatabase '" + path + "': " + reason,
                        kGeodatabaseSource);
}

std::shared_ptr<DatabaseBackend> OpenSqliteBackend(const std::string& path, bool create) {
  return OpenBackend(path, create, true);
}

std::shared_ptr<DatabaseBackend> OpenSqliteBackendNoFollow(const std::string& path) {
  return OpenBackend(path, false, false);
}

}  // namespace gdb
