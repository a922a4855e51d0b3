// Database: the one connection of a geodatabase, to its SQLite file or to its PostgreSQL
// server, shared by the workspace and every stand-in that keeps its own tables beside it.
//
// Everything written through the connection joins the workspace's open
// transaction and edit operation, so an aborted operation takes back the rows
// of every component alike. Values always travel as bound parameters. A connection
// serves one thread at a time.
//
// Statements are written once for both: parameters are "?" (or "?NNN"), which a server's
// statement gets as its "$n" through the one SQL tokenizer, so a "?" inside a literal, a quoted
// name or a comment stays as it is. Values read back as the same kinds on both. Where the server
// differs:
// - A failed statement inside a transaction spoils the rest of it until it is rolled back (a
//   Savepoint does that); SQLite takes back the failed statement alone.
// - A text value or NULL is bound untyped, as a literal is, so the server reads it as the
//   column's type (a date, a number); where nothing around it gives one, the statement does
//   (CAST(? AS TEXT)). Numbers and blobs are bound with their types; a text holding a NUL is
//   refused.
// - A statement is sent at its first step, which fetches all its rows and shows its faults (a
//   missing table) that SQLite shows at Prepare. Named parameters (":name") are refused.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Variant.h"
#include "gdb/ServerConnection.h"

namespace gdb {

class Database;
class SchemaDialect;
class StatementBackend;
struct Engine;

// A prepared statement. Parameters are numbered from 1, columns from 0.
class Statement {
 public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();

  // Binds a value: Empty and Null bind NULL, numbers and booleans bind as
  // numbers, text as text, a byte array (VT_ARRAY|VT_UI1) as a blob.
  Statement& Bind(int index, const com::Variant& value);
  Statement& BindBlob(int index, const std::vector<uint8_t>& bytes);
  // Binds bytes that SQLite reads where they are, as BindTextInPlace; a span without data binds
  // NULL.
  Statement& BindBlobInPlace(int index, std::span<const uint8_t> bytes);
  // Binds without building a Variant, for statements run row after row.
  Statement& BindNull(int index);
  Statement& BindInt64(int index, int64_t value);
  Statement& BindDouble(int index, double value);
  // Binds text that SQLite copies.
  Statement& BindText(int index, std::string_view text);
  // Binds text that SQLite reads where it is: it must stay unchanged until the statement is
  // reset or the parameter bound again.
  Statement& BindTextInPlace(int index, std::string_view text);
  // Binds every value in order, from parameter 1.
  Statement& BindAll(const std::vector<com::Variant>& values);
  int ParameterCount() const;

  // Runs one step; true while it gives a row.
  bool Step();
  // Steps to the end (for statements that return no rows).
  void Run();
  // Runs a statement whose rows the caller does not read. Inside a transaction a server may
  // answer it later while the caller goes on: its failure then fails the next statement run on
  // the connection (at the latest the transaction's end), with its own message. A file runs it
  // at once.
  void Send();
  void Reset();
  // Ends a run as Reset does, but leaves every parameter bound as it was: for a statement run
  // again and again whose runs each bind all of its parameters, NULL ones too. SQLite clears
  // parameters one by one, at a fifth of the cost of binding them.
  void ResetKeepingParameters();

  int ColumnCount() const;
  std::string ColumnName(int column) const;
  // The column's declared type as the table gives it ("INTEGER", "TEXT", ...; "" for expressions).
  std::string ColumnDeclaredType(int column) const;
  bool IsNull(int column) const;
  int64_t Int64(int column) const;
  double Double(int column) const;
  std::string Text(int column) const;
  std::vector<uint8_t> Blob(int column) const;
  // The bytes where SQLite holds them: valid until the next step or reset.
  std::span<const uint8_t> BlobView(int column) const;
  // The column as a value: NULL as Null, integers as VT_I4 (VT_I8 when they do
  // not fit), reals as VT_R8, text as VT_BSTR, blobs as VT_ARRAY|VT_UI1.
  com::Variant Value(int column) const;
  // True when the statement only reads (SQLite's own judgement; on a server, a query that names
  // no writing or defining keyword).
  bool IsReadOnly() const;

 private:
  friend class Database;
  explicit Statement(std::unique_ptr<StatementBackend> d);
  std::unique_ptr<StatementBackend> d_;
};

class Database : public std::enable_shared_from_this<Database> {
 public:
  // Opens the geodatabase a file's path or a server's connection text names, through the engine
  // that claims it (gdb/Engines.h); `create` makes a missing file. Throws com::ComError.
  static std::shared_ptr<Database> Open(const std::string& path, bool create);
  // Opens an existing file under its own name only, for a writer in a folder others may write:
  // a link at the name is refused, even one put there as it opens (its folder may be reached
  // through links). Throws com::ComError.
  static std::shared_ptr<Database> OpenNoFollow(const std::string& path);
  // Connects to a server's database with the password the client library finds (PGPASSWORD, the
  // password file), else the one the program's ServerPasswordSource gives; its schema, when the
  // connection names one, comes first in the search path.
  // Throws com::ComError naming the server (host:port), database and user when the server cannot
  // be reached or refuses the login; never the password.
  static std::shared_ptr<Database> Open(const ServerConnection& connection);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The file's path, or the server's connection text.
  const std::string& Path() const;
  // Runs statements without parameters (schema, transaction control).
  void Execute(const std::string& sql);
  // Runs one statement without parameters that the connection keeps prepared for its next runs
  // (the transaction control a long import runs for every object), as Execute fails.
  void RunKept(const std::string& sql);
  // The statement of this text the connection keeps prepared for its next runs, reset and its
  // parameters cleared: for a statement run row after row. Valid while the connection is open;
  // the caller runs it to its end or resets it.
  Statement& Kept(const std::string& sql);
  // Runs a CREATE INDEX statement. SQLite sorts its keys in runs of a few megabytes through
  // temporary files, rather than in runs as large as the page cache, which is held at that size
  // meanwhile.
  void CreateIndex(const std::string& sql);
  // Prepares one statement; throws com::ComError naming the engine's message.
  Statement Prepare(const std::string& sql);
  // The same, recording the (table, column) pairs the statement reads (none on a server).
  Statement Prepare(const std::string& sql,
                    std::vector<std::pair<std::string, std::string>>* columnsRead);
  // The declared type of a column ("" when the table or column is unknown), in SQLite's words on
  // both ("INTEGER", "DOUBLE", "TEXT", "BLOB", "DATETIME", "POINT", ...).
  std::string DeclaredType(const std::string& table, const std::string& column);
  // Prepares, binds `values` and runs a statement that returns no rows.
  void Run(const std::string& sql, const std::vector<com::Variant>& values = {});
  // The row id of the last row inserted. A server keeps no row ids and refuses: an INSERT there
  // gives its new key with RETURNING, which serves both engines.
  int64_t LastInsertRowId() const;
  // The rows the last INSERT, UPDATE or DELETE changed.
  int64_t Changes() const;
  bool InTransaction() const;
  // Whether the file can only be read (its permissions, or a read-only medium), or the server
  // takes no writes.
  bool ReadOnly() const;
  // Whether a table or view of that exact name is in the file, or in the server's schema.
  bool TableExists(const std::string& table) const;

  // Where the geodatabase's layout differs on this engine (gdb/SchemaDialect.h): the workspace's
  // question, and that of components keeping tables beside it.
  const SchemaDialect& Dialect() const;

  // Quotes an identifier for SQL ("a""b"), the same on both.
  static std::string QuoteIdentifier(const std::string& name);

 private:
  friend class Savepoint;
  // The slot of a second connection to the same database, kept with this one
  // (src/database/KeySequences.h).
  friend std::shared_ptr<Database>& ConnectionApart(Database& db);
  friend const Engine& EngineOf(const Database& db);
  struct Private;
  explicit Database(std::unique_ptr<Private> d);
  // Begins a transaction that will write, as the engine begins one (Savepoint).
  void BeginWriting();
  // After a failed write: puts right what the engine left behind, or throws that it cannot.
  void PutBackAfterFailedWrite();
  std::unique_ptr<Private> d_;
};

}  // namespace gdb
