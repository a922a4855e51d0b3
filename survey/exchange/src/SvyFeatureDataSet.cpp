/*
 * Holds the geometry type of a feature set, 0 until one is put, and takes the point, line and
 * polygon types alone.
 */
#include "SvyFeatureDataSet.h"

#include "survey/types/DataObjects.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataSetKind.h"

namespace survey {
namespace {

// The geometry types a survey feature may have.
constexpr int32_t kShapePoint = 1;
constexpr int32_t kShapeLine = 3;
constexpr int32_t kShapePolygon = 4;

}  // namespace

CSvyFeatureDataSet::CSvyFeatureDataSet()
    : CDataObjectSetBase(surveycore::kClsidPrivateDataSet, CLSID_SurveyFeatureData,
                         kDataSetKindSurveyFeature) {}

HRESULT CSvyFeatureDataSet::ShapeType(int32_t* shapeType) {
  if (!shapeType) return E_INVALIDARG;
  *shapeType = shapeType_;
  return S_OK;
}

HRESULT CSvyFeatureDataSet::SetShapeType(int32_t shapeType) {
  if (shapeType != kShapePoint && shapeType != kShapeLine && shapeType != kShapePolygon)
    return E_INVALIDARG;
  int32_t count = 0;
  if (FAILED(Count(&count))) count = 0;
  // Objects alone do not block a put: with 3 objects and type 0 the type is taken, while with 3
  // objects and type 4 the put gives E_FAIL, even for 4 again.
  if (count > 0 && shapeType_ != 0) return E_FAIL;
  shapeType_ = shapeType;
  return S_OK;
}

}  // namespace survey
