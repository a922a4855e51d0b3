/*
 * Plays scripted user actions on the dialog that copies a diagram type, then reads the project
 * back to see what the copy shares with its source, what it gets new and what a failed attempt
 * leaves behind. The fixture builds one source, Feeders, which the tests extend before opening the
 * dialog. The source has to be handed to the dialog before each opening, which OpenOn does.
 * Results are found by looking the new type up by name in the global project, and refusals by
 * counting the recorded message boxes.
 */
#include "dialogs/frmVXCopyDiagramType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "tree/testing/DialogTest.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXCopyDiagramTypeTestFile {

using ui::act::Click;
using ui::act::Type;

// Each test starts with Feeders as the one diagram type in the project, tied to DS1, the query "Q"
// and an identifier list. Expected parent lists and data sources depend on this start.
class CopyDiagramTypeTest : public DialogTest<frmVXCopyDiagramType> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // CURRENTDS is not given to the source. A copy that ends up with it has therefore taken the
    // standard builder path, while DS1 shows that the source's own setting was kept.
    ASSERT_EQ(edit_->CreateDataSource("CURRENTDS", current_.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(edit_->CreateDataSource("DS1", ds1_.ReleaseAndGetAddressOf()), S_OK);
    source_ = DiagramType("Feeders");
    ASSERT_EQ(source_->SetDataSource(ds1_.Get()), S_OK);
    ASSERT_EQ(source_->SetQuery("Q"), S_OK);
    // The list stays empty because the tests compare only its identity, not its content.
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxFieldNameList, &fields_), S_OK);
    ASSERT_EQ(source_->SetIdentifierFields(fields_.Get()), S_OK);
  }
  // A missing name must give a success code and a null pointer: callers test absence with
  // EXPECT_FALSE on the result, while a failing code is reported here.
  com::ComPtr<IVxDiagramType> Find(const char* name) {
    com::ComPtr<IVxDiagramType> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetDiagramType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  // The result code is ignored, so an attribute that cannot be found shows up as a null pointer.
  static com::ComPtr<IVxAttribute> AttributeOf(IVxObjectType* type, const char* name) {
    com::ComPtr<IVxAttribute> found;
    type->FindAttribute(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  // Turns a null class identifier into an empty string, so a type without a builder can be
  // compared as text like the others.
  static std::string BuilderOf(IVxDiagramType* type) {
    auto clsid = PlexisUtil::GetBuilderCLSID(type);
    return clsid ? PlexisUtil::ClassIdText(clsid.Get()) : "";
  }
  void UseBuilder(const char* text) {
    com::ComPtr<com::ClassIdentifier> clsid;
    ASSERT_EQ(com::MakeObject(&clsid), S_OK);
    ASSERT_EQ(clsid->SetValue(com::Variant(text)), S_OK);
    PlexisUtil::SetBuilderCLSID(source_.Get(), clsid.Get());
  }
  // Types the name and presses OK, then plays the further actions. Those are for attempts that
  // leave the dialog open, since a successful copy unloads it.
  frmVXCopyDiagramType& Copy(const std::string& name, std::vector<ui::FormAction> after = {}) {
    std::vector<ui::FormAction> actions = {Type("m_textName", name), Click("m_btnOK")};
    actions.insert(actions.end(), after.begin(), after.end());
    return OpenOn(actions);
  }
  // Opens the dialog on source_: every unload lets the source go.
  frmVXCopyDiagramType& OpenOn(const std::vector<ui::FormAction>& actions) {
    Instance().SetDiagramTypeToCopy(source_.Get());
    return Open(actions);
  }

  com::ComPtr<IVxDataSource> current_;
  com::ComPtr<IVxDataSource> ds1_;
  com::ComPtr<IVxFieldNameList> fields_;
  com::ComPtr<IVxDiagramType> source_;
};

// The actions run in order, so each check placed between them sees the state left by the step
// before it.
TEST_F(CopyDiagramTypeTest, every_diagram_type_is_a_parent_and_a_name_is_required) {
  DiagramType("Laterals");
  OpenOn({[](ui::Form& form) {
            auto& dialog = static_cast<frmVXCopyDiagramType&>(form);
            EXPECT_EQ(dialog.Caption(), "Copy Diagram Type");
            EXPECT_EQ(dialog.HelpContextID(), 1349);
            EXPECT_EQ(dialog.Width(), 6870);
            EXPECT_EQ(dialog.m_labelFatherName.Caption(), "Parent Diagram Type");
            // Two types give three entries: the source itself is offered as a parent, and a blank
            // entry closes the list. Nothing is selected at first.
            EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboFatherName),
                      (std::vector<std::string>{"Feeders", "Laterals", ""}));
            EXPECT_EQ(dialog.m_comboFatherName.ListIndex(), -1);
          },
          Type("m_textName", "X\xE3\x80\x80"),
          [](ui::Form& form) {
            // A name ending in this non-ASCII character disables OK at once, so it never gets as
            // far as a message box.
            EXPECT_FALSE(static_cast<frmVXCopyDiagramType&>(form).m_btnOK.Enabled());
          },
          Type("m_textName", "  "), Click("m_btnOK"),
          [](ui::Form& form) {
            // Blanks alone leave OK clickable. The click is refused, the dialog stays, and the
            // trimmed text, now empty, is written back.
            EXPECT_TRUE(form.IsLoaded());
            EXPECT_EQ(static_cast<frmVXCopyDiagramType&>(form).m_textName.Text(), "");
          },
          Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The diagram type must have a name");
  EXPECT_EQ(Boxes()[0].title, "Try again");
}

// For the first two builders the copy keeps the builder but gets CURRENTDS, the referenced field
// NAME, two added attributes and no query. For the third, or with no builder, it has no builder
// and keeps the source's data source, fields and query.
TEST_F(CopyDiagramTypeTest, the_standard_builders_get_their_set_up_and_no_query) {
  struct Row {
    const char* builder;
    bool standard;
  };
  const Row rows[] = {
      {"{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}", true},
      {"{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}", true},
      {"{54F59A65-E433-40D5-9AED-EEB956F915E3}", false},
      {"", false},
  };
  int copies = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.builder);
    if (*row.builder) {
      UseBuilder(row.builder);
    } else {
      // The source is shared by all rounds, so the builder set in the round before has to be
      // cleared.
      PlexisUtil::SetBuilderCLSID(source_.Get(), nullptr);
    }
    // Copy1 to Copy4 differ so that Find cannot return the copy of an earlier round.
    const std::string name = "Copy" + std::to_string(++copies);
    Copy(name);
    auto copy = Find(name.c_str());
    ASSERT_TRUE(copy);
    com::ComPtr<IVxDataSource> dataSource;
    copy->DataSource(dataSource.ReleaseAndGetAddressOf());
    com::Bstr query;
    copy->Query(&query);
    if (row.standard) {
      EXPECT_EQ(BuilderOf(copy.Get()), row.builder);
      EXPECT_TRUE(com::IsSameObject(dataSource.Get(), current_.Get()));
      EXPECT_EQ(PlexisUtil::GetReferencedFields(copy.Get()), "NAME");
      EXPECT_EQ(query.str(), "");
      EXPECT_TRUE(AttributeOf(copy.Get(), "DIAGRAMCLASSID"));
      EXPECT_TRUE(AttributeOf(copy.Get(), "DIAGRAMOBJECTID"));
    } else {
      EXPECT_EQ(BuilderOf(copy.Get()), "");
      EXPECT_TRUE(com::IsSameObject(dataSource.Get(), ds1_.Get()));
      com::ComPtr<IVxFieldNameList> fields;
      copy->IdentifierFields(fields.ReleaseAndGetAddressOf());
      EXPECT_TRUE(com::IsSameObject(fields.Get(), fields_.Get()));
      EXPECT_EQ(query.str(), "Q");
      EXPECT_FALSE(AttributeOf(copy.Get(), "DIAGRAMCLASSID"));
    }
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CopyDiagramTypeTest, rules_associations_and_attributes_are_carried_over) {
  std::vector<com::ComPtr<BuilderRuleProxy>> rules;
  // One active and one inactive rule: a copy that gave every rule the same flag would fail.
  for (bool active : {true, false}) {
    auto rule = PlexisUtil::AddRule(source_.Get(), 99);
    com::ComPtr<IVxBuilderRule> object;
    ASSERT_EQ(com::CreateObject(schematic::kClsidNodeReductionRule, &object), S_OK);
    rule->SetSchematicRule(object.Get());
    rule->SetIsActive(active);
    rules.push_back(rule);
  }
  auto valve = ElementType("Valve");
  auto mains = ElementType("Mains", kVxLink);
  // Mains is associated first although Valve was created first, so the order checked below cannot
  // come from creation order.
  ASSERT_EQ(source_->Associate(mains.Get()), S_OK);
  ASSERT_EQ(source_->Associate(valve.Get()), S_OK);
  auto geometry = Attribute(source_.Get(), "SHAPE", kVxGeometryAttribute);
  ASSERT_EQ(geometry.As<IVxGeometryAttribute>()->SetFieldName("GEOM"), S_OK);
  ASSERT_EQ(geometry.As<IVxGeometryAttribute>()->SetCoordinateType(1), S_OK);
  auto constant = Attribute(source_.Get(), "KIND", kVxConstantAttribute);
  ASSERT_EQ(constant.As<IVxConstantAttribute>()->SetValue("Feeder"), S_OK);

  frmVXCopyDiagramType& dialog =
      OpenOn({[](ui::Form& form) {
                // Entry 0 is Feeders, so the source also becomes the parent of its own copy.
                static_cast<frmVXCopyDiagramType&>(form).m_comboFatherName.UserSelect(0);
              },
              Type("m_textName", "Laterals"), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  auto copy = Find("Laterals");
  ASSERT_TRUE(copy);
  com::ComPtr<IVxDiagramType> parent;
  copy->Parent(parent.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(parent.Get(), source_.Get()));

  auto copied = PlexisUtil::GetRules(copy.Get());
  LONG count = 0;
  copied->Count(&count);
  ASSERT_EQ(count, 2);
  for (LONG position = 1; position <= 2; ++position) {
    auto rule = ListEntryAt<BuilderRuleProxy>(*copied.Get(), position);
    // The rule list counts from 1 and the vector from 0: position 1 is compared with rules[0].
    const auto& original = rules[static_cast<size_t>(position - 1)];
    // The proxy must be a new object, while the schematic rule and property set behind it are the
    // same objects as the source's.
    EXPECT_NE(rule.Get(), original.Get());
    EXPECT_EQ(rule->SchematicRule().Get(), original->SchematicRule().Get());
    EXPECT_EQ(rule->PropertySet().Get(), original->PropertySet().Get());
    EXPECT_EQ(rule->IsActive(), original->IsActive());
  }

  com::ComPtr<IVxElementTypeSet> associated;
  copy->AssociatedElementTypes(associated.ReleaseAndGetAddressOf());
  associated->Count(&count);
  ASSERT_EQ(count, 2);
  com::ComPtr<IVxElementType> first, second;
  associated->Item(1, first.ReleaseAndGetAddressOf());
  associated->Item(2, second.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(first.Get(), mains.Get()));
  EXPECT_TRUE(com::IsSameObject(second.Get(), valve.Get()));

  auto shape = AttributeOf(copy.Get(), "SHAPE").As<IVxGeometryAttribute>();
  ASSERT_TRUE(shape);
  com::Bstr field;
  shape->FieldName(&field);
  // The geometry attribute is made on the copy but its field name "GEOM" is not carried over,
  // whereas the constant below keeps its value.
  EXPECT_EQ(field.str(), "");
  com::Bstr value;
  AttributeOf(copy.Get(), "KIND").As<IVxConstantAttribute>()->Value(&value);
  EXPECT_EQ(value.str(), "Feeder");
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_EQ(Editor().CurrentNode(), Tree().GetDiagramTypeNode("Laterals"));
}

// Copying also changes the source: its rules value is VT_EMPTY before and holds a list afterwards.
TEST_F(CopyDiagramTypeTest, a_source_without_rules_gains_an_empty_list) {
  EXPECT_EQ(NamedValue(source_.Get(), PlexisUtil::kRules).vt, VT_EMPTY);
  Copy("Laterals");
  EXPECT_NE(NamedValue(source_.Get(), PlexisUtil::kRules).vt, VT_EMPTY);
  // Starting at -1 means that 0 must have been written by Count.
  LONG count = -1;
  PlexisUtil::GetRules(Find("Laterals").Get())->Count(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(CopyDiagramTypeTest, a_failing_association_takes_the_copy_back) {
  ASSERT_EQ(source_->Associate(ElementType("Valve").Get()), S_OK);
  // Armed after the source's own association, so the call that fails is the first one made by the
  // copy.
  com::testing::FailCall("IVxDiagramType.Associate", E_FAIL, 1, 1, "No association");
  Copy("Laterals", {[this](ui::Form& form) {
                      EXPECT_TRUE(form.IsLoaded());
                      ASSERT_EQ(Boxes().size(), 1u);
                      EXPECT_EQ(Boxes()[0].prompt, "No association");
                      EXPECT_EQ(Boxes()[0].title, "Unable to copy");
                      EXPECT_FALSE(Find("Laterals"));
                      // A failed attempt must leave neither the new type nor the modified flag
                      // behind.
                      EXPECT_FALSE(Start::Program().g_oVXO->Modified());
                    },
                    Click("m_btnOK")});
  // The second OK uses the name still typed and succeeds, so the box count stays at one.
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Find("Laterals"));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

}  // namespace frmVXCopyDiagramTypeTestFile
}  // namespace designer::testing
