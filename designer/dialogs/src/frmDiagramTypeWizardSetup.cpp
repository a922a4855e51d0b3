// frmDiagramTypeWizard: setting the diagram type, unique names, the name box and the builder
// combo.
#include <exception>
#include <string>

#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "foundation/FailureBox.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/PlexisUtilCopies.h"
#include "grid/VXConst.h"
#include "ui/Application.h"
#include "ui/Constants.h"

namespace designer {

namespace {

constexpr LONG kUnableToSetDiagramType = 15019;

// The first of base, base1, base2 ... that `taken` does not refuse.
template <class Taken>
std::string FirstFreeWizardName(const std::string& base, Taken&& taken) {
  // The bare name is tried first, so a number is added only on a clash. With "Type" and "Type1"
  // refused the loop tries "Type2" and returns it. There is no upper limit: the loop ends when
  // `taken` answers false or throws.
  std::string candidate = base;
  for (int counter = 1; taken(candidate); ++counter) candidate = base + std::to_string(counter);
  return candidate;
}

bool IsWizardStandardBuilder(const std::string& clsid) {
  return clsid == PlexisUtil::kGeometricNetworkBuilder ||
         clsid == PlexisUtil::kNetworkDatasetBuilder || clsid == PlexisUtil::kStandardBuilder;
}

// Gives an empty text when the builder has no class identifier, so callers can compare the result
// with the known builder ids without a null test.
std::string WizardBuilderClsid(IVxBuilder& builder) {
  com::ComPtr<IClassIdentifier> clsid;
  com::ThrowIfFailed(builder.ClassID(clsid.ReleaseAndGetAddressOf()));
  return clsid ? PlexisUtil::ClassIdText(clsid.Get()) : std::string();
}

}  // namespace

// Loads a diagram type into the wizard, or starts a new one when the pointer is null. loading_ is
// raised first because the name box and builder combo handlers return at once while it is set;
// otherwise filling the controls could run them against half-loaded state.
void frmDiagramTypeWizard::SetDiagramType(IVxDiagramType* diagramType) {
  loading_ = true;
  ui::App().SetMousePointer(ui::vbHourglass);
  try {
    SetUp(diagramType);
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, GetResString(kUnableToSetDiagramType));
  }
  // working_ decides whether the wizard can go on. Without it there is nothing to edit and the
  // window closes; if SetUp failed after working_ was made, the failure has been shown and the
  // wizard stays open with what was loaded by then.
  if (!working_) {
    ui::App().SetMousePointer(ui::vbDefault);
    Unload();
    return;
  }
  try {
    UpdateBuilderPropertiesButton();
    UpdateCustomQueryTabAvailability();
    UpdateAssociationsTabAvailability();
    ValidateWizardTabs();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, GetResString(kUnableToSetDiagramType));
  }
  ui::App().SetMousePointer(ui::vbDefault);
  loading_ = false;
}

// The wizard edits working_, not the diagram type it was given. For an existing type working_ is a
// copy under a free name and given_ keeps the original; for a new one working_ is created from the
// controls and given_ is empty.
void frmDiagramTypeWizard::SetUp(IVxDiagramType* given) {
  // The snapshot is initialised before the working diagram type is made, so it starts from the
  // project without that addition.
  snapshot_ = std::make_unique<PreExistingElementTypes>();
  snapshot_->Initialize(com::ComPtr<IVxProject>(&Project()), com::ComPtr<IVxDiagramType>(given));
  created_.clear();
  creating_ = given == nullptr;
  txtDiagramTypeName.SetTabStop(creating_);
  if (creating_) {
    given_.Reset();
    // The name must be in the box before the next call, because CreateWorkingDiagramType reads it
    // from there.
    txtDiagramTypeName.SetText(UniqueDiagramTypeName({}));
    working_ = CreateWorkingDiagramType();
  } else {
    given_ = given;
    const std::string name = NameOf(*given);
    txtDiagramTypeName.SetText(name);
    // The copy needs a name of its own, since the original still holds the one shown in the box.
    // NameProblem later accepts both names for this reason.
    working_ = PlexisUtil::CopyDiagramType(given, UniqueDiagramTypeName(name));
  }
  // The steps below use working_ without testing it again. SetDiagramType sees the empty pointer
  // and closes the wizard.
  if (!working_) return;

  // Only a new diagram type can be named here. An existing one shows its name locked, on the grey
  // of a button face.
  txtDiagramTypeName.SetLocked(!creating_);
  txtDiagramTypeName.SetBackColor(creating_ ? ui::vbWindowBackground : ui::vbButtonFace);
  editorName_ = txtDiagramTypeName.Text();
  com::ThrowIfFailed(working_->DataSource(selectedDataSource_.ReleaseAndGetAddressOf()));
  // The builder is created and given the stored property set before the combo is filled, because
  // FillBuilderCombo selects its entry from builder_.
  if (auto clsid = PlexisUtil::GetBuilderCLSID(working_.Get())) {
    CreateBuilderComponent(PlexisUtil::ClassIdText(clsid.Get()));
    if (builder_) {
      com::ThrowIfFailed(
          builder_->SetPropertySet(PlexisUtil::GetBuilderPropertySet(working_.Get()).Get()));
    }
  }
  FillParentDiagramTypes();
  FillBuilderCombo();

  // Values remembered for an earlier diagram type are dropped before the data source, query and
  // identifier controls are filled for this one.
  savedDataSourceName_.clear();
  savedQuery_.clear();
  savedIdentifierFields_.clear();
  FillDataSources();
  ReadQueryBox();
  ReadIdentifierBox();
  PrepareFilterAttributeList();
  FillFilterAttributes();
  // Option 1 is chosen when the query box is empty and option 0 otherwise, so the query box has to
  // be read first.
  SelectFilterOption(txtQueryString.Text().empty() ? 1 : 0);

  PrepareElementTypeList();
  FillElementTypes();
}

// Creates the new diagram type in the project under the name in the box. An empty parent box means
// no parent, and a null parent is then passed on. The geometric network builder is set at once, so
// SetUp finds a builder identifier to start from.
com::ComPtr<IVxDiagramType> frmDiagramTypeWizard::CreateWorkingDiagramType() {
  com::ComPtr<IVxDiagramType> parent;
  if (!cboParentDiagramType.Text().empty()) {
    com::ThrowIfFailed(
        Project().GetDiagramType(cboParentDiagramType.Text(), parent.ReleaseAndGetAddressOf()));
  }
  com::ComPtr<IVxDiagramType> made;
  com::ThrowIfFailed(ProjectEdit()->CreateDiagramType(txtDiagramTypeName.Text(), parent.Get(),
                                                      made.ReleaseAndGetAddressOf()));
  com::ComPtr<com::ClassIdentifier> clsid;
  com::ThrowIfFailed(com::MakeObject(&clsid));
  com::ThrowIfFailed(clsid->SetValue(com::Variant(PlexisUtil::kGeometricNetworkBuilder)));
  PlexisUtil::SetBuilderCLSID(made.Get(), clsid.Get());
  return made;
}

// An empty text starts from the dictionary's default name; any other goes through
// StripTrailingDigits first, so that a copy of "Type3" counts on from "Type" and does not become
// "Type31". A lookup failure throws out of the search and is not taken for a free name.
std::string frmDiagramTypeWizard::UniqueDiagramTypeName(const std::string& text) {
  const std::string base =
      text.empty() ? Dictionary().NewDiagramType() : PlexisUtil::StripTrailingDigits(text);
  return FirstFreeWizardName(base, [this](const std::string& candidate) {
    com::ComPtr<IVxDiagramType> found;
    com::ThrowIfFailed(Project().GetDiagramType(candidate, found.ReleaseAndGetAddressOf()));
    return static_cast<bool>(found);
  });
}

// Works like UniqueDiagramTypeName, but looks for clashes within the working diagram type, so
// working_ must be set before the call.
std::string frmDiagramTypeWizard::UniqueAttributeName(const std::string& text) {
  const std::string base =
      text.empty() ? Dictionary().NewAttributeName() : PlexisUtil::StripTrailingDigits(text);
  return FirstFreeWizardName(base, [this](const std::string& candidate) {
    com::ComPtr<IVxAttribute> found;
    com::ThrowIfFailed(working_->FindAttribute(candidate, found.ReleaseAndGetAddressOf()));
    return static_cast<bool>(found);
  });
}

// Fills the combo and selects the entry of the current builder. Having no builder counts as
// standard, which asks for the standard list; a builder outside the three known ids asks for the
// wider list, so that its own entry can be found.
void frmDiagramTypeWizard::FillBuilderCombo() {
  const auto builder = builder_.As<IVxBuilder>();
  const std::string current = builder ? WizardBuilderClsid(*builder) : std::string();
  const bool standardOnly = !builder || IsWizardStandardBuilder(current);
  PlexisUtil::InitCmbBuilderCLSID(cboSchematicBuilder, standardOnly);
  if (!builder) return;
  for (int32_t i = 0; i < cboSchematicBuilder.ListCount(); ++i) {
    // The item data, not the list position, identifies the builder, and the class ids are what is
    // compared.
    auto listed = PlexisUtil::GetBuilderByIndex(cboSchematicBuilder.ItemData(i));
    if (listed && WizardBuilderClsid(*listed) == current) {
      cboSchematicBuilder.SetListIndex(i);
      break;
    }
  }
  // A builder outside the standard three is locked once it is found in the list, so the user
  // cannot exchange it here.
  if (cboSchematicBuilder.ListIndex() >= 0 && !standardOnly) {
    cboSchematicBuilder.SetLocked(true);
    cboSchematicBuilder.SetBackColor(ui::vbButtonFace);
  }
}

void frmDiagramTypeWizard::CreateBuilderComponent(const std::string& clsid) {
  builder_ = Utilitaires::CreateObjectFromClsid(clsid).As<IVxDiagramTypeBuilder>();
}

com::ComPtr<IVxBuilder> frmDiagramTypeWizard::SelectedBuilder() const {
  const int32_t selected = cboSchematicBuilder.ListIndex();
  if (selected < 0) return nullptr;
  return PlexisUtil::GetBuilderByIndex(cboSchematicBuilder.ItemData(selected));
}

void frmDiagramTypeWizard::txtDiagramTypeName_Change() {
  if (loading_) return;
  editorName_ = txtDiagramTypeName.Text();
  ValidateWizardTabs();
}

void frmDiagramTypeWizard::txtDiagramTypeName_GotFocus() {
  if (!txtDiagramTypeName.Locked()) Utilitaires::SelectAllText(txtDiagramTypeName);
}

// Moves the working diagram type to the chosen builder. The class id is stored first, then a fresh
// builder component is created and its own property set stored, which replaces the settings of the
// previous builder. If no component can be had, a null property set is stored.
void frmDiagramTypeWizard::cboSchematicBuilder_Click() {
  if (loading_ || cboSchematicBuilder.Text().empty()) return;
  if (auto builder = SelectedBuilder()) {
    com::ComPtr<IClassIdentifier> clsid;
    com::ThrowIfFailed(builder->ClassID(clsid.ReleaseAndGetAddressOf()));
    PlexisUtil::SetBuilderCLSID(working_.Get(), clsid.Get());
    CreateBuilderComponent(PlexisUtil::ClassIdText(clsid.Get()));
    com::ComPtr<IPropertySet> settings;
    if (builder_) com::ThrowIfFailed(builder_->PropertySet(settings.ReleaseAndGetAddressOf()));
    PlexisUtil::SetBuilderPropertySet(working_.Get(), settings.Get());
  }
  // The tab updates come before the validation, which reads customQuery_ and the enabled state of
  // the tabs.
  UpdateBuilderPropertiesButton();
  UpdateCustomQueryTabAvailability();
  UpdateAssociationsTabAvailability();
  ValidateWizardTabs();
  SelectElementTypeCell(lvwElementTypes.SelectedItem(), nullptr);
}

void frmDiagramTypeWizard::UpdateCustomQueryTabAvailability() {
  const auto builder = SelectedBuilder();
  // The custom query tab is open for the standard builder alone; no selection closes it.
  // customQuery_ repeats the state of the tab, and the validation uses it to decide whether a
  // query is required.
  Tabs.SetTabEnabled(kCustomQueryTab,
                     builder && WizardBuilderClsid(*builder) == PlexisUtil::kStandardBuilder);
  customQuery_ = Tabs.TabEnabled(kCustomQueryTab);
}

}  // namespace designer
