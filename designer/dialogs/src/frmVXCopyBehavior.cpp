/*
 * Creates a new behaviour from an existing one, under a name picked or typed by the user. The copy
 * takes over the meta type, the object type name and the command of the source, which the caller
 * supplies in behaviorToCopy_ before OK is pressed. Once the copy is complete the project is
 * marked as modified, the editor refreshed and the window closed, and only then is the new
 * behaviour selected.
 */
#include "dialogs/frmVXCopyBehavior.h"

#include <string>

#include "CopySteps.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/IProjectEditor.h"
#include "grid/VexloUtils.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Constants.h"

namespace designer {

namespace {

constexpr LONG kCopyBehaviorInvalidValue = 11618;

// Reads one text property through a pointer to its getter, so the error check and the text buffer
// are written once.
std::string CopyBehaviorText(IVxBehavior& behavior, HRESULT (IVxBehavior::*member)(com::Bstr*)) {
  com::Bstr text;
  com::ThrowIfFailed((behavior.*member)(&text));
  return text.str();
}

}  // namespace

frmVXCopyBehavior::frmVXCopyBehavior()
    : ObjectDialog("frmVXCopyBehavior", 6150, 1710, "2192", kHelpContextId, kUnableToCopy) {
  m_labelName.SetAlignment(ui::vbRightJustify);
  m_labelName.Move(120, 180, 1335, 255);
  m_comboName.Move(1560, 120, 4455, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3360, 720, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4800, 720, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);

  OnLoad = [this] { Form_Load(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCopyBehavior::Form_Load() {
  LoadStep();
  m_comboName.SetText("");
  VexloUtils::FillMouseEventCombo(m_comboName);
}

void frmVXCopyBehavior::m_btnOK_Click() {
  Attempt([this] {
    const std::string name = Utilitaires::Trim(m_comboName.Text());
    // The trimmed name goes back into the box, so the user sees the name that is really used, also
    // when an empty one is refused.
    m_comboName.SetText(name);
    if (name.empty()) {
      TryAgain(ResolveResString(kCopyBehaviorInvalidValue, {com::Variant("#1"), com::Variant("")}));
      return;
    }
    IVxBehavior& source = *behaviorToCopy_.Get();
    LONG metaType = 0;
    com::ThrowIfFailed(source.MetaType(&metaType));
    // Used twice: to create the copy and to name its entry in the editor. A copy "Click" with
    // object type "Node" is selected as "Click-Node"; with an empty object type it is just
    // "Click".
    const std::string objectType = CopyBehaviorText(source, &IVxBehavior::ObjectTypeName);
    com::ComPtr<IVxBehavior> made;
    com::ThrowIfFailed(
        ProjectEdit()->CreateBehavior(name, metaType, objectType, made.ReleaseAndGetAddressOf()));
    // Creation and command are separate steps. The second function deletes the new behaviour, so
    // that a failure to set the command need not leave one without a command in the project.
    CompleteOrTakeBack(
        [&] {
          // The copy runs the source's own command: a change to its parameters shows on both.
          com::ComPtr<IVxCommand> command;
          com::ThrowIfFailed(source.Command(command.ReleaseAndGetAddressOf()));
          com::ThrowIfFailed(made->SetCommand(command.Get()));
        },
        [&] { return made->Delete(); });
    MarkProjectModified();
    // The empty function refreshes without selecting anything. The selection follows after the
    // window has closed, outside the steps that could take the copy back.
    RefreshEditor([](IProjectEditor&) {});
    Unload();
    // The behaviour stays whatever the selection does: it is complete.
    if (IProjectEditor* editor = LoadedEditor())
      editor->EditBehavior(objectType.empty() ? name : name + "-" + objectType, metaType);
  });
}

}  // namespace designer
