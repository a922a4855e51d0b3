/*
 * Implements the shared body of multipoint, polyline and polygon geometries: a list of parts, each
 * a list of vertices, which editing, projecting, measuring and copying loop over. Points coming in
 * pass through CopyOf, so the geometry holds objects of its own, while Point and the enumerator
 * hand out those held objects themselves. VertexAt turns a global index into a part and a position
 * within it. The spatial reference is kept once for the collection and written onto a vertex
 * before it is projected, normalized or returned by Point.
 */
#include "PointCollectionGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "EnvelopeGeometry.h"
#include "com/ComError.h"
#include "com/OutParam.h"

namespace geometry {

namespace {

// Keeps a cursor into the geometry's own list rather than a snapshot, so edits made between calls
// to Next are seen and the bounds are checked anew on each call.
class EnumVertex : public com::ComObject<IEnumVertex> {
 public:
  explicit EnumVertex(com::ComPtr<PointCollectionGeometry> geometry)
      : geometry_(std::move(geometry)) {}

  HRESULT Reset() override {
    part_ = within_ = 0;
    return S_OK;
  }

  HRESULT Next(IPoint** vertex, int32_t* partIndex, int32_t* vertexIndex) override {
    if (HRESULT hr = com::CheckOut(vertex, partIndex, vertexIndex); FAILED(hr)) return hr;
    const auto& parts = geometry_->Parts();
    // A loop rather than a single step, so that parts without vertices are skipped too. With parts
    // of 2 and 3 vertices, the third call finds within_ at 2, moves on to part 1 and returns its
    // vertex 0.
    while (part_ < parts.size() && within_ >= parts[part_].size()) {
      ++part_;
      within_ = 0;
    }
    // S_FALSE is a success code, so a caller that tests only FAILED would not notice the end.
    if (part_ >= parts.size()) return S_FALSE;
    *partIndex = static_cast<int32_t>(part_);
    *vertexIndex = static_cast<int32_t>(within_);
    IPoint* point = parts[part_][within_++].Get();
    // The caller gets a reference of its own to the held vertex and has to release it.
    point->AddRef();
    *vertex = point;
    return S_OK;
  }

 private:
  // Counted, so the geometry stays alive while someone still enumerates it.
  com::ComPtr<PointCollectionGeometry> geometry_;
  size_t part_ = 0;
  size_t within_ = 0;
};
}  // namespace

// The query accepts any interface of the object, and the cast then turns away other
// implementations of IPointCollection, whose parts_ could not be read. The local reference is
// dropped on return, so the result is uncounted and valid only while the caller's own reference
// keeps the object alive.
PointCollectionGeometry* AsPointCollection(IUnknown* object) {
  com::ComPtr<IPointCollection> collection;
  if (!object || FAILED(com::QueryTo(object, &collection))) return nullptr;
  return dynamic_cast<PointCollectionGeometry*>(collection.Get());
}

// Grants the interfaces that depend on type_. A multipoint asked for IPolyline answers
// E_NOINTERFACE, although the C++ class derives from it.
HRESULT PointCollectionGeometry::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  if (iid == ISegmentCollection::kIid && type_ != kGeometryMultipoint)
    *ppv = static_cast<ISegmentCollection*>(this);
  else if (iid == IPolyline::kIid && type_ == kGeometryPolyline)
    *ppv = static_cast<IPolyline*>(this);
  else if (iid == IPolygon::kIid && type_ == kGeometryPolygon)
    *ppv = static_cast<IPolygon*>(this);
  if (!*ppv) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

// Takes each part's size off the index until the rest falls inside a part. With parts of 3 and 4
// vertices, index 5 becomes 5 - 3 = 2, which is vertex 2 of part 1. A negative index, or one at or
// past the total, gives null and leaves part and within untouched. The returned pointer is
// uncounted.
geometry::Point* PointCollectionGeometry::VertexAt(int32_t index, size_t* part, size_t* within) {
  if (index < 0) return nullptr;
  size_t left = static_cast<size_t>(index);
  for (size_t p = 0; p < parts_.size(); ++p) {
    if (left < parts_[p].size()) {
      if (part) *part = p;
      if (within) *within = left;
      return parts_[p][left].Get();
    }
    left -= parts_[p].size();
  }
  return nullptr;
}

// A point of this library is copied with CopyValues; another implementation is read through IPoint
// for X, Y and Z only. The argument must not be null. Failures are thrown, so the methods here
// call it inside com::ComCall.
com::ComPtr<geometry::Point> PointCollectionGeometry::CopyOf(IPoint* point) {
  com::ComPtr<geometry::Point> copy;
  com::ThrowIfFailed(com::MakeObject(&copy));
  if (geometry::Point* ours = AsPoint(point)) {
    copy->CopyValues(*ours);
  } else {
    double x = 0, y = 0, z = 0;
    com::ThrowIfFailed(point->QueryCoords(&x, &y));
    point->Z(&z);
    copy->PutCoords(x, y);
    copy->SetZ(z);
  }
  return copy;
}

// The part is built in full before it joins parts_, so a copy that throws leaves the geometry as
// it was.
void PointCollectionGeometry::AddPart(const std::vector<geometry::Point*>& vertices) {
  Part part;
  for (geometry::Point* vertex : vertices) part.push_back(CopyOf(vertex));
  parts_.push_back(std::move(part));
}

HRESULT PointCollectionGeometry::GeometryType(int32_t* type) {
  return com::Out(type, type_);
}

HRESULT PointCollectionGeometry::Dimension(int32_t* dimension) {
  const int32_t value = type_ == kGeometryMultipoint ? 0 : type_ == kGeometryPolyline ? 1 : 2;
  return com::Out(dimension, value);
}

HRESULT PointCollectionGeometry::SpatialReference(ISpatialReference** reference) {
  return com::Out(reference, reference_);
}

// Only labels the coordinates and converts nothing; ProjectEx is the way to convert them.
HRESULT PointCollectionGeometry::SetSpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return S_OK;
}

// Counts vertices, not parts, so a geometry whose parts hold no vertices is empty as well.
HRESULT PointCollectionGeometry::IsEmpty(VARIANT_BOOL* empty) {
  int32_t count = 0;
  PointCount(&count);
  return com::Out(empty, VARIANT_BOOL(count == 0 ? VARIANT_TRUE : VARIANT_FALSE));
}

// The type, the awareness flags and the spatial reference survive. Vertices that callers still
// hold live on through their own references.
HRESULT PointCollectionGeometry::SetEmpty() {
  parts_.clear();
  return S_OK;
}

HRESULT PointCollectionGeometry::QueryEnvelope(IEnvelope* envelope) {
  if (HRESULT hr = com::CheckOut(envelope); FAILED(hr)) return hr;
  // Cleared up front, so that without a usable vertex the caller gets an empty envelope and
  // success, not the bounds it held before.
  envelope->SetEmpty();
  envelope->SetSpatialReference(reference_.Get());
  // Lets the first non-empty vertex set all four bounds; starting from the zeros would pull the
  // origin into the box. Vertices (5,5) and (7,9) give 5, 5, 7, 9 and not 0, 0, 7, 9.
  bool first = true;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Part& part : parts_)
    for (const auto& v : part) {
      if (v->Empty()) continue;
      x0 = first ? v->x() : std::min(x0, v->x());
      y0 = first ? v->y() : std::min(y0, v->y());
      x1 = first ? v->x() : std::max(x1, v->x());
      y1 = first ? v->y() : std::max(y1, v->y());
      first = false;
    }
  return first ? S_OK : envelope->PutCoords(x0, y0, x1, y1);
}

HRESULT PointCollectionGeometry::Envelope(IEnvelope** envelope) {
  if (HRESULT hr = com::CheckOut(envelope); FAILED(hr)) return hr;
  com::ComPtr<EnvelopeGeometry> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  if (HRESULT hr = QueryEnvelope(made.Get()); FAILED(hr)) return hr;
  // The query takes the caller's reference, while `made` drops its own on return.
  return made->QueryInterface(IEnvelope::kIid, reinterpret_cast<void**>(envelope));
}

HRESULT PointCollectionGeometry::Project(ISpatialReference* reference) {
  return ProjectEx(reference, 0, nullptr, VARIANT_FALSE, 0.0, 0.0);
}

HRESULT PointCollectionGeometry::ProjectEx(ISpatialReference* reference, int32_t direction,
                                           ITransformation* transformation, VARIANT_BOOL densify,
                                           double maxSegmentLength, double maxDeviation) {
  if (!reference) return E_INVALIDARG;
  bool lost = false;
  for (Part& part : parts_)
    for (auto& v : part) {
      // The collection's reference is the system to project from, and a vertex may not carry it
      // yet, since SetSpatialReference does not touch the vertices.
      v->SetSpatialReference(reference_.Get());
      if (HRESULT hr = v->ProjectEx(reference, direction, transformation, densify, maxSegmentLength,
                                    maxDeviation);
          FAILED(hr))
        return hr;
      lost = lost || v->Empty();
    }
  // Replaced only after the loop, because each vertex needs the old reference as its starting
  // point.
  reference_ = reference;
  if (lost) SetEmpty();
  return S_OK;
}

HRESULT PointCollectionGeometry::GeoNormalizeFromLongitude(double longitude) {
  for (Part& part : parts_)
    for (auto& v : part) {
      v->SetSpatialReference(reference_.Get());
      v->GeoNormalizeFromLongitude(longitude);
    }
  return S_OK;
}

HRESULT PointCollectionGeometry::PointCount(int32_t* count) {
  size_t n = 0;
  for (const Part& part : parts_) n += part.size();
  return com::Out(count, static_cast<int32_t>(n));
}

HRESULT PointCollectionGeometry::Point(int32_t index, IPoint** vertex) {
  if (HRESULT hr = com::CheckOut(vertex); FAILED(hr)) return hr;
  geometry::Point* found = VertexAt(index);
  if (!found) return E_INVALIDARG;
  // The collection's reference is written on before the vertex leaves, so the point can tell its
  // caller which system its coordinates are in.
  found->SetSpatialReference(reference_.Get());
  found->AddRef();
  *vertex = found;
  return S_OK;
}

// A polyline or polygon grows at the end of its last part; AddGeometry is what starts another
// part.
HRESULT PointCollectionGeometry::AddPoint(IPoint* point) {
  if (!point) return E_INVALIDARG;
  return com::ComCall([&] {
    // Each point of a multipoint is a part of its own.
    if (parts_.empty() || type_ == kGeometryMultipoint) parts_.emplace_back();
    parts_.back().push_back(CopyOf(point));
  });
}

HRESULT PointCollectionGeometry::InsertPoint(int32_t index, IPoint* point) {
  if (!point) return E_INVALIDARG;
  int32_t count = 0;
  PointCount(&count);
  // Appending is handled apart because VertexAt finds no vertex at an index equal to the count.
  // Below that, the new vertex goes before the one now at the index and into its part: in a
  // polyline with parts of 3 and 4, index 3 inserts at the start of part 1, not at the end of part
  // 0.
  if (index == count) return AddPoint(point);
  size_t part = 0, within = 0;
  if (!VertexAt(index, &part, &within)) return E_INVALIDARG;
  return com::ComCall([&] {
    parts_[part].insert(parts_[part].begin() + static_cast<long>(within), CopyOf(point));
  });
}

HRESULT PointCollectionGeometry::RemovePoints(int32_t index, int32_t count) {
  if (count < 0) return E_INVALIDARG;
  for (int32_t i = 0; i < count; ++i) {
    size_t part = 0, within = 0;
    // The index stays the same while later vertices slide down into it, and it is looked up again
    // each time because the range may cross parts. With parts of 1 and 3, removing 2 from index 0
    // drops the first part and leaves one part of 2.
    if (!VertexAt(index, &part, &within)) return E_INVALIDARG;
    parts_[part].erase(parts_[part].begin() + static_cast<long>(within));
    if (parts_[part].empty()) parts_.erase(parts_.begin() + static_cast<long>(part));
  }
  return S_OK;
}

HRESULT PointCollectionGeometry::UpdatePoint(int32_t index, IPoint* point) {
  geometry::Point* target = VertexAt(index);
  if (!target || !point) return E_INVALIDARG;
  // Writes into the held vertex instead of replacing it, so callers that hold it see the new
  // values. CopyOf serves to convert a point of another implementation.
  return com::ComCall([&] { target->CopyValues(*CopyOf(point)); });
}

HRESULT PointCollectionGeometry::EnumVertices(IEnumVertex** vertices) {
  if (HRESULT hr = com::CheckOut(vertices); FAILED(hr)) return hr;
  com::ComPtr<EnumVertex> made;
  if (HRESULT hr = com::MakeObject(&made, com::ComPtr<PointCollectionGeometry>(this)); FAILED(hr))
    return hr;
  *vertices = made.Detach();
  return S_OK;
}

HRESULT PointCollectionGeometry::GeometryCount(int32_t* count) {
  return com::Out(count, static_cast<int32_t>(parts_.size()));
}

// Unlike Point, this returns a detached copy: a new geometry of the same type with just that part,
// so changing it does not change this one.
HRESULT PointCollectionGeometry::Geometry(int32_t index, IGeometry** part) {
  if (HRESULT hr = com::CheckOut(part); FAILED(hr)) return hr;
  if (index < 0 || static_cast<size_t>(index) >= parts_.size()) return E_INVALIDARG;
  return com::ComCall([&] {
    com::ComPtr<PointCollectionGeometry> made;
    com::ThrowIfFailed(com::MakeObject(&made, type_));
    std::vector<geometry::Point*> vertices;
    for (const auto& v : parts_[static_cast<size_t>(index)]) vertices.push_back(v.Get());
    made->AddPart(vertices);
    made->reference_ = reference_;
    made->zAware_ = zAware_;
    *part = static_cast<IGeometry2*>(made.Detach());
  });
}

// Appends a single part. A point becomes a part of one vertex, and another collection has its
// parts joined end to end: parts of 2 and 3 arrive as one part of 5. The pointers are gathered
// before parts_ grows, so a geometry can be added to itself.
HRESULT PointCollectionGeometry::AddGeometry(IGeometry* part) {
  if (!part) return E_INVALIDARG;
  return com::ComCall([&]() -> HRESULT {
    if (geometry::Point* point = AsPoint(part)) {
      AddPart({point});
      return S_OK;
    }
    PointCollectionGeometry* other = AsPointCollection(part);
    if (!other) return E_INVALIDARG;
    std::vector<geometry::Point*> vertices;
    for (const Part& p : other->parts_)
      for (const auto& v : p) vertices.push_back(v.Get());
    AddPart(vertices);
    return S_OK;
  });
}

HRESULT PointCollectionGeometry::ZAware(VARIANT_BOOL* aware) {
  return com::Out(aware, VARIANT_BOOL(zAware_ ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT PointCollectionGeometry::SetZAware(VARIANT_BOOL aware) {
  zAware_ = aware != VARIANT_FALSE;
  return S_OK;
}

// A geometry that is not Z aware counts as simple whatever its vertices hold; an aware one must
// have no NaN among its Zs.
HRESULT PointCollectionGeometry::ZSimple(VARIANT_BOOL* simple) {
  bool all = true;
  for (const Part& part : parts_)
    for (const auto& v : part) all = all && !std::isnan(v->z());
  return com::Out(simple, VARIANT_BOOL(!zAware_ || all ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT PointCollectionGeometry::DropZs() {
  for (Part& part : parts_)
    for (auto& v : part) v->DropZs();
  return S_OK;
}

HRESULT PointCollectionGeometry::PointIDAware(VARIANT_BOOL* aware) {
  return com::Out(aware, VARIANT_BOOL(idAware_ ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT PointCollectionGeometry::SetPointIDAware(VARIANT_BOOL aware) {
  idAware_ = aware != VARIANT_FALSE;
  return S_OK;
}

HRESULT PointCollectionGeometry::DropPointIDs() {
  for (Part& part : parts_)
    for (auto& v : part) v->DropPointIDs();
  return S_OK;
}

HRESULT PointCollectionGeometry::Clone(IClone** copy) {
  if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
  com::ComPtr<PointCollectionGeometry> made;
  if (HRESULT hr = com::MakeObject(&made, type_); FAILED(hr)) return hr;
  if (HRESULT hr = made->Assign(static_cast<IClone*>(this)); FAILED(hr)) return hr;
  *copy = static_cast<IClone*>(made.Detach());
  return S_OK;
}

HRESULT PointCollectionGeometry::Assign(IClone* source) {
  PointCollectionGeometry* other = AsPointCollection(source);
  if (!other || other->type_ != type_) return E_INVALIDARG;
  // Without this, clearing parts_ below would empty the source before it is read.
  if (other == this) return S_OK;
  return com::ComCall([&] {
    parts_.clear();
    for (const Part& p : other->parts_) {
      std::vector<geometry::Point*> vertices;
      for (const auto& v : p) vertices.push_back(v.Get());
      AddPart(vertices);
    }
    zAware_ = other->zAware_;
    idAware_ = other->idAware_;
    reference_ = other->reference_;
  });
}

// Compares the type, the split into parts and then the vertices in order, stopping at the first
// difference. A null or unrelated argument is an answer, not an error: S_OK with VARIANT_FALSE.
// The same five vertices held as parts of 2 and 3 do not equal one part of 5.
HRESULT PointCollectionGeometry::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
  *equal = VARIANT_FALSE;
  PointCollectionGeometry* o = AsPointCollection(other);
  if (!o || o->type_ != type_ || o->parts_.size() != parts_.size()) return S_OK;
  for (size_t p = 0; p < parts_.size(); ++p) {
    if (parts_[p].size() != o->parts_[p].size()) return S_OK;
    for (size_t i = 0; i < parts_[p].size(); ++i) {
      VARIANT_BOOL same = VARIANT_FALSE;
      parts_[p][i]->IsEqual(static_cast<IClone*>(o->parts_[p][i].Get()), &same);
      if (!same) return S_OK;
    }
  }
  *equal = VARIANT_TRUE;
  return S_OK;
}

HRESULT PointCollectionGeometry::SetCircle(IPoint* center, double radius) {
  // Written as !(radius > 0) so that NaN is refused too; radius <= 0 would let it through.
  if (!center || !(radius > 0)) return E_INVALIDARG;
  return com::ComCall([&] {
    double cx = 0, cy = 0;
    com::ThrowIfFailed(center->QueryCoords(&cx, &cy));
    constexpr int kVertices = 72;
    Part ring;
    // Vertices lie 5 degrees apart. A polygon takes one step more, where i % kVertices turns 72
    // back into 0, so the last vertex repeats the first exactly and Close finds nothing to add.
    // Other types stop at 72 vertices and stay open.
    for (int i = 0; i <= kVertices; ++i) {
      if (i == kVertices && type_ != kGeometryPolygon) break;
      // Clockwise, as outer rings run.
      double angle = -2 * std::numbers::pi * (i % kVertices) / kVertices;
      com::ComPtr<geometry::Point> vertex;
      com::ThrowIfFailed(com::MakeObject(&vertex));
      vertex->PutCoords(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
      ring.push_back(vertex);
    }
    // The old parts go only once the new ring is complete, so a throw above leaves them in place.
    parts_.clear();
    parts_.push_back(std::move(ring));
  });
}

HRESULT PointCollectionGeometry::AddSegment(IUnknown* segment, const com::Variant& before,
                                            const com::Variant& after) {
  // Only appending is supported, so a position given in either argument is refused.
  if (!segment || (!before.IsMissing() && !before.IsEmpty()) ||
      (!after.IsMissing() && !after.IsEmpty()))
    return E_INVALIDARG;
  com::ComPtr<IRectangle> rectangle;
  if (FAILED(com::QueryTo(segment, &rectangle))) {
    com::ComPtr<IGeometry> geometry;
    if (FAILED(com::QueryTo(segment, &geometry))) return E_INVALIDARG;
    return AddGeometry(geometry.Get());
  }
  return com::ComCall([&] {
    double x0, y0, x1, y1;
    com::ThrowIfFailed(rectangle->QueryCorners(&x0, &y0, &x1, &y1));
    // Clockwise, as outer rings run, and closed.
    Part ring;
    // Corners (0,0) and (2,1) give (0,0), (0,1), (2,1), (2,0), (0,0), which RingArea counts as +2.
    for (auto [x, y] : {std::pair{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}) {
      com::ComPtr<geometry::Point> vertex;
      com::ThrowIfFailed(com::MakeObject(&vertex));
      vertex->PutCoords(x, y);
      ring.push_back(vertex);
    }
    parts_.push_back(std::move(ring));
  });
}

// Sums planar distances within each part; Z is ignored and the gaps between parts are not bridged.
// The closing edge of a ring counts only when its first vertex is repeated at the end, as Close
// does.
HRESULT PointCollectionGeometry::Length(double* length) {
  double total = 0;
  for (const Part& part : parts_)
    for (size_t i = 1; i < part.size(); ++i)
      total += std::hypot(part[i]->x() - part[i - 1]->x(), part[i]->y() - part[i - 1]->y());
  return com::Out(length, total);
}

// Shoelace sum with its sign turned. For (0,0), (0,1), (1,1), (1,0) the terms are 0, -1, -1, 0, so
// twice is -2 and the area is 1. The modulo joins the last vertex to the first, so an open ring
// measures the same as a closed one, whose extra term is 0.
double PointCollectionGeometry::RingArea(const Part& ring) {
  double twice = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto& a = ring[i];
    const auto& b = ring[(i + 1) % ring.size()];
    twice += a->x() * b->y() - b->x() * a->y();
  }
  return -twice / 2;  // clockwise outer rings count positive
}

// Holes subtract themselves through their sign: an outer ring of 10 and a hole of -3 make 7.
HRESULT PointCollectionGeometry::Area(double* area) {
  double total = 0;
  for (const Part& ring : parts_) total += RingArea(ring);
  return com::Out(area, total);
}

HRESULT PointCollectionGeometry::Close() {
  return com::ComCall([&] {
    for (Part& ring : parts_) {
      if (ring.size() < 2) continue;
      const auto& first = ring.front();
      const auto& last = ring.back();
      // The comparison is exact and looks at X and Y only. The ring is closed with a copy, so its
      // two ends are separate points and moving one opens it again.
      if (first->x() != last->x() || first->y() != last->y()) ring.push_back(CopyOf(first.Get()));
    }
  });
}

}  // namespace geometry
