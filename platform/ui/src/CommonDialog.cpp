#include "ui/CommonDialog.h"

#include "ui/Display.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace ui {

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

}  // namespace ui
