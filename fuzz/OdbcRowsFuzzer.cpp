// What a data source reads back from an ODBC driver: the database's name, the query's columns,
// the catalogue's tables and columns, each row's values (whole or in parts, NULL, refused) and
// the driver's messages, all answered from the input by a stand-in for the driver manager
// (OdbcDriverStandIn.h). Anything may be refused (a ComError), nothing may crash, leak or read
// out of bounds; the stand-in reads each value bound to a parameter at the run, as a driver does,
// so that a buffer let go before then is found.
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OdbcDriverStandIn.h"
#include "com/ComError.h"
#include "com/SafeArray.h"
#include "com/Variant.h"
#include "datasource/OdbcQueryConnection.h"
#include "datasource/QueryConnection.h"

namespace {

// One value of each kind a query's parameters take.
std::vector<com::Variant> Values(int count) {
  std::vector<com::Variant> values;
  auto bytes = com::SafeArray::Create1D(VT_UI1, 3);
  for (int32_t i = 0; i < 3; ++i) bytes->PutElement({i}, com::Variant(static_cast<uint8_t>(i)));
  const com::Variant kinds[] = {com::Variant(int32_t{7}), com::Variant(2.5),
                                com::Variant(std::string("Pole")), com::Variant::Null(),
                                com::Variant(std::move(bytes))};
  for (int i = 0; i < count; ++i)
    values.push_back(kinds[static_cast<size_t>(i) % std::size(kinds)]);
  return values;
}

void ReadDataSource() {
  gdb::OdbcKnowsDataSource("field");
  const std::shared_ptr<gdb::QueryConnection> connection =
      gdb::OdbcQueryConnection("DSN=field;UID=ann", "DSN=field;UID=ann");
  connection->TableNames();
  std::vector<std::string> types;
  const std::unique_ptr<gdb::QueryStatement> statement = connection->Prepare(
      "SELECT * FROM pole WHERE owner = ? AND height > ?", {"owner", "height"}, &types);
  for (int run = 0; run < 2; ++run) {
    for (bool row = statement->Run(Values(statement->ParameterCount())); row;
         row = statement->Step()) {
      for (int column = 0; column < statement->ColumnCount(); ++column) {
        statement->ColumnName(column);
        statement->ColumnDeclaredType(column);
        statement->Value(column);
      }
    }
  }
  statement->Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::AnswerOdbcCallsFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    ReadDataSource();
  } catch (const com::ComError&) {
  }
  return 0;
}
