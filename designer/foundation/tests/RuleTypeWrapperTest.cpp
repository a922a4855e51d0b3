/*
 * Checks that RuleTypeWrapper hands back the rule type it was given only while that object still
 * answers calls. SetUp builds the program state with a Resource in it, each test wraps a real
 * rule, and the recorded message boxes show whether a read went wrong.
 */
#include "foundation/RuleTypeWrapper.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "schematic/Components.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"

namespace designer {
namespace {

class RuleTypeWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application and the program state are global, so both are reset before the Resource is
    // installed and again after each test.
    ui::App().Reset();
    Start::Reset();
    com::ComPtr<Resource> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    Start::Program().g_oResource = resource;
  }
  void TearDown() override {
    // An injected failure would otherwise outlive the test and break the next rule that is read.
    com::testing::ClearFailures();
    Start::Reset();
    ui::App().Reset();
  }
};

TEST_F(RuleTypeWrapperTest, a_live_rule_type_comes_back_without_a_box) {
  com::ComPtr<IVxBuilderRule> rule;
  ASSERT_EQ(com::CreateObject(schematic::kClsidNodeReductionRule, &rule), S_OK);
  com::ComPtr<RuleTypeWrapper> wrapper;
  ASSERT_EQ(com::MakeObject(&wrapper), S_OK);
  // Before SetObject the wrapper is empty, and reading it gives null.
  EXPECT_FALSE(wrapper->Object());
  wrapper->SetObject(rule.Get());
  EXPECT_EQ(wrapper->Object().Get(), rule.Get());
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

TEST_F(RuleTypeWrapperTest, a_dead_rule_type_shows_15008_at_every_read) {
  com::ComPtr<IVxBuilderRule> rule;
  ASSERT_EQ(com::CreateObject(schematic::kClsidNodeReductionRule, &rule), S_OK);
  com::ComPtr<RuleTypeWrapper> wrapper;
  ASSERT_EQ(com::MakeObject(&wrapper), S_OK);
  wrapper->SetObject(rule.Get());
  // Injected after SetObject, so the rule is stored while alive and fails only when read.
  com::testing::FailCall("IVxBuilderRule.Name", E_FAIL, 1, -1, "The rule type is gone");
  // Read twice because the failure is not remembered: each read tries the rule again and shows its
  // own box.
  EXPECT_FALSE(wrapper->Object());
  EXPECT_FALSE(wrapper->Object());
  const auto& boxes = ui::Records().messageBoxes;
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.prompt, "The rule type is gone");
    EXPECT_EQ(box.title, "Unable to get object (RuleTypeWrapper.Object)");
    EXPECT_EQ(box.icon, ui::vbExclamation);
  }
}

}  // namespace
}  // namespace designer
