/*
 * Converts a coordinate's values between spatial references and decides whether two survey
 * coordinates are equal, or how their M0 values are ordered. Equality takes the first coordinate
 * into the second's reference, then compares position and height, M0 and the six cofactors in that
 * order, and stops at the first difference. A position is projected through a platform point,
 * while a height without a position is only changed from unit to unit. Two further checks tell
 * whether a data set or a display is in a geographic system, answering 0 when that cannot be read.
 */
#include "survey/common/CoordinateComparison.h"

#include "VariantValues.h"
#include "com/ClassRegistry.h"
#include "display/ViewInterfaces.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/common/UnitScalarReference.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

// A working copy: present with its number, or missing for an empty or null value.
struct WorkingValue {
  bool present = false;
  double number = 0.0;
};

// A missing value leaves `working` untouched, so the caller must pass a fresh one. When the number
// cannot be had, `present` is already set, and the failure has to be passed on.
HRESULT ReadWorking(const com::Variant& value, WorkingValue* working) {
  if (value.IsEmpty() || value.IsNull()) return S_OK;
  working->present = true;
  return ToNumber(value, &working->number);
}

// Projects `x` and `y` in place. They are overwritten only after the projection has succeeded, and
// `z` is written only when there is a height.
HRESULT ProjectPosition(ISpatialReference* from, ISpatialReference* to, double* x, double* y,
                        const WorkingValue& height, double* z) {
  com::ComPtr<IPoint> point;
  if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &point); FAILED(hr)) return hr;
  if (HRESULT hr = point->SetSpatialReference(from); FAILED(hr)) return hr;
  const auto aware = point.As<IZAware>();
  if (!aware) return E_FAIL;
  if (HRESULT hr = aware->SetZAware(VARIANT_TRUE); FAILED(hr)) return hr;
  point->PutCoords(*x, *y);
  // A missing height is projected as 0.0 merely to give the point a z; the projected z is then not
  // read, so the placeholder does not reach the caller.
  if (HRESULT hr = point->SetZ(height.present ? height.number : 0.0); FAILED(hr)) return hr;
  if (HRESULT hr = point->Project(to); FAILED(hr)) return hr;
  // An empty point is the platform's sign that the target cannot hold it.
  VARIANT_BOOL empty = VARIANT_FALSE;
  point->IsEmpty(&empty);
  if (empty) return E_FAIL;
  if (HRESULT hr = point->QueryCoords(x, y); FAILED(hr)) return hr;
  return height.present ? point->Z(z) : S_OK;
}

// Changes the height's unit without any shift between the systems. A geographic system counts as
// metric here, so 10 from a geographic system into a projected one with 0.3048 meters per unit
// becomes about 32.81. A system that is neither geographic nor projected gives E_FAIL.
HRESULT ConvertLoneHeight(ISpatialReference* from, ISpatialReference* to, double* height) {
  com::ComPtr<IScalarReference> fromUnit, toUnit;
  if (FAILED(CreateUnitScalarReference(from, true, fromUnit.ReleaseAndGetAddressOf())) ||
      FAILED(CreateUnitScalarReference(to, true, toUnit.ReleaseAndGetAddressOf())))
    return E_FAIL;
  com::ComPtr<IScalarValueConverter> converter;
  if (HRESULT hr = com::CreateObject(surveycore::ScalarValueConverter::kClsid, &converter);
      FAILED(hr))
    return hr;
  converter->SetReferences(fromUnit.Get(), toUnit.Get());
  return SUCCEEDED(converter->Convert(com::Variant(), *height, height)) ? S_OK : E_FAIL;
}

struct CoordinateValues {
  com::ComPtr<ISpatialReference> reference;
  com::Variant northing, easting, height;
};

// Turns a null coordinate into E_POINTER. It has to run before ReadPosition and CompareM0, which
// use the coordinate without checking it.
HRESULT ReadCoordinate(ISurveyCoordinate* coordinate, CoordinateValues* values) {
  if (!coordinate) return E_POINTER;
  return coordinate->SpatialReference(values->reference.ReleaseAndGetAddressOf());
}

HRESULT ReadPosition(ISurveyCoordinate* coordinate, CoordinateValues* values) {
  if (HRESULT hr = coordinate->Northing(&values->northing); FAILED(hr)) return hr;
  if (HRESULT hr = coordinate->Easting(&values->easting); FAILED(hr)) return hr;
  return coordinate->Height(&values->height);
}

// M0 of both coordinates ordered across their planar units.
HRESULT CompareM0(ISurveyCoordinate* first, ISpatialReference* firstReference,
                  ISurveyCoordinate* second, ISpatialReference* secondReference, int32_t* order) {
  com::Variant firstM0, secondM0;
  if (HRESULT hr = first->M0(&firstM0); FAILED(hr)) return hr;
  if (HRESULT hr = second->M0(&secondM0); FAILED(hr)) return hr;
  com::ComPtr<IScalarReference> firstUnit, secondUnit;
  // The planar unit is asked for, so a geographic system gives its angular unit. A null reference
  // gives a null unit, and the two M0 numbers are then compared as they are.
  if (HRESULT hr =
          CreateUnitScalarReference(firstReference, false, firstUnit.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  if (HRESULT hr =
          CreateUnitScalarReference(secondReference, false, secondUnit.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  return CompareScalarValues(firstUnit.Get(), firstM0, secondUnit.Get(), secondM0, order);
}

bool IsGeographic(ISpatialReference* reference) {
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  return reference && SUCCEEDED(com::QueryTo(reference, &geographic));
}

}  // namespace

HRESULT ConvertCoordinateValues(ISpatialReference* from, const com::Variant& easting,
                                const com::Variant& northing, const com::Variant& height,
                                ISpatialReference* to, com::Variant* outEasting,
                                com::Variant* outNorthing, com::Variant* outHeight) {
  if (!from || !to) return E_INVALIDARG;
  if (!outEasting || !outNorthing || !outHeight) return E_POINTER;
  // The inputs are copied before any output is written because CoordinatesEqual passes the same
  // variants as both. The outputs are written only after the conversion has succeeded, so a
  // failure leaves them as they were.
  WorkingValue e, n, h;
  if (HRESULT hr = ReadWorking(easting, &e); FAILED(hr)) return hr;
  if (HRESULT hr = ReadWorking(northing, &n); FAILED(hr)) return hr;
  if (HRESULT hr = ReadWorking(height, &h); FAILED(hr)) return hr;

  // Easting or northing alone is no position: it is not converted, and both come back null if the
  // height can be converted by itself.
  if (e.present && n.present) {
    double z = 0.0;
    if (HRESULT hr = ProjectPosition(from, to, &e.number, &n.number, h, &z); FAILED(hr)) return hr;
    *outEasting = e.number;
    *outNorthing = n.number;
    *outHeight = h.present ? com::Variant(z) : com::Variant::Null();
    return S_OK;
  }
  // Only a height that is a double travels alone.
  if (height.vt != VT_R8) return E_FAIL;
  double converted = height.dblVal;
  if (HRESULT hr = ConvertLoneHeight(from, to, &converted); FAILED(hr)) return hr;
  *outEasting = com::Variant::Null();
  *outNorthing = com::Variant::Null();
  *outHeight = converted;
  return S_OK;
}

HRESULT CoordinatesEqual(ISurveyCoordinate* first, ISurveyCoordinate* second, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  CoordinateValues a, b;
  if (HRESULT hr = ReadCoordinate(first, &a); FAILED(hr)) return hr;
  if (HRESULT hr = ReadCoordinate(second, &b); FAILED(hr)) return hr;
  if (HRESULT hr = ReadPosition(first, &a); FAILED(hr)) return hr;
  if (HRESULT hr = ReadPosition(second, &b); FAILED(hr)) return hr;
  // The first coordinate's values are replaced by their counterparts in the second's reference.
  // Its own reference stays in `a`, since M0 is read afresh below and still needs the original
  // unit.
  if (HRESULT hr = ConvertCoordinateValues(a.reference.Get(), a.easting, a.northing, a.height,
                                           b.reference.Get(), &a.easting, &a.northing, &a.height);
      FAILED(hr))
    return hr;

  const std::pair<const com::Variant*, com::Variant*> values[] = {
      {&a.northing, &b.northing}, {&a.easting, &b.easting}, {&a.height, &b.height}};
  for (const auto& [converted, given] : values) {
    // An empty value of the second becomes 0.0, while the first's null stays null.
    if (!given->IsNull() && given->vt != VT_R8) {
      double number = 0.0;
      if (HRESULT hr = ToNumber(*given, &number); FAILED(hr)) return hr;
      *given = number;
    }
    // A difference is an answer and no failure: S_OK, with `equal` still VARIANT_FALSE from the
    // start.
    if (!VariantsEqual(*converted, *given)) return S_OK;
  }

  int32_t order = kEqual;
  if (HRESULT hr = CompareM0(first, a.reference.Get(), second, b.reference.Get(), &order);
      FAILED(hr))
    return hr;
  if (order != kEqual) return S_OK;

  using Get = HRESULT (ISurveyCoordinate::*)(com::Variant*);
  const Get cofactors[] = {&ISurveyCoordinate::Qxx, &ISurveyCoordinate::Qxy,
                           &ISurveyCoordinate::Qxz, &ISurveyCoordinate::Qyy,
                           &ISurveyCoordinate::Qyz, &ISurveyCoordinate::Qzz};
  for (Get get : cofactors) {
    com::Variant firstValue, secondValue;
    if (HRESULT hr = (first->*get)(&firstValue); FAILED(hr)) return hr;
    if (HRESULT hr = (second->*get)(&secondValue); FAILED(hr)) return hr;
    // Without units the cofactors are compared as plain numbers. Two null ones count as equal,
    // while a single null or a NaN makes the coordinates differ.
    if (HRESULT hr = CompareScalarValues(nullptr, firstValue, nullptr, secondValue, &order);
        FAILED(hr))
      return hr;
    if (order != kEqual) return S_OK;
  }
  *equal = VARIANT_TRUE;
  return S_OK;
}

// Needs no position, so coordinates that CoordinatesEqual cannot convert can still be ordered by
// M0.
HRESULT CompareCoordinateM0(ISurveyCoordinate* first, ISurveyCoordinate* second, int32_t* order) {
  if (!order) return E_POINTER;
  CoordinateValues a, b;
  if (HRESULT hr = ReadCoordinate(first, &a); FAILED(hr)) return hr;
  if (HRESULT hr = ReadCoordinate(second, &b); FAILED(hr)) return hr;
  return CompareM0(first, a.reference.Get(), second, b.reference.Get(), order);
}

int32_t IsGeographicDataset(IUnknown* object) {
  com::ComPtr<IGeoDataset> dataset;
  if (!object || FAILED(com::QueryTo(object, &dataset))) return 0;
  com::ComPtr<ISpatialReference> reference;
  // The result is not looked at: a reference that stays null makes IsGeographic answer false.
  dataset->SpatialReference(reference.ReleaseAndGetAddressOf());
  return IsGeographic(reference.Get()) ? 1 : 0;
}

int32_t IsGeographicDisplay(IUnknown* display) {
  com::ComPtr<IScreenDisplay> screen;
  if (!display || FAILED(com::QueryTo(display, &screen))) return 0;
  com::ComPtr<IDisplayTransformation> transformation;
  screen->DisplayTransformation(transformation.ReleaseAndGetAddressOf());
  // The transformation is called next and must be checked here, unlike the reference, whose null
  // IsGeographic accepts.
  if (!transformation) return 0;
  com::ComPtr<ISpatialReference> reference;
  transformation->SpatialReference(reference.ReleaseAndGetAddressOf());
  return IsGeographic(reference.Get()) ? 1 : 0;
}

}  // namespace survey
