// ServerDatabase: one connection to a PostgreSQL server through libpq.
//
// Every value travels as a bound parameter ($1, $2, ...), never in the SQL text; names are
// quoted through Database::QuoteIdentifier, whose rule the server shares. A connection serves
// one thread at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdb/ServerConnection.h"

struct pg_conn;
struct pg_result;

namespace gdb {

// A parameter: its text as the server reads its type from, or NULL.
using ServerValue = std::optional<std::string>;

// The rows a statement gave. Rows and columns are numbered from 0.
class ServerRows {
 public:
  explicit ServerRows(pg_result* result);
  ServerRows(ServerRows&&) noexcept;
  ServerRows& operator=(ServerRows&&) noexcept;
  ~ServerRows();

  int RowCount() const;
  int ColumnCount() const;
  std::string ColumnName(int column) const;
  bool IsNull(int row, int column) const;
  // The value as text; "" for NULL.
  std::string Text(int row, int column) const;
  // The value as a whole number; throws com::ComError when it does not read as one.
  int64_t Int64(int row, int column) const;
  // The rows an INSERT, UPDATE or DELETE changed.
  int64_t Changed() const;

 private:
  pg_result* result_;
};

class ServerDatabase {
 public:
  // Connects with the password the client library finds (PGPASSWORD, the password file).
  // Throws com::ComError naming the server (host:port), database and user when the server
  // cannot be reached or refuses the login; never the password.
  static std::unique_ptr<ServerDatabase> Connect(const ServerConnection& connection);
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;
  ~ServerDatabase();

  // Runs one statement with its values bound in order; throws com::ComError with the server's
  // message when it fails.
  ServerRows Run(const std::string& sql, const std::vector<ServerValue>& values = {});
  // The same through the statement of that text the connection keeps prepared, for statements
  // run again and again.
  ServerRows RunKept(const std::string& sql, const std::vector<ServerValue>& values = {});

  const ServerConnection& Connection() const { return connection_; }

 private:
  ServerDatabase(pg_conn* conn, ServerConnection connection);
  ServerRows Checked(pg_result* result, const std::string& sql);

  pg_conn* conn_;
  ServerConnection connection_;
  std::map<std::string, std::string> kept_;  // SQL text -> prepared statement name
};

}  // namespace gdb
