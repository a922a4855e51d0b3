// The schematic project loader, on a dataset whose stored objects and values come from the
// fuzzer. An input is lines of tab-separated fields, one stored row each:
//   O <oid> <owner> <kind> <name>             an object (VX_OBJECTS)
//   V <oid> <field> <part> <code> <value>     a value (VX_VALUES), its bytes with %HH escapes
// A project that loads has its type hierarchies walked, as the designer's type panels walk them.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace {

// Always returns at least one field, even for empty text, so a caller may read element 0
// unchecked. Neighbouring separators give an empty field between them: "V\t\tx" splits into "V",
// "" and "x". The fields are views into the text, which must outlive them.
std::vector<std::string_view> SplitFuzzFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    size_t end = text.find(separator, start);
    // For the last field the search gives npos; the count is then larger than what is left, and
    // substr cuts it to the rest of the text.
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// Never refuses: from_chars leaves the zero in place when there are no digits or the number
// overflows, and stops at the first character that is no digit. So "12x" gives 12, "abc" and
// "99999999999" give 0.
int32_t FuzzNumber(std::string_view text) {
  int32_t number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// Escapes let a value hold the bytes that would otherwise end its field or line: "a%09b" gives
// three bytes, the middle one a tab.
std::vector<uint8_t> FuzzValueBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned byte = 0;
    // Both digits must be there and be read: "%4G" stops after one digit and "%4" is too short, so
    // in each the percent sign is kept as a plain byte.
    if (text[i] == '%' && i + 2 < text.size() &&
        std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr ==
            text.data() + i + 3) {
      bytes.push_back(static_cast<uint8_t>(byte));
      // Passes the two digits; the loop's own step passes the percent sign.
      i += 2;
    } else {
      bytes.push_back(static_cast<uint8_t>(text[i]));
    }
  }
  return bytes;
}

// One dataset, made once; each input's rows are stored in a savepoint rolled back after it.
struct FuzzDataset {
  FuzzDataset()
      : workspace(gdb::CreateWorkspace(directory.File("fuzz.sqlite"))),
        dataset(schematic::CreateDataset(workspace.Get(), "Fuzz")),
        db(gdb::ConnectionOf(workspace.Get())) {
    if (FAILED(dataset->DatasetNumber(&number)) ||
        FAILED(com::CreateObject(schematic::kClsidVxDatasetConverter, &converter)))
      std::abort();
  }
  // Members are built in this order and destroyed in reverse: the directory must exist before the
  // workspace makes its file there, and outlives everything that uses the file.
  win::testing::ScopedTempDir directory;
  com::ComPtr<IDataWorkspace> workspace;
  com::ComPtr<IVxDatasetIdentity> dataset;
  std::shared_ptr<gdb::Database> db;
  com::ComPtr<IVxDatasetConverter> converter;
  LONG number = 0;
};

// A row that breaks a uniqueness rule is skipped by OR IGNORE, so the first of two duplicates
// stays and the rest of the input is still stored.
void StoreFuzzRows(FuzzDataset& store, std::string_view text) {
  auto objects = store.db->Prepare(
      "INSERT OR IGNORE INTO VX_OBJECTS(dataset, oid, owner, kind, name) VALUES(?, ?, ?, ?, ?)");
  auto values = store.db->Prepare(
      "INSERT OR IGNORE INTO VX_VALUES(dataset, oid, seq, field, part, code, value) "
      "VALUES(?, ?, ?, ?, ?, ?, ?)");
  const com::Variant dataset(static_cast<int32_t>(store.number));
  // Numbers the value rows through the whole input, not per object, so they keep the order of
  // their lines.
  int32_t seq = 0;
  for (std::string_view line : SplitFuzzFields(text, '\n')) {
    std::vector<std::string_view> f = SplitFuzzFields(line, '\t');
    // The exact field count is part of the match: a stray tab in a name makes six fields, and the
    // line is skipped like any unknown one.
    if (f[0] == "O" && f.size() == 5) {
      objects.Reset();
      objects.BindAll({dataset, com::Variant(FuzzNumber(f[1])), com::Variant(FuzzNumber(f[2])),
                       com::Variant(std::string(f[3])), com::Variant(std::string(f[4]))});
      objects.Run();
    } else if (f[0] == "V" && f.size() == 6) {
      values.Reset();
      values.BindAll({dataset, com::Variant(FuzzNumber(f[1])), com::Variant(++seq),
                      com::Variant(std::string(f[2])), com::Variant(std::string(f[3])),
                      com::Variant(FuzzNumber(f[4]))});
      values.BindBlob(7, FuzzValueBytes(f[5]));
      values.Run();
    }
  }
}

// Every type's group and descendants, and the diagram types' descendants.
void WalkFuzzTypes(IVxProject* project) {
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  LONG count = 0;
  if (SUCCEEDED(project->ElementTypes(elementTypes.ReleaseAndGetAddressOf())) &&
      SUCCEEDED(elementTypes->Count(&count)))
    for (LONG i = 1; i <= count; ++i) {
      // Items are numbered from one, so the loop runs up to and including the count.
      com::ComPtr<IVxElementType> type;
      if (FAILED(elementTypes->Item(i, type.ReleaseAndGetAddressOf()))) continue;
      com::ComPtr<IVxElementType> group;
      com::ComPtr<IVxList> descendants;
      // The results are not looked at: a refusal is as good an answer as a group.
      type->Group(group.ReleaseAndGetAddressOf());
      type->DescendantTypes(descendants.ReleaseAndGetAddressOf());
    }
  if (SUCCEEDED(project->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf())) &&
      SUCCEEDED(diagramTypes->Count(&count)))
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxDiagramType> type;
      com::ComPtr<IVxList> descendants;
      if (SUCCEEDED(diagramTypes->Item(i, type.ReleaseAndGetAddressOf())))
        type->DescendantTypes(descendants.ReleaseAndGetAddressOf());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzDataset store;
  store.db->Execute("SAVEPOINT fuzz_input");
  try {
    StoreFuzzRows(store, std::string_view(reinterpret_cast<const char*>(data), size));
    com::ComPtr<IVxProject> project;
    if (SUCCEEDED(store.converter->ConvertToProject(store.dataset.Get(),
                                                    project.ReleaseAndGetAddressOf()))) {
      WalkFuzzTypes(project.Get());
      // Closed while its rows are still stored, before the rollback takes them away.
      project->Close();
    }
  } catch (const com::ComError&) {
  }
  // ROLLBACK TO undoes the rows but leaves the savepoint open; without the RELEASE after it, each
  // input would nest one savepoint deeper. A ComError is caught above so that both still run.
  store.db->Execute("ROLLBACK TO fuzz_input");
  store.db->Execute("RELEASE fuzz_input");
  return 0;
}
