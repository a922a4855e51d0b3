/*
 * Checks how PlexisUtil copies schematic types: CopyDiagramType makes a new named diagram type
 * from a source, and CopyObjectType makes an existing target match a source of the same kind. The
 * tests build types through the project's editing interface, run the copy, then read the result
 * back through the attribute, property and association interfaces. Messages shown to the user are
 * collected by Boxes(), so a test can tell a reported failure from a silent one or from a thrown
 * ComError. Failure injection lives outside the fixtures and is therefore reset around each test.
 * The second fixture adds a fully furnished element type as the source for the element copies.
 */
#include "grid/PlexisUtilCopies.h"

#include <set>
#include <string>
#include <vector>

#include "BuilderTest.h"
#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/PropertySet.h"
#include "grid/PlexisUtil.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserDataKey.h"

namespace designer {
namespace {

using testing::BuilderTest;

template <class I>
com::ComPtr<I> KindOf(IVxAttribute* attribute) {
  com::ComPtr<I> kind;
  EXPECT_EQ(S_OK, attribute->QueryInterface(I::kIid, kind.ReleaseAndGetVoidAddress()));
  return kind;
}

class PlexisUtilCopiesTest : public BuilderTest {
 protected:
  // The base runs first because edit_ is queried from the inherited project_, which must exist by
  // then. edit_ and project_ are two interfaces of one object, so what is made through one is seen
  // through the other.
  void SetUp() override {
    BuilderTest::SetUp();
    schematic::RegisterComponents();
    com::testing::ResetCreationFailures();
    edit_ = project_.As<IVxProjectEdit>();
  }
  // The reset comes before the base clean-up and is not left to the next SetUp alone: there the
  // base part runs ahead of the reset, so a creation failure injected by one test would still
  // stand while the next one is being set up.
  void TearDown() override {
    com::testing::ResetCreationFailures();
    BuilderTest::TearDown();
  }

  // Gives the diagram type a builder class id and a builder property set, the two named values
  // whose copying is tested below. A failed ASSERT leaves this helper but not the calling test,
  // which carries on.
  void UseBuilder(IVxDiagramType* diagramType, const CLSID& builder) {
    com::ComPtr<com::ClassIdentifier> clsid;
    ASSERT_EQ(S_OK, com::MakeObject(&clsid));
    ASSERT_EQ(S_OK, clsid->SetGuid(builder, 0));
    PlexisUtil::SetBuilderCLSID(diagramType, clsid.Get());
    com::ComPtr<com::PropertySet> settings;
    ASSERT_EQ(S_OK, com::MakeObject(&settings));
    // This entry marks the set: a copy that reads back "mine" must have got it from the source,
    // not from a newly made default set.
    ASSERT_EQ(S_OK, settings->SetValue("Custom", com::Variant("mine")));
    PlexisUtil::SetBuilderPropertySet(diagramType, settings.Get());
  }
  // Makes a node element type. isGroup matters to the copy: a target that is not a group receives
  // neither effects nor properties. The bool is translated because COM's VARIANT_TRUE is -1, not
  // 1.
  com::ComPtr<IVxElementType> NewElementType(const std::string& name, bool isGroup = true) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(S_OK, edit_->CreateElementType(name, kVxNode, nullptr,
                                             isGroup ? VARIANT_TRUE : VARIANT_FALSE,
                                             made.ReleaseAndGetAddressOf()));
    return made;
  }
  com::ComPtr<IVxAttribute> NewAttribute(IVxObjectType* type, const std::string& name, LONG kind) {
    com::ComPtr<IVxAttribute> made;
    EXPECT_EQ(S_OK, type->CreateAttribute(name, kind, made.ReleaseAndGetAddressOf()));
    return made;
  }
  // SUCCEEDED also admits S_FALSE, so this check alone does not prove that an attribute was found.
  // Tests that go on to use the result rely on KindOf to query it.
  com::ComPtr<IVxAttribute> Find(IVxObjectType* type, const std::string& name) {
    com::ComPtr<IVxAttribute> found;
    EXPECT_TRUE(SUCCEEDED(type->FindAttribute(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  // Collects the names in a set, so comparisons do not depend on list order. The set compares
  // case-sensitively, which lets a test tell "CASE" from "Case"; two attributes with exactly the
  // same name would count once.
  std::set<std::string> AttributeNames(IVxObjectType* type) {
    com::ComPtr<IVxAttributeList> list;
    EXPECT_EQ(S_OK, type->Attributes(list.ReleaseAndGetAddressOf()));
    std::set<std::string> names;
    LONG count = 0;
    EXPECT_EQ(S_OK, list->Count(&count));
    // The list numbers its items from 1, so the loop includes count itself.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxAttribute> attribute;
      EXPECT_EQ(S_OK, list->Item(i, attribute.ReleaseAndGetAddressOf()));
      com::Bstr name;
      EXPECT_EQ(S_OK, attribute->Name(&name));
      names.insert(name.str());
    }
    return names;
  }
  bool Holds(IVxDiagramType* diagramType, IVxElementType* elementType) {
    VARIANT_BOOL held = VARIANT_FALSE;
    EXPECT_EQ(S_OK, diagramType->IsAssociated(elementType, &held));
    return held != VARIANT_FALSE;
  }
  com::Variant NamedValue(IVxObjectType* type, const char* name) {
    com::Variant value;
    EXPECT_TRUE(SUCCEEDED(com::ComPtr<IVxObjectType>(type).As<IVxUserDataValues>()->GetValue(
        schematic::UserDataKey(name).Get(), &value)));
    return value;
  }
  // Writes a named value directly, without a PlexisUtil setter. The key is a temporary that lives
  // until the end of the whole expression, so it is still valid while SetValue runs.
  void StoreNamedValue(IVxObjectType* type, const char* name, const com::Variant& value) {
    ASSERT_EQ(S_OK, com::ComPtr<IVxObjectType>(type).As<IVxUserDataValues>()->SetValue(
                        schematic::UserDataKey(name).Get(), value));
  }

  com::ComPtr<IVxProjectEdit> edit_;
};

// The plain case: with no builder class id stored, the copy must take over the parent, the
// associated element types and the query, while its name comes from the argument.
TEST_F(PlexisUtilCopiesTest, a_diagram_type_without_builder_is_copied_under_its_parent) {
  auto root = NewDiagramType("Root");
  // A parent of its own lets the test tell a copy placed under the source's parent from one placed
  // at the top level.
  ASSERT_EQ(S_OK, diagramType_->SetParent(root.Get()));
  auto pumps = NewElementType("Pumps");
  auto pipes = NewElementType("Pipes");
  // Stays unassociated, so the later check on it fails if the copy is given all element types of
  // the project instead of those the source holds.
  auto valves = NewElementType("Valves");
  ASSERT_EQ(S_OK, diagramType_->Associate(pipes.Get()));
  ASSERT_EQ(S_OK, diagramType_->Associate(pumps.Get()));
  ASSERT_EQ(S_OK, diagramType_->SetQuery("SELECT * FROM FEEDERS"));

  auto copy = PlexisUtil::CopyDiagramType(diagramType_.Get(), "Feeders copy");
  ASSERT_TRUE(copy);
  com::Bstr name;
  ASSERT_EQ(S_OK, copy->Name(&name));
  EXPECT_EQ("Feeders copy", name.str());
  com::ComPtr<IVxDiagramType> parent;
  ASSERT_EQ(S_OK, copy->Parent(parent.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(parent.Get(), root.Get()));
  EXPECT_TRUE(Holds(copy.Get(), pipes.Get()));
  EXPECT_TRUE(Holds(copy.Get(), pumps.Get()));
  EXPECT_FALSE(Holds(copy.Get(), valves.Get()));
  com::Bstr query;
  ASSERT_EQ(S_OK, copy->Query(&query));
  EXPECT_EQ("SELECT * FROM FEEDERS", query.str());
  // The source stores no builder class id, so the copy must not gain one, and no standard builder
  // may be created along the way.
  EXPECT_FALSE(PlexisUtil::GetBuilderCLSID(copy.Get()));
  EXPECT_EQ(0, com::testing::CreationCount(schematic::kClsidStandardBuilder));
  EXPECT_TRUE(Boxes().empty());
}

// With a builder but no property set attribute, the two named values are treated differently: the
// class id object is shared by source and copy, while the property set is a separate object
// carrying the same entries.
TEST_F(PlexisUtilCopiesTest, builder_settings_pass_through_a_fresh_builder) {
  UseBuilder(diagramType_.Get(), schematic::kClsidStandardBuilder);
  auto copy = PlexisUtil::CopyDiagramType(diagramType_.Get(), "Copy");
  ASSERT_TRUE(copy);
  // Exactly one builder is created for the copy, which is how the settings reach the new property
  // set.
  EXPECT_EQ(1, com::testing::CreationCount(schematic::kClsidStandardBuilder));
  EXPECT_TRUE(com::IsSameObject(PlexisUtil::GetBuilderCLSID(copy.Get()).Get(),
                                PlexisUtil::GetBuilderCLSID(diagramType_.Get()).Get()));
  auto settings = PlexisUtil::GetBuilderPropertySet(copy.Get());
  // Separate objects mean that a later change to the copy's settings leaves the source's alone.
  // The "Custom" entry then shows that the new set was filled and not just created.
  EXPECT_FALSE(com::IsSameObject(settings.Get(),
                                 PlexisUtil::GetBuilderPropertySet(diagramType_.Get()).Get()));
  EXPECT_EQ("mine", com::ToText(PlexisUtil::GetPropertySetValue(settings.Get(), "Custom")));
}

// The counterpart of the previous test: a property set attribute on the source makes the copy
// receive the source's named values as they are, so the property set is now the same object on
// both.
TEST_F(PlexisUtilCopiesTest, a_property_set_attribute_hands_over_the_sources_named_values) {
  UseBuilder(diagramType_.Get(), schematic::kClsidStandardBuilder);
  StoreNamedValue(diagramType_.Get(), "_ObjectClassID", com::Variant(int32_t{12}));
  auto properties = NewAttribute(diagramType_.Get(), "Settings", kVxPropertySetAttribute);
  auto kind = KindOf<IVxPropertySetAttribute>(properties.Get());
  ASSERT_EQ(S_OK, kind->SetTypeText("Feeder"));
  ASSERT_EQ(S_OK, kind->SetFieldName("SETTINGS"));

  auto copy = PlexisUtil::CopyDiagramType(diagramType_.Get(), "Copy");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(com::IsSameObject(PlexisUtil::GetBuilderPropertySet(copy.Get()).Get(),
                                PlexisUtil::GetBuilderPropertySet(diagramType_.Get()).Get()));
  // The object class id, stored here under its raw key, shows that more than the builder values is
  // handed over.
  EXPECT_EQ(12, PlexisUtil::GetObjectClassID(copy.Get()));
  auto copied = KindOf<IVxPropertySetAttribute>(Find(copy.Get(), "Settings").Get());
  com::Bstr typeText, fieldName;
  ASSERT_EQ(S_OK, copied->TypeText(&typeText));
  ASSERT_EQ(S_OK, copied->FieldName(&fieldName));
  EXPECT_EQ("Feeder", typeText.str());
  EXPECT_EQ("SETTINGS", fieldName.str());
}

// Each attribute kind keeps its data behind its own interface, so the copy has to treat each kind
// separately. The test fills one attribute of each of six kinds and reads fields back from the
// copy; the property set kind is covered by the test before.
TEST_F(PlexisUtilCopiesTest, attribute_fields_of_every_kind_are_handed_over) {
  // The formatted attribute comes first: its parameters exist only once all are copied.
  auto label = NewAttribute(diagramType_.Get(), "Label", kVxFormattedAttribute);
  auto constant = NewAttribute(diagramType_.Get(), "Voltage", kVxConstantAttribute);
  auto field = NewAttribute(diagramType_.Get(), "Owner", kVxFieldAttribute);
  auto geometry = NewAttribute(diagramType_.Get(), "X", kVxGeometryAttribute);
  auto query = NewAttribute(diagramType_.Get(), "Lookup", kVxQueryAttribute);
  auto function = NewAttribute(diagramType_.Get(), "Length", kVxFunctionAttribute);
  ASSERT_EQ(S_OK, KindOf<IVxConstantAttribute>(constant.Get())->SetValue("20kV"));
  com::ComPtr<IVxFieldNameList> fields;
  // The list can stay empty because the check compares object identity, not contents. It serves
  // both as the field names of "Owner" and as the parameters of "Length".
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFieldNameList, &fields));
  ASSERT_EQ(S_OK, KindOf<IVxFieldAttribute>(field.Get())->SetFieldNames(fields.Get()));
  com::ComPtr<IVxAttributeList> parameters;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxAttributeList, &parameters));
  // The formatted attribute takes another attribute, "Voltage", as its parameter. "Voltage" is
  // created after "Label", so a copy that goes through the attributes in creation order meets the
  // reference before its target.
  ASSERT_EQ(S_OK, parameters->Add(constant.Get()));
  auto formatted = KindOf<IVxFormattedAttribute>(label.Get());
  ASSERT_EQ(S_OK, formatted->SetFormat("%1"));
  ASSERT_EQ(S_OK, formatted->SetParameters(parameters.Get()));
  auto geometryKind = KindOf<IVxGeometryAttribute>(geometry.Get());
  ASSERT_EQ(S_OK, geometryKind->SetFieldName("SHAPE"));
  ASSERT_EQ(S_OK, geometryKind->SetCoordinateType(1));
  auto queryKind = KindOf<IVxQueryAttribute>(query.Get());
  ASSERT_EQ(S_OK, queryKind->SetFieldName("NAME"));
  ASSERT_EQ(S_OK, queryKind->SetQuery("SELECT NAME FROM OWNERS"));
  auto functionKind = KindOf<IVxFunctionAttribute>(function.Get());
  ASSERT_EQ(S_OK, functionKind->SetFunctionName("Length"));
  ASSERT_EQ(S_OK, functionKind->SetAttributeSetName("Geometry"));
  ASSERT_EQ(S_OK, functionKind->SetParameters(fields.Get()));

  auto copy = PlexisUtil::CopyDiagramType(diagramType_.Get(), "Copy");
  ASSERT_TRUE(copy);
  com::Bstr text;
  ASSERT_EQ(S_OK, KindOf<IVxConstantAttribute>(Find(copy.Get(), "Voltage").Get())->Value(&text));
  EXPECT_EQ("20kV", text.str());
  com::ComPtr<IVxFieldNameList> copiedFields;
  ASSERT_EQ(S_OK, KindOf<IVxFieldAttribute>(Find(copy.Get(), "Owner").Get())
                      ->FieldNames(copiedFields.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(copiedFields.Get(), fields.Get()));
  auto copiedLabel = KindOf<IVxFormattedAttribute>(Find(copy.Get(), "Label").Get());
  ASSERT_EQ(S_OK, copiedLabel->Format(&text));
  EXPECT_EQ("%1", text.str());
  com::ComPtr<IVxAttributeList> copiedParameters;
  ASSERT_EQ(S_OK, copiedLabel->Parameters(copiedParameters.ReleaseAndGetAddressOf()));
  // The copied label must answer with the very list object set on the source, not with an equal
  // one.
  EXPECT_TRUE(com::IsSameObject(copiedParameters.Get(), parameters.Get()));
  auto copiedGeometry = KindOf<IVxGeometryAttribute>(Find(copy.Get(), "X").Get());
  // Starts at 0, so the expected 1 can only have been written by the call below.
  LONG coordinates = 0;
  ASSERT_EQ(S_OK, copiedGeometry->CoordinateType(&coordinates));
  EXPECT_EQ(1, coordinates);
  auto copiedQuery = KindOf<IVxQueryAttribute>(Find(copy.Get(), "Lookup").Get());
  ASSERT_EQ(S_OK, copiedQuery->Query(&text));
  EXPECT_EQ("SELECT NAME FROM OWNERS", text.str());
  auto copiedFunction = KindOf<IVxFunctionAttribute>(Find(copy.Get(), "Length").Get());
  ASSERT_EQ(S_OK, copiedFunction->AttributeSetName(&text));
  EXPECT_EQ("Geometry", text.str());
}

// With a builder class id stored, the copy depends on creating a standard builder, and that
// creation is made to fail. CopyDiagramType must then return null, show one box and leave no
// half-made type in the project.
TEST_F(PlexisUtilCopiesTest, a_failed_copy_is_deleted_and_reported) {
  UseBuilder(diagramType_.Get(), schematic::kClsidStandardBuilder);
  com::testing::FailCreation(schematic::kClsidStandardBuilder, E_FAIL);
  EXPECT_FALSE(PlexisUtil::CopyDiagramType(diagramType_.Get(), "Copy"));
  // ASSERT, because the next line reads the first box and would go out of range on an empty list.
  // The title names the source, 'Feeders', not the intended copy.
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("Unable to clone object 'Feeders'", Boxes()[0].title);
  com::ComPtr<IVxDiagramType> left;
  // S_FALSE is a success code, so the exact value is compared: the look-up itself worked but found
  // no diagram type called "Copy".
  EXPECT_EQ(S_FALSE, project_->GetDiagramType("Copy", left.ReleaseAndGetAddressOf()));
}

// CopyObjectType must turn down a source that does not fit the target by returning false and
// showing one box, without throwing. The cases differ in how far the source is from an object type
// and in whether a name can be had for the title.
TEST_F(PlexisUtilCopiesTest, mismatched_kinds_are_reported_with_both_names) {
  auto source = NewDiagramType("A");
  auto element = NewElementType("B");
  com::ComPtr<IVxProperty> property;
  ASSERT_EQ(S_OK, element->CreateProperty("P", kVxTextualProperty, 3, 0,
                                          property.ReleaseAndGetAddressOf()));
  auto attribute = NewAttribute(element.Get(), "Length", kVxConstantAttribute);
  com::ComPtr<IVxAttributeList> attributes;
  ASSERT_EQ(S_OK, element->Attributes(attributes.ReleaseAndGetAddressOf()));
  // Every source of another kind is reported, the box titled with what names it has.
  const struct {
    // Plain borrowed pointers: the ComPtr variables above hold the references and outlive the
    // table.
    IUnknown* source;
    IUnknown* target;
    const char* title;
    const char* prompt;
  } cases[] = {
      {source.Get(), element.Get(), "Unable to set object 'B' to match object 'A'",
       "Unmatched object types"},
      {property.Get(), element.Get(), "Unable to set object 'B' to match object 'P'",
       "Unsupported object type"},
      {attribute.Get(), element.Get(), "Unable to set object 'B' to match object 'Length'",
       "Unsupported object type"},
      {attributes.Get(), element.Get(), "Unable to set object 'B' to match object 'unknown'",
       "Unsupported object type"},
      {source.Get(), nullptr, "Unable to set object 'unknown' to match object 'A'",
       "Unmatched object types"},
  };
  // The prompt depends on the source. A diagram type is a supported source, so against an element
  // type or null it gives "Unmatched object types"; a property, an attribute or a list gives
  // "Unsupported object type" even though the target is valid. The list and the null target have
  // no name and appear as 'unknown'.
  for (const auto& one : cases) {
    const size_t before = Boxes().size();
    // Starts as true so that a throw, which would skip the assignment, also fails the check for
    // false.
    bool copied = true;
    EXPECT_NO_THROW(copied = PlexisUtil::CopyObjectType(one.source, one.target)) << one.title;
    EXPECT_FALSE(copied) << one.title;
    // Boxes pile up over the loop, so each case is measured against the count taken just before
    // it.
    ASSERT_EQ(before + 1, Boxes().size()) << one.title;
    EXPECT_EQ(one.title, Boxes().back().title);
    EXPECT_EQ(one.prompt, Boxes().back().prompt);
  }
}

// A diagram type target is made to match in both directions: what it lacks is added and what the
// source does not have is removed. Attributes go from CASE, Clash and Extra to CASE and Clash;
// associations go from E2 and E3 to E1 and E2.
TEST_F(PlexisUtilCopiesTest, a_diagram_type_target_matches_attributes_and_associations) {
  auto source = NewDiagramType("A");
  auto target = NewDiagramType("B");
  NewAttribute(source.Get(), "Case", kVxConstantAttribute);
  auto clash = NewAttribute(source.Get(), "Clash", kVxConstantAttribute);
  ASSERT_EQ(S_OK, KindOf<IVxConstantAttribute>(clash.Get())->SetValue("1"));
  // Differs from the source's "Case" in letter case alone. The two count as the same attribute, so
  // the target's one stays with its own spelling and no second one is added.
  NewAttribute(target.Get(), "CASE", kVxConstantAttribute);
  // Has the source's name but another kind. A field attribute cannot take over a constant's value,
  // so after the copy "Clash" must be a constant attribute.
  NewAttribute(target.Get(), "Clash", kVxFieldAttribute);
  NewAttribute(target.Get(), "Extra", kVxConstantAttribute);
  // The four cover each combination: E1 is held by the source alone, E2 by both, E3 by the target
  // alone and E4 by neither.
  auto e1 = NewElementType("E1"), e2 = NewElementType("E2"), e3 = NewElementType("E3"),
       e4 = NewElementType("E4");
  ASSERT_EQ(S_OK, source->Associate(e1.Get()));
  ASSERT_EQ(S_OK, source->Associate(e2.Get()));
  ASSERT_EQ(S_OK, target->Associate(e2.Get()));
  ASSERT_EQ(S_OK, target->Associate(e3.Get()));

  EXPECT_TRUE(PlexisUtil::CopyObjectType(source.Get(), target.Get()));
  EXPECT_EQ((std::set<std::string>{"CASE", "Clash"}), AttributeNames(target.Get()));
  com::Bstr value;
  // KindOf checks the kind as well as fetching the interface, since the query for the constant
  // interface is expected to succeed.
  ASSERT_EQ(S_OK, KindOf<IVxConstantAttribute>(Find(target.Get(), "Clash").Get())->Value(&value));
  EXPECT_EQ("1", value.str());
  EXPECT_TRUE(Holds(target.Get(), e1.Get()));
  EXPECT_TRUE(Holds(target.Get(), e2.Get()));
  EXPECT_FALSE(Holds(target.Get(), e3.Get()));
  EXPECT_FALSE(Holds(target.Get(), e4.Get()));
  com::Bstr name;
  ASSERT_EQ(S_OK, target->Name(&name));
  // The name is not part of what is matched; the target keeps its own.
  EXPECT_EQ("B", name.str());
  EXPECT_TRUE(Boxes().empty());
}

// Associations are handled differently from a diagram type target: here they are only added. T
// joins "Listed" because S is in it, yet stays in "Other", which does not hold S.
TEST_F(PlexisUtilCopiesTest, an_element_type_target_keeps_diagram_types_the_source_does_not_list) {
  auto source = NewElementType("S");
  auto target = NewElementType("T");
  auto listed = NewDiagramType("Listed");
  auto other = NewDiagramType("Other");
  ASSERT_EQ(S_OK, listed->Associate(source.Get()));
  ASSERT_EQ(S_OK, other->Associate(target.Get()));
  EXPECT_TRUE(PlexisUtil::CopyObjectType(source.Get(), target.Get()));
  EXPECT_TRUE(Holds(listed.Get(), target.Get()));
  EXPECT_TRUE(Holds(other.Get(), target.Get()));
}

// A source element group with an effect, a property with a filter on an attribute, user data,
// a flag model and a pattern model.
class PlexisUtilElementCopyTest : public PlexisUtilCopiesTest {
 protected:
  // Builds the source once for the tests below. The property and the user data both refer to the
  // attribute "DIAM" by name, so a copy is complete only if these links are made again on the
  // target. The effect values 3 and 2 are what the group test reads back.
  void SetUp() override {
    PlexisUtilCopiesTest::SetUp();
    source = NewElementType("S");
    NewAttribute(source.Get(), "DIAM", kVxFieldAttribute);
    ASSERT_EQ(S_OK, source->SetEffect(1007, com::Variant(int32_t{3})));
    ASSERT_EQ(S_OK, source->CreateProperty("Diameter", kVxBoundedProperty, 2, 0,
                                           property.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, property->SetEffect(1053, com::Variant(int32_t{2})));
    ASSERT_EQ(S_OK, property.As<IVxBoundedProperty>()->CreateBoundedFilter(
                        1, "Small", com::Variant(0.0), com::Variant(10.0), nullptr));
    ASSERT_EQ(S_OK, source->AssociateProperty(property.Get(), "DIAM"));
    note = schematic::UserDataKey("Note");
    ASSERT_EQ(S_OK, source->AssociateUserData(note.Get(), "DIAM"));
    ASSERT_EQ(S_OK, edit_->CreateFlagModel("Flag", flag.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, source->AddFlagModel(flag.Get(), 2056));
    ASSERT_EQ(S_OK, edit_->CreatePatternModel("Arrow", kVxSymbolPatternModel, "Arrow",
                                              pattern.ReleaseAndGetAddressOf()));
    // The model stays in a member so that a test can put the same one on its target beforehand and
    // check for duplicates.
    ASSERT_EQ(S_OK, source->AddPatternModel(pattern.Get()));
  }

  com::ComPtr<IVxProperty> PropertyOf(IVxElementType* type, const std::string& name) {
    com::ComPtr<IVxProperty> found;
    EXPECT_TRUE(SUCCEEDED(type->GetProperty(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  // Starts at -1, so a Count call that writes nothing cannot pass for an empty list.
  LONG CountOf(IVxList* list) {
    LONG count = -1;
    EXPECT_EQ(S_OK, list->Count(&count));
    return count;
  }

  com::ComPtr<IVxElementType> source;
  com::ComPtr<IVxProperty> property;
  com::ComPtr<IVxUserData> note;
  com::ComPtr<IVxFlagModel> flag;
  com::ComPtr<IVxPatternModel> pattern;
};

// The copy still succeeds for a target that is not a group, but it is partial: effects, properties
// and flag models are left out while attributes are copied.
TEST_F(PlexisUtilElementCopyTest, a_target_that_is_no_group_gets_no_effects_or_properties) {
  auto target = NewElementType("T", false);
  EXPECT_TRUE(PlexisUtil::CopyObjectType(source.Get(), target.Get()));
  // Preset to the opposite of the expected answer, so the check passes only if the call really
  // wrote VARIANT_FALSE.
  VARIANT_BOOL set = VARIANT_TRUE;
  ASSERT_EQ(S_OK, target->IsEffectSet(1007, &set));
  EXPECT_EQ(VARIANT_FALSE, set);
  com::ComPtr<IVxPropertyList> properties;
  ASSERT_EQ(S_OK, target->Properties(properties.ReleaseAndGetAddressOf()));
  EXPECT_EQ(0, CountOf(properties.Get()));
  com::ComPtr<IVxFlagModelList> flags;
  ASSERT_EQ(S_OK, target->FlagModels(flags.ReleaseAndGetAddressOf()));
  EXPECT_EQ(0, CountOf(flags.Get()));
  EXPECT_EQ((std::set<std::string>{"DIAM"}), AttributeNames(target.Get()));
}

// Covers a target that already has things of its own: a same-named property is replaced, an
// unrelated one stays, and a pattern model it already holds is not added twice.
TEST_F(PlexisUtilElementCopyTest, a_group_target_gets_properties_again_and_keeps_its_own) {
  auto target = NewElementType("T");
  com::ComPtr<IVxProperty> old, own;
  // Spelled in lower case on purpose of the match: "diameter" must be taken as the source's
  // "Diameter" although the case differs.
  ASSERT_EQ(S_OK, target->CreateProperty("diameter", kVxBoundedProperty, 2, 0,
                                         old.ReleaseAndGetAddressOf()));
  // The source's property never sets this effect. If it were still set after the copy, the old
  // property would have been updated in place instead of made anew.
  ASSERT_EQ(S_OK, old->SetEffect(1009, com::Variant(int32_t{255})));
  ASSERT_EQ(S_OK,
            target->CreateProperty("Own", kVxTextualProperty, 3, 0, own.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, target->AddPatternModel(pattern.Get()));

  EXPECT_TRUE(PlexisUtil::CopyObjectType(source.Get(), target.Get()));
  com::Variant fill;
  ASSERT_EQ(S_OK, target->GetEffect(1007, &fill));
  EXPECT_EQ(3, com::ToInt32(fill));
  auto copied = PropertyOf(target.Get(), "Diameter");
  ASSERT_TRUE(copied);
  EXPECT_FALSE(com::IsSameObject(copied.Get(), old.Get()));
  VARIANT_BOOL set = VARIANT_TRUE;
  ASSERT_EQ(S_OK, copied->IsEffectSet(1009, &set));
  EXPECT_EQ(VARIANT_FALSE, set);  // the same-named property's own settings are gone
  com::Variant precision;
  ASSERT_EQ(S_OK, copied->GetEffect(1053, &precision));
  EXPECT_EQ(2, com::ToInt32(precision));
  com::ComPtr<IVxFilterList> filters;
  ASSERT_EQ(S_OK, copied.As<IVxBoundedProperty>()->Filters(filters.ReleaseAndGetAddressOf()));
  EXPECT_EQ(1, CountOf(filters.Get()));
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(S_OK, copied->Attribute(attribute.ReleaseAndGetAddressOf()));
  // The new property must be tied to an attribute of the target again; creating it with its
  // effects and filters is not enough.
  ASSERT_TRUE(attribute);
  EXPECT_TRUE(PropertyOf(target.Get(), "Own"));

  com::ComPtr<IVxUserDataList> items;
  ASSERT_EQ(S_OK, target->AssociatedUserDatas("DIAM", items.ReleaseAndGetAddressOf()));
  EXPECT_EQ(1, CountOf(items.Get()));
  com::ComPtr<IVxFlagModel> foundFlag;
  ASSERT_EQ(S_OK, target->GetFlagModel("Flag", foundFlag.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxPatternModelList> patterns;
  ASSERT_EQ(S_OK, target->PatternModels(patterns.ReleaseAndGetAddressOf()));
  // The target held this model before the copy and the source holds it too, so a count of 2 would
  // mean it was added again.
  EXPECT_EQ(1, CountOf(patterns.Get()));
  EXPECT_TRUE(Boxes().empty());
}

// Unlike mismatched kinds, which give a box and false, a failure in the middle of copying leaves
// CopyObjectType as a ComError with no box. There is no rollback, so a caller has to expect a
// partly changed target.
TEST_F(PlexisUtilElementCopyTest, a_failure_after_the_first_look_up_reaches_the_caller) {
  auto target = NewElementType("T");
  // Injected after SetUp and NewElementType, so the fixture's own CreateProperty call is not hit
  // and the first one affected belongs to the copy.
  com::testing::FailCall("IVxElementType.CreateProperty", E_FAIL, 1, -1, "cannot create");
  EXPECT_THROW(PlexisUtil::CopyObjectType(source.Get(), target.Get()), com::ComError);
  EXPECT_TRUE(Boxes().empty());
  // What was copied before the failure stays.
  VARIANT_BOOL set = VARIANT_FALSE;
  ASSERT_EQ(S_OK, target->IsEffectSet(1007, &set));
  // The effect is present because effects are copied before properties are created; changing that
  // order would fail this check.
  EXPECT_NE(VARIANT_FALSE, set);
}

}  // namespace
}  // namespace designer
