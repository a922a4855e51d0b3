/*
 * Registers five one-argument SQL functions on a connection, each answering from the envelope of a
 * geometry blob. The callbacks share one helper, whose empty result covers both a value that is
 * not a blob and a blob that yields no envelope.
 */
#include "sqlite/GeoPackageFunctions.h"

#include <sqlite3.h>

#include "gdb/GeoPackageGeometry.h"

namespace gdb {
namespace {

std::optional<GeometryEnvelope> EnvelopeOfArgument(sqlite3_value* value) {
  if (sqlite3_value_type(value) != SQLITE_BLOB) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(sqlite3_value_blob(value));
  return EnvelopeOfGeoPackageBinary(bytes, static_cast<size_t>(sqlite3_value_bytes(value)));
}

// NULL stays NULL, while another value without an envelope, such as the text 'abc', gives 1.
void IsEmpty(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  sqlite3_result_int(context, EnvelopeOfArgument(arguments[0]) ? 0 : 1);
}

// The bound is a template argument, so each instance is a plain function pointer and needs no user
// data from SQLite.
template <double GeometryEnvelope::*Bound>
void EnvelopeBound(sqlite3_context* context, int, sqlite3_value** arguments) {
  const std::optional<GeometryEnvelope> envelope = EnvelopeOfArgument(arguments[0]);
  if (!envelope) return sqlite3_result_null(context);
  sqlite3_result_double(context, (*envelope).*Bound);
}

}  // namespace

void AddGeoPackageFunctions(sqlite3* db) {
  struct Function {
    const char* name;
    void (*call)(sqlite3_context*, int, sqlite3_value**);
  };
  const Function functions[] = {
      {"ST_IsEmpty", IsEmpty},
      {"ST_MinX", EnvelopeBound<&GeometryEnvelope::minX>},
      {"ST_MaxX", EnvelopeBound<&GeometryEnvelope::maxX>},
      {"ST_MinY", EnvelopeBound<&GeometryEnvelope::minY>},
      {"ST_MaxY", EnvelopeBound<&GeometryEnvelope::maxY>},
  };
  // Registering with one argument makes SQLite refuse other counts, so the callbacks can read
  // arguments[0] unchecked.
  for (const Function& f : functions)
    sqlite3_create_function(db, f.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.call,
                            nullptr, nullptr);
}

}  // namespace gdb
