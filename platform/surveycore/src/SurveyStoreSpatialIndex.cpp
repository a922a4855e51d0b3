#include "SurveyStoreSpatialIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>

#include "IndexBounds.h"
#include "ManyRows.h"
#include "gdb/Database.h"
#include "gdb/GeoPackageGeometry.h"
#include "gdb/TableLayout.h"
#include "surveycore/SpillSort.h"

namespace surveycore {
// Named, as the held index keeps a sort of them through the write.
namespace index_cells {

// A cell of an R-tree node: a row's id (in a leaf) or a child node's number, and its box in the
// 32-bit floats the R-tree keeps, rounded outwards so that the box holds the geometry.
struct IndexCell {
  int64_t id;
  float minX, maxX, minY, maxY;
};

// Cells by their centres along x (along y below); equal centres by id, so that the order is one.
// Function objects rather than functions, so that the sorts inline them.
struct ByCentreX {
  bool operator()(const IndexCell& a, const IndexCell& b) const {
    const float ca = a.minX + a.maxX, cb = b.minX + b.maxX;
    return ca < cb || (ca == cb && a.id < b.id);
  }
};

}  // namespace index_cells

namespace {

using gdb::Database;
using index_cells::ByCentreX;
using index_cells::IndexCell;

// SQLite's node layout: the tree's depth (read in the root only) and the count of cells, two
// bytes each, then the cells, each an 8-byte id and four 4-byte floats, all big-endian.
constexpr size_t kNodeHeader = 4;
constexpr size_t kCellBytes = 8 + 4 * 4;

// Writes `value` big-endian at `at`, the machine's little-endian bytes swapped at once; answers
// where the next value goes.
template <class T>
uint8_t* PutBigEndian(uint8_t* at, T value) {
  static_assert(std::endian::native == std::endian::little);
  if constexpr (sizeof value == 2)
    value = __builtin_bswap16(value);
  else if constexpr (sizeof value == 4)
    value = __builtin_bswap32(value);
  else
    value = __builtin_bswap64(value);
  std::memcpy(at, &value, sizeof value);
  return at + sizeof value;
}

// Written in place rather than appended a byte at a time: a large rebuild writes millions of
// cells.
std::vector<uint8_t> NodeData(size_t size, int depth, std::span<const IndexCell> cells) {
  std::vector<uint8_t> data(size, 0);
  uint8_t* at = PutBigEndian(data.data(), static_cast<uint16_t>(depth));
  at = PutBigEndian(at, static_cast<uint16_t>(cells.size()));
  for (const IndexCell& cell : cells) {
    at = PutBigEndian(at, static_cast<uint64_t>(cell.id));
    for (float bound : {cell.minX, cell.maxX, cell.minY, cell.maxY}) {
      uint32_t bits = 0;
      std::memcpy(&bits, &bound, sizeof bits);
      at = PutBigEndian(at, bits);
    }
  }
  return data;
}

IndexCell BoxOf(std::span<const IndexCell> cells, int64_t id) {
  IndexCell box = cells.front();
  box.id = id;
  for (const IndexCell& cell : cells) {
    box.minX = std::min(box.minX, cell.minX);
    box.maxX = std::max(box.maxX, cell.maxX);
    box.minY = std::min(box.minY, cell.minY);
    box.maxY = std::max(box.maxY, cell.maxY);
  }
  return box;
}

// Cells by their centres along y; equal centres by id.
struct ByCentreY {
  bool operator()(const IndexCell& a, const IndexCell& b) const {
    const float ca = a.minY + a.maxY, cb = b.minY + b.maxY;
    return ca < cb || (ca == cb && a.id < b.id);
  }
};

// Packing sort-tile-recursive: the cells by x, cut into slices of `slices` runs of `fanout`
// cells, each slice by y; each run of `fanout` is a node.
size_t SliceCells(size_t cells, size_t fanout) {
  const size_t nodes = (cells + fanout - 1) / fanout;
  const auto slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
  return slices * fanout;
}

void TileOrder(std::vector<IndexCell>& cells, size_t fanout) {
  const size_t perSlice = SliceCells(cells.size(), fanout);
  std::sort(cells.begin(), cells.end(), ByCentreX());
  for (size_t first = 0; first < cells.size(); first += perSlice)
    std::sort(cells.begin() + static_cast<ptrdiff_t>(first),
              cells.begin() + static_cast<ptrdiff_t>(std::min(cells.size(), first + perSlice)),
              ByCentreY());
}

// A leaf's row: the row's id and the leaf's number.
struct RowInLeaf {
  int64_t id;
  int64_t leaf;
};

// How many cells, or rows in leaves, the rebuild sorts in memory at once: a few MB, whatever
// the table's size.
constexpr size_t kSortedInMemory = size_t{1} << 17;

// An empty or missing geometry has no envelope and, as the triggers do, no entry.
std::optional<IndexCell> CellOf(int64_t id, const std::optional<gdb::GeometryEnvelope>& e) {
  if (!e) return std::nullopt;
  return IndexCell{id, RoundedDown(e->minX), RoundedUp(e->maxX), RoundedDown(e->minY),
                   RoundedUp(e->maxY)};
}

}  // namespace

// The cells sorted along x, and the first few as they came: a root that is the only leaf
// lists them by id, as the table holds them.
struct HeldSpatialIndex::Cells {
  SpillSort<IndexCell, ByCentreX, false> byX{kSortedInMemory, ByCentreX()};
  std::vector<IndexCell> first;

  void Add(const IndexCell& cell, size_t fanout) {
    byX.Add(cell);
    if (first.size() <= fanout) first.push_back(cell);
  }
};

HeldSpatialIndex::~HeldSpatialIndex() = default;

HeldSpatialIndex::HeldSpatialIndex(Database& db, const gdb::LargeWriteDevices& devices,
                                   const std::string& table, const std::string& column)
    : db_(db), table_(table), column_(column), index_("rtree_" + table + "_" + column) {
  const size_t nodeSize = devices.RTreeNodeSize(db_, index_);
  if (nodeSize < kNodeHeader + 2 * kCellBytes) return;
  nodeSize_ = nodeSize;
  triggers_ = devices.TableTriggers(db_, table_, index_ + "_");
  for (const auto& [name, sql] : triggers_)
    db_.Execute("DROP TRIGGER " + Database::QuoteIdentifier(name));
  gdb::Statement any =
      db_.Prepare("SELECT 1 FROM " + Database::QuoteIdentifier(table_) + " LIMIT 1");
  if (Held() && !any.Step()) gathered_ = std::make_unique<Cells>();
  any.Reset();
}

void HeldSpatialIndex::RowsRewritten() {
  gathered_.reset();
}

void HeldSpatialIndex::RowInserted(int64_t id,
                                   const std::optional<gdb::GeometryEnvelope>& envelope) {
  if (!gathered_) return;
  if (const auto cell = CellOf(id, envelope))
    gathered_->Add(*cell, (nodeSize_ - kNodeHeader) / kCellBytes);
}

void HeldSpatialIndex::Release(bool rebuild) {
  if (rebuild && Held()) Rebuild();
  for (const auto& [name, sql] : triggers_) db_.Execute(sql);
  triggers_.clear();
}

void HeldSpatialIndex::Rebuild() {
  const size_t fanout = (nodeSize_ - kNodeHeader) / kCellBytes;
  std::unique_ptr<Cells> all = std::move(gathered_);
  if (!all) {
    all = std::make_unique<Cells>();
    gdb::Statement rows = db_.Prepare("SELECT fid, " + Database::QuoteIdentifier(column_) +
                                      " FROM " + Database::QuoteIdentifier(table_));
    while (rows.Step()) {
      const std::span<const uint8_t> geometry = rows.BlobView(1);
      const auto envelope = gdb::EnvelopeOfGeoPackageBinary(geometry.data(), geometry.size());
      if (const auto cell = CellOf(rows.Int64(0), envelope)) all->Add(*cell, fanout);
    }
    rows.Reset();
  }
  SpillSort<IndexCell, ByCentreX, false>& byX = all->byX;
  std::vector<IndexCell>& level = all->first;

  const std::string node = Database::QuoteIdentifier(index_ + "_node");
  const std::string rowid = Database::QuoteIdentifier(index_ + "_rowid");
  const std::string parent = Database::QuoteIdentifier(index_ + "_parent");
  db_.Execute("DELETE FROM " + node + "; DELETE FROM " + rowid + "; DELETE FROM " + parent);
  gdb::Statement putNode = db_.Prepare("INSERT INTO " + node + "(nodeno, data) VALUES(?, ?)");
  // Node and row numbers: the statements of many rows, by their columns and how many.
  std::map<std::pair<const std::string*, size_t>, gdb::Statement> putMany;
  const std::string nodeColumns = "nodeno", rowColumns = "rowid, nodeno",
                    parentColumns = "nodeno, parentnode";
  auto statementOf = [&](const std::string& table, const std::string& columns,
                         size_t n) -> gdb::Statement& {
    auto found = putMany.find({&columns, n});
    if (found == putMany.end()) {
      // OR FAIL: a statement of many rows that may abort keeps a statement journal within the
      // write's savepoint, whose rollback undoes a failed write anyway.
      const std::string head =
          "INSERT" + gdb::LayoutOf(db_).FailOnConflict() + " INTO " + table + "(" + columns + ")";
      const int parameters = static_cast<int>(std::count(columns.begin(), columns.end(), ',')) + 1;
      found = putMany
                  .emplace(std::pair(&columns, n),
                           db_.Prepare(ManyRowsStatement(head, {}, parameters, n)))
                  .first;
    }
    return found->second;
  };
  auto write = [&](int64_t number, int depth, std::span<const IndexCell> cells, bool leaf) {
    putNode.BindInt64(1, number).BindBlob(2, NodeData(nodeSize_, depth, cells)).Run();
    putNode.Reset();
    if (!leaf)
      WriteManyRows(
          RowsPerStatement::kPowerOfTwo, 2, cells.size(),
          [&](size_t n) -> gdb::Statement& { return statementOf(parent, parentColumns, n); },
          [&](gdb::Statement& s, size_t i, int at) {
            s.BindInt64(at, cells[i].id).BindInt64(at + 1, number);
          });
  };
  // The leaves' rows by id, each with the number of its leaf. A row whose id is one above the
  // last one's leaves its id NULL, for SQLite to give: it then appends the row without
  // searching the table first, which halves the cost of these rows. A statement whose rows all
  // do so leaves the ids out, which saves SQLite looking for each one it gives.
  std::vector<RowInLeaf> rowIds;
  std::optional<int64_t> lastRowId;
  auto writeRowIds = [&](bool all) {
    if (!all && rowIds.size() < kRowsPerStatement * 8) return;
    bool given = true;  // whether the statement of the rows bound now has their ids
    WriteManyRows(
        RowsPerStatement::kPowerOfTwo, rowIds.size(),
        [&](size_t first, size_t count) {
          given = !lastRowId || rowIds[first].id != *lastRowId + 1;
          for (size_t i = first + 1; i < first + count && !given; ++i)
            given = rowIds[i].id != rowIds[i - 1].id + 1;
          gdb::Statement& made = given ? statementOf(rowid, rowColumns, count)
                                       : statementOf(rowid, nodeColumns, count);
          return RowsStatement{&made, given ? 2 : 1};
        },
        [&](gdb::Statement& s, size_t i, int at) {
          const RowInLeaf& row = rowIds[i];
          if (given) {
            if (!lastRowId || *lastRowId + 1 != row.id)
              s.BindInt64(at++, row.id);
            else
              s.BindNull(at++);
          }
          s.BindInt64(at, row.leaf);
          lastRowId = row.id;
        });
    rowIds.clear();
  };
  if (byX.Count() <= fanout) {
    std::sort(level.begin(), level.end(), [](auto& a, auto& b) { return a.id < b.id; });
    write(1, 0, level, true);
    for (const IndexCell& cell : level) rowIds.push_back({cell.id, 1});
    std::sort(rowIds.begin(), rowIds.end(), [](auto& a, auto& b) { return a.id < b.id; });
    writeRowIds(true);
    return;
  }
  // The leaves, packed from the cells in order, from node 2 on; the nodes above them are few
  // enough to be packed in memory.
  auto byId = [](const RowInLeaf& a, const RowInLeaf& b) { return a.id < b.id; };
  SpillSort<RowInLeaf, decltype(byId), false> leafRows(kSortedInMemory, byId);
  std::vector<IndexCell> slice, above;
  const size_t perSlice = SliceCells(byX.Count(), fanout);
  slice.reserve(perSlice);
  int64_t next = 2;
  auto packSlice = [&] {
    std::sort(slice.begin(), slice.end(), ByCentreY());
    for (size_t first = 0; first < slice.size(); first += fanout) {
      const std::span<const IndexCell> cells(slice.data() + first,
                                             std::min(fanout, slice.size() - first));
      write(next, 0, cells, true);
      for (const IndexCell& cell : cells) leafRows.Add({cell.id, next});
      above.push_back(BoxOf(cells, next++));
    }
    slice.clear();
  };
  byX.Merge([&](const IndexCell& cell) {
    slice.push_back(cell);
    if (slice.size() == perSlice) packSlice();
  });
  if (!slice.empty()) packSlice();
  leafRows.Merge([&](const RowInLeaf& row) {
    rowIds.push_back(row);
    writeRowIds(false);
  });
  writeRowIds(true);
  // Packed level by level up; the root is node 1 and tells the depth.
  level = std::move(above);
  int depth = 1;
  while (level.size() > fanout) {
    TileOrder(level, fanout);
    std::vector<IndexCell> nodes;
    for (size_t first = 0; first < level.size(); first += fanout) {
      const std::span<const IndexCell> cells(level.data() + first,
                                             std::min(fanout, level.size() - first));
      write(next, 0, cells, false);
      nodes.push_back(BoxOf(cells, next++));
    }
    level = std::move(nodes);
    ++depth;
  }
  write(1, depth, level, false);
}

}  // namespace surveycore
