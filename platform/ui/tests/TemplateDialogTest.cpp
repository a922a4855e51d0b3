/*
 * Builds dialogs from numbered resource templates, acts on them as a user would, and checks what
 * they render, the notifications they receive and the result they return. Controls are addressed
 * by their numeric ids, so the tests depend on the templates in TestDialogModule. For a modal
 * dialog the actions are queued under its name before DoModal, since that call returns only once
 * the dialog has closed; one still open when its actions run out ends with IDCANCEL. Modeless
 * dialogs are shown and their controls driven directly. Popup menus take their answers from the
 * same script.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestDialogs.h"
#include "UiTest.h"
#include "ui/ComboBox.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/ListView.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/Trackbar.h"
#include "ui/TreeView.h"
#include "ui/UpDown.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "ui/WindowText.h"
#include "win/Screen.h"

namespace {

using namespace win;
using namespace ui;
using ui::testing::TestDialogModule;

class TemplateDialogTest : public UiTest {};

using Commands = std::vector<std::pair<int, WORD>>;

// Records the WM_COMMAND notifications the dialog receives.
void RecordCommands(ui::Dialog& dialog, Commands& commands) {
  // This only looks on: nullopt lets the dialog handle the message as usual. OnMessage holds one
  // handler, so calling this replaces an earlier one. The low word of wParam is the control id and
  // the high word the notification code.
  dialog.OnMessage = [&commands](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_COMMAND) commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return std::nullopt;
  };
}

TEST_F(TemplateDialogTest, dialog_102_renders_its_template_and_notifies_by_control_id) {
  ui::Dialog dialog(TestDialogModule(), 102, "Capability");
  Commands commands;
  RecordCommands(dialog, commands);
  std::string rendering;
  // The rendering is taken by the first action, while the dialog is open and before the click and
  // the typing change it.
  ui::Script().QueueAction("Capability", [&](ui::Form& form) { rendering = WindowText(form); });
  ui::Script().QueueAction("Capability", ui::act::Click("256"));
  ui::Script().QueueAction("Capability", ui::act::Type("107", "5"));

  // None of the actions closes the dialog, so it ends as cancelled and is listed as unanswered
  // below.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  EXPECT_NE(rendering.find("Form Capability 0,0 6780x4530"), std::string::npos) << rendering;
  EXPECT_NE(rendering.find("  Frame static(0) 165,165 6450x1050 caption=\"Output Options\""),
            std::string::npos)
      << rendering;
  EXPECT_NE(rendering.find("  TextBox 107 3360,435 1080x300"), std::string::npos) << rendering;
  // Nothing in this test reacts to the click on 256, so the four edits stay disabled; they are
  // rendered all the same.
  for (int id : {257, 258, 259, 260}) {
    EXPECT_FALSE(dialog.Item(id)->Enabled()) << id;
    EXPECT_NE(rendering.find("TextBox " + std::to_string(id) + " "), std::string::npos);
  }
  EXPECT_TRUE(dialog.Item(256)->Enabled());
  // The edit held the focus from the show: the click takes it away.
  EXPECT_EQ(commands, (Commands{{107, EN_KILLFOCUS}, {256, BN_CLICKED}, {107, EN_CHANGE}}));
  EXPECT_EQ(ui::Records().unansweredForms, std::vector<std::string>{"Capability"});
  // A template number the module does not have fails in the constructor, before there is a dialog
  // to show.
  EXPECT_THROW(ui::Dialog(TestDialogModule(), 999), std::invalid_argument);
}

// The template gives the client area: a dialog of its own keeps all of it inside its frame.
TEST_F(TemplateDialogTest, the_client_area_is_the_templates_whole_size) {
  const struct {
    unsigned id;
    int cx;
    int cy;
    bool framed;
  } cases[] = {{102, 301, 186, false}, {200, 200, 120, true}, {300, 300, 200, true}};
  for (const auto& c : cases) {
    ui::Dialog dialog(TestDialogModule(), c.id, "Sized");
    // The template sizes are in dialog units and come back in pixels. At 15 twips to the pixel,
    // the 301 by 186 units of template 102 are 452 by 302 pixels, the 6780 by 4530 twips rendered
    // in the test above.
    const RECT size = MapDialogRect(0, 0, c.cx, c.cy);
    const RECT client = ui::GetClientRect(dialog.hWnd());
    EXPECT_EQ(client.right, size.right) << c.id;
    EXPECT_EQ(client.bottom, size.bottom) << c.id;
    // Width is in twips and covers the whole window, so it exceeds the converted client width only
    // when there is a frame.
    EXPECT_EQ(dialog.Width() > size.right * TwipsPerPixelX(), c.framed) << c.id;
  }
}

// One routine serves both directions: it fills the controls when the dialog opens and reads them
// back on OK. Each check follows the transfer of its own value, because on OK the entry has not
// been read before that. The starting values 50 and "abc" differ from the test entries, so an
// unwanted change to a member shows.
class CheckedDialog : public ui::Dialog {
 public:
  CheckedDialog() : Dialog(TestDialogModule(), 200, "Checked") {}
  void DoDataExchange(ui::DataExchange& exchange) override {
    ui::DDX_Text(exchange, 301, count);
    ui::DDV_MinMaxInt(exchange, count, 0, 100);
    ui::DDX_Text(exchange, 303, name);
    ui::DDV_MaxChars(exchange, name, 32);
  }
  int count = 50;
  std::string name = "abc";
};

TEST_F(TemplateDialogTest, a_failed_check_shows_its_message_once_and_keeps_members_and_dialog) {
  struct Case {
    std::string count;
    std::string name;
    std::string message;
  };
  // Each case breaks one rule only. The first has a name of exactly 32 characters, which is still
  // allowed, and the second has a valid count.
  const Case cases[] = {
      {"150", std::string(32, 'n'), "Please enter an integer between 0 and 100."},
      {"10", std::string(33, 'n'), "Please enter no more than 32 characters."},
  };
  for (const Case& c : cases) {
    // The records last across the rounds of the loop, so without this the second round would count
    // the first round's message too.
    ui::Records().Clear();
    CheckedDialog dialog;
    bool shownAfterOk = false;
    ui::Script().QueueAction("Checked", ui::act::Type("301", c.count));
    ui::Script().QueueAction("Checked", ui::act::Type("303", c.name));
    ui::Script().QueueAction("Checked", ui::act::Click("1"));
    // This action runs after the click on OK. If the failed check had let the dialog close,
    // shownAfterOk would stay false.
    ui::Script().QueueAction("Checked", [&](ui::Form& form) { shownAfterOk = form.Visible(); });

    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    ASSERT_EQ(ui::Records().messageBoxes.size(), 1u) << c.count;
    EXPECT_EQ(ui::Records().messageBoxes[0].prompt, c.message);
    EXPECT_EQ(ui::Records().messageBoxes[0].icon, 0x30);
    EXPECT_TRUE(shownAfterOk);
    // In the second case the count 10 passes its own check, yet the member keeps 50: a failure in
    // one field leaves the others untouched as well.
    EXPECT_EQ(dialog.count, 50);
    EXPECT_EQ(dialog.name, "abc");
  }
}

TEST_F(TemplateDialogTest, ok_takes_entries_that_pass_their_checks) {
  CheckedDialog dialog;
  // Spaces around a number are accepted. The name is left alone and passes with its starting
  // value.
  ui::Script().QueueAction("Checked", ui::act::Type("301", " 42 "));
  ui::Script().QueueAction("Checked", ui::act::Click("1"));
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 42);
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(TemplateDialogTest, up_down_steps_from_the_position_its_parent_sets) {
  struct Case {
    int delta;
    LRESULT parentAnswer;
    std::string expected;
    bool changed;
  };
  // The handler below sets the position to 12 before the step is applied. An answer of 0 lets the
  // step through, giving 12 + 1 = 13 or 12 - 1 = 11; an answer of 1 refuses it, and the edit keeps
  // "12.5".
  const Case cases[] = {{1, 0, "13", true}, {-1, 0, "11", true}, {1, 1, "12.5", false}};
  for (const Case& c : cases) {
    ui::Dialog dialog(TestDialogModule(), 200, "Spin");
    auto& spin = dialog.ItemAs<ui::UpDown>(302);
    ASSERT_EQ(spin.Buddy(), dialog.Item(301));
    // The lower limit goes in wParam and the upper one in lParam.
    SendMessage(spin.hWnd(), UDM_SETRANGE32, static_cast<WPARAM>(-100), 100);
    dialog.Show();
    // The text is set before the recording starts, so its own change notification is not counted.
    SetWindowText(dialog.Item(301)->hWnd(), "12.5");
    Commands commands;
    RecordCommands(dialog, commands);
    dialog.HandleNotify(302, UDN_DELTAPOS, [&](NMHDR& header) {
      EXPECT_EQ(reinterpret_cast<NMUPDOWN&>(header).iDelta, c.delta);
      // Setting the position in here does not write to the edit: the refused case expects the old
      // text and no EN_CHANGE.
      SendMessage(spin.hWnd(), UDM_SETPOS32, 0, 12);
      return c.parentAnswer;
    });

    ASSERT_TRUE(spin.UserSpin(c.delta));

    EXPECT_EQ(GetWindowText(dialog.Item(301)->hWnd()), c.expected);
    EXPECT_EQ(commands.size(), c.changed ? 1u : 0u);
    if (c.changed) {
      EXPECT_EQ(commands[0], std::make_pair(301, EN_CHANGE));
    }
  }
}

TEST_F(TemplateDialogTest, a_trackbar_drag_sends_thumb_track_then_end_track) {
  ui::Dialog dialog(TestDialogModule(), 200, "Slider");
  std::vector<std::pair<WORD, WORD>> scrolls;
  // The low word of wParam is the scroll code, the high word the position. The closing TB_ENDTRACK
  // carries 0 and not the place reached, so a handler that needs the final position has to ask
  // with TBM_GETPOS.
  dialog.HandleMessageOf(WM_VSCROLL, [&](WPARAM wParam, LPARAM lParam) {
    EXPECT_EQ(lParam, dialog.Item(304)->hWnd());
    scrolls.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return LRESULT{0};
  });
  dialog.Show();
  ASSERT_TRUE(dialog.ItemAs<ui::Trackbar>(304).UserDrag(40));
  EXPECT_EQ(scrolls, (std::vector<std::pair<WORD, WORD>>{{TB_THUMBTRACK, 40}, {TB_ENDTRACK, 0}}));
  EXPECT_EQ(SendMessage(dialog.Item(304)->hWnd(), TBM_GETPOS), 40);
}

TEST_F(TemplateDialogTest, radio_buttons_keep_to_their_ws_group_run) {
  ui::Dialog dialog(TestDialogModule(), 200, "Radios");
  dialog.Show();
  // 307 is checked first so that the later clicks could clear it. 306 clears 305, which is in its
  // own group, while 307 belongs to another group and stays checked.
  ASSERT_TRUE(dialog.Item(307)->UserClick());
  ASSERT_TRUE(dialog.Item(305)->UserClick());
  ASSERT_TRUE(dialog.Item(306)->UserClick());
  EXPECT_EQ(SendMessage(dialog.Item(305)->hWnd(), BM_GETCHECK), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(dialog.Item(306)->hWnd(), BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(SendMessage(dialog.Item(307)->hWnd(), BM_GETCHECK), BST_CHECKED);
}

// Posts an application message while it shows and counts its runs.
// A dialog that places itself as it initialises.
class SelfPlacedDialog : public ui::Dialog {
 public:
  SelfPlacedDialog() : Dialog(TestDialogModule(), 102, "SelfPlaced") {}
  bool OnInitDialog() override {
    // A place set while the dialog initialises takes precedence over centring: the test below
    // expects 300,450 even with an owner.
    Move(300, 450);
    return Dialog::OnInitDialog();
  }
};

TEST_F(TemplateDialogTest, a_modal_dialog_opens_centred_over_its_owner_unless_it_placed_itself) {
  Form owner("frmOwner");
  owner.Move(1500, 1500, 9000, 7000);
  owner.Show();
  const auto placeOf = [](const char* name, std::pair<int32_t, int32_t>& place) {
    // The place can be read only while the dialog is open, so the action writes it into the
    // caller's pair later, when the dialog runs. The pair must still exist then.
    ui::Script().QueueAction(name, [&place](ui::Form& form) {
      place = {form.Left(), form.Top()};
      form.Hide();
    });
  };
  std::pair<int32_t, int32_t> centred, alone, placed;
  ui::Dialog over(TestDialogModule(), 102, "Capability");
  placeOf("Capability", centred);
  over.DoModal(&owner);
  // The template measures 6780 by 4530, so the place is 1500 + 1110 = 2610 across and 1500 + 1235
  // = 2735 down.
  EXPECT_EQ(centred, std::pair(1500 + (9000 - 6780) / 2, 1500 + (7000 - 4530) / 2));
  // Without an owner, the template's place.
  ui::Dialog unowned(TestDialogModule(), 102, "Capability");
  placeOf("Capability", alone);
  unowned.DoModal();
  EXPECT_EQ(alone, std::pair(0, 0));
  SelfPlacedDialog self;
  placeOf("SelfPlaced", placed);
  self.DoModal(&owner);
  EXPECT_EQ(placed, std::pair(300, 450));
}

class PostingDialog : public ui::Dialog {
 public:
  // The handlers are set in the constructor so that they are in place before the first
  // WM_SHOWWINDOW arrives.
  PostingDialog() : Dialog(TestDialogModule(), 200, "Posting") {
    HandleMessageOf(WM_SHOWWINDOW, [this](WPARAM shown, LPARAM) {
      // Posting puts the message behind the showing that is still under way; sending it would run
      // the handler at once. The test on shown keeps the message for hiding from posting a second
      // one.
      if (shown) PostMessage(hWnd(), WM_USER + 29);
      return LRESULT{0};
    });
    HandleMessageOf(WM_USER + 29, [this](WPARAM, LPARAM) {
      ++runs;
      shownWhenRun = Visible();
      return LRESULT{0};
    });
  }
  int runs = 0;
  bool shownWhenRun = false;
};

TEST_F(TemplateDialogTest, a_message_posted_while_showing_runs_once_the_dialog_shows) {
  PostingDialog modal;
  // No action is queued, yet the modal loop delivers the posted message before the dialog closes.
  modal.DoModal();
  EXPECT_EQ(modal.runs, 1);
  EXPECT_TRUE(modal.shownWhenRun);

  PostingDialog modeless;
  modeless.Show();
  // Show runs no message loop, so the message is still waiting in the queue.
  EXPECT_EQ(modeless.runs, 0);
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, 0, 0, 0, PM_NOREMOVE));
  // PM_REMOVE takes each message off the queue; with PM_NOREMOVE the loop would find the same one
  // for ever. The range of message numbers takes in WM_USER + 29.
  while (PeekMessage(&message, modeless.hWnd(), WM_USER, WM_USER + 100, PM_REMOVE))
    DispatchMessage(message);
  EXPECT_EQ(modeless.runs, 1);
  EXPECT_FALSE(PeekMessage(&message, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(TemplateDialogTest, list_tree_and_tab_controls_notify_their_dialog) {
  ui::Dialog dialog(TestDialogModule(), 300, "Lists");
  std::vector<std::pair<int, UINT>> notes;
  dialog.OnMessage = [&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_NOTIFY) return std::nullopt;
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    // The handle and the id in the header must name the same control, since a handler may go by
    // either.
    EXPECT_EQ(header.hwndFrom, GetDlgItem(dialog.hWnd(), static_cast<int>(header.idFrom)));
    notes.emplace_back(static_cast<int>(header.idFrom), header.code);
    return std::nullopt;
  };
  auto& list = dialog.ItemAs<ui::ListView>(360);
  ui::ListItem& row = list.Items().Add(0, {}, "value");
  auto& tree = dialog.ItemAs<ui::TreeView>(370);
  ui::Node& first = tree.Nodes().Add();
  ui::Node& second = tree.Nodes().Add();
  auto& tabs = dialog.ItemAs<ui::TabStrip>(380);
  tabs.TabList().Add(0, {}, "One");
  ui::Tab& two = tabs.TabList().Add(0, {}, "Two");
  dialog.Show();
  // Filling the controls and showing the dialog may have sent notifications of their own; only the
  // user's actions are to be compared.
  notes.clear();

  ASSERT_TRUE(list.UserDblClickItem(row));
  ASSERT_TRUE(tree.UserClickNode(second));
  // The second click finds the node already selected, so TVN_SELCHANGED is expected once for the
  // two clicks.
  ASSERT_TRUE(tree.UserClickNode(second));
  ASSERT_TRUE(tabs.UserClickTab(two));
  (void)first;

  EXPECT_EQ(notes, (std::vector<std::pair<int, UINT>>{{360, NM_CLICK},
                                                      {360, NM_RELEASEDCAPTURE},
                                                      {360, NM_DBLCLK},
                                                      {370, TVN_SELCHANGED},
                                                      {380, TCN_SELCHANGE}}));
}

TEST_F(TemplateDialogTest, a_combo_of_the_sort_style_lists_its_entries_in_order_with_their_data) {
  ui::Dialog dialog(TestDialogModule(), 300, "Lists");
  for (const int id : {391, 392}) {
    auto& combo = dialog.ItemAs<ui::ComboBox>(id);
    int32_t data = 0;
    for (const char* entry : {"Simple", "Arrow", "Picture"}) {
      combo.AddItem(entry);
      // NewIndex tells where the entry landed, which in a sorted combo need not be the end.
      // "Arrow" goes in front of "Simple", so writing to the last index would give its data to the
      // wrong entry.
      combo.SetItemData(combo.NewIndex(), ++data);
    }
  }
  const auto entries = [&dialog](int id) {
    auto& combo = dialog.ItemAs<ui::ComboBox>(id);
    std::vector<std::pair<std::string, int32_t>> listed;
    for (int32_t i = 0; i < combo.ListCount(); ++i)
      listed.emplace_back(combo.List(i), combo.ItemData(i));
    return listed;
  };
  using Entries = std::vector<std::pair<std::string, int32_t>>;
  // The same three entries go into both combos. 391 keeps the order of adding, while 392 sorts
  // them and each entry keeps its number.
  EXPECT_EQ(entries(391), (Entries{{"Simple", 1}, {"Arrow", 2}, {"Picture", 3}}));
  EXPECT_EQ(entries(392), (Entries{{"Arrow", 2}, {"Picture", 3}, {"Simple", 1}}));
}

TEST_F(TemplateDialogTest, a_control_wanting_all_keys_gets_enter_as_a_character) {
  ui::Dialog dialog(TestDialogModule(), 200, "Keys");
  std::vector<WPARAM> chars;
  ui::Control& edit = *dialog.Item(301);
  edit.OnMessage = [&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // This answer claims every key for the edit. Without it the dialog would take Enter as OK and
    // Escape as Cancel, and no WM_CHAR would arrive for them.
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    if (message != WM_CHAR) return std::nullopt;
    chars.push_back(wParam);
    return 0;
  };
  Commands commands;
  RecordCommands(dialog, commands);
  dialog.Show();
  ASSERT_TRUE(edit.UserFocus());
  ASSERT_TRUE(edit.UserPressKey(13));
  ASSERT_TRUE(edit.UserPressKey(27));
  EXPECT_EQ(chars, (std::vector<WPARAM>{13, 27}));
  EXPECT_TRUE(commands.empty());  // neither OK nor Cancel was pressed
  EXPECT_TRUE(dialog.Visible());

  // Without the dialog code Enter presses the default button.
  edit.OnMessage = nullptr;
  dialog.OnMessage = nullptr;
  ASSERT_TRUE(edit.UserPressKey(13));
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.Result(), IDOK);
}

TEST_F(TemplateDialogTest, track_popup_menu_answers_the_scripted_command_id) {
  const MenuResource* menu = FindMenu(TestDialogModule(), 500);
  ASSERT_NE(menu, nullptr);
  const UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
  ui::Script().QueuePopupChoice(ui::PopupChoice{int32_t{603}});
  ui::Script().QueuePopupChoice(ui::PopupChoice{std::string("Open")});
  ui::Script().QueuePopupChoice(ui::PopupChoice{int32_t{602}});  // greyed
  // The choices are used up in order: 603 by its id, 601 by the caption "Open", then 0 for the
  // greyed row and 0 again for the empty queue.
  EXPECT_EQ(ui::TrackPopupMenu(menu->items, flags, 10, 20, 0), 603);
  EXPECT_EQ(ui::TrackPopupMenu(menu->items, flags, 10, 20, 0), 601);
  EXPECT_EQ(ui::TrackPopupMenu(menu->items, flags, 10, 20, 0), 0);
  EXPECT_EQ(ui::TrackPopupMenu(menu->items, flags, 10, 20, 0), 0);  // nothing queued
  ASSERT_EQ(ui::Records().popups.size(), 4u);
  EXPECT_EQ(ui::Records().popups[0].chosen, 603);
  // The return value 0 does not say why nothing was chosen; the answered flag marks the menu that
  // had no choice waiting.
  EXPECT_FALSE(ui::Records().popups[3].answered);

  // Without TPM_RETURNCMD the command goes to the owner.
  ui::Dialog owner(TestDialogModule(), 200, "Owner");
  Commands commands;
  RecordCommands(owner, commands);
  ui::Script().QueuePopupChoice(ui::PopupChoice{int32_t{603}});
  // Here the return value 1 only reports success and is not a command id. The id reaches the owner
  // as a WM_COMMAND whose high word is 0, as for any menu command.
  EXPECT_EQ(ui::TrackPopupMenu(menu->items, TPM_RIGHTBUTTON, 0, 0, owner.hWnd()), 1);
  EXPECT_EQ(commands, (Commands{{603, 0}}));
}

TEST_F(TemplateDialogTest, rows_appended_in_code_are_shown_and_recorded) {
  std::vector<MenuItem> rows;
  // In a menu "&&" stands for one visible ampersand; the record keeps the text as it was passed,
  // both characters included. MF_STRING is 0, so only MF_CHECKED is left in the flags.
  ui::AppendMenu(rows, MF_STRING | MF_CHECKED, 700, "a&&b");
  ui::AppendMenu(rows, MF_SEPARATOR, 0);
  ui::AppendMenu(rows, MF_STRING, 701, "Add...");
  ui::Script().QueuePopupChoice(ui::PopupChoice{int32_t{701}});
  EXPECT_EQ(ui::TrackPopupMenu(rows, TPM_RETURNCMD, 0, 0, 0), 701);
  ASSERT_EQ(ui::Records().popups.size(), 1u);
  const std::vector<MenuItem>& shown = ui::Records().popups[0].rows;
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "a&&b");
  EXPECT_EQ(shown[0].flags, MF_CHECKED);
  // A separator takes up a row of its own, with id 0 and no text, so it counts towards the three
  // rows.
  EXPECT_EQ(shown[1].id, 0u);
  EXPECT_TRUE(shown[1].text.empty());
  EXPECT_EQ(shown[2].id, 701u);
}

}  // namespace

namespace {

TEST_F(TemplateDialogTest, a_tree_shows_its_bold_entry_in_the_expanded_group) {
  ui::Dialog dialog(TestDialogModule(), 300, "Chooser");
  auto& tree = dialog.ItemAs<ui::TreeView>(370);
  for (const char* group : {"Point input", "Line input"}) {
    ui::Node& root = tree.Nodes().Add(nullptr, ui::tvwLast, {}, group, "1");
    ui::Node& current = tree.Nodes().Add(&root, ui::tvwChild, {}, "Buffer", "3");
    tree.Nodes().Add(&root, ui::tvwChild, {}, "Smooth", "3");
    // The comparison needs a std::string: group is a plain pointer, and == on two pointers would
    // compare addresses. Only this group is expanded, so its bold "Buffer" is the one in view
    // while the other group stays closed.
    if (std::string(group) == "Line input") {
      current.SetBold(true);
      root.SetExpanded(true);
    }
  }
  dialog.Show();
  const std::string text = ui::WindowText(dialog);
  // The sign in front of a group shows its state: "+" for closed, "-" for expanded.
  EXPECT_NE(text.find("+ \"Point input\""), std::string::npos) << text;
  EXPECT_NE(text.find("- \"Line input\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"Buffer\" bold"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"Smooth\" bold"), std::string::npos) << text;
}

}  // namespace
