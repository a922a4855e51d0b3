// ObjectDialog: what the small modal dialogs that create, add, associate and copy project
// objects share. A caller takes the dialog's default instance, sets its objects and Container
// (before the load, which already reads labels and project objects through it), shows it
// modally over its own window and reads the results after the show returns.
//
// A dialog looks the same everywhere (fixed dialog border, no minimize or maximize button, not
// in the task bar, centred on its owner, Arial 9), loads the same way (fonts, captions from
// their string numbers, the help topic on every control), refuses input under "Try again" and
// shows a failed project call under "Unable to update" ("Unable to copy" for the copy
// dialogs), staying open either way. Its OK steps mark the project modified, bring the project
// editor's tree up to date and select the new object there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "com/ComPtr.h"
#include "com/Types.h"
#include "foundation/Start.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Form.h"

namespace ui {
class CommandButton;
class TextBox;
}  // namespace ui

namespace designer {

class ControlManager;
class IContainer;
class VXConst;
class IProjectEditor;

class ObjectDialog : public ui::Form {
 public:
  // The string numbers of the failure titles.
  static constexpr LONG kUnableToUpdate = 15001;
  static constexpr LONG kUnableToCopy = 15006;

  IContainer* Container() const { return container_; }
  // The caller's host; null unloads the dialog.
  void SetContainer(IContainer* container);

 protected:
  // `caption`: the string number of the caption; `failureTitle`: kUnableToUpdate or
  // kUnableToCopy; `program`: the program state the dialog reads its settings and shared objects
  // from.
  ObjectDialog(std::string name, int32_t width, int32_t height, std::string caption,
               int32_t helpContextId, LONG failureTitle = kUnableToUpdate,
               Start::ProgramState& program = Start::Program());

  Start::ProgramState& Program() const { return program_; }

  // Keeps the host without unloading on null (the associations dialog reports a missing one).
  void HoldContainer(IContainer* container) { container_ = container; }
  // The help topic the next load sets.
  void SetHelpContextId(int32_t helpContextId) { helpContextId_ = helpContextId; }
  // Appends " (<where>)" to the failure title from now on.
  void SetFailurePlace(std::string where) { failurePlace_ = std::move(where); }

  // The common load step: the dialog's font on the window and its controls, then LoadTexts.
  void LoadStep();
  // The proper fonts of the locale, the captions of string numbers and the help topic.
  void LoadTexts();

  // Enter presses `ok`, Esc `cancel`.
  static void SetButtons(ui::CommandButton& ok, ui::CommandButton& cancel);
  // The box selects its whole text whenever it gets the focus.
  static void SelectAllOnFocus(ui::TextBox& box);
  // The box's text without its end blanks, written back into the box.
  static std::string TrimmedName(ui::TextBox& box);

  // The grid controller the dialog works through (the container's; a dialog given its
  // controller directly answers that one), its label dictionary and project; error 91 without
  // them.
  virtual ControlManager& Manager() const;
  const VXConst& Dictionary() const;
  IVxProject& Project() const;
  // The project's create operations; fails as the project answers without them.
  com::ComPtr<IVxProjectEdit> ProjectEdit() const;

  // Refused input: `text` under "Try again", exclamation icon, one OK.
  void TryAgain(const std::string& text) const;
  // Runs the OK work; a failure shows its description under the dialog's failure title and
  // answers false, leaving the dialog open.
  bool Attempt(const std::function<void()>& work) const;

  // Runs `complete` on what this OK has just made; when it fails, `takeBack` deletes that again
  // before the failure goes on, so that a retry under the same name finds it free. A deletion
  // that fails leaves the object; the failure reported stays the first one.
  static void CompleteOrTakeBack(const std::function<void()>& complete,
                                 const std::function<HRESULT()>& takeBack);

  // The OK steps after the creation: the application object's modified flag, then the project
  // editor's tree brought up to date, then `select` run on the editor (its Edit entry point for
  // the new object). The tree steps do nothing while the editor is not loaded.
  void MarkProjectModified() const;
  // The project editor when it is loaded, else null.
  static IProjectEditor* LoadedEditor();
  static void RefreshEditor(const std::function<void(IProjectEditor& editor)>& select);

  // After every unload, once the container is let go: a dialog lets go of its other objects.
  virtual void Unloaded() {}

 private:
  Start::ProgramState& program_;
  int32_t helpContextId_;
  LONG failureTitle_;
  std::string failurePlace_;
  IContainer* container_ = nullptr;
};

}  // namespace designer
