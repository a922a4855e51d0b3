// A GeoPackage another program wrote: rows of its catalogue (gdb_items, gdb_fields, the domains,
// the gpkg_* tables) and of two data tables, put into a fresh geodatabase file, which is then
// opened and read back as a user's program does (WorkspaceReading.h). Anything may be refused (a
// ComError on opening, a failed HRESULT), nothing may crash, leak or read out of bounds.
//
// The input is text, a row a line: a table's name, then the row's values, each after a "|":
// "~" is NULL, "#<number>" an integer, "%<number>" a real, "$<hex digits>" bytes, anything else
// text, in which "\n" stands for a line break (a stored spatial reference is lines). A line
// naming no table below is left out, and so is a row SQLite refuses.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "WorkspaceReading.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

// The tables a row may go to: the catalogue and the two data tables of the file made first.
constexpr std::array<std::string_view, 12> kTables = {"gdb_items",
                                                      "gdb_fields",
                                                      "gdb_feature_types",
                                                      "gdb_domains",
                                                      "gdb_coded_values",
                                                      "gdb_network_classes",
                                                      "gdb_point_ids",
                                                      "gpkg_contents",
                                                      "gpkg_geometry_columns",
                                                      "gpkg_spatial_ref_sys",
                                                      "parcels",
                                                      "roads"};

struct Files {
  win::testing::ScopedTempDir folder;
  std::string made = folder.File("made.gpkg");
  std::string input = folder.File("input.gpkg");
  Files() {
    // Created once; each input starts from a copy of it.
    gdb::ConnectionOf(gdb::CreateWorkspace(made).Get())
        ->Execute(
            "CREATE TABLE parcels (id INTEGER PRIMARY KEY, label TEXT, area REAL, made DATE);"
            "CREATE TABLE roads (fid INTEGER PRIMARY KEY, shape POINT, name TEXT)");
  }
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void BindValue(gdb::Statement& row, int index, std::string_view value) {
  const std::string rest(value.empty() ? value : value.substr(1));
  if (value == "~") {
    row.BindNull(index);
  } else if (value.starts_with('#')) {
    row.BindInt64(index, std::strtoll(rest.c_str(), nullptr, 10));
  } else if (value.starts_with('%')) {
    row.BindDouble(index, std::strtod(rest.c_str(), nullptr));
  } else if (value.starts_with('$')) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < rest.size(); i += 2) {
      const int high = HexDigit(rest[i]), low = HexDigit(rest[i + 1]);
      if (high < 0 || low < 0) break;
      bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    row.BindBlob(index, bytes);
  } else {
    std::string text(value);
    for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
    row.BindText(index, text);
  }
}

// Puts the input's rows into the file, without waiting for the disk.
void WriteRows(const std::string& path, std::string_view text) {
  const std::shared_ptr<gdb::Database> db = gdb::Database::Open(path, false);
  db->Execute("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; BEGIN");
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::vector<std::string_view> values;
    for (size_t bar; (bar = line.find('|')) != std::string_view::npos; line.remove_prefix(bar + 1))
      values.push_back(line.substr(0, bar));
    values.push_back(line);
    bool known = false;
    for (std::string_view table : kTables) known = known || values[0] == table;
    if (!known || values.size() < 2) continue;
    std::string sql = "INSERT OR REPLACE INTO " + std::string(values[0]) + " VALUES (?";
    for (size_t i = 2; i < values.size(); ++i) sql += ", ?";
    try {
      gdb::Statement row = db->Prepare(sql + ")");
      for (size_t i = 1; i < values.size(); ++i) BindValue(row, static_cast<int>(i), values[i]);
      row.Run();
    } catch (const com::ComError&) {
    }
  }
  db->Execute("COMMIT");
}

// Makes the file of the rows of `text` and reads it back.
void ReadGeoPackage(std::string_view text) {
  static const Files files;
  std::filesystem::copy_file(files.made, files.input,
                             std::filesystem::copy_options::overwrite_existing);
  WriteRows(files.input, text);
  ComPtr<IDataWorkspace> workspace;
  try {
    workspace = gdb::OpenWorkspace(files.input);
  } catch (const com::ComError&) {
    return;
  }
  fuzz::ReadWorkspace(workspace.Get());
}

}  // namespace

// A table and a feature class read before the first input: what a process does once (the
// classes registered, the spatial reference library started) is no input's code.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ReadGeoPackage(
      "gdb_items|parcels|#10|#1|~|Parcels||#0|#-1||#0\n"
      "gdb_fields|parcels|#0|id|ID|#6|#0|#0|~|~\n"
      "gdb_items|roads|#5|#2|~|Roads|shape|#1|#4326||#0\n"
      "gdb_fields|roads|#0|fid|FID|#6|#0|#0|~|~\n"
      "gdb_fields|roads|#1|shape|Shape|#7|#0|#1|~|~\n"
      "gpkg_contents|roads|features|roads||2026-01-01T00:00:00.000Z|%0|%0|%1|%1|#4326\n"
      "gpkg_geometry_columns|roads|shape|POINT|#4326|#0|#0\n"
      "roads|#1|$47500001e6100000010100000000000000000000f03f0000000000000040\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadGeoPackage(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
