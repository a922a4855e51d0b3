// InfoDiagramType: what the extension button opens: the data source, query and identifier
// editors, the rule and builder property sheets and the layout parameter editor.
#include <exception>
#include <functional>
#include <string>

#include "DataSourceListDialog.h"
#include "LayoutAlgorithmCalls.h"
#include "PanelCalls.h"
#include "com/ClassIdentifier.h"
#include "com/Guid.h"
#include "dialogs/PlexisUtilEditors.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/FailureBox.h"
#include "foundation/IVxObjApp.h"
#include "foundation/PreExistingElementTypes.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "panels/InfoDiagramType.h"
#include "schematic/Components.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/PropertySheet.h"

namespace designer {

namespace {

// Opens the editor that belongs to the clicked grid row and brings its result back into the
// diagram type. ClickOnExtBtn picks the editor from the row's label or the selected tab. Rules and
// builders are edited in a property sheet shown for a live object: stored settings are put on the
// object first and read back after the user accepts. Layout parameters take a similar path through
// a newly created algorithm and the project's parameter editor. A helper that returns false makes
// ClickOnExtBtn leave without refreshing the container.
constexpr const char* kRulePageCategory = com::kGuidText<schematic::kCatidRulePages>.text;
// "Element types that have been created or imported since the project was saved will not
// appear in the Rule Properties page. ... Do you want to save the project first?"
constexpr LONG kNewElementTypesMissFromRulePage = 13951;

// Shows the pages of the category for the one object; true when the user accepted.
bool EditInPropertySheet(const char* category, const std::string& title, IUnknown* object) {
  // The sheet finds its pages by component category, so the category text is first wrapped in a
  // class identifier object. The edited object goes in through an object set because
  // EditProperties takes a set, even for one object.
  com::ComPtr<IClassIdentifier> categoryId;
  com::ThrowIfFailed(com::CreateObject(com::ClassIdentifier::kClsid, &categoryId));
  com::ThrowIfFailed(categoryId->SetValue(com::Variant(category)));
  com::ComPtr<IPropertySheet> sheet;
  com::ThrowIfFailed(com::CreateObject(ui::kClsidPropertySheet, &sheet));
  com::ThrowIfFailed(sheet->AddCategoryID(categoryId.Get()));
  com::ThrowIfFailed(sheet->SetTitle(com::Bstr(title)));
  com::ComPtr<IObjectSet> objects;
  com::ThrowIfFailed(com::CreateObject(ui::kClsidObjectSet, &objects));
  com::ThrowIfFailed(objects->Add(object));
  // Starts as false, so the edit counts as accepted only when EditProperties reports it. Callers
  // write settings back on true alone.
  VARIANT_BOOL accepted = VARIANT_FALSE;
  com::ThrowIfFailed(sheet->EditProperties(objects.Get(), 0, &accepted));
  return accepted != VARIANT_FALSE;
}

// Loads the algorithm's parameters with its Enabled flag off (so it does not act on each value)
// and runs the project's parameter editor on it, restoring the flag after; false (after the
// message) when there is nothing the editor can edit.
bool EditAlgorithmParameters(IVxProject& project, IVxLayoutAlgorithm& algorithm,
                             const VXConst& labels, const std::function<void()>& loadParameters) {
  // The flag is remembered as found and put back after the editor, so an algorithm that was
  // disabled stays disabled.
  VARIANT_BOOL enabled = VARIANT_FALSE;
  com::ThrowIfFailed(algorithm.Enabled(&enabled));
  com::ThrowIfFailed(algorithm.SetEnabled(VARIANT_FALSE));
  // Runs before the check below, so both the check and the editor see the algorithm with its
  // stored values loaded.
  loadParameters();
  if (!panels::AlgorithmParametersEditable(project, algorithm)) {
    ui::MsgBox(labels.ThereAreNoEditableProperties(), ui::vbExclamation | ui::vbOKOnly,
               labels.UnableToEdit());
    return false;
  }
  // No accepted flag comes back here. True from this function means that the editor ran, not that
  // a value changed, so callers read the parameters back from the algorithm themselves.
  com::ThrowIfFailed(
      panels::Present(panels::AlgorithmEditorOf(project).Get()).EditParameters(&algorithm));
  com::ThrowIfFailed(algorithm.SetEnabled(enabled));
  return true;
}

// Reads the value the algorithm holds now, which after the editor has run may differ from the
// stored one.
com::Variant ParameterOf(IVxAlgorithmParameters& parameters, const std::string& name) {
  com::Variant value;
  com::ThrowIfFailed(parameters.GetParameter(com::Bstr(name), &value));
  return value;
}

}  // namespace

// Labels are tested before tab keys because the Layout Task text serves as both. On the General
// tab it is a row label and leads to the default algorithm. On the Layout Task tab column 0 holds
// numbers: row 2 reads "2", no label matches, and the key leads to the parameters of task 2.
void InfoDiagramType::ClickOnExtBtn(int32_t row) {
  try {
    ControlManager& cm = Cm();
    const VXConst& labels = Labels();
    const std::string label = panels::Present(cm.Grid()).TextMatrix(row, 0);
    const std::string key = SelectedTabKey();
    if (label == labels.DataSource()) {
      panels::EditDataSourceOfList(panels::Present(m_Container));
    } else if (label == labels.Query()) {
      PlexisUtil::EditQuery(m_DiagramType.Get(), "", "", true, cm.CurrentForm());
    } else if (label == labels.ID()) {
      PlexisUtil::EditIdentifier(m_DiagramType.Get(), "", "", true, cm.CurrentForm());
    } else if (key == labels.Rules()) {
      if (!EditRuleProperties(row)) return;
    } else if (label == labels.BuilderCLSID()) {
      EditBuilderProperties();
    } else if (label == labels.LayoutTask()) {
      if (!EditDefaultLayoutParameters()) return;
    } else if (key == labels.LayoutTask()) {
      if (!EditLayoutTaskParameters(row)) return;
    }
    // Reached after each branch that did not return early, also when no branch matched.
    panels::Present(m_Container).Refresh(std::string());
  } catch (const std::exception& failure) {
    // Exceptions thrown by the helpers as std::exception end here in a message box. An edit that
    // fails halfway also skips the refresh above.
    ShowFailureBox(failure, "InfoDiagramType.ClickOnExtBtn");
  }
}

// Returns false only when the user cancels the question about saving. A missing diagram class
// shows a message and still returns true, so the container is refreshed.
bool InfoDiagramType::EditRuleProperties(int32_t row) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  // Column 0 holds the 1-based position that DisplayRules wrote, and this number finds the rule in
  // the list.
  const int16_t position = com::ToInt16(com::Variant(grid.TextMatrix(row, 0)));
  auto rules = PlexisUtil::GetRules(m_DiagramType.Get());
  auto rule = ListEntryAt<BuilderRuleProxy>(panels::Present(rules.Get()), position);
  const com::ComPtr<IVxBuilderRule> ruleObject = rule->SchematicRule();

  const auto diagramClass = PlexisUtil::GetDiagramClass(m_DiagramType.Get());
  if (!diagramClass) {
    ui::MsgBox(labels.ADiagramTypeMustBeSaved(), ui::vbExclamation | ui::vbOKOnly,
               labels.UnableToEditTheDataset());
    return true;
  }
  // Asked before the rule object is touched, so Cancel leaves the rule and its row as they were.
  if (!SaveBeforeRuleSheet()) return false;

  IVxBuilderRule& edited = panels::Present(ruleObject.Get());
  // Puts the stored settings on the rule object before the sheet opens on that object. The
  // accepted settings are then read from the same object and stored in the list entry.
  com::ThrowIfFailed(edited.ApplyPropertySet(diagramClass.Get(), rule->PropertySet().Get()));
  if (EditInPropertySheet(kRulePageCategory, labels.RuleProperties(), &edited)) {
    com::ComPtr<IPropertySet> settings;
    com::ThrowIfFailed(edited.PropertySet(settings.ReleaseAndGetAddressOf()));
    rule->SetPropertySet(settings.Get());
    panels::Present(cm.VxVxo().get()).SetModified(true);
  }
  // Written after a cancelled sheet too, since applying the settings above can already change the
  // description.
  grid.SetTextMatrix(row, 2, rule->Description());
  return true;
}

// Returns true when the sheet may open. The question is asked only if the container is a project
// editor, a snapshot of element types exists, and at least one type created since then is
// associated with this diagram type.
bool InfoDiagramType::SaveBeforeRuleSheet() {
  auto* editor = dynamic_cast<IProjectEditor*>(m_Container);
  const auto& snapshot = program_.g_oVXO ? program_.g_oVXO->PreExistingElementTypes() : nullptr;
  if (!editor || !snapshot) return true;
  const com::ComPtr<IVxElementTypeSet> created = snapshot->NewElementTypes(false);
  const LONG count = created ? panels::CountOf(*created.Get()) : 0;
  bool associated = false;
  // Model lists count from 1. The loop ends at the first associated type, as one is enough to ask.
  for (LONG i = 1; i <= count && !associated; ++i) {
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(created->Item(i, elementType.ReleaseAndGetAddressOf()));
    VARIANT_BOOL is = VARIANT_FALSE;
    com::ThrowIfFailed(m_DiagramType->IsAssociated(elementType.Get(), &is));
    associated = is != VARIANT_FALSE;
  }
  if (!associated) return true;
  // Yes works through the editor's own Save button and then goes on. No falls to the default and
  // opens the sheet without saving. Cancel alone stops the edit.
  switch (ui::MsgBox(GetResString(kNewElementTypesMissFromRulePage),
                     ui::vbQuestion | ui::vbYesNoCancel, Labels().SaveFirst())) {
    case ui::vbCancel:
      return false;
    case ui::vbYes:
      editor->SaveButton().SetValue(true);
      return true;
    default:
      return true;
  }
}

// Works on a builder object created for this click. The diagram type gets the settings back only
// after the sheet is accepted; a cancelled sheet returns before the write and before the project
// is marked as modified.
void InfoDiagramType::EditBuilderProperties() {
  if (panels::Present(Cm().cmbList()).Text().empty()) return;
  const auto clsid = PlexisUtil::GetBuilderCLSID(m_DiagramType.Get());
  const auto object =
      Utilitaires::CreateObjectFromClsid(clsid ? panels::ClassIdTextOf(*clsid) : std::string());
  auto builder = panels::ViewedAs<IVxDiagramTypeBuilder>(panels::Present(object.Get()));
  com::ThrowIfFailed(
      builder->SetPropertySet(PlexisUtil::GetBuilderPropertySet(m_DiagramType.Get()).Get()));
  // A diagram type without a class can still have its builder edited, unlike a rule, whose sheet
  // needs the class.
  if (const auto diagramClass = PlexisUtil::GetDiagramClass(m_DiagramType.Get()))
    com::ThrowIfFailed(builder->SetDiagramClass(diagramClass.Get()));
  if (!EditInPropertySheet(PlexisUtil::kBuilderPageCategory, Labels().BuilderProperties(),
                           builder.Get()))
    return;
  com::ComPtr<IPropertySet> settings;
  com::ThrowIfFailed(builder->PropertySet(settings.ReleaseAndGetAddressOf()));
  PlexisUtil::SetBuilderPropertySet(m_DiagramType.Get(), settings.Get());
  panels::Present(Cm().VxVxo().get()).SetModified(true);
}

// Returns true when there is no default algorithm to edit, and false only when the editor found
// nothing editable.
bool InfoDiagramType::EditDefaultLayoutParameters() {
  ControlManager& cm = Cm();
  const auto clsid = PlexisUtil::GetAlgorithmCLSID(m_DiagramType.Get());
  if (panels::Present(cm.cmbList()).Text().empty() || !clsid) return true;
  IVxProject& project = panels::Present(cm.VxProject().Get());
  auto created = panels::NewProjectLayoutAlgorithm(panels::ClassIdTextOf(*clsid), &project);
  IVxLayoutAlgorithm& algorithm = panels::Present(created.Get());
  auto parameters = panels::ViewedAs<IVxAlgorithmParameters>(algorithm);

  // Every stored value goes in, also those of a former default algorithm: the algorithm
  // ignores names it lacks, and they stay stored.
  const com::ComPtr<IPropertySet> stored = PlexisUtil::GetAlgorithmPropertySet(m_DiagramType.Get());
  // The lambda runs inside EditAlgorithmParameters, after the Enabled flag is switched off. Names
  // and values come as parallel arrays, where entry i of one belongs to entry i of the other;
  // without a names array the count is 0 and nothing is loaded.
  const bool edited = EditAlgorithmParameters(project, algorithm, Labels(), [&] {
    com::Variant names, values;
    com::ThrowIfFailed(stored->GetAllValues(&names, &values));
    const uint32_t count = names.parray ? names.parray->ElementCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
      com::ThrowIfFailed(parameters->SetParameter(com::Bstr(com::ToText(names.parray->At(i))),
                                                  values.parray->At(i)));
    }
  });
  if (!edited) return false;

  bool changed = false;
  // Goes over the names the algorithm knows, not the stored ones, so values kept for another
  // algorithm are left alone.
  for (const std::string& name :
       PlexisUtil::ParameterNames(parameters.Get()).value_or(std::vector<std::string>{})) {
    const com::Variant before = PlexisUtil::GetPropertySetValue(stored.Get(), name);
    const com::Variant after = ParameterOf(*parameters.Get(), name);
    // A null stored value counts as changed without a comparison. Otherwise any answer but
    // VARCMP_EQ does, including a failed comparison: 5 before and 8 after gives VARCMP_LT, so 8 is
    // stored.
    if (before.IsNull() || VarCmp(&before, &after, LOCALE_USER_DEFAULT, 0) != VARCMP_EQ) {
      com::ThrowIfFailed(stored->SetValue(com::Bstr(name), after));
      changed = true;
    }
  }
  if (changed) {
    panels::Present(cm.VxVxo().get()).SetModified(true);
    PlexisUtil::SetAlgorithmPropertySet(m_DiagramType.Get(), stored.Get());
  }
  return true;
}

// The grid row is the task's 1-based position, as DisplayLayoutTasks lays it out. Unlike the
// default layout, this loads just the names the algorithm has and writes them all back without
// comparing, so the project is marked as modified whenever the editor has run.
bool InfoDiagramType::EditLayoutTaskParameters(int32_t row) {
  ControlManager& cm = Cm();
  auto tasks = PlexisUtil::GetAlgos(m_DiagramType.Get());
  auto task = ListEntryAt<BuilderAlgoProxy>(panels::Present(tasks.Get()), row);
  IPropertySet& settings = panels::Present(task->PropertySet().Get());
  IVxProject& project = panels::Present(cm.VxProject().Get());
  auto created = panels::NewProjectLayoutAlgorithm(task->AlgoCLSID(), &project);
  IVxLayoutAlgorithm& algorithm = panels::Present(created.Get());
  auto parameters = panels::ViewedAs<IVxAlgorithmParameters>(algorithm);
  const std::vector<std::string> names =
      PlexisUtil::ParameterNames(parameters.Get()).value_or(std::vector<std::string>{});

  const bool edited = EditAlgorithmParameters(project, algorithm, Labels(), [&] {
    for (const std::string& name : names) {
      com::Variant value;
      com::ThrowIfFailed(settings.GetValue(com::Bstr(name), &value));
      com::ThrowIfFailed(parameters->SetParameter(com::Bstr(name), value));
    }
  });
  if (!edited) return false;

  for (const std::string& name : names)
    com::ThrowIfFailed(settings.SetValue(com::Bstr(name), ParameterOf(*parameters.Get(), name)));
  panels::Present(cm.VxVxo().get()).SetModified(true);
  return true;
}

}  // namespace designer
