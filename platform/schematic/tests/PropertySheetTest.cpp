#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Components.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PropertySheet.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

using com::ComPtr;

constexpr char kBuilderPages[] = "{8877568E-4C6F-4F54-8035-7C1E0162BC92}";
constexpr char kRulePages[] = "{AF04CE4A-FF08-43EB-9FB7-4A25452EFA53}";

class PropertySheets : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    schematic::RegisterComponents();
  }
  void TearDown() override { ui::App().Reset(); }

  // A sheet of one page category.
  static ComPtr<IPropertySheet> Sheet(const char* category) {
    ComPtr<IClassIdentifier> id;
    EXPECT_EQ(S_OK, com::CreateObject(com::ClassIdentifier::kClsid, &id));
    EXPECT_EQ(S_OK, id->SetValue(com::Variant(category)));
    ComPtr<IPropertySheet> sheet;
    EXPECT_EQ(S_OK, com::CreateObject(ui::kClsidPropertySheet, &sheet));
    EXPECT_EQ(S_OK, sheet->AddCategoryID(id.Get()));
    return sheet;
  }
  // Shows the sheet of one page category for one object, as the diagram type panel does.
  static bool Edit(const char* category, const char* title, IUnknown* object) {
    ComPtr<IPropertySheet> sheet = Sheet(category);
    EXPECT_EQ(S_OK, sheet->SetTitle(title));
    ComPtr<IObjectSet> objects;
    EXPECT_EQ(S_OK, com::CreateObject(ui::kClsidObjectSet, &objects));
    EXPECT_EQ(S_OK, objects->Add(object));
    VARIANT_BOOL accepted = VARIANT_FALSE;
    EXPECT_EQ(S_OK, sheet->EditProperties(objects.Get(), 0, &accepted));
    return accepted == VARIANT_TRUE;
  }
  static com::Variant Setting(IPropertySet* settings, const char* name) {
    com::Variant value;
    EXPECT_EQ(S_OK, settings->GetValue(name, &value));
    return value;
  }

  win::testing::ScopedRegistryRoot root_;
};

TEST_F(PropertySheets, a_builder_sheet_with_two_pages_is_shown_modally_and_answered_by_the_script) {
  ComPtr<IVxDiagramTypeBuilder> builder;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidGeometricNetworkBuilder, &builder));
  std::vector<std::string> tabs;
  std::string caption;
  ui::Script().QueueAction("PropertySheet", [&](ui::Form& form) {
    caption = form.Caption();
    auto* pages = dynamic_cast<ui::TabStrip*>(form.FindControl("tabPages"));
    for (int32_t i = 1; i <= pages->TabList().Count(); ++i)
      tabs.push_back(pages->TabList().Item(i).Caption());
    EXPECT_TRUE(form.IsModal());
  });
  ui::Script().QueueAction("PropertySheet", ui::act::Type("SnapTolerance", "2.5"));
  ui::Script().QueueAction("PropertySheet", [](ui::Form& form) {
    dynamic_cast<ui::TabStrip*>(form.FindControl("tabPages"))->SelectIndex(2);
  });
  ui::Script().QueueAction("PropertySheet", ui::act::Type("AutoCreateElementTypes", "False"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdOK"));

  EXPECT_TRUE(Edit(kBuilderPages, "Schematic Builder Properties", builder.Get()));
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ("Schematic Builder Properties", caption);
  EXPECT_EQ((std::vector<std::string>{"General", "Element Types"}), tabs);
  ComPtr<IPropertySet> settings;
  ASSERT_EQ(S_OK, builder->PropertySet(settings.ReleaseAndGetAddressOf()));
  EXPECT_EQ(com::Variant(2.5), Setting(settings.Get(), "SnapTolerance"));
  EXPECT_EQ(com::Variant(false), Setting(settings.Get(), "AutoCreateElementTypes"));
}

TEST_F(PropertySheets, a_cancelled_or_unanswered_sheet_changes_nothing) {
  ComPtr<IVxBuilderRule> rule;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidSpatialQueryRule, &rule));
  ui::Script().QueueAction("PropertySheet", ui::act::Type("Distance", "99"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdCancel"));
  EXPECT_FALSE(Edit(kRulePages, "Rule Properties", rule.Get()));

  EXPECT_FALSE(Edit(kRulePages, "Rule Properties", rule.Get()));
  EXPECT_EQ((std::vector<std::string>{"PropertySheet"}), ui::Records().unansweredForms);
  ComPtr<IPropertySet> settings;
  ASSERT_EQ(S_OK, rule->PropertySet(settings.ReleaseAndGetAddressOf()));
  EXPECT_EQ(com::Variant(10.0), Setting(settings.Get(), "Distance"));
}

TEST_F(PropertySheets, a_text_that_does_not_fit_its_setting_fails_and_changes_nothing) {
  ComPtr<IVxBuilderRule> rule;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidSpatialQueryRule, &rule));
  ui::Script().QueueAction("PropertySheet", ui::act::Type("ElementType", "Valve"));
  ui::Script().QueueAction("PropertySheet", ui::act::Type("Distance", "far"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdOK"));
  ComPtr<IClassIdentifier> id;
  ASSERT_EQ(S_OK, com::CreateObject(com::ClassIdentifier::kClsid, &id));
  ASSERT_EQ(S_OK, id->SetValue(com::Variant(kRulePages)));
  ComPtr<IPropertySheet> sheet;
  ASSERT_EQ(S_OK, com::CreateObject(ui::kClsidPropertySheet, &sheet));
  ASSERT_EQ(S_OK, sheet->AddCategoryID(id.Get()));
  ComPtr<IObjectSet> objects;
  ASSERT_EQ(S_OK, com::CreateObject(ui::kClsidObjectSet, &objects));
  ASSERT_EQ(S_OK, objects->Add(rule.Get()));
  VARIANT_BOOL accepted = VARIANT_TRUE;
  EXPECT_EQ(E_INVALIDARG, sheet->EditProperties(objects.Get(), 0, &accepted));
  EXPECT_EQ(VARIANT_FALSE, accepted);
  com::Bstr description;
  rule->Description(&description);
  EXPECT_EQ("Adds the elements within 10", description.str());
}

TEST_F(PropertySheets, without_a_page_for_the_objects_nothing_is_shown) {
  // Builder pages do not edit rules, nor rule pages a property set.
  ComPtr<IVxBuilderRule> rule;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidNodeReductionRule, &rule));
  EXPECT_FALSE(Edit(kBuilderPages, "Schematic Builder Properties", rule.Get()));
  ComPtr<IPropertySet> set;
  ASSERT_EQ(S_OK, com::CreateObject(com::PropertySet::kClsid, &set));
  EXPECT_FALSE(Edit(kRulePages, "Rule Properties", set.Get()));
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(PropertySheets, pages_exist_where_a_page_of_the_categories_applies_and_show_nothing) {
  struct Case {
    const char* category;
    CLSID object;
    bool exist;
  };
  for (const Case& c : {Case{kBuilderPages, schematic::kClsidGeometricNetworkBuilder, true},
                        Case{kBuilderPages, schematic::kClsidNodeReductionRule, false},
                        Case{kRulePages, schematic::kClsidSpatialQueryRule, true},
                        Case{kRulePages, schematic::kClsidQueryBuilder, false}}) {
    ComPtr<IUnknown> object;
    ASSERT_EQ(S_OK, com::CreateObject(c.object, &object));
    ComPtr<IObjectSet> objects;
    ASSERT_EQ(S_OK, com::CreateObject(ui::kClsidObjectSet, &objects));
    ASSERT_EQ(S_OK, objects->Add(object.Get()));
    ComPtr<IPropertySheet> sheet = Sheet(c.category);
    VARIANT_BOOL exist = VARIANT_FALSE;
    EXPECT_EQ(S_OK, sheet->PagesExist(objects.Get(), &exist));
    EXPECT_EQ(exist == VARIANT_TRUE, c.exist) << c.category;
  }
  EXPECT_TRUE(ui::Records().propertySheets.empty());
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(PropertySheets, a_shown_sheet_is_owned_by_the_form_of_the_handle_and_recorded) {
  ui::Form owner("Owner");
  owner.Show();
  ui::Form* sheetOwner = nullptr;
  ui::Script().QueueAction("PropertySheet", [&](ui::Form& form) { sheetOwner = form.Owner(); });
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdCancel"));
  ComPtr<IVxDiagramTypeBuilder> builder;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidGeometricNetworkBuilder, &builder));
  ComPtr<IObjectSet> objects;
  ASSERT_EQ(S_OK, com::CreateObject(ui::kClsidObjectSet, &objects));
  ASSERT_EQ(S_OK, objects->Add(builder.Get()));
  ComPtr<IPropertySheet> sheet = Sheet(kBuilderPages);
  ASSERT_EQ(S_OK, sheet->SetTitle("Builder"));
  ASSERT_EQ(S_OK, sheet->SetFirstDisplayOption(VARIANT_TRUE));
  ASSERT_EQ(S_OK, sheet->SetSecondDisplayOption(VARIANT_FALSE));
  VARIANT_BOOL accepted = VARIANT_TRUE;
  ASSERT_EQ(S_OK, sheet->EditProperties(objects.Get(), owner.hWnd(), &accepted));

  EXPECT_EQ(VARIANT_FALSE, accepted);
  EXPECT_EQ(&owner, sheetOwner);
  ASSERT_EQ(1u, ui::Records().propertySheets.size());
  const ui::PropertySheetRecord& shown = ui::Records().propertySheets[0];
  EXPECT_EQ("Builder", shown.title);
  EXPECT_EQ((std::vector<std::string>{kBuilderPages}), shown.categories);
  EXPECT_TRUE(shown.firstDisplayOption);
  EXPECT_FALSE(shown.secondDisplayOption);
  EXPECT_EQ(owner.hWnd(), shown.owner);
  EXPECT_FALSE(shown.accepted);
}

}  // namespace
