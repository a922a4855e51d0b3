/*
 * Saves the point IDs of a shape's vertices as one text value per feature and puts them back on
 * load. Both directions walk the vertices through VerticesOf, and an ID is matched to its vertex
 * purely by position, so the vertex order must be the same on store and load.
 */
#include "workspace/PointIds.h"

#include <sstream>
#include <vector>

#include "com/ComError.h"
#include "com/ComPtr.h"
#include "gdb/Database.h"
#include "geometry/GeometryInterfaces.h"

namespace gdb {
namespace {

// The vertices of a shape: its own point, or the live vertices of its point collection.
std::vector<com::ComPtr<IPoint>> VerticesOf(IGeometry* shape) {
  std::vector<com::ComPtr<IPoint>> vertices;
  com::ComPtr<IGeometry> geometry(shape);
  if (auto collection = geometry.As<IPointCollection>()) {
    int32_t count = 0;
    com::ThrowIfFailed(collection->PointCount(&count));
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IPoint> vertex;
      com::ThrowIfFailed(collection->Point(i, vertex.ReleaseAndGetAddressOf()));
      vertices.push_back(vertex);
    }
  } else if (auto point = geometry.As<IPoint>()) {
    vertices.push_back(point);
  }
  return vertices;
}

bool IsPointIdAware(IGeometry* shape) {
  auto aware = com::ComPtr<IGeometry>(shape).As<IPointIDAware>();
  VARIANT_BOOL answer = VARIANT_FALSE;
  return aware && SUCCEEDED(aware->PointIDAware(&answer)) && answer != VARIANT_FALSE;
}

}  // namespace

void StorePointIds(Database& db, const std::string& table, int32_t oid, IGeometry* shape,
                   bool replacing) {
  if (!shape || !IsPointIdAware(shape)) {
    // An update may leave behind the IDs of the earlier shape; otherwise the delete is skipped.
    if (replacing) DeletePointIds(db, table, oid);
    return;
  }
  std::string ids;
  for (const com::ComPtr<IPoint>& vertex : VerticesOf(shape)) {
    int32_t id = 0;
    com::ThrowIfFailed(vertex->ID(&id));
    // IDs 3, 0 and 7 become "3 0 7", which LoadPointIds splits again at the spaces.
    ids += (ids.empty() ? "" : " ") + std::to_string(id);
  }
  Statement& insert = db.Kept(
      "INSERT INTO gdb_point_ids (table_name, oid, ids) VALUES (?, ?, ?) ON CONFLICT "
      "(table_name, oid) DO UPDATE SET ids = excluded.ids");
  try {
    insert.BindText(1, table).BindInt64(2, oid).BindText(3, ids).Run();
  } catch (...) {
    // The statement is held by reference and outlives this call, so it is reset on failure as well
    // as on success, before the error travels on.
    insert.Reset();
    throw;
  }
  insert.Reset();
}

void LoadPointIds(Database& db, const std::string& table, int32_t oid, IGeometry* shape) {
  if (!shape) return;
  Statement s = db.Prepare("SELECT ids FROM gdb_point_ids WHERE table_name = ? AND oid = ?");
  s.Bind(1, com::Variant(table));
  s.Bind(2, com::Variant(oid));
  if (!s.Step()) return;
  com::ThrowIfFailed(
      com::ComPtr<IGeometry>(shape).As<IPointIDAware>()->SetPointIDAware(VARIANT_TRUE));
  std::istringstream ids(s.Text(0));
  int32_t id = 0;
  for (const com::ComPtr<IPoint>& vertex : VerticesOf(shape)) {
    // A list shorter than the vertices ends the loop: with "3 0" and three vertices, the third
    // keeps the ID it had.
    if (!(ids >> id)) break;
    com::ThrowIfFailed(vertex->SetID(id));
  }
}

void DeletePointIds(Database& db, const std::string& table, int32_t oid) {
  db.Run("DELETE FROM gdb_point_ids WHERE table_name = ? AND oid = ?",
         {com::Variant(table), com::Variant(oid)});
}

}  // namespace gdb
