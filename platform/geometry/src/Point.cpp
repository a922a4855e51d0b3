// Point: projection of a single position, with Z converted by the Z units.
#include "Point.h"

#include <typeinfo>

#include "CoordinateSystemAccess.h"
#include "EnvelopeGeometry.h"
#include "Projector.h"
#include "com/ComError.h"
#include "com/OutParam.h"

namespace geometry {

// Points are made by the million: coordinates, ID and one word for all else.
static_assert(sizeof(Point) <= 12 * sizeof(void*));

// Returns a borrowed pointer, valid while the caller's object keeps the point alive. In the quick
// path dynamic_cast to void* gives the start of the whole object, which the type check has just
// shown to be a Point.
Point* AsPoint(IUnknown* object) {
  if (!object) return nullptr;
  // A point given as itself, through whichever of its interfaces, is found without a query and
  // its two counts: a feature is given one by the million.
  if (typeid(*object) == typeid(Point)) return static_cast<Point*>(dynamic_cast<void*>(object));
  // An object of another class may still answer for IPoint. The reference gained is dropped again
  // on return.
  com::ComPtr<IPoint> point;
  if (FAILED(com::QueryTo(object, &point))) return nullptr;
  // A point is made as the class it is (final): its type compared spares dynamic_cast's walk of
  // the bases, asked of every geometry a feature is given.
  IPoint* const found = point.Get();
  return typeid(*found) == typeid(Point) ? static_cast<Point*>(found) : nullptr;
}

// On false, values is left untouched.
bool PointValuesOf(IUnknown* geometry, PointValues* values) {
  const Point* point = AsPoint(geometry);
  if (!point) return false;
  *values = point->Values();
  return true;
}

HRESULT MakePoint(const PointValues& values, IGeometry** point) {
  if (HRESULT hr = com::CheckOut(point); FAILED(hr)) return hr;
  com::ComPtr<Point> made;
  if (HRESULT hr = Point::Make(values, &made); FAILED(hr)) return hr;
  *point = static_cast<IPoint*>(made.Detach());
  return S_OK;
}

HRESULT Point::Make(const PointValues& values, com::ComPtr<Point>* made) {
  if (HRESULT hr = com::MakeObject(made); FAILED(hr)) return hr;
  // SetValues may throw when an M or a spatial reference finds no room; ComCall turns that into
  // the HRESULT returned.
  return com::ComCall([&] { (*made)->SetValues(values); });
}

PointValues Point::Values() const {
  // Filled by position, so the order here must follow the members of PointValues.
  return {x_, y_, z_, rare_.M(), id_, rare_.ZAware(), rare_.IdAware(), rare_.Reference()};
}

void Point::SetValues(const PointValues& values) {
  x_ = values.x;
  y_ = values.y;
  z_ = values.z;
  rare_.SetM(values.m);
  id_ = values.id;
  rare_.SetZAware(values.zAware);
  rare_.SetIdAware(values.idAware);
  rare_.SetReference(values.reference.Get());
}

void Point::CopyValues(const Point& other) {
  PointValues values = other.Values();
  // Puts this point's own reference in place of the copied one, so SetValues leaves it as it was.
  // The coordinates are not converted: both points should be in one system.
  values.reference = rare_.Reference();
  SetValues(values);
}

HRESULT Point::GeometryType(int32_t* type) {
  return com::Out(type, int32_t(kGeometryPoint));
}
HRESULT Point::Dimension(int32_t* dimension) {
  return com::Out(dimension, int32_t(0));
}

HRESULT Point::SpatialReference(ISpatialReference** reference) {
  return com::Out(reference, com::ComPtr<ISpatialReference>(rare_.Reference()));
}

HRESULT Point::SetSpatialReference(ISpatialReference* reference) {
  return com::ComCall([&] { rare_.SetReference(reference); });
}

HRESULT Point::IsEmpty(VARIANT_BOOL* empty) {
  return com::Out(empty, VARIANT_BOOL(Empty() ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT Point::SetEmpty() {
  // ID, awareness flags and spatial reference survive.
  x_ = y_ = z_ = kNaN;
  rare_.SetM(kNaN);  // makes no block for none
  return S_OK;
}

HRESULT Point::QueryEnvelope(IEnvelope* envelope) {
  if (HRESULT hr = com::CheckOut(envelope); FAILED(hr)) return hr;
  // Set before the test for emptiness, so the envelope of an empty point has the system too.
  envelope->SetSpatialReference(rare_.Reference());
  if (Empty()) return envelope->SetEmpty();
  // The envelope of a point has no width or height.
  if (HRESULT hr = envelope->PutCoords(x_, y_, x_, y_); FAILED(hr)) return hr;
  // Z is passed on only if the point has one and the envelope offers IEnvelopeZ.
  if (auto z = com::ComPtr<IEnvelope>(envelope).As<IEnvelopeZ>(); z && !std::isnan(z_)) {
    z->SetZMin(z_);
    z->SetZMax(z_);
  }
  return S_OK;
}

HRESULT Point::Envelope(IEnvelope** envelope) {
  if (HRESULT hr = com::CheckOut(envelope); FAILED(hr)) return hr;
  com::ComPtr<EnvelopeGeometry> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  if (HRESULT hr = QueryEnvelope(made.Get()); FAILED(hr)) return hr;
  return made->QueryInterface(IEnvelope::kIid, reinterpret_cast<void**>(envelope));
}

bool Point::ProjectValues(ISpatialReference* from, ISpatialReference* to) {
  // With no coordinates or a reference missing on either side, nothing is converted, and that
  // counts as success.
  if (Empty() || !from || !to) return true;
  const CoordinateSystem& source = CoordinateSystemOf(from);
  const CoordinateSystem& target = CoordinateSystemOf(to);
  // Skips the calculation, and with it rounding, when both references mean the same system.
  if (source.SameSystem(target)) return true;
  // Projected as copies, so a failure leaves the point unchanged.
  double x = x_, y = y_;
  if (!ProjectXY(source, target, x, y)) return false;
  x_ = x;
  y_ = y;
  if (!std::isnan(z_)) z_ *= ZFactor(source, target);
  return true;
}

HRESULT Point::Project(ISpatialReference* reference) {
  return ProjectEx(reference, 0, nullptr, VARIANT_FALSE, 0.0, 0.0);
}

// With a transformation, the point is first carried into the
// transformation's source reference, transformed, and then taken from its
// target reference into the requested one.
HRESULT Point::ProjectEx(ISpatialReference* reference, int32_t direction,
                         ITransformation* transformation, VARIANT_BOOL, double, double) {
  if (!reference) return E_INVALIDARG;
  return com::ComCall([&] {
    com::ComPtr<ISpatialReference> current = rare_.Reference();
    bool ok = true;
    if (transformation && !Empty()) {
      // Both stay null for a transformation that is not an IGeoTransformation; the point is then
      // transformed in the coordinates it has.
      com::ComPtr<ISpatialReference> from, to;
      if (auto geo = com::ComPtr<ITransformation>(transformation).As<IGeoTransformation>())
        geo->GetSpatialReferences(from.ReleaseAndGetAddressOf(), to.ReleaseAndGetAddressOf());
      // Any direction but 0 runs the transformation backwards, so its target reference is where
      // the point must be taken first.
      if (direction != 0) std::swap(from, to);
      if (from) ok = ProjectValues(current.Get(), from.Get());
      // out starts as the current position, so when the step before failed and the transformation
      // is skipped, the assignments below change nothing.
      double in[2] = {x_, y_}, out[2] = {x_, y_};
      if (ok) com::ThrowIfFailed(transformation->TransformPointsFF(direction, 1, in, out));
      x_ = out[0];
      y_ = out[1];
      // The coordinates are now in the transformation's far system, and the last step must start
      // from there.
      if (to) current = to;
    }
    ok = ok && ProjectValues(current.Get(), reference);
    // Set even after a failure: the point then ends up empty, but in the requested reference.
    rare_.SetReference(reference);
    // A point that the target cannot hold is no point there.
    if (!ok || (!Empty() && !CoordinateSystemOf(reference).InXYDomain(x_, y_))) SetEmpty();
  });
}

HRESULT Point::GeoNormalizeFromLongitude(double longitude) {
  // In degrees around 0, an x of 270 becomes -90. In a system that is not geographic x stays as it
  // is.
  x_ = NormalizedLongitude(CoordinateSystemOf(rare_.Reference()), x_, longitude);
  return S_OK;
}

HRESULT Point::QueryCoords(double* x, double* y) {
  if (HRESULT hr = com::CheckOut(x, y); FAILED(hr)) return hr;
  *x = x_;
  *y = y_;
  return S_OK;
}

HRESULT Point::PutCoords(double x, double y) {
  // Z, M and ID keep their values.
  x_ = x;
  y_ = y;
  return S_OK;
}

HRESULT Point::X(double* x) {
  return com::Out(x, x_);
}
HRESULT Point::Y(double* y) {
  return com::Out(y, y_);
}
HRESULT Point::Z(double* z) {
  return com::Out(z, z_);
}
HRESULT Point::M(double* m) {
  return com::Out(m, rare_.M());
}
HRESULT Point::ID(int32_t* id) {
  return com::Out(id, id_);
}

HRESULT Point::SetX(double x) {
  x_ = x;
  return S_OK;
}

HRESULT Point::SetY(double y) {
  y_ = y;
  return S_OK;
}

HRESULT Point::SetZ(double z) {
  z_ = z;
  return S_OK;
}

HRESULT Point::SetM(double m) {
  // An M may need room outside the point, unlike X, Y and Z, so running out of memory has to be
  // caught here.
  return com::ComCall([&] { rare_.SetM(m); });
}

HRESULT Point::SetID(int32_t id) {
  id_ = id;
  return S_OK;
}

HRESULT Point::ZAware(VARIANT_BOOL* aware) {
  return com::Out(aware, VARIANT_BOOL(rare_.ZAware() ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT Point::SetZAware(VARIANT_BOOL aware) {
  // Only the flag changes; a stored Z is kept when awareness is switched off.
  rare_.SetZAware(aware != VARIANT_FALSE);
  return S_OK;
}

HRESULT Point::ZSimple(VARIANT_BOOL* simple) {
  return com::Out(simple,
                  VARIANT_BOOL(!rare_.ZAware() || !std::isnan(z_) ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT Point::DropZs() {
  // The flag stays, so an aware point is no longer Z simple.
  z_ = kNaN;
  return S_OK;
}

HRESULT Point::PointIDAware(VARIANT_BOOL* aware) {
  return com::Out(aware, VARIANT_BOOL(rare_.IdAware() ? VARIANT_TRUE : VARIANT_FALSE));
}

HRESULT Point::SetPointIDAware(VARIANT_BOOL aware) {
  rare_.SetIdAware(aware != VARIANT_FALSE);
  return S_OK;
}

HRESULT Point::DropPointIDs() {
  // 0 is also the ID of a new point; ID awareness is kept.
  id_ = 0;
  return S_OK;
}

HRESULT Point::Clone(IClone** copy) {
  if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
  com::ComPtr<Point> made;
  if (HRESULT hr = Make(Values(), &made); FAILED(hr)) return hr;
  *copy = static_cast<IClone*>(made.Detach());
  return S_OK;
}

HRESULT Point::Assign(IClone* source) {
  Point* other = AsPoint(source);
  if (!other) return E_INVALIDARG;
  // Values returns a copy, so assigning a point to itself works.
  return com::ComCall([&] { SetValues(other->Values()); });
}

HRESULT Point::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
  Point* p = AsPoint(other);
  // NaN counts as equal to NaN, so empty points, and points without Z, can match.
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  // M, the awareness flags and the spatial reference are not compared.
  bool result = p && same(x_, p->x_) && same(y_, p->y_) && same(z_, p->z_) && id_ == p->id_;
  *equal = result ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

}  // namespace geometry
