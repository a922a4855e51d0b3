// What the server engine reads back from a schema another login writes: the answers of a server
// (the rows of the geodatabase's catalogue, of pg_catalog and spatial_ref_sys, the types of
// columns) given as fake result sets, libpq's own results made without a server. The engine
// reads them as it reads a server's: its statements' reading of answers (ServerAnswers) and rows
// (ServerRows), the PostGIS dialect's catalogue questions and stored values, and a workspace
// opened over them and read as a user's program does (WorkspaceReading.h). Anything may be refused (a ComError, a failed HRESULT), nothing may
// crash, leak or read out of bounds.
//
// Every question the engine asks takes the next answer of the input, in order; past the last,
// answers are empty. The input is text, a line each: "@" begins an answer, its columns after it
// each after a "|", as "<type> <declared type>": the type one of bool, int2, int4, int8, oid,
// float4, float8, numeric, bytea, text, any other word a type the engine does not know (as
// PostGIS's geometry), the declared type as format_type gives it ("character varying(20)").
// Each further line is a row of the answer, its values after "|" in the server's text form: "~"
// is NULL, "\n" stands for a line break.
#include <libpq-fe.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "WorkspaceReading.h"
#include "com/ComError.h"
#include "com/Object.h"
#include "database/DatabaseBackend.h"
#include "database/ErrorSources.h"
#include "database/GeoPackageSchema.h"
#include "gdb/Database.h"
#include "gdb/Engines.h"
#include "gdb/SchemaDialect.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "server/ServerAnswers.h"
#include "server/ServerRows.h"
#include "server/ServerSql.h"
#include "workspace/Workspace.h"

namespace {

constexpr const char* kText = "fuzz-server:";

// An answer: its rows, and its columns' declared types.
struct Answer {
  gdb::ServerResult result{PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK)};
  std::vector<std::string> declared;
};

std::deque<Answer>& Answers() {
  static std::deque<Answer> answers;
  return answers;
}

// The next answer; an empty one past the last.
Answer NextAnswer() {
  if (Answers().empty()) return {};
  Answer next = std::move(Answers().front());
  Answers().pop_front();
  return next;
}

Oid TypeOfWord(std::string_view word) {
  constexpr std::pair<std::string_view, Oid> kTypes[] = {
      {"bool", gdb::kBool},     {"int2", gdb::kInt2},
      {"int4", gdb::kInt4},     {"int8", gdb::kInt8},
      {"oid", gdb::kOid},       {"float4", gdb::kFloat4},
      {"float8", gdb::kFloat8}, {"numeric", gdb::kNumeric},
      {"bytea", gdb::kBytea},   {"text", 25}};
  for (const auto& [name, type] : kTypes)
    if (word == name) return type;
  return 100000;  // a type of an extension
}

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> parts;
  for (size_t bar; (bar = line.find('|')) != std::string_view::npos; line.remove_prefix(bar + 1))
    parts.emplace_back(line.substr(0, bar));
  parts.emplace_back(line);
  return parts;
}

void ReadAnswers(std::string_view text) {
  Answers().clear();
  Answer* answer = nullptr;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.starts_with('@')) {
      answer = &Answers().emplace_back();
      std::vector<std::string> columns = Split(line.substr(1));
      std::vector<PGresAttDesc> descriptions(columns.size());
      for (size_t i = 0; i < columns.size(); ++i) {
        const size_t blank = columns[i].find(' ');
        answer->declared.push_back(blank == std::string::npos ? "" : columns[i].substr(blank + 1));
        columns[i] = columns[i].substr(0, blank);
        descriptions[i] = {columns[i].data(), 0, 0, 0, TypeOfWord(columns[i]), -1, -1};
      }
      PQsetResultAttrs(answer->result.get(), static_cast<int>(descriptions.size()),
                       descriptions.data());
      continue;
    }
    if (!answer) continue;
    const int row = PQntuples(answer->result.get());
    int column = 0;
    for (std::string& value : Split(line)) {
      if (column >= PQnfields(answer->result.get())) break;
      for (size_t at; (at = value.find("\\n")) != std::string::npos;) value.replace(at, 2, "\n");
      if (value == "~")
        PQsetvalue(answer->result.get(), row, column, nullptr, -1);
      else
        PQsetvalue(answer->result.get(), row, column, value.data(), static_cast<int>(value.size()));
      ++column;
    }
  }
}

// The server engine's reading of answers (ServerAnswers), over the input's.
class FakeStatement final : public gdb::ServerAnswers {
 public:
  explicit FakeStatement(const std::string& sql) : read_(gdb::ReadServerStatement(sql)) {}

  void BindNull(int) override {}
  void BindInt64(int, int64_t) override {}
  void BindDouble(int, double) override {}
  void BindText(int, std::string_view, bool) override {}
  void BindBlob(int, std::span<const uint8_t>, bool) override {}
  int ParameterCount() const override { return read_.parameters; }
  void Reset() override { ResetKeepingParameters(); }

  std::string ColumnDeclaredType(int column) const override {
    if (column < 0 || static_cast<size_t>(column) >= declared_.size()) return {};
    return gdb::SqliteDeclarationOf(declared_[static_cast<size_t>(column)]);
  }
  bool IsReadOnly() const override { return read_.readOnly; }

 private:
  gdb::ServerResult Run() override {
    Answer answer = NextAnswer();
    declared_ = std::move(answer.declared);
    return std::move(answer.result);
  }
  // Before a run, the columns are not known.
  pg_result* Description() const override { return noColumns_.get(); }

  gdb::ServerStatementText read_;
  std::vector<std::string> declared_;  // the last answer's
  gdb::ServerResult noColumns_{PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK)};
};

// A server that answers every question with the input's next answer.
class FakeServer final : public gdb::DatabaseBackend {
 public:
  const std::string& Path() const override { return path_; }
  void Execute(const std::string&) override { NextAnswer(); }
  std::unique_ptr<gdb::StatementBackend> Prepare(
      const std::string& sql, bool, std::vector<std::pair<std::string, std::string>>*) override {
    return std::make_unique<FakeStatement>(sql);
  }
  std::string LastError() const override { return {}; }
  void CreateIndex(const std::string&) override { NextAnswer(); }
  std::string DeclaredType(const std::string&, const std::string&) override {
    gdb::ServerRows rows;
    const Answer answer = NextAnswer();
    rows.Read(answer.result.get());
    return rows.Next() ? gdb::SqliteDeclarationOf(rows.Text(0)) : std::string();
  }
  int64_t LastInsertRowId() override {
    throw com::ComError(E_FAIL, "A server keeps no row ids", gdb::kGeodatabaseSource);
  }
  int64_t Changes() const override { return 0; }
  bool InTransaction() const override { return false; }
  bool ReadOnly() override { return false; }
  bool TableExists(const std::string&) override {
    gdb::ServerRows rows;
    const Answer answer = NextAnswer();
    rows.Read(answer.result.get());
    return rows.Next();
  }
  void PutBackAfterFailedWrite() override {}

 private:
  const std::string path_ = kText;
};

bool ClaimsFake(const std::string& text) {
  return text == kText;
}

std::shared_ptr<gdb::DatabaseBackend> OpenFake(const std::string&, bool) {
  return std::make_shared<FakeServer>();
}

std::string FakeKey(const std::string& text) {
  return text;
}

// As a server's opens: a schema without the metadata tables is refused.
com::ComPtr<gdb::Workspace> OpenFakeWorkspace(const std::string& text, bool) {
  const std::shared_ptr<gdb::Database> db = gdb::Database::Open(text, false);
  if (!gdb::MissingGeoPackageTable(*db).empty())
    throw com::ComError(E_FAIL, "The schema is no geodatabase", gdb::kGeodatabaseSource);
  com::ComPtr<gdb::Workspace> workspace;
  com::ThrowIfFailed(com::MakeObject(&workspace, db));
  return workspace;
}

std::vector<std::string> FakeNameParts(const std::string& text) {
  return {text};
}

// The server's row, but for the connection: its dialect, kind of workspace and versions.
constexpr gdb::Engine kFakeServer{.claims = ClaimsFake,
                                  .namesFile = false,
                                  .openBackend = OpenFake,
                                  .dialect = gdb::PostgisDialect,
                                  .workspaceKind = gdb::kRemoteDatabaseWorkspace,
                                  .keepsVersions = true,
                                  .key = FakeKey,
                                  .openWorkspace = OpenFakeWorkspace,
                                  .catalogName = FakeKey,
                                  .nameParts = FakeNameParts};

// The dialect's questions of the catalogue, and stored values of any kind.
void AskTheCatalogue() {
  const std::shared_ptr<gdb::Database> db = gdb::Database::Open(kText, false);
  const gdb::SchemaDialect& dialect = db->Dialect();
  dialect.TableColumns(*db, "parcels");
  dialect.UnregisteredTables(*db);
  dialect.TablesAndViews(*db);
  dialect.ViewQuery(*db, "parcel_view");
  dialect.FindTable(*db, "Parcels");
  dialect.IndexExists(*db, "parcels_shape");
  dialect.MayWrite(*db, "parcels");
  dialect.CatalogSrsId(*db, "LOCAL_CS[\"site grid\",UNIT[\"metre\",1]]", "+proj=ortho");
  db->DeclaredType("parcels", "shape");
  gdb::Statement values = db->Prepare("SELECT default_value, code FROM gdb_values");
  while (values.Step()) {
    for (int column = 0; column < values.ColumnCount(); ++column) {
      dialect.AnyValueRead(values, column);
      values.Value(column);
      values.ColumnDeclaredType(column);
    }
  }
}

void ReadServer(std::string_view text) {
  ReadAnswers(text);
  try {
    AskTheCatalogue();
  } catch (const com::ComError&) {
  }
  try {
    fuzz::ReadWorkspace(gdb::OpenWorkspace(kText).Get());
  } catch (const com::ComError&) {
  }
  Answers().clear();
}

}  // namespace

// The classes registered and the spatial reference library started before the first input:
// what a process does once is no input's code.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gdb::AddEngine(kFakeServer);
  ReadServer("@int4 integer\n1\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadServer(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
