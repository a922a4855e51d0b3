// ServerAnswers: a statement's reading of a server's answers, apart from how it gets them: each
// run's answer read row by row as SQLite's steps give rows (the step after the last row starts a
// new run), its columns named by the answer, or before a run by the statement's description.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "database/DatabaseBackend.h"
#include "server/ServerRows.h"

namespace gdb {

struct ServerResultDeleter {
  void operator()(pg_result* result) const { PQclear(result); }
};
using ServerResult = std::unique_ptr<pg_result, ServerResultDeleter>;

class ServerAnswers : public StatementBackend {
 public:
  bool Step() override {
    if (done_) ForgetAnswer();  // a new run, as SQLite starts one after the last row
    if (!result_) {
      result_ = Run();
      rows_.Read(result_.get());
    }
    if (rows_.Next()) return true;
    done_ = true;
    return false;
  }
  void ResetKeepingParameters() override { ForgetAnswer(); }

  int ColumnCount() const override { return PQnfields(Columns()); }
  std::string ColumnName(int column) const override {
    const char* name = PQfname(Columns(), column);
    return name ? name : "";
  }
  ColumnKind Kind(int column) const override { return rows_.Kind(column); }
  int64_t Int64(int column) const override { return rows_.Int64(column); }
  double Double(int column) const override { return rows_.Double(column); }
  std::string Text(int column) const override { return rows_.Text(column); }
  std::span<const uint8_t> BlobView(int column) const override { return rows_.BlobView(column); }

 protected:
  // Runs the statement with the values bound: the server's answer.
  virtual ServerResult Run() = 0;
  // The statement's columns, for before a run.
  virtual pg_result* Description() const = 0;
  // The answer's columns, else the description's.
  pg_result* Columns() const { return result_ ? result_.get() : Description(); }

 private:
  void ForgetAnswer() {
    result_.reset();
    rows_.Read(nullptr);
    done_ = false;
  }

  ServerResult result_;
  ServerRows rows_;    // result_'s
  bool done_ = false;  // the last step found no more rows
};

}  // namespace gdb
