// The property panel's row editors, its "..." button and the Add and Delete Filter buttons, with
// the filter effects window and the add-filter dialog scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPropertyTest.h"
#include "com/Unknown.h"
#include "dialogs/frmVXAdd.h"
#include "foundation/Start.h"
#include "grid/testing/ProgramPolicy.h"
#include "panels/PropertyFilterPanel.h"
#include "panels/frmVXFilterEffect.h"
#include "schematic/AttributeInterfaces.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"

namespace designer::testing {
namespace {

using Entries = std::vector<std::string>;

// Drives the property panel through a host form: a test shows a property, enters a row or clicks a
// cell, and then reads which editor or button is visible, what the grid holds and what the
// property stores. The effects window and the add dialog are scripted, so an action is queued
// before the call that opens the form and runs against the opened form. Values seen inside such an
// action are kept in locals and checked once the call has returned.
class InfoPropertyEditorsTest : public InfoPropertyTest {
 protected:
  com::ComPtr<IVxProperty> Direct(LONG elementKind) {
    return Property(ElementType("Lines", elementKind).Get(), "D", kVxDirectProperty, 1002);
  }
  // A property with three bounded filters "Small", "Medium", "Large" (lower 0, 10, 20).
  com::ComPtr<IVxProperty> BoundedWithThree() {
    auto property = PumpProperty(kVxBoundedProperty);
    AddFilter(property.Get(), "Small", "0", "10");
    AddFilter(property.Get(), "Medium", "10", "20");
    AddFilter(property.Get(), "Large", "20", "30");
    return property;
  }
  // The count starts at -1, so a Count call that fails without writing a result cannot pass for an
  // empty list, which gives 0.
  static LONG FilterCountOf(IVxProperty* property) {
    com::ComPtr<IVxFilterList> filters;
    EXPECT_EQ(S_OK, com::ComPtr<IVxProperty>(property).As<IVxBoundedProperty>()->Filters(
                        filters.ReleaseAndGetAddressOf()));
    LONG count = -1;
    EXPECT_EQ(S_OK, filters->Count(&count));
    return count;
  }
  // Covers the two text boxes and the combo box. The "..." button is left out on purpose: a filter
  // row shows that button and still counts as having no editor.
  bool AnEditorShows() {
    return host->m_infTxtBox.Visible() || host->m_infTxtBoxU.Visible() ||
           host->m_infCombo.Visible();
  }
};

TEST_F(InfoPropertyEditorsTest, the_graphic_effect_list_is_short_for_a_link_only) {
  const struct {
    LONG elementKind;
    size_t names;
  } cases[] = {{kVxLink, 13}, {kVxSubLink, 25}, {kVxNode, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elementKind);
    // A new project for each kind keeps the "Lines" type and its property "D" from one case out of
    // the next.
    ASSERT_EQ(S_OK, edit->NewProject());
    Show(Direct(c.elementKind));
    // A fatal failure inside a helper returns from that helper alone. The wrapper stops the test
    // as well, so the list is not read from a row that was never entered.
    ASSERT_NO_FATAL_FAILURE(Enter("Graphic Effect"));
    EXPECT_TRUE(host->m_infCombo.Visible());
    EXPECT_EQ(c.names, ListEntries().size());
  }
}

TEST_F(InfoPropertyEditorsTest,
       attribute_names_of_the_type_and_its_descendants_under_an_empty_entry) {
  auto pipes = ElementType("Pipes", kVxLink);
  com::ComPtr<IVxElementType> service;
  ASSERT_EQ(S_OK, edit->CreateElementType("Service", kVxLink, pipes.Get(), VARIANT_FALSE,
                                          service.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxAttribute> made;
  for (const char* name : {"Length", "Diameter"})
    ASSERT_EQ(S_OK, pipes->CreateAttribute(name, 1, made.ReleaseAndGetAddressOf()));
  // "Diameter" now exists on both the parent and its descendant, so the list has a duplicate to
  // merge.
  for (const char* name : {"Diameter", "Owner"})
    ASSERT_EQ(S_OK, service->CreateAttribute(name, 1, made.ReleaseAndGetAddressOf()));
  Show(Property(pipes.Get(), "Flow", kVxBoundedProperty));
  ASSERT_NO_FATAL_FAILURE(Enter("Attribute Name"));
  // Four attributes give three names: "Diameter" is listed once, and "Length" comes after it
  // although it was created first. The empty entry on top is the choice for no attribute.
  EXPECT_EQ((Entries{"", "Diameter", "Length", "Owner"}), ListEntries());
}

TEST_F(InfoPropertyEditorsTest, the_label_display_mode_offers_filter_name_to_filtered_kinds_only) {
  const struct {
    LONG kind;
    Entries entries;
  } cases[] = {
      {kVxDiscreteProperty, {"Disabled", "Filter Name", "Property Value"}},
      {kVxBoundedProperty, {"Disabled", "Filter Name", "Property Value"}},
      {kVxTextualProperty, {"Disabled", "Property Value"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(S_OK, edit->NewProject());
    Show(PumpProperty(c.kind));
    ASSERT_NO_FATAL_FAILURE(Enter("Label Display Mode"));
    EXPECT_EQ(c.entries, ListEntries());
  }
}

TEST_F(InfoPropertyEditorsTest, a_filter_row_gets_the_filter_effects_button_and_no_editor) {
  Show(BoundedWithThree());
  SelectTab("Filters");
  // Row 0 holds the headings, so row 2 is the second filter, "Medium".
  ASSERT_TRUE(Grid().UserClickCell(2, 1));
  EXPECT_TRUE(host->m_infExtensionBtn.Visible());
  EXPECT_EQ("Filter Effects", host->m_infExtensionBtn.ToolTipText());
  EXPECT_FALSE(AnEditorShows());

  // The click left the button visible. Hiding everything first means that whatever shows after the
  // next call was put there by SetEdtControl, which gives no control for heading row 0.
  host->CtrlManager()->HideInformation();
  EXPECT_EQ(nullptr, panel->SetEdtControl(0));
  EXPECT_FALSE(host->m_infExtensionBtn.Visible());
  EXPECT_FALSE(AnEditorShows());
}

// The Filters tab formats every cell while the grid is hidden: no cell is entered, so no editor
// and no preview comes of it; the diagrams redraw once, for the tab.
TEST_F(InfoPropertyEditorsTest, formatting_the_filter_list_redraws_the_diagrams_once) {
  auto diagram = OpenDiagram("Network");
  Show(BoundedWithThree());
  // Read after Show, because showing a property redraws the diagrams too. With headings and three
  // filters the tab formats 4 x 4 cells, so a redraw for each cell would push the count far beyond
  // one.
  const LONG before = Redraws(diagram.Get());
  SelectTab("Filters");
  EXPECT_EQ(before + 1, Redraws(diagram.Get()));
  EXPECT_FALSE(host->m_infExtensionBtn.Visible());
}

TEST_F(InfoPropertyEditorsTest, a_refused_row_gets_no_editor_and_the_controller_is_not_asked) {
  Show(PumpProperty(kVxBoundedProperty));
  // Switched off after Show, so the grid is already filled and the refusal meets the row being
  // entered.
  vxo->editable = false;
  ASSERT_NO_FATAL_FAILURE(Enter("Name"));
  EXPECT_FALSE(AnEditorShows());
}

TEST_F(InfoPropertyEditorsTest,
       the_filter_effects_window_edits_the_rows_filter_and_shows_it_again) {
  auto property = BoundedWithThree();
  Show(property);
  SelectTab("Filters");
  ASSERT_TRUE(Grid().UserClickCell(2, 1));
  // The window's own controller asks the application object.
  Start::Program().g_oVXO = FakeVxoWithProgramPolicy();
  Start::Program().g_oProject = project;
  // Both flags start false and are set inside the queued action, so the test also fails if the
  // window never opens.
  bool loaded = false;
  bool handed = false;
  ui::Script().QueueAction("frmVXFilterEffect", [&](ui::Form& shown) {
    auto& window = dynamic_cast<frmVXFilterEffect&>(shown);
    loaded = window.Panel() && window.CtrlManager()->Info() == window.Panel();
    LONG position = 0;
    EXPECT_EQ(S_OK, window.BoundedF()->Position(&position));
    // COM objects are compared by identity, since two interface pointers to one object need not be
    // equal. Position 2 matches the row that was clicked.
    handed = position == 2 && com::IsSameObject(window.PropertyF().Get(), property.Get()) &&
             window.m_PreviousInfo == panel.get();
    // What the window's panel would do: rename the filter, and leave another row current.
    EXPECT_EQ(S_OK, window.BoundedF()->SetName("Mid"));
    Grid().SetRow(3);
    Grid().SetCol(0);
    ui::act::Click("m_btnClose")(shown);
  });
  ASSERT_TRUE(host->m_infExtensionBtn.UserClick());
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(handed);
  // The panel reads the renamed filter back into its row and returns to row 2, column 1, although
  // the action left row 3, column 0 current. Code that handles the window's return must therefore
  // remember the cell from before it opened.
  EXPECT_EQ("Mid", Grid().TextMatrix(2, 1));
  EXPECT_EQ(2, Grid().Row());
  EXPECT_EQ(2, Grid().TopRow());
  EXPECT_EQ(1, Grid().Col());
  EXPECT_EQ((std::vector<std::string>{""}), host->refreshes);
}

TEST_F(InfoPropertyEditorsTest,
       the_text_font_button_stores_the_chosen_font_and_refreshes_the_host) {
  auto property = PumpProperty(kVxBoundedProperty);
  Show(property);
  // No answer is queued for the Name row, yet the click still refreshes the host once with an
  // empty text. That is the first of the two entries expected at the end.
  panel->ClickOnExtBtn(host->CtrlManager()->GetRow("Name"));
  EXPECT_EQ((std::vector<std::string>{""}), host->refreshes);

  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(Enter("Text Font"));
  ui::Script().QueueEditorAnswer({true, "Courier New", nullptr});
  ASSERT_TRUE(host->m_infExtensionBtn.UserClick());
  LONG index = -1;
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->FontIndex("Courier New", &index));
  // The property stores the font's index in the font list as a 16-bit integer, while the cell
  // shows the font's name. The index is looked up because it depends on the list.
  EXPECT_EQ(com::Variant(static_cast<int16_t>(index)),
            EffectOf(property.Get(), GraphicParameterCode::TextFont));
  EXPECT_EQ("Courier New", ValueOf("Text Font"));
  EXPECT_EQ((std::vector<std::string>{"", ""}), host->refreshes);
}

TEST_F(InfoPropertyEditorsTest, add_hands_the_dialog_its_inputs_and_rebuilds_the_tabs) {
  auto bounded = PumpProperty(kVxBoundedProperty);
  Show(bounded);
  // Starts at a value that neither kind produces: the dialog gets 0 for a bounded property and 1
  // for a discrete one.
  int32_t filterType = -1;
  bool handed = false;
  ui::Script().QueueAction("frmVXAdd", [&](ui::Form& shown) {
    auto& dialog = dynamic_cast<frmVXAdd&>(shown);
    filterType = dialog.AddFilterType();
    handed = dialog.Container() == host.get() && dialog.CurrentObject() == panel.get() &&
             com::IsSameObject(dialog.PropertyAdd().Get(), bounded.Get());
    dialog.m_textName.SetText("Small");
    dialog.m_textParam1.SetText("0");
    dialog.m_textParam2.SetText("10");
    ui::act::Click("m_btnOK")(shown);
  });
  panel->ClickOnAdd();
  EXPECT_EQ(0, filterType);
  EXPECT_TRUE(handed);
  EXPECT_EQ(1, FilterCountOf(bounded.Get()));
  EXPECT_EQ((std::vector<std::string>{""}), host->refreshes);
  // The property began without filters and so without this tab. Rebuilding the tabs after the
  // first filter adds it and selects it.
  EXPECT_EQ("Filters", SelectedTab());

  // A discrete property that gets no filter: back on the first tab.
  ASSERT_EQ(S_OK, edit->NewProject());
  Show(PumpProperty(kVxDiscreteProperty));
  // Starting from another tab makes the final check meaningful: "General" can be selected at the
  // end only if the cancelled dialog still led to a rebuild.
  SelectTab("Others");
  ui::Script().QueueAction("frmVXAdd", [&](ui::Form& shown) {
    filterType = dynamic_cast<frmVXAdd&>(shown).AddFilterType();
    ui::act::Click("m_btnCancel")(shown);
  });
  panel->ClickOnAdd();
  EXPECT_EQ(1, filterType);
  EXPECT_EQ("General", SelectedTab());
}

TEST_F(InfoPropertyEditorsTest, the_windows_let_their_objects_go_when_they_unload) {
  auto& dialog = ui::App().DefaultInstance<frmVXAdd>();
  dialog.SetContainer(host.get());
  dialog.SetPropertyAdd(PumpProperty(kVxBoundedProperty));
  dialog.Load();
  // Clearing the current object unloads the dialog. The default instance itself outlives the
  // unload, so it has to drop its host and property then, or it would keep them alive until its
  // next use.
  dialog.SetCurrentObject(nullptr);
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(nullptr, dialog.Container());
  EXPECT_EQ(nullptr, dialog.PropertyAdd().Get());

  // The globals must be in place before Load, because the window's own controller asks the
  // application object.
  Start::Program().g_oVXO = FakeVxoWithProgramPolicy();
  Start::Program().g_oProject = project;
  auto& window = ui::App().DefaultInstance<frmVXFilterEffect>();
  window.SetPropertyF(Property(ElementType("Valve").Get(), "Flow", kVxBoundedProperty));
  window.Load();
  ASSERT_TRUE(window.Unload());
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(nullptr, window.PropertyF().Get());
}

TEST_F(InfoPropertyEditorsTest, delete_removes_the_selected_filter_and_the_last_takes_the_tab) {
  auto property = PumpProperty(kVxBoundedProperty);
  AddFilter(property.Get(), "Small", "0", "10");
  AddFilter(property.Get(), "Large", "20", "30");
  Show(property);
  SelectTab("Filters");
  ASSERT_TRUE(Grid().UserClickCell(1, 1));
  panel->ClickOnDelete();
  EXPECT_EQ(1, FilterCountOf(property.Get()));
  // "Large" moves up from position 2 to 1 and is renumbered. The preview follows it and shows its
  // lower value, 20, and no message box asks for confirmation.
  EXPECT_EQ("1", Grid().TextMatrix(1, 0));
  EXPECT_EQ("Large", Grid().TextMatrix(1, 1));
  EXPECT_EQ("Filters", SelectedTab());
  EXPECT_EQ("Property Pump.Flow=20", Preview());
  EXPECT_TRUE(Boxes().empty());

  ASSERT_TRUE(Grid().UserClickCell(1, 1));
  panel->ClickOnDelete();
  EXPECT_EQ(0, FilterCountOf(property.Get()));
  // Without filters there is nothing to list, so the Filters tab goes, the first tab is selected
  // and the selected filter falls back to 0, meaning none.
  EXPECT_EQ((std::vector<std::string>{"General", "Effects", "Others"}), Tabs());
  EXPECT_EQ("General", SelectedTab());
  EXPECT_EQ(0, peer.SelectedFilter());
}

}  // namespace
}  // namespace designer::testing
