// CoordUtil's set-up, unit conversions and coordinate values. Units go through the scalar
// reference library (a reference means value * factor in its base); projections through the
// geometry library's point.
#include "CoordUtil.h"

#include <limits>

#include "ValueFlags.h"
#include "com/ClassRegistry.h"
#include "com/Variant.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/InstrumentSetupUnitDef.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/UnitCode.h"

namespace survey {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A conversion's options: none, once for every value converted.
const com::Variant kNoOptions{};

// Success is judged by the pointer received, not by the environment's return code, so on S_OK the
// reference is never null.
HRESULT PredefinedReference(int32_t code, com::ComPtr<IScalarReference>* reference) {
  com::ComPtr<IScalarReferenceEnvironment> environment;
  if (FAILED(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)))
    return E_UNEXPECTED;
  environment->PredefinedReference(code, reference->ReleaseAndGetAddressOf());
  return *reference ? S_OK : E_UNEXPECTED;
}

// The linear unit lengths are worked in: a projected system's own, else the meter.
com::ComPtr<ILinearUnit> WorkingLinearUnit(ISpatialReference* reference) {
  // A projected system that yields no unit leaves the result null with no fallback to the meter,
  // and SetCoordinate then reports E_UNEXPECTED.
  com::ComPtr<ILinearUnit> unit;
  if (auto projected = com::ComPtr<ISpatialReference>(reference).As<IProjectedCoordinateSystem>())
    projected->CoordinateUnit(unit.ReleaseAndGetAddressOf());
  else if (SUCCEEDED(com::CreateObject(geometry::kClsidLinearUnit, &unit)))
    if (auto edit = unit.As<ILinearUnitEdit>()) {
      // The descriptive arguments are passed as missing; the 1.0 meters per unit is what
      // SetCoordinate later reads from the unit.
      const com::Variant missing = com::Variant::Missing();
      edit->Define(missing, missing, missing, missing, 1.0);
    }
  return unit;
}

// Takes only VT_R8 and converts nothing: an integer variant holding 5 gives NaN, not 5.0, just as
// an empty one does.
double RealOrNaN(const com::Variant& value) {
  return value.vt == VT_R8 ? value.dblVal : kNaN;
}

}  // namespace

// A constructor has no result to return, so a converter that cannot be created stays null here and
// is reported as E_FAIL by ConvertLength or ConvertAngle. Angles and lengths have separate
// converters so that alternating between them does not discard the cached unit pair.
CoordUtil::CoordUtil() {
  for (Conversion* conversion : {&angles_, &lengths_})
    com::CreateObject(surveycore::ScalarValueConverter::kClsid, &conversion->converter);
}

CoordUtil::~CoordUtil() = default;

// Makes the coordinate's spatial reference the working one and builds the scalar reference for its
// linear unit. ConversionHalf ignores the result, so a failure shows only in later calls.
HRESULT CoordUtil::SetCoordinate(ISurveyCoordinate* base) {
  if (!base) return E_POINTER;
  base->SpatialReference(workingReference_.ReleaseAndGetAddressOf());
  const com::ComPtr<ILinearUnit> unit = WorkingLinearUnit(workingReference_.Get());
  base_ = base;
  // Dropped before the steps that can fail, so a failed call cannot leave the previous
  // coordinate's unit in use with the new spatial reference.
  linearReference_.Reset();
  if (!unit) return E_UNEXPECTED;

  // The environment gives one object per unit: the meter's base is asked for once.
  if (!meterBase_) {
    com::ComPtr<IScalarReference> meter;
    if (FAILED(PredefinedReference(surveycore::kUnitMeter, &meter))) return E_UNEXPECTED;
    meter->Base(meterBase_.ReleaseAndGetAddressOf());
    if (!meterBase_) return E_UNEXPECTED;
  }
  com::ComPtr<IScalarReference> reference;
  if (FAILED(com::CreateObject(surveycore::ScalarReference::kClsid, &reference)))
    return E_UNEXPECTED;
  auto edit = reference.As<IScalarReferenceEdit>();
  if (!edit) return E_UNEXPECTED;
  double metersPerUnit = 0.0;
  if (HRESULT hr = unit->MetersPerUnit(&metersPerUnit); FAILED(hr)) return hr;
  // With 0.3048 meters per unit, a length of 10 in the working unit stands for 10 * 0.3048 = 3.048
  // in the meter's base.
  edit->SetFactor(metersPerUnit);
  edit->SetBase(meterBase_.Get());
  // Published only once factor and base are set; until then GetLinearScalarReference answers
  // E_FAIL.
  linearReference_ = reference;
  return S_OK;
}

HRESULT CoordUtil::GetLinearScalarReference(IScalarReference** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  if (!linearReference_) return E_FAIL;
  return linearReference_.CopyTo(reference);
}

HRESULT CoordUtil::Convert(Conversion& conversion, IScalarReference* from, IScalarReference* to,
                           double* value) {
  // Setting the references is skipped while the same pair of objects is used again. A null source
  // never counts as cached, so the converter itself decides what to answer for it.
  if (!from || from != conversion.from || to != conversion.to) {
    // Forgotten before the attempt: if SetReferences fails, the next call must set the pair again
    // instead of trusting a half-changed converter.
    conversion.from = conversion.to = nullptr;
    if (HRESULT hr = conversion.converter->SetReferences(from, to); FAILED(hr)) return hr;
    conversion.from = from;
    conversion.to = to;
  }
  return conversion.converter->Convert(kNoOptions, *value, value);
}

HRESULT CoordUtil::ConvertLength(IScalarReference* unit, double* value) {
  if (!value) return E_POINTER;
  if (!lengths_.converter) return E_FAIL;
  // Without a working unit the value stays unchanged and the call still succeeds, so S_OK alone
  // does not prove that a conversion took place.
  if (!linearReference_) return S_OK;
  return Convert(lengths_, unit, linearReference_.Get(), value);
}

HRESULT CoordUtil::ConvertAngle(IScalarReference* unit, double* value) {
  if (!value) return E_POINTER;
  if (!angles_.converter) return E_FAIL;
  // The radian reference is fetched on the first angle and kept, since unlike the linear unit it
  // does not depend on the setup coordinate.
  if (!radianReference_)
    if (HRESULT hr = PredefinedReference(surveycore::kUnitRadian, &radianReference_); FAILED(hr))
      return hr;
  return Convert(angles_, unit, radianReference_.Get(), value);
}

// A null setup, one without unit definitions or one whose unit is null leaves the height as it is
// with S_OK; the number then counts as being in the working unit already.
HRESULT CoordUtil::ConvertInstrumentHeight(IInstrumentSetup* setup, double* height) {
  if (!height) return E_POINTER;
  com::ComPtr<IInstrumentSetupUnitDef> units;
  if (!setup || FAILED(setup->QueryInterface(IInstrumentSetupUnitDef::kIid,
                                             units.ReleaseAndGetVoidAddress())))
    return S_OK;
  com::ComPtr<IScalarReference> unit;
  units->InstrumentHeightUnit(unit.ReleaseAndGetAddressOf());
  return unit ? ConvertLength(unit.Get(), height) : S_OK;
}

// Hands out one shared point, created on first use and emptied on each call. A caller must read
// its results before asking again, because a second request clears the same object.
HRESULT CoordUtil::ProjectionPoint(com::ComPtr<IPoint>* point) {
  if (!point_ && FAILED(com::CreateObject(geometry::kClsidPoint, &point_))) return E_UNEXPECTED;
  point_->SetEmpty();
  // A Z left from an earlier coordinate would ask for a Z unit this one may not have.
  if (auto z = point_.As<IZAware>()) z->SetZAware(VARIANT_FALSE);
  *point = point_;
  return S_OK;
}

// Gives the values in the working spatial reference. The three values are zeroed first, so they
// are 0.0 when the projection step fails early; the flags are not, so check the result before
// reading them.
HRESULT CoordUtil::GetCoordinateValues(ISurveyCoordinate* coordinate, double* easting,
                                       double* northing, double* height, int32_t* flags) {
  if (!easting || !northing || !height || !flags) return E_POINTER;
  *easting = *northing = *height = 0.0;
  return ProjectCoordinateValues(coordinate, workingReference_.Get(), easting, northing, height,
                                 flags);
}

HRESULT CoordUtil::ProjectCoordinateValues(ISurveyCoordinate* coordinate, ISpatialReference* target,
                                           double* easting, double* northing, double* height,
                                           int32_t* flags) {
  if (!coordinate || !target) return E_INVALIDARG;
  if (!easting || !northing || !height || !flags) return E_POINTER;
  com::ComPtr<ISpatialReference> own;
  coordinate->SpatialReference(own.ReleaseAndGetAddressOf());
  // Without a reference of its own a coordinate cannot be placed in the target, even if its
  // numbers are complete.
  if (!own) return E_FAIL;

  *flags = 0;
  com::Variant e, n, h;
  coordinate->Easting(&e);
  coordinate->Northing(&n);
  coordinate->Height(&h);
  // Easting and northing must both be doubles or both not. An easting of 100.0 with an empty
  // northing fails here, with the flags already at 0 and the values untouched.
  if ((e.vt == VT_R8) != (n.vt == VT_R8)) return E_FAIL;
  int32_t given = e.vt == VT_R8 ? kPositionGiven : 0;
  // Height is flagged independently of position: a coordinate with only a height succeeds with
  // kHeightGiven alone, NaN for easting and northing, and its height unprojected.
  if (h.vt == VT_R8) given |= kHeightGiven;
  *flags = given;
  *easting = RealOrNaN(e);
  *northing = RealOrNaN(n);
  *height = RealOrNaN(h);

  // Without a position there is nothing to project, whatever the references.
  if (!(given & kPositionGiven)) return S_OK;
  // Starts as false, so references that cannot be compared are treated as different and the point
  // is projected. Equal references return the stored numbers exactly, without a trip through the
  // projection.
  VARIANT_BOOL equal = VARIANT_FALSE;
  auto ownClone = own.As<IClone>();
  auto targetClone = com::ComPtr<ISpatialReference>(target).As<IClone>();
  if (ownClone && targetClone) ownClone->IsEqual(targetClone.Get(), &equal);
  if (equal == VARIANT_TRUE) return S_OK;

  com::ComPtr<IPoint> point;
  if (HRESULT hr = ProjectionPoint(&point); FAILED(hr)) return hr;
  point->PutCoords(*easting, *northing);
  if (given & kHeightGiven) point->SetZ(*height);
  // The point must carry the coordinate's own reference before Project, which takes it as the
  // system to convert from.
  point->SetSpatialReference(own.Get());
  point->Project(target);
  point->QueryCoords(easting, northing);
  point->Z(height);
  return S_OK;
}

}  // namespace survey
