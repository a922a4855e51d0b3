// RuleEditContext's field overrides: mappings of rule attributes to fields and the fields a
// combo offers for an attribute.
#include "RuleEditingFixture.h"
#include "TestRuleParts.h"
#include "gdb/Classes.h"
#include "rendula/ItemData.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"

namespace representation::testing::field_overrides_test {
namespace {

using display::MarkerLayerClass;

// Checks which fields of a feature class are offered for a rule attribute and how a mapping is
// set, read and removed. SetUp gives the feature class one field of each interesting type and a
// rule with two attributes to ask about: size_ is already mapped to a field and label_ is not. The
// tests put the rule, a selected representation or bare class attributes into a RuleEditContext,
// and the answers differ with what it was given.
class FieldOverridesTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    AddField("Width", gdb::kFieldDouble);
    AddField("Label", gdb::kFieldString);
    AddField("SmallCount", gdb::kFieldSmallInteger);
    AddField("Count", gdb::kFieldInteger);
    AddField("Ratio", gdb::kFieldSingle);
    AddField("Day", gdb::kFieldDate);
    AddField("Picture", gdb::kFieldBlob);
    // A second representation class on the same feature class brings further fields of its own,
    // which must not be offered either.
    ComPtr<IRepresentationClass> second;
    ASSERT_EQ(gdb_.Extension()->CreateRepresentationClass(gdb_.Parcels().Get(), com::Bstr("Second"),
                                                          second.ReleaseAndGetAddressOf()),
              S_OK);
    ruleId_ = gdb_.AddMarkerRule("Corner");
    rule_ = Rule(ruleId_);
    ComPtr<AllTypesEffect> label;
    ASSERT_EQ(com::MakeObject(&label), S_OK);
    allTypes_ = label;
    // The effect is inserted before size_ and label_ are filled in, so both owners belong to the
    // same rule.
    ASSERT_EQ(rule_.As<IGeometricEffects>()->InsertEffect(0, label.Get()), S_OK);
    size_.owner = gdb_.FirstLayerOf(ruleId_);
    size_.attributeId = MarkerLayerClass::kSize;
    label_.owner = label;
    label_.attributeId = AllTypesEffect::kText;
    // Mapped in capitals while the field is called "Width", so that the tests can tell whether
    // case matters.
    ASSERT_EQ(rule_.As<IGraphicAttributeMappings>()->SetMapping(size_.owner.Get(),
                                                                size_.attributeId, "WIDTH"),
              S_OK);
  }

  void AddField(const char* name, int32_t type) {
    auto field = CreateForTest<IFieldEdit>(gdb::kClsidField);
    field->SetName(name);
    field->SetType(type);
    ASSERT_EQ(gdb_.Parcels()->AddField(field.As<IField>().Get()), S_OK);
  }

  // The combo's entries, the selected one marked with '>'.
  std::vector<std::string> Offered(const RuleEditContext& context, const ItemData& item) {
    // The combo is shared by all calls. The exact lists expected below hold only if filling it
    // replaces the earlier entries.
    context.FillComboBoxWithFieldsNames(&item, &combo_);
    std::vector<std::string> entries;
    for (int32_t i = 0; i < combo_.ListCount(); ++i)
      entries.push_back((i == combo_.ListIndex() ? ">" : "") + combo_.List(i));
    return entries;
  }

  LONG ruleId_ = 0;
  ComPtr<IRepresentationRule> rule_;
  ItemData size_, label_;
  ComPtr<IGraphicAttributes> allTypes_;
  ui::Form form_{"frmFields"};
  ui::ComboBox combo_{form_, "cboFields", ui::vbComboDropDownList};
};

TEST_F(FieldOverridesTest, a_combo_offers_the_editable_fields_that_suit_the_attribute) {
  RuleEditContext context;
  // Given the representation class, the context can reach the feature class and its fields.
  context.Init(gdb_.RepClass().Get(), rule_.Get());
  // Rule-id and override fields of both classes are never offered; the mapped field is
  // selected whatever its case.
  EXPECT_EQ(Offered(context, size_),
            (std::vector<std::string>{"<Override Field>", ">Width", "Ratio"}));
  // Only the string field suits a text. Without a mapping, the first entry is the selected one.
  EXPECT_EQ(Offered(context, label_), (std::vector<std::string>{">"
                                                                "<Override Field>",
                                                                "Label"}));
  std::string name;
  // The name comes back as it was stored in the mapping, not as the field spells it.
  context.GetFieldName(&size_, name);
  EXPECT_EQ(name, "WIDTH");
  context.GetFieldName(&label_, name);
  EXPECT_EQ(name, "<Override Field>");
  EXPECT_TRUE(context.IsPluggedToField(&size_));
  EXPECT_FALSE(context.IsPluggedToField(&label_));

  // Without feature class nothing is offered.
  context.Init(rule_.Get(), 4);
  // Even the "<Override Field>" entry is missing, so the combo is quite empty.
  EXPECT_TRUE(Offered(context, size_).empty());
}

TEST_F(FieldOverridesTest, each_attribute_type_is_offered_the_field_types_that_hold_it) {
  RuleEditContext context;
  context.Init(gdb_.RepClass().Get(), rule_.Get());
  // The first entry, marked as selected because none of these attributes is mapped.
  const std::string none =
      ">"
      "<Override Field>";
  using Names = std::vector<std::string>;
  // The override fields are blobs too, but never offered.
  const Names offered[] = {{none, "Label", "SmallCount", "Count"},
                           {none, "SmallCount", "Count"},
                           {none, "SmallCount", "Count"},
                           {none, "Width", "Ratio"},
                           {none, "Width", "Ratio"},
                           {none, "Label"},
                           {none, "Picture"},
                           {none, "Picture"},
                           {none, "Label"}};
  for (LONG code = 0; code <= 8; ++code) {
    ItemData item;
    item.owner = allTypes_;
    // The attributes of the effect are numbered from 1 and the type codes from 0. Code 3 is
    // attribute 4, a floating-point size, and is offered Width and Ratio. The date field Day suits
    // none of the nine.
    item.attributeId = code + 1;
    EXPECT_EQ(Offered(context, item), offered[code]) << code;
  }
}

TEST_F(FieldOverridesTest, mapping_a_rule_attribute_is_one_operation_and_an_empty_name_unmaps) {
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId_);
  // Editing is started before the mappings change, so that each change can be recorded as an
  // operation.
  StartEditing();
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({representation}).Get());
  context.SetFieldOverride(&label_, "Label");
  EXPECT_TRUE(context.IsPluggedToField(&label_));
  context.SetFieldOverride(&label_, "");
  EXPECT_FALSE(context.IsPluggedToField(&label_));
  // Setting and removing the mapping count as one operation each.
  EXPECT_EQ(Operations(), (std::vector<std::string>(2, "Modify representation")));

  // Class attributes without rule take the mapping themselves, outside any operation.
  ComPtr<IGraphicAttributes> classAttributes;
  gdb_.RepClass()->ClassAttributes(classAttributes.ReleaseAndGetAddressOf());
  ItemData visible;
  visible.owner = classAttributes;
  visible.attributeId = 1;
  // This context has a feature class and attributes but no rule, so the mapping is kept by the
  // attributes themselves.
  context.Init(gdb_.Parcels().Get(), classAttributes.Get());
  context.SetFieldOverride(&visible, "Label");
  std::string name;
  context.GetFieldName(&visible, name);
  EXPECT_EQ(name, "Label");
  EXPECT_FALSE(context.IsPluggedToField(&visible));  // only a rule's attributes are plugged
  // Still the two operations from before, so the last mapping added none.
  EXPECT_EQ(Operations().size(), 2u);
}

}  // namespace
}  // namespace representation::testing::field_overrides_test
