/*
 * Asks for a password in a modal form and returns the text, or nothing if the user did not press
 * OK. The constructor lays out the controls in pixels converted to twips; Ask resets the state,
 * shows the form and reads the box afterwards.
 */
#include "ui/PasswordPrompt.h"

#include "ui/Application.h"
#include "ui/ClientSize.h"
#include "win/Screen.h"

namespace ui {
namespace {

// Pixels: the window's margin, the prompt's three lines (a refusal of the last answer, and what
// is asked), the box's and the buttons' sizes.
constexpr int kMargin = 10;
constexpr int kWidth = 360;
constexpr int kPromptHeight = 56;
constexpr int kBoxHeight = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

}  // namespace

PasswordPrompt::PasswordPrompt(std::string_view title, std::string_view prompt)
    : Form("frmPassword") {
  SetCaption(std::string(title));
  SetBorderStyle(3);
  SetStartUpPosition(1);
  const int tx = win::TwipsPerPixelX();
  const int ty = win::TwipsPerPixelY();
  // The box starts at 10 + 56 = 66, the buttons at 66 + 21 + 10 = 97, and the client height is 97
  // + 23 + 10 = 130 pixels.
  const int boxTop = kMargin + kPromptHeight;
  const int buttonsTop = boxTop + kBoxHeight + kMargin;
  SetClientSize(*this, kWidth, buttonsTop + kButtonHeight + kMargin);
  lblPrompt.SetCaption(std::string(prompt));
  lblPrompt.SetWordWrap(true);
  lblPrompt.Move(kMargin * tx, kMargin * ty, (kWidth - 2 * kMargin) * tx, kPromptHeight * ty);
  txtPassword.SetPasswordChar("*");
  txtPassword.Move(kMargin * tx, boxTop * ty, (kWidth - 2 * kMargin) * tx, kBoxHeight * ty);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move((kWidth - 2 * (kButtonWidth + kMargin)) * tx, buttonsTop * ty, kButtonWidth * tx,
             kButtonHeight * ty);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move((kWidth - kButtonWidth - kMargin) * tx, buttonsTop * ty, kButtonWidth * tx,
                 kButtonHeight * ty);
  // Hiding, not unloading, leaves the typed text in place for Ask to read.
  cmdOK.OnClick = [this] {
    accepted_ = true;
    Hide();
  };
  cmdCancel.OnClick = [this] { Hide(); };
}

std::optional<std::string> PasswordPrompt::Ask(Form* owner) {
  accepted_ = false;
  txtPassword.SetText("");
  Show(1, owner ? owner : App().ActiveForm());
  std::optional<std::string> password;
  // An empty password confirmed with OK comes back as an empty string, distinct from the nullopt
  // of a cancelled prompt.
  if (accepted_) password = txtPassword.Text();
  // The box holds what was typed no longer than the window is shown.
  txtPassword.SetText("");
  if (IsLoaded()) Unload();
  return password;
}

std::optional<std::string> AskPassword(std::string_view title, std::string_view prompt) {
  PasswordPrompt window(title, prompt);
  return window.Ask();
}

}  // namespace ui
