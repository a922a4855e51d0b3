// UserScript: what the user will do, queued by tests (or a command-line script) ahead of time.
// Each kind of answer is taken front first; what nothing answers closes as by Escape.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "ui/CommonDialog.h"

namespace ui {

class Control;
class Form;

using FormAction = std::function<void(Form&)>;
// A person's input to one window, addressed by its handle (a page hosted in another form too).
using WindowAction = std::function<void(Control&)>;

// A popup menu choice: an item's key, name or caption (without '&'), or its 1-based index.
using PopupChoice = std::variant<std::string, int32_t>;

// Whether a choice names a row: by its 1-based index, or by its key or caption (ignoring case
// and the '&' of an access key).
bool ChoiceMatches(const PopupChoice& choice, int32_t index, std::string_view key,
                   std::string_view caption);

class UserScript {
 public:
  // An action run when the named form waits for the user (shown modally, or under Run).
  void QueueAction(std::string formName, FormAction action);
  void QueueMessageBoxAnswer(int16_t answer) { messageBoxAnswers_.push_back(answer); }
  // nullopt: the user cancels the dialog.
  void QueueOpenFileAnswer(std::optional<std::string> path) {
    openFileAnswers_.push_back(std::move(path));
  }
  void QueueEditorAnswer(EditorAnswer answer) { editorAnswers_.push_back(std::move(answer)); }
  // Input a display took from a person for the window `handle`; the pump runs it in turn as a
  // user action, or drops it when the window is gone or does not take input now (disabled,
  // hidden, behind a modal form).
  void QueueInput(int32_t handle, WindowAction action);
  // nullopt: the user dismisses the menu.
  void QueuePopupChoice(std::optional<PopupChoice> choice);

  // The first queued action for `form` (by name, ignoring case), removed from the queue.
  std::optional<FormAction> TakeAction(const Form& form);
  bool HasActionFor(const Form& form) const;
  // The first queued action whose form is loaded, with that form.
  std::optional<std::pair<Form*, FormAction>> TakeActionForLoadedForm();
  bool HasActionForLoadedForm() const;
  std::optional<int16_t> TakeMessageBoxAnswer();
  std::optional<std::optional<std::string>> TakeOpenFileAnswer();
  std::optional<EditorAnswer> TakeEditorAnswer();
  std::optional<std::optional<PopupChoice>> TakePopupChoice();
  bool HasInput() const { return !inputs_.empty(); }
  std::optional<std::pair<int32_t, WindowAction>> TakeInput();

  // Whether everything queued was used (tests check their script ran to its end).
  bool Empty() const;
  void Clear();

 private:
  struct QueuedAction {
    std::string formName;
    FormAction action;
  };
  std::deque<QueuedAction> actions_;
  std::deque<std::pair<int32_t, WindowAction>> inputs_;
  std::deque<int16_t> messageBoxAnswers_;
  std::deque<std::optional<std::string>> openFileAnswers_;
  std::deque<EditorAnswer> editorAnswers_;
  std::deque<std::optional<PopupChoice>> popupChoices_;
};

UserScript& Script();

}  // namespace ui
