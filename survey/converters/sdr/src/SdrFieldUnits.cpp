// SetFieldUnits: the units the values of an SDR import are in.
#include "survey/converters/ConverterFieldUnits.h"
#include "survey/sdr/SdrReader.h"
#include "surveycore/UnitCategory.h"

namespace survey::sdr {

HRESULT SdrReader::SetFieldUnits() {
  if (!fileDistanceUnit_ || !fileAngleUnit_) CreateFileUnits(kSdrDegree, kSdrMeter);
  if (!fileDistanceUnit_ || !fileAngleUnit_) return E_FAIL;
  using converters::FieldCategory;
  using converters::FieldUnit;
  // The records converted the coordinates into the target's unit when the file's was another.
  IScalarReference* coordinateUnit = unitConverter_ ? targetUnit_.Get() : fileDistanceUnit_.Get();
  for (const converters::FieldUnitRow& row : converters::kFieldUnitRows) {
    const com::ComPtr<IDataObjectSet>& set = dataSets_[row.kind - 1];
    if (!set) continue;
    IScalarReference* unit = row.unit == FieldUnit::kAngle        ? fileAngleUnit_.Get()
                             : row.unit == FieldUnit::kCoordinate ? coordinateUnit
                                                                  : fileDistanceUnit_.Get();
    const GUID category = row.category == FieldCategory::kLength   ? kUnitCategoryLength
                          : row.category == FieldCategory::kAngle  ? kUnitCategoryAngle
                          : row.category == FieldCategory::kPlanar ? kUnitCategoryPlanarOther
                                                                   : kUnitCategoryHeight;
    if (FAILED(converters::SetFieldUnit(set.Get(), row.field, unit, category))) return E_FAIL;
  }
  return S_OK;
}

}  // namespace survey::sdr
