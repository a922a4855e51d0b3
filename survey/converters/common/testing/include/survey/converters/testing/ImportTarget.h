// The target of the converters' import tests: a survey "T" of a new survey dataset in a
// projected system (UTM 32N), in metres or feet.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "gdb/WorkspaceInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/SurveyDataset.h"
#include "surveycore/SurveyDatasetInterfaces.h"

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

}  // namespace survey::converters::testing
