// The survey store's writes: each row compared with what is stored, and written where it differs.
#include "SurveyStore.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "surveycore/FileWriteBack.h"
#include "OwnValues.h"
#include "SurveyLayers.h"
#include "SurveyStoreParts.h"
#include "gdb/TableLayout.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {
namespace {

// Equal values of one type; a zero's sign counts.
bool SameStoredValue(const com::Variant& a, const com::Variant& b) {
  if (!(a == b)) return false;
  if (a.vt == VT_R8 || a.vt == VT_DATE) return std::signbit(a.dblVal) == std::signbit(b.dblVal);
  return a.vt != VT_R4 || std::signbit(a.fltVal) == std::signbit(b.fltVal);
}

// Adds an id to the sorted ids of a write's pending rows: they come mostly in order.
void Pend(std::vector<int32_t>& oids, int32_t oid) {
  if (oids.empty() || oids.back() < oid)
    oids.push_back(oid);
  else if (auto at = std::lower_bound(oids.begin(), oids.end(), oid);
           at == oids.end() || *at != oid)
    oids.insert(at, oid);
}

// What a point's easting, northing and height fields show (SurveyStore::ReadShownValues): for a
// point with a coordinate part its position and height as drawn, else nothing (they hold its own
// values).
std::array<std::optional<double>, 3> ShownOf(const ObjectRow& row,
                                             const std::optional<gdb::PointCoordinates>& at,
                                             std::optional<double> height) {
  if (CoordinateOf(row.relations) == 0) return {};
  return {at ? std::optional(at->x) : std::nullopt, at ? std::optional(at->y) : std::nullopt,
          height};
}

}  // namespace

// How many ids past those it needs a server write reads points and heights of.
constexpr int32_t kServerReadAhead = 1 << 14;

void SurveyStore::WriteObjects(const std::vector<ObjectRow>& rows, const std::vector<Made>& made,
                               RowsToRedraw& redraw) {
  // Read by ranges of near ids at once rather than row by row: the rows stored before, those
  // given once (a write of new rows has none).
  std::vector<int32_t> named;
  if (std::find(made.begin(), made.end(), Made::kBefore) != made.end()) {
    named.resize(rows.size());
    std::transform(rows.begin(), rows.end(), named.begin(),
                   [](const ObjectRow& row) { return row.oid; });
    std::sort(named.begin(), named.end());
  }
  std::vector<int32_t> once[4], ends, coordinates;
  std::unordered_map<int32_t, double> heights;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ObjectRow& row = rows[i];
    if (made[i] == Made::kBefore) {
      const auto [first, last] = std::equal_range(named.begin(), named.end(), row.oid);
      if (last - first == 1) once[KindTableOf(row.kind).kind].push_back(row.oid);
    }
    if (made[i] == Made::kNowDrawn) {
      const auto [from, to] = EndsOf(row.relations);
      ends.insert(ends.end(), {from, to});
    }
    if (row.kind == kCoordinateKind)
      if (const com::Variant* height = FindValue(row.values, "Height");
          height && FitsColumn(*height, VT_R8))
        heights.insert_or_assign(row.oid, height->dblVal);
    if (row.kind == kSurveyPointKind) coordinates.push_back(CoordinateOf(row.relations));
  }
  // Rows share their ends (a station's measurements): each is looked for once. Most were
  // found by an earlier part of the write, and those left are few to sort.
  std::erase_if(ends, [&](int32_t end) { return end < 1 || drawnEnds_.Contains(end); });
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  // A server answers a read only once every write sent before it is done: there the points and
  // heights are read ahead of those asked for, as the writes after draw from the next ids, and
  // kept to the write session's end, so that few writes wait. A file reads its pages back
  // cheaply, and keeps only the points its rows were drawn from.
  const int32_t ahead = gdb::LayoutOf(*db_).LargeWrite() ? 0 : kServerReadAhead;
  std::erase_if(coordinates, [&](int32_t oid) {
    if (heights.contains(oid)) return true;
    const double* kept = drawnEnds_.FindHeight(oid);
    if (kept) heights.emplace(oid, *kept);
    return kept != nullptr;
  });
  for (const auto& [oid, height] : HeightsOf(std::move(coordinates), ahead)) {
    heights.emplace(oid, height);
    if (ahead) drawnEnds_.AddHeight(oid, height);
  }
  StoredObjects stored;
  for (const KindTable& table : KindTables())
    ReadStored(table.kind, std::move(once[table.kind]), stored);
  // The points rows are drawn from as they are made were stored before the write: each is read
  // once in it, as one the write moves or renames redraws its rows in the end.
  // Those of no point are kept too, so as not to be looked for again.
  ForEachPoint(ends, ahead, [&](int32_t oid, const DrawnPoint& point) {
    if (!drawnEnds_.Contains(oid)) drawnEnds_.Add(oid, point);
  });
  for (int32_t end : ends)
    if (!drawnEnds_.Contains(end)) drawnEnds_.Add(end, {});
  PendingRows pending;
  for (size_t i = 0; i < rows.size(); ++i)
    WriteObject(rows[i], made[i], stored, drawnEnds_, heights, pending, redraw);
  InsertPending(pending);
  // SQLite lets a large write's pages go to the file as its cache fills; written back as they
  // come, the commit's sync does not wait for all of them at once.
  constexpr size_t kRowsPerWriteBack = size_t{1} << 16;
  rowsSinceWriteBack_ += rows.size();
  if (rowsSinceWriteBack_ >= kRowsPerWriteBack && gdb::LayoutOf(*db_).LargeWrite()) {
    rowsSinceWriteBack_ = 0;
    if (!writeBack_) writeBack_ = std::make_unique<FileWriteBack>(db_->Path());
    writeBack_->Start();
  }
}

void SurveyStore::InsertPending(PendingRows& pending) {
  for (const KindTable& table : KindTables()) {
    const SurveyStatements::OfKind& k = sql_.ofKind[table.kind];
    if (!pending.objects[table.kind].empty()) changed_[table.kind] = true;
    std::vector<const PendingObject*> inserted, stored;
    for (const PendingObject& object : pending.objects[table.kind])
      (object.stored ? stored : inserted).push_back(&object);
    // Each row binds every parameter of its statement: a column without a value binds NULL.
    // The value columns of the statement of the rows bound now, those whose one value all its
    // rows share (bound once, as is the survey where `shared.survey`), the parameter of each
    // other one (-1 for a column the statement leaves out), and how many those have.
    uint64_t statementColumns = 0;
    SurveyStatements::Shared shared;
    int parameterOf[64];
    int valueParameters = 0;
    auto bindText = [](gdb::Statement& s, int index, std::string_view text) {
      if (text.empty())
        s.BindNull(index);
      else
        s.BindTextInPlace(index, text);
    };
    auto bindRow = [&](const std::vector<const PendingObject*>& objects) {
      return [&](gdb::Statement& s, size_t i, int first) {
        const PendingObject& object = *objects[i];
        const ObjectRow& row = *object.row;
        s.BindInt64(first++, row.oid);
        if (table.geometryType) {
          if (object.geometrySize > 0)
            s.BindBlobInPlace(first,
                              {pending.geometries.data() + object.geometryAt, object.geometrySize});
          else
            s.BindNull(first);
          ++first;
        }
        if (!shared.survey) s.BindInt64(first++, row.survey);
        uint64_t unbound = statementColumns & ~shared.columns;
        // A name given twice is written with its last value that fits.
        for (size_t v = 0; v < row.values.size(); ++v)
          if (const int column = pending.columns[object.columnsAt + v];
              column >= 0 && (shared.columns >> column & 1) == 0) {
            BindColumnValue(s, first + parameterOf[column], row.values[v].second);
            unbound &= ~(uint64_t{1} << column);
          }
        if (table.drawn == Drawn::kPoint)
          for (size_t i = 0; i < 3; ++i)
            if (object.shown[i]) {
              s.BindDouble(first + parameterOf[sql_.pointShown[i]], *object.shown[i]);
              unbound &= ~(uint64_t{1} << sql_.pointShown[i]);
            }
        for (; unbound != 0; unbound &= unbound - 1)
          s.BindNull(first + parameterOf[std::countr_zero(unbound)]);
        first += valueParameters;
        switch (table.drawn) {
          case Drawn::kPoint:
            if (object.elevation)
              s.BindDouble(first, *object.elevation);
            else
              s.BindNull(first);
            break;
          case Drawn::kSetup:
            bindText(s, first, object.station);
            break;
          case Drawn::kMeasurement:
            bindText(s, first, object.station);
            bindText(s, first + 1, object.target);
            break;
          default:
            break;
        }
      };
    };
    const bool bare = Bare(table.kind);
    // New rows bind the value columns that some row of their statement fills; the values every
    // row has alike (as a book's measurements their kinds of angle) are bound once, as many as
    // the statement kept for these rows shares.
    WriteManyRows(
        RowsPerStatement::kPowerOfTwo, inserted.size(),
        [&](size_t first, size_t count) {
          uint64_t columns = 0, alike = 0;
          const com::Variant* firstValues[64];
          bool sameSurvey = true;
          for (size_t i = first; i < first + count; ++i) {
            const PendingObject& object = *inserted[i];
            const ObjectRow& row = *object.row;
            uint64_t filled = 0;
            for (size_t v = 0; v < row.values.size(); ++v) {
              const int column = pending.columns[object.columnsAt + v];
              if (column < 0) continue;
              const uint64_t bit = uint64_t{1} << column;
              filled |= bit;
              if (i == first)
                firstValues[column] = &row.values[v].second;
              else if ((alike & bit) &&
                       !SameColumnValue(*firstValues[column], row.values[v].second))
                alike &= ~bit;
            }
            // A point's shown values are its own.
            uint64_t shownColumns = 0;
            for (size_t shown = 0; shown < 3; ++shown)
              if (object.shown[shown]) shownColumns |= uint64_t{1} << sql_.pointShown[shown];
            columns |= filled | shownColumns;
            alike = (i == first ? filled : alike & filled) & ~shownColumns;
            sameSurvey = sameSurvey && row.survey == inserted[first]->row->survey;
          }
          InsertStatement& insert =
              PreparedInsert(table.kind, columns, bare, count, {sameSurvey, alike});
          shared = insert.shared;
          statementColumns = columns;
          valueParameters = 0;
          for (size_t c = 0; c < table.columns.size(); ++c)
            parameterOf[c] = (columns & ~shared.columns) >> c & 1 ? valueParameters++ : -1;
          int at = 1;
          if (shared.survey) insert.statement.BindInt64(at++, inserted[first]->row->survey);
          for (uint64_t c = shared.columns; c != 0; c &= c - 1)
            BindColumnValue(insert.statement, at++, *firstValues[std::countr_zero(c)]);
          return RowsStatement{&insert.statement, insert.parameters, at - 1};
        },
        bindRow(inserted));
    if (std::optional<HeldSpatialIndex>& held = heldIndexes_[table.kind]) {
      for (const PendingObject* object : inserted)
        held->RowInserted(object->row->oid, object->envelope);
      if (!stored.empty()) held->RowsRewritten();
    }
    // Rows written again set every value column.
    shared = {};
    for (size_t c = 0; c < table.columns.size(); ++c) parameterOf[c] = static_cast<int>(c);
    valueParameters = static_cast<int>(table.columns.size());
    statementColumns = valueParameters == 64 ? ~uint64_t{0} : (uint64_t{1} << valueParameters) - 1;
    WriteRows(bare ? k.updateBare : k.updateFrom, k.updateWhere, k.insertColumns, stored.size(),
              bindRow(stored));
    pending.objects[table.kind].clear();
  }
  WriteRows(sql_.insertValues, {}, 4, pending.values.size(),
            [&](gdb::Statement& s, size_t i, int at) {
              const auto& [oid, value] = pending.values[i];
              const auto& [name, v] = *value;
              s.BindInt64(at, oid).BindTextInPlace(at + 1, name).BindInt64(at + 2, v.vt);
              BindSideValue(s, at + 3, v);
            });
  InsertRelations(pending.relations);
  pending.columns.clear();
  pending.values.clear();
  pending.relations.clear();
  pending.oids.clear();
  pending.geometries.clear();
}

void SurveyStore::InsertRelations(
    const std::vector<std::tuple<int32_t, int32_t, const RelationRow*>>& relations) {
  // Where every object holds as many relations, and few (a measurement's two), each binds its id
  // once and its positions not at all, nor the roles where every object's are the same: binding
  // a row's four values costs SQLite about a sixth of inserting it. The rows keep their order: one
  // inserted before the table's last is searched for from the table's root.
  constexpr size_t kFewRelations = 4;
  auto oidAt = [&](size_t i) { return std::get<0>(relations[i]); };
  auto roleAt = [&](size_t i) { return std::get<2>(relations[i])->role; };
  size_t each = 0;
  while (each < relations.size() && oidAt(each) == oidAt(0)) ++each;
  bool alike = each > 0 && each <= kFewRelations && relations.size() % each == 0;
  bool sameRoles = alike;
  for (size_t i = 0; alike && i < relations.size(); ++i) {
    alike = oidAt(i) == oidAt(i - i % each) &&
            std::get<1>(relations[i]) == static_cast<int32_t>(i % each);
    sameRoles = sameRoles && roleAt(i) == roleAt(i % each);
  }
  if (alike) {
    std::vector<int32_t> roles;
    for (size_t i = 0; sameRoles && i < each; ++i) roles.push_back(roleAt(i));
    WriteManyRows(
        RowsPerStatement::kPowerOfTwo, relations.size() / each,
        [&](size_t, size_t count) {
          auto found = relationStatements_.find({each, count, roles});
          if (found == relationStatements_.end())
            found = relationStatements_
                        .emplace(std::tuple(each, count, roles),
                                 db_->Prepare(sql_.InsertRelationsOf(each, count, roles)))
                        .first;
          return RowsStatement{&found->second, 1 + (sameRoles ? 1 : 2) * static_cast<int>(each)};
        },
        [&](gdb::Statement& s, size_t object, int at) {
          s.BindInt64(at++, oidAt(object * each));
          for (size_t i = object * each; i < (object + 1) * each; ++i) {
            const RelationRow& relation = *std::get<2>(relations[i]);
            s.BindInt64(at++, relation.related);
            if (!sameRoles) s.BindInt64(at++, relation.role);
          }
        });
    return;
  }
  WriteRows(sql_.insertRelations, {}, 4, relations.size(),
            [&](gdb::Statement& s, size_t i, int at) {
              const auto& [oid, position, relation] = relations[i];
              s.BindInt64(at, oid).BindInt64(at + 1, position);
              s.BindInt64(at + 2, relation->related).BindInt64(at + 3, relation->role);
            });
}

void SurveyStore::WriteObject(const ObjectRow& row, Made made, const StoredObjects& stored,
                              const DrawnEnds& ends,
                              const std::unordered_map<int32_t, double>& heights,
                              PendingRows& pending, RowsToRedraw& redraw) {
  const KindTable& table = KindTableOf(row.kind);
  const bool fresh = made != Made::kBefore;
  // A row given twice in one write reads and replaces what the first left. Rows come mostly in
  // order of their ids.
  if (!pending.oids.empty() && row.oid <= pending.oids.back() &&
      std::binary_search(pending.oids.begin(), pending.oids.end(), row.oid))
    InsertPending(pending);
  std::optional<gdb::PointCoordinates> at;
  // The geometry is drawn into the pending rows' bytes, from here.
  std::vector<uint8_t>& geometries = pending.geometries;
  const size_t geometryAt = geometries.size();
  std::optional<gdb::GeometryEnvelope> envelope;
  // A point's height (its own, else its coordinate's) shows in its elevation with or without a
  // position, and in its geometry with one.
  std::optional<double> elevation;
  std::array<std::optional<double>, 3> shown;
  if (table.drawn == Drawn::kPoint) {
    elevation = DrawnHeight(row.values, row.relations, heights);
    if (row.position) {
      at = gdb::PointCoordinates{row.position->first, row.position->second, elevation};
      PutPointGeometry(geometries, SrsId(), *at);
      envelope = DrawnEnvelope({&*at});
    }
    shown = ShownOf(row, at, elevation);
  }
  // The values that fit no column of the kind, or not its type, keep their own rows.
  // Answers where the values' columns begin in `pending.columns`.
  // A point with a coordinate part keeps its own position and height in rows of their own: its
  // fields show those in effect.
  const bool showsPosition = table.drawn == Drawn::kPoint && CoordinateOf(row.relations) != 0;
  auto sideValues = [&] {
    const size_t columnsAt = pending.columns.size();
    // The columns by the numbers of the values' names, where the row gives those.
    const bool numbered = row.names.size() == row.values.size();
    if (numbered && numberedColumns_[row.kind].empty()) NumberColumns(row.kind);
    const std::vector<NumberedColumn>& byNumber = numberedColumns_[row.kind];
    for (size_t v = 0; v < row.values.size(); ++v) {
      const com::Variant& value = row.values[v].second;
      const uint8_t number = numbered ? row.names[v] : kNamedByText;
      int column = -1;  // an empty value fits none
      if (!value.IsEmpty() && number != kNamedByText) {
        const NumberedColumn& of = byNumber[number];
        if (of.column >= 0 && FitsColumn(value, of.vt)) column = of.column;
      } else if (!value.IsEmpty()) {
        column = ColumnOfName(row.kind, v, row.values[v]);
      }
      if (showsPosition && std::find(std::begin(sql_.pointShown), std::end(sql_.pointShown),
                                     column) != std::end(sql_.pointShown))
        column = -1;
      pending.columns.push_back(static_cast<int16_t>(column));
      if (column < 0 && !row.values[v].second.IsEmpty())
        pending.values.emplace_back(row.oid, &row.values[v]);
    }
    return columnsAt;
  };
  // The row written with its geometry drawn from geometryAt on, and the names drawn from.
  auto pendRow = [&](bool stored, std::string_view station, std::string_view target) {
    pending.objects[row.kind].push_back({&row, stored, sideValues(), geometryAt,
                                         geometries.size() - geometryAt, envelope, elevation,
                                         station, target, shown});
    Pend(pending.oids, row.oid);
  };
  auto relations = [&] {
    for (size_t i = 0; i < row.relations.size(); ++i)
      pending.relations.emplace_back(row.oid, static_cast<int32_t>(i), &row.relations[i]);
  };
  if (fresh) {
    std::string_view station, target;
    if (table.drawn == Drawn::kSetup || table.drawn == Drawn::kMeasurement) {
      if (made == Made::kNowDrawn) {
        const auto [from, to] = EndsOf(row.relations);
        if (pending.station.first != from) pending.station = {from, ends.Find(from, pending.names)};
        const DrawnEnd& start = pending.station.second;
        const DrawnEnd end = ends.Find(to, pending.names);
        station = start.name;
        target = end.name;
        if (table.drawn == Drawn::kSetup && start.at) {
          PutPointGeometry(geometries, SrsId(), *start.at);
          envelope = DrawnEnvelope({&*start.at});
        }
        if (table.drawn == Drawn::kMeasurement && start.at && end.at) {
          PutLineGeometry(geometries, SrsId(), start.at, end.at);
          envelope = DrawnEnvelope({&*start.at, &*end.at});
        }
      } else if (!row.relations.empty()) {
        redraw.rows[row.kind].push_back(row.oid);
      }
    }
    pendRow(false, station, target);
    relations();
    return;
  }
  StoredObjects readNow;
  auto held = stored.find(row.oid);
  if (held == stored.end()) {
    ReadStored(row.kind, {row.oid}, readNow);
    held = readNow.find(row.oid);
  }
  const StoredObject& before = held->second;
  // A height a GIS gave the point is written into its fields.
  const bool sameValues = ValuesStored(row, before.values) && !before.heightEdited;
  const bool sameRelations = RelationsStored(row, before.relations);
  const bool sameGeometry =
      table.drawn != Drawn::kPoint ||
      std::equal(geometries.begin() + static_cast<ptrdiff_t>(geometryAt), geometries.end(),
                 before.geometry.begin(), before.geometry.end());
  // What a point's row shows besides its geometry.
  const bool sameShown = elevation == before.elevation && shown == before.shown;
  if (!sameValues || !sameGeometry || !sameShown) {
    if (row.kind == kCoordinateKind) {
      const com::Variant* height = FindValue(before.values, "Height");
      const com::Variant* now = FindValue(row.values, "Height");
      if ((height == nullptr) != (now == nullptr) || (height && !SameStoredValue(*height, *now)))
        redraw.changedHeights.push_back(row.oid);
    }
    // Written again with the others of the write; a row another program took away is written
    // anew, and drawn again.
    if (!before.exists && !row.relations.empty() && table.drawn != Drawn::kPoint)
      redraw.rows[row.kind].push_back(row.oid);
    if (table.drawn == Drawn::kPoint) {
      const com::Variant* name = FindValue(before.values, "Own.Name");
      const com::Variant* now = FindValue(row.values, "Own.Name");
      const bool renamed = (name == nullptr) != (now == nullptr) || (name && !(*name == *now));
      if (!sameGeometry || renamed) redraw.changedPoints.push_back(row.oid);
    }
    if (before.sideValues) Prepared(sql_.deleteValues)->BindInt64(1, row.oid).Run();
    pendRow(before.exists, {}, {});
  } else {
    geometries.resize(geometryAt);  // as it was: the row keeps its own
  }
  if (sameRelations) return;
  if (table.drawn == Drawn::kSetup || table.drawn == Drawn::kMeasurement)
    redraw.rows[row.kind].push_back(row.oid);
  Prepared(sql_.deleteRelations)->BindInt64(1, row.oid).Run();
  relations();
  Pend(pending.oids, row.oid);
}

void SurveyStore::NumberColumns(int32_t kind) {
  const auto& columnOf = sql_.ofKind[kind].columnOf;
  std::vector<NumberedColumn>& columns = numberedColumns_[kind];
  columns.resize(kNamedByText);
  for (uint8_t number = 0; number < kNamedByText; ++number) {
    const auto found = columnOf.find(NumberedName(kind, number));
    if (found == columnOf.end()) continue;
    columns[number] = {static_cast<int16_t>(found->second),
                       KindTableOf(kind).columns[found->second].vt};
  }
}

int SurveyStore::ColumnOfName(int32_t kind, size_t index,
                              const std::pair<std::string, com::Variant>& value) {
  std::vector<NamedColumn>& last = lastColumns_[kind];
  if (index >= last.size()) last.resize(index + 1);
  NamedColumn& named = last[index];
  if (named.name != value.first) {
    const auto& columnOf = sql_.ofKind[kind].columnOf;
    const auto found = columnOf.find(value.first);
    named.name = value.first;
    named.column = found == columnOf.end() ? -1 : found->second;
    named.vt = named.column < 0 ? VARTYPE{VT_EMPTY} : KindTableOf(kind).columns[named.column].vt;
  }
  return named.column >= 0 && FitsColumn(value.second, named.vt) ? named.column : -1;
}

bool SurveyStore::ValuesStored(const ObjectRow& row, const NamedValues& stored) {
  // An object holds a few values: looking each stored one up in the row is cheaper than an index.
  for (const auto& value : stored) {
    auto found = std::find_if(row.values.begin(), row.values.end(),
                              [&](const auto& given) { return given.first == value.first; });
    if (found == row.values.end() || !SameStoredValue(value.second, found->second)) return false;
  }
  // Empty values are not stored.
  return stored.size() == static_cast<size_t>(std::count_if(
                              row.values.begin(), row.values.end(),
                              [](const auto& value) { return !value.second.IsEmpty(); }));
}

bool SurveyStore::RelationsStored(const ObjectRow& row, const std::vector<RelationRow>& stored) {
  return std::equal(stored.begin(), stored.end(), row.relations.begin(), row.relations.end(),
                    [](const RelationRow& a, const RelationRow& b) {
                      return a.related == b.related && a.role == b.role;
                    });
}

}  // namespace surveycore
