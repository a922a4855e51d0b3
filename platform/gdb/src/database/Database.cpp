// Database and Statement: what both engines share, over the backend each connection holds.
#include "gdb/Database.h"

#include <map>

#include "com/ComError.h"
#include "database/DatabaseBackend.h"
#include "database/ErrorSources.h"
#include "database/KeySequences.h"
#include "gdb/Engines.h"
#include "gdb/ResultCodes.h"
#include "gdb/SchemaDialect.h"

namespace gdb {

// A statement is the sole owner of its backend. Once moved from it holds none, and its methods,
// which use `d_` unchecked, must not be called.
Statement::Statement(std::unique_ptr<StatementBackend> d) : d_(std::move(d)) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

// Integers of every width listed are widened to 64 bits, so the backend has just one integer form
// to handle. Both VT_EMPTY and VT_NULL become NULL. Types not listed throw before anything is
// bound.
Statement& Statement::Bind(int index, const com::Variant& value) {
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      d_->BindNull(index);
      break;
    case VT_I1:
      d_->BindInt64(index, value.cVal);
      break;
    case VT_UI1:
      d_->BindInt64(index, value.bVal);
      break;
    case VT_I2:
      d_->BindInt64(index, value.iVal);
      break;
    case VT_UI2:
      d_->BindInt64(index, value.uiVal);
      break;
    case VT_I4:
    case VT_INT:
      d_->BindInt64(index, value.lVal);
      break;
    case VT_UI4:
    case VT_UINT:
      d_->BindInt64(index, value.ulVal);
      break;
    case VT_I8:
      d_->BindInt64(index, value.llVal);
      break;
    case VT_BOOL:
      // VARIANT_TRUE is -1, so the flag is stored as 1 rather than as its raw value.
      d_->BindInt64(index, value.boolVal ? 1 : 0);
      break;
    case VT_R4:
      d_->BindDouble(index, value.fltVal);
      break;
    case VT_R8:
    // A date is a double already, counting days, and is stored as that number.
    case VT_DATE:
      d_->BindDouble(index, value.dblVal);
      break;
    case VT_BSTR:
      d_->BindText(index, value.bstrVal.str(), true);
      break;
    default:
      // A byte array without its SafeArray falls through to the type error below.
      if (value.vt == (VT_ARRAY | VT_UI1) && value.parray) {
        std::vector<uint8_t> bytes(value.parray->ElementCount());
        for (uint32_t i = 0; i < bytes.size(); ++i) {
          com::Variant element;
          value.parray->GetElement({static_cast<int32_t>(i)}, &element);
          bytes[i] = element.bVal;
        }
        // `bytes` ends with this block, so the copying form is needed here; BindBlobInPlace would
        // leave the statement pointing at freed memory.
        return BindBlob(index, bytes);
      }
      throw com::ComError(kTypeMismatch, "A value of this type cannot be stored",
                          kGeodatabaseSource);
  }
  return *this;
}

Statement& Statement::BindBlob(int index, const std::vector<uint8_t>& bytes) {
  d_->BindBlob(index, bytes, true);
  return *this;
}

// The caller must keep the bytes alive and unchanged until the statement is reset or this
// parameter is bound again.
Statement& Statement::BindBlobInPlace(int index, std::span<const uint8_t> bytes) {
  d_->BindBlob(index, bytes, false);
  return *this;
}

Statement& Statement::BindNull(int index) {
  d_->BindNull(index);
  return *this;
}

Statement& Statement::BindInt64(int index, int64_t value) {
  d_->BindInt64(index, value);
  return *this;
}

Statement& Statement::BindDouble(int index, double value) {
  d_->BindDouble(index, value);
  return *this;
}

Statement& Statement::BindText(int index, std::string_view text) {
  d_->BindText(index, text, true);
  return *this;
}

// The text is not copied: it has to outlive the run, just as with BindBlobInPlace.
Statement& Statement::BindTextInPlace(int index, std::string_view text) {
  d_->BindText(index, text, false);
  return *this;
}

// Parameters count from 1 while the vector counts from 0: values[0] goes to parameter 1, values[2]
// to parameter 3.
Statement& Statement::BindAll(const std::vector<com::Variant>& values) {
  for (size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i + 1), values[i]);
  return *this;
}

int Statement::ParameterCount() const {
  return d_->ParameterCount();
}

bool Statement::Step() {
  return d_->Step();
}

// Steps to the end and drops any rows, so a statement that returns some still runs in full.
void Statement::Run() {
  while (Step()) {
  }
}

void Statement::Send() {
  d_->Send();
}

void Statement::Reset() {
  d_->Reset();
}

void Statement::ResetKeepingParameters() {
  d_->ResetKeepingParameters();
}

int Statement::ColumnCount() const {
  return d_->ColumnCount();
}

std::string Statement::ColumnName(int column) const {
  return d_->ColumnName(column);
}

std::string Statement::ColumnDeclaredType(int column) const {
  return d_->ColumnDeclaredType(column);
}

bool Statement::IsNull(int column) const {
  return d_->Kind(column) == ColumnKind::Null;
}

int64_t Statement::Int64(int column) const {
  return d_->Int64(column);
}

double Statement::Double(int column) const {
  return d_->Double(column);
}

std::string Statement::Text(int column) const {
  return d_->Text(column);
}

// A copy, which outlives the next Step or Reset; the span from BlobView does not.
std::vector<uint8_t> Statement::Blob(int column) const {
  const std::span<const uint8_t> bytes = d_->BlobView(column);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::span<const uint8_t> Statement::BlobView(int column) const {
  return d_->BlobView(column);
}

com::Variant Statement::Value(int column) const {
  switch (d_->Kind(column)) {
    case ColumnKind::Null:
      return com::Variant::Null();
    case ColumnKind::Integer: {
      int64_t v = Int64(column);
      // The type depends on the value and not on the column: 2147483647 comes back as a 32-bit
      // Variant, 2147483648 as a 64-bit one. Callers must expect both from the same column.
      if (v >= INT32_MIN && v <= INT32_MAX) return com::Variant(static_cast<int32_t>(v));
      return com::Variant::Int64(v);
    }
    case ColumnKind::Real:
      return com::Variant(Double(column));
    case ColumnKind::Blob: {
      const std::span<const uint8_t> bytes = BlobView(column);
      auto array = com::SafeArray::Create1D(VT_UI1, static_cast<uint32_t>(bytes.size()));
      for (uint32_t i = 0; i < bytes.size(); ++i) {
        array->PutElement({static_cast<int32_t>(i)}, com::Variant(bytes[i]));
      }
      return com::Variant(std::move(array));
    }
    case ColumnKind::Text:
      break;
  }
  return com::Variant(Text(column));
}

bool Statement::IsReadOnly() const {
  return d_->IsReadOnly();
}

// ---------------------------------------------------------------------------

struct Database::Private {
  std::shared_ptr<DatabaseBackend> backend;
  const Engine* engine = nullptr;
  std::map<std::string, Statement, std::less<>> kept;  // Kept's, by their text
  std::shared_ptr<Database> apart;                     // ConnectionApart's
  // The kept statements go before the connection they were prepared on.
  ~Private() { kept.clear(); }
};

Database::Database(std::unique_ptr<Private> d) : d_(std::move(d)) {}
Database::~Database() = default;

// The path alone picks the engine, which then opens its own kind of backend.
std::shared_ptr<Database> Database::Open(const std::string& path, bool create) {
  auto d = std::make_unique<Private>();
  d->engine = &EngineOf(path);
  d->backend = d->engine->openBackend(path, create);
  return std::shared_ptr<Database>(new Database(std::move(d)));
}

std::shared_ptr<Database> Database::OpenNoFollow(const std::string& path) {
  auto d = std::make_unique<Private>();
  d->engine = &EngineOf(path);
  // Checked before anything is opened, so a server's connection text is refused without a
  // connection being tried.
  if (!d->engine->namesFile)
    throw com::ComError(E_INVALIDARG, "Only a file is opened without following links",
                        kGeodatabaseSource);
  d->backend = OpenSqliteBackendNoFollow(path);
  return std::shared_ptr<Database>(new Database(std::move(d)));
}

// Goes by way of the connection's text, so servers and files share one way of opening.
std::shared_ptr<Database> Database::Open(const ServerConnection& connection) {
  return Open(ServerConnectionText(connection), false);
}

const Engine& EngineOf(const Database& db) {
  return *db.d_->engine;
}

// Gives the slot itself, so that the caller can fill it; what is put there is held as long as `db`
// or until replaced.
std::shared_ptr<Database>& ConnectionApart(Database& db) {
  return db.d_->apart;
}

const std::string& Database::Path() const {
  return d_->backend->Path();
}

void Database::Execute(const std::string& sql) {
  d_->backend->Execute(sql);
}

// For statements without parameters, as Kept clears them and none are bound here.
void Database::RunKept(const std::string& sql) {
  Statement* statement = nullptr;
  try {
    statement = &Kept(sql);
    statement->Run();
  } catch (const com::ComError&) {
    // The message is read before the reset, which is itself a call on the backend and could change
    // its last error. `statement` is still null when preparing was what failed.
    const std::string message = d_->backend->LastError();
    if (statement) statement->Reset();
    throw com::ComError(E_FAIL, "Cannot run '" + sql + "': " + message, kGeodatabaseSource);
  }
  // Ends the run at once, so that the kept statement does not stay active on the connection
  // between uses.
  statement->Reset();
}

void Database::BeginWriting() {
  RunKept(d_->backend->BeginWriting());
}

// Each SQL text has one statement, prepared at first use and held until the Database goes. The
// reference stays valid as others are added, since map nodes do not move. Asking for the same text
// again resets that statement, ending a run in progress and clearing its parameters, so two uses
// of one text must not overlap. Values belong in parameters: written into the text, each would add
// another entry.
Statement& Database::Kept(const std::string& sql) {
  auto found = d_->kept.find(sql);
  if (found == d_->kept.end())
    found = d_->kept.emplace(sql, Statement(d_->backend->Prepare(sql, true, nullptr))).first;
  found->second.Reset();
  return found->second;
}

void Database::CreateIndex(const std::string& sql) {
  d_->backend->CreateIndex(sql);
}

Statement Database::Prepare(const std::string& sql) {
  return Prepare(sql, nullptr);
}

// The statement belongs to the caller and is not kept, so the same text may be prepared twice and
// run side by side.
Statement Database::Prepare(const std::string& sql,
                            std::vector<std::pair<std::string, std::string>>* columnsRead) {
  return Statement(d_->backend->Prepare(sql, false, columnsRead));
}

// Prepares anew at each call and drops the statement afterwards; for SQL repeated often, Kept
// saves the preparing.
void Database::Run(const std::string& sql, const std::vector<com::Variant>& values) {
  Statement statement = Prepare(sql);
  statement.BindAll(values);
  statement.Run();
}

const SchemaDialect& Database::Dialect() const {
  return d_->engine->dialect();
}

const TableLayout& LayoutOf(const Database& db) {
  return db.Dialect();
}

int64_t Database::LastInsertRowId() const {
  return d_->backend->LastInsertRowId();
}

int64_t Database::Changes() const {
  return d_->backend->Changes();
}

bool Database::InTransaction() const {
  return d_->backend->InTransaction();
}

bool Database::ReadOnly() const {
  return d_->backend->ReadOnly();
}

bool Database::TableExists(const std::string& table) const {
  return d_->backend->TableExists(table);
}

std::string Database::DeclaredType(const std::string& table, const std::string& column) {
  return d_->backend->DeclaredType(table, column);
}

void Database::PutBackAfterFailedWrite() {
  d_->backend->PutBackAfterFailedWrite();
}

// Doubling the inner quotes keeps a name from ending its own quoting: a"b becomes "a""b". An empty
// name gives a bare pair of quotes.
std::string Database::QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace gdb
