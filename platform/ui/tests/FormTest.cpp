/*
 * Checks the life of a form from load to unload, with modal shows, default and cancel buttons,
 * geometry and mouse capture along the way. A small dialog writes its events into a list, and the
 * tests compare that list or its last entry, since the order of events is the main thing they pin
 * down. User input is either called on the controls directly or queued as scripted actions, which
 * run while a modal show is waiting.
 */
#include "ui/Form.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/TextBox.h"
#include "ui/WindowServices.h"

using namespace ui;

namespace {

// The two buttons end a modal show differently: OK hides the form and keeps it loaded, while
// Cancel unloads it. The handlers capture this, so the object must stay where it was built.
class FormDialog : public Form {
 public:
  explicit FormDialog(std::string name = "frmDialog") : Form(std::move(name)) {
    ok.SetDefault(true);
    cancel.SetCancel(true);
    ok.OnClick = [this] {
      events.push_back("ok");
      Hide();
    };
    cancel.OnClick = [this] {
      events.push_back("cancel");
      Unload();
    };
    OnLoad = [this] { events.push_back("Load"); };
    OnActivate = [this] { events.push_back("Activate"); };
    // Logs before it refuses, so a refused close still leaves its entry. The mode is 0 for the
    // close box and 1 for a call from code; a non-zero refuse stops the unload before OnUnload.
    OnQueryUnload = [this](int16_t& refuse, int16_t mode) {
      events.push_back("QueryUnload " + std::to_string(mode));
      if (refuseClose) refuse = 1;
    };
    OnUnload = [this](int16_t&) { events.push_back("Unload"); };
    OnResize = [this] { events.push_back("Resize"); };
  }
  TextBox text{*this, "txtText"};
  CommandButton ok{*this, "cmdOK"};
  CommandButton cancel{*this, "cmdCancel"};
  std::vector<std::string> events;
  bool refuseClose = false;
};

class FormTest : public UiTest {};

// Resize comes after Load and before Activate, so a Resize handler can rely on what Load has set
// up but not on the form being active.
TEST_F(FormTest, load_show_and_unload_raise_their_events_in_order) {
  FormDialog dialog;
  dialog.Show();
  EXPECT_TRUE(dialog.IsLoaded());
  EXPECT_TRUE(dialog.Unload());
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(dialog.events,
            (std::vector<std::string>{"Load", "Resize", "Activate", "QueryUnload 1", "Unload"}));
}

// Both ways go through QueryUnload and differ in its mode. A refused close ends there: the last
// event is QueryUnload, not Unload, and the form stays loaded until a later try is allowed.
TEST_F(FormTest, unload_tells_the_close_box_from_code_and_can_be_refused) {
  struct Case {
    bool byUser;
    std::string expected;
  };
  for (const Case& c : {Case{true, "QueryUnload 0"}, Case{false, "QueryUnload 1"}}) {
    FormDialog dialog;
    dialog.Show();
    dialog.refuseClose = true;
    EXPECT_FALSE(c.byUser ? dialog.UserClose() : dialog.Unload());
    EXPECT_TRUE(dialog.IsLoaded());
    EXPECT_EQ(dialog.events.back(), c.expected);
    dialog.refuseClose = false;
    EXPECT_TRUE(c.byUser ? dialog.UserClose() : dialog.Unload());
  }
}

// The second form is loaded before the first, so the expected list shows load order and not the
// order of construction. Unloading takes a form out of both the list and the search by name,
// although the object still exists.
TEST_F(FormTest, loaded_forms_are_listed_in_load_order_and_found_ignoring_case) {
  FormDialog first("frmFirst");
  FormDialog second("frmSecond");
  second.Load();
  first.Load();
  EXPECT_EQ(App().Forms(), (std::vector<Form*>{&second, &first}));
  EXPECT_EQ(App().FindForm("FRMFIRST"), &first);
  first.Unload();
  EXPECT_EQ(App().FindForm("frmFirst"), nullptr);
  EXPECT_EQ(App().Forms(), std::vector<Form*>{&second});
}

TEST_F(FormTest, the_default_instance_is_one_object_and_new_instances_are_others) {
  FormDialog& a = App().DefaultInstance<FormDialog>();
  FormDialog& b = App().DefaultInstance<FormDialog>();
  FormDialog other;
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &other);
}

// Discarding overrides a refusal, so both passes end with no form of that name loaded. After the
// discard the reference first is dead and must not be used.
TEST_F(FormTest, a_discarded_default_instance_is_unloaded_and_the_next_use_is_fresh) {
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse);
    FormDialog& first = App().DefaultInstance<FormDialog>();
    first.Load();
    first.text.SetText("kept");
    first.refuseClose = refuse;
    App().DiscardDefaultInstance<FormDialog>();
    EXPECT_EQ(App().FindForm("frmDialog"), nullptr);
    FormDialog& fresh = App().DefaultInstance<FormDialog>();
    EXPECT_FALSE(fresh.IsLoaded());
    // Compares the contents and not the addresses, because a new object may be placed where the
    // old one was.
    EXPECT_EQ(fresh.text.Text(), "");
    App().DiscardDefaultInstance<FormDialog>();
  }
  App().DiscardDefaultInstance<FormDialog>();  // none made: nothing to do
}

// Queued actions run inside Show. The first looks at the modal state and types a text but leaves
// the form open, so the loop goes on to the second, which presses OK. OK only hides the form, so
// it stays loaded with its text, and the owner becomes the active form again.
TEST_F(FormTest, a_modal_show_returns_when_the_form_hides_and_keeps_its_members) {
  FormDialog owner("frmOwner");
  owner.Show();
  FormDialog dialog;
  Script().QueueAction("frmDialog", [&](Form& form) {
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_EQ(dialog.Owner(), &owner);
    EXPECT_FALSE(owner.ok.AcceptsInput());  // the owner is behind the modal form
    static_cast<FormDialog&>(form).text.SetText("typed");
  });
  Script().QueueAction("frmDialog", act::Click("cmdOK"));
  dialog.Show(vbModal, &owner);
  EXPECT_TRUE(dialog.IsLoaded());
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.text.Text(), "typed");
  EXPECT_EQ(App().ActiveForm(), &owner);
}

// The missing button makes the action throw through the modal loop. The modal state must be undone
// on that path too, or the dialog would go on blocking the other forms.
TEST_F(FormTest, a_failing_script_leaves_no_modal_form_behind) {
  FormDialog dialog;
  Script().QueueAction("frmDialog", act::Click("cmdMissing"));
  EXPECT_THROW(dialog.Show(vbModal), std::invalid_argument);
  EXPECT_EQ(App().ModalForm(), nullptr);
  EXPECT_FALSE(dialog.IsModal());
}

// Caught by hand instead of with EXPECT_THROW, because the error number matters as well as the
// type.
TEST_F(FormTest, showing_a_shown_form_modally_fails) {
  FormDialog dialog;
  dialog.Show();
  try {
    dialog.Show(vbModal);
    FAIL();
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), UiErrorHResult(UiError::FormAlreadyDisplayed));
  }
}

// A multi-line text box keeps Enter for itself and adds a line break, so the default button is not
// pressed. Escape still reaches the Cancel button in both modes.
TEST_F(FormTest, enter_and_escape_press_the_default_and_cancel_buttons) {
  struct Case {
    int16_t key;
    bool multiLine;
    std::string pressed;
  };
  for (const Case& c : {Case{vbKeyReturn, false, "ok"}, Case{vbKeyEscape, false, "cancel"},
                        Case{vbKeyReturn, true, ""}, Case{vbKeyEscape, true, "cancel"}}) {
    FormDialog dialog;
    dialog.text.SetMultiLine(c.multiLine);
    dialog.Show();
    dialog.events.clear();
    dialog.text.UserPressKey(c.key);
    std::string pressed;
    // Cancel also unloads the form and so adds QueryUnload and Unload after its own entry. Looking
    // at the button entries alone leaves just the press.
    for (const std::string& event : dialog.events) {
      if (event == "ok" || event == "cancel") pressed = event;
    }
    EXPECT_EQ(pressed, c.pressed) << c.key << " multiline " << c.multiLine;
    if (c.multiLine && c.key == vbKeyReturn) {
      EXPECT_EQ(dialog.text.Text(), "\r\n");
    }
  }
}

// With no script and no display, the show falls back to the Cancel button. Its handler unloads the
// form, so Unload comes last, and the form is still recorded as unanswered.
TEST_F(FormTest, nothing_answering_a_modal_form_presses_its_cancel_button) {
  FormDialog dialog;
  dialog.Show(vbModal);
  EXPECT_EQ(Records().unansweredForms, std::vector<std::string>{"frmDialog"});
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_EQ(dialog.events.back(), "Unload");
}

// Pressing Cancel tries to unload, and refuseClose stops that. Hiding the form ends the modal
// loop, which would otherwise have no way out; the form stays loaded because it never agreed to
// close.
TEST_F(FormTest, a_modal_form_that_refuses_every_close_is_hidden_so_the_run_goes_on) {
  FormDialog dialog;
  dialog.refuseClose = true;
  dialog.Show(vbModal);
  EXPECT_TRUE(dialog.IsLoaded());
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(App().ModalForm(), nullptr);
}

// The borders take 8 pixels of the width and 31 of the height, at 15 twips each, leaving 5880 by
// 3535. Scale mode 3 gives the same width in pixels: 5880 / 15 = 392.
TEST_F(FormTest, geometry_is_in_twips_and_a_negative_size_is_refused) {
  FormDialog dialog;
  dialog.Show();
  dialog.events.clear();
  dialog.Move(100, 200, 6000, 4000);
  EXPECT_EQ(dialog.ScaleWidth(), 6000 - 8 * 15);
  EXPECT_EQ(dialog.ScaleHeight(), 4000 - 31 * 15);
  dialog.SetScaleMode(3);
  EXPECT_EQ(dialog.ScaleWidth(), (6000 - 120) / 15);
  dialog.SetWindowState(vbMaximized);
  // One Resize is from Move and one from maximizing; changing the scale mode raises none.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"Resize", "Resize"}));
  EXPECT_THROW(dialog.text.SetWidth(-1), com::ComError);
  // The refused width leaves the old one in place.
  EXPECT_EQ(dialog.text.Width(), 1215);
}

// Sent before the load, the message raises no event and does not load the form either. After the
// show, the same message raises exactly one Resize.
TEST_F(FormTest, the_size_message_raises_resize_once_loaded) {
  FormDialog dialog;
  const win::LPARAM zero = 0;
  SendMessage(dialog.hWnd(), win::WM_SIZE, static_cast<win::WPARAM>(-1),
              reinterpret_cast<win::LPARAM>(&zero));
  EXPECT_TRUE(dialog.events.empty());
  dialog.Show();
  dialog.events.clear();
  SendMessage(dialog.hWnd(), win::WM_SIZE, static_cast<win::WPARAM>(-1),
              reinterpret_cast<win::LPARAM>(&zero));
  EXPECT_EQ(dialog.events, std::vector<std::string>{"Resize"});
}

// With the capture on the form, events aimed at the text box are given to the form in its own
// coordinates: the box is at (300, 200), so (15, 30) becomes (315, 230). An event aimed at the
// form itself is unchanged.
TEST_F(FormTest, while_the_form_holds_the_capture_mouse_events_go_to_it) {
  FormDialog dialog;
  dialog.Show();
  dialog.text.Move(300, 200);
  std::vector<std::string> heard;
  // The returned handler keeps who by value and heard by reference. It outlives the call to hear,
  // so who must not be captured by reference.
  auto hear = [&heard](const char* who) {
    return [&heard, who](int16_t button, int16_t, int32_t x, int32_t y) {
      heard.push_back(std::string(who) + " " + std::to_string(button) + " " + std::to_string(x) +
                      "," + std::to_string(y));
    };
  };
  dialog.OnMouseMove = hear("form move");
  dialog.OnMouseUp = hear("form up");
  dialog.text.OnMouseMove = hear("text move");
  dialog.text.OnMouseDown = hear("text down");

  SetCapture(dialog.hWnd());
  EXPECT_TRUE(dialog.text.UserMouseMove(1, 0, 15, 30));
  EXPECT_TRUE(dialog.text.UserMouseUp(1, 0, 0, 0));
  EXPECT_TRUE(dialog.UserMouseMove(0, 0, 45, 60));
  // From here the text box hears its own events again, in its own coordinates.
  ReleaseCapture();
  EXPECT_TRUE(dialog.text.UserMouseDown(1, 0, 15, 30));
  EXPECT_EQ(heard, (std::vector<std::string>{"form move 1 315,230", "form up 1 300,200",
                                             "form move 0 45,60", "text down 1 15,30"}));
}

// Code that sets the focus on a hidden control gets an error, while a user's click on it is just
// not taken and returns false.
TEST_F(FormTest, set_focus_fails_on_a_hidden_control) {
  FormDialog dialog;
  dialog.Show();
  dialog.text.SetVisible(false);
  EXPECT_THROW(dialog.text.SetFocus(), com::ComError);
  EXPECT_FALSE(dialog.text.UserClick());
}

// With nothing left to do, Run closes the main form itself. A refusal makes it return false and
// record the form's name instead of trying for ever.
TEST_F(FormTest, the_run_records_a_main_window_that_refuses_to_close) {
  FormDialog main("frmMain");
  main.Show();
  main.refuseClose = true;
  EXPECT_FALSE(Pump().Run(main));
  EXPECT_EQ(Records().refusedCloses, std::vector<std::string>{"frmMain"});
}

}  // namespace
