// DatabaseBackend: what a Database and its statements ask of the engine that holds the data, an
// SQLite file or a PostgreSQL server. Everything the two share (binding a Variant, reading a
// column as one, kept statements, savepoints) is written once above this.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gdb/ServerConnection.h"

namespace gdb {

// How a column's value of the current row is held.
enum class ColumnKind { Null, Integer, Real, Text, Blob };

// One prepared statement. Failures throw com::ComError.
class StatementBackend {
 public:
  virtual ~StatementBackend() = default;

  virtual void BindNull(int index) = 0;
  virtual void BindInt64(int index, int64_t value) = 0;
  virtual void BindDouble(int index, double value) = 0;
  // `copy` false: the text stays where it is until the statement is reset or the parameter bound
  // again.
  virtual void BindText(int index, std::string_view text, bool copy) = 0;
  // A span without data binds NULL.
  virtual void BindBlob(int index, std::span<const uint8_t> bytes, bool copy) = 0;
  virtual int ParameterCount() const = 0;

  virtual bool Step() = 0;
  // Statement::Send: runs the statement, its rows unread; answered later where the engine can.
  virtual void Send() {
    while (Step()) {
    }
  }
  // Ends a run and clears the parameters.
  virtual void Reset() = 0;
  // Ends a run, the parameters left bound.
  virtual void ResetKeepingParameters() { Reset(); }

  virtual int ColumnCount() const = 0;
  virtual std::string ColumnName(int column) const = 0;
  virtual std::string ColumnDeclaredType(int column) const = 0;
  virtual ColumnKind Kind(int column) const = 0;
  virtual int64_t Int64(int column) const = 0;
  virtual double Double(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  // Valid until the next step or reset.
  virtual std::span<const uint8_t> BlobView(int column) const = 0;
  virtual bool IsReadOnly() const = 0;
};

class DatabaseBackend {
 public:
  virtual ~DatabaseBackend() = default;

  // The file's path, or the server's connection text.
  virtual const std::string& Path() const = 0;
  virtual void Execute(const std::string& sql) = 0;
  // `kept`: the statement is run again and again for the connection's life.
  virtual std::unique_ptr<StatementBackend> Prepare(
      const std::string& sql, bool kept,
      std::vector<std::pair<std::string, std::string>>* columnsRead) = 0;
  // The engine's message about the last failure, for messages of the caller's own.
  virtual std::string LastError() const = 0;
  virtual void CreateIndex(const std::string& sql) = 0;
  virtual std::string DeclaredType(const std::string& table, const std::string& column) = 0;
  virtual int64_t LastInsertRowId() = 0;
  virtual int64_t Changes() const = 0;
  virtual bool InTransaction() const = 0;
  virtual bool ReadOnly() = 0;
  virtual bool TableExists(const std::string& table) = 0;
  // The statement that begins the transaction a savepoint opens, which is there to write.
  virtual const char* BeginWriting() { return "BEGIN"; }

  // After a failed write the engine may have ended the transaction itself: whatever it left
  // behind is put right, or the failure to do so thrown.
  virtual void PutBackAfterFailedWrite() = 0;
};

// A backend stays open while a statement of it is left, as SQLite keeps a connection.
std::shared_ptr<DatabaseBackend> OpenSqliteBackend(const std::string& path, bool create);
// Opens an existing SQLite file under its own name only (Database::OpenNoFollow).
std::shared_ptr<DatabaseBackend> OpenSqliteBackendNoFollow(const std::string& path);
// Throws com::ComError naming the geodatabase file and why, where its path is no file any
// opening could take (win/FileToOpen.h): a link leading nowhere, a FIFO.
void RequireFileToOpen(const std::string& path);
std::shared_ptr<DatabaseBackend> OpenServerBackend(const ServerConnection& connection);

}  // namespace gdb
