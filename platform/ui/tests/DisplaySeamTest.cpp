/*
 * Runs the message pump and the dialogs against a fake display, to check how script, person and
 * program end work together. At each wait the fake runs the next step, which usually queues input
 * by window handle; the pump then delivers that input and the control's handler runs. The fixture
 * installs the fake for the length of a test and removes it afterwards. Tests that end the process
 * do so in a forked child, which reports back through a pipe.
 */
#include "ui/Display.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <functional>
#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/DisplayLoss.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "win/Shell.h"

using namespace ui;

namespace display_seam {

// A display that logs what the pump tells it and, at each wait, runs the next step a test gave
// it (queuing a person's input); with no step left it answers that nobody will act.
class FakeDisplay : public Display {
 public:
  // Logged in the same list as the waits, so a test can check the order of the two.
  void Sync() override { log.push_back("sync"); }
  bool Wait(const WaitPoint& point) override {
    // Indexed by the enum value of point.kind, so the names must stay in the order of that enum.
    const char* kinds[] = {"modal", "run", "doevents"};
    log.push_back(std::string("wait ") + kinds[static_cast<int>(point.kind)] +
                  (point.form ? " " + point.form->Name() : ""));
    // False tells the pump that no input will come, and it then closes a waiting modal form as by
    // Escape.
    if (steps.empty()) return false;
    // The step is taken out of the list before it runs, so a step that pumps messages itself
    // cannot run a second time or be erased while running.
    auto step = std::move(steps.front());
    steps.erase(steps.begin());
    step();
    return true;
  }
  // An empty boxAnswer means the person gave no answer, and the box then falls back to the same
  // result as an unanswered one.
  std::optional<int16_t> AskMessageBox(const MessageBoxRecord& box) override {
    asked.push_back("box " + box.prompt);
    return boxAnswer;
  }
  // The outer optional says whether the display answered at all, the inner one whether a file was
  // picked or the dialog cancelled. The returned optional<string> becomes the inner level, so this
  // fake always counts as having answered.
  std::optional<std::optional<std::string>> AskOpenFile(const OpenFileRequest& request) override {
    asked.push_back("file " + request.title);
    return std::optional<std::string>("/data/picked.vxp");
  }
  std::optional<EditorAnswer> AskEditor(const std::string& editor, const std::string&,
                                        WindowHandle) override {
    asked.push_back("editor " + editor);
    return EditorAnswer{true, "edited", nullptr};
  }
  std::optional<std::optional<PopupChoice>> AskPopup(const PopupRequest& request) override {
    std::string rows;
    for (const std::string& row : request.rows) rows += row + ";";
    asked.push_back("popup " + rows);
    // Kept whole because the asked log holds just the row captions, while a test also checks the
    // row states.
    lastPopup = request;
    return popupAnswer;
  }
  std::optional<win::FolderBrowseAnswer> AskFolder(
      const win::FolderBrowseRequest& request) override {
    asked.push_back("folder " + request.title);
    return win::FolderBrowseAnswer{win::FolderBrowseAnswer::Kind::Folder, "/data"};
  }

  std::vector<std::function<void()>> steps;
  std::vector<std::string> log;
  std::vector<std::string> asked;
  // An unanswered vbYesNo box gives Yes, so an answer of No can only have come from this display.
  std::optional<int16_t> boxAnswer = vbNo;
  std::optional<PopupChoice> popupAnswer = PopupChoice(std::string("Paste"));
  PopupRequest lastPopup;
};

// Both buttons hide the dialog, which ends its modal show but keeps it loaded, so a test can show
// it again. The events list tells which of them was pressed.
class DisplaySeamTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ok.SetDefault(true);
    ok.OnClick = [this] {
      events.push_back("ok");
      dialog.Hide();
    };
    cancel.SetCancel(true);
    cancel.OnClick = [this] {
      events.push_back("cancel");
      dialog.Hide();
    };
    SetDisplay(&display);
  }
  void TearDown() override {
    // The display is a member of this fixture, so the pointer to it must be withdrawn before the
    // members are destroyed.
    SetDisplay(nullptr);
    UiTest::TearDown();
  }
  // A person's click on the control, by its window handle.
  void ClickByHandle(const Control& control) {
    // The lambda runs when the pump delivers the input, not here. The target is looked up by
    // handle at that time, so a control that has since gone or been disabled can be told apart.
    Script().QueueInput(control.hWnd(), [](Control& window) { window.UserClick(); });
  }

  FakeDisplay display;
  Form main{"frmMain"};
  CheckBox check{main, "chkOption"};
  Form dialog{"frmDialog"};
  CommandButton ok{dialog, "cmdOK"};
  CommandButton cancel{dialog, "cmdCancel"};
  std::vector<std::string> events;
};

// The show syncs, finds no input and waits. The step queues the click, the pump delivers it, and
// the handler hides the dialog, which ends the loop.
TEST_F(DisplaySeamTest, a_modal_form_waits_for_the_person_and_runs_the_handler_of_the_click) {
  display.steps.push_back([this] { ClickByHandle(ok); });
  dialog.Show(vbModal);
  EXPECT_EQ(events, std::vector<std::string>{"ok"});
  // The closed form leaves the screen as the show returns: its caller may run no pump.
  EXPECT_EQ(display.log, (std::vector<std::string>{"sync", "wait modal frmDialog", "sync"}));
  EXPECT_TRUE(Records().unansweredForms.empty());
}

// A form that says when it is torn down.
class TornDownForm : public Form {
 public:
  // The default constructor lets DefaultInstance make this form, so the application object owns
  // it.
  TornDownForm() : Form("frmHeld") {}
  ~TornDownForm() override { Say("torn down\n"); }
  static void Say(const char* text) {
    // Writes straight to the descriptor, with no stdio buffer that could be lost or written twice
    // across fork and _exit. A failed write aborts, so it cannot pass for silence.
    if (::write(saidTo, text, std::char_traits<char>::length(text)) < 0) std::abort();
  }
  // Static because DefaultInstance passes no arguments to the form. Until a child sets it, -1
  // makes a write fail and so abort.
  static inline int saidTo = -1;
};

// As Qt's X11 platform does when the X server goes away, the display's toolkit exits while a
// modal form of the application object waits on it.
TEST_F(DisplaySeamTest,
       an_exit_from_under_the_display_runs_the_lost_handler_and_tears_down_nothing) {
  // The exit has to happen in a child process, since it would end the test program too. The child
  // writes what it says into this pipe and the parent reads it.
  int said[2];
  ASSERT_EQ(::pipe(said), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(said[0]);
    TornDownForm::saidTo = said[1];
    SetDisplayLostHandler([] { TornDownForm::Say("lost\n"); });
    // Exits from inside Wait, with the modal loop still on the stack. Status 3 is told apart from
    // the 99 the child would end with if the show returned.
    display.steps.push_back([] { std::exit(3); });
    // An instance owned by the application object could be destroyed during the exit; its
    // destructor would then add "torn down" to the pipe's text.
    App().DefaultInstance<TornDownForm>().Show(vbModal);
    ::_exit(99);
  }
  ::close(said[1]);
  std::string text;
  char buffer[64];
  // Reading ends when no write end is open, which is why the parent closes its own first. The pipe
  // is emptied before waitpid, so the child cannot block on a full one.
  for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(said[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(text, "lost\n");
}

// A display that finds the person's screen gone tells the program before its toolkit would end
// it: the program ends as the toolkit would (status 1, the lost handler first), or, where it asked
// to run on, goes on headless.
TEST_F(DisplaySeamTest, a_display_gone_ends_the_program_unless_it_asked_to_run_on) {
  // When the program does not run on, DisplayWentAway does not return: the lost handler speaks and
  // the status is 1. When it does, the handler stays silent, the child reports no current display
  // and a display gone, then ends with 0.
  const struct Case {
    bool runOn;
    int status;
    const char* said;
  } cases[] = {{false, 1, "lost\n"}, {true, 0, "headless\ngone\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(said[0]);
      TornDownForm::saidTo = said[1];
      SetDisplayLostHandler([] { TornDownForm::Say("lost\n"); });
      // Must be set before DisplayWentAway, which reads it to choose between ending and returning.
      SetRunOnWhenDisplayGoes(c.runOn);
      DisplayWentAway();
      TornDownForm::Say(CurrentDisplay() ? "shown\n" : "headless\n");
      TornDownForm::Say(DisplayGone() ? "gone\n" : "here\n");
      ::_exit(0);
    }
    ::close(said[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(said[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(text, c.said);
  }
}

// The empty action leaves the dialog open and needs no wait, so the log has just one. That wait
// finds no step and returns false, the Cancel button is pressed, and the form is recorded as
// unanswered.
TEST_F(DisplaySeamTest, scripted_actions_come_before_the_person_and_nobody_closes_as_by_escape) {
  Script().QueueAction("frmDialog", [](Form&) {});
  dialog.Show(vbModal);
  // The script's action ran first; then the display said nobody would act.
  EXPECT_EQ(display.log, (std::vector<std::string>{"sync", "wait modal frmDialog", "sync"}));
  EXPECT_EQ(events, std::vector<std::string>{"cancel"});
  EXPECT_EQ(Records().unansweredForms, std::vector<std::string>{"frmDialog"});
}

// Each pass syncs and then waits: the first step clicks the check box, the second closes the form.
// The unload mode shows that the close came from the person and not from Run itself. Unlike a
// modal show, Run does no sync after the form has closed.
TEST_F(DisplaySeamTest, run_waits_before_closing_the_main_form_and_takes_the_persons_close) {
  main.Show();
  std::vector<int16_t> unloadModes;
  main.OnQueryUnload = [&](int16_t&, int16_t mode) { unloadModes.push_back(mode); };
  display.steps.push_back([this] { ClickByHandle(check); });
  display.steps.push_back([this] {
    // The cast holds because the handle is that of main, which is a Form.
    Script().QueueInput(main.hWnd(),
                        [](Control& window) { static_cast<Form&>(window).UserClose(); });
  });
  EXPECT_TRUE(Pump().Run(main));
  EXPECT_EQ(check.Value(), vbChecked);
  EXPECT_EQ(unloadModes, std::vector<int16_t>{vbFormControlMenu});
  EXPECT_EQ(display.log,
            (std::vector<std::string>{"sync", "wait run frmMain", "sync", "wait run frmMain"}));
}

// One wait of the doevents kind collects what is there, and a sync follows the click so that its
// result is shown. The wait names no form, since DoEvents is not tied to one.
TEST_F(DisplaySeamTest, do_events_takes_the_persons_input_without_waiting) {
  main.Show();
  display.steps.push_back([this] { ClickByHandle(check); });
  DoEvents();
  EXPECT_EQ(check.Value(), vbChecked);
  EXPECT_EQ(display.log, (std::vector<std::string>{"sync", "wait doevents", "sync"}));
}

// The three targets fail for different reasons: one is disabled, one belongs to a form behind the
// modal one, and one no longer exists. All are dropped without an error and recorded by handle.
TEST_F(DisplaySeamTest, input_a_window_does_not_take_is_dropped) {
  main.Show();
  CheckBox disabled{dialog, "chkDisabled"};
  disabled.SetEnabled(false);
  WindowHandle gone = 0;
  {
    TextBox text{main, "txtGone"};
    gone = text.hWnd();
  }
  struct Case {
    const char* what;
    WindowHandle target;
  } cases[] = {
      {"disabled", disabled.hWnd()},
      {"behind the modal form", check.hWnd()},
      {"no such window", gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Records().droppedInputs.clear();
    const WindowHandle target = c.target;
    display.steps.push_back(
        [target] { Script().QueueInput(target, [](Control& window) { window.UserClick(); }); });
    // Dropped input does not end the modal show, so a second step has to press Cancel. That click
    // is taken, which is why the record holds just the first target.
    display.steps.push_back([this] { ClickByHandle(cancel); });
    dialog.Show(vbModal);
    EXPECT_EQ(check.Value(), vbUnchecked);
    EXPECT_EQ(disabled.Value(), vbUnchecked);
    EXPECT_EQ(Records().droppedInputs, std::vector<WindowHandle>{target});
  }
}

// The script is asked first, then the display, and the unanswered result comes last. "First?"
// therefore never reaches the display, while "Third?" does but gets no answer and ends as Cancel.
TEST_F(DisplaySeamTest, the_person_answers_what_the_script_leaves_unanswered) {
  Script().QueueMessageBoxAnswer(vbYes);
  EXPECT_EQ(MsgBox("First?", vbYesNo), vbYes);
  EXPECT_EQ(MsgBox("Second?", vbYesNo), vbNo);
  display.boxAnswer.reset();
  EXPECT_EQ(MsgBox("Third?", vbYesNoCancel), vbCancel);
  ASSERT_EQ(Records().messageBoxes.size(), 3u);
  EXPECT_FALSE(Records().messageBoxes[0].byPerson);
  EXPECT_TRUE(Records().messageBoxes[1].byPerson);
  EXPECT_FALSE(Records().messageBoxes[2].answered);

  OpenFileRequest request;
  request.title = "Open";
  EXPECT_EQ(GetOpenFileName(request), std::optional<std::string>("/data/picked.vxp"));
  EXPECT_TRUE(Records().openFileDialogs.back().byPerson);
  EXPECT_TRUE(RunOutsideEditor("QueryEditor", "subject").accepted);
  EXPECT_TRUE(Records().editors.back().byPerson);

  main.Show();
  std::vector<win::MenuItem> rows{{10, "&Copy", 0, {}}, {11, "&Paste", 0, {}}};
  EXPECT_EQ(TrackPopupMenu(rows, win::TPM_RETURNCMD, 0, 0, main.hWnd()), 11);
  // The display would still choose Paste, so getting 10 here shows that the script's choice wins.
  // This second popup is also missing from what the display was asked.
  Script().QueuePopupChoice(PopupChoice(std::string("Copy")));
  EXPECT_EQ(TrackPopupMenu(rows, win::TPM_RETURNCMD, 0, 0, main.hWnd()), 10);

  win::FolderBrowseRequest folder;
  folder.title = "Folder";
  EXPECT_EQ(win::BrowseForFolder(folder).path, "/data");

  EXPECT_EQ(display.asked,
            (std::vector<std::string>{"box Second?", "box Third?", "file Open",
                                      "editor QueryEditor", "popup Copy;Paste;", "folder Folder"}));
  // With neither a script answer nor a display, the folder dialog counts as cancelled.
  SetDisplay(nullptr);
  EXPECT_EQ(win::BrowseForFolder(folder).kind, win::FolderBrowseAnswer::Kind::Cancel);
}

// Sub-menu rows are listed flat, right after the row that opens them. A row's parent is that row's
// index in the flat list, or -1 at the top level: "Zoom in" belongs to "View" at index 1. Captions
// lose their ampersands.
TEST_F(DisplaySeamTest, a_menu_of_commands_offers_its_rows_states_and_sub_menus) {
  main.Show();
  std::vector<win::MenuItem> rows{
      {10, "&Copy", win::MF_GRAYED, {}},
      {0, "&View", 0, {{20, "Zoom &in", win::MF_CHECKED, {}}}},
  };
  // Chooses by command number instead of caption, and it reaches a row inside the sub-menu.
  display.popupAnswer = PopupChoice(20);
  EXPECT_EQ(TrackPopupMenu(rows, win::TPM_RETURNCMD, 0, 0, main.hWnd()), 20);
  EXPECT_EQ(display.lastPopup.rows, (std::vector<std::string>{"Copy", "View", "Zoom in"}));
  std::vector<std::string> states;
  for (const PopupRowState& row : display.lastPopup.states)
    states.push_back(std::to_string(row.choice) + " in " + std::to_string(row.parent) +
                     (row.enabled ? "" : " greyed") + (row.checked ? " checked" : ""));
  EXPECT_EQ(states, (std::vector<std::string>{"10 in -1 greyed", "0 in -1", "20 in 1 checked"}));
}

}  // namespace display_seam
