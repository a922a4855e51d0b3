// Survey rows another GIS program edited: any value SQLite holds (a number, a text, bytes, NULL)
// in a survey table's column or a side value's column reads as its column's type or is refused
// with a ComError, and a position's bytes read as a point or not at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SurveyTables.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageGeometry.h"
#include "win/testing/ScopedTempDir.h"

namespace {

constexpr int kColumns = 4;

gdb::Statement& RowStatement() {
  static const win::testing::ScopedTempDir folder;
  static const std::shared_ptr<gdb::Database> db = gdb::Database::Open(folder.File("rows"), true);
  static gdb::Statement row = db->Prepare("SELECT ?, ?, ?, ?");
  return row;
}

// Binds a value of the kind the next byte picks; bytes for a blob, else none.
std::optional<std::vector<uint8_t>> BindStored(gdb::Statement& row, int index,
                                               FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
      row.Bind(index, com::Variant::Null());
      return std::nullopt;
    case 1:
      row.BindInt64(index, input.ConsumeIntegral<int64_t>());
      return std::nullopt;
    case 2:
      row.BindDouble(index, input.ConsumeFloatingPoint<double>());
      return std::nullopt;
    case 3:
      row.BindText(index, input.ConsumeRandomLengthString(64));
      return std::nullopt;
    default: {
      std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegral<uint8_t>());
      row.BindBlob(index, bytes);
      return bytes;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  gdb::Statement& row = RowStatement();
  row.Reset();
  for (int column = 0; column < kColumns; ++column) {
    if (const auto bytes = BindStored(row, column + 1, input)) {
      std::optional<gdb::PointCoordinates> point;
      gdb::ReadGeoPackagePoint(*bytes, point);
    }
  }
  if (!row.Step()) return 0;
  for (int column = 0; column < kColumns; ++column) {
    for (VARTYPE vt : {VT_R8, VT_I2, VT_I4, VT_DATE, VT_BSTR}) {
      try {
        surveycore::ReadColumnValue(row, column, vt, "Points", 1, "value");
      } catch (const com::ComError&) {
      }
    }
    for (VARTYPE vt : {VT_NULL, VT_R8, VT_R4, VT_DATE, VT_I2, VT_I4, VT_UI1, VT_BOOL, VT_BSTR})
      surveycore::ReadSideValue(row, column, vt);
  }
  row.Reset();
  return 0;
}
