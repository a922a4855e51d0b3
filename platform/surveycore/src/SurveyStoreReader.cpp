// The survey store's reads: the stored objects, as a write compares them and as callers see them.
#include "SurveyStore.h"

#include <algorithm>
#include <limits>

#include "SurveyLayers.h"
#include "SurveyStoreParts.h"
#include "com/ComError.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {
namespace {

// The names of the values a point's easting, northing and height fields hold, in this order.
constexpr std::string_view kShownNames[3] = {"Easting", "Northing", "Height"};

}  // namespace

// Where several points share a name, try_emplace keeps the id of the first one the statement gives
// and ignores the others.
std::unordered_map<std::string, int32_t> SurveyStore::PointsByName(int32_t survey) const {
  std::unordered_map<std::string, int32_t> points;
  Reused s = Prepared(sql_.pointsNamed);
  s->BindInt64(1, survey);
  while (s->Step()) points.try_emplace(s->Text(1), static_cast<int32_t>(s->Int64(0)));
  return points;
}

// Gives -1 for an id that is not stored, which ReadObject turns into no object.
int32_t SurveyStore::KindOf(int32_t oid) const {
  Reused s = Prepared(sql_.kindOf);
  s->BindInt64(1, oid);
  return s->Step() ? static_cast<int32_t>(s->Int64(0)) : -1;
}

// Reads the rows that `keep` accepts, as range statements also give neighbours nobody asked for.
// Columns come in a fixed order: id, survey, the geometry for kinds that have one, the table's
// value columns and, for points, the elevation.
template <class Keep>
void SurveyStore::ReadRows(gdb::Statement& s, int32_t kind, StoredObjects& stored,
                           Keep&& keep) const {
  const KindTable& table = KindTableOf(kind);
  const std::string& name = tables_.ofKind[kind];
  // With a geometry the values start at column 3. Five value columns would then take 3 to 7 and
  // the elevation 8, so a change to the select's column order must be followed here.
  const int first = table.geometryType ? 3 : 2;
  while (s.Step()) {
    const auto oid = static_cast<int32_t>(s.Int64(0));
    if (!keep(oid)) continue;
    StoredObject& object = stored[oid];
    object.values.clear();
    object.exists = true;
    object.survey = s.IsNull(1) ? 0 : static_cast<int32_t>(s.Int64(1));
    if (table.geometryType && !s.IsNull(2)) object.geometry = s.Blob(2);
    object.shown = {};
    // Set for points only: the places of the easting, northing and height fields among the table's
    // columns.
    const int* shownColumns = table.drawn == Drawn::kPoint ? sql_.pointShown : nullptr;
    for (size_t c = 0; c < table.columns.size(); ++c) {
      const ValueColumn& column = table.columns[c];
      com::Variant value =
          ReadColumnValue(s, first + static_cast<int>(c), column.vt, name, oid, column.column);
      // A NULL column leaves no entry at all, so a missing name in `values` means no value.
      if (value.IsEmpty()) continue;
      // A point's position fields, ReadShownValues tells whose they are.
      const int* shownAt = shownColumns ? std::find(shownColumns, shownColumns + 3, c) : nullptr;
      // A point's position fields are set aside in `shown`, in the order of kShownNames, until
      // ReadShownValues has decided whether they are the point's own.
      if (shownAt && shownAt != shownColumns + 3)
        object.shown[shownAt - shownColumns] = value.dblVal;
      else
        object.values.emplace_back(column.value, std::move(value));
    }
    if (table.drawn == Drawn::kPoint) {
      // No geometry just means no position. One that cannot be read as a point is only marked
      // here; ReadObjects is where it becomes an error.
      object.notAPoint =
          !object.geometry.empty() && !gdb::ReadGeoPackagePoint(object.geometry, object.at);
      const com::Variant elevation = ReadColumnValue(
          s, first + static_cast<int>(table.columns.size()), VT_R8, name, oid, "elevation");
      object.elevation = elevation.IsEmpty() ? std::nullopt : std::optional(elevation.dblVal);
    }
  }
}

// Each id asked for gets an entry, and `exists` tells those that have a row. Side values and
// relations are appended, so an object already read into `stored` would hold them twice if read
// again.
void SurveyStore::ReadStored(int32_t kind, std::vector<int32_t> oids, StoredObjects& stored) const {
  for (int32_t oid : oids) stored.try_emplace(oid);
  // The rows, values and relations of the objects `wanted` keeps, as the three statements bound
  // give them.
  auto read = [&](gdb::Statement& rows, gdb::Statement& side, gdb::Statement& related,
                  auto wanted) {
    // The rows come first, because ReadRows clears an object's values and the side values are
    // added to what it leaves.
    ReadRows(rows, kind, stored, wanted);
    while (side.Step()) {
      const auto oid = static_cast<int32_t>(side.Int64(0));
      // Checked before `stored` is indexed, which would otherwise create an entry for a
      // neighbouring id.
      if (!wanted(oid)) continue;
      stored[oid].values.emplace_back(side.Text(1),
                                      ReadSideValue(side, 3, static_cast<int32_t>(side.Int64(2))));
      stored[oid].sideValues = true;
    }
    while (related.Step()) {
      const auto oid = static_cast<int32_t>(related.Int64(0));
      if (wanted(oid))
        stored[oid].relations.push_back(
            {static_cast<int32_t>(related.Int64(1)), static_cast<int32_t>(related.Int64(2))});
    }
  };
  std::vector<int32_t> apart;
  ForEachRunOfNearIds(oids, [&](auto first, auto last) {
    // Ids without a near neighbour are gathered and looked up many at a time instead of by a range
    // each. Of 3, 5, 40 and 90, the first two are read as a range, and 40 and 90 wait in `apart`.
    if (last - first == 1) return apart.push_back(*first);
    Reused rows = Prepared(sql_.ofKind[kind].selectInRange);
    Reused side = Prepared(sql_.valuesInRange);
    Reused related = Prepared(sql_.relationsInRange);
    for (gdb::Statement* s : {&*rows, &*side, &*related})
      s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    read(*rows, *side, *related, [&](int32_t oid) { return std::binary_search(first, last, oid); });
  });
  constexpr auto kAtOnce = static_cast<size_t>(SurveyStatements::kIdsAtOnce);
  for (size_t from = 0; from < apart.size(); from += kAtOnce) {
    // The last list may be short, but the statement has a fixed number of parameters. With four
    // places and the ids 40 and 90 left, 40, 90, 90, 90 are bound.
    const size_t count = std::min(kAtOnce, apart.size() - from);
    Reused rows = Prepared(sql_.ofKind[kind].selectOfIds);
    Reused side = Prepared(sql_.valuesOfIds);
    Reused related = Prepared(sql_.relationsOfIds);
    // The list is filled up with its last id.
    for (gdb::Statement* s : {&*rows, &*side, &*related})
      for (size_t i = 0; i < kAtOnce; ++i)
        s->BindInt64(static_cast<int>(i + 1), apart[from + std::min(i, count - 1)]);
    // `apart` is sorted because the runs came in order, as the binary search needs.
    const auto first = apart.begin() + static_cast<ptrdiff_t>(from);
    const auto last = first + static_cast<ptrdiff_t>(count);
    read(*rows, *side, *related, [&](int32_t oid) { return std::binary_search(first, last, oid); });
  }
  // Both steps need the relations read above, and their order matters: the first may make a height
  // field the point's own Height, which the second compares Z and elevation with. By now `oids` is
  // sorted and free of duplicates.
  if (kind == kSurveyPointKind) {
    ReadShownValues(oids, stored);
    ReadEditedHeights(oids, stored);
  }
}

// Decides for each position field whether it merely shows the coordinate part or is the point's
// own. Its own moves into `values` under its name, and what stays in `shown` is drawn, which
// RedrawHeights later compares with the new height.
void SurveyStore::ReadShownValues(const std::vector<int32_t>& oids, StoredObjects& stored) const {
  std::vector<int32_t> coordinates;
  for (int32_t oid : oids)
    if (const StoredObject& point = stored[oid]; point.exists)
      coordinates.push_back(CoordinateOf(point.relations));
  // Points without a coordinate part gave 0, which is no id to look up. The search below then
  // finds nothing for them and leaves all three values unset.
  coordinates.erase(std::remove(coordinates.begin(), coordinates.end(), 0), coordinates.end());
  std::unordered_map<int32_t, std::array<std::optional<double>, 3>> values;
  ForEachRunOfNearIds(coordinates, [&](auto first, auto last) {
    Reused s = Prepared(sql_.coordinatesInRange);
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step()) {
      const auto oid = static_cast<int32_t>(s->Int64(0));
      if (!std::binary_search(first, last, oid)) continue;
      auto& of = values[oid];
      for (int i = 0; i < 3; ++i)
        if (!s->IsNull(i + 1)) of[i] = s->Double(i + 1);
    }
  });
  for (int32_t oid : oids) {
    StoredObject& point = stored[oid];
    if (!point.exists) continue;
    const int32_t coordinate = CoordinateOf(point.relations);
    const auto found = values.find(coordinate);
    const std::array<std::optional<double>, 3> of =
        found == values.end() ? std::array<std::optional<double>, 3>{} : found->second;
    // Of a point with a coordinate part, a field is shown where it holds its position, its
    // coordinate's value, or the height it was drawn with (its coordinate's height changed or
    // went since); else another program wrote it, and it is the point's own, over the one the
    // point keeps in a row of its own. A placed point written before its fields showed its
    // position has no easting: its height field is its own.
    const bool ownFields = point.at && !point.shown[0];
    // What the store would have put in each field: the position's x and y, and the elevation the
    // point was drawn with. With the elevation left out, a height field counts as drawn only if it
    // equals the coordinate's.
    const std::optional<double> drawn[3] = {point.at ? std::optional(point.at->x) : std::nullopt,
                                            point.at ? std::optional(point.at->y) : std::nullopt,
                                            ownFields ? std::nullopt : point.elevation};
    for (size_t i = 0; i < 3; ++i) {
      if (!point.shown[i]) continue;
      // Take a coordinate and a position that both have easting 100: a field of 100 is drawn and
      // stays in `shown`, while 105 becomes the point's own Easting. Without a coordinate part
      // there is nothing to be drawn from, so any field that is set is its own.
      if (coordinate != 0 && (point.shown[i] == drawn[i] || point.shown[i] == of[i])) continue;
      // A value of the same name from the side table is removed first, or `values` would hold the
      // name twice and FindValue would return the older one.
      std::erase_if(point.values, [&](const auto& value) { return value.first == kShownNames[i]; });
      point.values.emplace_back(kShownNames[i], com::Variant(*point.shown[i]));
      point.shown[i].reset();
      // Kept until the point is written, as a height given by its Z or elevation.
      if (coordinate != 0 && i == 2) point.heightEdited = true;
    }
  }
}

// Finds points whose Z and elevation disagree and takes the one that departs from the drawn height
// as the new Height. Points where both agree, or both are absent, are not touched.
void SurveyStore::ReadEditedHeights(const std::vector<int32_t>& oids, StoredObjects& stored) const {
  auto zOf = [](const StoredObject& object) {
    return object.at ? object.at->z : std::optional<double>();
  };
  // Pointers into `stored` are kept over the loop. ReadStored has made an entry for each of these
  // ids, so indexing adds none meanwhile.
  std::vector<StoredObject*> disagreeing;
  std::vector<int32_t> coordinates;
  for (int32_t oid : oids) {
    StoredObject& object = stored[oid];
    if (!object.exists || zOf(object) == object.elevation) continue;
    disagreeing.push_back(&object);
    coordinates.push_back(CoordinateOf(object.relations));
  }
  if (disagreeing.empty()) return;
  const std::unordered_map<int32_t, double> heights = HeightsOf(std::move(coordinates));
  for (StoredObject* object : disagreeing) {
    // The store writes Z and elevation alike, as the height drawn: the one that no longer shows
    // it is what a GIS changed. Where both do, the geometry's Z is taken, as the map shows it; a
    // Z or elevation taken away changes no height.
    const std::optional<double> drawn = DrawnHeight(object->values, object->relations, heights);
    const std::optional<double> z = zOf(*object);
    // With a drawn height of 10, Z 12 and elevation 10 give 12, Z 10 and elevation 11 give 11, and
    // Z 12 and elevation 11 give 12. No Z and elevation 10 give no edit.
    const std::optional<double> edited = z && z != drawn ? z
                                         : object->elevation && object->elevation != drawn
                                             ? object->elevation
                                             : std::nullopt;
    if (!edited) continue;
    auto height = std::find_if(object->values.begin(), object->values.end(),
                               [](const auto& value) { return value.first == "Height"; });
    if (height == object->values.end())
      object->values.emplace_back("Height", com::Variant(*edited));
    else
      height->second = com::Variant(*edited);
    // Makes RedrawHeights pass over this point, so a later change of its coordinate does not
    // overwrite the edit.
    object->heightEdited = true;
  }
}

// Looks up the kind first, as that names the table to read. No object is returned either for an
// unknown id or where the kind's table has no row for it.
std::optional<ObjectRow> SurveyStore::ReadObject(int32_t oid) const {
  const int32_t kind = KindOf(oid);
  if (kind < 0) return std::nullopt;
  std::vector<ObjectRow> rows = ReadObjects(kind, {oid});
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// Ids without a row are left out, so the result can be shorter than `oids`; match its rows by
// their oid and not by their place. A single geometry that is not a point makes the whole read
// throw.
std::vector<ObjectRow> SurveyStore::ReadObjects(int32_t kind, std::vector<int32_t> oids) const {
  StoredObjects stored;
  ReadStored(kind, std::move(oids), stored);
  std::vector<ObjectRow> rows;
  rows.reserve(stored.size());
  for (auto& [oid, object] : stored) {
    if (!object.exists) continue;
    if (object.notAPoint)
      throw com::ComError(E_FAIL,
                          "The row " + std::to_string(oid) + " of the table '" +
                              tables_.ofKind[kind] + "' holds a geometry that is not a point",
                          kSurveyStoreSource);
    ObjectRow& row = rows.emplace_back();
    row.oid = oid;
    row.kind = kind;
    row.survey = object.survey;
    // Only x and y go into the position. A height of the point's own travels among the values.
    if (object.at) row.position = std::make_pair(object.at->x, object.at->y);
    row.values = std::move(object.values);
    row.relations = std::move(object.relations);
  }
  return rows;
}

// Gives the ids in ascending order. A `survey` of -1 means the objects of all surveys.
std::vector<int32_t> SurveyStore::ObjectIds(int32_t kind, const std::string& whereClause,
                                            int32_t survey) const {
  std::string sql = sql_.ofKind[kind].ids;
  std::vector<com::Variant> values;
  if (survey != -1) {
    sql += " AND survey = ?";
    values.push_back(com::Variant(survey));
  }
  // The clause's fields as the earlier layout named them.
  std::string conditions;
  std::vector<com::Variant> given;
  AppendConditions(whereClause, {"SDB_OID", "SDB_SURVEYID", "SDB_KIND"}, conditions, given);
  // The spaces around each name make only whole names match. " AND SDB_OID = ?" becomes " AND fid
  // = ?", and for kind 2 " AND SDB_KIND = ?" becomes " AND 2 = ?", which holds for all of the
  // table's rows or for none. The loop ends because no replacement contains the name it replaces.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{" SDB_OID ", " fid "},
                                 {" SDB_SURVEYID ", " survey "},
                                 {" SDB_KIND ", " " + std::to_string(kind) + " "}})
    for (size_t at = conditions.find(from); at != std::string::npos; at = conditions.find(from))
      conditions.replace(at, from.size(), to);
  // The survey's placeholder stands before those of the clause, so its value must be bound first.
  values.insert(values.end(), given.begin(), given.end());
  Reused s = Prepared(sql + conditions + " ORDER BY fid");
  s->BindAll(values);
  std::vector<int32_t> ids;
  while (s->Step()) {
    // Another program may give a row any fid SQLite takes.
    const int64_t fid = s->Int64(0);
    // Checked on the 64-bit value, before the cast: 4294967297 would otherwise turn into id 1 and
    // stand for another row.
    if (fid < 1 || fid > std::numeric_limits<int32_t>::max())
      throw com::ComError(E_FAIL,
                          "The row " + std::to_string(fid) + " of the table '" +
                              tables_.ofKind[kind] + "' has a fid the survey cannot hold",
                          kSurveyStoreSource);
    ids.push_back(static_cast<int32_t>(fid));
  }
  return ids;
}

// The reverse of a relation: the objects of `kind` that hold `related` in `role`. RedrawHeights
// uses it with role 3 to get from a coordinate to its points.
std::vector<int32_t> SurveyStore::HoldersOf(int32_t related, int32_t role, int32_t kind) const {
  Reused s = Prepared(sql_.ofKind[kind].holders);
  s->BindInt64(1, related).BindInt64(2, role);
  std::vector<int32_t> ids;
  while (s->Step()) ids.push_back(static_cast<int32_t>(s->Int64(0)));
  return ids;
}

// Steps through the stored point geometries and widens one envelope, so the cost grows with the
// number of points. Nothing is returned where no row gives an envelope.
std::optional<gdb::GeometryEnvelope> SurveyStore::PointExtent() const {
  // Exact, where the spatial index holds each bound rounded outwards.
  Reused s = Prepared(sql_.pointGeometries);
  std::optional<gdb::GeometryEnvelope> extent;
  while (s->Step()) {
    const std::vector<uint8_t> bytes = s->Blob(0);
    const std::optional<gdb::GeometryEnvelope> e =
        gdb::EnvelopeOfGeoPackageBinary(bytes.data(), bytes.size());
    // A geometry without an envelope is passed over, so it neither ends the search nor pulls the
    // extent towards 0.
    if (!e) continue;
    if (!extent)
      extent = e;
    else
      extent =
          gdb::GeometryEnvelope{std::min(extent->minX, e->minX), std::max(extent->maxX, e->maxX),
                                std::min(extent->minY, e->minY), std::max(extent->maxY, e->maxY)};
  }
  return extent;
}

}  // namespace surveycore
