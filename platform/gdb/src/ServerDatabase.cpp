// The PostgreSQL backend: one libpq connection. Values travel as bound parameters in the server's
// text form (blobs as bytes); rows come back as text and are read as the kinds SQLite gives.
#include <libpq-fe.h>

#include <charconv>
#include <optional>
#include <utility>

#include "ConnectionText.h"
#include "DatabaseBackend.h"
#include "ErrorSources.h"
#include "ServerSql.h"
#include "com/ComError.h"
#include "gdb/Database.h"

namespace gdb {

namespace {

// The server's numbers of the built-in types (pg_type.oid), which never change.
constexpr Oid kUntyped = 0, kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// The client library's message on one line.
std::string OneLine(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  for (size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at))
    message.replace(at, 1, "; ");
  return message;
}

// Where a connection goes, for messages: "host:port", database and user.
std::string Whom(const ServerConnection& connection, pg_conn* conn) {
  const char* user = conn ? PQuser(conn) : nullptr;
  return "the PostgreSQL server at " + connection.host + ":" + std::to_string(connection.port) +
         " (database '" + connection.database + "') as user '" +
         (user ? std::string(user) : connection.user) + "'";
}

// The server would read a text cut at a NUL.
void RequireWholeText(std::string_view text, const char* what) {
  if (text.find('\0') != std::string_view::npos)
    throw com::ComError(E_INVALIDARG, std::string(what) + " holds a NUL character",
                        kGeodatabaseSource);
}

struct ResultDeleter {
  void operator()(pg_result* result) const { PQclear(result); }
};
using Result = std::unique_ptr<pg_result, ResultDeleter>;

class ServerBackend final : public DatabaseBackend,
                            public std::enable_shared_from_this<ServerBackend> {
 public:
  ServerBackend(pg_conn* conn, const ServerConnection& connection)
      : conn_(conn), path_(ServerConnectionText(connection)) {}
  ~ServerBackend() override { PQfinish(conn_); }

  pg_conn* Connection() const { return conn_; }

  // Takes a result: throws com::ComError "<what>: <the server's message>" when the statement
  // failed, and when a COMMIT (`commits`) was answered by a rollback.
  Result Checked(pg_result* raw, const std::string& what, bool commits) {
    Result result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
      const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
      lastError_ = primary ? primary : OneLine(PQerrorMessage(conn_));
      throw com::ComError(E_FAIL, what + ": " + lastError_, kGeodatabaseSource);
    }
    const std::string tag = PQcmdStatus(raw);
    if (commits && tag == "ROLLBACK") {
      lastError_ = "the transaction was rolled back, since a statement in it had failed";
      throw com::ComError(E_FAIL, what + ": " + lastError_, kGeodatabaseSource);
    }
    for (const std::string writing : {"INSERT ", "UPDATE ", "DELETE ", "MERGE "})
      if (tag.rfind(writing, 0) == 0) changes_ = std::stoll(PQcmdTuples(raw));
    return result;
  }

  // Runs a statement of this backend's own with text values.
  Result Query(const std::string& sql, const std::vector<std::string>& values = {}) {
    std::vector<const char*> texts;
    for (const std::string& value : values) {
      RequireWholeText(value, "A value");
      texts.push_back(value.c_str());
    }
    return Checked(PQexecParams(conn_, sql.c_str(), static_cast<int>(texts.size()), nullptr,
                                texts.data(), nullptr, nullptr, 0),
                   "Running '" + sql + "'", false);
  }

  // The declaration of a table's column, from the numbers a result gives them.
  std::string ColumnDeclaration(Oid table, int column) {
    Result type = Query(
        "SELECT format_type(atttypid, atttypmod) FROM pg_catalog.pg_attribute"
        " WHERE attrelid = $1 AND attnum = $2",
        {std::to_string(table), std::to_string(column)});
    return PQntuples(type.get()) ? SqliteDeclarationOf(PQgetvalue(type.get(), 0, 0)) : "";
  }

  const std::string& Path() const override { return path_; }

  void Execute(const std::string& sql) override {
    RequireWholeText(sql, "An SQL text");
    Checked(PQexec(conn_, sql.c_str()), "Cannot run '" + sql + "'", IsCommit(sql));
  }

  std::unique_ptr<StatementBackend> Prepare(
      const std::string& sql, bool kept,
      std::vector<std::pair<std::string, std::string>>*) override;

  std::string LastError() const override { return lastError_; }

  void CreateIndex(const std::string& sql) override { Execute(sql); }

  std::string DeclaredType(const std::string& table, const std::string& column) override {
    Result type = Query(
        "SELECT format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a"
        " JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
        " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = current_schema() AND c.relname = $1 AND lower(a.attname) = lower($2)"
        " AND a.attnum > 0 AND NOT a.attisdropped",
        {table, column});
    return PQntuples(type.get()) ? SqliteDeclarationOf(PQgetvalue(type.get(), 0, 0)) : "";
  }

  int64_t LastInsertRowId() override {
    throw com::ComError(E_NOTIMPL,
                        "A PostgreSQL server keeps no row ids: the INSERT gives its new key with "
                        "RETURNING",
                        kGeodatabaseSource);
  }
  int64_t Changes() const override { return changes_; }
  bool InTransaction() const override {
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
  }
  bool ReadOnly() override {
    Result setting = Query("SELECT current_setting('transaction_read_only')");
    return std::string_view(PQgetvalue(setting.get(), 0, 0)) == "on";
  }
  bool TableExists(const std::string& table) override {
    Result found = Query(
        "SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n"
        " ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = $1"
        " AND c.relkind IN ('r', 'v', 'm', 'p', 'f')",
        {table});
    return PQntuples(found.get()) > 0;
  }
  // The server takes back a failed transaction itself, and a lost connection's.
  void PutBackAfterFailedWrite() override {}

 private:
  pg_conn* conn_;
  std::string path_;
  std::string lastError_;
  int64_t changes_ = 0;
  int kept_ = 0;  // kept statements named so far
};

class ServerStatement final : public StatementBackend {
 public:
  ServerStatement(std::shared_ptr<ServerBackend> server, ServerStatementText read, bool commits,
                  std::string keptName)
      : server_(std::move(server)),
        read_(std::move(read)),
        commits_(commits),
        keptName_(std::move(keptName)),
        parameters_(static_cast<size_t>(read_.parameters)) {}

  void BindNull(int index) override { Parameter(index) = {}; }
  void BindInt64(int index, int64_t value) override {
    Parameter(index) = {false, kInt8, 0, std::to_string(value), {}};
  }
  void BindDouble(int index, double value) override {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    Parameter(index) = {false, kFloat8, 0, std::string(text, end), {}};
  }
  // A text goes untyped, as a literal does, so the server reads it as the column's type. The
  // server keeps a copy either way.
  void BindText(int index, std::string_view text, bool) override {
    Bound& bound = Parameter(index);
    RequireWholeText(text, "A value");
    bound = {false, kUntyped, 0, std::string(text), {}};
  }
  void BindBlob(int index, std::span<const uint8_t> bytes, bool copy) override {
    Bound& bound = Parameter(index);
    if (!bytes.data())
      bound = {};
    else if (copy)
      bound = {false, kBytea, 1, std::string(bytes.begin(), bytes.end()), {}};
    else
      bound = {false, kBytea, 1, {}, bytes};
  }
  int ParameterCount() const override { return read_.parameters; }

  bool Step() override {
    if (done_) result_.reset();  // a new run, as SQLite starts one after the last row
    done_ = false;
    if (!result_) {
      Run();
      row_ = -1;
    }
    decoded_.assign(static_cast<size_t>(PQnfields(result_.get())), std::nullopt);
    if (++row_ < PQntuples(result_.get())) return true;
    done_ = true;
    return false;
  }
  void Reset() override {
    result_.reset();
    row_ = -1;
    done_ = false;
    for (Bound& bound : parameters_) bound = {};
  }

  int ColumnCount() const override { return PQnfields(Description()); }
  std::string ColumnName(int column) const override {
    const char* name = PQfname(Description(), column);
    return name ? name : "";
  }
  // From the table the column comes from; "" for an expression.
  std::string ColumnDeclaredType(int column) const override {
    pg_result* description = Description();
    const Oid table = PQftable(description, column);
    return table == InvalidOid
               ? std::string()
               : server_->ColumnDeclaration(table, PQftablecol(description, column));
  }
  ColumnKind Kind(int column) const override {
    if (!OnRow() || PQgetisnull(result_.get(), row_, column)) return ColumnKind::Null;
    switch (PQftype(result_.get(), column)) {
      case kBool:
      case kInt2:
      case kInt4:
      case kInt8:
      case kOid:
        return ColumnKind::Integer;
      case kFloat4:
      case kFloat8:
      case kNumeric:
        return ColumnKind::Real;
      case kBytea:
        return ColumnKind::Blob;
      default:
        return ColumnKind::Text;
    }
  }
  int64_t Int64(int column) const override {
    const std::string_view text = Raw(column);
    if (IsBool(column)) return text == "t" ? 1 : 0;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    return static_cast<int64_t>(Double(column));
  }
  double Double(int column) const override {
    const std::string_view text = Raw(column);
    if (IsBool(column)) return text == "t" ? 1 : 0;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  std::string Text(int column) const override {
    if (IsBool(column) && Kind(column) != ColumnKind::Null) return std::to_string(Int64(column));
    const std::span<const uint8_t> bytes = BlobView(column);
    return std::string(bytes.begin(), bytes.end());
  }
  std::span<const uint8_t> BlobView(int column) const override {
    if (Kind(column) != ColumnKind::Blob) {
      const std::string_view text = Raw(column);
      return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
    // Bytes come as text ("\x00ff..."), decoded once a row.
    std::optional<std::vector<uint8_t>>& bytes = decoded_.at(static_cast<size_t>(column));
    if (!bytes) {
      size_t length = 0;
      unsigned char* data = PQunescapeBytea(
          reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row_, column)), &length);
      if (!data) throw com::ComError(E_OUTOFMEMORY, "Out of memory", kGeodatabaseSource);
      bytes.emplace(data, data + length);
      PQfreemem(data);
    }
    return *bytes;
  }
  bool IsReadOnly() const override { return read_.readOnly; }

 private:
  struct Bound {
    bool null = true;
    Oid type = kUntyped;
    int format = 0;  // 0 text, 1 bytes
    std::string value;
    std::span<const uint8_t> inPlace;  // bytes the caller keeps, when not copied to value
  };

  Bound& Parameter(int index) {
    if (index < 1 || index > read_.parameters)
      throw com::ComError(E_FAIL,
                          "Binding parameter " + std::to_string(index) +
                              ": column index out of "
                              "range",
                          kGeodatabaseSource);
    return parameters_[static_cast<size_t>(index - 1)];
  }

  // The types of the values bound, for the server to read them as.
  std::vector<Oid> Types() const {
    std::vector<Oid> types;
    for (const Bound& bound : parameters_) types.push_back(bound.type);
    return types;
  }

  // Sends the statement with its values and takes its rows.
  void Run() {
    const size_t count = parameters_.size();
    std::vector<const char*> values(count);
    std::vector<int> lengths(count), formats(count);
    const std::vector<Oid> types = Types();
    for (size_t i = 0; i < count; ++i) {
      const Bound& bound = parameters_[i];
      if (bound.null) continue;
      const bool inPlace = bound.inPlace.data() != nullptr;
      values[i] =
          inPlace ? reinterpret_cast<const char*>(bound.inPlace.data()) : bound.value.c_str();
      lengths[i] = static_cast<int>(inPlace ? bound.inPlace.size() : bound.value.size());
      formats[i] = bound.format;
    }
    pg_conn* conn = server_->Connection();
    const int n = static_cast<int>(count);
    if (keptName_.empty()) {
      result_ = server_->Checked(PQexecParams(conn, read_.text.c_str(), n, types.data(),
                                              values.data(), lengths.data(), formats.data(), 0),
                                 "Running statement", commits_);
      return;
    }
    // A kept statement is prepared at its first run, with the types of that run's values.
    if (!prepared_) {
      server_->Checked(PQprepare(conn, keptName_.c_str(), read_.text.c_str(), n, types.data()),
                       "Preparing '" + read_.text + "'", false);
      prepared_ = true;
    }
    result_ = server_->Checked(PQexecPrepared(conn, keptName_.c_str(), n, values.data(),
                                              lengths.data(), formats.data(), 0),
                               "Running statement", commits_);
  }

  bool OnRow() const { return result_ && row_ >= 0 && row_ < PQntuples(result_.get()); }
  bool IsBool(int column) const { return result_ && PQftype(result_.get(), column) == kBool; }
  std::string_view Raw(int column) const {
    if (!OnRow() || PQgetisnull(result_.get(), row_, column)) return {};
    return {PQgetvalue(result_.get(), row_, column),
            static_cast<size_t>(PQgetlength(result_.get(), row_, column))};
  }

  // The columns: the rows', else the statement's description, asked once before a run.
  pg_result* Description() const {
    if (result_) return result_.get();
    if (!description_) {
      pg_conn* conn = server_->Connection();
      const std::string what = "Preparing '" + read_.text + "'";
      if (!prepared_) {
        const std::vector<Oid> types = Types();
        server_->Checked(
            PQprepare(conn, "", read_.text.c_str(), static_cast<int>(types.size()), types.data()),
            what, false);
      }
      description_ = server_->Checked(PQdescribePrepared(conn, prepared_ ? keptName_.c_str() : ""),
                                      what, false);
    }
    return description_.get();
  }

  std::shared_ptr<ServerBackend> server_;
  ServerStatementText read_;
  bool commits_;
  std::string keptName_;  // the server's name of a kept statement, "" for others
  bool prepared_ = false;
  std::vector<Bound> parameters_;
  Result result_;
  mutable Result description_;
  int row_ = -1;
  bool done_ = false;  // the last step found no more rows
  mutable std::vector<std::optional<std::vector<uint8_t>>> decoded_;  // the row's bytes
};

std::unique_ptr<StatementBackend> ServerBackend::Prepare(
    const std::string& sql, bool kept, std::vector<std::pair<std::string, std::string>>*) {
  RequireWholeText(sql, "An SQL text");
  ServerStatementText read = ReadServerStatement(sql);
  if (read.empty) throw com::ComError(E_INVALIDARG, "The statement is empty", kGeodatabaseSource);
  // One statement only, as SQLite prepares.
  if (read.several)
    throw com::ComError(E_INVALIDARG, "Only one statement can be prepared", kGeodatabaseSource);
  return std::make_unique<ServerStatement>(shared_from_this(), std::move(read), IsCommit(sql),
                                           kept ? "corvane_kept_" + std::to_string(++kept_) : "");
}

}  // namespace

std::shared_ptr<DatabaseBackend> OpenServerBackend(const ServerConnection& connection) {
  const std::string port = std::to_string(connection.port);
  // Every setting is a value of its own, and the database name is never read as a
  // connection string, so no entry of a connection can bring in another setting.
  std::vector<const char*> keys{"host", "port", "dbname", "client_encoding", "application_name"};
  std::vector<const char*> values{connection.host.c_str(), port.c_str(),
                                  connection.database.c_str(), "UTF8", "corvane"};
  if (!connection.user.empty()) {
    keys.push_back("user");
    values.push_back(connection.user.c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  pg_conn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    std::string reason = conn ? OneLine(PQerrorMessage(conn)) : "out of memory";
    // The server's messages do not echo a password; should one ever, it is masked here.
    const std::string password = conn && PQpass(conn) ? PQpass(conn) : "";
    if (!password.empty())
      for (size_t at = reason.find(password); at != std::string::npos;
           at = reason.find(password, at + std::char_traits<char>::length(kPasswordMask)))
        reason.replace(at, password.size(), kPasswordMask);
    const std::string whom = Whom(connection, conn);
    PQfinish(conn);
    throw com::ComError(E_FAIL, "Could not log in to " + whom + ": " + reason, kGeodatabaseSource);
  }
  // The server's notices (a schema that exists already, a drop that cascades) are not the
  // program's to print.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  auto backend = std::make_shared<ServerBackend>(conn, connection);
  // The geodatabase's schema first, before the database's own path (where PostGIS is).
  if (!connection.schema.empty())
    backend->Query(
        "SELECT set_config('search_path', $1 || ', ' || current_setting('search_path'),"
        " false)",
        {Database::QuoteIdentifier(connection.schema)});
  return backend;
}

}  // namespace gdb
