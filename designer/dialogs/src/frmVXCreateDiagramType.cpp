/*
 * Creates a diagram type with an optional parent. Loading the form lists the existing diagram
 * types and preselects the one above the editor's current node, and every change of the name
 * decides whether OK is enabled. After OK has created the type, SetUpBuilder passes on the
 * parent's builder or sets up a query instead, and a failure there deletes the new type again.
 */
#include "dialogs/frmVXCreateDiagramType.h"

#include <exception>

#include "ProjectListNames.h"
#include "foundation/Utilitaires.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/VXConst.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Node.h"
#include "ui/TreeView.h"

namespace designer {

frmVXCreateDiagramType::frmVXCreateDiagramType()
    : ObjectDialog("frmVXCreateDiagramType", 6975, 2295, "11645", kHelpContextId) {
  m_labelName.Move(120, 180, 2055, 255);
  m_textName.Move(2280, 120, 4455, 315);
  m_labelFather.Move(120, 660, 2055, 255);
  m_combo.Move(2280, 600, 4455, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(4080, 1320, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(5520, 1320, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);
  SetFailurePlace("frmVXCreateDiagramType.m_btnOK_Click");

  OnLoad = [this] { Form_Load(); };
  m_textName.OnChange = [this] { m_textName_Change(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCreateDiagramType::Form_Load() {
  LoadStep();
  m_textName.SetText("");
  m_combo.Clear();
  // The blank entry comes first and means no parent: m_btnOK_Click then skips the lookup and
  // passes null.
  m_combo.AddItem("");
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(Project().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  for (const std::string& name : ListedNames<IVxDiagramType>(diagramTypes.Get()))
    m_combo.AddItem(name);

  // The form also works without a loaded editor, a current node or a model tree; the parent is
  // then simply not preselected.
  const IProjectEditor* editor = LoadedEditor();
  if (editor && editor->CurrentNode() && editor->MdlTree()) {
    const ui::Node* parent = editor->CurrentNode()->Parent();
    // A parent node that names no listed diagram type selects nothing.
    if (parent && parent->Tag() != editor->MdlTree()->tagProject) {
      // A negative index means the text is not in the list, so it must not reach SetListIndex.
      const int16_t listed = PlexisUtil::FindItemIndex(parent->Text(), m_combo);
      if (listed >= 0) m_combo.SetListIndex(listed);
    }
  }
  // Brings OK in line with the emptied name, so it starts disabled without relying on SetText to
  // raise a change.
  m_textName_Change();
}

void frmVXCreateDiagramType::m_textName_Change() {
  const std::string& text = m_textName.Text();
  bool enabled = !text.empty() && Utilitaires::HasNoInvalidCharacters(text);
  // The project is asked only about text that is not empty and has valid characters. A name the
  // project already knows then turns OK off, so a duplicate is caught while typing.
  if (enabled) {
    com::ComPtr<IVxDiagramType> existing;
    com::ThrowIfFailed(Project().GetDiagramType(text, existing.ReleaseAndGetAddressOf()));
    enabled = !existing;
  }
  m_btnOK.SetEnabled(enabled);
}

void frmVXCreateDiagramType::m_btnOK_Click() {
  Attempt([this] {
    com::ComPtr<IVxDiagramType> parent;
    if (!m_combo.Text().empty()) {
      com::ThrowIfFailed(Project().GetDiagramType(m_combo.Text(), parent.ReleaseAndGetAddressOf()));
    }
    const std::string name = TrimmedName(m_textName);
    if (name.empty()) {
      TryAgain(Dictionary().TheDiagramTypeMustHaveAName());
      return;
    }
    com::ComPtr<IVxDiagramType> made;
    com::ThrowIfFailed(
        ProjectEdit()->CreateDiagramType(name, parent.Get(), made.ReleaseAndGetAddressOf()));
    try {
      // The type already exists in the project at this point, which is why a failure here has to
      // be undone before it is passed on.
      SetUpBuilder(*made.Get(), parent.Get());
    } catch (const std::exception&) {
      // A half set-up type would stand unflagged in the project and block a retry.
      made->Delete(VARIANT_FALSE);
      throw;
    }
    MarkProjectModified();
    RefreshEditor([&](IProjectEditor& editor) { editor.EditDiagramType(name); });
    Unload();
  });
}

void frmVXCreateDiagramType::SetUpBuilder(IVxDiagramType& made, IVxDiagramType* parent) {
  com::ComPtr<IClassIdentifier> parentBuilder;
  if (parent) parentBuilder = PlexisUtil::GetBuilderCLSID(parent);
  // Covers two cases: no parent at all, and a parent that has no builder. Past this block parent
  // cannot be null, because parentBuilder is only ever read from it.
  if (!parentBuilder) {
    PlexisUtil::SetupDiagramTypeQuery(&made, Manager(), false, true);
    return;
  }
  PlexisUtil::SetBuilderCLSID(&made, parentBuilder.Get());
  // The property set goes with the builder class taken from the same parent, so the two are set
  // together.
  PlexisUtil::SetBuilderPropertySet(&made, PlexisUtil::GetBuilderPropertySet(parent).Get());
}

}  // namespace designer
