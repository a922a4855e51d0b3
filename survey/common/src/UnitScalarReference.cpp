/*
 * Makes survey core unit objects from the unit of a spatial reference, and compares two values
 * that may be in different units. CreateUnitScalarReference picks the angular or linear unit and
 * BuildReference turns it into a named reference with a factor to its base. CreateSurveyGridUnit
 * adds the case of an unknown coordinate system, for which it gives meters. CompareScalarValues
 * uses such references to bring the first value into the second's unit before ordering them.
 */
#include "survey/common/UnitScalarReference.h"

#include "SurveyCoreContext.h"
#include "VariantValues.h"
#include "com/ClassRegistry.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/UnitCode.h"

namespace survey {
namespace {

// The interface asked for follows from the pointer's type, so the class and the com::ComPtr passed
// in must fit together.
template <class T>
HRESULT CreateSurveyCoreObject(REFCLSID clsid, com::ComPtr<T>* object) {
  return CoCreateInstance(clsid, nullptr, kSurveyCoreContext, T::kIid,
                          object->ReleaseAndGetVoidAddress());
}

// A new reference named after `unit`, on the environment's base `baseName`, with the unit's
// base units per unit as its factor; steps in this order, the first failure returned.
template <class Unit>
HRESULT BuildReference(Unit* unit, const char* baseName, HRESULT (Unit::*factorOf)(double*),
                       IScalarReference** reference) {
  // The caller's pointer is written after every step has succeeded; on a failure the half-built
  // reference is released with its com::ComPtr.
  com::ComPtr<IScalarReferenceEnvironment> environment;
  com::ComPtr<IScalarReference> made, base;
  com::ComPtr<IScalarReferenceEdit> edit;
  com::Bstr name;
  double factor = 0.0;
  HRESULT hr = CreateSurveyCoreObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment);
  if (SUCCEEDED(hr)) hr = CreateSurveyCoreObject(surveycore::ScalarReference::kClsid, &made);
  if (SUCCEEDED(hr)) hr = made.As(&edit);
  if (SUCCEEDED(hr)) hr = unit->Name(&name);
  if (SUCCEEDED(hr)) hr = edit->SetName(name);
  // The base name must fit the factor: "Angle" goes with radians per unit and "Length" with meters
  // per unit. A foot of 0.3048 m thus gets base "Length", factor 0.3048 and offset 0.
  if (SUCCEEDED(hr)) hr = environment->BaseReferenceByName(baseName, base.ReleaseAndGetAddressOf());
  if (SUCCEEDED(hr)) hr = edit->SetBase(base.Get());
  if (SUCCEEDED(hr)) hr = (unit->*factorOf)(&factor);
  if (SUCCEEDED(hr)) hr = edit->SetFactor(factor);
  if (SUCCEEDED(hr)) hr = edit->SetOffset(0.0);
  if (FAILED(hr)) return hr;
  *reference = made.Detach();
  return S_OK;
}

}  // namespace

// No spatial reference is not an error: the result is a null unit with S_OK, so callers must check
// the pointer too. On a failure the output is left untouched.
HRESULT CreateUnitScalarReference(ISpatialReference* reference, bool forHeight,
                                  IScalarReference** unit) {
  if (!unit) return E_POINTER;
  if (!reference) {
    *unit = nullptr;
    return S_OK;
  }
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  com::ComPtr<IProjectedCoordinateSystem> projected;
  // Both queries may fail; the null pointers they leave are what the branches below test.
  com::QueryTo(reference, &geographic);
  com::QueryTo(reference, &projected);

  if (forHeight && geographic) {
    // Heights over a geographic system are in meters.
    com::ComPtr<IScalarReferenceEnvironment> environment;
    // A failed creation is reported as E_UNEXPECTED, not with its own code as in BuildReference.
    if (FAILED(
            CreateSurveyCoreObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)))
      return E_UNEXPECTED;
    com::ComPtr<IScalarReference> meter;
    HRESULT hr =
        environment->PredefinedReference(surveycore::kUnitMeter, meter.ReleaseAndGetAddressOf());
    if (SUCCEEDED(hr)) *unit = meter.Detach();
    return hr;
  }

  // The unit of a system that has one; a system of neither kind has none.
  com::ComPtr<IAngularUnit> angular;
  com::ComPtr<ILinearUnit> linear;
  if (geographic) {
    if (HRESULT hr = geographic->CoordinateUnit(angular.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
  } else if (projected) {
    if (HRESULT hr = projected->CoordinateUnit(linear.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
  }
  // Both pointers are null for a system of neither kind, or when the system returned no unit
  // object, and the call ends in E_INVALIDARG.
  if (angular) return BuildReference(angular.Get(), "Angle", &IAngularUnit::RadiansPerUnit, unit);
  if (linear) return BuildReference(linear.Get(), "Length", &ILinearUnit::MetersPerUnit, unit);
  return E_INVALIDARG;
}

HRESULT CreateSurveyGridUnit(ISpatialReference* reference, IScalarReference** unit) {
  com::ComPtr<IUnknownCoordinateSystem> local;
  // A null reference goes this way too and so yields a null unit with S_OK.
  if (!reference || FAILED(com::QueryTo(reference, &local)))
    return CreateUnitScalarReference(reference, false, unit);
  if (!unit) return E_POINTER;
  *unit = nullptr;
  com::ComPtr<IScalarReferenceEnvironment> environment;
  if (HRESULT hr =
          CreateSurveyCoreObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment);
      FAILED(hr))
    return hr;
  return environment->PredefinedReference(surveycore::kUnitMeter, unit);
}

// Orders two values and reports which one is null, if any. Without both units the numbers are
// compared as they stand.
HRESULT CompareScalarValues(IScalarReference* firstUnit, const com::Variant& first,
                            IScalarReference* secondUnit, const com::Variant& second,
                            int32_t* order) {
  if (!order) return E_POINTER;
  // Nulls are settled before any conversion, so null values need no usable units.
  if (first.IsNull() || second.IsNull()) {
    *order = first.IsNull() ? (second.IsNull() ? kEqual : kFirstNull) : kSecondNull;
    return S_OK;
  }
  double a = 0.0, b = 0.0;
  // An empty variant is not null here: ToNumber reads it as 0.0 and it takes part in the
  // comparison.
  if (HRESULT hr = ToNumber(first, &a); FAILED(hr)) return hr;
  if (HRESULT hr = ToNumber(second, &b); FAILED(hr)) return hr;
  if (firstUnit && secondUnit) {
    com::ComPtr<IScalarValueConverter> converter;
    HRESULT hr = CreateSurveyCoreObject(surveycore::ScalarValueConverter::kClsid, &converter);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = converter->SetReferences(firstUnit, secondUnit))) return hr;
    // The first value is converted into the second's unit, in place: 2 km against 1500 m compares
    // 2000 with 1500 and gives kFirstGreater.
    if (FAILED(hr = converter->Convert(com::Variant(), a, &a))) return hr;
  }
  // Exact on purpose: callers decide about tolerances. A NaN orders as "smaller".
  *order = a == b ? kEqual : (a > b ? kFirstGreater : kFirstSmaller);
  return S_OK;
}

// Stores a null rather than leaving the variant empty, a difference that matters to
// CompareScalarValues, where empty counts as zero.
HRESULT SetVariantNull(com::Variant& value) {
  value = com::Variant::Null();
  return S_OK;
}

}  // namespace survey
