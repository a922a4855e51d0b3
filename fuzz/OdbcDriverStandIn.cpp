// The driver manager's functions a data source calls, answering from the fuzzer's bytes in
// unixODBC's stead (OdbcDriverStandIn.h). They keep to what ODBC promises a caller: no buffer
// written past its length, texts ended with a zero, a long value given in parts.
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "OdbcDriverStandIn.h"

namespace {

// The answers, read front to back; past their end every byte is 0.
class Input {
 public:
  void Reset(std::string_view bytes) { rest_ = bytes; }
  bool Empty() const { return rest_.empty(); }
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  // A length byte, then that many bytes.
  std::string Text() {
    const size_t length = std::min<size_t>(Byte(), rest_.size());
    std::string text(rest_.substr(0, length));
    rest_.remove_prefix(length);
    return text;
  }
  // A call's outcome: mostly success, else a warning, an error or no data.
  SQLRETURN Outcome() {
    switch (Byte() % 16) {
      case 13:
        return SQL_SUCCESS_WITH_INFO;
      case 14:
        return SQL_ERROR;
      case 15:
        return SQL_NO_DATA;
      default:
        return SQL_SUCCESS;
    }
  }

 private:
  std::string_view rest_;
};

Input input;

// A text into a caller's buffer of `size` bytes, cut to fit with its ending zero; its length
// uncut, as ODBC gives it.
template <typename Length>
void PutText(const std::string& text, SQLCHAR* buffer, SQLLEN size, Length* length) {
  if (buffer && size > 0) {
    const size_t kept = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = 0;
  }
  if (length) *length = static_cast<Length>(text.size());
}

// A parameter as bound: read again at each run.
struct BoundParameter {
  SQLSMALLINT cType = 0;
  const void* value = nullptr;
  const SQLLEN* length = nullptr;
};
std::vector<BoundParameter> bound;

// The value a column gives in parts, and what of it is given.
struct PartValue {
  SQLUSMALLINT column = 0;
  bool started = false;
  bool null = false;
  bool noTotal = false;  // the driver does not say how much is left
  std::string bytes;
  size_t given = 0;
  bool done = false;
} part;

// A value of some bytes repeated, so that a short input makes a long value.
std::string LongValue() {
  const std::string unit = input.Text();
  const int times = 1 + input.Byte() % 64;
  std::string value;
  for (int i = 0; i < times; ++i) value += unit;
  return value;
}

SQLRETURN GetParts(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target, SQLLEN size,
                   SQLLEN* length) {
  if (!part.started || part.column != column) {
    const uint8_t kind = input.Byte();
    if (kind % 8 == 6) return SQL_ERROR;
    const bool null = kind % 8 == 7;
    part = {column, true, null, (kind & 8) != 0, null ? std::string() : LongValue()};
  }
  if (part.done) return SQL_NO_DATA;
  if (part.null) {
    if (length) *length = SQL_NULL_DATA;
    part.done = true;
    return SQL_SUCCESS;
  }
  const size_t terminator = cType == SQL_C_CHAR ? 1 : 0;
  if (size < static_cast<SQLLEN>(terminator)) return SQL_ERROR;
  const size_t left = part.bytes.size() - part.given;
  const size_t now = std::min(left, static_cast<size_t>(size) - terminator);
  std::memcpy(target, part.bytes.data() + part.given, now);
  if (terminator) static_cast<char*>(target)[now] = 0;
  if (length) *length = part.noTotal && now < left ? SQL_NO_TOTAL : static_cast<SQLLEN>(left);
  part.given += now;
  part.done = now == left;
  return part.done ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

template <typename Number>
SQLRETURN GetNumber(SQLPOINTER target, SQLLEN* length) {
  const uint8_t kind = input.Byte();
  if (kind % 8 == 6) return SQL_ERROR;
  if (kind % 8 == 7) {
    if (length) *length = SQL_NULL_DATA;
    return SQL_SUCCESS;
  }
  unsigned char bytes[sizeof(Number)];
  for (unsigned char& byte : bytes) byte = input.Byte();
  std::memcpy(target, bytes, sizeof bytes);
  if (length) *length = sizeof(Number);
  return SQL_SUCCESS;
}

// Reads what each bound parameter points at, as a driver does when the statement runs.
void ReadBound() {
  volatile unsigned char sum = 0;
  for (const BoundParameter& parameter : bound) {
    if (!parameter.length || *parameter.length == SQL_NULL_DATA) continue;
    const auto* bytes = static_cast<const unsigned char*>(parameter.value);
    const size_t size = parameter.cType == SQL_C_SBIGINT || parameter.cType == SQL_C_DOUBLE
                            ? 8
                            : static_cast<size_t>(std::max<SQLLEN>(*parameter.length, 0));
    for (size_t i = 0; i < size; ++i) sum = sum + bytes[i];
  }
}

char handles[3];  // the environment's, the connection's and the statements'

}  // namespace

namespace fuzz {

void AnswerOdbcCallsFrom(std::string_view bytes) {
  input.Reset(bytes);
  part = {};
  bound.clear();
}

}  // namespace fuzz

extern "C" {

SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE, SQLHANDLE* made) {
  *made = &handles[type == SQL_HANDLE_ENV ? 0 : type == SQL_HANDLE_DBC ? 1 : 2];
  return type == SQL_HANDLE_STMT && input.Byte() == 255 ? SQL_ERROR : SQL_SUCCESS;
}
SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE) {
  return SQL_SUCCESS;
}
SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
  return SQL_SUCCESS;
}
SQLRETURN SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
  return input.Outcome();
}
SQLRETURN SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR* completed,
                           SQLSMALLINT size, SQLSMALLINT* length, SQLUSMALLINT) {
  PutText(input.Text(), completed, size, length);
  return input.Outcome();
}
SQLRETURN SQLDisconnect(SQLHDBC) {
  return SQL_SUCCESS;
}
SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT record, SQLCHAR* state,
                        SQLINTEGER* native, SQLCHAR* text, SQLSMALLINT size, SQLSMALLINT* length) {
  if (record > 3 || input.Byte() % 2) return SQL_NO_DATA;
  PutText("HY000", state, 6, static_cast<SQLSMALLINT*>(nullptr));
  if (native) *native = 0;
  PutText(input.Text(), text, size, length);
  return SQL_SUCCESS;
}
SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT, SQLPOINTER value, SQLSMALLINT size,
                     SQLSMALLINT* length) {
  PutText(input.Byte() % 2 ? "PostgreSQL" : input.Text(), static_cast<SQLCHAR*>(value), size,
          length);
  return input.Outcome();
}
SQLRETURN SQLDataSources(SQLHENV, SQLUSMALLINT, SQLCHAR* name, SQLSMALLINT nameSize,
                         SQLSMALLINT* nameLength, SQLCHAR* description, SQLSMALLINT descriptionSize,
                         SQLSMALLINT* descriptionLength) {
  if (input.Byte() % 4 == 0) return SQL_NO_DATA;
  PutText(input.Text(), name, nameSize, nameLength);
  PutText(input.Text(), description, descriptionSize, descriptionLength);
  return SQL_SUCCESS;
}
SQLRETURN SQLTables(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                    SQLCHAR*, SQLSMALLINT) {
  return input.Outcome();
}
SQLRETURN SQLColumns(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                     SQLCHAR*, SQLSMALLINT) {
  return input.Outcome();
}
SQLRETURN SQLPrepare(SQLHSTMT, SQLCHAR*, SQLINTEGER) {
  bound.clear();
  return input.Outcome();
}
SQLRETURN SQLNumParams(SQLHSTMT, SQLSMALLINT* count) {
  *count = static_cast<SQLSMALLINT>(input.Byte() % 8) - 1;
  return input.Outcome();
}
SQLRETURN SQLNumResultCols(SQLHSTMT, SQLSMALLINT* count) {
  *count = static_cast<SQLSMALLINT>(input.Byte() % 8) - 1;
  return input.Outcome();
}
SQLRETURN SQLDescribeCol(SQLHSTMT, SQLUSMALLINT, SQLCHAR* name, SQLSMALLINT size,
                         SQLSMALLINT* length, SQLSMALLINT* type, SQLULEN* columnSize,
                         SQLSMALLINT* digits, SQLSMALLINT* nullable) {
  PutText(input.Text(), name, size, length);
  *type = static_cast<SQLSMALLINT>(static_cast<int8_t>(input.Byte()));
  *columnSize = input.Byte();
  *digits = 0;
  *nullable = SQL_NULLABLE;
  return input.Outcome();
}
SQLRETURN SQLBindParameter(SQLHSTMT, SQLUSMALLINT number, SQLSMALLINT, SQLSMALLINT cType,
                           SQLSMALLINT, SQLULEN, SQLSMALLINT, SQLPOINTER value, SQLLEN,
                           SQLLEN* length) {
  if (number == 0) return SQL_ERROR;
  if (bound.size() < number) bound.resize(number);
  bound[number - 1] = {cType, value, length};
  return input.Outcome();
}
SQLRETURN SQLExecute(SQLHSTMT) {
  ReadBound();
  return input.Outcome();
}
SQLRETURN SQLFetch(SQLHSTMT) {
  part.started = false;
  if (input.Empty()) return SQL_NO_DATA;
  return input.Outcome();
}
SQLRETURN SQLGetData(SQLHSTMT, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target,
                     SQLLEN size, SQLLEN* length) {
  switch (cType) {
    case SQL_C_SSHORT:
      return GetNumber<SQLSMALLINT>(target, length);
    case SQL_C_SBIGINT:
      return GetNumber<int64_t>(target, length);
    case SQL_C_DOUBLE:
      return GetNumber<double>(target, length);
    default:
      return GetParts(column, cType, target, size, length);
  }
}
SQLRETURN SQLFreeStmt(SQLHSTMT, SQLUSMALLINT) {
  part.started = false;
  return SQL_SUCCESS;
}

}  // extern "C"
