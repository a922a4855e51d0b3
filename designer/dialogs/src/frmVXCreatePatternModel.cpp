/*
 * Asks for the name and kind of a new pattern model and creates it through ProjectEdit(). Loading
 * resets the name and offers two kinds; OK checks the trimmed name, creates the model, marks the
 * project modified, opens the editor on the model by its name and unloads. Cancel only unloads.
 */
#include "dialogs/frmVXCreatePatternModel.h"

#include "com/ComError.h"
#include "foundation/StringService.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

frmVXCreatePatternModel::frmVXCreatePatternModel()
    : ObjectDialog("frmVXCreatePatternModel", 5775, 2310, "11433", kHelpContextId) {
  m_labelName.Move(120, 180, 1335, 255);
  m_textbox1.Move(1560, 120, 3975, 315);
  m_labelType.Move(120, 660, 1335, 255);
  m_comboType.Move(1560, 600, 3975, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(2880, 1320, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4320, 1320, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textbox1);

  OnLoad = [this] { Form_Load(); };
  OnActivate = [this] { m_textbox1.SetFocus(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCreatePatternModel::Form_Load() {
  LoadStep();
  m_textbox1.SetText("");
  m_comboType.Clear();
  m_comboType.AddItem(GetResString(kPatternSymbolLabel));
  m_comboType.AddItem(GetResString(kPatternTextLabel));
  m_comboType.SetListIndex(0);
}

void frmVXCreatePatternModel::m_btnOK_Click() {
  Attempt([this] {
    const std::string name = TrimmedName(m_textbox1);
    if (name.empty()) {
      TryAgain(Dictionary().ThePatternModelMustHaveAName());
      return;
    }
    // The kind is told by the entry's text, not its position: a text other than the text label
    // gives kPatternSymbol.
    const LONG kind =
        m_comboType.Text() == GetResString(kPatternTextLabel) ? kPatternText : kPatternSymbol;
    // A failed creation throws here, so the project is not marked and the dialog is not unloaded.
    com::ThrowIfFailed(ProjectEdit()->CreatePatternModel(name, kind, "", nullptr));
    MarkProjectModified();
    RefreshEditor([&](IProjectEditor& editor) { editor.EditPatternModel(name); });
    Unload();
  });
}

}  // namespace designer
