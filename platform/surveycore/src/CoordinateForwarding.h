// CoordinateForwarding<I>: implements the thirty ISurveyCoordinate operations at the start of
// a survey core interface I by handing each to the coordinate object the class aggregates.
#pragma once

#include "com/ComPtr.h"
#include "surveycore/SurveyCoordinate.h"

namespace surveycore {

template <class I>
class CoordinateForwarding : public I {
 public:
  // The aggregated coordinate; null when it could not be had.
  virtual com::ComPtr<ISurveyCoordinate> InnerCoordinate() = 0;

#define SURVEYCORE_FORWARD(Name, Params, Args)                \
  HRESULT Name Params override {                              \
    com::ComPtr<ISurveyCoordinate> inner = InnerCoordinate(); \
    return inner ? inner->Name Args : E_FAIL;                 \
  }
#define SURVEYCORE_FORWARD_VALUE(Name)                                \
  SURVEYCORE_FORWARD(Set##Name, (const com::Variant& value), (value)) \
  SURVEYCORE_FORWARD(Name, (com::Variant * value), (value))

  SURVEYCORE_FORWARD(SetStdDevPosition, (const com::Variant& sigma), (sigma))
  SURVEYCORE_FORWARD(StdDevPosition, (com::Variant * sigma), (sigma))
  SURVEYCORE_FORWARD(SetStdDevHeight, (const com::Variant& sigma), (sigma))
  SURVEYCORE_FORWARD(StdDevHeight, (com::Variant * sigma), (sigma))
  SURVEYCORE_FORWARD_VALUE(M0)
  SURVEYCORE_FORWARD_VALUE(Qxx)
  SURVEYCORE_FORWARD_VALUE(Qxy)
  SURVEYCORE_FORWARD_VALUE(Qxz)
  SURVEYCORE_FORWARD_VALUE(Qyy)
  SURVEYCORE_FORWARD_VALUE(Qyz)
  SURVEYCORE_FORWARD_VALUE(Qzz)
  SURVEYCORE_FORWARD(CopyStdDevFrom, (IStdDevSurveyCoordinate * other), (other))
  SURVEYCORE_FORWARD(GetObjectIDs, (int32_t * objectID, int32_t* classID), (objectID, classID))
  SURVEYCORE_FORWARD(SpatialReference, (ISpatialReference * *reference), (reference))
  SURVEYCORE_FORWARD_VALUE(Date)
  SURVEYCORE_FORWARD_VALUE(Easting)
  SURVEYCORE_FORWARD_VALUE(Northing)
  SURVEYCORE_FORWARD_VALUE(Height)
  SURVEYCORE_FORWARD(CopyFrom, (ISurveyCoordinate * other), (other))

#undef SURVEYCORE_FORWARD_VALUE
#undef SURVEYCORE_FORWARD
};

}  // namespace surveycore
