// GridTest: a fresh toolkit, font table and string service per test, the application object's
// fake and a project, and the rows of the test panel that the controller's tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/ClassRegistry.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/testing/TestPanel.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "testing/FakeVxo.h"
#include "ui/Application.h"

namespace designer::testing {

// Grid rows of the "General" tab, as laid out (the policy hides "Hidden").
inline constexpr int32_t kDefinitionRow = 0;
inline constexpr int32_t kNameRow = 1;
inline constexpr int32_t kCaptionRow = 2;
inline constexpr int32_t kKindRow = 3;
inline constexpr int32_t kLayerRow = 4;
inline constexpr int32_t kQueryRow = 5;
inline constexpr int32_t kPathRow = 6;
inline constexpr int32_t kSizeRow = 7;

inline std::vector<TestTab> SampleTabs() {
  return {
      {"General",
       {
           Section("Definition"),
           Value("Name", "Pump", Editor::Ascii),
           Value("Caption", "Pump station", Editor::Unicode),
           Value("Kind", "Node", Editor::List, {"Link", "Node", "Sub-link"}),
           Value("Layer", "Roads", Editor::Edit, {"Rivers", "Roads"}),
           WithButton(Value("Query", "SELECT")),
           Value("Hidden", "x", Editor::Ascii),
           WithButton(Value("Path", "/data", Editor::Ascii)),
           Value("Size", "12", Editor::Ascii),
       }},
      {"Other", {Value("Other", "1", Editor::Ascii)}},
  };
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    schematic::testing::ClearFonts();
    // The controller reads its row labels from the string service.
    com::ComPtr<Resource> service;
    ASSERT_EQ(S_OK, com::MakeObject(&service));
    Start::Program().g_oResource = service;
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  }
  void TearDown() override {
    Start::Reset();
    ui::App().Reset();
    schematic::testing::ClearFonts();
  }

  std::shared_ptr<FakeVxo> vxo = std::make_shared<FakeVxo>();
  com::ComPtr<IVxProject> project;
};

}  // namespace designer::testing
