// The kinds of data exchange sets, as a set's Kind reports them and a data
// exchange container's DataSetsOfKind selects them.
#pragma once

#include <cstdint>

namespace survey {

enum DataSetKind : int32_t {
  kDataSetKindNone = 0,  // a generic set on its own
  kDataSetKindSurveyPoint = 1,
  kDataSetKindCoordinate = 2,
  kDataSetKindPolarMeasurement = 3,
  kDataSetKindInstrumentSetup = 4,
  kDataSetKindOperationCode = 6,
  kDataSetKindSurveyFeature = 7,
};

}  // namespace survey
