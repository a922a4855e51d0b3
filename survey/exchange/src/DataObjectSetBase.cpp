/*
 * Wraps an inner data set in a layer, adds the layer's own fields to it, and answers the
 * operations for which the layer holds its own values. BuildSchema runs Construct first, so the
 * field base is read before any own row is added. CreateDataObject later writes that base into
 * each new object, whose layer adds its own field index to it. Construction must therefore have
 * succeeded before objects are created, while Kind and ElementClass need only what the constructor
 * stored.
 */
#include "DataObjectSetBase.h"

#include "InnerLayer.h"
#include "UnitCategoryIdentifier.h"
#include "com/ClassRegistry.h"
#include "gdb/Classes.h"
#include "gdb/FieldInterfaces.h"
#include "survey/common/UidConversion.h"
#include "survey/types/DataObjectFieldBase.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace survey {
namespace {

// The environment's reference for `code`, asked the first time a row needs it and then kept.
IScalarReference* PredefinedUnit(IScalarReferenceEnvironment* environment, int32_t code,
                                 com::ComPtr<IScalarReference>& kept) {
  if (!kept) environment->PredefinedReference(code, kept.ReleaseAndGetAddressOf());
  // Uncounted: the pointer is good only as long as the caller's `kept` holds the reference.
  return kept.Get();
}

}  // namespace

HRESULT DataSetLayer::Construct(IUnknown* controlling) {
  if (HRESULT hr = AggregateInnerLayer(controlling, innerClass_, IDataObjectSet::kIid,
                                       innerUnknown_, reinterpret_cast<void**>(&innerSet_));
      FAILED(hr))
    return hr;
  com::ComPtr<IDataSetSchema> schema;
  if (FAILED(com::QueryTo(innerUnknown_.Get(), &schema))) return E_FAIL;
  com::ComPtr<IFields> fields;
  if (FAILED(schema->Fields(fields.ReleaseAndGetAddressOf())) || !fields) return E_FAIL;
  // Own fields start where the inner ones end: over a set of 12 fields the base is 12, and the
  // layer's field 0 is field 12 of the whole set.
  return fields->FieldCount(&fieldBase_);
}

HRESULT DataSetLayer::BuildSchema(IUnknown* controlling, IDataObjectSet* self,
                                  std::span<const FieldDefinition> table) {
  if (HRESULT hr = Construct(controlling); FAILED(hr)) return hr;
  com::ComPtr<IDataSetSchema> schema;
  if (FAILED(com::QueryTo(innerUnknown_.Get(), &schema))) return E_UNEXPECTED;
  com::ComPtr<IScalarReferenceEnvironment> environment;
  if (FAILED(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment)))
    return E_UNEXPECTED;

  // Kept across the rows, so a table with two angle rows and two length rows shares one reference
  // of each kind.
  com::ComPtr<IScalarReference> length, angle;
  for (const FieldDefinition& row : table) {
    com::ComPtr<IField> field;
    com::ComPtr<IFieldEdit> edit;
    if (FAILED(com::CreateObject(gdb::kClsidField, &field)) || FAILED(field.As(&edit)))
      return E_UNEXPECTED;
    edit->SetName(row.name);
    edit->SetType(row.fieldType);
    edit->SetLength(row.length);
    edit->SetIsNullable(row.nullable != 0 ? VARIANT_TRUE : VARIANT_FALSE);
    // The unit is set by the index AddField gives out, so each field has to be in the set before
    // its reference can be attached. A failure ends the build with the earlier rows already added.
    int32_t index = -1;
    if (HRESULT hr = self->AddField(field.Get(), &index); FAILED(hr)) return hr;

    // Coordinate fields get their units only with the set's spatial reference.
    IScalarReference* unit = nullptr;
    com::ComPtr<IClassIdentifier> category;
    if (row.scalarKind == kScalarKindLength || row.scalarKind == kScalarKindAngle) {
      const bool isLength = row.scalarKind == kScalarKindLength;
      unit = isLength ? PredefinedUnit(environment.Get(), surveycore::kUnitMeter, length)
                      : PredefinedUnit(environment.Get(), surveycore::kUnitAngular, angle);
      category = NewUnitCategory(isLength ? kUnitCategoryLength : kUnitCategoryAngle);
      if (!category) return E_UNEXPECTED;
    }
    // Rows of every kind pass here; those that are neither length nor angle carry a null unit and
    // a null category.
    if (HRESULT hr = schema->SetFieldScalarReference(index, unit, category.Get()); FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT DataSetLayer::Kind(int32_t* kind) const {
  if (!kind) return E_INVALIDARG;
  *kind = kind_;
  return S_OK;
}

HRESULT DataSetLayer::ElementClass(IClassIdentifier** elementClass) const {
  if (!elementClass) return E_INVALIDARG;
  *elementClass = nullptr;
  // Filled while still held locally, so that a failed conversion releases it and the caller's
  // pointer stays null; Detach then hands over the one reference.
  com::ComPtr<IClassIdentifier> identifier;
  if (FAILED(com::CreateObject(com::ClassIdentifier::kClsid, &identifier))) return E_FAIL;
  if (HRESULT hr = GuidToUID(identifier.Get(), elementClass_); FAILED(hr)) return hr;
  *elementClass = identifier.Detach();
  return S_OK;
}

HRESULT DataSetLayer::CreateDataObject(IDataObject** object) const {
  HRESULT hr = innerSet_->CreateDataObject(object);
  // A success that brought no object is returned as it came, since there is nothing to give a base
  // to.
  if (FAILED(hr) || !object || !*object) return hr;
  // The query reaches the outermost layer of the new object; every set layer on the way out
  // writes its base there, and the outermost set writes last.
  com::ComPtr<IDataObjectFieldBase> fieldBase;
  if (FAILED(com::QueryTo(*object, &fieldBase))) return E_UNEXPECTED;
  return fieldBase->SetFieldBase(fieldBase_);
}

}  // namespace survey
