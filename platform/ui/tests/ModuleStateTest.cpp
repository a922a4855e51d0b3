/*
 * Checks that message boxes go through the application of whichever module state is current. A
 * scope object makes a state current for a block; within it a box request reaches that state's
 * application, which may show it in its own way or leave it to the default. What is shown by
 * default lands in the shared records, and the tests read it there. The last test calls the box
 * and beep services directly.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "ui/Form.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/WindowServices.h"

namespace {

using namespace win;
using namespace ui;

class ModuleStateTest : public UiTest {};

// The defaulted comparison allows whole lists of calls to be compared at once.
struct BoxCall {
  std::string text;
  UINT type;
  UINT helpId;
  bool operator==(const BoxCall&) const = default;
};

class RecordingApp : public ui::WinApp {
 public:
  RecordingApp() : WinApp("Second") {}
  // Replaces the default box without calling it, so a box handled here leaves nothing in the
  // shared records.
  int DoMessageBox(std::string_view prompt, UINT type, UINT helpId) override {
    calls.push_back({std::string(prompt), type, helpId});
    return IDOK;
  }
  std::vector<BoxCall> calls;
};

TEST_F(ModuleStateTest, a_class_library_box_reaches_the_current_modules_application) {
  RecordingApp app;
  ui::ModuleState second{&app, nullptr};
  {
    // The state is current only while this object lives; the end of the block brings back the
    // previous one.
    ui::ModuleStateScope scope(second);
    EXPECT_EQ(ui::AfxMessageBox("Value out of range.", MB_ICONEXCLAMATION, 77), IDOK);
  }
  EXPECT_EQ(app.calls, (std::vector<BoxCall>{{"Value out of range.", MB_ICONEXCLAMATION, 77}}));
  EXPECT_TRUE(ui::Records().messageBoxes.empty());

  // Back in the program's own state: a plain box.
  ui::AfxMessageBox("Plain.");
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  // The plain box did not reach this application, so its one call is still the one from inside the
  // scope.
  EXPECT_EQ(app.calls.size(), 1u);
}

TEST_F(ModuleStateTest, the_default_box_is_owned_by_the_active_window_under_the_application_name) {
  ui::WinApp app("Palette");
  ui::ModuleState state{&app, nullptr};
  ui::Form owner("Owner");
  owner.Show();
  DWORD prompt = 5;
  owner.OnMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The window answers this one message with the address of its help id and leaves the others to
    // normal handling. The variable has to outlive the box, since the address is used while it is
    // shown.
    if (message != WM_HELPPROMPTADDR) return std::nullopt;
    return reinterpret_cast<LRESULT>(&prompt);
  };
  ui::ModuleStateScope scope(state);
  ui::AfxMessageBox("Check the value.", MB_OK, 42);
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].title, "Palette");
  EXPECT_EQ(ui::Records().messageBoxes[0].owner, owner.hWnd());
  // The box was given help id 42, yet the owner's value reads 5 once it is over, and modeless
  // windows are enabled.
  EXPECT_EQ(prompt, 5u);
  EXPECT_TRUE(app.ModelessEnabled());
}

TEST_F(ModuleStateTest, message_box_ex_records_reading_order_icon_and_language) {
  const UINT type = MB_ICONEXCLAMATION | MB_RIGHT | MB_RTLREADING;
  ui::MessageBoxEx(0x1234, "Text", "Caption", type, 1037);
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  const ui::MessageBoxRecord& record = ui::Records().messageBoxes[0];
  // The alignment and reading order bits stay in the flags, while the icon is recorded in a field
  // of its own.
  EXPECT_EQ(record.flags & static_cast<int32_t>(MB_RIGHT | MB_RTLREADING),
            static_cast<int32_t>(MB_RIGHT | MB_RTLREADING));
  EXPECT_EQ(record.icon, static_cast<int32_t>(MB_ICONEXCLAMATION));
  EXPECT_EQ(record.language, 1037);
  EXPECT_EQ(record.owner, 0x1234);
  EXPECT_EQ(record.title, "Caption");

  // -1 converted to an unsigned 32-bit number is 0xFFFFFFFF, and it is recorded in that form.
  EXPECT_TRUE(ui::MessageBeep(static_cast<UINT>(-1)));
  EXPECT_EQ(ui::Records().beeps, std::vector<uint32_t>{0xFFFFFFFFu});
}

}  // namespace
