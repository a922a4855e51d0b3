/*
 * Checks how PlexisUtil lists builders and rule types, fills combo boxes with them and answers
 * questions about the builder a diagram type uses. The fill and load calls leave their results in
 * the static lists m_colBuilders and m_colRuleTypes, and the lookups by index read those, so the
 * order of calls in a test matters. Failures are injected by call name and then observed twice: in
 * the recorded message boxes and in what the lists still hold.
 */
#include "BuilderTest.h"
#include "com/ClassIdentifier.h"
#include "grid/PlexisUtil.h"
#include "testing/TestComponents.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"

namespace designer {
namespace {

using testing::BuilderTest;

class PlexisUtilBuildersTest : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    schematic::RegisterComponents();
  }
  // Runs after each test, although just one of them registers the lower-case builder.
  void TearDown() override {
    testing::RevokeLowerCaseBuilder();
    BuilderTest::TearDown();
  }

  // A failed ASSERT in here ends the helper but not the calling test.
  void UseBuilder(IVxDiagramType* diagramType, const CLSID& builder) {
    com::ComPtr<com::ClassIdentifier> clsid;
    ASSERT_EQ(com::MakeObject(&clsid), S_OK);
    ASSERT_EQ(clsid->SetGuid(builder, 0), S_OK);
    PlexisUtil::SetBuilderCLSID(diagramType, clsid.Get());
  }
  // Each item reads "text=item data". The item data is the number that the lookups by index
  // accept.
  std::vector<std::string> Items(const ui::ComboBox& combo) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < combo.ListCount(); ++i) {
      items.push_back(combo.List(i) + "=" + std::to_string(combo.ItemData(i)));
    }
    return items;
  }
  // Reads the list loaded last, so a rule type load must have come before it.
  std::vector<std::string> RuleTypeNames() {
    std::vector<std::string> names;
    for (const auto& wrapper : *PlexisUtil::m_colRuleTypes) {
      com::Bstr name;
      wrapper->Object()->Name(&name);
      names.push_back(name.str());
    }
    return names;
  }

  // The form is declared before the combo because members are built in this order and the combo's
  // constructor takes the form.
  ui::Form form_{"frmTest"};
  ui::ComboBox combo_{form_, "cboBuilder"};
};

TEST_F(PlexisUtilBuildersTest, the_standard_only_list_leaves_out_a_fourth_and_a_lower_case_id) {
  testing::RegisterLowerCaseBuilder();
  PlexisUtil::InitCmbBuilderCLSID(combo_, true);
  EXPECT_EQ(Items(combo_),
            (std::vector<std::string>{"Geometric Network Builder=1", "Network Dataset Builder=2",
                                      "Standard Builder=3"}));
  EXPECT_EQ(PlexisUtil::m_colBuilders->size(), 3u);

  // Filling again replaces the items: the combo holds 5 afterwards, not 3 + 5. The standard
  // builders keep the numbers 1 to 3, and the others follow.
  PlexisUtil::InitCmbBuilderCLSID(combo_, false);
  EXPECT_EQ(Items(combo_).size(), 5u);
  EXPECT_EQ(Items(combo_)[3], "Query Builder=4");
  EXPECT_EQ(Items(combo_)[4], "Lower Case Builder=5");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlexisUtilBuildersTest, a_builder_is_found_by_its_item_data_only_within_the_last_fill) {
  // The builder list is static, so this holds only while no fill of an earlier test survives into
  // this one.
  EXPECT_FALSE(PlexisUtil::GetBuilderByIndex(1));  // no combo filled yet
  PlexisUtil::InitCmbBuilderCLSID(combo_, true);
  EXPECT_FALSE(PlexisUtil::GetBuilderByIndex(0));
  // Number 4 exists in the full list, but the last fill was the short one with three builders.
  EXPECT_FALSE(PlexisUtil::GetBuilderByIndex(4));
  auto third = PlexisUtil::GetBuilderByIndex(3);
  ASSERT_TRUE(third);
  com::Bstr name;
  third->Name(&name);
  EXPECT_EQ(name.str(), "Standard Builder");
}

TEST_F(PlexisUtilBuildersTest, a_failing_builder_shows_15010_and_keeps_those_added_before) {
  // The third request for a name fails, so two builders are already in the combo and in the list.
  // Both must keep them and stay in step.
  com::testing::FailCall("IVxBuilder.Name", E_FAIL, 3, 1, "The builder is gone");
  PlexisUtil::InitCmbBuilderCLSID(combo_, false);
  EXPECT_EQ(combo_.ListCount(), 2);
  EXPECT_EQ(PlexisUtil::m_colBuilders->size(), 2u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt,
            "Error initializing control 'cboBuilder'\r\n\r\nThe builder is gone");
  EXPECT_EQ(Boxes()[0].title, "PlexisUtil.InitCmbBuilderCLSID");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
}

TEST_F(PlexisUtilBuildersTest, the_builder_class_id_compares_ignoring_case) {
  // Without a builder the answer is false, not an error.
  EXPECT_FALSE(PlexisUtil::IsBuilderCLSID(diagramType_.Get(), PlexisUtil::kStandardBuilder));
  UseBuilder(diagramType_.Get(), schematic::kClsidStandardBuilder);
  EXPECT_TRUE(
      PlexisUtil::IsBuilderCLSID(diagramType_.Get(), "{54f59a65-e433-40d5-9aed-eeb956f915e3}"));
  EXPECT_FALSE(PlexisUtil::IsBuilderCLSID(diagramType_.Get(), PlexisUtil::kNetworkDatasetBuilder));
  EXPECT_FALSE(PlexisUtil::IsBuilderCLSID(nullptr, PlexisUtil::kStandardBuilder));
}

// Some builders answer yes by themselves, others go by the AutoCreateElementTypes setting, which
// counts as false when absent. The "neither" row sets it to true and still expects false, because
// that builder does not use it. A missing builder or one that cannot be created also means false.
TEST_F(PlexisUtilBuildersTest, auto_creation_is_asked_through_kind_d_then_options_then_false) {
  const struct {
    const char* name;
    std::optional<CLSID> builder;
    bool autoCreateSetting;
    bool expected;
  } cases[] = {
      {"kind D", schematic::kClsidGeometricNetworkBuilder, false, true},
      {"options, default", schematic::kClsidNetworkDatasetBuilder, false, false},
      {"options, given the setting", schematic::kClsidNetworkDatasetBuilder, true, true},
      {"neither", schematic::kClsidStandardBuilder, true, false},
      {"no builder", std::nullopt, false, false},
      {"cannot be created", com::GuidLiteral("{0C3E9A51-0000-4F68-A1C4-93E5D7F20B86}"), false,
       false},
  };
  int32_t expectedCount = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto diagramType = NewDiagramType(c.name);
    if (c.builder) UseBuilder(diagramType.Get(), *c.builder);
    if (c.autoCreateSetting) {
      auto settings = PlexisUtil::GetBuilderPropertySet(diagramType.Get());
      settings->SetValue("AutoCreateElementTypes", com::Variant(true));
      PlexisUtil::SetBuilderPropertySet(diagramType.Get(), settings.Get());
    }
    EXPECT_EQ(PlexisUtil::IsAutoCreatingDiagramType(diagramType.Get()), c.expected);
    if (c.expected) ++expectedCount;
  }
  EXPECT_FALSE(PlexisUtil::IsAutoCreatingDiagramType(nullptr));
  // Two rows expect true, so the count is 2. The fixture's own diagram type has no builder and
  // adds nothing.
  EXPECT_EQ(PlexisUtil::CountAutoCreatingDiagramTypes(), expectedCount);
}

TEST_F(PlexisUtilBuildersTest, rule_types_are_filtered_by_applicability_and_settings_stored_back) {
  PlexisUtil::LoadRuleTypes(diagramType_.Get());  // no builder: every rule type
  EXPECT_EQ(RuleTypeNames(), (std::vector<std::string>{"Node Reduction", "Spatial Query"}));

  UseBuilder(diagramType_.Get(), schematic::kClsidStandardBuilder);
  // GetRuleTypes also reloads the shared list, which is why the names read next have changed
  // without a call to LoadRuleTypes.
  EXPECT_EQ(PlexisUtil::GetRuleTypes(diagramType_.Get()).size(), 1u);
  EXPECT_EQ(RuleTypeNames(), (std::vector<std::string>{"Node Reduction"}));

  UseBuilder(diagramType_.Get(), schematic::kClsidGeometricNetworkBuilder);
  PlexisUtil::LoadRuleTypes(diagramType_.Get());
  EXPECT_EQ(RuleTypeNames().size(), 2u);
  // The builder's own settings, its defaults included, became the diagram type's.
  com::Variant tolerance;
  // The test never set SnapTolerance, so finding 0.5 proves that loading wrote the builder's
  // settings to the diagram type.
  EXPECT_EQ(
      PlexisUtil::GetBuilderPropertySet(diagramType_.Get())->GetValue("SnapTolerance", &tolerance),
      S_OK);
  EXPECT_EQ(com::ToText(tolerance), "0.5");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlexisUtilBuildersTest, a_failing_rule_type_shows_15021_and_keeps_those_added_before) {
  UseBuilder(diagramType_.Get(), schematic::kClsidGeometricNetworkBuilder);
  // The very first question about applicability fails, yet Node Reduction is in the list: it was
  // added without being asked.
  com::testing::FailCall("IVxRuleApplicability.Applies", E_FAIL, 1, -1, "No answer");
  PlexisUtil::LoadRuleTypes(diagramType_.Get());
  EXPECT_EQ(RuleTypeNames(), (std::vector<std::string>{"Node Reduction"}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "No answer");
  EXPECT_EQ(Boxes()[0].title, "Error loading rules");
}

TEST_F(PlexisUtilBuildersTest, the_rule_type_combo_uses_the_list_loaded_last) {
  PlexisUtil::InitCmbRuleType(combo_, diagramType_.Get());  // loads: none were loaded
  EXPECT_EQ(Items(combo_), (std::vector<std::string>{"Node Reduction=1", "Spatial Query=2"}));
  auto other = NewDiagramType("Other");
  UseBuilder(other.Get(), schematic::kClsidStandardBuilder);
  // The standard builder alone would leave one rule type, but the combo still gets two. To switch
  // to another diagram type, LoadRuleTypes has to be called first.
  PlexisUtil::InitCmbRuleType(combo_, other.Get());  // the loaded list, unchanged
  EXPECT_EQ(combo_.ListCount(), 2);

  auto second = PlexisUtil::GetRuleTypeByIndex(2);
  ASSERT_TRUE(second);
  // Valid numbers run from 1 to the size of the list, so 0 and 3 give null.
  EXPECT_FALSE(PlexisUtil::GetRuleTypeByIndex(0));
  EXPECT_FALSE(PlexisUtil::GetRuleTypeByIndex(3));
}

TEST_F(PlexisUtilBuildersTest, a_rule_type_whose_name_fails_is_none_with_its_box) {
  // Loaded before the failure is set up, so that the list is complete and the lookup is what meets
  // the failing call.
  PlexisUtil::LoadRuleTypes(diagramType_.Get());
  com::testing::FailCall("IVxBuilderRule.Name", E_FAIL, 1, -1, "The rule type is gone");
  EXPECT_FALSE(PlexisUtil::GetRuleTypeByIndex(1));
  ASSERT_EQ(Boxes().size(), 1u);
  // The title names the wrapper's Object and not GetRuleTypeByIndex, since the box comes from the
  // place where the name is read.
  EXPECT_EQ(Boxes()[0].title, "Unable to get object (RuleTypeWrapper.Object)");
}

}  // namespace
}  // namespace designer
