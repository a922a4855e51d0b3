// The PostgreSQL backend: one libpq connection. Values travel as bound parameters in the server's
// text form (blobs as bytes); rows come back as text and are read as the kinds SQLite gives.
#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <deque>
#include <optional>
#include <utility>

#include "com/ComError.h"
#include "database/DatabaseBackend.h"
#include "database/ErrorSources.h"
#include "datasource/ConnectionText.h"
#include "gdb/Database.h"
#include "gdb/ResultCodes.h"
#include "gdb/ServerPassword.h"
#include "server/ServerAnswers.h"
#include "server/ServerRows.h"
#include "server/ServerSql.h"

namespace gdb {

namespace {

// How long a statement waits for rows another session holds before it gives up. Two sessions
// editing one row would otherwise wait until the first saves or discards, which a caller on one
// thread never gets to do; another session's save holds its rows only for a moment.
constexpr const char* kLockWaitLimit = "-c lock_timeout=3s";

// How long making a connection may take, in seconds, where the user set no limit
// (PGCONNECT_TIMEOUT): a server that is down or a host that does not answer would else be
// waited for without end. A connection made again keeps it.
constexpr const char* kConnectWaitLimit = "10";

// Failures another session's work at the same time causes, which the same statement may get past
// when tried again, by the server's codes: gave up waiting for a lock (lock_not_available),
// cancelled to break a deadlock (deadlock_detected), met a change it cannot be ordered with
// (serialization_failure).
struct Contention {
  std::string_view state;
  const char* why;
};
constexpr Contention kContentions[] = {
    {"55P03",
     "another session holds rows this one writes, with edits it has not saved or discarded yet"},
    {"40P01", "the server cancelled it to break a deadlock with another session"},
    {"40001", "another session changed the same rows at the same time"},
};

// The server's code of a statement refused for a right the login lacks (insufficient_privilege).
constexpr std::string_view kInsufficientPrivilege = "42501";

// What a failed statement was to do, for its message: the statement itself is not shown (the
// server's log holds it), as a long one would bury the reason.
std::string What(const std::string& sql) {
  return "Cannot " + StatementInWords(sql);
}

// Inside a transaction, the savepoint a statement that may wait for another session's rows runs
// in.
constexpr const char* kStatementSavepoint = "corvane_statement";

// The client library's message on one line: its lines joined by "; ", the indented ones that
// go on a sentence by a space.
std::string OneLine(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  for (size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at)) {
    const bool goesOn = at + 1 < message.size() && message[at + 1] == '\t';
    message.replace(at, goesOn ? 2 : 1, goesOn ? " " : "; ");
  }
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

using Result = ServerResult;

// The client library's reason a connection could not be made. The server's messages do not echo
// a password; should one ever, it is masked here.
std::string ConnectFailure(pg_conn* conn) {
  if (!conn) return "out of memory";
  std::string reason = OneLine(PQerrorMessage(conn));
  const std::string password = PQpass(conn) ? PQpass(conn) : "";
  if (!password.empty())
    for (size_t at = reason.find(password); at != std::string::npos;
         at = reason.find(password, at + std::char_traits<char>::length(kPasswordMask)))
      reason.replace(at, password.size(), kPasswordMask);
  return reason;
}

class ServerBackend final : public DatabaseBackend,
                            public std::enable_shared_from_this<ServerBackend> {
 public:
  ServerBackend(pg_conn* conn, const ServerConnection& connection)
      : conn_(conn), connection_(connection), path_(ServerConnectionText(connection)) {}
  ~ServerBackend() override { PQfinish(conn_); }

  // The connections made so far: a statement the server kept for an earlier one is gone.
  int Connections() const { return connections_; }
  // The changes to tables and views made through this connection so far: a statement prepared
  // before one may no longer give the columns it was prepared with.
  int SchemaChanges() const { return schemaChanges_; }

  // A name for a statement to prepare on the server, unique for the connection's life.
  std::string NewStatementName() { return "corvane_" + std::to_string(++statementNames_); }
  // A prepared statement no longer wanted, taken off the server before the next statement that
  // finds the connection ready for it (a failed transaction refuses it until rolled back).
  void Forget(std::string name, int connection) {
    if (connection == connections_) forgotten_.push_back(std::move(name));
  }

  // The connection to send a statement on. One found broken at the start of a statement or
  // transaction is made again, once; a transaction it took with it is not: that statement fails,
  // as every one after it does until the caller rolls back (which sends nothing: the server took
  // the transaction back) and begins again. Null for such a rollback.
  pg_conn* Ready(const std::string& sql, TransactionStep step) {
    if (Sending()) Settle(TakesBack(sql));
    if (lostTransaction_) {
      if (step == TransactionStep::RollBack) {
        lostTransaction_ = false;
        return nullptr;
      }
      if (step != TransactionStep::Begin)
        Fail(What(sql), "the connection to " + Whom(connection_, conn_) +
                            " was lost in the middle of a transaction, which the server took back; "
                            "roll back and begin again");
      lostTransaction_ = false;
    }
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    if (status == PQTRANS_UNKNOWN || (status == PQTRANS_IDLE && Closed())) {
      PQreset(conn_);
      if (PQstatus(conn_) != CONNECTION_OK)
        Fail(What(sql), "the connection to " + Whom(connection_, conn_) +
                            " was lost and could not be made again: " + ConnectFailure(conn_));
      ++connections_;
      forgotten_.clear();
      UseSchema();
    }
    inTransaction_ = InTransaction();
    if (!forgotten_.empty() && PQtransactionStatus(conn_) != PQTRANS_INERROR) DeallocateForgotten();
    return conn_;
  }

  // Whether statements are on their way unanswered: the connection is in pipeline mode, which
  // only the calls below and Settle use.
  bool Sending() const { return PQpipelineStatus(conn_) != PQ_PIPELINE_OFF; }

  // Sends the statement prepared on the server as `name` with its values, inside the open
  // transaction, and goes on without its answer: the server works on it while the caller does
  // its own. A failure already answered fails it; the rest fail the next call that waits.
  void SendPrepared(const std::string& name, int count, const char* const* values,
                    const int* lengths, const int* formats,
                    const std::shared_ptr<const std::string>& sql) {
    if (!Sending()) {
      inTransaction_ = true;
      if (!PQenterPipelineMode(conn_)) Fail(What(*sql), Reason(nullptr));
    }
    unanswered_.push_back(sql);
    // The server sends its answers as its buffer fills (a flush request for each would cost it
    // a send, and the caller a wake-up, for every statement); those come are read here, so that
    // they never pile up unread.
    if (!PQsendQueryPrepared(conn_, name.c_str(), count, values, lengths, formats, 0) ||
        PQflush(conn_) != 0 || !PQconsumeInput(conn_)) {
      Settle(false);
      Fail(What(*sql), Reason(nullptr));
    }
    TakeAnswers(false);
    if (sentFailure_) Settle(false);
  }

  // Takes the result of a call Ready allowed for `sql`: throws com::ComError "Cannot <what the
  // statement does>: <why>" when the statement failed or the connection was lost on the way, and
  // when a COMMIT was answered by a rollback. A right the login lacks is named with the login.
  // `defines`: the statement changes definitions.
  Result Checked(pg_result* raw, const std::string& sql, TransactionStep step,
                 bool defines = false) {
    Result result(raw);
    if (PQstatus(conn_) == CONNECTION_BAD) {
      lostTransaction_ = inTransaction_ && step == TransactionStep::None;
      Fail(What(sql),
           "the connection to " + Whom(connection_, conn_) + " was lost: " + Reason(raw));
    }
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
      const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
      for (const Contention& contention : kContentions)
        if (state && state == contention.state)
          Fail(What(sql),
               std::string(contention.why) +
                   (TransactionLost(step) ? kTransactionLost : "; try again"),
               kVersionBusy);
      if (state && std::string_view(state) == kInsufficientPrivilege) {
        const char* user = PQuser(conn_);
        Fail(What(sql), RefusedRight(sql, user ? user : connection_.user, Reason(raw)));
      }
      Fail(What(sql), Reason(raw));
    }
    const std::string tag = PQcmdStatus(raw);
    if (step == TransactionStep::Commit && tag == "ROLLBACK")
      Fail(What(sql), "the transaction was rolled back, since a statement in it had failed");
    for (const std::string writing : {"INSERT ", "UPDATE ", "DELETE ", "MERGE "})
      if (tag.rfind(writing, 0) == 0) changes_ = std::stoll(PQcmdTuples(raw));
    NoteSchemaChange(defines, tag);
    return result;
  }

  // A failed statement spoils the server's transaction, where SQLite takes back the statement
  // alone: one that may wait for another session's rows, and give up, runs in a savepoint of its
  // own when a transaction is open, so that the transaction's earlier writes stay usable.
  template <class Send>
  Result InStatementSavepoint(pg_conn* conn, bool mayWait, Send&& send) {
    if (!mayWait || PQtransactionStatus(conn) != PQTRANS_INTRANS) return send();
    Query(std::string("SAVEPOINT ") + kStatementSavepoint);
    Result result;
    try {
      inStatementSavepoint_ = true;
      result = send();
      inStatementSavepoint_ = false;
    } catch (const com::ComError&) {
      inStatementSavepoint_ = false;
      // The statement's failure is the one reported, whatever the taking back meets.
      try {
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR)
          Query(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
        if (PQtransactionStatus(conn_) == PQTRANS_INTRANS)
          Query(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
      } catch (const com::ComError&) {
      }
      throw;
    }
    Query(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
    return result;
  }

  // Runs a statement of this backend's own with text values.
  Result Query(const std::string& sql, const std::vector<std::string>& values = {}) {
    std::vector<const char*> texts;
    for (const std::string& value : values) {
      RequireWholeText(value, "A value");
      texts.push_back(value.c_str());
    }
    pg_conn* conn = Ready(sql, TransactionStep::None);
    return Checked(PQexecParams(conn, sql.c_str(), static_cast<int>(texts.size()), nullptr,
                                texts.data(), nullptr, nullptr, 0),
                   sql, TransactionStep::None);
  }

  // The declaration of a table's column, from the numbers a result gives them.
  std::string ColumnDeclaration(Oid table, int column) {
    Result type = Query(
        "SELECT format_type(atttypid, atttypmod) FROM pg_catalog.pg_attribute"
        " WHERE attrelid = $1 AND attnum = $2",
        {std::to_string(table), std::to_string(column)});
    return PQntuples(type.get()) ? SqliteDeclarationOf(PQgetvalue(type.get(), 0, 0)) : "";
  }

  // The geodatabase's schema first in the search path, before the database's own (where PostGIS
  // is), and named for the catalog's questions: at the connection's start, and again whenever it
  // is made again.
  void UseSchema() {
    if (!connection_.schema.empty())
      Query(
          "SELECT set_config('search_path', $1 || ', ' || current_setting('search_path'),"
          " false)",
          {Database::QuoteIdentifier(connection_.schema)});
    Query(
        "SELECT set_config('corvane.schema', COALESCE(NULLIF($1, ''), current_schema(), ''),"
        " false)",
        {connection_.schema});
  }

  const std::string& Path() const override { return path_; }

  void Execute(const std::string& sql) override {
    RequireWholeText(sql, "An SQL text");
    const TransactionStep step = TransactionStepOf(sql);
    if (pg_conn* conn = Ready(sql, step))
      Checked(PQexec(conn, sql.c_str()), sql, step, DefinesSchema(sql));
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
        " WHERE n.nspname = " +
            std::string(kGeodatabaseSchemaSql) +
            " AND c.relname = $1 AND lower(a.attname) = lower($2)"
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
  // A transaction the lost connection took with it stays open until the caller rolls it back.
  bool InTransaction() const override {
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return lostTransaction_ || status == PQTRANS_INTRANS || status == PQTRANS_INERROR ||
           status == PQTRANS_ACTIVE;
  }
  bool ReadOnly() override {
    Result setting = Query("SELECT current_setting('transaction_read_only')");
    return std::string_view(PQgetvalue(setting.get(), 0, 0)) == "on";
  }
  bool TableExists(const std::string& table) override {
    Result found = Query(
        "SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n"
        " ON n.oid = c.relnamespace WHERE n.nspname = " +
            std::string(kGeodatabaseSchemaSql) +
            " AND c.relname = $1"
            " AND c.relkind IN ('r', 'v', 'm', 'p', 'f')",
        {table});
    return PQntuples(found.get()) > 0;
  }
  // The server takes back a failed transaction itself, and a lost connection's.
  void PutBackAfterFailedWrite() override {}

 private:
  // The server's message about a failed call, else the client library's.
  std::string Reason(pg_result* raw) const {
    const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return primary ? primary : OneLine(PQerrorMessage(conn_));
  }

  // Whether a statement's failure took its transaction with it: a COMMIT's, or one that spoilt
  // the transaction outside a statement savepoint (a deadlock's victim is such). Trying the
  // statement again does not help then: its transaction must begin again, and its COMMIT fails.
  bool TransactionLost(TransactionStep step) const {
    return !inStatementSavepoint_ &&
           (step == TransactionStep::Commit || PQtransactionStatus(conn_) == PQTRANS_INERROR);
  }
  static constexpr const char* kTransactionLost =
      "; the server took the transaction back: roll back and begin again";

  [[noreturn]] void Fail(const std::string& what, const std::string& why, HRESULT hr = E_FAIL) {
    lastError_ = why;
    throw com::ComError(hr, what + ": " + why, kGeodatabaseSource);
  }

  // Whether the server closed the idle connection (stopped, restarted, or ended the session):
  // what it sent since is read, and the end of the connection behind it noticed.
  bool Closed() {
    pollfd socket{PQsocket(conn_), POLLIN, 0};
    while (PQstatus(conn_) == CONNECTION_OK && poll(&socket, 1, 0) > 0)
      if (!PQconsumeInput(conn_)) break;
    return PQstatus(conn_) == CONNECTION_BAD;
  }

  // A definition changed (the columns a prepared statement gives may be others now), or a
  // transaction that changed one was taken back, wholly or to a savepoint.
  void NoteSchemaChange(bool defines, const std::string& tag) {
    if (defines || (tag == "ROLLBACK" && definedInTransaction_)) ++schemaChanges_;
    if (defines) definedInTransaction_ = true;
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) definedInTransaction_ = false;
  }

  // One round trip for every statement forgotten since the last. The names are this
  // connection's own.
  void DeallocateForgotten() {
    std::string sql;
    for (const std::string& name : forgotten_) sql += "DEALLOCATE " + name + ";";
    forgotten_.clear();
    Checked(PQexec(conn_, sql.c_str()), sql, TransactionStep::None);
  }

  // Reads the answers of statements sent: those come in (all of them, waiting, with `wait`). The
  // first failure is kept for Settle; the statements after it the server passes over.
  // Whether the sync's answer came among them.
  bool TakeAnswers(bool wait) {
    while (!unanswered_.empty() && (wait || !PQisBusy(conn_))) {
      Result result(PQgetResult(conn_));
      if (!result) {  // the end of one statement's answer
        unanswered_.pop_front();
        continue;
      }
      const ExecStatusType status = PQresultStatus(result.get());
      if (status == PGRES_PIPELINE_SYNC) {
        unanswered_.clear();
        return true;
      }
      if (status == PGRES_COMMAND_OK) {
        const char* rows = PQcmdTuples(result.get());
        if (*rows) changes_ = std::stoll(rows);
      } else if (status != PGRES_PIPELINE_ABORTED && status != PGRES_TUPLES_OK && !sentFailure_) {
        sentFailure_ = std::move(result);
        failedSql_ = unanswered_.front();
      }
    }
    return false;
  }

  // Waits for the answers of the statements sent, and leaves pipeline mode. The first that
  // failed fails now, with its own message, unless the transaction or savepoint it spoilt is
  // being taken back (`takingBack`); so does a connection lost on the way.
  void Settle(bool takingBack) {
    if (!Sending()) return;
    const std::shared_ptr<const std::string> first =
        unanswered_.empty() ? nullptr : unanswered_.front();
    if (PQpipelineSync(conn_) == 1 && !TakeAnswers(true))
      Result(PQgetResult(conn_));  // the sync's own answer
    unanswered_.clear();
    PQexitPipelineMode(conn_);
    Result failure = std::move(sentFailure_);
    const std::shared_ptr<const std::string> failed = std::move(failedSql_);
    if (PQstatus(conn_) == CONNECTION_BAD && first) {
      if (takingBack) {
        lostTransaction_ = true;
        return;
      }
      Checked(failure.release(), failed ? *failed : *first, TransactionStep::None);
    }
    if (failure && !takingBack) Checked(failure.release(), *failed, TransactionStep::None);
  }

  pg_conn* conn_;
  ServerConnection connection_;
  std::string path_;
  std::string lastError_;
  int64_t changes_ = 0;
  int statementNames_ = 0;              // statements named for the server so far
  std::vector<std::string> forgotten_;  // prepared statements to take off the server
  int connections_ = 1;
  int schemaChanges_ = 0;
  bool definedInTransaction_ = false;  // the open transaction changed a definition
  bool inTransaction_ = false;         // when the call Ready allowed was sent
  bool inStatementSavepoint_ = false;  // a failure there takes back the statement alone
  bool lostTransaction_ = false;       // the connection went with a transaction not yet rolled back
  // The texts of statements sent and not answered yet, oldest first.
  std::deque<std::shared_ptr<const std::string>> unanswered_;
  Result sentFailure_;  // the first failure among them, and its statement's text
  std::shared_ptr<const std::string> failedSql_;
};

class ServerStatement final : public ServerAnswers {
 public:
  ServerStatement(std::shared_ptr<ServerBackend> server, ServerStatementText read,
                  TransactionStep step, bool kept)
      : server_(std::move(server)),
        read_(std::move(read)),
        step_(step),
        kept_(kept),
        defines_(DefinesSchema(read_.text)),
        parameters_(static_cast<size_t>(read_.parameters)) {}
  ~ServerStatement() override {
    for (Prepared& prepared : prepared_)
      server_->Forget(std::move(prepared.name), prepared.connection);
  }

  void BindNull(int index) override { Parameter(index).Clear(); }
  // Numbers go in the server's binary form (8 bytes, most significant first), which it reads
  // without parsing and a double keeps exactly.
  void BindInt64(int index, int64_t value) override {
    SetBinary(index, kInt8, static_cast<uint64_t>(value));
  }
  void BindDouble(int index, double value) override {
    SetBinary(index, kFloat8, std::bit_cast<uint64_t>(value));
  }
  // A text goes untyped, as a literal does, so the server reads it as the column's type. The
  // server keeps a copy either way.
  void BindText(int index, std::string_view text, bool) override {
    Bound& bound = Parameter(index);
    RequireWholeText(text, "A value");
    bound.Set(kUntyped, kTextual, text);
  }
  void BindBlob(int index, std::span<const uint8_t> bytes, bool copy) override {
    Bound& bound = Parameter(index);
    if (!bytes.data()) {
      bound.Clear();
    } else if (copy) {
      bound.Set(kBytea, kBinary, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    } else {
      bound.Set(kBytea, kBinary, {});
      bound.inPlace = bytes;
    }
  }
  int ParameterCount() const override { return read_.parameters; }

  // A write inside a transaction goes in the connection's pipeline, prepared, where it needs no
  // savepoint of its own; anything else runs at once.
  void Send() override {
    if (defines_ || read_.waitsForRows || step_ != TransactionStep::None) return RunToEnd();
    const Prepared* prepared = server_->Sending() ? Fitting(true) : nullptr;
    if (!prepared) {
      pg_conn* conn = server_->Ready(read_.text, step_);
      if (!conn || PQtransactionStatus(conn) != PQTRANS_INTRANS) return RunToEnd();
      prepared = PreparedFor(conn, Types(true), true);
    }
    Values values(parameters_);
    // An integer goes as the last bytes of its binary form, where it fits its place's type; one
    // that does not fit, or a place of another type, runs as Run would (typed bigint, cast).
    for (size_t i = 0; i < parameters_.size(); ++i) {
      const Bound& bound = parameters_[i];
      if (bound.null || bound.type != kInt8 || prepared->types[i] != kUntyped) continue;
      const int bytes = IntegerBytes(prepared->settled[i]);
      if (bytes == 0) return RunToEnd();
      uint64_t bits = 0;
      for (const char byte : bound.value) bits = bits << 8 | static_cast<uint8_t>(byte);
      const auto value = static_cast<int64_t>(bits);
      if (bytes < 8) {
        const int64_t limit = (int64_t{1} << (bytes * 8 - 1)) - 1;
        if (value > limit || value < -limit - 1) return RunToEnd();
      }
      values.values[i] += 8 - bytes;
      values.lengths[i] = bytes;
    }
    if (!sentText_) sentText_ = std::make_shared<const std::string>(read_.text);
    ++runs_;
    server_->SendPrepared(prepared->name, static_cast<int>(parameters_.size()),
                          values.values.data(), values.lengths.data(), values.formats.data(),
                          sentText_);
  }
  void Reset() override {
    ResetKeepingParameters();
    for (Bound& bound : parameters_) bound.Clear();
  }

  // From the table the column comes from; "" for an expression.
  std::string ColumnDeclaredType(int column) const override {
    pg_result* description = Columns();
    const Oid table = PQftable(description, column);
    return table == InvalidOid
               ? std::string()
               : server_->ColumnDeclaration(table, PQftablecol(description, column));
  }
  bool IsReadOnly() const override { return read_.readOnly; }

 private:
  static constexpr int kTextual = 0, kBinary = 1;  // the forms a value is sent in
  struct Bound {
    bool null = true;
    Oid type = kUntyped;
    int format = kTextual;
    std::string value;                 // its room kept from run to run
    std::span<const uint8_t> inPlace;  // bytes the caller keeps, when not copied to value

    void Set(Oid of, int form, std::string_view bytes) {
      null = false;
      type = of;
      format = form;
      value.assign(bytes);
      inPlace = {};
    }
    void Clear() {
      null = true;
      type = kUntyped;
      inPlace = {};
    }
  };
  void SetBinary(int index, Oid type, uint64_t value) {
    char bytes[8];
    for (int i = 7; i >= 0; --i, value >>= 8) bytes[i] = static_cast<char>(value & 0xff);
    Parameter(index).Set(type, kBinary, {bytes, sizeof bytes});
  }

  Bound& Parameter(int index) {
    if (index < 1 || index > read_.parameters)
      throw com::ComError(E_FAIL,
                          "Binding parameter " + std::to_string(index) +
                              ": column index out of "
                              "range",
                          kGeodatabaseSource);
    return parameters_[static_cast<size_t>(index - 1)];
  }

  // The statement prepared on the server under a name, for values of the types it was prepared
  // with.
  struct Prepared {
    std::string name;
    std::vector<Oid> types;    // as the run that prepared it bound them
    std::vector<Oid> settled;  // as the server settled them: an untyped one's from its context
    int connection;            // the connection it was prepared on
    int schemaChanges;         // the connection's changes to definitions before it
    // For Send: its integers left untyped, and sent as the server settled them.
    bool sent = false;
  };
  // The preparations a statement keeps: a number in a column taking both integers and reals
  // keeps two. The oldest goes to make room.
  static constexpr size_t kMostPrepared = 4;

  bool Current(const Prepared& prepared) const {
    return prepared.connection == server_->Connections() &&
           prepared.schemaChanges == server_->SchemaChanges();
  }
  // A NULL fits any parameter; a value one of its type, or an untyped one the server settled to
  // its type; for Send (`sent`), an integer one the server settled to an integer type.
  bool Fits(const Prepared& prepared, bool sent) const {
    if (prepared.sent != sent) return false;
    for (size_t i = 0; i < parameters_.size(); ++i) {
      const Bound& bound = parameters_[i];
      if (bound.null || bound.type == prepared.types[i]) continue;
      const Oid settled = prepared.settled[i];
      if (prepared.types[i] != kUntyped ||
          (bound.type != settled && !(sent && bound.type == kInt8 && IntegerBytes(settled))))
        return false;
    }
    return true;
  }

  // The bytes of the server's binary form of an integer type; 0 for another type.
  static int IntegerBytes(Oid type) {
    return type == kInt8 ? 8 : type == kInt4 ? 4 : type == kInt2 ? 2 : 0;
  }

  // The types of the values bound, for the server to read them as; for Send, integers untyped,
  // so that each takes its place's type (a column's), which it is sent as rather than cast to
  // for each row.
  std::vector<Oid> Types(bool sent = false) const {
    std::vector<Oid> types;
    for (const Bound& bound : parameters_)
      types.push_back(sent && bound.type == kInt8 ? kUntyped : bound.type);
    return types;
  }

  // The values bound, as the client library takes them.
  struct Values {
    explicit Values(const std::vector<Bound>& parameters)
        : values(parameters.size()), lengths(parameters.size()), formats(parameters.size()) {
      for (size_t i = 0; i < parameters.size(); ++i) {
        const Bound& bound = parameters[i];
        if (bound.null) continue;
        const bool inPlace = bound.inPlace.data() != nullptr;
        values[i] =
            inPlace ? reinterpret_cast<const char*>(bound.inPlace.data()) : bound.value.c_str();
        lengths[i] = static_cast<int>(inPlace ? bound.inPlace.size() : bound.value.size());
        formats[i] = bound.format;
      }
    }
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
  };

  // The preparation made for the values bound, on the connection as it is; null for none.
  const Prepared* Fitting(bool sent) const {
    for (const Prepared& prepared : prepared_)
      if (Current(prepared) && Fits(prepared, sent)) return &prepared;
    return nullptr;
  }

  void RunToEnd() {
    while (Step()) {
    }
  }

  // Sends the statement with its values and takes its rows.
  Result Run() override {
    const Values bound(parameters_);
    const std::vector<Oid> types = Types();
    const char* const* values = bound.values.data();
    const int* lengths = bound.lengths.data();
    const int* formats = bound.formats.data();
    pg_conn* conn = server_->Ready(read_.text, step_);
    if (!conn) return Result(PQmakeEmptyPGresult(nullptr, PGRES_COMMAND_OK));
    const int n = static_cast<int>(parameters_.size());
    const Prepared* prepared =
        !defines_ && (++runs_ > 1 || kept_) ? PreparedFor(conn, types, false) : nullptr;
    return server_->InStatementSavepoint(conn, read_.waitsForRows, [&] {
      return server_->Checked(
          prepared ? PQexecPrepared(conn, prepared->name.c_str(), n, values, lengths, formats, 0)
                   : PQexecParams(conn, read_.text.c_str(), n, types.data(), values, lengths,
                                  formats, 0),
          read_.text, step_, defines_);
    });
  }

  // The statement as the server holds it prepared for the values bound, prepared now for their
  // types where none fits. A statement run again is parsed once, rather than at every run, and
  // planned as the server's plan cache chooses.
  const Prepared* PreparedFor(pg_conn* conn, const std::vector<Oid>& types, bool sent) {
    std::erase_if(prepared_, [&](Prepared& prepared) {
      if (Current(prepared)) return false;
      server_->Forget(std::move(prepared.name), prepared.connection);
      return true;
    });
    for (const Prepared& prepared : prepared_)
      if (Fits(prepared, sent)) return &prepared;
    if (prepared_.size() == kMostPrepared) {
      server_->Forget(std::move(prepared_.front().name), prepared_.front().connection);
      prepared_.erase(prepared_.begin());
    }
    Prepared made{server_->NewStatementName(), types, {}, server_->Connections(),
                  server_->SchemaChanges(),    sent};
    server_->Checked(PQprepare(conn, made.name.c_str(), read_.text.c_str(),
                               static_cast<int>(types.size()), types.data()),
                     read_.text, step_);
    try {
      const Result settled =
          server_->Checked(PQdescribePrepared(conn, made.name.c_str()), read_.text, step_);
      for (size_t i = 0; i < types.size(); ++i)
        made.settled.push_back(PQparamtype(settled.get(), static_cast<int>(i)));
    } catch (const com::ComError&) {
      server_->Forget(std::move(made.name), made.connection);
      throw;
    }
    return &prepared_.emplace_back(std::move(made));
  }

  // The statement's description, asked once.
  pg_result* Description() const override {
    if (!description_) {
      pg_conn* conn = server_->Ready(read_.text, TransactionStep::None);
      const auto current =
          std::find_if(prepared_.begin(), prepared_.end(),
                       [&](const Prepared& prepared) { return Current(prepared); });
      const bool named = current != prepared_.end();
      if (!named) {
        const std::vector<Oid> types = Types();
        server_->Checked(
            PQprepare(conn, "", read_.text.c_str(), static_cast<int>(types.size()), types.data()),
            read_.text, TransactionStep::None);
      }
      description_ = server_->Checked(PQdescribePrepared(conn, named ? current->name.c_str() : ""),
                                      read_.text, TransactionStep::None);
    }
    return description_.get();
  }

  std::shared_ptr<ServerBackend> server_;
  ServerStatementText read_;
  TransactionStep step_;
  bool kept_;     // prepared at its first run, as it is run again and again
  bool defines_;  // changes definitions, which would leave it to be prepared again at every run
  int runs_ = 0;  // others are prepared at their second
  std::vector<Prepared> prepared_;
  std::vector<Bound> parameters_;
  std::shared_ptr<const std::string> sentText_;  // the text, for the answers of runs sent
  mutable Result description_;
};

std::unique_ptr<StatementBackend> ServerBackend::Prepare(
    const std::string& sql, bool kept, std::vector<std::pair<std::string, std::string>>*) {
  RequireWholeText(sql, "An SQL text");
  ServerStatementText read = ReadServerStatement(sql);
  if (read.empty) throw com::ComError(E_INVALIDARG, "The statement is empty", kGeodatabaseSource);
  // One statement only, as SQLite prepares.
  if (read.several)
    throw com::ComError(E_INVALIDARG, "Only one statement can be prepared", kGeodatabaseSource);
  return std::make_unique<ServerStatement>(shared_from_this(), std::move(read),
                                           TransactionStepOf(sql), kept);
}

// Whether the server refused the password a connection gave, rather than ending the connection
// after the login (a database that is missing, a login that may not connect). libpq gives no code
// for it: the server's message tells it.
bool RefusedThePassword(pg_conn* conn) {
  return conn && PQconnectionUsedPassword(conn) &&
         std::string_view(PQerrorMessage(conn)).find("password authentication failed") !=
             std::string_view::npos;
}

// Logs in with the password the program's source gives for a login the client library found
// none for (`conn`, the connection that failed without one): asked again while the server
// refuses it, saying so, at most kMostServerPasswordAsks times. Where the person gave none, or
// the server refused each answer, the asking for the login ends for the round. Gives the last
// connection made. The copies of a password are wiped here; the client library keeps its own
// to connect again.
pg_conn* LoginWithAskedPassword(const ServerConnection& connection, pg_conn* conn,
                                std::vector<const char*> keys, std::vector<const char*> values) {
  const std::string whom = Whom(connection, conn);
  keys.insert(keys.end() - 1, "password");
  values.insert(values.end() - 1, nullptr);
  std::string refused;
  for (int ask = 1; ask <= kMostServerPasswordAsks; ++ask) {
    std::optional<std::string> password = ServerPasswordFor(whom, refused);
    if (!password) break;
    values[values.size() - 2] = password->c_str();
    pg_conn* tried = PQconnectdbParams(keys.data(), values.data(), 0);
    const bool loggedIn = tried && PQstatus(tried) == CONNECTION_OK;
    KeepServerPassword(whom, *password, loggedIn);
    std::fill(password->begin(), password->end(), '\0');
    PQfinish(conn);
    conn = tried;
    if (loggedIn || !RefusedThePassword(conn)) return conn;
    const char* user = PQuser(conn);
    refused = "Not logged in: the server refused the password for " +
              (user ? std::string(user) : connection.user) + ".";
  }
  EndServerPasswordAsking(whom, ConnectFailure(conn));
  return conn;
}

}  // namespace

std::shared_ptr<DatabaseBackend> OpenServerBackend(const ServerConnection& connection) {
  const std::string port = std::to_string(connection.port);
  // Every setting is a value of its own, and the database name is never read as a
  // connection string, so no entry of a connection can bring in another setting.
  std::vector<const char*> keys{"host",   "port", "dbname", "client_encoding", "application_name",
                                "options"};
  std::vector<const char*> values{
      connection.host.c_str(), port.c_str(), connection.database.c_str(), "UTF8", "corvane",
      kLockWaitLimit};
  if (!connection.user.empty()) {
    keys.push_back("user");
    values.push_back(connection.user.c_str());
  }
  if (!std::getenv("PGCONNECT_TIMEOUT")) {
    keys.push_back("connect_timeout");
    values.push_back(kConnectWaitLimit);
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  pg_conn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
  // A login the client library found no password for takes the one the program's source gives
  // (a person asked), unless the asking for it ended earlier in the round.
  std::optional<std::string> askingEnded;
  if (conn && PQstatus(conn) != CONNECTION_OK && PQconnectionNeedsPassword(conn) &&
      HasServerPasswordSource()) {
    askingEnded = ServerPasswordAskingEnded(Whom(connection, conn));
    if (!askingEnded) conn = LoginWithAskedPassword(connection, conn, keys, values);
  }
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    const std::string reason = askingEnded ? *askingEnded : ConnectFailure(conn);
    const std::string whom = Whom(connection, conn);
    PQfinish(conn);
    throw com::ComError(E_FAIL, "Could not log in to " + whom + ": " + reason, kGeodatabaseSource);
  }
  // The server's notices (a schema that exists already, a drop that cascades) are not the
  // program's to print.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  auto backend = std::make_shared<ServerBackend>(conn, connection);
  backend->UseSchema();
  return backend;
}

}  // namespace gdb
