/*
 * Labels the fields of imported data sets with their units and categories, and converts the stored
 * numbers where the file's unit is not the one to be kept. KeepFieldUnits first works out one
 * factor for distances and one for angles, then goes set by set: each matching table row sets a
 * unit on the schema, and fields whose factor is not 1 are collected for a single pass of
 * ScaleValues. Coordinates are labelled but not scaled. The numbers are changed in place, so a
 * second run with the same units would scale them again.
 */
#include "survey/converters/ConverterFieldUnits.h"

#include <vector>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "survey/common/UidConversion.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarValueConverter.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace survey::converters {
namespace {

// What a field's values are multiplied by to be kept; 1 where the units are one.
HRESULT Scale(IScalarReference* from, IScalarReference* to, double* scale) {
  *scale = 1.0;
  VARIANT_BOOL equal = VARIANT_FALSE;
  // A missing reference counts as the same unit, which leaves the values as they are. If the
  // comparison itself fails, the converter decides.
  if (!from || !to || from == to || (SUCCEEDED(from->IsEqual(to, &equal)) && equal)) return S_OK;
  com::ComPtr<IScalarValueConverter> converter;
  HRESULT hr = com::CreateObject(surveycore::ScalarValueConverter::kClsid, &converter);
  if (SUCCEEDED(hr)) hr = converter->SetReferences(from, to);
  // Converting 1.0 gives the factor itself, as from feet to metres 0.3048. This holds for units
  // that differ by a ratio alone, without an offset.
  if (SUCCEEDED(hr)) hr = converter->Convert(com::Variant(), 1.0, scale);
  return hr;
}

// A field's index in its set's schema and the factor its values take.
struct KeptField {
  int32_t index;
  double scale;
};

// Multiplies the numbers of `fields` in every object of `set`.
HRESULT ScaleValues(IDataObjectSet* set, const std::vector<KeptField>& fields) {
  int32_t count = 0;
  if (HRESULT hr = set->Count(&count); FAILED(hr)) return hr;
  com::Variant value;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> object;
    if (HRESULT hr = set->Item(i, object.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    for (const KeptField& field : fields) {
      value.Clear();
      // A value that cannot be read or is no double, an empty one for instance, is passed over. A
      // failed write below ends the pass instead, with the objects before it already scaled.
      if (FAILED(object->GetValue(field.index, &value)) || value.vt != VT_R8) continue;
      if (HRESULT hr = object->PutValue(field.index, com::Variant(value.dblVal * field.scale));
          FAILED(hr))
        return hr;
    }
  }
  return S_OK;
}

}  // namespace

// Each step runs only if the one before succeeded, and the first failure is returned. The schema
// takes the category as an identifier object, so the GUID is wrapped in one first.
HRESULT SetFieldUnit(IDataObjectSet* set, const char* field, IScalarReference* unit,
                     REFGUID category) {
  com::ComPtr<IDataSetSchema> schema;
  com::ComPtr<IClassIdentifier> categoryId;
  int32_t index = -1;
  HRESULT hr = com::QueryTo(set, &schema);
  if (SUCCEEDED(hr)) hr = schema->FindField(field, &index);
  if (SUCCEEDED(hr)) hr = com::CreateObject(com::ClassIdentifier::kClsid, &categoryId);
  if (SUCCEEDED(hr)) hr = GuidToUID(categoryId.Get(), category);
  if (SUCCEEDED(hr)) hr = schema->SetFieldScalarReference(index, unit, categoryId.Get());
  return hr;
}

HRESULT KeepFieldUnits(std::span<const com::ComPtr<IDataObjectSet>> sets, const ImportUnits& units,
                       FieldUnit* failed) {
  *failed = FieldUnit::kDistance;
  com::ComPtr<IScalarReferenceEnvironment> environment;
  com::ComPtr<IScalarReference> radian;
  // Angles are kept in radians whatever the file uses, so the reference is fetched here and not
  // taken from `units`.
  HRESULT hr = com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment);
  if (SUCCEEDED(hr))
    hr = environment->PredefinedReference(surveycore::kUnitRadian, radian.ReleaseAndGetAddressOf());
  if (FAILED(hr)) return hr;
  double distanceScale = 1.0, angleScale = 1.0;
  if (FAILED(hr = Scale(units.fileDistance, units.length, &distanceScale)) ||
      FAILED(hr = Scale(units.fileAngle, radian.Get(), &angleScale)))
    return hr;
  // A book in the target's unit keeps its own reference of it.
  IScalarReference* length = distanceScale != 1.0 ? units.length : units.fileDistance;

  for (size_t at = 0; at < sets.size(); ++at) {
    IDataObjectSet* set = sets[at].Get();
    com::ComPtr<IDataSetSchema> schema;
    if (!set || FAILED(com::QueryTo(set, &schema))) continue;
    std::vector<KeptField> scaled;
    for (const FieldUnitRow& row : kFieldUnitRows) {
      // The position in `sets` is the kind, counted from 1: sets[0] takes the rows of kind 1. A
      // set that is absent must therefore be passed as null, which is skipped above, or those
      // behind it would take the wrong rows.
      if (row.kind != static_cast<int32_t>(at) + 1) continue;
      IScalarReference* unit = row.unit == FieldUnit::kAngle        ? radian.Get()
                               : row.unit == FieldUnit::kCoordinate ? units.coordinate
                                                                    : length;
      const GUID category = row.category == FieldCategory::kLength   ? units.lengthCategory
                            : row.category == FieldCategory::kAngle  ? units.angleCategory
                            : row.category == FieldCategory::kPlanar ? kUnitCategoryPlanarOther
                                                                     : kUnitCategoryHeight;
      // The first field that does not take its unit ends the run, and `failed` tells which sort of
      // unit it was. The sets before it are labelled and scaled by then.
      if (FAILED(hr = SetFieldUnit(set, row.field, unit, category))) {
        *failed = row.unit;
        return hr;
      }
      const double scale = row.unit == FieldUnit::kAngle      ? angleScale
                           : row.unit == FieldUnit::kDistance ? distanceScale
                                                              : 1.0;
      int32_t index = -1;
      if (scale != 1.0 && SUCCEEDED(schema->FindField(row.field, &index)))
        scaled.push_back({index, scale});
    }
    // Scaling waits until the set's rows are through, so each object is visited once however many
    // of its fields change.
    if (!scaled.empty() && FAILED(hr = ScaleValues(set, scaled))) return hr;
  }
  return S_OK;
}

}  // namespace survey::converters
