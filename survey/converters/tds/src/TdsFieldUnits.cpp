// PrepareUnits: the origin of the import and the units of the fields its values are in.
#include "Quellonerter.h"
#include "TdsMessages.h"
#include "TdsRawReader.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "survey/common/UidConversion.h"
#include "survey/types/DataSetSchema.h"
#include "survey/types/FormatOrigin.h"
#include "survey/types/UnitCategory.h"

namespace survey::tds {
namespace {

// Which unit a field's values are in.
enum class FieldUnit {
  kDistance,    // the file's distance unit
  kAngle,       // the file's angle unit
  kCoordinate,  // the unit the reader left the coordinates in
};

// Which category the unit is of.
enum class FieldCategory { kLength, kAngle, kPlanar, kHeight };

struct FieldUnitRow {
  int32_t kind;
  const char* field;
  FieldUnit unit;
  FieldCategory category;
};

constexpr FieldUnitRow kFieldUnitRows[] = {
    {kKindMeasurement, "SlopeDistance", FieldUnit::kDistance, FieldCategory::kLength},
    {kKindMeasurement, "RodHeight", FieldUnit::kDistance, FieldCategory::kLength},
    {kKindMeasurement, "OffsetUp", FieldUnit::kDistance, FieldCategory::kLength},
    {kKindMeasurement, "OffsetRight", FieldUnit::kDistance, FieldCategory::kLength},
    {kKindMeasurement, "OffsetAlong", FieldUnit::kDistance, FieldCategory::kLength},
    {kKindMeasurement, "HzAngle", FieldUnit::kAngle, FieldCategory::kAngle},
    {kKindMeasurement, "VAngle", FieldUnit::kAngle, FieldCategory::kAngle},
    {kKindMeasurement, "InclinationCross", FieldUnit::kAngle, FieldCategory::kAngle},
    {kKindMeasurement, "InclinationLength", FieldUnit::kAngle, FieldCategory::kAngle},
    {kKindSetup, "InstrumentHeight", FieldUnit::kDistance, FieldCategory::kLength},
    {kKindCoordinate, "Northing", FieldUnit::kCoordinate, FieldCategory::kPlanar},
    {kKindCoordinate, "Easting", FieldUnit::kCoordinate, FieldCategory::kPlanar},
    {kKindCoordinate, "Height", FieldUnit::kCoordinate, FieldCategory::kHeight},
};

// The units of a file without a mode record: UN 0 and AU 1.
constexpr const char* kUnitCodeInternationalFeet = "0";
constexpr const char* kUnitCodeGon = "1";

// Gives the field of `set` the unit `unit` of `category`.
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

}  // namespace

HRESULT Quellonerter::PrepareUnits() {
  if (!state_.dataSets[kKindCoordinate - 1]) return E_INVALIDARG;

  if (format_) {
    com::ComPtr<IFormatOrigin> origin;
    if (FAILED(format_.As(&origin)) ||
        FAILED(origin->SpatialReference(originReference_.ReleaseAndGetAddressOf())) ||
        !originReference_)
      return E_FAIL;
  } else if (!originReference_) {
    com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &originReference_);
  }
  if (!originReference_) return E_FAIL;

  // Coordinates were converted while reading when the file named a unit other than the target's.
  const bool coordinatesConverted = state_.distanceConverter != nullptr;
  TdsRawReader reader(state_);
  if ((!state_.distanceUnitGiven && FAILED(reader.SetUnit("UN", kUnitCodeInternationalFeet))) ||
      (!state_.angleUnitGiven && FAILED(reader.SetUnit("AU", kUnitCodeGon))))
    return E_FAIL;

  for (const FieldUnitRow& entry : kFieldUnitRows) {
    const com::ComPtr<IDataObjectSet>& set = state_.dataSets[entry.kind - 1];
    if (!set) continue;
    IScalarReference* unit = entry.unit == FieldUnit::kAngle ? state_.angleUnit.Get()
                             : entry.unit == FieldUnit::kCoordinate && coordinatesConverted
                                 ? state_.targetLinearUnit.Get()
                                 : state_.distanceUnit.Get();
    const GUID category = entry.category == FieldCategory::kLength   ? lengthCategory_
                          : entry.category == FieldCategory::kAngle  ? angleCategory_
                          : entry.category == FieldCategory::kPlanar ? kUnitCategoryPlanarOther
                                                                     : kUnitCategoryHeight;
    if (HRESULT hr = SetFieldUnit(set.Get(), entry.field, unit, category); FAILED(hr)) {
      Log(Text(entry.unit == FieldUnit::kCoordinate ? kTextCoordinateSystemUnusable
                                                    : kTextUnitsNotSet),
          kLevelError);
      return hr;
    }
  }
  return S_OK;
}

}  // namespace survey::tds
