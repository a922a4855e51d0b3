/*
 * Checks what the attribute panel puts on the grid, the tab strip and the buttons for each kind of
 * attribute. A test builds an attribute on an element or diagram type, passes it to Show and
 * compares the grid's rows as "label=value" texts; some then change the policy or plan a failure
 * and call Display again on the same attribute. The peer gives access to the panel's flags and to
 * its two text helpers, which decide how a format is shown and how many parameter rows follow it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "panels/testing/InfoAttributeTest.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

using testing::InfoAttributePeer;
using testing::InfoAttributeTest;
using Texts = std::vector<std::string>;

// An attribute of a kind the panel does not know (6).
class KindSixAttribute : public com::ComObject<IVxAttribute> {
 public:
  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr("Odd")); }
  HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }
  // Outside the seven kinds the other cases create, so the panel can show no more than the rows
  // common to them all, Definition and Name.
  HRESULT Kind(LONG* kind) override { return com::Out(kind, LONG{6}); }
  // Succeeds with a null owner: the panel has to cope with an attribute that belongs to no type.
  HRESULT Owner(IVxObjectType** owner) override { return com::Out(owner, nullptr); }
  HRESULT Delete() override { return E_NOTIMPL; }
};

using InfoAttributeDisplayTest = InfoAttributeTest;

TEST_F(InfoAttributeDisplayTest, each_kind_shows_its_rows_in_order) {
  // A and B live through the whole test as parameters of the formatted cases, so no case may reuse
  // their names on this type.
  auto a = NewAttribute(pumps.Get(), "A", kVxConstantAttribute);
  auto b = NewAttribute(pumps.Get(), "B", kVxConstantAttribute);
  auto links = NewElementType("Links", kVxLink);
  auto feeders = NewDiagramType("Feeders");
  ASSERT_EQ(project.As<IVxProjectEdit>()->CreateDataSource("DS1", nullptr), S_OK);

  auto formatted = [&](const std::string& format,
                       const std::vector<com::ComPtr<IVxAttribute>>& parameters) {
    auto made = NewAttribute(pumps.Get(), "F", kVxFormattedAttribute);
    EXPECT_EQ(Kind<IVxFormattedAttribute>(made)->SetFormat(format), S_OK);
    EXPECT_EQ(Kind<IVxFormattedAttribute>(made)->SetParameters(Attributes(parameters).Get()), S_OK);
    return made;
  };
  // The same coordinate type reads differently by owner: 0 is "Points Coordinates" on a link but
  // "X-Coordinate" on a node.
  auto geometry = [&](IVxObjectType* owner, LONG coordinateType) {
    auto made = NewAttribute(owner, "G", kVxGeometryAttribute);
    EXPECT_EQ(Kind<IVxGeometryAttribute>(made)->SetCoordinateType(coordinateType), S_OK);
    EXPECT_EQ(Kind<IVxGeometryAttribute>(made)->SetFieldName("SHAPE"), S_OK);
    return made;
  };
  auto propertySet = [&](const std::string& name, const std::string& field) {
    auto made = NewAttribute(pumps.Get(), name, kVxPropertySetAttribute);
    EXPECT_EQ(Kind<IVxPropertySetAttribute>(made)->SetFieldName(field), S_OK);
    return made;
  };
  auto field = [&](const std::vector<std::string>& names) {
    auto made = NewAttribute(pumps.Get(), "Id", kVxFieldAttribute);
    EXPECT_EQ(Kind<IVxFieldAttribute>(made)->SetFieldNames(FieldNames(names).Get()), S_OK);
    return made;
  };

  struct Case {
    const char* what;
    // Creation is deferred until the case's turn. Several cases reuse a name such as "F" or "Id"
    // on the same type, which works because the loop deletes each attribute before making the
    // next.
    std::function<com::ComPtr<IVxAttribute>()> make;
    Texts rows;
  };
  const Case cases[] = {
      {"constant",
       [&] {
         auto made = NewAttribute(pumps.Get(), "Label", kVxConstantAttribute);
         EXPECT_EQ(Kind<IVxConstantAttribute>(made)->SetValue("Pump #1"), S_OK);
         return made;
       },
       {"Definition=", "Name=Label", "Value=Pump #1"}},
      {"field with two names",
       [&] {
         return field({"A", "B"});
       },
       {"Definition=", "Name=Id", "Field Name=A,B"}},
      {"field without names", [&] { return field({}); }, {"Definition=", "Name=Id", "Field Name="}},
      {"field of a reserved name",
       [&] { return field({"SCH_DiagramName"}); },
       {"Definition=", "Name=Id", "Field Name=SCH_DiagramName"}},
      {"formatted",
       [&] {
         // Placeholders, not parameters, set the number of attribute rows: three "%s" with two
         // parameters give Attribute1=A, Attribute2=B and an empty Attribute3. The hash sign is
         // shown escaped, as "\#".
         return formatted("%s-%s#%s", {a, b});
       },
       {"Definition=", "Name=F", "Format=%s-%s\\#%s", "Attribute1=A", "Attribute2=B",
        "Attribute3="}},
      {"formatted with seven placeholders",
       [&] {
         // Attribute rows stop at five: seven placeholders with seven parameters still end at
         // Attribute5=A.
         return formatted("%s%s%s%s%s%s%s", {a, b, a, b, a, b, a});
       },
       {"Definition=", "Name=F", "Format=%s%s%s%s%s%s%s", "Attribute1=A", "Attribute2=B",
        "Attribute3=A", "Attribute4=B", "Attribute5=A"}},
      {"formatted with a doubled percent and a capital S",
       [&] {
         // The "%s" inside "%%s" counts as a placeholder and "%S" does not, so there is one
         // attribute row and the second parameter, B, is not shown.
         return formatted("%%s%S", {a, b});
       },
       {"Definition=", "Name=F", "Format=%%s%S", "Attribute1=A"}},
      {"formatted without placeholder",
       [&] { return formatted("Pump", {a}); },
       {"Definition=", "Name=F", "Format=Pump"}},
      {"function",
       [&] {
         auto made = NewAttribute(pumps.Get(), "Len", kVxFunctionAttribute);
         auto function = Kind<IVxFunctionAttribute>(made);
         EXPECT_EQ(function->SetAttributeSetName("Set1"), S_OK);
         EXPECT_EQ(function->SetFunctionName("Length"), S_OK);
         // Each parameter adds a numbered row after the function name. Without parameters those
         // rows are absent, as the button test below shows.
         EXPECT_EQ(function->SetParameters(FieldNames({"X", "Y"}).Get()), S_OK);
         return made;
       },
       {"Definition=", "Name=Len", "Attribute Set=Set1", "Function Name=Length",
        "Parameter Name1=X", "Parameter Name2=Y"}},
      {"geometry on a link",
       [&] { return geometry(links.Get(), 0); },
       {"Definition=", "Name=G", "Type=Points Coordinates", "Field Name=SHAPE"}},
      {"geometry 0 on a node",
       [&] { return geometry(pumps.Get(), 0); },
       {"Definition=", "Name=G", "Type=X-Coordinate", "Field Name=SHAPE"}},
      {"geometry 1 on a node",
       [&] { return geometry(pumps.Get(), 1); },
       {"Definition=", "Name=G", "Type=Y-Coordinate", "Field Name=SHAPE"}},
      {"geometry 2 on a node",
       [&] { return geometry(pumps.Get(), 2); },
       {"Definition=", "Name=G", "Type=", "Field Name=SHAPE"}},
      // Decided: an owner that is no element type counts as no Link.
      {"geometry 1 on a diagram type",
       [&] { return geometry(feeders.Get(), 1); },
       {"Definition=", "Name=G", "Type=Y-Coordinate", "Field Name=SHAPE"}},
      {"property set with both prefixes",
       [&] { return propertySet("Owner", "Feature_USE_DOMAIN_CODE_NAMESOWNER"); },
       {"Definition=", "Name=Owner", "Field Name=OWNER"}},
      {"property set with the feature prefix",
       [&] { return propertySet("Owner", "Feature_OWNER"); },
       {"Definition=", "Name=Owner", "Field Name=OWNER"}},
      {"property set without the feature prefix",
       [&] { return propertySet("Owner", "USE_DOMAIN_CODE_NAMESOWNER"); },
       {"Definition=", "Name=Owner", "Field Name=USE_DOMAIN_CODE_NAMESOWNER"}},
      {"property set with the prefix in other letters",
       [&] { return propertySet("Owner", "feature_OWNER"); },
       {"Definition=", "Name=Owner", "Field Name=feature_OWNER"}},
      {"point list",
       [&] { return propertySet("InitialListPoints", "Feature_POINTS"); },
       {"Definition=", "Name=InitialListPoints", "Field Name=POINTS"}},
      {"query without data source",
       [&] {
         // No data source is set, so the model has none to name; the row is still expected, with
         // an empty value.
         auto made = NewAttribute(pumps.Get(), "Q", kVxQueryAttribute);
         EXPECT_EQ(Kind<IVxQueryAttribute>(made)->SetQuery("SELECT NAME FROM T"), S_OK);
         EXPECT_EQ(Kind<IVxQueryAttribute>(made)->SetFieldName("NAME"), S_OK);
         return made;
       },
       {"Definition=", "Name=Q", "Data Source=", "Query=SELECT NAME FROM T", "Field Name=NAME"}},
      {"query with data source",
       [&] {
         auto made = NewAttribute(pumps.Get(), "Q", kVxQueryAttribute);
         com::ComPtr<IVxDataSource> source;
         // Finds the source created by name at the top of the test. Query and field name stay
         // unset here and show as empty rows.
         EXPECT_EQ(project->GetDataSource("DS1", source.ReleaseAndGetAddressOf()), S_OK);
         EXPECT_EQ(Kind<IVxQueryAttribute>(made)->SetDataSource(source.Get()), S_OK);
         return made;
       },
       {"Definition=", "Name=Q", "Data Source=DS1", "Query=", "Field Name="}},
      {"kind 6",
       [&] {
         // Made directly instead of through NewAttribute, so it belongs to no type. Its Delete
         // returns E_NOTIMPL, which is why the loop below does not check that result.
         com::ComPtr<KindSixAttribute> made;
         EXPECT_EQ(com::MakeObject(&made), S_OK);
         return com::ComPtr<IVxAttribute>(made.Get());
       },
       {"Definition=", "Name=Odd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto attribute = c.make();
    Show(attribute);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_TRUE(Grid().Visible());
    EXPECT_TRUE(host->m_infTabStrip.Visible());
    // Frees the name for the next case (the odd kind has no owner to leave).
    attribute->Delete();
  }
}

TEST_F(InfoAttributeDisplayTest, definition_is_a_section_and_the_others_label_rows) {
  Show(NewAttribute(pumps.Get(), "Label", kVxConstantAttribute));
  // Has to live through the loop: reading a cell's format means moving the current cell, which the
  // controller would otherwise take for the user's move.
  ControlManager::QuietCells quiet(*host->CtrlManager());
  for (int32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    Grid().SetRow(row);
    Grid().SetCol(0);
    // Row 0 is Definition, the section heading, bold and left-aligned; rows 1 and 2, Name and
    // Value, are plain and right-aligned.
    EXPECT_EQ(Grid().CellFontBold(), row == 0);
    EXPECT_EQ(Grid().CellAlignment(),
              row == 0 ? ui::flexAlignLeftCenter : ui::flexAlignRightCenter);
  }
}

TEST_F(InfoAttributeDisplayTest, the_policy_hides_rows_and_a_hidden_definition_hides_all) {
  auto label = NewAttribute(pumps.Get(), "Label", kVxConstantAttribute);
  vxo->hiddenLabels = {"Value"};
  Show(label);
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=Label"}));

  // Replaces the list, so "Value" is no longer hidden by itself. All rows still go, because they
  // belong to the hidden section; the empty grid stays visible.
  vxo->hiddenLabels = {"Definition"};
  panel->Display();
  EXPECT_EQ(Grid().Rows(), 0);
  EXPECT_TRUE(Grid().Visible());
  EXPECT_GT(host->resizes, 0);
}

TEST_F(InfoAttributeDisplayTest, function_attributes_caption_and_show_the_add_and_delete_buttons) {
  Show(NewAttribute(pumps.Get(), "Len", kVxFunctionAttribute));
  EXPECT_TRUE(host->m_btnAdd.Visible());
  EXPECT_EQ(host->m_btnAdd.Caption(), "Add Parameter");
  EXPECT_TRUE(host->m_btnDelete.Visible());
  EXPECT_EQ(host->m_btnDelete.Caption(), "Delete Parameter");
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=Len", "Attribute Set=", "Function Name="}));

  // The same panel moves on to another kind, so the buttons the function attribute turned on must
  // be turned off again.
  Show(NewAttribute(pumps.Get(), "Label", kVxConstantAttribute));
  EXPECT_FALSE(host->m_btnAdd.Visible());
  EXPECT_FALSE(host->m_btnDelete.Visible());
}

TEST_F(InfoAttributeDisplayTest, init_sets_one_flag_by_kind_and_the_point_list_by_exact_name) {
  struct Case {
    const char* name;
    LONG kind;
    // One digit per flag, in the order function, field, query, constant, formatted, geometry,
    // property set, point list. The last is set in addition to the property set flag, and only for
    // the exact spelling "InitialListPoints".
    const char* flags;
  } cases[] = {
      {"F", kVxFunctionAttribute, "10000000"},
      {"D", kVxFieldAttribute, "01000000"},
      {"Q", kVxQueryAttribute, "00100000"},
      {"C", kVxConstantAttribute, "00010000"},
      {"M", kVxFormattedAttribute, "00001000"},
      {"G", kVxGeometryAttribute, "00000100"},
      {"P", kVxPropertySetAttribute, "00000010"},
      {"InitialListPoints", kVxPropertySetAttribute, "00000011"},
      {"initialListPoints", kVxPropertySetAttribute, "00000010"},
  };
  int32_t owners = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each on a type of its own: the model compares attribute names ignoring case.
    auto owner = NewElementType("Owner" + std::to_string(++owners));
    Show(NewAttribute(owner.Get(), c.name, c.kind));
    EXPECT_EQ(Peer().Flags(), c.flags);
  }
  // Nine attributes have been shown by now and the list still holds the pair of names just twice,
  // so it does not grow with each one.
  EXPECT_EQ(Peer().ReservedFieldNames(),
            "SCH_DiagramType,SCH_DiagramName,SCH_DiagramType,SCH_DiagramName");
  EXPECT_EQ(panel->InfoName(), "InfoAttribute");

  // Decided: no attribute keeps none, sets no flag and adds no tab.
  Show(nullptr);
  // The last case left the property set flag on, so this also proves that the flags are cleared.
  EXPECT_EQ(Peer().Flags(), "00000000");
  EXPECT_FALSE(Peer().Attribute());
  EXPECT_EQ(host->m_infTabStrip.TabList().Count(), 0);
}

TEST_F(InfoAttributeDisplayTest, general_is_the_one_tab_whatever_key_was_kept) {
  // A selected tab left over from another panel: showing the attribute has to remove it and select
  // General instead.
  host->m_infTabStrip.TabList().Add(1, "Effects", "Effects");
  host->m_infTabStrip.SelectKey("Effects");
  Show(NewAttribute(pumps.Get(), "Label", kVxConstantAttribute));
  ASSERT_EQ(host->m_infTabStrip.TabList().Count(), 1);
  EXPECT_EQ(host->m_infTabStrip.SelectedItem()->Key(), "General");
  EXPECT_EQ(host->m_infTabStrip.SelectedItem()->Caption(), "General");
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=Label", "Value="}));
}

TEST_F(InfoAttributeDisplayTest, without_an_attribute_there_is_no_tab_and_display_only_hides) {
  // Before the first Init: no host, nothing to show.
  host->CtrlManager()->SetInfo(panel);
  // Neither call may fail although the panel has not been given a host yet.
  panel->InitTab("General");
  panel->Display();

  Show(nullptr);
  EXPECT_EQ(host->m_infTabStrip.TabList().Count(), 0);
  // Sets up a visible editor and a filled grid, to tell hiding from clearing: Display must hide
  // the text box but leave the cell's text and ask for no resize.
  host->m_infTxtBox.SetVisible(true);
  Grid().SetRows(3);
  Grid().SetTextMatrix(1, 0, "kept");
  panel->Display();
  EXPECT_FALSE(host->m_infTxtBox.Visible());
  EXPECT_EQ(Grid().TextMatrix(1, 0), "kept");
  EXPECT_EQ(host->resizes, 0);
}

TEST_F(InfoAttributeDisplayTest, a_failure_of_the_model_reaches_the_caller_with_the_grid_hidden) {
  auto label = NewAttribute(pumps.Get(), "Label", kVxConstantAttribute);
  Show(label);
  // Planned after Show, so the first display succeeds and the refusal hits the second one. The
  // panel must let the error through without a message box of its own and must not leave a
  // half-filled grid visible.
  com::testing::FailCall("IVxConstantAttribute.Value", E_FAIL, 1, 1, "Value refused");
  EXPECT_THROW(panel->Display(), com::ComError);
  EXPECT_FALSE(Grid().Visible());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoAttributeDisplayTest, escape_hash_signs_and_count_placeholders) {
  // A hash sign gets a backslash unless it already has one: "a\#b" stays as it is, so escaping a
  // text twice does no harm, while "##" becomes "\#\#".
  const std::pair<const char*, const char*> escapes[] = {
      {"#a", "\\#a"}, {"a\\#b", "a\\#b"}, {"abc", "abc"}, {"##", "\\#\\#"}, {"", ""}};
  for (const auto& [text, escaped] : escapes)
    EXPECT_EQ(InfoAttributePeer::EscapeHashSigns(text), escaped) << text;
  // Counts the exact text "%s". A preceding percent sign does not cancel it, so "%%s" gives 1, and
  // the lone percent at the end of "a%s%" adds nothing.
  const std::pair<const char*, int16_t> counts[] = {
      {"", 0}, {"%s%s", 2}, {"%%s", 1}, {"%S", 0}, {"a%s%", 1}};
  for (const auto& [text, count] : counts)
    EXPECT_EQ(InfoAttributePeer::CountFormatPlaceholders(text), count) << text;
}

}  // namespace
}  // namespace designer
