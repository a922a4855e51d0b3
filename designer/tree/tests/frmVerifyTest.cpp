/*
 * Drives the verification checklist through its whole life: a style picks the buttons and the
 * answer that Enter, Escape and the close box give, activation opens the tab chosen by the checks,
 * clicks on listed objects fill the tooltip, and unloading in the save style stores the box. Most
 * tests build a project, call Verified() to get a checked form in checklist_, and then show it,
 * modally through ShownResponse() or plainly with Show(). The setting lives in three places that
 * the tests compare: the registry value, the schematic object manager and the editor's menu item.
 * Objects must be built before Verified(), because the lists keep what that run found.
 */
#include "tree/frmVerify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VerifyTest.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/ScriptedActions.h"

namespace designer::testing {
namespace {

class frmVerifyTest : public VerifyTest {
 protected:
  // Shows the verified checklist modally; the queued actions act on it.
  int32_t ShownResponse(std::vector<ui::FormAction> actions) {
    // The actions are queued before the show because a modal Show returns only after the form has
    // closed. They run in the given order, so the last one has to close the form.
    for (auto& action : actions) ui::Script().QueueAction("frmVerify", std::move(action));
    checklist_->Show(ui::vbModal);
    return checklist_->Response();
  }
  std::string StoredVerifyOnSave() {
    Start::Program().g_oRegistry->SetValueName("Verify On Save");
    // The default tells a value that was never written ("none") from a stored "0" or "1".
    Start::Program().g_oRegistry->SetDefault(com::Variant("none"));
    return com::ToText(Start::Program().g_oRegistry->Value());
  }
};

TEST_F(frmVerifyTest, the_styles_show_their_buttons_and_activation_sets_an_unset_style) {
  frmVerify form;
  EXPECT_EQ(form.Style(), 0);
  EXPECT_EQ(form.SelectedTab(), 0);

  form.SetStyle(frmVerify::kStyleOnSave);
  EXPECT_FALSE(form.btnOK.Visible());
  for (const ui::Control* shown : std::vector<const ui::Control*>{
           &form.chkDontVerifyOnSave, &form.lblWantToSave, &form.btnYes, &form.btnNo})
    EXPECT_TRUE(shown->Visible()) << shown->Name();
  // In the save style No is both the default and the cancel button, so neither Enter nor Escape
  // can save by accident.
  EXPECT_EQ(form.DefaultButton(), &form.btnNo);
  EXPECT_EQ(form.CancelButton(), &form.btnNo);

  form.SetStyle(frmVerify::kStyleReport);
  EXPECT_TRUE(form.btnOK.Visible());
  for (const ui::Control* hidden : std::vector<const ui::Control*>{
           &form.chkDontVerifyOnSave, &form.lblWantToSave, &form.btnYes, &form.btnNo})
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  EXPECT_EQ(form.DefaultButton(), &form.btnOK);
  EXPECT_EQ(form.CancelButton(), &form.btnOK);

  form.SetStyle(5);  // stored only
  EXPECT_EQ(form.Style(), 5);
  // A style that is neither of the two changes no button: OK is still visible from the report
  // style set before.
  EXPECT_TRUE(form.btnOK.Visible());

  // Style 0 shows that nobody chose one. Activation turns it into the save style, which is why the
  // queued click finds a btnYes to press.
  frmVerify unset;
  ui::Script().QueueAction("frmVerify", ui::act::Click("btnYes"));
  unset.Show(ui::vbModal);
  EXPECT_EQ(unset.Style(), frmVerify::kStyleOnSave);
  EXPECT_EQ(unset.Response(), ui::vbYes);
}

TEST_F(frmVerifyTest, loading_translates_places_the_question_and_sets_help_1299) {
  frmVerify& c = Verified();
  // The checks' texts may run longer than their boxes: they scroll up and down.
  EXPECT_EQ(c.txtMissingElementTypes.ScrollBars(), ui::vbVertical);
  EXPECT_TRUE(c.txtMissingElementTypes.MultiLine());
  EXPECT_EQ(c.Caption(), "Schematic Project Verification Checklist");
  EXPECT_EQ(c.Tabs.TabCaption(0), "Diagram Type Associations");
  EXPECT_EQ(c.Tabs.TabCaption(5), "Missing Element Types");
  EXPECT_EQ(c.lblWantToSave.Caption(), "Do you want to save the schematic project?");
  EXPECT_EQ(c.chkDontVerifyOnSave.Caption(),
            "Do not perform this verification when saving any more");
  EXPECT_EQ(c.btnYes.Caption(), "Yes");
  EXPECT_EQ(c.btnNo.Caption(), "No");
  EXPECT_EQ(c.btnOK.Caption(), "OK");
  EXPECT_TRUE(c.lblWantToSave.Font().bold);
  // The question is pinned by its right edge: left plus width is 8280, whatever width the bold
  // text takes.
  EXPECT_EQ(c.lblWantToSave.Left() + c.lblWantToSave.Width(), 8280);
  EXPECT_EQ(c.HelpContextID(), 1299);
  // Goes through the form's whole control collection, so a control added later without the help
  // number fails here by name.
  for (const ui::Control* control : c.Controls())
    EXPECT_EQ(control->HelpContextID(), 1299) << control->Name();
  EXPECT_EQ(c.ilsSmall.ListImages().Count(), 40);
  // Image indexes count from 1: the last of the 40 images has index 40, not 39.
  EXPECT_EQ(c.ilsSmall.IndexOfKey("DiagramType"), 5);
  EXPECT_EQ(c.ilsSmall.IndexOfKey("TrafficStop"), 40);
}

TEST_F(frmVerifyTest, enter_escape_and_the_close_box_answer_by_the_style) {
  const struct {
    int32_t style;
    ui::FormAction action;
    int32_t response;
  } cases[] = {
      {frmVerify::kStyleOnSave, ui::act::PressKey(ui::vbKeyReturn), ui::vbNo},
      {frmVerify::kStyleOnSave, ui::act::PressKey(ui::vbKeyEscape), ui::vbNo},
      {frmVerify::kStyleOnSave, ui::act::CloseBox(), ui::vbNo},
      {frmVerify::kStyleOnSave, ui::act::Click("btnYes"), ui::vbYes},
      {frmVerify::kStyleReport, ui::act::PressKey(ui::vbKeyReturn), ui::vbOK},
      {frmVerify::kStyleReport, ui::act::PressKey(ui::vbKeyEscape), ui::vbOK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.response));
    // Every case needs a fresh checklist, since the answer before it unloaded the form.
    Verified(c.style);
    EXPECT_EQ(ShownResponse({c.action}), c.response);
    EXPECT_FALSE(checklist_->IsLoaded());
  }
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(frmVerifyTest, activation_opens_the_selected_tab_and_tabs_switch_their_frames) {
  SoundProject();
  // Spare has both position attributes but belongs to no diagram type. The rest of the project is
  // sound, so the check behind tab 1 is the one that fails and that tab is selected.
  Type("Spare", kVxNode, {"InitialXPosition", "InitialYPosition"});
  frmVerify& c = Verified();
  ASSERT_EQ(c.SelectedTab(), 1);
  c.Show();
  // An unanswered save checklist already counts as No, so a caller that reads the response early
  // does not save.
  EXPECT_EQ(c.Response(), ui::vbNo);
  EXPECT_EQ(c.Tabs.Tab(), 1);
  // Exactly one frame may be visible, the one whose index equals the tab. Selecting tab 1 must
  // therefore also hide the other frames.
  for (int16_t tab = 0; tab < frmVerify::kChecks; ++tab)
    EXPECT_EQ(c.frameContainers[tab].Visible(), tab == 1) << tab;
  EXPECT_TRUE(c.lvwAssociationsElementTypes.IsShown());

  ASSERT_TRUE(c.Tabs.UserClickTab(3));
  EXPECT_FALSE(c.frameContainers[1].Visible());
  EXPECT_TRUE(c.frameContainers[3].Visible());
  EXPECT_TRUE(c.txtElementTypeAttributesNodeTypes.IsShown());
}

TEST_F(frmVerifyTest, selecting_the_box_explains_at_once_and_clearing_it_says_nothing) {
  Verified();
  // The first click selects the box and brings the message, the second clears it again in silence.
  // That leaves one box in the record, although there were two clicks.
  ShownResponse({ui::act::Click("chkDontVerifyOnSave"), ui::act::Click("chkDontVerifyOnSave"),
                 ui::act::Click("btnNo")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt,
            Lines("If this item is checked, the option to verify each time the project is saved "
                  "will be turned off when this dialog closes.||To restore verification, "
                  "right-click the 'Schematic Project' (top-level) item in the project editor "
                  "dialog and select 'Verify On Save'."));
  EXPECT_EQ(Boxes()[0].title, "Verify On Save");
  EXPECT_EQ(Boxes()[0].icon, ui::vbInformation);
  EXPECT_EQ(Boxes()[0].buttons, ui::vbOKOnly);
}

TEST_F(frmVerifyTest, the_save_style_stores_the_box_on_unload_and_updates_a_visible_editor) {
  // The editor has to be shown, not just loaded, for the checklist to update its menu item.
  Loaded().Show();
  // Manager and editor both start from true, so a false found afterwards can only come from the
  // unload.
  Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(true);
  Editor().SetVerifyOnSave(true);
  Verified();
  ShownResponse({ui::act::Click("chkDontVerifyOnSave"), ui::act::Click("btnYes")});
  // The stored value is the reverse of the box: a selected box stores "0", a clear one "1".
  // Answering Yes to the save does not change that.
  EXPECT_EQ(StoredVerifyOnSave(), "0");
  EXPECT_FALSE(Start::Program().g_oSchematicObjectMgr->VerifyOnSave());
  EXPECT_FALSE(Editor().mnuProjectVerify.Checked());

  // Never shown (results 1 and 3) and the box clear: verification on save comes back on.
  Verified();
  // Unloading stores the setting even without an answer. The clear box writes "1" over the "0"
  // left by the first half of the test.
  ASSERT_TRUE(checklist_->Unload());
  EXPECT_EQ(StoredVerifyOnSave(), "1");
  EXPECT_TRUE(Start::Program().g_oSchematicObjectMgr->VerifyOnSave());
  EXPECT_TRUE(Editor().mnuProjectVerify.Checked());
}

TEST_F(frmVerifyTest, a_hidden_or_unloaded_editor_is_left_alone_and_the_report_stores_nothing) {
  Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(true);
  Verified();
  ShownResponse({ui::act::Click("chkDontVerifyOnSave"), ui::act::Click("btnNo")});
  EXPECT_EQ(StoredVerifyOnSave(), "0");
  // The checklist looks for an editor that is already there and must not create one merely to set
  // its menu item.
  EXPECT_EQ(ui::App().FindForm("frmVXTree"), nullptr);

  Loaded();  // loaded, not shown
  Editor().SetVerifyOnSave(true);
  Verified();
  ShownResponse({ui::act::Click("chkDontVerifyOnSave"), ui::act::Click("btnNo")});
  // The menu item keeps the true set above although the box was selected, because the editor is
  // loaded but not visible.
  EXPECT_TRUE(Editor().mnuProjectVerify.Checked());

  Start::Program().g_oRegistry->SetValueName("Verify On Save");
  // Removes the "0" stored above. Without this the later "none" could not prove that the report
  // style writes nothing.
  ASSERT_TRUE(Start::Program().g_oRegistry->DeleteValue());
  Start::Program().g_oSchematicObjectMgr->SetVerifyOnSave(true);
  Verified(frmVerify::kStyleReport);
  // Selected in code, since the report style hides the box. If the report stored it, the registry
  // would read "0" and the manager's flag would drop to false.
  checklist_->chkDontVerifyOnSave.SetValue(1);
  ShownResponse({ui::act::Click("btnOK")});
  EXPECT_EQ(StoredVerifyOnSave(), "none");
  EXPECT_TRUE(Start::Program().g_oSchematicObjectMgr->VerifyOnSave());
}

TEST_F(frmVerifyTest, clicking_a_listed_object_explains_it_in_the_tooltip) {
  // S is a complete node type. L lacks OriginNode, has a blank element type identifier from the
  // last argument, and gets a constant with an empty value below, so it turns up in both the link
  // list and the identifier list.
  auto station = Type("S", kVxNode, {"InitialXPosition", "InitialYPosition"});
  auto link = Type("L", kVxLink, {"ExtremityNode"}, nullptr, false);
  Constant(link.Get(), "Label", "");
  // D holds just a link type and Gone just a node type, so each diagram type misses the other kind
  // and the two texts mirror each other.
  Associated("D", {link.Get()});
  Associated("Gone", {station.Get()});
  frmVerify& c = Verified(frmVerify::kStyleReport);
  c.Show();
  // Opens the tab first, because the user can click only in a list that is showing, then returns
  // the tooltip that the click left behind.
  auto click = [&](ui::ListView& list, int16_t tab, const char* text) {
    EXPECT_TRUE(c.Tabs.UserClickTab(tab));
    ui::ListItem* item = list.FindItem(text);
    EXPECT_NE(item, nullptr) << text;
    if (item) {
      EXPECT_TRUE(list.UserClickItem(*item));
    }
    return list.ToolTipText();
  };
  EXPECT_EQ(click(c.lvwAssociationsDiagramTypes, 0, "D"),
            "'D' is associated with Link, but not Node element types");
  EXPECT_EQ(click(c.lvwAssociationsDiagramTypes, 0, "Gone"),
            "'Gone' is associated with Node, but not Link element types");
  EXPECT_EQ(click(c.lvwElementTypeAttributesLinkTypes, 2, "L"),
            "'L' has ExtremityNode, but not OriginNode attributes");
  EXPECT_EQ(click(c.lvwElementTypeIdentifierCheck, 4, "L"),
            "'L' has a blank element type identifier, and contains one or more attributes with "
            "blank identifiers");

  // A diagram type no longer in the project leaves the tooltip empty.
  com::ComPtr<IVxDiagramType> gone;
  ASSERT_EQ(Start::Program().g_oProject->GetDiagramType("Gone", gone.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(gone->Delete(VARIANT_FALSE), S_OK);
  // The item is still listed, as the lists are not filled again. The explanation is worked out at
  // the click, finds no diagram type of that name and clears the text of the earlier click.
  EXPECT_EQ(click(c.lvwAssociationsDiagramTypes, 0, "Gone"), "");

  // The element type associations list keeps no explanation.
  auto spare = Type("Spare", kVxNode);
  (void)spare;
  // Spare was made after the first verification, so the checks must run again before the list can
  // hold it.
  Verified(frmVerify::kStyleReport).Show();
  frmVerify& again = *checklist_;
  ASSERT_TRUE(again.Tabs.UserClickTab(1));
  ui::ListItem* item = again.lvwAssociationsElementTypes.FindItem("Spare");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(again.lvwAssociationsElementTypes.UserClickItem(*item));
  EXPECT_EQ(again.lvwAssociationsElementTypes.ToolTipText(), "");
}

// Guards the tooltip that kept describing the object clicked before.
TEST_F(frmVerifyTest, an_identifier_item_whose_type_is_gone_shows_the_no_object_text) {
  // Both types have a blank identifier, so both are listed on tab 4. L has its two end attributes
  // and no blank attribute, which keeps its text to the identifier alone.
  auto link = Type("L", kVxLink, {"OriginNode", "ExtremityNode"}, nullptr, false);
  auto other = Type("Other", kVxNode, {}, nullptr, false);
  Associated("D", {link.Get(), other.Get()});
  frmVerify& c = Verified(frmVerify::kStyleReport);
  c.Show();
  ASSERT_TRUE(c.Tabs.UserClickTab(4));
  ui::ListItem* item = c.lvwElementTypeIdentifierCheck.FindItem("L");
  ASSERT_NE(item, nullptr);
  // This click puts a text about L into the tooltip. Without it the check below could not tell a
  // fresh text from a leftover one.
  ASSERT_TRUE(c.lvwElementTypeIdentifierCheck.UserClickItem(*item));
  ASSERT_EQ(c.lvwElementTypeIdentifierCheck.ToolTipText(),
            "'L' has a blank element type identifier");

  // Deleted once the list is filled: the item for Other stays clickable while its element type no
  // longer exists.
  ASSERT_EQ(other->Delete(VARIANT_FALSE), S_OK);
  item = c.lvwElementTypeIdentifierCheck.FindItem("Other");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(c.lvwElementTypeIdentifierCheck.UserClickItem(*item));
  // The name comes from the clicked item and the rest is the text for an object with nothing
  // blank. What matters is that L is no longer mentioned.
  EXPECT_EQ(c.lvwElementTypeIdentifierCheck.ToolTipText(), "'Other' contains no blank identifiers");
}

TEST_F(frmVerifyTest, node_attribute_states_are_explained_on_the_node_list) {
  // The pole has one of the two position attributes. The text names the one present first and the
  // missing one second: InitialYPosition, but not InitialXPosition.
  auto pole = Type("P", kVxNode, {"InitialYPosition"});
  auto cable = Type("C", kVxLink, {"OriginNode", "ExtremityNode"});
  // With a node and a link type in D the associations are complete, which leaves the pole's
  // missing attribute as the finding of interest.
  Associated("D", {pole.Get(), cable.Get()});
  frmVerify& c = Verified(frmVerify::kStyleReport);
  c.Show();
  ASSERT_TRUE(c.Tabs.UserClickTab(3));
  ui::ListItem* item = c.lvwElementTypeAttributesNodeTypes.FindItem("P");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(c.lvwElementTypeAttributesNodeTypes.UserClickItem(*item));
  EXPECT_EQ(c.lvwElementTypeAttributesNodeTypes.ToolTipText(),
            "'P' has InitialYPosition, but not InitialXPosition attributes");
}

}  // namespace
}  // namespace designer::testing
