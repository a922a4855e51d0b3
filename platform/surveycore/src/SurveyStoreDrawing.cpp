// The survey store's drawn geometry: points, setups and measurements drawn from the points they
// hold, drawn again where a write moves, renames or raises those points.
#include "SurveyStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "SurveyLayers.h"
#include "SurveyStoreParts.h"
#include "com/ComError.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {
namespace {

// No height is bound as NULL, so a point at height 0 stays distinct from a point without one.
void BindHeight(gdb::Statement& s, int index, std::optional<double> height) {
  if (height)
    s.BindDouble(index, *height);
  else
    s.Bind(index, com::Variant::Null());
}

// A point's name where a row is drawn from one; NULL for none.
void BindName(gdb::Statement& s, int index, const std::string& name) {
  if (name.empty())
    s.Bind(index, com::Variant::Null());
  else
    s.BindTextInPlace(index, name);
}

// Steps the statement `prepare` makes, its first id and last id bound, over the runs of near ids
// of `oids` (and `ahead` ids past each run), and hands `visit` each row asked for, or every row
// where reading ahead.
template <class Prepare, class Visit>
void ForEachRowOfIds(std::vector<int32_t>& oids, int32_t ahead, Prepare&& prepare, Visit&& visit) {
  // EndsOf and CoordinateOf give 0 where a row holds nothing in a role, so callers pass such ids
  // along and they are dropped here, before 0 could start a run. The caller's vector is changed,
  // and comes back sorted and without duplicates.
  oids.erase(std::remove(oids.begin(), oids.end(), 0), oids.end());
  ForEachRunOfNearIds(
      oids,
      [&](auto first, auto last) {
        auto s = prepare();
        // With ids 5, 9 and 30 and nothing read ahead, 5 to 9 is one run and 30 another, as 21 is
        // more than kNearIds. With 100 read ahead, runs lie more than 100 ids apart, so ids 10 and
        // 150 give the ranges 10 to 110 and 150 to 250, which cannot overlap, and no row is
        // visited twice.
        s->BindInt64(1, *first).BindInt64(2, IdAhead(*(last - 1), ahead));
        while (s->Step()) {
          const auto oid = static_cast<int32_t>(s->Int64(0));
          if (ahead != 0 || std::binary_search(first, last, oid)) visit(*s, oid);
        }
      },
      std::max(ahead, kNearIds));
}

}  // namespace

// One DrawnPoint serves all rows, so `visit` must copy what it wants to keep. An id without a row
// is passed over silently, and the ascending order of the visits is what PointsOf hands on to its
// callers.
void SurveyStore::ForEachPoint(std::vector<int32_t> oids, int32_t ahead,
                               const std::function<void(int32_t, const DrawnPoint&)>& visit) const {
  const std::string& table = tables_.ofKind[kSurveyPointKind];
  DrawnPoint point;
  ForEachRowOfIds(
      oids, ahead, [&] { return Prepared(sql_.pointsInRange); },
      [&](gdb::Statement& s, int32_t oid) {
        // The runs come in order, and a run's rows by id; runs read ahead are further
        // apart. NULL and an empty blob are both viewed as no bytes.
        const std::span<const uint8_t> geometry = s.BlobView(1);
        // Without this a row whose geometry is NULL would keep the position of the row before it,
        // since nothing is read for NULL.
        point.at.reset();
        if ((!geometry.empty() || !s.IsNull(1)) && !gdb::ReadGeoPackagePoint(geometry, point.at))
          throw com::ComError(E_FAIL,
                              "The row " + std::to_string(oid) + " of the table '" + table +
                                  "' holds a geometry that is not a point",
                              kSurveyStoreSource);
        point.name = s.Text(2);  // none where NULL
        visit(oid, point);
      });
}

// Sorted by id and without duplicates, which Redraw's binary search needs. The ids 0 and those
// without a row have no entry.
SurveyStore::DrawnPoints SurveyStore::PointsOf(std::vector<int32_t> oids) const {
  DrawnPoints points;
  ForEachPoint(std::move(oids), 0,
               [&](int32_t oid, const DrawnPoint& point) { points.emplace_back(oid, point); });
  return points;
}

// PlaceOf gives the record's byte offset plus one, so 0 is left to mean that no such point was
// added, and an empty end is returned. The name is put into the caller's `names`, and the end
// holds what `names` gives back for it.
SurveyStore::DrawnEnd SurveyStore::DrawnEnds::Find(int32_t oid, PackedTexts& names) const {
  const uint32_t place = PlaceOf(oid);
  if (place == 0) return {};
  char bytes[sizeof(Kept) + kShortName];
  // One read fetches the record's head together with a short name. It stops at keptBytes_, as the
  // last record may be shorter than the buffer.
  kept_.ReadBytes(place - 1, bytes, std::min<uint64_t>(sizeof bytes, keptBytes_ - (place - 1)));
  Kept kept;
  std::memcpy(&kept, bytes, sizeof kept);
  DrawnEnd end;
  if (kept.nameSize > kShortName) {
    // A name above kShortName did not fit the first read whole, so it is read again in full from
    // just behind the head.
    std::string name(kept.nameSize, '\0');
    kept_.ReadBytes(place - 1 + sizeof kept, name.data(), name.size());
    end.name = names.At(names.Add(name));
  } else if (kept.nameSize > 0) {
    end.name = names.At(names.Add({bytes + sizeof kept, kept.nameSize}));
  }
  if (kept.hasAt)
    end.at = gdb::PointCoordinates{kept.x, kept.y,
                                   kept.hasZ ? std::optional<double>(kept.z) : std::nullopt};
  return end;
}

// Appends a record, the fixed head and then the name's bytes, and enters its place in the cell of
// the id. Adding an id again appends another record and points the cell at that one; the earlier
// bytes stay until Clear.
void SurveyStore::DrawnEnds::Add(int32_t oid, const DrawnPoint& point) {
  if (oid < 1) return;
  // The first id added becomes the origin that cells are counted from in both directions, so ids
  // that start high need no cells for the numbers below them.
  if (above_.Size() == 0 && below_.Size() == 0) first_ = oid;
  // Places are 32-bit offsets plus one, so the bytes must end below UINT32_MAX. This is checked
  // before anything is written, and a refused point leaves the records as they were.
  if (keptBytes_ + sizeof(Kept) + point.name.size() >= UINT32_MAX)
    throw std::system_error(EOVERFLOW, std::generic_category(), "Too many points drawn from");
  Kept kept;
  kept.nameSize = static_cast<uint32_t>(point.name.size());
  if (point.at) {
    kept.hasAt = true;
    kept.x = point.at->x;
    kept.y = point.at->y;
    kept.hasZ = point.at->z.has_value();
    kept.z = point.at->z.value_or(0.0);
  }
  // The first record starts at byte 0 and gets place 1, as 0 stands for no point.
  const auto place = static_cast<uint32_t>(keptBytes_ + 1);
  // A short name goes out in the same write as its head, a long one in a second write. The layout
  // is the same, so Find can read either.
  if (point.name.size() <= kShortName) {
    char bytes[sizeof kept + kShortName];
    std::memcpy(bytes, &kept, sizeof kept);
    std::memcpy(bytes + sizeof kept, point.name.data(), point.name.size());
    kept_.WriteBytes(keptBytes_, bytes, sizeof kept + point.name.size());
  } else {
    kept_.WriteBytes(keptBytes_, &kept, sizeof kept);
    kept_.WriteBytes(keptBytes_ + sizeof kept, point.name.data(), point.name.size());
  }
  keptBytes_ += sizeof kept + point.name.size();
  const int64_t at = int64_t{oid} - first_;
  SpillCells<uint32_t>& cells = at >= 0 ? above_ : below_;
  // With first_ at 100, id 103 goes to above_ cell 3, id 99 to below_ cell 0 and id 97 to below_
  // cell 2.
  const auto cell = static_cast<size_t>(at >= 0 ? at : -at - 1);
  cells.Reach(cell);
  cells.Set(cell, place);
}

void SurveyStore::DrawnEnds::Clear() {
  first_ = 0;
  above_.Reset();
  below_.Reset();
  kept_.Reset();
  keptBytes_ = 0;
  // Swapping with an empty map gives back the buckets too, which clear() may keep.
  std::unordered_map<int32_t, double>().swap(heights_);
}

// A coordinate without a row has no entry, which DrawnHeight takes as no height. Where reading
// ahead, the map also holds rows that were not asked for.
std::unordered_map<int32_t, double> SurveyStore::HeightsOf(std::vector<int32_t> oids,
                                                           int32_t ahead) const {
  std::unordered_map<int32_t, double> heights;
  ForEachRowOfIds(
      oids, ahead, [&] { return Prepared(sql_.heightsInRange); },
      [&](gdb::Statement& s, int32_t oid) { heights.emplace(oid, s.Double(1)); });
  return heights;
}

// Goes from the changed coordinates to the points holding them in role 3, and writes those whose
// drawn height differs. Points whose Z changed are appended to `changedPoints`, so Redraw must
// call this before it looks for the holders of those points.
void SurveyStore::RedrawHeights(std::vector<int32_t> coordinates,
                                std::vector<int32_t>& changedPoints) {
  std::sort(coordinates.begin(), coordinates.end());
  coordinates.erase(std::unique(coordinates.begin(), coordinates.end()), coordinates.end());
  std::vector<int32_t> points;
  for (int32_t coordinate : coordinates) {
    const std::vector<int32_t> holders = HoldersOf(coordinate, 3, kSurveyPointKind);
    points.insert(points.end(), holders.begin(), holders.end());
  }
  if (points.empty()) return;
  StoredObjects stored;
  ReadStored(kSurveyPointKind, points, stored);
  std::vector<int32_t> theirs;
  for (const auto& [oid, point] : stored) theirs.push_back(CoordinateOf(point.relations));
  const std::unordered_map<int32_t, double> heights = HeightsOf(std::move(theirs));
  for (const auto& [oid, point] : stored) {
    // A height a GIS gave the point stays until the point is written.
    if (!point.exists || point.heightEdited) continue;
    // As its coordinate part's, the height field shows it.
    const std::optional<double> height = DrawnHeight(point.values, point.relations, heights);
    // Z, elevation and the height field must all show the height for the row to be left alone. A
    // point without a position has no Z to compare. If all three are 12.5 and the coordinate now
    // gives 13, the row is written.
    if ((!point.at || height == point.at->z) && height == point.elevation &&
        height == point.shown[2])
      continue;
    if (heldIndexes_[kSurveyPointKind]) heldIndexes_[kSurveyPointKind]->RowsRewritten();
    Reused s = Prepared(sql_.redrawPoint);
    if (point.at) {
      // Only Z is replaced, and x and y are kept as stored. Without a height the point loses its
      // Z.
      gdb::PointCoordinates at = *point.at;
      at.z = height;
      s->BindBlob(1, PointGeometry(SrsId(), at));
    } else {
      s->Bind(1, com::Variant::Null());
    }
    // Both heights are written alike with Z, because ReadShownValues and ReadEditedHeights take a
    // difference between them as another program's edit.
    BindHeight(*s, 2, height);
    BindHeight(*s, 3, height);
    s->BindInt64(4, oid).Run();
    // Measurements and setups are drawn from the geometry, so a change to the height fields alone
    // concerns none of them.
    if (point.at && height != point.at->z) changedPoints.push_back(oid);
  }
}

void SurveyStore::Redraw(const RowsToRedraw& redraw) {
  // The ends kept there may show points as they were before this write.
  drawnEnds_.Clear();
  // Indexed by kind: the lists stand at places 1 and 2, which relies on kMeasurementKind being 1
  // and kSetupKind being 2.
  std::vector<int32_t> holders[4] = {
      {}, redraw.rows[kMeasurementKind], redraw.rows[kSetupKind], {}};
  std::vector<int32_t> changed = redraw.changedPoints, heldBy;
  // Points first: a setup is drawn with its station's height.
  RedrawHeights(redraw.changedHeights, changed);
  ForEachRunOfNearIds(changed, [&](auto first, auto last) {
    Reused s = Prepared(sql_.holdersInRange);
    s->BindInt64(1, *first).BindInt64(2, *(last - 1));
    while (s->Step())
      if (std::binary_search(first, last, static_cast<int32_t>(s->Int64(0))))
        heldBy.push_back(static_cast<int32_t>(s->Int64(1)));
  });
  // Of the holders, the measurements and setups: other kinds are drawn from nothing.
  ForEachRunOfNearIds(heldBy, [&](auto first, auto last) {
    for (int32_t kind : {kMeasurementKind, kSetupKind}) {
      Reused s = Prepared(sql_.ofKind[kind].idsInRange);
      s->BindInt64(1, *first).BindInt64(2, *(last - 1));
      while (s->Step())
        if (std::binary_search(first, last, static_cast<int32_t>(s->Int64(0))))
          holders[kind].push_back(static_cast<int32_t>(s->Int64(0)));
    }
  });
  for (int32_t kind : {kMeasurementKind, kSetupKind}) {
    std::vector<int32_t>& rows = holders[kind];
    // A row can be listed by the write and also be found through both of its points; it is to be
    // written once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) continue;
    // Each row's ends, as its relations are stored now.
    std::unordered_map<int32_t, std::vector<RelationRow>> relations;
    std::vector<int32_t> ends, runs = rows;
    ForEachRunOfNearIds(runs, [&](auto first, auto last) {
      Reused s = Prepared(sql_.endsInRange);
      s->BindInt64(1, *first).BindInt64(2, *(last - 1));
      while (s->Step()) {
        const auto oid = static_cast<int32_t>(s->Int64(0));
        if (std::binary_search(first, last, oid))
          relations[oid].push_back(
              {static_cast<int32_t>(s->Int64(1)), static_cast<int32_t>(s->Int64(2))});
      }
    });
    std::vector<std::pair<int32_t, int32_t>> endsOf(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      // A row without relations gets an empty list here, hence the ends 0 and 0, and is still
      // redrawn, with no geometry and no names.
      endsOf[i] = EndsOf(relations[rows[i]]);
      ends.insert(ends.end(), {endsOf[i].first, endsOf[i].second});
    }
    const DrawnPoints points = PointsOf(std::move(ends));
    const DrawnPoint none;
    auto pointOf = [&](int32_t oid) -> const DrawnPoint& {
      const auto found =
          std::lower_bound(points.begin(), points.end(), oid,
                           [](const auto& point, int32_t id) { return point.first < id; });
      return found == points.end() || found->first != oid ? none : found->second;
    };
    const bool measurements = kind == kMeasurementKind;
    changed_[kind] = true;
    if (heldIndexes_[kind]) heldIndexes_[kind]->RowsRewritten();
    std::vector<uint8_t> geometry;
    const bool bare = Bare(kind);
    // The column count must match what is bound for each row: id, geometry and first name, and for
    // a measurement the second name as well. The bare statements take the same values.
    WriteRows(measurements ? (bare ? sql_.redrawMeasurementsBare : sql_.redrawMeasurementsFrom)
                           : (bare ? sql_.redrawSetupsBare : sql_.redrawSetupsFrom),
              sql_.redrawWhere[kind], measurements ? 4 : 3, rows.size(),
              [&](gdb::Statement& s, size_t i, int at) {
                const DrawnPoint& from = pointOf(endsOf[i].first);
                const DrawnPoint& to = pointOf(endsOf[i].second);
                // A setup is drawn at its role 1 point alone. Without a position there the
                // geometry stays empty and is stored as NULL, which clears what was drawn before.
                geometry = measurements ? LineGeometry(SrsId(), from.at, to.at)
                           : from.at    ? PointGeometry(SrsId(), *from.at)
                                        : std::vector<uint8_t>();
                s.BindInt64(at, rows[i]);
                if (geometry.empty())
                  s.Bind(at + 1, com::Variant::Null());
                else
                  s.BindBlob(at + 1, geometry);
                BindName(s, at + 2, from.name);
                if (measurements) BindName(s, at + 3, to.name);
              });
  }
}

}  // namespace surveycore
