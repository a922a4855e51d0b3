#include "gdb/ServerDatabase.h"

#include <libpq-fe.h>

#include <charconv>
#include <utility>

#include "ConnectionText.h"
#include "ErrorSources.h"
#include "com/ComError.h"

namespace gdb {

namespace {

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

// The texts of bound values; a value the server would read cut at a NUL is refused.
std::vector<const char*> ValueTexts(const std::vector<ServerValue>& values) {
  std::vector<const char*> texts;
  texts.reserve(values.size());
  for (const ServerValue& value : values) {
    if (value && value->find('\0') != std::string::npos)
      throw com::ComError(E_INVALIDARG, "A value holds a NUL character", kGeodatabaseSource);
    texts.push_back(value ? value->c_str() : nullptr);
  }
  return texts;
}

void RequireWholeText(const std::string& sql) {
  if (sql.find('\0') != std::string::npos)
    throw com::ComError(E_INVALIDARG, "An SQL text holds a NUL character", kGeodatabaseSource);
}

}  // namespace

ServerRows::ServerRows(pg_result* result) : result_(result) {}
ServerRows::ServerRows(ServerRows&& other) noexcept
    : result_(std::exchange(other.result_, nullptr)) {}
ServerRows& ServerRows::operator=(ServerRows&& other) noexcept {
  if (this != &other) {
    PQclear(result_);
    result_ = std::exchange(other.result_, nullptr);
  }
  return *this;
}
ServerRows::~ServerRows() {
  PQclear(result_);
}

int ServerRows::RowCount() const {
  return PQntuples(result_);
}
int ServerRows::ColumnCount() const {
  return PQnfields(result_);
}
std::string ServerRows::ColumnName(int column) const {
  const char* name = PQfname(result_, column);
  return name ? name : "";
}
bool ServerRows::IsNull(int row, int column) const {
  return PQgetisnull(result_, row, column) != 0;
}
std::string ServerRows::Text(int row, int column) const {
  return std::string(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}
int64_t ServerRows::Int64(int row, int column) const {
  const std::string text = Text(row, column);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (IsNull(row, column) || error != std::errc() || end != text.data() + text.size())
    throw com::ComError(E_FAIL, "Column " + ColumnName(column) + " holds no whole number",
                        kGeodatabaseSource);
  return value;
}
int64_t ServerRows::Changed() const {
  const std::string text = PQcmdTuples(result_);
  return text.empty() ? 0 : std::stoll(text);
}

std::unique_ptr<ServerDatabase> ServerDatabase::Connect(const ServerConnection& connection) {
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
  return std::unique_ptr<ServerDatabase>(new ServerDatabase(conn, connection));
}

ServerDatabase::ServerDatabase(pg_conn* conn, ServerConnection connection)
    : conn_(conn), connection_(std::move(connection)) {}

ServerDatabase::~ServerDatabase() {
  PQfinish(conn_);
}

ServerRows ServerDatabase::Checked(pg_result* result, const std::string& sql) {
  ServerRows rows(result);
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    const char* message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn_);
    throw com::ComError(E_FAIL, OneLine(message) + " (running: " + sql + ")", kGeodatabaseSource);
  }
  return rows;
}

ServerRows ServerDatabase::Run(const std::string& sql, const std::vector<ServerValue>& values) {
  RequireWholeText(sql);
  const std::vector<const char*> texts = ValueTexts(values);
  return Checked(PQexecParams(conn_, sql.c_str(), static_cast<int>(texts.size()), nullptr,
                              texts.data(), nullptr, nullptr, 0),
                 sql);
}

ServerRows ServerDatabase::RunKept(const std::string& sql, const std::vector<ServerValue>& values) {
  RequireWholeText(sql);
  const std::vector<const char*> texts = ValueTexts(values);
  auto kept = kept_.find(sql);
  if (kept == kept_.end()) {
    const std::string name = "kept_" + std::to_string(kept_.size() + 1);
    Checked(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr), sql);
    kept = kept_.emplace(sql, name).first;
  }
  return Checked(PQexecPrepared(conn_, kept->second.c_str(), static_cast<int>(texts.size()),
                                texts.data(), nullptr, nullptr, 0),
                 sql);
}

}  // namespace gdb
