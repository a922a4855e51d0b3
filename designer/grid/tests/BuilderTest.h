// BuilderTest: what the tests of builders, rules and layout algorithms share: a registry of
// their own with the model's components, the string table, recorded boxes and a project with
// a diagram type that is the program's project.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Application.h"
#include "ui/Recorder.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace designer::testing {

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    Start::Reset();
    PlexisUtil::ResetBuilderLists();
    com::ComPtr<Resource> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    Start::Program().g_oResource = resource;
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &project_), S_OK);
    ASSERT_EQ(project_.As<IVxProjectEdit>()->NewProject(), S_OK);
    Start::Program().g_oProject = project_;
    diagramType_ = NewDiagramType("Feeders");
  }
  void TearDown() override {
    com::testing::ClearFailures();
    PlexisUtil::ResetBuilderLists();
    project_->Close();
    Start::Reset();
    ui::App().Reset();
  }

  com::ComPtr<IVxDiagramType> NewDiagramType(const std::string& name) {
    com::ComPtr<IVxDiagramType> made;
    EXPECT_EQ(project_.As<IVxProjectEdit>()->CreateDiagramType(com::Bstr(name), nullptr,
                                                               made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  win::testing::ScopedRegistryRoot root_;
  com::ComPtr<IVxProject> project_;
  com::ComPtr<IVxDiagramType> diagramType_;
};

}  // namespace designer::testing
