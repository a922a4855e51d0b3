// MisclosureWords: how a warning writes the lengths and angles of a sight that disagrees, so that
// a person reads them as the book and the survey give them: lengths with the survey's unit,
// angles in the unit and format of the book's horizontal angles.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataExMerger.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {

// Where a warning's units come from: the measurement, whose distances are kept in the survey's
// linear unit; the survey's positions; the converter's word of the book's angles (null: decimal
// degrees).
struct MisclosureUnits {
  IPolarMeasurement* polar = nullptr;
  ISpatialReference* survey = nullptr;
  IBookAngleUnit* book = nullptr;
};

// `value`, in the survey's linear unit, with the unit's abbreviation: that of the survey's
// projection, else the unit the book's distances were read in; the bare figure where neither
// is known.
std::string LengthWords(double value, const MisclosureUnits& units);

// `radians` in the unit of the book's angles: degrees, minutes and seconds where the book keeps
// them so (a TDS book in degrees), else decimal degrees, gon or mil.
std::string AngleWords(double radians, const MisclosureUnits& units);

}  // namespace survey
