/*
 * Asks for a name, creates a flag model with it, marks the project modified and directs the editor
 * to the new model.
 */
#include "dialogs/frmVXCreateFlagModel.h"

#include "com/ComError.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

frmVXCreateFlagModel::frmVXCreateFlagModel()
    : ObjectDialog("frmVXCreateFlagModel", 5910, 1710, "11427", kHelpContextId) {
  m_labelName.Move(120, 180, 1335, 255);
  m_textFlagModel.Move(1560, 120, 4095, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3000, 720, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4440, 720, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textFlagModel);

  OnLoad = [this] {
    LoadStep();
    m_textFlagModel.SetText("");
  };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCreateFlagModel::m_btnOK_Click() {
  Attempt([this] {
    const std::string name = TrimmedName(m_textFlagModel);
    // OK is not tied to the text here, so an empty or blank name is caught at this point and the
    // form stays open.
    if (name.empty()) {
      TryAgain(Dictionary().TheFlagModelMustHaveAName());
      return;
    }
    // A failure throws before the project is marked modified or the editor is touched.
    com::ThrowIfFailed(ProjectEdit()->CreateFlagModel(name, nullptr));
    MarkProjectModified();
    RefreshEditor([&](IProjectEditor& editor) { editor.EditFlagModel(name); });
    Unload();
  });
}

}  // namespace designer
