/*
 * Gives dialogs a common frame: fixed-size look, fonts and texts, access to the host's project,
 * and failure handling. The host arrives through SetContainer, and the accessors climb from it to
 * the manager, then to the dictionary, project or edit interface. A missing link in that chain
 * throws instead of yielding null. Unloading drops the host, after which the chain throws again.
 */
#include "grid/ObjectDialog.h"

#include <exception>

#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "foundation/IVxObjApp.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/VXConst.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"

namespace designer {

namespace {

constexpr const char* kObjectDialogFontName = "Arial";
constexpr double kObjectDialogFontSize = 9;

template <class T>
T& Present(T* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

}  // namespace

ObjectDialog::ObjectDialog(std::string name, int32_t width, int32_t height, std::string caption,
                           int32_t helpContextId, LONG failureTitle, Start::ProgramState& program)
    : ui::Form(std::move(name)),
      program_(program),
      helpContextId_(helpContextId),
      failureTitle_(failureTitle) {
  SetBorderStyle(ui::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  SetCaption(std::move(caption));
  Move(0, 0, width, height);
  // Every unload lets go of the host, so a dialog never outlives the window it works for.
  OnUnload = [this](int16_t&) {
    // Cleared before Unloaded() runs, so code there can no longer reach Manager(). Assigning
    // OnUnload elsewhere replaces this handler and loses the release.
    container_ = nullptr;
    Unloaded();
  };
}

void ObjectDialog::SetContainer(IContainer* container) {
  container_ = container;
  // Passing null closes the dialog, and the unload handler then clears the container once more,
  // harmlessly.
  if (!container) Unload();
}

void ObjectDialog::LoadStep() {
  Font().name = kObjectDialogFontName;
  Font().size = kObjectDialogFontSize;
  for (ui::Control* control : Controls()) control->SetFont(Font());
  LoadTexts();
}

void ObjectDialog::LoadTexts() {
  const com::ComPtr<IStringService> strings = StringService();
  com::ThrowIfFailed(strings->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
  com::ThrowIfFailed(strings->LoadResStrings(this, VARIANT_FALSE));
  PlexisUtil::SetHelpContextIdOnForm(*this, helpContextId_);
}

void ObjectDialog::SetButtons(ui::CommandButton& ok, ui::CommandButton& cancel) {
  ok.SetDefault(true);
  cancel.SetCancel(true);
}

void ObjectDialog::SelectAllOnFocus(ui::TextBox& box) {
  box.OnGotFocus = [&box] { Utilitaires::SelectAllText(box); };
}

std::string ObjectDialog::TrimmedName(ui::TextBox& box) {
  std::string name = Utilitaires::Trim(box.Text());
  // The box is rewritten as well, so the user sees exactly the name the caller goes on to use.
  box.SetText(name);
  return name;
}

ControlManager& ObjectDialog::Manager() const {
  return Present(Present(container_).CtrlManager().get());
}

const VXConst& ObjectDialog::Dictionary() const {
  return Present(Manager().Dictionary().get());
}

IVxProject& ObjectDialog::Project() const {
  return Present(Manager().VxProject().Get());
}

com::ComPtr<IVxProjectEdit> ObjectDialog::ProjectEdit() const {
  com::ComPtr<IVxProjectEdit> edit;
  com::ThrowIfFailed(
      Project().QueryInterface(IVxProjectEdit::kIid, edit.ReleaseAndGetVoidAddress()));
  return edit;
}

void ObjectDialog::TryAgain(const std::string& text) const {
  // The title comes from the dictionary, so this needs a container and throws without one.
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Dictionary().TryAgain());
}

bool ObjectDialog::Attempt(const std::function<void()>& work) const {
  try {
    work();
    return true;
  } catch (const std::exception& failure) {
    // The title alone serves when no failure place is set; otherwise the place is worked into it.
    // False therefore means the user has already been told.
    ShowFailureBox(failure, failurePlace_.empty() ? GetResString(failureTitle_)
                                                  : FailureTitle(failureTitle_, failurePlace_));
    return false;
  }
}

void ObjectDialog::CompleteOrTakeBack(const std::function<void()>& complete,
                                      const std::function<HRESULT()>& takeBack) {
  try {
    complete();
  } catch (const std::exception&) {
    // The result is dropped so that the first failure, not the one from taking back, is what the
    // caller sees.
    takeBack();
    throw;
  }
}

void ObjectDialog::MarkProjectModified() const {
  Present(Manager().VxVxo().get()).SetModified(true);
}

IProjectEditor* ObjectDialog::LoadedEditor() {
  // Null both when no such form is loaded and when the form found is not an IProjectEditor.
  return dynamic_cast<IProjectEditor*>(ui::App().FindForm(IProjectEditor::kFormName));
}

void ObjectDialog::RefreshEditor(const std::function<void(IProjectEditor& editor)>& select) {
  IProjectEditor* editor = LoadedEditor();
  if (!editor || !editor->MdlTree()) return;
  editor->MdlTree()->RefreshTree();
  // Selecting comes after the refresh so that it works on the refreshed tree; without an editor or
  // tree it is not called at all.
  select(*editor);
}

}  // namespace designer
