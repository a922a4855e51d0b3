// frmDiagramTypeWizard: the Custom Query tab's filter option, data source, query and identifier,
// and the enabling of its controls; the tab's light and result are ValidateCustomQueryTab's.
#include <string>
#include <vector>

#include "com/ComError.h"
#include "com/VbError.h"
#include "dialogs/PlexisUtilEditors.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "editors/frmVXDataSource.h"
#include "foundation/FreshInstance.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/VXConst.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"

namespace designer {

namespace {

// Indexes into optFilterData; btnOK_Click tests the second one as a plain 1.
constexpr int16_t kFilterData = 0;
constexpr int16_t kDontFilterData = 1;
constexpr LONG kWizardUnableToAccessDataSource = 12013;

// Every part of the text between ",", empty ones included.
std::vector<std::string> WizardFieldNamesOf(const std::string& text) {
  // "A,,B" gives "A", "" and "B", and "A," gives "A" and "". Empty text gives one empty part, not
  // an empty vector. Spaces around a comma are kept.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Only a shown, enabled control takes the focus.
void FocusWhenUsable(ui::Control& control) {
  if (control.IsShown() && control.IsUsable()) control.SetFocus();
}

int32_t WizardColor(bool enabled) {
  return enabled ? ui::vbWindowBackground : ui::vbButtonFace;
}

}  // namespace

// Makes sure the click handler runs whichever option was set before. Setting an option that is
// already on is not relied on to raise a click, so the handler is then called directly.
void frmDiagramTypeWizard::SelectFilterOption(int16_t index) {
  if (optFilterData[index].Value()) {
    optFilterData_Click(index);
  } else {
    optFilterData[index].SetValue(true);
  }
}

// Moves the query settings out of working_ and back. Turning the filter off saves the data source
// name, query and identifier fields in the saved members and empties them in working_; turning it
// on again restores them, so switching back and forth does not lose the user's entries.
void frmDiagramTypeWizard::optFilterData_Click(int16_t index) {
  if (index == kDontFilterData) {
    // The name has to be saved before the empty entry is selected, as that changes the combo's
    // text and detaches the data source.
    savedDataSourceName_ = cboDataSources.Text();
    SelectDataSourceEntry(PlexisUtil::FindItemIndex({}, cboDataSources));
    com::Bstr query;
    com::ThrowIfFailed(working_->Query(&query));
    savedQuery_ = query.str();
    com::ThrowIfFailed(working_->SetQuery({}));
    ReadQueryBox();
    savedIdentifierFields_ = PlexisUtil::GetReferencedFields(working_.Get());
    com::ThrowIfFailed(working_->SetIdentifierFields(PlexisUtil::NewFieldNameList({}).Get()));
    ReadIdentifierBox();
    // The attributes themselves stay until OK.
    lvwFilterAttributes.Items().Clear();
    lvwFilterAttributes.SetSelectedItem(nullptr);
  } else {
    // An empty saved value means there is nothing to restore, and what working_ holds then stays
    // as it is.
    if (!savedDataSourceName_.empty()) {
      SelectDataSourceEntry(PlexisUtil::FindItemIndex(savedDataSourceName_, cboDataSources));
    }
    if (!savedQuery_.empty()) {
      com::ThrowIfFailed(working_->SetQuery(savedQuery_));
      ReadQueryBox();
    }
    if (!savedIdentifierFields_.empty()) {
      // The fields were saved as one text with commas and are split again here: "A,B" becomes a
      // list of the two names.
      com::ThrowIfFailed(working_->SetIdentifierFields(
          PlexisUtil::NewFieldNameList(WizardFieldNamesOf(savedIdentifierFields_)).Get()));
      ReadIdentifierBox();
    }
    // The rows can be rebuilt because turning the filter off left the attributes in working_.
    FillFilterAttributes();
  }
  ValidateCustomQueryTab();
  ValidateWizardTabs();
}

void frmDiagramTypeWizard::FillDataSources() {
  Manager().InitCmbDataSource(cboDataSources);
  // Falls back to the first entry, or to -1 in an empty combo, unless the current data source is
  // found by name. With the entries "", "X" and "Y" and Y current, the index is 2.
  int32_t index = cboDataSources.ListCount() > 0 ? 0 : -1;
  if (selectedDataSource_) {
    com::Bstr name;
    com::ThrowIfFailed(selectedDataSource_->Name(&name));
    for (int32_t i = 0; i < cboDataSources.ListCount(); ++i) {
      if (cboDataSources.List(i) == name.str()) {
        index = i;
        break;
      }
    }
  }
  // Runs the click handler, which resets selectedDataSource_ and looks it up again from the
  // entry's text; the name above therefore has to be read first.
  SelectDataSourceEntry(index);
}

// Selects an entry and sees to it that cboDataSources_Click runs even when the index does not
// change, since that handler is what brings selectedDataSource_ and working_ in line with the
// combo.
void frmDiagramTypeWizard::SelectDataSourceEntry(int32_t index) {
  if (cboDataSources.ListIndex() == index) {
    cboDataSources_Click();
  } else {
    cboDataSources.SetListIndex(index);
  }
}

void frmDiagramTypeWizard::cboDataSources_Click() {
  const std::string text = cboDataSources.Text();
  // Reset first, so that an empty text leaves a null data source, which SetDataSource below then
  // passes to working_.
  selectedDataSource_.Reset();
  if (!text.empty()) {
    com::ThrowIfFailed(Project().GetDataSource(text, selectedDataSource_.ReleaseAndGetAddressOf()));
  }
  com::ThrowIfFailed(working_->SetDataSource(selectedDataSource_.Get()));
  if (!text.empty()) {
    btnEditDataSource.SetToolTipText(Dictionary().EditDataSource());
    // The project can answer without an error and still give no data source. The user is warned,
    // and working_ has already been left without one.
    if (!selectedDataSource_) {
      ui::MsgBox(ResolveNumbered(kWizardUnableToAccessDataSource, {text}), ui::vbExclamation,
                 Dictionary().UnableToAccess());
    }
  } else {
    btnEditDataSource.SetToolTipText(Dictionary().NewDataSource());
    FocusWhenUsable(btnEditDataSource);
  }
  ValidateWizardTabs();
  FocusNextQueryStep();
}

void frmDiagramTypeWizard::btnEditDataSource_Click() {
  IContainer* container = Container();
  if (!container) throw com::VbError(com::kVbObjectNotSet);
  bool canceled = true;
  std::string name;
  UsingFreshInstance<frmVXDataSource>([&](frmVXDataSource& editor) {
    editor.SetRefreshInformation(false);
    editor.SetDataSource(selectedDataSource_);
    editor.SetControlManager(container->CtrlManager());
    editor.SetSelectInTree(false);
    editor.Show(ui::vbModal, this);
    // The outcome is copied to locals here because the editor is only in reach inside this
    // callback.
    canceled = editor.Canceled();
    name = editor.DataSourceName();
  });
  if (!canceled) {
    // Looks the data source up by the name the editor returns; FillDataSources then finds that
    // entry through selectedDataSource_ and selects it.
    com::ThrowIfFailed(Project().GetDataSource(name, selectedDataSource_.ReleaseAndGetAddressOf()));
    FillDataSources();
    MarkProjectModified();
    ValidateWizardTabs();
  }
  FocusNextQueryStep();
}

void frmDiagramTypeWizard::btnDiagramTypeQueryEditor_Click() {
  const bool ok = PlexisUtil::EditQuery(working_.Get(), editorName_, {}, false, this);
  // The query editor may have changed the data source.
  com::ThrowIfFailed(working_->DataSource(selectedDataSource_.ReleaseAndGetAddressOf()));
  FillDataSources();
  // After a cancel the data source has been brought up to date, but the query and identifier boxes
  // are not read again.
  if (!ok) return;
  ReadQueryBox();
  ReadIdentifierBox();
  ValidateWizardTabs();
  if (!txtQueryIdentifier.Text().empty()) {
    FocusNextQueryStep();
  } else {
    // Goes through the timer so that this click is over before the identifier editor opens.
    Launch(kLaunchQueryIdentifierEditor);
  }
}

void frmDiagramTypeWizard::btnQueryIDEditor_Click() {
  if (!PlexisUtil::EditIdentifier(working_.Get(), editorName_, {}, false, this)) return;
  ReadIdentifierBox();
  ValidateWizardTabs();
  FocusNextQueryStep();
}

// Leads the user in order: the query first, then the identifier. Once both boxes have text the
// focus stays where it is.
void frmDiagramTypeWizard::FocusNextQueryStep() {
  if (txtQueryString.Text().empty()) {
    FocusWhenUsable(btnDiagramTypeQueryEditor);
  } else if (txtQueryIdentifier.Text().empty()) {
    FocusWhenUsable(btnQueryIDEditor);
  }
}

void frmDiagramTypeWizard::ReadQueryBox() {
  com::Bstr query;
  com::ThrowIfFailed(working_->Query(&query));
  txtQueryString.SetText(query.str());
}

void frmDiagramTypeWizard::ReadIdentifierBox() {
  txtQueryIdentifier.SetText(PlexisUtil::GetReferencedFields(working_.Get()));
}

// Enables in stages: the option opens the data source controls, a data source opens the query and
// attribute controls, and a query text opens the identifier. With the filter on but no data
// source, only the data source frame, combo and button are usable.
void frmDiagramTypeWizard::EnableCustomQueryControls() {
  const bool filter = optFilterData[kFilterData].Value();
  const bool enabled = filter && selectedDataSource_;
  frameDataSources.SetEnabled(filter);
  cboDataSources.SetEnabled(filter);
  btnEditDataSource.SetEnabled(filter);
  cboDataSources.SetBackColor(WizardColor(filter));

  frameDiagramNameInfo.SetEnabled(enabled);
  btnDiagramTypeQueryEditor.SetEnabled(enabled);
  txtQueryString.SetEnabled(enabled);
  frameFilterAttributes.SetEnabled(enabled);
  lvwFilterAttributes.SetEnabled(enabled);
  tbrFilterAttributes.Buttons().Item("CreateAttribute").SetEnabled(enabled);
  btnQueryIDEditor.SetEnabled(enabled && !txtQueryString.Text().empty());
  // From here to the colours, states are derived from the Enabled values just set, so these lines
  // must stay below the ones they read.
  txtQueryIdentifier.SetEnabled(btnQueryIDEditor.Enabled());
  lblQueryString.SetEnabled(txtQueryString.Enabled());
  lblQueryIdentifier.SetEnabled(txtQueryIdentifier.Enabled());
  txtQueryString.SetBackColor(WizardColor(txtQueryString.Enabled()));
  txtQueryIdentifier.SetBackColor(WizardColor(txtQueryIdentifier.Enabled()));
  lvwFilterAttributes.SetBackColor(WizardColor(lvwFilterAttributes.Enabled()));

  // Editing fields and deleting act on the selected row, so both buttons also need a selection.
  const bool rowSelected = enabled && lvwFilterAttributes.SelectedItem();
  tbrFilterAttributes.Buttons().Item("IDEditor").SetEnabled(rowSelected);
  tbrFilterAttributes.Buttons().Item("DeleteAttribute").SetEnabled(rowSelected);
}

}  // namespace designer
