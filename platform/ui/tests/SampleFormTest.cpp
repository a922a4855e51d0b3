// The sample form with every kind of control, driven through its main paths.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "SampleForm.h"
#include "UiTest.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/WindowText.h"

using namespace ui;

namespace {

// Showing the form in SetUp means its handlers may already have written to form.log. Tests that
// compare the whole log therefore clear it first; those that read only log.back() need not.
class SampleFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
  }
  SampleForm form;
};

// Binary mode brings the line endings through unchanged. A file that cannot be opened gives an
// empty string and no error of its own.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The whole conversation is queued in advance because the click on cmdEdit returns only after both
// nested editors have closed. Each action names the form it is meant for, so "frmNote" actions
// wait until the note editor is on top.
TEST_F(SampleFormTest, nested_modal_editors_are_answered_from_the_queue) {
  form.txtName.SetText("Pump");
  Script().QueueAction("frmValue", act::Type("txtValue", "Valve"));
  Script().QueueAction("frmValue", act::Click("cmdNote"));
  Script().QueueAction("frmNote", act::Type("txtNote", "checked"));
  // Enter ends the note editor here; no click on its OK button is queued.
  Script().QueueAction("frmNote", act::PressKey(vbKeyReturn));
  Script().QueueAction("frmValue", [](Form& editor) {
    // The note editor has closed and the value editor is on top again.
    EXPECT_EQ(App().ModalForm(), &editor);
  });
  // Without this click the value editor would close as by Escape and the name would stay "Pump".
  Script().QueueAction("frmValue", act::Click("cmdOK"));

  ASSERT_TRUE(form.cmdEdit.UserClick());

  EXPECT_EQ(form.txtName.Text(), "Valve");
  EXPECT_EQ(form.txtCaption.Text(), "checked");
  // An empty script shows that each queued action found its form; an action for an editor that
  // never opened would still be waiting.
  EXPECT_TRUE(Script().Empty());
  EXPECT_TRUE(Records().unansweredForms.empty());
  EXPECT_EQ(App().ModalForm(), nullptr);
  EXPECT_EQ(App().FindForm("frmValue"), nullptr);
}

TEST_F(SampleFormTest, a_message_box_is_recorded_with_its_text_and_title) {
  // The delete handler works on the selected row, and the prompt checked below quotes that row's
  // text.
  form.lvwItems.UserClickItem(form.lvwItems.Items().Item("P1"));
  Script().QueueMessageBoxAnswer(vbYes);

  form.cmdDelete.UserClick();

  ASSERT_EQ(Records().messageBoxes.size(), 1u);
  const MessageBoxRecord& box = Records().messageBoxes[0];
  EXPECT_EQ(box.prompt, "Delete \"Pump\"?");
  EXPECT_EQ(box.title, "Delete Item");
  EXPECT_EQ(box.icon, vbQuestion);
  EXPECT_EQ(box.buttons, vbYesNo);
  // The second button of Yes/No is No, so a box closed without an answer deletes nothing.
  EXPECT_EQ(box.defaultButton, 2);
  EXPECT_TRUE(box.answered);
  // One of the two rows is left, and the selection is not passed on to it.
  EXPECT_EQ(form.lvwItems.Items().Count(), 1);
  EXPECT_EQ(form.lvwItems.SelectedItem(), nullptr);
}

TEST_F(SampleFormTest, an_unanswered_message_box_closes_as_by_escape) {
  form.lvwItems.UserClickItem(form.lvwItems.Items().Item("P1"));

  // With no answer queued the call does not wait: the box is recorded with answered false and the
  // handler goes on with the default button's result.
  form.cmdDelete.UserClick();

  ASSERT_EQ(Records().messageBoxes.size(), 1u);
  EXPECT_FALSE(Records().messageBoxes[0].answered);
  // Yes/No has no Cancel: the default button (No) answers.
  EXPECT_EQ(Records().messageBoxes[0].answer, vbNo);
  EXPECT_EQ(form.lvwItems.Items().Count(), 2);
}

TEST_F(SampleFormTest, an_unanswered_modal_editor_closes_as_by_escape) {
  form.txtName.SetText("Pump");
  // No action is queued for "frmValue", so the editor is listed as unanswered and nothing is
  // copied back to txtName.
  form.cmdEdit.UserClick();
  EXPECT_EQ(Records().unansweredForms, std::vector<std::string>{"frmValue"});
  EXPECT_EQ(form.txtName.Text(), "Pump");
  EXPECT_EQ(App().ModalForm(), nullptr);
}

TEST_F(SampleFormTest, validate_keeps_the_focus_on_an_empty_name) {
  // The name box must hold the focus first, since its validation runs when the focus is about to
  // leave it. Clearing the log then drops the entries made by this step.
  ASSERT_TRUE(form.txtName.UserFocus());
  form.log.clear();

  // The click reports false because the refused validation stops the focus before it reaches
  // txtCaption.
  EXPECT_FALSE(form.txtCaption.UserClick());
  EXPECT_TRUE(form.txtName.HasFocus());
  ASSERT_EQ(Records().messageBoxes.size(), 1u);
  EXPECT_EQ(Records().messageBoxes[0].prompt, "A name is required.");
  EXPECT_EQ(Records().messageBoxes[0].title, "Test");

  // Typed characters pass a filter before they reach the text: "#" is dropped, so "Pump#1" becomes
  // "Pump1".
  form.txtName.UserType("Pump#1");
  EXPECT_EQ(form.txtName.Text(), "Pump1");
  form.log.clear();
  EXPECT_TRUE(form.txtCaption.UserClick());
  // Validation comes before LostFocus because it can still stop the move; the next control gets
  // the focus last.
  EXPECT_EQ(form.log, (std::vector<std::string>{"txtName.Validate", "txtName.LostFocus",
                                                "txtCaption.GotFocus"}));
}

TEST_F(SampleFormTest, a_sorted_combo_keeps_alphabetical_order_and_an_index_insert) {
  std::vector<std::string> items;
  for (int32_t i = 0; i < form.cboColour.ListCount(); ++i) items.push_back(form.cboColour.List(i));
  // The order ignores case: by byte value the small g of "green" would put it after "Yellow", but
  // it stands between "Blue" and "Red".
  EXPECT_EQ(items, (std::vector<std::string>{"(none)", "Blue", "green", "Red", "Yellow"}));
  EXPECT_EQ(form.cboColour.ItemData(0), -1);
  // Setting the text looks for a matching entry without regard to case, takes over the entry's own
  // spelling and raises Click as a selection does.
  form.cboColour.SetText("RED");
  EXPECT_EQ(form.cboColour.Text(), "Red");
  EXPECT_EQ(form.log.back(), "cboColour.Click Red");
}

TEST_F(SampleFormTest, the_tree_view_finds_sorts_and_selects) {
  TreeView& tree = form.tvwModel;
  Node& root = tree.Nodes().Item("Root");
  EXPECT_EQ(root.Child()->Text(), "Meter");
  EXPECT_EQ(root.Child()->Next()->Text(), "Pipe");
  // A node without siblings is its own last sibling, not null.
  EXPECT_EQ(root.LastSibling(), &root);
  EXPECT_EQ(tree.Nodes().Item(2).Key(), "Valve");  // positions follow the order of adding
  EXPECT_EQ(tree.SelectedItem(), &root);           // the first node added
  form.log.clear();
  // Selecting a node in code raises no NodeClick; only the user's click further down does.
  tree.Nodes().Item("Pipe").SetSelected(true);
  EXPECT_TRUE(form.log.empty());
  // The rows run root, Meter, Pipe, Valve, so three row heights down is Valve, although it was the
  // second node added. The extra 10 puts the point inside the row, not on its edge.
  EXPECT_EQ(tree.HitTest(100, 30 + TreeView::kRowHeight * 3 + 10)->Key(), "Valve");
  tree.UserClickNode(tree.Nodes().Item("Valve"));
  EXPECT_EQ(form.log, std::vector<std::string>{"NodeClick Valve"});
  // The path is built from the nodes' texts, not their keys: the node with the key "Root" appears
  // as "Network".
  EXPECT_EQ(tree.Nodes().Item("Meter").FullPath(), "Network\\Meter");
}

TEST_F(SampleFormTest, the_grid_reports_current_cell_geometry_and_events) {
  HFlexGrid& grid = form.grdValues;
  form.log.clear();
  ASSERT_TRUE(grid.UserClickCell(2, 1));
  // One column of 960 lies left of column 1 and two rows of 240 lie above row 2, which gives 960
  // and 480.
  EXPECT_EQ(grid.CellLeft(), 960);
  EXPECT_EQ(grid.CellTop(), 480);
  EXPECT_EQ(grid.CellWidth(), 960);
  EXPECT_EQ(grid.CellHeight(), 240);
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"LeaveCell 1,1", "EnterCell 2,1", "MouseUp 960,480"}));
  form.log.clear();
  // The cell is already current, so neither the key nor the double click logs a LeaveCell or
  // EnterCell. The double click logs its MouseUp before DblClick.
  grid.UserPressKey('A', vbShiftMask);
  grid.UserDblClickCell(2, 1);
  EXPECT_EQ(form.log, (std::vector<std::string>{"KeyPress 65", "MouseUp 960,480", "DblClick"}));

  // The sort takes the current column as its key, so the column is set first. Rows move as a
  // whole: "Arrow" keeps its "None" and "Width" its "2".
  grid.SetCol(0);
  grid.Sort(flexSortGenericAscending);
  EXPECT_EQ(grid.TextMatrix(1, 0), "Arrow");
  EXPECT_EQ(grid.TextMatrix(1, 1), "None");
  EXPECT_EQ(grid.TextMatrix(3, 0), "Width");
  EXPECT_EQ(grid.TextMatrix(3, 1), "2");
}

TEST_F(SampleFormTest, the_context_menu_returns_the_chosen_row) {
  // The choice is matched without the access key mark: "Rename" finds the row "&Rename", while the
  // record keeps the caption as it was given.
  Script().QueuePopupChoice(PopupChoice{std::string("Rename")});
  form.picPreview.UserMouseUp(vbRightButton, 0, 300, 200);
  EXPECT_EQ(form.contextChoice, 4);
  EXPECT_EQ(form.log.back(), "Context Rename");
  ASSERT_EQ(Records().popups.size(), 1u);
  EXPECT_EQ(Records().popups[0].x, 300);
  EXPECT_EQ(Records().popups[0].chosenCaption, "&Rename");

  // A disabled row cannot be chosen; the menu is dismissed.
  Script().QueuePopupChoice(PopupChoice{std::string("Delete")});
  form.picPreview.UserMouseUp(vbRightButton, 0, 300, 200);
  // 0 stands for no choice. The handler stores it over the 4 left by the first menu, so the result
  // of a dismissed menu is not skipped.
  EXPECT_EQ(form.contextChoice, 0);
}

TEST_F(SampleFormTest, the_timer_fires_only_from_the_pump_after_the_handler) {
  form.log.clear();
  form.lstLog.UserDblClick();
  // Moving the clock makes the timer due but runs no handler; the event comes only when DoEvents
  // pumps. That keeps "lstLog.DblClick done" ahead of it.
  AdvanceClock(5);
  EXPECT_EQ(form.log, (std::vector<std::string>{"lstLog.DblClick", "lstLog.DblClick done"}));
  DoEvents();
  EXPECT_EQ(form.log.back(), "tmrDeferred.Timer");
  // A second interval brings no second event: one double click gives one timer event.
  AdvanceClock(5);
  DoEvents();
  EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "tmrDeferred.Timer"), 1);
}

TEST_F(SampleFormTest, a_failure_in_a_click_handler_is_shown_and_the_form_stays_open) {
  // The failure does not come out of UserClick. It ends as a message box, and the click still
  // counts as delivered.
  EXPECT_TRUE(form.cmdFail.UserClick());
  ASSERT_EQ(Records().messageBoxes.size(), 1u);
  EXPECT_EQ(Records().messageBoxes[0].prompt, "File not found: network.vxp");
  EXPECT_EQ(Records().messageBoxes[0].title, "Test");
  EXPECT_EQ(Records().messageBoxes[0].icon, vbExclamation);
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_TRUE(form.Visible());
}

TEST_F(SampleFormTest, the_other_controls_follow_the_user) {
  form.log.clear();
  form.chkBold.UserClick();
  form.optLarge.UserClick();
  form.tabPanels.SelectKey("Effects");
  form.tabPanels.SelectKey("Effects");
  form.sstPages.UserClickTab(1);
  form.lvwItems.UserCheckItem(form.lvwItems.Items().Item("P1"));
  // Choosing the tab that is already selected raises Click again, hence the doubled entry. The
  // SSTab event passes the page being left, so a click on page 1 logs 0.
  EXPECT_EQ(form.log, (std::vector<std::string>{
                          "chkBold.Click 1", "optLarge.Click", "tabPanels.Click Effects",
                          "tabPanels.Click Effects", "sstPages.Click 0", "ItemCheck P1"}));
  EXPECT_FALSE(form.lblFirst.IsShown());
  EXPECT_TRUE(form.lblSecond.IsShown());

  form.log.clear();
  ToolbarButton& select = form.tbrMain.Buttons().Item("Select");
  ToolbarButton& pan = form.tbrMain.Buttons().Item("Pan");
  // The two buttons exclude each other: pressing Pan releases Select. Opening the drop-down of
  // Vertex logs DropDown without a ButtonClick.
  form.tbrMain.UserClickButton(select);
  form.tbrMain.UserClickButton(pan);
  form.tbrMain.UserPressDropDown(form.tbrMain.Buttons().Item("Vertex"));
  EXPECT_FALSE(select.Checked());
  EXPECT_TRUE(pan.Checked());
  EXPECT_EQ(form.log,
            (std::vector<std::string>{"ButtonClick Select", "ButtonClick Pan", "DropDown Vertex"}));
  form.icbKind.SelectKey("E");
  EXPECT_EQ(form.icbKind.Text(), "Element type");
  EXPECT_EQ(form.ilsSmall.IndexOfKey("Element"), 2);
  EXPECT_EQ(form.sbrMain.PanelList().Item("Message").Text(), "Ready");
}

TEST_F(SampleFormTest, the_controls_list_is_flat) {
  std::vector<Control*> controls = form.Controls();
  // 33 is the number of control members SampleForm declares, with the menus, the timer, the image
  // list and the controls inside frames and pages counted in. Adding or removing a control there
  // changes this number.
  EXPECT_EQ(controls.size(), 33u);
  // Names are found without regard to case.
  EXPECT_EQ(form.FindControl("CHKBOLD"), &form.chkBold);
  EXPECT_EQ(form.FindControl("cboZoom"), &form.cboZoom);
  EXPECT_EQ(form.FindControl("lblSecond"), &form.lblSecond);
}

TEST_F(SampleFormTest, the_window_renders_as_the_stored_text) {
  // The stored text was taken with exactly this state: name typed, row L1 selected, grid on row 2,
  // second colour chosen. A change to these steps, the form's layout or WindowText needs a
  // matching change in SampleForm.txt.
  form.txtName.SetText("Pump");
  form.lvwItems.UserClickItem(form.lvwItems.Items().Item("L1"));
  form.grdValues.SetRow(2);
  form.cboColour.SetListIndex(1);
  std::string expected = ReadFile(std::string(UI_TEST_DATA_DIR) + "/SampleForm.txt");
  std::string actual = WindowText(form);
  // On a mismatch the full rendering is printed, ready to be compared with the stored file.
  EXPECT_EQ(actual, expected) << actual;
}

TEST_F(SampleFormTest, the_run_ends_by_closing_the_main_window) {
  Script().QueueAction("frmSample", act::Click("chkBold"));
  // The queued click is carried out first. With the script used up the pump closes the main
  // window, which ends the run.
  EXPECT_TRUE(Pump().Run(form));
  EXPECT_FALSE(form.IsLoaded());
  // The controls are members of the form object, so their values can still be read after the
  // window is unloaded.
  EXPECT_EQ(form.chkBold.Value(), vbChecked);
  EXPECT_TRUE(App().Forms().empty());
}

}  // namespace
