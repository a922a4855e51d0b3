/*
 * Tests the list entries that stand for builder rules and algorithms, and the helper that gets
 * such an entry back from a variant. The recording rule below counts the settings it is handed,
 * which shows when a proxy passes them on and when it merely stores them.
 */
#include "foundation/BuilderRuleProxy.h"

#include <gtest/gtest.h>

#include "com/ComError.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/ListEntry.h"

namespace designer {
namespace {

// A rule bound to a diagram class, recording the settings it is handed.
class RecordingRule : public com::ComObject<IVxBuilderRule> {
 public:
  HRESULT Name(com::Bstr* name) override { return Text(name, "Reduction"); }
  HRESULT Description(com::Bstr* description) override { return Text(description, "Reduces"); }
  HRESULT DiagramClass(IUnknown** diagramClass) override {
    *diagramClass = boundClass.Get();
    // The caller receives its own reference, as COM out parameters require, so boundClass must
    // gain one here.
    if (boundClass) boundClass->AddRef();
    return S_OK;
  }
  HRESULT PropertySet(IPropertySet** settings) override {
    *settings = nullptr;
    // A success code with a null set: this rule offers no settings of its own.
    return S_FALSE;
  }
  // Keeps both arguments, so a test can check which objects arrived as well as how often.
  HRESULT ApplyPropertySet(IUnknown* diagramClass, IPropertySet* settings) override {
    appliedClass = diagramClass;
    applied = settings;
    ++applications;
    return S_OK;
  }

  com::ComPtr<IUnknown> boundClass;
  com::ComPtr<IUnknown> appliedClass;
  com::ComPtr<IPropertySet> applied;
  int applications = 0;

 private:
  static HRESULT Text(com::Bstr* out, const char* text) {
    *out = com::Bstr(text);
    return S_OK;
  }
};

// Creates a COM object and records a test failure if that does not succeed.
template <class T>
com::ComPtr<T> Make() {
  com::ComPtr<T> made;
  EXPECT_EQ(com::MakeObject(&made), S_OK);
  return made;
}

TEST(BuilderRuleProxy, a_new_entry_is_active_with_an_empty_set_and_no_rule) {
  auto entry = Make<BuilderRuleProxy>();
  EXPECT_TRUE(entry->IsActive());
  EXPECT_FALSE(entry->SchematicRule());
  ASSERT_TRUE(entry->PropertySet());
  // Starts at -1 so that a call that never writes the count cannot pass as 0.
  LONG count = -1;
  entry->PropertySet()->Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(entry->Name(), "");
  EXPECT_EQ(entry->Description(), "");
}

TEST(BuilderRuleProxy, settings_reach_the_rule_with_its_diagram_class_only_when_set_after_it) {
  auto entry = Make<BuilderRuleProxy>();
  auto settings = Make<com::PropertySet>();
  // No rule is set yet, so the entry can only store these settings.
  entry->SetPropertySet(settings.Get());
  EXPECT_EQ(entry->PropertySet().Get(), settings.Get());

  auto rule = Make<RecordingRule>();
  // Any COM object will do as the diagram class, since only its identity is compared.
  rule->boundClass = Make<com::PropertySet>();
  entry->SetSchematicRule(rule.Get());
  EXPECT_EQ(rule->applications, 0);  // setting the rule only stores it
  EXPECT_EQ(entry->Name(), "Reduction");
  EXPECT_EQ(entry->Description(), "Reduces");

  // The same set is assigned again: the assignment itself hands it to the rule, even though the
  // set has not changed.
  entry->SetPropertySet(settings.Get());
  EXPECT_EQ(rule->applications, 1);
  // The cast picks the interface the rule received, so the two pointers can be compared.
  EXPECT_EQ(rule->applied.Get(), static_cast<IPropertySet*>(settings.Get()));
  EXPECT_EQ(rule->appliedClass.Get(), rule->boundClass.Get());
}

TEST(BuilderAlgoProxy, a_new_entry_is_empty_and_its_name_stays_empty) {
  auto entry = Make<BuilderAlgoProxy>();
  EXPECT_FALSE(entry->Enabled());
  EXPECT_FALSE(entry->Overridable());
  EXPECT_EQ(entry->AlgoCLSID(), "");
  ASSERT_TRUE(entry->PropertySet());
  // A name written into the settings must not show up as the entry's own name.
  entry->PropertySet()->SetValue("AlgoName", com::Variant("Tree"));
  EXPECT_EQ(entry->Name(), "");
  EXPECT_EQ(entry->Description(), "");
}

// An entry of the other type and a plain text both give null instead of an exception, so callers
// can test the result.
TEST(ListEntry, an_entry_comes_back_from_a_list_item_and_nothing_else_does) {
  auto rule = Make<BuilderRuleProxy>();
  auto algo = Make<BuilderAlgoProxy>();
  EXPECT_EQ(EntryFrom<BuilderRuleProxy>(com::Variant(rule)).Get(), rule.Get());
  EXPECT_FALSE(EntryFrom<BuilderRuleProxy>(com::Variant(algo)));
  EXPECT_FALSE(EntryFrom<BuilderAlgoProxy>(com::Variant("text")));
}

}  // namespace
}  // namespace designer
