/*
 * Keeps a coordinate's point name, spatial reference, units and results, and translates its
 * standard deviations to and from M0 and cofactors. Position and height share one M0, so setting
 * or emptying one part has to respect the other. Changes to the accuracy go through the object's
 * own put methods. CopyFrom takes over spatial reference, values, date and accuracy from another
 * coordinate, but not its name, units or results.
 */
#include "CSurveyCoordinate.h"

#include <cmath>
#include <utility>

#include "survey/common/CopyValues.h"
#include "surveycore/UnitCode.h"

namespace survey {
namespace {

// M0 * sqrt(cofactor sum) as VT_R8; E_FAIL for a negative sum.
HRESULT WriteStdDev(double m0, double cofactorSum, com::Variant* sigma) {
  // The square root of a negative sum would be NaN, so it is refused. With M0 = 1 and a sum of
  // 0.0004 the result is 0.02.
  if (cofactorSum < 0) return E_FAIL;
  const com::Variant result(std::sqrt(cofactorSum) * m0);
  return VariantCopy(sigma, &result);
}

}  // namespace

HRESULT CSurveyCoordinate::PointName(com::Bstr* name) {
  if (!name) return E_FAIL;
  *name = pointName_;
  return S_OK;
}

HRESULT CSurveyCoordinate::SetPointName(const com::Bstr& name) {
  pointName_ = name;
  return S_OK;
}

// Needs M0, Qxx and Qyy all defined. The position's deviation combines both axes, which is why the
// cofactors are added before the root is taken.
HRESULT CSurveyCoordinate::StdDevPosition(com::Variant* sigma) {
  if (!sigma) return E_POINTER;
  double m0 = 0.0, qxx = 0.0, qyy = 0.0;
  if (!ReadNumber(stdDev_.Value(kM0), &m0) || !ReadNumber(stdDev_.Value(kQxx), &qxx) ||
      !ReadNumber(stdDev_.Value(kQyy), &qyy))
    return E_FAIL;
  return WriteStdDev(m0, qxx + qyy, sigma);
}

HRESULT CSurveyCoordinate::StdDevHeight(com::Variant* sigma) {
  if (!sigma) return E_POINTER;
  double m0 = 0.0, qzz = 0.0;
  if (!ReadNumber(stdDev_.Value(kM0), &m0) || !ReadNumber(stdDev_.Value(kQzz), &qzz)) return E_FAIL;
  return WriteStdDev(m0, qzz, sigma);
}

// Every step goes through the object's own puts, as a client's would.
void CSurveyCoordinate::Empty(std::initializer_list<StdDevPut> puts) {
  IStdDevSurveyCoordinate* self = this;
  const com::Variant empty{};
  for (StdDevPut put : puts) (self->*put)(empty);
}

// Treats an M0 of 0 like a missing one, since it would turn every standard deviation into 0. The
// default of 1 is stored as well as returned, so later reads find it.
double CSurveyCoordinate::DefinedM0() {
  double m0 = 0.0;
  if (!ReadNumber(stdDev_.Value(kM0), &m0) || m0 == 0.0) {
    m0 = 1.0;
    SetM0(m0);
  }
  return m0;
}

HRESULT CSurveyCoordinate::SetStdDevPosition(const com::Variant& sigma) {
  using I = IStdDevSurveyCoordinate;
  double s = 0.0, ignored = 0.0;
  // A value that is no number means undefined. The mixed cofactors that involve the position are
  // emptied along with it, while Qzz can stay.
  if (!ReadNumber(sigma, &s)) {
    Empty({&I::SetQxx, &I::SetQxy, &I::SetQxz, &I::SetQyy, &I::SetQyz});
    // M0 goes only when the height part is undefined as well.
    if (!ReadNumber(stdDev_.Value(kQzz), &ignored)) Empty({&I::SetQzz, &I::SetM0});
    return S_OK;
  }
  // The variance is split equally between the two axes. With M0 = 1, a deviation of 0.02 gives
  // 0.0002 for each, and StdDevPosition adds them to 0.0004 and returns 0.02.
  const com::Variant q(s * s / 2.0 * DefinedM0());
  SetQxx(q);
  SetQyy(q);
  Empty({&I::SetQxy, &I::SetQxz, &I::SetQyz});
  return S_OK;
}

HRESULT CSurveyCoordinate::SetStdDevHeight(const com::Variant& sigma) {
  using I = IStdDevSurveyCoordinate;
  double s = 0.0, ignored = 0.0;
  if (!ReadNumber(sigma, &s)) {
    Empty({&I::SetQzz, &I::SetQxz, &I::SetQyz});
    // The position counts as defined only with both Qxx and Qyy. If either is missing, the rest of
    // the position part goes too, and M0 with it, as nothing is left for it to scale.
    if (!ReadNumber(stdDev_.Value(kQxx), &ignored) || !ReadNumber(stdDev_.Value(kQyy), &ignored))
      Empty({&I::SetQxx, &I::SetQxy, &I::SetQyy, &I::SetM0});
    return S_OK;
  }
  // Called for its side effect: StdDevHeight fails without an M0. With M0 = 1, a deviation of 0.03
  // is stored as 0.0009 and read back as 0.03.
  DefinedM0();
  SetQzz(s * s);  // no factor of M0, unlike the position
  Empty({&I::SetQxz, &I::SetQyz});
  return S_OK;
}

HRESULT CSurveyCoordinate::CopyStdDevFrom(IStdDevSurveyCoordinate* other) {
  if (!other) return E_INVALIDARG;
  using I = IStdDevSurveyCoordinate;
  return CopyValues<I>(other, this, std::pair{&I::M0, &I::SetM0}, std::pair{&I::Qxx, &I::SetQxx},
                       std::pair{&I::Qxy, &I::SetQxy}, std::pair{&I::Qxz, &I::SetQxz},
                       std::pair{&I::Qyy, &I::SetQyy}, std::pair{&I::Qyz, &I::SetQyz},
                       std::pair{&I::Qzz, &I::SetQzz});
}

HRESULT CSurveyCoordinate::GetObjectIDs(int32_t* objectID, int32_t* classID) {
  if (!objectID || !classID) return E_POINTER;
  // A coordinate of its own is no stored object: it has no identifiers to report.
  *objectID = 0;
  *classID = 0;
  return S_OK;
}

HRESULT CSurveyCoordinate::SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  if (!spatialReference_) return E_FAIL;
  // QueryInterface adds a reference, which the caller has to release.
  return spatialReference_->QueryInterface(ISpatialReference::kIid,
                                           reinterpret_cast<void**>(reference));
}

// Copies step by step without rollback: a failure on the way leaves the parts already copied in
// place.
HRESULT CSurveyCoordinate::CopyFrom(ISurveyCoordinate* other) {
  if (!other) return E_INVALIDARG;
  // Unchecked on purpose: a source without a spatial reference empties this one's.
  other->SpatialReference(spatialReference_.ReleaseAndGetAddressOf());
  using I = ISurveyCoordinate;
  if (HRESULT hr = CopyValues<I>(other, this, std::pair{&I::Northing, &I::SetNorthing},
                                 std::pair{&I::Easting, &I::SetEasting},
                                 std::pair{&I::Height, &I::SetHeight});
      FAILED(hr))
    return hr;
  com::Variant date;
  // A source whose date cannot be read leaves this object's date as it was.
  if (SUCCEEDED(other->Date(&date))) SetDate(date);
  com::ComPtr<IStdDevSurveyCoordinate> accuracy;
  other->QueryInterface(IStdDevSurveyCoordinate::kIid, accuracy.ReleaseAndGetVoidAddress());
  // A source without the accuracy interface yields a null pointer here, so the call returns
  // E_INVALIDARG although the coordinate values have already been taken over.
  return CopyStdDevFrom(accuracy.Get());
}

HRESULT CSurveyCoordinate::SetResults(IUnknown* results) {
  results_ = results;
  return S_OK;
}

HRESULT CSurveyCoordinate::Results(IUnknown** results) {
  return GetResults(results_, results);
}

HRESULT CSurveyCoordinate::PositionUnit(IScalarReference** unit) {
  return GetUnit(positionUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CSurveyCoordinate::HeightUnit(IScalarReference** unit) {
  return GetUnit(heightUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CSurveyCoordinate::SetPositionUnit(IScalarReference* unit) {
  positionUnit_ = unit;
  return S_OK;
}

HRESULT CSurveyCoordinate::SetHeightUnit(IScalarReference* unit) {
  heightUnit_ = unit;
  return S_OK;
}

HRESULT CSurveyCoordinate::SetSpatialReference(ISpatialReference* reference) {
  // Null is refused here, unlike in the unit puts above, which store whatever they are given.
  if (!reference) return E_POINTER;
  spatialReference_ = reference;
  return S_OK;
}

}  // namespace survey
