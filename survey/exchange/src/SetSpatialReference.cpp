/*
 * Makes, hands out and applies the spatial reference that a set's coordinates are in.
 * ApplyCoordinateUnits takes the planar and height units from the reference and writes them onto
 * the fields of the set's schema. Nothing here keeps state: whoever calls holds the reference and
 * passes it in.
 */
#include "SetSpatialReference.h"

#include "UnitCategoryIdentifier.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/common/UnitScalarReference.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/UnitCategory.h"

namespace survey {

com::ComPtr<ISpatialReference> NewUnknownCoordinateSystem() {
  com::ComPtr<ISpatialReference> reference;
  if (FAILED(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &reference)))
    return nullptr;
  return reference;
}

HRESULT HandOutSpatialReference(const com::ComPtr<ISpatialReference>& held,
                                ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  if (!held) return E_FAIL;
  // The answer carries a reference count of its own, which the caller releases.
  return held->QueryInterface(ISpatialReference::kIid, reinterpret_cast<void**>(reference));
}

HRESULT ApplyCoordinateUnits(IUnknown* set, ISpatialReference* reference) {
  com::ComPtr<IDataSetSchema> schema;
  if (FAILED(com::QueryTo(set, &schema))) return E_FAIL;

  int32_t easting = -1;
  if (HRESULT hr = schema->FindField("Easting", &easting); FAILED(hr)) return hr;
  com::ComPtr<IScalarReference> planar;
  CreateUnitScalarReference(reference, false, planar.ReleaseAndGetAddressOf());
  com::ComPtr<IGeographicCoordinateSystem> geographic;
  // Answering this interface is what marks a system as geographic; its planar values are angles,
  // hence the separate category.
  const bool isGeographic = SUCCEEDED(com::QueryTo(reference, &geographic));
  com::ComPtr<IClassIdentifier> category =
      NewUnitCategory(isGeographic ? kUnitCategoryPlanarGeographic : kUnitCategoryPlanarOther);
  if (!category) return E_UNEXPECTED;
  // "Northing" follows "Easting" in the coordinate schema.
  schema->SetFieldScalarReference(easting, planar.Get(), category.Get());
  // With "Easting" at 3 this writes field 4 without a lookup, so a field put between the two would
  // get the unit in place of "Northing".
  schema->SetFieldScalarReference(easting + 1, planar.Get(), category.Get());

  int32_t height = -1;
  // A failure from here on leaves the planar units set: nothing above is undone.
  if (HRESULT hr = schema->FindField("Height", &height); FAILED(hr)) return hr;
  com::ComPtr<IScalarReference> heightUnit;
  CreateUnitScalarReference(reference, true, heightUnit.ReleaseAndGetAddressOf());
  com::ComPtr<IClassIdentifier> heightCategory = NewUnitCategory(kUnitCategoryHeight);
  if (!heightCategory) return E_UNEXPECTED;
  schema->SetFieldScalarReference(height, heightUnit.Get(), heightCategory.Get());
  return S_OK;
}

}  // namespace survey
