/*
 * Creates a behavior from an event name, a meta type and an object type. Picking a meta type
 * rebuilds the other two lists, so that they offer the events and type names that go with it,
 * while the event text already entered is kept. OK trims the event and meta type, creates the
 * behavior and points the editor at its node. AffectMetaTypeCombo lets a caller preset the meta
 * type, loading the form first if needed.
 */
#include "dialogs/frmVXCreateBehavior.h"

#include "ProjectListNames.h"
#include "com/Variant.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

namespace {

constexpr LONG kInvalidValueText = 11618;
constexpr const char* kMetaTypeVocabulary = "MetaType";

}  // namespace

frmVXCreateBehavior::frmVXCreateBehavior()
    : ObjectDialog("frmVXCreateBehavior", 6270, 3045, "11570", kHelpContextId) {
  m_labelEventName.Move(120, 180, 1935, 255);
  m_comboEventName.Move(2160, 120, 3855, 315);
  m_labelMetaType.Move(120, 660, 1935, 255);
  m_combo.Move(2160, 600, 3855, 315);
  m_labelObjectType.Move(120, 1140, 1935, 255);
  m_comboObjectType.Move(2160, 1080, 3855, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3360, 2040, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4800, 2040, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);

  OnLoad = [this] { Form_Load(); };
  m_combo.OnClick = [this] { m_combo_Click(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCreateBehavior::AffectMetaTypeCombo(const std::string& label) {
  // Form_Load fills m_combo, so the search below needs a loaded form to find anything. A label
  // that is not in the list leaves the selection unchanged.
  if (!IsLoaded()) Load();
  for (int32_t i = 0; i < m_combo.ListCount(); ++i) {
    if (m_combo.List(i) == label) {
      m_combo.SetListIndex(i);
      return;
    }
  }
}

void frmVXCreateBehavior::Form_Load() {
  LoadStep();
  // The controls keep their state across an unload: a new opening starts from the first one.
  m_comboEventName.SetText("");
  m_comboObjectType.Clear();
  VexloUtils::FillMouseEventCombo(m_comboEventName);
  VexloUtils::FillEffectCombo(kMetaTypeVocabulary, m_combo, false);
}

void frmVXCreateBehavior::m_combo_Click() {
  // The event list is refilled below and may be cleared, so the text is taken by value here and
  // put back at the end.
  const std::string typed = m_comboEventName.Text();
  VexloUtils::FillMouseEventCombo(m_comboEventName);
  m_comboObjectType.Clear();
  // The blank entry stands for no particular object type; m_btnOK_Click then leaves the type out
  // of the node name.
  m_comboObjectType.AddItem("");

  const VXConst& dico = Dictionary();
  const std::string& metaType = m_combo.Text();
  // The labels come from the dictionary, so the comparison follows the displayed text. A diagram,
  // for instance, gets the diagram type names plus kOnLoadDiagram, while a view gets the same
  // names without that event.
  if (metaType == dico.Element()) {
    AddElementTypeNames();
  } else if (metaType == dico.Diagram()) {
    AddDiagramTypeNames();
    m_comboEventName.AddItem(kOnLoadDiagram);
  } else if (metaType == dico.View()) {
    AddDiagramTypeNames();
  } else if (metaType == dico.LegendGroup()) {
    AddElementTypeNames();
  } else if (metaType == dico.Undefined()) {
    // Here the mouse events are dropped, leaving kOnInitApplication as the one listed event, and
    // the object type list keeps just its blank entry.
    m_comboEventName.Clear();
    m_comboEventName.AddItem(kOnInitApplication);
  }
  m_comboEventName.SetText(typed);
}

void frmVXCreateBehavior::AddElementTypeNames() {
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(Project().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  for (const std::string& name : ListedNames<IVxElementType>(elementTypes.Get()))
    m_comboObjectType.AddItem(name);
}

void frmVXCreateBehavior::AddDiagramTypeNames() {
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(Project().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  for (const std::string& name : ListedNames<IVxDiagramType>(diagramTypes.Get()))
    m_comboObjectType.AddItem(name);
}

void frmVXCreateBehavior::m_btnOK_Click() {
  Attempt([this] {
    const std::string eventName = Utilitaires::Trim(m_comboEventName.Text());
    m_comboEventName.SetText(eventName);
    const std::string metaType = Utilitaires::Trim(m_combo.Text());
    // One of the two values is enough: an event without a meta type passes, and so does a meta
    // type without an event.
    if (eventName.empty() && metaType.empty()) {
      TryAgain(ResolveResString(kInvalidValueText, {com::Variant("#1"), com::Variant("")}));
      return;
    }
    const int32_t metaTypeNumber = VexloUtils::LabelToEffectValue(metaType);
    const std::string objectType = m_comboObjectType.Text();
    com::ComPtr<IVxBehavior> made;
    com::ThrowIfFailed(ProjectEdit()->CreateBehavior(eventName, metaTypeNumber, objectType,
                                                     made.ReleaseAndGetAddressOf()));
    MarkProjectModified();
    // The editor is given a node only when both values are present; otherwise the behavior is
    // created without moving the editor.
    if (!metaType.empty() && !eventName.empty()) {
      // The node name joins event and object type with a hyphen: event "E" with type "T" gives
      // "E-T", and with no type just "E".
      const std::string node = objectType.empty() ? eventName : eventName + "-" + objectType;
      RefreshEditor([&](IProjectEditor& editor) { editor.EditBehavior(node, metaTypeNumber); });
    }
    Unload();
  });
}

}  // namespace designer
