/*
 * Associates a named piece of user data with an attribute of an element type. Form_Load empties
 * the boxes and lists the inherited attribute names; OK checks the name and then the attribute,
 * makes the association and has the editor show the new pair. graType_ must be set before the
 * window opens.
 */
#include "dialogs/frmVXAssociateUserData.h"

#include "InheritedAttributeNames.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsCoupleName.h"
#include "schematic/UserDataKey.h"

namespace designer {

frmVXAssociateUserData::frmVXAssociateUserData()
    : ObjectDialog("frmVXAssociateUserData", 6030, 2295, "11596", kHelpContextId) {
  m_labelName.Move(120, 180, 1335, 255);
  m_textName.Move(1560, 120, 4215, 315);
  m_labelAttribute.Move(120, 660, 1335, 255);
  m_combo.Move(1560, 600, 4215, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3120, 1320, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4560, 1320, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);

  OnLoad = [this] { Form_Load(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXAssociateUserData::Form_Load() {
  LoadStep();
  m_textName.SetText("");
  m_combo.Clear();
  // The text is cleared apart from the list, so that an attribute left from an earlier opening
  // cannot be taken for a new choice.
  m_combo.SetText("");
  if (!graType_) throw com::VbError(com::kVbObjectNotSet);
  for (const std::string& name : InheritedAttributeNames(*graType_.Get())) m_combo.AddItem(name);
}

void frmVXAssociateUserData::m_btnOK_Click() {
  Attempt([this] {
    const std::string name = TrimmedName(m_textName);
    // The test is made on the trimmed name, so blanks alone do not count as a name. Returning
    // keeps the window open for another try.
    if (name.empty()) {
      TryAgain(Dictionary().TheUserDataMustHaveAName());
      return;
    }
    const std::string attribute = m_combo.Text();
    if (attribute.empty()) {
      TryAgain(Dictionary().TheAttributeMustHaveAName());
      return;
    }
    if (!graType_) throw com::VbError(com::kVbObjectNotSet);
    // The key object is a temporary that lives until the end of this statement, long enough for
    // the call that receives its pointer.
    com::ThrowIfFailed(graType_->AssociateUserData(schematic::UserDataKey(name).Get(), attribute));
    MarkProjectModified();
    RefreshEditor([&](IProjectEditor& editor) {
      // The editor finds the entry by its couple name, so this must use the same name and
      // attribute as the association above.
      editor.EditUserData(graType_.Get(), VexloUtils::MakeCoupleName(name, attribute));
    });
    Unload();
  });
}

}  // namespace designer
