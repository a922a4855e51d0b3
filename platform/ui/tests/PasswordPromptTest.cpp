/*
 * Checks the modal password prompt by queueing what the user does before asking, since AskPassword
 * returns only once the form has closed. The answer must be the typed text after Return and
 * nullopt after Cancel or when no action is queued.
 */
#include "ui/PasswordPrompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UiTest.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowText.h"
#include "win/Keyboard.h"

namespace {

class PasswordPromptTest : public UiTest {};

TEST_F(PasswordPromptTest, the_password_typed_is_given_on_ok_and_shown_masked) {
  std::string shown;
  ui::Script().QueueAction("frmPassword", [&](ui::Form& form) {
    // Casting to a reference throws if another form answers to this name.
    auto& window = dynamic_cast<ui::PasswordPrompt&>(form);
    window.txtPassword.UserType("s3cret");
    // Read while the form is still open; Return closes it.
    shown = ui::WindowText(window);
    window.txtPassword.UserPressKey(win::VK_RETURN);
  });
  EXPECT_EQ(ui::AskPassword("Plexdesk", "The password of ann at db01:5432:"), "s3cret");
  EXPECT_NE(shown.find("The password of ann at db01:5432:"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("s3cret"), std::string::npos) << shown;
  // One asterisk for each of the six characters typed.
  EXPECT_NE(shown.find("******"), std::string::npos) << shown;
}

TEST_F(PasswordPromptTest, cancel_or_nothing_answering_gives_none) {
  ui::Script().QueueAction("frmPassword", [](ui::Form& form) {
    auto& window = dynamic_cast<ui::PasswordPrompt&>(form);
    window.txtPassword.UserType("typed");
    window.cmdCancel.UserClick();
  });
  EXPECT_EQ(ui::AskPassword("Plexdesk", "Password:"), std::nullopt);
  // Headless with nothing scripted: closed as by Escape.
  EXPECT_EQ(ui::AskPassword("Plexdesk", "Password:"), std::nullopt);
  EXPECT_EQ(ui::Records().unansweredForms, std::vector<std::string>{"frmPassword"});
}

}  // namespace
