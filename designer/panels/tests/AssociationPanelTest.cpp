// The associated property and associated user data panels, one table over both twins: the
// element type "Pump" (attributes A and B) with its child "SmallPump" (C and A again) maps its
// property "P" and its user data entry "U".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridPanelTest.h"
#include "com/Bstr.h"
#include "panels/InfoAssociatedProperty.h"
#include "panels/InfoAssociatedUserData.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"

namespace designer::testing {
namespace {

using AssociationTexts = std::vector<std::string>;

// What tells the twins apart in these tests.
struct AssociationTwin {
  // Compared with the InfoName of the controller's current panel, and part of the error text, as
  // in "InfoAssociatedProperty.Save".
  std::string infoName;
  // The value expected in the Name row and the first part of the node label, as in "P - (B)".
  std::string item;
  // Shows the item as the project editor does for its node.
  std::function<void()> show;
  // Maps the item to the attribute of that name.
  std::function<void(const char*)> map;
  // The name of the attribute the model resolves the mapping to, "" for none.
  std::function<std::string()> mapped;
  // The call name given to FailCall. It has to be the method the panel saves through, which is
  // also the one `map` uses.
  const char* associate;
};

// Holds the model and both panels, while Twins describes each panel as a set of functions so that
// one test body covers the two. A test maps the item, shows it, edits the Attribute Name row
// through the host's list, and then checks the model, the grid and the host's recorded refreshes.
// Both twins run in the same fixture instance, so a test that counts refreshes, boxes or modified
// writes clears them at the start of each round.
class AssociationPanelTest : public GridPanelTest {
 protected:
  void SetUp() override {
    GridPanelTest::SetUp();
    auto edit = project.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit->NewProject());
    ASSERT_EQ(S_OK, edit->CreateElementType("Pump", kVxNode, nullptr, VARIANT_FALSE,
                                            pump.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit->CreateElementType("SmallPump", kVxNode, pump.Get(), VARIANT_FALSE,
                                            smallPump.ReleaseAndGetAddressOf()));
    for (const char* name : {"A", "B"}) NewAttribute(pump.Get(), name);
    // A repeats a name of the parent, which lets the list test prove that a name appears once. C
    // exists on the child alone, so Pump can list it but not resolve it.
    for (const char* name : {"C", "A"}) NewAttribute(smallPump.Get(), name);
    ASSERT_EQ(S_OK, pump->CreateProperty("P", kVxBoundedProperty, 0, 0,
                                         property.ReleaseAndGetAddressOf()));
  }

  void NewAttribute(IVxElementType* owner, const char* name) {
    com::ComPtr<IVxAttribute> made;
    ASSERT_EQ(S_OK,
              owner->CreateAttribute(name, kVxConstantAttribute, made.ReleaseAndGetAddressOf()));
  }
  static std::string NameOf(IVxAttribute* attribute) {
    // No attribute gives an empty name, the value `mapped` promises for an unmapped item.
    if (!attribute) return {};
    com::Bstr name;
    EXPECT_EQ(S_OK, attribute->Name(&name));
    return name.str();
  }

  // The functions capture the fixture, so a twin must not outlive the test. Mappings live in the
  // model, not in the twin: a second call to Twins sees those made through the first.
  std::vector<AssociationTwin> Twins() {
    return {
        {"InfoAssociatedProperty", "P",
         [this] {
           host->CtrlManager()->SetInfo(propertyPanel);
           // The twins take their arguments in different order: item then type here, type then key
           // for user data.
           propertyPanel->Init(*host, property, pump);
         },
         [this](const char* attribute) {
           // A fatal failure here leaves just this function; the test that called `map` continues.
           ASSERT_EQ(S_OK, pump->AssociateProperty(property.Get(), attribute));
         },
         [this] {
           com::ComPtr<IVxAttribute> attribute;
           // Any success code is accepted, not S_OK alone, and a pointer left null becomes "" in
           // NameOf.
           EXPECT_TRUE(SUCCEEDED(property->Attribute(attribute.ReleaseAndGetAddressOf())));
           return NameOf(attribute.Get());
         },
         "IVxElementType.AssociateProperty"},
        {"InfoAssociatedUserData", "U",
         [this] {
           host->CtrlManager()->SetInfo(userDataPanel);
           // The project editor makes a new key for each selection.
           userDataPanel->Init(*host, pump, schematic::UserDataKey("U"));
         },
         [this](const char* attribute) {
           // This key is a different object from the one the panel is shown with, so the two meet
           // through the name "U" and not through identity.
           ASSERT_EQ(S_OK, pump->AssociateUserData(schematic::UserDataKey("U").Get(), attribute));
         },
         [this] {
           com::ComPtr<IVxAttribute> attribute;
           EXPECT_TRUE(
               SUCCEEDED(pump->GetUserDataAttribute("U", attribute.ReleaseAndGetAddressOf())));
           return NameOf(attribute.Get());
         },
         "IVxElementType.AssociateUserData"},
    };
  }

  AssociationTexts ListEntries() const {
    AssociationTexts entries;
    for (int32_t i = 0; i < host->m_infCombo.ListCount(); ++i)
      entries.push_back(host->m_infCombo.List(i));
    return entries;
  }
  // Covers the two lists, the two text boxes and the extension button, so a false result means
  // that no cell can be edited through any of them.
  bool AnyEditorShown() const {
    return host->m_infCombo.Visible() || host->m_infEditableCombo.Visible() ||
           host->m_infTxtBox.Visible() || host->m_infTxtBoxU.Visible() ||
           host->m_infExtensionBtn.Visible();
  }
  // Enters Attribute Name, puts the list on `entry` and presses Enter.
  void EnterOn(const std::string& entry) {
    ASSERT_NO_FATAL_FAILURE(Enter("Attribute Name"));
    ui::ComboBox& list = host->m_infCombo;
    ASSERT_TRUE(list.Visible());
    // Sets the text and commits with Enter. This commits even when the entry is the one already
    // shown, which picking it with Choose does not.
    list.SetText(entry);
    ASSERT_TRUE(list.UserPressKey(ui::vbKeyReturn));
  }

  com::ComPtr<IVxElementType> pump;
  com::ComPtr<IVxElementType> smallPump;
  com::ComPtr<IVxProperty> property;
  std::shared_ptr<InfoAssociatedProperty> propertyPanel =
      std::make_shared<InfoAssociatedProperty>();
  std::shared_ptr<InfoAssociatedUserData> userDataPanel =
      std::make_shared<InfoAssociatedUserData>();
};

TEST_F(AssociationPanelTest, the_item_and_its_attribute_under_their_sections) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    // The second round maps B over A and shows the item again, which proves that Init reads the
    // mapping afresh.
    for (const char* attribute : {"A", "B"}) {
      twin.map(attribute);
      twin.show();
      EXPECT_EQ(host->CtrlManager()->Info()->InfoName(), twin.infoName);
      EXPECT_EQ(Tabs(), AssociationTexts{"General"});
      EXPECT_EQ(RowLabels(),
                (AssociationTexts{"Definition", "Name", "Attribute", "Attribute Name"}));
      EXPECT_EQ(ValueOf("Name"), twin.item);
      EXPECT_EQ(ValueOf("Attribute Name"), attribute);
      EXPECT_TRUE(Grid().Visible());
      EXPECT_TRUE(host->m_infTabStrip.Visible());
    }
    // The cell format properties speak of the current cell, so the loop has to move it; the guard
    // covers those moves.
    ControlManager::QuietCells quiet(*host->CtrlManager());
    for (int32_t row = 0; row < 4; ++row) {
      SCOPED_TRACE(row);
      Grid().SetRow(row);
      Grid().SetCol(0);
      // Rows 0 and 2 are the sections "Definition" and "Attribute", bold and left aligned. Rows 1
      // and 3 hold the values, with plain labels aligned right.
      const bool section = row == 0 || row == 2;
      EXPECT_EQ(Grid().CellFontBold(), section);
      EXPECT_EQ(Grid().CellAlignment(),
                section ? ui::flexAlignLeftCenter : ui::flexAlignRightCenter);
    }
  }
}

TEST_F(AssociationPanelTest, an_unmapped_item_shows_an_empty_attribute_name) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    twin.show();
    EXPECT_EQ(ValueOf("Name"), twin.item);
    EXPECT_EQ(ValueOf("Attribute Name"), "");
  }
}

// Hiding a section removes the value row under it, but hiding a value row leaves its section:
// without "Name" the heading "Definition" is still there.
TEST_F(AssociationPanelTest, a_hidden_section_hides_its_value_row) {
  const struct {
    const char* hidden;
    AssociationTexts rows;
  } cases[] = {
      {"Definition", {"Attribute", "Attribute Name"}},
      {"Name", {"Definition", "Attribute", "Attribute Name"}},
      {"Attribute", {"Definition", "Name"}},
  };
  for (const AssociationTwin& twin : Twins()) {
    twin.map("A");
    for (const auto& c : cases) {
      SCOPED_TRACE(twin.infoName + " " + c.hidden);
      // The assignment replaces the previous case's label, so the cases do not add up.
      vxo->hiddenLabels = {c.hidden};
      twin.show();
      EXPECT_EQ(RowLabels(), c.rows);
    }
  }
}

TEST_F(AssociationPanelTest, without_an_item_no_tab_is_shown) {
  // A real item is shown first, so the empty strip afterwards proves that Init without an item
  // removes the tab and did not merely find none.
  Twins()[0].show();
  ASSERT_EQ(Tabs(), AssociationTexts{"General"});
  propertyPanel->Init(*host, nullptr, pump);
  EXPECT_TRUE(Tabs().empty());
  Twins()[1].show();
  ASSERT_EQ(Tabs(), AssociationTexts{"General"});
  userDataPanel->Init(*host, pump, nullptr);
  EXPECT_TRUE(Tabs().empty());
}

TEST_F(AssociationPanelTest, attribute_name_lists_the_attributes_of_the_type_and_below_once) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    twin.map("A");
    twin.show();
    ASSERT_NO_FATAL_FAILURE(Enter("Attribute Name"));
    EXPECT_TRUE(host->m_infCombo.Visible());
    // Pump gives A and B, SmallPump adds C, and its own A is not listed a second time.
    EXPECT_EQ(ListEntries(), (AssociationTexts{"A", "B", "C"}));
    EXPECT_EQ(host->m_infCombo.Text(), "A");

    // The name is read-only, also when typed into.
    ASSERT_NO_FATAL_FAILURE(Enter("Name"));
    EXPECT_FALSE(AnyEditorShown());
    ASSERT_TRUE(Grid().UserType("x"));
    EXPECT_FALSE(AnyEditorShown());
    EXPECT_EQ(ValueOf("Name"), twin.item);

    // With editing switched off, even the row that normally opens a list shows no editor. The flag
    // is restored because the next twin uses the same object.
    vxo->editable = false;
    ASSERT_NO_FATAL_FAILURE(Enter("Attribute Name"));
    EXPECT_FALSE(AnyEditorShown());
    vxo->editable = true;
  }
}

TEST_F(AssociationPanelTest, a_chosen_attribute_moves_the_mapping_and_relabels_the_node) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    host->refreshes.clear();
    twin.map("A");
    twin.show();
    ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", "B"));
    EXPECT_EQ(twin.mapped(), "B");
    EXPECT_EQ(ValueOf("Attribute Name"), "B");
    // The single refresh carries the new node label, "P - (B)" or "U - (B)".
    EXPECT_EQ(host->refreshes, AssociationTexts{twin.item + " - (B)"});
    EXPECT_TRUE(BoxTexts().empty());
  }
}

TEST_F(AssociationPanelTest, enter_on_the_mapped_attribute_maps_it_again_a_click_does_nothing) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    host->refreshes.clear();
    // Reset before the mapping and the display, so the zero expected below covers those two steps
    // as well as the click.
    vxo->modified = false;
    vxo->modifiedWrites = 0;
    twin.map("A");
    twin.show();
    ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", "A"));
    EXPECT_TRUE(host->refreshes.empty());
    EXPECT_EQ(vxo->modifiedWrites, 0);

    ASSERT_NO_FATAL_FAILURE(EnterOn("A"));
    EXPECT_EQ(twin.mapped(), "A");
    // The click left the list of refreshes empty, so this one entry comes from Enter.
    EXPECT_EQ(host->refreshes, AssociationTexts{twin.item + " - (A)"});
  }
}

TEST_F(AssociationPanelTest, an_empty_choice_or_another_row_saves_nothing) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    host->refreshes.clear();
    vxo->modified = false;
    vxo->modifiedWrites = 0;
    twin.map("A");
    twin.show();
    // Leaving the list on no entry commits its empty text.
    ASSERT_NO_FATAL_FAILURE(Enter("Attribute Name"));
    ASSERT_TRUE(host->m_infCombo.Visible());
    host->m_infCombo.SetListIndex(-1);
    // The commit counts as one modified write although the empty text leaves the mapping and the
    // cell at A.
    EXPECT_EQ(vxo->modifiedWrites, 1);
    EXPECT_EQ(twin.mapped(), "A");
    EXPECT_EQ(ValueOf("Attribute Name"), "A");

    // A commit while the Name row is selected, the hidden list holding another name.
    ASSERT_FALSE(host->m_infCombo.Visible());
    // If Save took the list's text without looking at the selected row, the mapping would move to
    // B and the checks below would fail.
    host->m_infCombo.SetText("B");
    {
      ControlManager::QuietCells quiet(*host->CtrlManager());
      Grid().SetRow(host->CtrlManager()->GetRow("Name"));
    }
    host->CtrlManager()->Info()->Save();
    EXPECT_EQ(twin.mapped(), "A");
    EXPECT_EQ(ValueOf("Attribute Name"), "A");
    EXPECT_TRUE(host->refreshes.empty());
  }
}

TEST_F(AssociationPanelTest, an_attribute_of_a_descendant_only_is_stored_without_refresh) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    host->refreshes.clear();
    twin.map("A");
    twin.show();
    // C is offered because the list includes descendants. Pump has no such attribute, so the model
    // resolves nothing, the cell still shows the stored name, and the node keeps its label.
    ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", "C"));
    // The element type does not resolve the name it stored.
    EXPECT_EQ(twin.mapped(), "");
    EXPECT_EQ(ValueOf("Attribute Name"), "C");
    EXPECT_TRUE(host->refreshes.empty());
  }
}

TEST_F(AssociationPanelTest, a_refused_move_is_reported_and_keeps_the_mapping) {
  for (const AssociationTwin& twin : Twins()) {
    SCOPED_TRACE(twin.infoName);
    ui::Records().messageBoxes.clear();
    host->refreshes.clear();
    twin.map("A");
    twin.show();
    // Armed after `map`, which goes through the same method and would otherwise be refused itself.
    com::testing::FailCall(twin.associate, E_FAIL, 1, 1, "Mapping refused");
    ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", "B"));
    EXPECT_EQ(BoxTexts(),
              AssociationTexts{"Unable to update (" + twin.infoName + ".Save): Mapping refused"});
    EXPECT_EQ(twin.mapped(), "A");
    // The cell returns to the mapped name and does not keep the refused choice.
    EXPECT_EQ(ValueOf("Attribute Name"), "A");
    EXPECT_TRUE(host->refreshes.empty());
    // Cleared within the loop so that the next twin starts with no failure armed.
    com::testing::ClearFailures();
  }
}

}  // namespace
}  // namespace designer::testing
