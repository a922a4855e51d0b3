// PasswordPrompt: the small modal window that asks a person for a password ("frmPassword"): a
// line saying what it is for, a masked text box, OK and Cancel. Headless it is answered by the
// action the script queued for it, else closed as by Escape. The window keeps no copy of the
// password once it has been asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace ui {

class PasswordPrompt : public Form {
 public:
  PasswordPrompt(std::string_view title, std::string_view prompt);

  // Shows the window modally over `owner` (the active form when null); the password typed, or
  // nullopt when the person cancelled.
  std::optional<std::string> Ask(Form* owner = nullptr);

  Label lblPrompt{*this, "lblPrompt"};
  TextBox txtPassword{*this, "txtPassword"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  bool accepted_ = false;
};

// Asks through a PasswordPrompt over the active form.
std::optional<std::string> AskPassword(std::string_view title, std::string_view prompt);

}  // namespace ui
