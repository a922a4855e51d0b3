// PrepareUnits: the origin of the import and the units of the fields its values are in.
#include "TdsMessages.h"
#include "com/ClassRegistry.h"
#include "geometry/Codes.h"
#include "survey/converters/ConverterFieldUnits.h"
#include "survey/tds/Quellonerter.h"
#include "survey/tds/TdsRawReader.h"
#include "surveycore/FormatOrigin.h"
#include "surveycore/UnitCategory.h"

namespace survey::tds {
namespace {

using converters::FieldCategory;
using converters::FieldUnit;
using converters::FieldUnitRow;
using converters::kFieldUnitRows;
using converters::SetFieldUnit;

}  // namespace

HRESULT Quellonerter::PrepareUnits() {
  if (!state_.dataSets[kKindCoordinate - 1]) {
    Log(Text(kTextNoCoordinates), kLevelError);
    return E_INVALIDARG;
  }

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
  if (FAILED(reader.SetDefaultUnits())) return E_FAIL;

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
