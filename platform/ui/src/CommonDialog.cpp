/*
 * Answers file dialogs and editors that would otherwise open outside the program, and records each
 * request together with its outcome. An answer queued in the script wins; without one the current
 * display asks a person, and with neither the answer stays empty or default. While an editor runs,
 * its inputs are reachable through one shared pointer, which the listing and value functions at
 * the end read.
 */
#include "ui/CommonDialog.h"

#include <exception>
#include <utility>

#include "ui/Display.h"
#include "ui/EditorListing.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace ui {
namespace {

// The inputs of the editor running now; editors run one inside another, so each run puts back
// the ones it found, and an editor run without inputs sees none of its caller's.
const EditorInputs*& RunningInputs() {
  static const EditorInputs* inputs = nullptr;
  return inputs;
}

const EditorInputs& NoEditorInputs() {
  static const EditorInputs none;
  return none;
}

}  // namespace

std::optional<std::string> GetOpenFileName(const OpenFileRequest& request) {
  OpenFileRecord record;
  record.request = request;
  // Taking the scripted answer uses it up, so the display is asked only when the queue gives
  // nothing.
  if (auto answer = Script().TakeOpenFileAnswer()) {
    record.answer = *answer;
    record.answered = true;
  } else if (auto person =
                 CurrentDisplay() ? CurrentDisplay()->AskOpenFile(request) : std::nullopt) {
    record.answer = *person;
    record.answered = true;
    record.byPerson = true;
  }
  Records().openFileDialogs.push_back(record);
  return record.answer;
}

EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner) {
  return RunOutsideEditor(editor, subject, owner, NoEditorInputs());
}

EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner, const EditorInputs& inputs) {
  // Only a pointer is stored, so `inputs` must outlive this call; the overload with a lister keeps
  // its inputs in a local for that reason.
  const EditorInputs* outer = std::exchange(RunningInputs(), &inputs);
  struct PutBack {
    const EditorInputs* outer;
    // Runs on exceptions too, so a failing window or effect can't leave the pointer on inputs that
    // are gone.
    ~PutBack() { RunningInputs() = outer; }
  } putBack{outer};
  EditorRecord record;
  record.editor = editor;
  record.subject = subject;
  record.owner = owner;
  EditorAnswer answer;
  // The script first, then a person: in the caller's own window, else in the display's dialog.
  std::optional<EditorAnswer> person;
  if (auto queued = Script().TakeEditorAnswer()) {
    answer = std::move(*queued);
    record.answered = true;
  } else if (Display* display = CurrentDisplay()) {
    // A window that returns no answer falls through to the display's dialog.
    if (inputs.window) person = inputs.window(owner);
    if (!person) person = display->AskEditor(editor, subject, owner);
  }
  if (person) {
    answer = std::move(*person);
    record.answered = true;
    record.byPerson = true;
  }
  record.accepted = answer.accepted;
  // Recorded before the effect runs, so editors opened by the effect come later in the list and a
  // throwing effect still leaves its record.
  Records().editors.push_back(record);
  if (answer.effect) answer.effect();
  return answer;
}

EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner, const ItemLister& lister) {
  EditorInputs inputs;
  inputs.lister = lister;
  return RunOutsideEditor(editor, subject, owner, inputs);
}

std::vector<ListedItem> ListEditorItems(const std::string& place, std::string& failure) {
  // An empty list with an empty failure means there was nothing to list or no lister; a lister's
  // exception is reported as text instead of leaving this function.
  failure.clear();
  const EditorInputs* inputs = RunningInputs();
  if (!inputs || !inputs->lister) return {};
  try {
    return inputs->lister(place);
  } catch (const std::exception& error) {
    failure = error.what();
    return {};
  }
}

bool EditorPlaceNamesFile(const std::string& place) {
  const EditorInputs* inputs = RunningInputs();
  return inputs && inputs->namesFile && inputs->namesFile(place);
}

std::vector<ListedItem> ListEditorItems(const std::string& place) {
  std::string failure;
  return ListEditorItems(place, failure);
}

const std::vector<EditedValue>& EditorValues() {
  const EditorInputs* inputs = RunningInputs();
  // With no editor running this refers to the static empty inputs, so the returned reference is
  // valid either way.
  return (inputs ? *inputs : NoEditorInputs()).values;
}

}  // namespace ui
