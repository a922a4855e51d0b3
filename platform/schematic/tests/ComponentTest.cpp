/*
 * Checks the registered builders and rule types as a host program would meet them: found through
 * their component category, created one by one and asked for optional interfaces. Registration
 * goes into a scoped registry root, and the order of registration is the order in which the
 * classes are walked, so tests pick components by position. Further tests follow property sets in
 * and out of builders and rules, to pin down which sets are copies and which are live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/Persist.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Components.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

using com::ComPtr;

// root_ is a member and so is constructed before SetUp runs; the registration therefore lands in
// the scoped root.
class Components : public ::testing::Test {
 protected:
  void SetUp() override { schematic::RegisterComponents(); }

  // Makes one object of each class in the category and returns them in the enumerator's order, as
  // interface `I`.
  template <class I>
  static std::vector<ComPtr<I>> Walk(REFCATID category) {
    std::vector<ComPtr<I>> out;
    com::CategoryClassEnumerator classes(category);
    ComPtr<I> next;
    while (classes.CreateNext(&next)) out.push_back(next);
    return out;
  }
  // Compares values as text whatever their type, so the number 2.0 reads "2" and a true Boolean
  // reads "-1".
  static std::string Text(IPropertySet* set, const char* name) {
    com::Variant value;
    EXPECT_EQ(S_OK, set->GetValue(name, &value));
    return com::ToText(value);
  }

  win::testing::ScopedRegistryRoot root_;
};

TEST_F(Components, builders_come_in_registration_order_with_their_class_ids) {
  // SetUp has registered everything once already. If a second run added entries, the list of names
  // below would be longer than four.
  schematic::RegisterComponents();  // again: nothing doubles
  std::vector<std::string> names, ids;
  for (auto& builder : Walk<IVxBuilder>(schematic::kCatidBuilders)) {
    com::Bstr name;
    ASSERT_EQ(S_OK, builder->Name(&name));
    ComPtr<IClassIdentifier> id;
    ASSERT_EQ(S_OK, builder->ClassID(id.ReleaseAndGetAddressOf()));
    com::Variant value;
    ASSERT_EQ(S_OK, id->Value(&value));
    names.push_back(name.str());
    ids.push_back(com::ToText(value));
  }
  EXPECT_EQ((std::vector<std::string>{"Geometric Network Builder", "Network Dataset Builder",
                                      "Standard Builder", "Query Builder"}),
            names);
  // Names and ids are gathered in the same loop, so ids[0] belongs to the Geometric Network
  // Builder.
  EXPECT_EQ("{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}", ids[0]);
  EXPECT_EQ("{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}", ids[1]);
  EXPECT_EQ("{54F59A65-E433-40D5-9AED-EEB956F915E3}", ids[2]);
}

TEST_F(Components, builders_say_whether_they_create_element_types_by_their_own_interface) {
  auto builders = Walk<IVxBuilder>(schematic::kCatidBuilders);
  ASSERT_EQ(4u, builders.size());
  VARIANT_BOOL creates = VARIANT_FALSE;
  // The same question is put through a different interface for each builder: IVxBuilderKindD for
  // the first, IVxBuilderOptions for the second. A caller must try both.
  ASSERT_EQ(S_OK, builders[0].As<IVxBuilderKindD>()->CreatesElementTypes(&creates));
  EXPECT_EQ(VARIANT_TRUE, creates);
  // As gives a null pointer for an interface the object lacks, so these checks test for its
  // absence.
  EXPECT_FALSE(builders[0].As<IVxBuilderOptions>());
  ASSERT_EQ(S_OK, builders[1].As<IVxBuilderOptions>()->CreatesElementTypes(&creates));
  EXPECT_EQ(VARIANT_FALSE, creates);
  EXPECT_TRUE(builders[2].As<IVxBuilderKindC>());
  // The Standard and Query builders have neither interface, so they cannot be asked this way.
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_FALSE(builders[i].As<IVxBuilderKindD>());
    EXPECT_FALSE(builders[i].As<IVxBuilderOptions>());
  }

  // Settings handed to the builder overlay its defaults; switching auto-creation on.
  auto settings = builders[1].As<IVxDiagramTypeBuilder>();
  ComPtr<IPropertySet> given;
  ASSERT_EQ(S_OK, com::CreateObject(com::PropertySet::kClsid, &given));
  // Only this one setting is given. The second builder answered false before and must answer true
  // after it.
  given->SetValue("AutoCreateElementTypes", com::Variant(true));
  ASSERT_EQ(S_OK, settings->SetPropertySet(given.Get()));
  ASSERT_EQ(S_OK, builders[1].As<IVxBuilderOptions>()->CreatesElementTypes(&creates));
  EXPECT_EQ(VARIANT_TRUE, creates);
}

TEST_F(Components, a_builder_keeps_its_own_copy_of_the_settings_it_is_given) {
  ComPtr<IVxDiagramTypeBuilder> builder;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidGeometricNetworkBuilder, &builder));
  ComPtr<IPropertySet> given;
  ASSERT_EQ(S_OK, com::CreateObject(com::PropertySet::kClsid, &given));
  given->SetValue("SnapTolerance", com::Variant(2.0));
  ASSERT_EQ(S_OK, builder->SetPropertySet(given.Get()));

  ComPtr<IPropertySet> held;
  ASSERT_EQ(S_OK, builder->PropertySet(held.ReleaseAndGetAddressOf()));
  EXPECT_EQ("2", Text(held.Get(), "SnapTolerance"));
  // True is stored as VARIANT_TRUE, which is -1. The setting was not given, so its presence shows
  // that the defaults fill the gaps.
  EXPECT_EQ("-1", Text(held.Get(), "AutoCreateElementTypes"));  // a default
  // Changing the set read from the builder must not reach the caller's: `given` still says 2 after
  // 9 is written here.
  held->SetValue("SnapTolerance", com::Variant(9.0));
  EXPECT_EQ("2", Text(given.Get(), "SnapTolerance"));

  ComPtr<IPropertySet> defaults;
  ASSERT_EQ(S_OK, builder->DefaultPropertySet(defaults.ReleaseAndGetAddressOf()));
  // The defaults stay at 0.5 although the builder was given 2, so they are not overwritten by its
  // settings.
  EXPECT_EQ("0.5", Text(defaults.Get(), "SnapTolerance"));

  // Only a stored diagram class is accepted.
  EXPECT_EQ(E_INVALIDARG, builder->SetDiagramClass(given.Get()));
  ComPtr<IUnknown> diagramClass;
  EXPECT_EQ(S_FALSE, builder->DiagramClass(diagramClass.ReleaseAndGetAddressOf()));
}

TEST_F(Components, rule_types_come_in_order_and_test_their_builders) {
  auto rules = Walk<IVxBuilderRule>(schematic::kCatidRuleTypes);
  ASSERT_EQ(2u, rules.size());
  com::Bstr name;
  rules[0]->Name(&name);
  EXPECT_EQ("Node Reduction", name.str());
  // The applicability interface is optional: the first rule type lacks it, and only the second can
  // be asked about builders.
  EXPECT_FALSE(rules[0].As<IVxRuleApplicability>());

  auto builders = Walk<IVxRuleType>(schematic::kCatidBuilders);
  auto applicability = rules[1].As<IVxRuleApplicability>();
  ASSERT_TRUE(applicability);
  std::vector<bool> applies;
  for (auto& builder : builders) {
    VARIANT_BOOL answer = VARIANT_FALSE;
    ASSERT_EQ(S_OK, applicability->Applies(builder.Get(), &answer));
    applies.push_back(answer == VARIANT_TRUE);
  }
  // The answers follow the builders' order, so the single false is the Standard Builder's.
  EXPECT_EQ((std::vector<bool>{true, true, false, true}), applies);
}

TEST_F(Components, a_rule_tells_its_class_so_it_can_be_made_again) {
  for (const CLSID& clsid :
       {schematic::kClsidNodeReductionRule, schematic::kClsidSpatialQueryRule}) {
    ComPtr<IPersist> rule;
    ASSERT_EQ(S_OK, com::CreateObject(clsid, &rule));
    // Starts from the null id, so a GetClassID that succeeded without writing anything would fail
    // the comparison.
    CLSID told = GUID_NULL;
    ASSERT_EQ(S_OK, rule->GetClassID(&told));
    EXPECT_EQ(clsid, told);
  }
}

TEST_F(Components, a_rule_describes_itself_by_the_settings_applied) {
  ComPtr<IVxBuilderRule> rule;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidNodeReductionRule, &rule));
  com::Bstr description;
  rule->Description(&description);
  EXPECT_EQ("Reduces no element type yet", description.str());

  ComPtr<IPropertySet> given;
  ASSERT_EQ(S_OK, com::CreateObject(com::PropertySet::kClsid, &given));
  given->SetValue("ElementType", com::Variant("Valve"));
  ASSERT_EQ(S_OK, rule->ApplyPropertySet(nullptr, given.Get()));
  rule->Description(&description);
  EXPECT_EQ("Reduces the nodes of 'Valve'", description.str());

  // Editing the rule's own set changes the rule, not the set given.
  ComPtr<IPropertySet> own;
  // This set is live, unlike the one a builder hands out: writing "Pump" changes the description
  // with no further ApplyPropertySet. The caller's set still says "Valve".
  ASSERT_EQ(S_OK, rule->PropertySet(own.ReleaseAndGetAddressOf()));
  own->SetValue("ElementType", com::Variant("Pump"));
  rule->Description(&description);
  EXPECT_EQ("Reduces the nodes of 'Pump'", description.str());
  EXPECT_EQ("Valve", Text(given.Get(), "ElementType"));

  // Null was accepted as the first argument above, but a property set there is refused. The
  // refusal must leave the settings alone, so the description still names 'Pump' and not the
  // 'Valve' of `given`.
  EXPECT_EQ(E_INVALIDARG, rule->ApplyPropertySet(given.Get(), given.Get()));
  rule->Description(&description);
  EXPECT_EQ("Reduces the nodes of 'Pump'", description.str());
}

}  // namespace
