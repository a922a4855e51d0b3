// The fields of an import's data sets whose values carry a unit, as both converters declare them
// after reading, the declaration of one, and the units the values are kept in.
#pragma once

#include <cstdint>
#include <span>

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey::converters {

// Which unit a field's values are in.
enum class FieldUnit {
  kDistance,    // the file's distance unit
  kAngle,       // the file's angle unit
  kCoordinate,  // the unit the reader left the coordinates in
};

// Which category the unit is of.
enum class FieldCategory { kLength, kAngle, kPlanar, kHeight };

struct FieldUnitRow {
  int32_t kind;  // a survey::DataSetKind
  const char* field;
  FieldUnit unit;
  FieldCategory category;
};

inline constexpr FieldUnitRow kFieldUnitRows[] = {
    {kDataSetKindPolarMeasurement, "SlopeDistance", FieldUnit::kDistance, FieldCategory::kLength},
    {kDataSetKindPolarMeasurement, "RodHeight", FieldUnit::kDistance, FieldCategory::kLength},
    {kDataSetKindPolarMeasurement, "OffsetUp", FieldUnit::kDistance, FieldCategory::kLength},
    {kDataSetKindPolarMeasurement, "OffsetRight", FieldUnit::kDistance, FieldCategory::kLength},
    {kDataSetKindPolarMeasurement, "OffsetAlong", FieldUnit::kDistance, FieldCategory::kLength},
    {kDataSetKindPolarMeasurement, "HzAngle", FieldUnit::kAngle, FieldCategory::kAngle},
    {kDataSetKindPolarMeasurement, "VAngle", FieldUnit::kAngle, FieldCategory::kAngle},
    {kDataSetKindPolarMeasurement, "InclinationCross", FieldUnit::kAngle, FieldCategory::kAngle},
    {kDataSetKindPolarMeasurement, "InclinationLength", FieldUnit::kAngle, FieldCategory::kAngle},
    {kDataSetKindInstrumentSetup, "InstrumentHeight", FieldUnit::kDistance, FieldCategory::kLength},
    {kDataSetKindCoordinate, "Northing", FieldUnit::kCoordinate, FieldCategory::kPlanar},
    {kDataSetKindCoordinate, "Easting", FieldUnit::kCoordinate, FieldCategory::kPlanar},
    {kDataSetKindCoordinate, "Height", FieldUnit::kCoordinate, FieldCategory::kHeight},
};

// Gives the field of `set` the unit `unit` of `category` (a class identifier object holding it).
HRESULT SetFieldUnit(IDataObjectSet* set, const char* field, IScalarReference* unit,
                     REFGUID category);

// The units of a book as read, and those its values are kept in: lengths in the target's linear
// unit, as its coordinates are, and angles in radians, as the survey reads a measurement.
struct ImportUnits {
  IScalarReference* fileDistance;
  IScalarReference* fileAngle;
  IScalarReference* coordinate;  // the unit the reader left the coordinates in
  IScalarReference* length;      // the target's linear unit; null: the book's is kept
  GUID lengthCategory, angleCategory;
};

// Converts the values of the fields of kFieldUnitRows of `sets` (the set of a kind at kind - 1,
// null where the import has none) from the book's units into the kept ones, and gives each field
// its kept unit. A value that is no number stays as it is. The first failure, with the kind of
// unit of the field it concerns in `failed`.
HRESULT KeepFieldUnits(std::span<const com::ComPtr<IDataObjectSet>> sets, const ImportUnits& units,
                       FieldUnit* failed);

}  // namespace survey::converters
