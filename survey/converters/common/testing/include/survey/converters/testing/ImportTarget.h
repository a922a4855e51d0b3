// The target of the converters' import tests: a survey "T" of a new survey dataset in a
// projected system (UTM 32N), in metres or feet, and the points merged into it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "gdb/WorkspaceInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace survey::converters::testing {

// UTM 32N, in feet on request.
inline com::ComPtr<ISpatialReference> Utm32North(bool feet = false) {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> projected;
  EXPECT_EQ(factory->CreateProjectedCoordinateSystem(32632, projected.ReleaseAndGetAddressOf()),
            S_OK);
  if (feet) {
    com::ComPtr<IUnit> foot;
    EXPECT_EQ(factory->CreateUnit(geometry::kUnitFoot, foot.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(projected.As<IProjectedCoordinateSystem2>()->SetUnits(foot.As<ILinearUnit>().Get(),
                                                                    nullptr),
              S_OK);
  }
  return projected.As<ISpatialReference>();
}

// The survey "T" of a new survey dataset `name` of the workspace, in `reference`.
inline com::ComPtr<ISurvey> NewTargetSurvey(IDataWorkspace* workspace, const std::string& name,
                                            ISpatialReference* reference) {
  auto dataset = surveycore::CreateSurveyDataset(workspace, name, reference);
  com::ComPtr<ISurvey> survey;
  EXPECT_EQ(dataset->CreateSurvey("T", "Target", survey.ReleaseAndGetAddressOf()), S_OK);
  return survey;
}

// The number of points stored in the survey dataset of `target`; -1 when it has no point class.
inline int32_t StoredSurveyPointCount(ISurvey* target) {
  com::ComPtr<ISurveyDataset> dataset;
  com::ComPtr<IEnumSurveyClass> classes;
  com::ComPtr<ISurveyClass> pointClass;
  com::ComPtr<IEnumSurveyObject> stored;
  if (FAILED(target->SurveyDataset(dataset.ReleaseAndGetAddressOf())) ||
      FAILED(dataset.As<ISurveyClassContainer>()->ClassesOfKind(
          surveycore::kSurveyPointKind, classes.ReleaseAndGetAddressOf())) ||
      classes->Next(pointClass.ReleaseAndGetAddressOf()) != S_OK ||
      FAILED(pointClass->Objects(nullptr, stored.ReleaseAndGetAddressOf())))
    return -1;
  int32_t count = 0;
  for (com::ComPtr<ISurveyObject> point; stored->Next(point.ReleaseAndGetAddressOf()) == S_OK;)
    ++count;
  return count;
}

}  // namespace survey::converters::testing
