// SpatialReference: the value of a coordinate system behind its interfaces.
#include "SpatialReference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Units.h"
#include "com/ComError.h"
#include "com/OutParam.h"

namespace geometry {

namespace {
using Kind = CoordinateSystem::Kind;
// Radians in one degree, for callers that ask for degrees whatever the system's own angular unit
// is.
constexpr double kDegree = std::numbers::pi / 180.0;

// Leaves `into` as it was when the variant is not given, so Define changes only the texts its
// caller passed.
void TakeText(const com::Variant& value, std::string& into) {
  if (IsGiven(value)) into = com::ToText(value);
}
}  // namespace

// A null reference, or an object without ICoordinateSystemAccess, yields the shared Unknown
// system, which ProjectXY passes through unchanged. For a SpatialReference the result refers to
// the object's own data: it shows later edits and must not be used after the object is released.
const CoordinateSystem& CoordinateSystemOf(IUnknown* reference) {
  static const CoordinateSystem unknown(Kind::Unknown);
  com::ComPtr<ICoordinateSystemAccess> access;
  if (reference && SUCCEEDED(com::QueryTo(reference, &access))) return access->Data();
  return unknown;
}

// Moves x by whole turns into the turn around `centre`, lower end included and upper end excluded.
// In degrees with centre 0, 190 gives floor(370 / 360) = 1 and so -170, while 180 becomes -180.
// NaN and coordinates of other kinds pass through.
double NormalizedLongitude(const CoordinateSystem& system, double x, double centre) {
  if (system.kind != Kind::Geographic || std::isnan(x)) return x;
  double half = std::numbers::pi / system.angularUnit.radiansPerUnit;
  return x - 2 * half * std::floor((x - centre + half) / (2 * half));
}

// Throws on failure instead of returning an HRESULT, which is why the interface methods here call
// it inside com::ComCall.
com::ComPtr<ISpatialReference> MakeSpatialReference(const CoordinateSystem& data) {
  com::ComPtr<SpatialReference> object;
  com::ThrowIfFailed(com::MakeObject(&object, data));
  return com::ComPtr<ISpatialReference>(object.Get());
}

// The class inherits the interfaces of all three kinds, so data_.kind decides which of them a
// client may see. An interface added for one kind needs its branch here, or clients cannot reach
// it.
HRESULT SpatialReference::QueryFallback(REFIID iid, void** ppv) {
  *ppv = nullptr;
  switch (data_.kind) {
    case Kind::Unknown:
      if (iid == IUnknownCoordinateSystem::kIid)
        *ppv = static_cast<IUnknownCoordinateSystem*>(this);
      break;
    case Kind::Geographic:
      if (iid == IGeographicCoordinateSystem::kIid)
        *ppv = static_cast<IGeographicCoordinateSystem*>(this);
      else if (iid == IGeographicCoordinateSystemEdit::kIid)
        *ppv = static_cast<IGeographicCoordinateSystemEdit*>(this);
      else if (iid == ISpatialReferenceDomainBound::kIid)
        *ppv = static_cast<ISpatialReferenceDomainBound*>(this);
      break;
    case Kind::Projected:
      if (iid == IProjectedCoordinateSystem::kIid)
        *ppv = static_cast<IProjectedCoordinateSystem*>(this);
      else if (iid == IProjectedCoordinateSystemEdit::kIid)
        *ppv = static_cast<IProjectedCoordinateSystemEdit*>(this);
      else if (iid == IProjectedCoordinateSystem2::kIid)
        *ppv = static_cast<IProjectedCoordinateSystem2*>(this);
      break;
  }
  if (!*ppv) return E_NOINTERFACE;
  // The pointer handed out carries its own reference, which the client releases.
  AddRef();
  return S_OK;
}

// --- ISpatialReference -------------------------------------------------------

HRESULT SpatialReference::Name(com::Bstr* name) {
  return com::Out(name, data_.name);
}
HRESULT SpatialReference::Alias(com::Bstr* alias) {
  return com::Out(alias, data_.alias);
}
HRESULT SpatialReference::Abbreviation(com::Bstr* a) {
  return com::Out(a, data_.abbreviation);
}
HRESULT SpatialReference::Remarks(com::Bstr* remarks) {
  return com::Out(remarks, data_.remarks);
}
HRESULT SpatialReference::FactoryCode(int32_t* code) {
  return com::Out(code, data_.factoryCode);
}
HRESULT SpatialReference::Usage(com::Bstr* usage) {
  return com::Out(usage, data_.usage);
}

HRESULT SpatialReference::SetDomain(double xMin, double xMax, double yMin, double yMax) {
  // Written as a negated comparison so that NaN is refused along with empty and reversed ranges.
  // An empty range would make GetFalseOriginAndUnits divide by zero.
  if (!(xMin < xMax) || !(yMin < yMax)) return E_INVALIDARG;
  data_.domain.xMin = xMin;
  data_.domain.xMax = xMax;
  data_.domain.yMin = yMin;
  data_.domain.yMax = yMax;
  return S_OK;
}

// The order is both x bounds, then both y bounds, unlike Rectangle::QueryCorners; all are doubles,
// so the compiler does not notice a swap.
HRESULT SpatialReference::GetDomain(double* xMin, double* xMax, double* yMin, double* yMax) {
  if (HRESULT hr = com::CheckOut(xMin, xMax, yMin, yMax); FAILED(hr)) return hr;
  *xMin = data_.domain.xMin;
  *xMax = data_.domain.xMax;
  *yMin = data_.domain.yMin;
  *yMax = data_.domain.yMax;
  return S_OK;
}

HRESULT SpatialReference::SetZDomain(double zMin, double zMax) {
  if (!(zMin < zMax)) return E_INVALIDARG;
  data_.domain.zMin = zMin;
  data_.domain.zMax = zMax;
  return S_OK;
}

HRESULT SpatialReference::GetZDomain(double* zMin, double* zMax) {
  if (HRESULT hr = com::CheckOut(zMin, zMax); FAILED(hr)) return hr;
  *zMin = data_.domain.zMin;
  *zMax = data_.domain.zMax;
  return S_OK;
}

HRESULT SpatialReference::SetMDomain(double mMin, double mMax) {
  if (!(mMin < mMax)) return E_INVALIDARG;
  data_.domain.mMin = mMin;
  data_.domain.mMax = mMax;
  return S_OK;
}

HRESULT SpatialReference::GetMDomain(double* mMin, double* mMax) {
  if (HRESULT hr = com::CheckOut(mMin, mMax); FAILED(hr)) return hr;
  *mMin = data_.domain.mMin;
  *mMax = data_.domain.mMax;
  return S_OK;
}

// Another way to state the domain: xyUnits is the number of steps in one coordinate unit, and each
// axis gets kDomainSteps of them. With 1000 steps to the unit, both axes span kDomainSteps / 1000
// units up from the false origin.
HRESULT SpatialReference::SetFalseOriginAndUnits(double falseX, double falseY, double xyUnits) {
  if (!(xyUnits > 0)) return E_INVALIDARG;
  double span = kDomainSteps / xyUnits;
  // SetDomain checks the result again: a span too small to change falseX or falseY in a double
  // leaves an empty range and is refused.
  return SetDomain(falseX, falseX + span, falseY, falseY + span);
}

HRESULT SpatialReference::SetZFalseOriginAndUnits(double falseZ, double zUnits) {
  if (!(zUnits > 0)) return E_INVALIDARG;
  return SetZDomain(falseZ, falseZ + kDomainSteps / zUnits);
}

HRESULT SpatialReference::SetMFalseOriginAndUnits(double falseM, double mUnits) {
  if (!(mUnits > 0)) return E_INVALIDARG;
  return SetMDomain(falseM, falseM + kDomainSteps / mUnits);
}

// The domain need not be square, so the longer side sets the units and both axes fit within
// kDomainSteps. A domain 200 wide and 100 high gives kDomainSteps / 200.
HRESULT SpatialReference::GetFalseOriginAndUnits(double* falseX, double* falseY, double* xyUnits) {
  if (HRESULT hr = com::CheckOut(falseX, falseY, xyUnits); FAILED(hr)) return hr;
  const Domain& d = data_.domain;
  *falseX = d.xMin;
  *falseY = d.yMin;
  *xyUnits = kDomainSteps / std::max(d.xMax - d.xMin, d.yMax - d.yMin);
  return S_OK;
}

// Z has a single axis, so its range alone sets the units: from -100 to 900 they are kDomainSteps /
// 1000. M works the same way.
HRESULT SpatialReference::GetZFalseOriginAndUnits(double* falseZ, double* zUnits) {
  if (HRESULT hr = com::CheckOut(falseZ, zUnits); FAILED(hr)) return hr;
  *falseZ = data_.domain.zMin;
  *zUnits = kDomainSteps / (data_.domain.zMax - data_.domain.zMin);
  return S_OK;
}

HRESULT SpatialReference::GetMFalseOriginAndUnits(double* falseM, double* mUnits) {
  if (HRESULT hr = com::CheckOut(falseM, mUnits); FAILED(hr)) return hr;
  *falseM = data_.domain.mMin;
  *mUnits = kDomainSteps / (data_.domain.mMax - data_.domain.mMin);
  return S_OK;
}

HRESULT SpatialReference::ZCoordinateUnit(ILinearUnit** unit) {
  if (HRESULT hr = com::CheckOut(unit); FAILED(hr)) return hr;
  // Having no Z unit is a success, not an error, so S_OK alone does not tell the caller that a
  // unit object was made.
  if (!data_.zUnit) return S_OK;
  return MakeValueObject<LinearUnit>(*data_.zUnit, unit);
}

// Null removes the Z unit. ZFactor then falls back to the linear unit of a projected system, or to
// the metre, and gives 1 when the other system has no Z unit either.
HRESULT SpatialReference::SetZCoordinateUnit(ILinearUnit* unit) {
  return com::ComCall([&] {
    if (unit)
      data_.zUnit = ReadLinearUnit(unit);
    else
      data_.zUnit.reset();
  });
}

// --- IClone ------------------------------------------------------------------

HRESULT SpatialReference::Clone(IClone** copy) {
  if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
  // The copy is built from the whole of data_, domain and factory code included, and later edits
  // to either object leave the other alone.
  return com::ComCall([&] { MakeSpatialReference(data_).As<IClone>().CopyTo(copy); });
}

HRESULT SpatialReference::Assign(IClone* source) {
  com::ComPtr<ICoordinateSystemAccess> access;
  if (!source || FAILED(com::QueryTo(source, &access))) return E_INVALIDARG;
  // The kind must stay what it was, because QueryFallback chooses interfaces by it and clients may
  // already hold some of the present kind.
  if (access->Data().kind != data_.kind) return E_INVALIDARG;
  // The temporary is complete before data_ changes, so assigning an object to itself works too.
  data_ = CoordinateSystem(access->Data());
  return S_OK;
}

// Null or an object of a foreign class counts as different, with S_OK, and is not an error. Only
// SameSystem decides here; IsIdentical also asks for the same domain and name, so two systems can
// be equal without being identical.
HRESULT SpatialReference::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
  com::ComPtr<ICoordinateSystemAccess> access;
  bool same = other && SUCCEEDED(com::QueryTo(other, &access)) && data_.SameSystem(access->Data());
  *equal = same ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT SpatialReference::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (HRESULT hr = com::CheckOut(identical); FAILED(hr)) return hr;
  com::ComPtr<ICoordinateSystemAccess> access;
  bool same = other && SUCCEEDED(com::QueryTo(other, &access)) &&
              data_.SameSystem(access->Data()) && data_.domain == access->Data().domain &&
              data_.name == access->Data().name;
  *identical = same ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// --- Geographic --------------------------------------------------------------

HRESULT SpatialReference::GetBounds(double* halfCircle, double* fullCircle) {
  // Half a circle is pi radians expressed in the system's unit: in degrees, 180 and 360.
  if (HRESULT hr = com::CheckOut(halfCircle, fullCircle); FAILED(hr)) return hr;
  *halfCircle = std::numbers::pi / data_.angularUnit.radiansPerUnit;
  *fullCircle = 2 * *halfCircle;
  return S_OK;
}

HRESULT SpatialReference::CoordinateUnit(IAngularUnit** unit) {
  return MakeValueObject<AngularUnit>(data_.angularUnit, unit);
}

HRESULT SpatialReference::Datum(IDatum** datum) {
  // Inside this class the bare name Datum means the method, so the value type needs its namespace.
  // Projection below is the same case.
  return MakeValueObject<geometry::Datum>(data_.datum, datum);
}

HRESULT SpatialReference::Define(const com::Variant& name, const com::Variant& alias,
                                 const com::Variant& abbreviation, const com::Variant& remarks,
                                 const com::Variant& usage, const com::Variant& datum,
                                 const com::Variant& /*primeMeridian*/, IAngularUnit* angularUnit) {
  return com::ComCall([&] {
    // Changes go into a copy that replaces data_ only at the end, so an argument that cannot be
    // read leaves the system as it was.
    CoordinateSystem next = data_;
    TakeText(name, next.name);
    TakeText(alias, next.alias);
    TakeText(abbreviation, next.abbreviation);
    TakeText(remarks, next.remarks);
    TakeText(usage, next.usage);
    // In a geographic system the two names go together, as GeographicCoordinateSystem also sets
    // them; a new name must reach both.
    if (IsGiven(name)) next.geographicName = next.name;
    // Only a variant holding an object replaces the datum; other contents keep the present one. An
    // object that does not offer IDatum fails the whole call.
    if (datum.vt == VT_UNKNOWN && datum.punkVal) {
      com::ComPtr<IDatum> d;
      com::ThrowIfFailed(com::QueryTo(datum.punkVal.Get(), &d));
      next.datum = ReadDatum(d.Get());
    }
    if (angularUnit) next.angularUnit = ReadAngularUnit(angularUnit);
    // An edited definition can no longer be taken for the one its code names, so the code is
    // cleared, even if just one text changed.
    next.factoryCode = 0;
    data_ = next;
  });
}

// --- Projected ---------------------------------------------------------------

HRESULT SpatialReference::CoordinateUnit(ILinearUnit** unit) {
  return MakeValueObject<LinearUnit>(data_.linearUnit, unit);
}

HRESULT SpatialReference::GeographicCoordinateSystem(IGeographicCoordinateSystem** system) {
  if (HRESULT hr = com::CheckOut(system); FAILED(hr)) return hr;
  return com::ComCall([&] {
    // Built anew from the parts a projected system keeps of its geographic one. The rest, such as
    // domain and factory code, is what a fresh geographic system starts with, and edits to the
    // result do not reach this object.
    CoordinateSystem geographic(Kind::Geographic);
    geographic.name = geographic.geographicName = data_.geographicName;
    geographic.angularUnit = data_.angularUnit;
    geographic.datum = data_.datum;
    MakeSpatialReference(geographic).As<IGeographicCoordinateSystem>().CopyTo(system);
  });
}

HRESULT SpatialReference::Projection(IProjection** projection) {
  return MakeValueObject<geometry::Projection>(data_.projection, projection);
}

HRESULT SpatialReference::FalseEasting(double* v) {
  return com::Out(v, data_.falseEasting);
}
HRESULT SpatialReference::FalseNorthing(double* v) {
  return com::Out(v, data_.falseNorthing);
}
HRESULT SpatialReference::ScaleFactor(double* v) {
  return com::Out(v, data_.scaleFactor);
}

// The value is in the system's linear unit, not always metres: the projector subtracts it before
// converting to metres.
HRESULT SpatialReference::SetFalseEasting(double value) {
  data_.falseEasting = value;
  return S_OK;
}

HRESULT SpatialReference::SetFalseNorthing(double value) {
  data_.falseNorthing = value;
  return S_OK;
}

HRESULT SpatialReference::SetScaleFactor(double value) {
  // Refuses zero, negative values and NaN.
  if (!(value > 0)) return E_INVALIDARG;
  data_.scaleFactor = value;
  return S_OK;
}

HRESULT SpatialReference::CentralMeridian(VARIANT_BOOL inDegrees, double* value) {
  // The meridian is held in radians and divided by the size of the unit asked for. In a system
  // using gons, a meridian of 9 degrees reads 9 with inDegrees and 10 without.
  double perUnit = inDegrees ? kDegree : data_.angularUnit.radiansPerUnit;
  return com::Out(value, data_.centralMeridian / perUnit);
}

HRESULT SpatialReference::SetCentralMeridian(VARIANT_BOOL inDegrees, double value) {
  data_.centralMeridian = value * (inDegrees ? kDegree : data_.angularUnit.radiansPerUnit);
  return S_OK;
}

// Unlike the meridian there is no choice of degrees: the value is in the system's angular unit,
// here and in the setter.
HRESULT SpatialReference::CentralParallel(double* value) {
  return com::Out(value, data_.centralParallel / data_.angularUnit.radiansPerUnit);
}

HRESULT SpatialReference::SetCentralParallel(double value) {
  double radians = value * data_.angularUnit.radiansPerUnit;
  // A latitude, so at most a quarter turn either way, poles included. The check is made in radians
  // to hold for whichever unit is in use, and it also refuses NaN.
  if (!(std::abs(radians) <= std::numbers::pi / 2)) return E_INVALIDARG;
  data_.centralParallel = radians;
  return S_OK;
}

HRESULT SpatialReference::Define(const com::Variant& name, const com::Variant& alias,
                                 const com::Variant& abbreviation, const com::Variant& remarks,
                                 const com::Variant& usage, IGeographicCoordinateSystem* geographic,
                                 ILinearUnit* linearUnit, IProjection* projection,
                                 const com::Variant& parameters) {
  // Projection parameters are set through the setters; a given variant is refused before anything
  // changes, not silently dropped.
  if (IsGiven(parameters)) return E_INVALIDARG;
  return com::ComCall([&] {
    CoordinateSystem next = data_;
    TakeText(name, next.name);
    TakeText(alias, next.alias);
    TakeText(abbreviation, next.abbreviation);
    TakeText(remarks, next.remarks);
    TakeText(usage, next.usage);
    if (geographic) {
      // Only the name, angular unit and datum are taken over. The central meridian and parallel
      // are held in radians, so a new angular unit does not move them.
      CoordinateSystem g = CoordinateSystemOf(geographic);
      next.geographicName = g.name;
      next.angularUnit = g.angularUnit;
      next.datum = g.datum;
    }
    if (linearUnit) next.linearUnit = ReadLinearUnit(linearUnit);
    if (projection) {
      // A new projection starts from its default parameters.
      next.projection = ReadProjection(projection);
      // This discards values set earlier, so the setters have to be called after Define. Without a
      // projection argument, the old projection and its parameters stay.
      next.falseEasting = next.falseNorthing = 0.0;
      next.scaleFactor = 1.0;
      next.centralMeridian = next.centralParallel = 0.0;
    }
    next.factoryCode = 0;
    data_ = next;
  });
}

// A null argument keeps that unit. Stored numbers are not converted: a false easting of 500000
// stays 500000 of the new linear unit, while angles in radians keep their direction.
HRESULT SpatialReference::SetUnits(ILinearUnit* linearUnit, IAngularUnit* angularUnit) {
  return com::ComCall([&] {
    if (linearUnit) data_.linearUnit = ReadLinearUnit(linearUnit);
    if (angularUnit) data_.angularUnit = ReadAngularUnit(angularUnit);
  });
}

}  // namespace geometry
