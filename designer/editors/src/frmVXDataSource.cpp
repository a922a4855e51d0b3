/*
 * Runs the dialog that creates a data source, or edits the one given to SetDataSource before the
 * window loads. Form_Load gathers the kind names and labels, then fills the window for either
 * case. From there the kind picked in the list governs the controls shown, their places and their
 * texts, while the held connections help decide whether OK is enabled. OK checks the input, saves,
 * refreshes the project editor and unloads; canceled_ stays true until the save has succeeded.
 */
#include "editors/frmVXDataSource.h"

#include <algorithm>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/PropertySet.h"
#include "com/VbError.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "gdb/WorkspaceInterfaces.h"
#include "grid/ControlManager.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "schematic/Classes.h"
#include "ui/Constants.h"

namespace designer {

namespace {

// The kind classes, by kind number 1 to 8.
constexpr std::array<CLSID, 8> kDataSourceKindClasses = {
    schematic::kClsidVxDataSourceKind1, schematic::kClsidVxDataSourceKind2,
    schematic::kClsidVxDataSourceKind3, schematic::kClsidVxDataSourceKind4,
    schematic::kClsidVxDataSourceKind5, schematic::kClsidVxDataSourceKind6,
    schematic::kClsidVxDataSourceKind7, schematic::kClsidVxDataSourceKind8};
// The order in which an edited data source's KindName is matched; no match is the custom kind.
constexpr std::array<int, 8> kKindMatchOrder = {3, 4, 1, 2, 8, 7, 5, 6};
// The Halden connection's properties and the boxes they fill, in this order.
constexpr std::array<const char*, 5> kConnectionPropertyKeys = {"SERVER", "INSTANCE", "USER",
                                                                "VERSION", "DATABASE"};

// Converts numbers as well as strings, so an integer 10 reads as "10" and an empty variant as
// empty text. A value with no text form, such as VT_NULL, throws.
std::string TextOf(const com::Variant& value) {
  com::Variant text;
  com::ThrowIfFailed(VariantChangeType(&text, &value, 0, VT_BSTR));
  return text.bstrVal.str();
}

}  // namespace

frmVXDataSource::frmVXDataSource()
    // Room for the buttons under the caption and borders.
    : ObjectDialog("frmVXDataSource", 6630, 4860, "11581", kHelpContextId) {
  m_labelName.Move(240, 405, 735, 255);
  m_labelName.SetAlignment(ui::vbRightJustify);
  m_textName.Move(1080, 360, 5295, 345);
  m_labelType.Move(240, 1005, 705, 255);
  m_labelType.SetAlignment(ui::vbRightJustify);
  m_cmbType.Move(1080, 960, 5295, 345);
  m_labelCLSID.Move(240, 1605, 735, 255);
  m_labelCLSID.SetAlignment(ui::vbRightJustify);
  m_textCLSID.Move(1080, 1560, 5295, 345);
  m_textCLSID.SetToolTipText("11702");
  struct ConnectionRow {
    ui::Label& label;
    ui::TextBox& box;
    int32_t left;
    int32_t top;
  };
  // Two columns, told apart by left: labels at 120 are 975 wide with boxes from 1320 to 3135,
  // those at 3240 are 1095 wide with boxes from 4560 to 6375. That last edge lines up with the
  // name box, 1080 + 5295.
  for (const ConnectionRow& row : {ConnectionRow{m_labelServer, m_textServer, 120, 2040},
                                   ConnectionRow{m_labelInstance, m_textInstance, 3240, 2040},
                                   ConnectionRow{m_labelUser, m_textUserName, 120, 2520},
                                   ConnectionRow{m_labelVersion, m_textVersion, 3240, 2520},
                                   ConnectionRow{m_labelDatabase, m_textDatabase, 120, 3000}}) {
    row.label.Move(row.left, row.top, row.left == 120 ? 975 : 1095, 255);
    row.label.SetAlignment(ui::vbRightJustify);
    row.box.Move(row.left == 120 ? 1320 : 4560, row.top, 1815, 375);
    // These boxes display what the connection reports and take no typing.
    row.box.SetEnabled(false);
    row.box.SetBackColor(static_cast<int32_t>(0x80000000));  // the system colour 0
  }
  m_labelFile.Move(240, 2640, 5745, 240);
  m_textFile.Move(240, 2880, 5715, 345);
  m_textFile.SetEnabled(false);
  m_btnBrowse.Move(6060, 2880, 345, 345);
  m_btnBrowse.SetToolTipText("11609");
  m_btnBrowse.SetPicture("Browse");
  m_checkOpenByVxo.Move(240, 3400, 5295, 255);
  m_btnADOString.SetCaption("11606");
  m_btnADOString.Move(240, 3810, 1935, 375);
  m_btnADOEdit.SetCaption("11605");
  m_btnADOEdit.Move(2280, 3810, 1935, 375);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(4305, 3810, 975, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(5400, 3810, 975, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);
  SelectAllOnFocus(m_textFile);
  SelectAllOnFocus(m_textCLSID);

  // Handlers are attached last, so setting up the controls above runs none of them.
  OnLoad = [this] { Form_Load(); };
  m_cmbType.OnClick = [this] { m_cmbType_Click(); };
  m_textName.OnChange = [this] { m_textName_Change(); };
  m_textFile.OnChange = [this] { m_textFile_Change(); };
  m_textCLSID.OnChange = [this] { m_textCLSID_Change(); };
  m_checkOpenByVxo.OnClick = [this] { UpdateOkButton(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { m_btnCancel_Click(); };
  m_btnBrowse.OnClick = [this] { m_btnBrowse_Click(); };
  m_btnADOEdit.OnClick = [this] { m_btnADOEdit_Click(); };
  m_btnADOString.OnClick = [this] { m_btnADOString_Click(); };
}

// The kind must be 1 to 8, as it indexes the table without a check: kind 7 takes entry 6. The
// custom kind has no class here.
com::ComPtr<IVxDataSource> frmVXDataSource::NewKindObject(int kind) {
  com::ComPtr<IVxDataSource> made;
  com::ThrowIfFailed(com::CreateObject(kDataSourceKindClasses[kind - 1], &made));
  return made;
}

// A null data source means a new one is to be made, which Form_Load tells by dataSource_ being
// null; the name is then empty.
void frmVXDataSource::SetDataSource(com::ComPtr<IVxDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  dataSourceName_.clear();
  if (dataSource_) {
    com::Bstr name;
    com::ThrowIfFailed(dataSource_->Name(&name));
    dataSourceName_ = name.str();
  }
}

// Taking the manager away closes the window, since Manager throws without one.
void frmVXDataSource::SetControlManager(std::shared_ptr<ControlManager> manager) {
  manager_ = std::move(manager);
  if (!manager_) Unload();
}

ControlManager& frmVXDataSource::Manager() const {
  if (!manager_) throw com::VbError(com::kVbObjectNotSet);
  return *manager_;
}

void frmVXDataSource::Unloaded() {
  manager_.reset();
  dataSource_.Reset();
}

void frmVXDataSource::Form_Load() {
  // Cancelled is the starting answer, so closing the window in some way other than a successful OK
  // counts as a cancel.
  canceled_ = true;
  // Each step swallows its own failure so that the next still runs. The order matters: the list is
  // filled from kindNames_, and the settings need both the list and the labels.
  IgnoringFailures("loading the step", [this] { LoadStep(); });
  IgnoringFailures("loading the kinds", [this] { LoadDataSourceKinds(); });
  IgnoringFailures("reading the labels", [this] {
    const VXConst& dico = Dictionary();
    // Filled by position, so this order has to match the fields of labels_.
    labels_ = {dico.UDLFile(),
               dico.MDBFile(),
               dico.GDBFile(),
               dico.DataSourceName(),
               dico.HaldenFile(),
               dico.ODCFile(),
               dico.InitializationString(),
               dico.NewDataSource(),
               dico.EditDataSource()};
  });
  IgnoringFailures("filling the kind list", [this] {
    m_cmbType.Clear();
    for (const std::string& name : kindNames_) m_cmbType.AddItem(name);
  });
  // Connections from an earlier load are dropped, because the kind handlers take a held connection
  // as one made for this data source.
  m_adoConnection.Reset();
  m_daoDatabase.Reset();
  // Noted before the settings are shown, since selecting kind 7 moves these controls. The order is
  // the one PlaceFileRow expects.
  designPlaces_ = {Place{m_labelFile.Left(), m_labelFile.Top()},
                   Place{m_textFile.Left(), m_textFile.Top()},
                   Place{m_btnBrowse.Left(), m_btnBrowse.Top()},
                   Place{m_checkOpenByVxo.Left(), m_checkOpenByVxo.Top()}};
  IgnoringFailures("showing the settings", [this] {
    if (!dataSource_) {
      ShowNewDataSourceSettings();
    } else {
      ShowDataSourceSettings();
      // ShowDataSourceSettings enables OK, so this has to follow it: an edited data source starts
      // with OK off until a change handler turns it on.
      m_btnOK.SetEnabled(false);
    }
  });
}

void frmVXDataSource::LoadDataSourceKinds() {
  kindNames_.fill({});
  // Entry of each kind class in the list, by kind number.
  for (int kind = 1; kind <= 8; ++kind) {
    com::Bstr kindName;
    // The object is made just to be asked for its name and is released at the end of the
    // statement.
    com::ThrowIfFailed(NewKindObject(kind)->KindName(&kindName));
    const auto position =
        std::find(kListKinds.begin(), kListKinds.end(), kind) - kListKinds.begin();
    // kindNames_ and kListKinds run in parallel: the name at an index belongs to the kind at the
    // same index. SelectedKind relies on this to turn a name back into a number.
    kindNames_[position] = kindName.str();
  }
  kindNames_.back() = GetResString(12011);
}

void frmVXDataSource::ShowNewDataSourceSettings() {
  m_udlPath.clear();
  m_filePath.clear();
  m_gdbPath.clear();
  SetCaption(labels_.newDataSource);
  m_btnADOString.SetEnabled(false);
  m_btnADOString.SetVisible(true);
  m_labelFile.SetCaption(labels_.mdbFile);
  m_textFile.SetEnabled(false);
  m_textName.SetText("");
  m_checkOpenByVxo.SetValue(1);
  m_cmbType.SetListIndex(0);
  m_btnOK.SetEnabled(false);
  m_btnBrowse.SetEnabled(true);
  ShowProgIdRow(false);
}

void frmVXDataSource::ShowDataSourceSettings() {
  SetCaption(labels_.editDataSource);
  com::Bstr name;
  com::ThrowIfFailed(dataSource_->Name(&name));
  m_textName.SetText(name.str());
  m_btnOK.SetEnabled(true);
  m_btnBrowse.SetEnabled(true);
  VARIANT_BOOL autoOpen = VARIANT_FALSE;
  com::ThrowIfFailed(dataSource_->AutoOpen(&autoOpen));
  m_checkOpenByVxo.SetValue(autoOpen != VARIANT_FALSE ? 1 : 0);
  ShowProgIdRow(false);

  com::Bstr kindName;
  com::ThrowIfFailed(dataSource_->KindName(&kindName));
  // The data source gives its kind as a name, not a number. The first equal name in match order
  // wins, so if kinds 3 and 4 shared a name, 3 would be taken.
  int kind = kCustomKind;
  for (int candidate : kKindMatchOrder) {
    const auto position =
        std::find(kListKinds.begin(), kListKinds.end(), candidate) - kListKinds.begin();
    if (kindNames_[position] == kindName.str()) {
      kind = candidate;
      break;
    }
  }
  // Selecting comes before the switch because m_cmbType_Click, which runs during loading too,
  // resets the file row, for kinds 2, 7 and 8 to empty text. The stored values have to go in after
  // that.
  SelectKind(kind);

  com::Bstr stored;
  com::ThrowIfFailed(dataSource_->ConnectionString(&stored));
  const std::string storedText = stored.str();
  com::ComPtr<IUnknown> connection;
  switch (kind) {
    case 3:
    case 4:
      ShowConnectionButtons(true);
      m_udlPath.clear();
      ShowFileRow(labels_.udlFile, m_udlPath, false);
      // These kinds keep a live connection instead of a path, so the file box is empty and
      // disabled.
      com::ThrowIfFailed(dataSource_->Connection(connection.ReleaseAndGetAddressOf()));
      m_adoConnection = connection.As<IAdoConnection>();
      break;
    case 1:
      ShowConnectionButtons(false);
      com::ThrowIfFailed(dataSource_->Connection(connection.ReleaseAndGetAddressOf()));
      m_daoDatabase = connection.As<IDaoDatabase>();
      m_filePath = storedText;
      // The stored string comes first; the open database is asked for its path only when that
      // string is empty.
      if (m_filePath.empty() && m_daoDatabase) {
        com::Bstr file;
        com::ThrowIfFailed(m_daoDatabase->Name(&file));
        m_filePath = file.str();
      }
      ShowFileRow(labels_.mdbFile, m_filePath, true);
      break;
    case 2:
      ShowConnectionButtons(false);
      ShowFileRow(labels_.dataSourceName, storedText, true);
      break;
    case 5:
    case 7:
    case 8:
      ShowConnectionButtons(false);
      ShowFileRow(kind == 5   ? labels_.mdbFile
                  : kind == 7 ? labels_.haldenFile
                              : labels_.odcFile,
                  storedText, true);
      m_filePath = storedText;
      // Called after the file row is filled, because it reads the connection string from
      // m_textFile.
      if (kind == 7) ShowConnectionProperties();
      break;
    case 6:
      ShowConnectionButtons(false);
      ShowFileRow(labels_.gdbFile, storedText, true);
      m_gdbPath = storedText;
      break;
    default:
      ShowConnectionButtons(false);
      ShowProgIdRow(true);
      m_textCLSID.SetText("");
      ShowFileRow(labels_.initializationString, storedText, true);
      m_btnBrowse.SetEnabled(false);
      break;
  }
}

void frmVXDataSource::SelectKind(int kind) {
  const auto position = std::find(kListKinds.begin(), kListKinds.end(), kind) - kListKinds.begin();
  m_cmbType.SetListIndex(static_cast<int32_t>(position));
}

// Looks the shown text up among the names and returns the kind at that index; no selection or an
// unknown name gives kNoKind.
int frmVXDataSource::SelectedKind() const {
  if (m_cmbType.ListIndex() < 0) return kNoKind;
  const auto found = std::find(kindNames_.begin(), kindNames_.end(), m_cmbType.Text());
  return found == kindNames_.end() ? kNoKind : kListKinds[found - kindNames_.begin()];
}

void frmVXDataSource::ShowConnectionButtons(bool shown) {
  m_btnADOString.SetVisible(shown);
  m_btnADOEdit.SetVisible(shown);
}

void frmVXDataSource::ShowProgIdRow(bool shown) {
  m_labelCLSID.SetVisible(shown);
  m_textCLSID.SetVisible(shown);
}

void frmVXDataSource::ShowConnectionRows(bool shown) {
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &m_labelServer, &m_textServer, &m_labelInstance, &m_textInstance, &m_labelUser,
           &m_textUserName, &m_labelVersion, &m_textVersion, &m_labelDatabase, &m_textDatabase}) {
    control->SetVisible(shown);
  }
}

void frmVXDataSource::ShowFileRow(const std::string& label, const std::string& text, bool enabled) {
  m_labelFile.SetCaption(label);
  m_textFile.SetText(text);
  m_textFile.SetEnabled(enabled);
}

// Places are computed from the design position, not the current one, so repeated calls do not add
// up: with a shift of -300 the label goes from 2640 to 2340 and stays there on a second call. The
// moved array must keep the order of designPlaces_.
void frmVXDataSource::PlaceFileRow(int32_t rowShift, int32_t checkBoxShift) {
  ui::Control* const moved[] = {&m_labelFile, &m_textFile, &m_btnBrowse, &m_checkOpenByVxo};
  for (size_t i = 0; i < designPlaces_.size(); ++i) {
    const int32_t shift = moved[i] == &m_checkOpenByVxo ? checkBoxShift : rowShift;
    moved[i]->Move(designPlaces_[i].left, designPlaces_[i].top + shift, moved[i]->Width(),
                   moved[i]->Height());
  }
}

void frmVXDataSource::RestoreFileRowLayout() {
  PlaceFileRow(0, 0);
}

// In the design layout the file row covers 2640 to 3225, while the connection rows cover 2040 to
// 3375, so the two cannot be shown together without moving the file row.
void frmVXDataSource::ApplyConnectionPropertiesLayout() {
  PlaceFileRow(-kConnectionRowsShift, kCheckBoxShift);
}

void frmVXDataSource::m_cmbType_Click() {
  // The four calls here return the window to a common state, undoing what the previous kind
  // changed; each case below then sets only its own differences.
  ShowProgIdRow(false);
  m_btnBrowse.SetEnabled(true);
  ShowConnectionRows(false);
  RestoreFileRowLayout();
  const int kind = SelectedKind();
  switch (kind) {
    case 1:
    case 5:
      ShowConnectionButtons(false);
      // Kinds 1 and 5 share m_filePath, so a path held for one is still there after switching to
      // the other.
      ShowFileRow(labels_.mdbFile, m_filePath, true);
      break;
    case 2:
      ShowConnectionButtons(false);
      ShowFileRow(labels_.dataSourceName, "", true);
      m_btnBrowse.SetEnabled(false);
      break;
    case 3:
    case 4:
      ShowConnectionButtons(true);
      ShowFileRow(labels_.udlFile, m_udlPath, false);
      // UpdateOkButton leaves OK alone for these kinds while there is no connection, so it has to
      // be turned off here.
      if (!m_adoConnection) {
        m_btnOK.SetEnabled(false);
        m_btnADOString.SetEnabled(false);
      }
      break;
    case 6:
      ShowConnectionButtons(false);
      ShowFileRow(labels_.gdbFile, m_gdbPath, true);
      break;
    case 7:
      ShowConnectionButtons(false);
      ShowFileRow(labels_.haldenFile, "", true);
      ShowConnectionRows(true);
      ApplyConnectionPropertiesLayout();
      break;
    case 8:
      ShowConnectionButtons(false);
      ShowFileRow(labels_.odcFile, "", true);
      break;
    case kCustomKind:
      m_btnBrowse.SetEnabled(false);
      // Only the caption changes, so text already in the box stays, unlike the kinds that go
      // through ShowFileRow.
      m_labelFile.SetCaption(labels_.initializationString);
      ShowProgIdRow(true);
      ShowConnectionButtons(false);
      m_textFile.SetEnabled(true);
      // Not while loading: a window not shown yet takes no focus.
      if (m_textCLSID.IsShown()) m_textCLSID.SetFocus();
      break;
    default:
      break;
  }
  UpdateOkButton();
}

// A name of spaces alone counts as empty and turns OK off.
void frmVXDataSource::UpdateOkButton() {
  if (Utilitaires::Trim(m_textName.Text()).empty()) {
    m_btnOK.SetEnabled(false);
    return;
  }
  const int kind = SelectedKind();
  // The button is left as it is, not turned off: for kind 1, typing a path may already have
  // enabled it, and the file is tested when OK is clicked.
  if ((kind == 1 && !m_daoDatabase) || (IsOleDbKind(kind) && !m_adoConnection)) return;
  m_btnOK.SetEnabled(true);
}

void frmVXDataSource::m_textName_Change() {
  // Follows the box as typed, outer spaces included; OK trims the text before saving.
  dataSourceName_ = m_textName.Text();
  UpdateOkButton();
}

void frmVXDataSource::m_textFile_Change() {
  const int kind = SelectedKind();
  // For the OLE DB kinds OK depends on the connection, not on this box, so a change of text does
  // not enable it. Nor does one made while no kind is selected.
  if (m_cmbType.ListIndex() >= 0 && !IsOleDbKind(kind)) m_btnOK.SetEnabled(true);
}

void frmVXDataSource::m_textCLSID_Change() {
  if (SelectedKind() == kCustomKind) m_btnOK.SetEnabled(true);
}

// Each early return leaves the window open with canceled_ still true, so the user can correct the
// input and click OK again.
void frmVXDataSource::m_btnOK_Click() {
  m_textName.SetText(Utilitaires::Trim(m_textName.Text()));
  const std::string name = m_textName.Text();
  // A name with a comma is refused with a message in which "#1" is replaced by the comma itself.
  if (name.find(',') != std::string::npos) {
    TryAgain(ResolveResString(11656, {com::Variant("#1"), com::Variant(",")}));
    return;
  }
  // Only kind 1 is tried out before saving; the test comes first so that a file that does not open
  // is never stored.
  if (SelectedKind() == 1 && !TestOpenAccessFile(m_textFile.Text())) return;
  if (!SaveDataSource(name)) return;
  canceled_ = false;
  if (refreshInformation_) MarkProjectModified();
  Attempt([&] {
    // The refresh goes before Unload because it reads the name box, and because Unloaded lets go
    // of manager_ and dataSource_.
    RefreshEditor([&](IProjectEditor& editor) {
      if (selectInTree_) editor.EditDataSource(m_textName.Text());
    });
    Unload();
  });
}

// Builds a temporary kind 7 data source from the name and file boxes and copies its connection's
// properties into the five boxes. A failure ends the copying without a message: if USER could not
// be read, SERVER and INSTANCE would show and the other three boxes would keep their text.
void frmVXDataSource::ShowConnectionProperties() {
  IgnoringFailures("showing the connection properties", [this] {
    com::ComPtr<IVxDataSource> source = NewKindObject(7);
    // The model refuses an empty name; the properties are read without one too.
    IgnoringFailures("naming the probe",
                     [&] { com::ThrowIfFailed(source->SetName(m_textName.Text())); });
    com::ThrowIfFailed(source->SetConnectionString(m_textFile.Text()));
    if (dataSource_) {
      com::Bstr stored;
      com::ThrowIfFailed(dataSource_->ConnectionString(&stored));
      // When the box still holds the stored string, the edited data source itself is asked and the
      // temporary one is dropped.
      if (stored.str() == m_textFile.Text()) source = dataSource_;
    }
    com::ComPtr<IUnknown> connection;
    com::ThrowIfFailed(source->Connection(connection.ReleaseAndGetAddressOf()));
    const auto workspace = connection.As<IDataWorkspace>();
    if (!workspace) return;
    com::ComPtr<IPropertySet> properties;
    com::ThrowIfFailed(workspace->ConnectionProperties(properties.ReleaseAndGetAddressOf()));
    // Matched by index with kConnectionPropertyKeys, so a change of order in one needs the same
    // change in the other.
    ui::TextBox* const boxes[] = {&m_textServer, &m_textInstance, &m_textUserName, &m_textVersion,
                                  &m_textDatabase};
    for (size_t i = 0; i < kConnectionPropertyKeys.size(); ++i) {
      com::Variant value;
      com::ThrowIfFailed(properties->GetValue(kConnectionPropertyKeys[i], &value));
      boxes[i]->SetText(TextOf(value));
    }
  });
  // Clears the thread's COM error object, so a failure ignored above is not reported later as the
  // cause of another one.
  SetErrorInfo(0, nullptr);
}

void frmVXDataSource::m_btnCancel_Click() {
  canceled_ = true;
  // The name is emptied along with the cancel, so text typed before it does not remain as the
  // result.
  dataSourceName_.clear();
  Unload();
}

}  // namespace designer
