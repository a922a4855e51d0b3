/*
 * Associates a property of an element type with one of its attributes. Form_Load offers the
 * properties not yet in the associated list, together with the inherited attribute names, so
 * graType_ has to be set before the window opens. OK checks both choices, makes the association,
 * has the project editor show the new pair and closes the window. A missing choice gives a message
 * and keeps the window open.
 */
#include "dialogs/frmVXAssociateProperty.h"

#include <algorithm>
#include <string>
#include <vector>

#include "InheritedAttributeNames.h"
#include "ProjectListNames.h"
#include "com/VbError.h"
#include "foundation/Utilitaires.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsCoupleName.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

namespace {

// The list's text without its end blanks, written back when the list holds that text (a
// drop-down list takes no other).
std::string TrimmedChoice(ui::ComboBox& list) {
  std::string text = Utilitaires::Trim(list.Text());
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    // The selection moves only to an entry that equals the trimmed text. When none does, the list
    // stays as it was and the caller still gets the trimmed text.
    if (list.List(i) == text) list.SetListIndex(i);
  }
  return text;
}

}  // namespace

frmVXAssociateProperty::frmVXAssociateProperty()
    : ObjectDialog("frmVXAssociateProperty", 5910, 2295, "2095", kHelpContextId) {
  m_labelName.Move(120, 180, 1335, 255);
  m_combo.Move(1560, 120, 4095, 315);
  m_labelAttributeName.Move(120, 660, 1335, 255);
  m_comboAttribute.Move(1560, 600, 4095, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3000, 1320, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4440, 1320, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);

  OnLoad = [this] { Form_Load(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXAssociateProperty::Form_Load() {
  LoadStep();
  // Both lists are emptied before the element type is tested, so a failed load does not leave
  // names from an earlier opening.
  m_combo.Clear();
  m_comboAttribute.Clear();
  if (!graType_) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxPropertyList> associated;
  com::ThrowIfFailed(graType_->AssociatedProperties("", associated.ReleaseAndGetAddressOf()));
  const std::vector<std::string> associatedNames = ListedNames<IVxProperty>(associated.Get());
  com::ComPtr<IVxPropertyList> properties;
  com::ThrowIfFailed(graType_->Properties(properties.ReleaseAndGetAddressOf()));
  for (const std::string& name : ListedNames<IVxProperty>(properties.Get())) {
    // The comparison is exact, so names that differ only in case count as different properties.
    if (std::find(associatedNames.begin(), associatedNames.end(), name) == associatedNames.end())
      m_combo.AddItem(name);
  }
  for (const std::string& name : InheritedAttributeNames(*graType_.Get()))
    m_comboAttribute.AddItem(name);
}

void frmVXAssociateProperty::m_btnOK_Click() {
  // A failure keeps the dialog open under "Unable to update", as the other dialogs do.
  Attempt([this] {
    if (!graType_) throw com::VbError(com::kVbObjectNotSet);
    com::ComPtr<IVxProperty> property;
    // The property is looked up with the text exactly as listed. Trimming comes later, so a listed
    // name with end blanks can still be found.
    com::ThrowIfFailed(graType_->GetProperty(m_combo.Text(), property.ReleaseAndGetAddressOf()));
    // The attribute is tested first: with both choices missing, the user is told about the
    // attribute, and about the property on the next try.
    if (m_comboAttribute.Text().empty()) {
      TryAgain(Dictionary().TheAttributeMustHaveAName());
      return;
    }
    if (!property) {
      TryAgain(Dictionary().ThePropertyMustHaveAName());
      return;
    }
    const std::string name = TrimmedChoice(m_combo);
    const std::string attribute = TrimmedChoice(m_comboAttribute);
    // The association is made before the editor is refreshed, because the editor is then asked to
    // open the pair under its couple name, built from the same two trimmed names.
    com::ThrowIfFailed(graType_->AssociateProperty(property.Get(), attribute));
    RefreshEditor([&](IProjectEditor& editor) {
      editor.EditProperty(graType_.Get(), VexloUtils::MakeCoupleName(name, attribute));
    });
    MarkProjectModified();
    Unload();
  });
}

}  // namespace designer
