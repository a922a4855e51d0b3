/*
 * Holds the answers and actions that stand in for a user, in one queue per kind. Code that would
 * wait for the user takes the next entry instead, and an empty queue yields no value. Form actions
 * are matched by form name, while the other queues are served strictly from the front.
 */
#include "ui/UserScript.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "win/Text.h"

namespace ui {

bool ChoiceMatches(const PopupChoice& choice, int32_t index, std::string_view key,
                   std::string_view caption) {
  // A number is compared with the row's index alone; only text goes on to the key and caption.
  if (const auto* number = std::get_if<int32_t>(&choice)) return *number == index;
  const std::string& text = std::get<std::string>(choice);
  if (!key.empty() && win::EqualsNoCase(key, text)) return true;
  std::string plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Skips an access key mark and keeps the character after it, so "&File" becomes "File" and "A
    // && B" becomes "A & B". A mark at the very end stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return win::EqualsNoCase(plain, text);
}

// The one shared instance, created on the first call.
UserScript& Script() {
  static UserScript script;
  return script;
}

void UserScript::QueueAction(std::string formName, FormAction action) {
  actions_.push_back({std::move(formName), std::move(action)});
}

// Takes the oldest action for this form and leaves those for other forms in their order, so a
// queued action can wait behind none but its own form's.
std::optional<FormAction> UserScript::TakeAction(const Form& form) {
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    if (win::EqualsNoCase(it->formName, form.Name())) {
      // Moved out before the erase, which destroys the entry and invalidates the iterator.
      FormAction action = std::move(it->action);
      actions_.erase(it);
      return action;
    }
  }
  return std::nullopt;
}

bool UserScript::HasActionFor(const Form& form) const {
  for (const auto& queued : actions_) {
    if (win::EqualsNoCase(queued.formName, form.Name())) return true;
  }
  return false;
}

// Takes the oldest action whose form can be found now; earlier entries for forms that aren't found
// stay queued.
std::optional<std::pair<Form*, FormAction>> UserScript::TakeActionForLoadedForm() {
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    if (Form* form = App().FindForm(it->formName)) {
      FormAction action = std::move(it->action);
      actions_.erase(it);
      return std::make_pair(form, std::move(action));
    }
  }
  return std::nullopt;
}

bool UserScript::HasActionForLoadedForm() const {
  for (const auto& queued : actions_) {
    if (App().FindForm(queued.formName)) return true;
  }
  return false;
}

namespace {

template <class T>
std::optional<T> TakeFront(std::deque<T>& queue) {
  // Calling front on an empty deque is undefined, so this test has to come first.
  if (queue.empty()) return std::nullopt;
  std::optional<T> front(std::move(queue.front()));
  queue.pop_front();
  return front;
}

}  // namespace

// Out of line: inlined into a caller's temporary, g++ 12 warns falsely that the choice's int may
// be used uninitialized as the deque moves it.
void UserScript::QueuePopupChoice(std::optional<PopupChoice> choice) {
  popupChoices_.push_back(std::move(choice));
}

void UserScript::QueueInput(int32_t handle, WindowAction action) {
  inputs_.emplace_back(handle, std::move(action));
}

std::optional<std::pair<int32_t, WindowAction>> UserScript::TakeInput() {
  return TakeFront(inputs_);
}

std::optional<int16_t> UserScript::TakeMessageBoxAnswer() {
  return TakeFront(messageBoxAnswers_);
}

std::optional<std::optional<std::string>> UserScript::TakeOpenFileAnswer() {
  return TakeFront(openFileAnswers_);
}

std::optional<EditorAnswer> UserScript::TakeEditorAnswer() {
  return TakeFront(editorAnswers_);
}

// Two layers of optional: an empty outer one means nothing was queued, an empty inner one means
// the menu was dismissed without a choice.
std::optional<std::optional<PopupChoice>> UserScript::TakePopupChoice() {
  return TakeFront(popupChoices_);
}

// Has to name the same queues as Clear; a new queue belongs in both.
bool UserScript::Empty() const {
  return actions_.empty() && messageBoxAnswers_.empty() && openFileAnswers_.empty() &&
         editorAnswers_.empty() && popupChoices_.empty() && inputs_.empty();
}

void UserScript::Clear() {
  actions_.clear();
  messageBoxAnswers_.clear();
  openFileAnswers_.clear();
  editorAnswers_.clear();
  popupChoices_.clear();
  inputs_.clear();
}

}  // namespace ui
