#include "ui/CommonDialog.h"

#include <exception>
#include <utility>

#include "ui/Display.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace ui {
namespace {

// The lister of the editor running now; editors run one inside another, so each run puts back
// the one it found.
const ItemLister*& RunningLister() {
  static const ItemLister* lister = nullptr;
  return lister;
}

}  // namespace

std::optional<std::string> GetOpenFileName(const OpenFileRequest& request) {
  OpenFileRecord record;
  record.request = request;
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
  EditorRecord record;
  record.editor = editor;
  record.subject = subject;
  record.owner = owner;
  EditorAnswer answer;
  if (auto queued = Script().TakeEditorAnswer()) {
    answer = std::move(*queued);
    record.answered = true;
  } else if (auto person = CurrentDisplay() ? CurrentDisplay()->AskEditor(editor, subject, owner)
                                            : std::nullopt) {
    answer = std::move(*person);
    record.answered = true;
    record.byPerson = true;
  }
  record.accepted = answer.accepted;
  Records().editors.push_back(record);
  if (answer.effect) answer.effect();
  return answer;
}

EditorAnswer RunOutsideEditor(const std::string& editor, const std::string& subject,
                              WindowHandle owner, const ItemLister& lister) {
  const ItemLister* outer = std::exchange(RunningLister(), &lister);
  struct PutBack {
    const ItemLister* outer;
    ~PutBack() { RunningLister() = outer; }
  } putBack{outer};
  return RunOutsideEditor(editor, subject, owner);
}

std::vector<ListedItem> ListEditorItems(const std::string& place) {
  const ItemLister* lister = RunningLister();
  if (!lister || !*lister) return {};
  try {
    return (*lister)(place);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace ui
