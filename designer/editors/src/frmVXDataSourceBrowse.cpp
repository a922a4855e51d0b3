// The data source editor's Browse, Edit Connection and Connection String buttons: choosing an
// Access or link file, a database file or connection from the catalog, and editing an OLE DB
// connection in the Data Links dialog, each tested at once so that OK is enabled only for a
// connection that works.
#include <algorithm>
#include <optional>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "editors/frmVXDataSource.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "gdb/Catalog.h"
#include "gdb/CatalogInterfaces.h"
#include "gdb/DataAccessObjects.h"
#include "gdb/DataSource.h"
#include "grid/ControlManager.h"
#include "ui/MessageBox.h"
#include "win/CurrentDirectory.h"

namespace designer {

namespace {

const std::vector<ui::FileFilter> kAccessFileFilter = {{"Access Files (*.mdb)", "*.mdb"},
                                                       {"All Files (*.*)", "*.*"}};
const std::vector<ui::FileFilter> kUdlFileFilter = {{"UDL Files (*.udl)", "*.udl"}};
constexpr const char* kDatabaseConnectionsLocation = "DataBase Connections";
// The prompt mode that asks only for required information still missing.
constexpr int32_t kAdoPromptCompleteRequired = 3;

// A path made only of blanks, or an empty one, comes back empty: find_last_not_of then gives npos,
// and npos + 1 wraps to 0, so the whole text is erased.
std::string WithoutTrailingBlanks(std::string path) {
  path.erase(path.find_last_not_of(' ') + 1);
  return path;
}

// "File Name=" and the link's path, quoted when a ";" or a quote in it would end the value early.
std::string LinkFileConnectionText(const std::string& path) {
  // A path such as C:\maps\a.udl goes in bare, while C:\a;b.udl becomes File Name="C:\a;b.udl", so
  // the ";" is read as part of the path and not as the end of the value.
  if (path.find_first_of(";\"") == std::string::npos) return "File Name=" + path;
  std::string quoted = "\"";
  // Inside the quoted value a quote is written twice, so that it does not close the value.
  for (char c : path) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return "File Name=" + quoted + "\"";
}

// An object that offers ICatalogObjectName is asked for its internal name object, and that
// object's name string is the text. Any other object gives its full name. A failed call throws,
// which BrowseCatalogConnection turns into an empty choice.
std::string TextOfCatalogObject(ICatalogObject& object) {
  com::Bstr text;
  if (auto named = com::ComPtr<IUnknown>(&object).As<ICatalogObjectName>()) {
    com::ComPtr<IName> name;
    com::ThrowIfFailed(named->InternalObjectName(name.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(name.As<INameText>()->NameString(&text));
  } else {
    com::ThrowIfFailed(object.FullName(&text));
  }
  return text.str();
}

}  // namespace

// The selected kind decides the way: 1 picks an Access file, an OLE DB kind picks a link file, and
// 5 to 8 pick from the catalog. For another kind the click does nothing. The two file kinds are
// opened at once by their test methods, which set the file box and OK themselves.
void frmVXDataSource::m_btnBrowse_Click() {
  IgnoringFailures("browsing for a source", [this] {
    const int kind = SelectedKind();
    if (kind == 1) {
      const std::string path = ShowOpenFileDialog("DAO", kAccessFileFilter);
      if (!path.empty()) TestOpenAccessFile(WithoutTrailingBlanks(path));
    } else if (IsOleDbKind(kind)) {
      const std::string path = ShowOpenFileDialog("ADO", kUdlFileFilter);
      if (!path.empty()) TestOpenUdlFile(WithoutTrailingBlanks(path));
    } else if (kind >= 5 && kind <= 8) {
      const std::string path = BrowseCatalogConnection(m_cmbType.Text());
      // A cancelled or failed browse is an empty path, and the file box and OK stay as they were.
      if (path.empty()) return;
      m_textFile.SetText(path);
      // OK needs a name as well as a source, so a name box holding only blanks does not enable it.
      if (!Utilitaires::Trim(m_textName.Text()).empty()) m_btnOK.SetEnabled(true);
      if (kind == 7) ShowConnectionProperties();
    }
  });
}

// Returns an empty text when the user cancels, which m_btnBrowse_Click takes as nothing to do.
std::string frmVXDataSource::ShowOpenFileDialog(const std::string& title,
                                                const std::vector<ui::FileFilter>& filter) {
  ui::OpenFileRequest request;
  request.owner = hWnd();
  request.title = title;
  request.filters = filter;
  // The open dialog can move the process's current directory to the folder of the chosen file. The
  // directory is noted here and put back after a choice, so relative paths used elsewhere keep
  // their meaning.
  const std::string directory = win::GetCurrentDirectory();
  std::optional<std::string> chosen = ui::GetOpenFileName(request);
  if (!chosen) return {};
  win::SetCurrentDirectory(directory);
  return *chosen;
}

// The choice is assigned in the last step, so a cancelled dialog, an empty selection and a failing
// call all return an empty text.
std::string frmVXDataSource::BrowseCatalogConnection(const std::string& kindName) {
  std::string chosen;
  IgnoringFailures("the catalog browse dialog", [&] {
    com::ComPtr<ICatalogBrowseDialog> dialog;
    com::ThrowIfFailed(com::CreateObject(gdb::kClsidCatalogBrowseDialog, &dialog));
    com::ThrowIfFailed(dialog->SetTitle(com::Bstr(GetResString(14101))));
    com::ThrowIfFailed(dialog->SetButtonCaption(com::Bstr(GetResString(14102))));
    com::ThrowIfFailed(dialog->SetAllowMultiSelect(VARIANT_FALSE));
    // Gives the place of a kind in kListKinds, which is also its place in kindNames_. The kinds
    // asked for must be in the list: for a missing one the result would be one past its end.
    const auto position = [](int kind) {
      return std::find(kListKinds.begin(), kListKinds.end(), kind) - kListKinds.begin();
    };
    // The kind arrives as its displayed name, so it is compared with the names of kinds 5 and 6.
    // Those two browse for database files, and the others, 7 and 8 from the Browse button, for
    // database connections.
    const bool databaseFile =
        kindName == kindNames_[position(5)] || kindName == kindNames_[position(6)];
    com::ComPtr<IObjectFilter> filter;
    com::ThrowIfFailed(com::CreateObject(
        databaseFile ? gdb::kClsidDatabaseFileFilter : gdb::kClsidDatabaseConnectionFilter,
        &filter));
    com::ThrowIfFailed(dialog->SetObjectFilter(filter.Get()));
    // Only connections have a fixed place in the catalog to begin at; for files the dialog keeps
    // its own starting location.
    if (!databaseFile)
      com::ThrowIfFailed(dialog->SetStartingLocation(com::Bstr(kDatabaseConnectionsLocation)));
    com::ComPtr<IEnumGxObject> objects;
    VARIANT_BOOL shown = VARIANT_FALSE;
    com::ThrowIfFailed(dialog->DoModal(0, objects.ReleaseAndGetAddressOf(), &shown));
    if (!shown || !objects) return;
    com::ThrowIfFailed(objects->Reset());
    com::ComPtr<ICatalogObject> object;
    // Multiple selection is off, so reading the first object is enough. Next answers something
    // other than S_OK when the enumeration is empty.
    if (objects->Next(object.ReleaseAndGetAddressOf()) != S_OK || !object) return;
    chosen = TextOfCatalogObject(*object);
  });
  return chosen;
}

// Opens the link file as the test and keeps the open connection in m_adoConnection for the saving.
// The previous connection is dropped before the attempt, so a failure leaves none and
// NewDataSourceObject cannot be given one from an earlier choice.
bool frmVXDataSource::TestOpenUdlFile(const std::string& path) {
  m_textFile.SetText(path);
  m_udlPath = m_textFile.Text();
  const std::string text = LinkFileConnectionText(m_udlPath);
  m_adoConnection.Reset();
  com::ComPtr<IAdoConnection> connection;
  // The error is kept instead of being reported at once, because the connection's state, read
  // below, also has a say in whether the test failed.
  std::optional<com::ComError> failure;
  try {
    connection = gdb::NewAdoConnection();
    com::ThrowIfFailed(connection->Open(com::Bstr(text), com::Bstr(), com::Bstr(), -1));
  } catch (const com::ComError& error) {
    failure = error;
  }
  int32_t state = 0;
  if (connection)
    IgnoringFailures("reading the connection's state",
                     [&] { com::ThrowIfFailed(connection->State(&state)); });
  // An error counts only if the state is not 1. The state stays 0 when no connection was made or
  // its state cannot be read, so the error is then reported.
  if (failure && state != 1) {
    m_btnOK.SetEnabled(false);
    m_btnADOString.SetEnabled(false);
    m_textFile.SetText("");
    ShowUnableToAccess(path, *failure);
    return false;
  }
  m_adoConnection = connection;
  if (!Utilitaires::Trim(m_textName.Text()).empty()) m_btnOK.SetEnabled(true);
  // As after Data Links: the connection now has a text to show.
  m_btnADOString.SetEnabled(true);
  return true;
}

// The dialog works on a new connection that is given only the text of the current one. Cancelling
// therefore leaves m_adoConnection, the file box and the buttons untouched.
void frmVXDataSource::m_btnADOEdit_Click() {
  com::ComPtr<IAdoConnection> connection = gdb::NewAdoConnection();
  if (m_adoConnection)
    IgnoringFailures("copying the connection string", [&] {
      com::Bstr text;
      com::ThrowIfFailed(m_adoConnection->ConnectionString(&text));
      com::ThrowIfFailed(connection->SetConnectionString(text));
    });
  com::ComPtr<IDataSourceLocator> links = gdb::NewDataLinks();
  IgnoringFailures("giving the data links a window",
                   [&] { com::ThrowIfFailed(links->SetHWnd(hWnd())); });
  // The project's folder is made current before the dialog and the opening below, so both run with
  // it. A failure here does not stop the editing.
  IgnoringFailures("changing to the project folder", [this] { ChangeToProjectFolder(); });
  VARIANT_BOOL accepted = VARIANT_FALSE;
  IgnoringFailures("editing the data links", [&] {
    // The dialog takes the address of an interface pointer, so a plain pointer is lent to it; the
    // reference stays with connection, which is the object opened below.
    IUnknown* edited = connection.Get();
    com::ThrowIfFailed(links->PromptEdit(&edited, &accepted));
  });
  // The flag starts false, so a failed dialog is treated like a cancelled one.
  if (!accepted) return;
  // The source now comes from Data Links and no longer from a link file, so the file box must not
  // go on naming one.
  m_textFile.SetText("");
  IgnoringFailures("setting the prompt property", [&] {
    com::ComPtr<IAdoProperty> prompt;
    // A connection without this property fails the lookup and is opened with its own prompting.
    // The value has to be set before Open to have an effect on it.
    if (SUCCEEDED(connection->Property(com::Bstr(gdb::kAdoPromptProperty),
                                       prompt.ReleaseAndGetAddressOf())))
      com::ThrowIfFailed(prompt->SetValue(com::Variant(kAdoPromptCompleteRequired)));
  });
  std::optional<com::ComError> failure;
  try {
    com::ThrowIfFailed(connection->Open(com::Bstr(), com::Bstr(), com::Bstr(), -1));
  } catch (const com::ComError& error) {
    failure = error;
  }
  int32_t state = 0;
  IgnoringFailures("reading the connection's state",
                   [&] { com::ThrowIfFailed(connection->State(&state)); });
  // The same rule as in TestOpenUdlFile: an error counts only if the state is not 1. The earlier
  // connection is dropped too, although it worked, so the editor is left without one.
  if (failure && state != 1) {
    m_btnOK.SetEnabled(false);
    m_btnADOString.SetEnabled(false);
    m_textFile.SetText("");
    m_adoConnection.Reset();
    ui::MsgBox(failure->what(), ui::vbOKOnly | ui::vbExclamation, GetResString(15001));
    return;
  }
  m_adoConnection = connection;
  if (!Utilitaires::Trim(m_textName.Text()).empty()) m_btnOK.SetEnabled(true);
  m_btnADOString.SetEnabled(true);
}

// For a project at D:\maps\a.prj the current drive becomes D and the current directory D:\maps. A
// path without a separator, such as that of a project with no folder yet, changes nothing.
void frmVXDataSource::ChangeToProjectFolder() {
  com::Bstr projectPath;
  com::ThrowIfFailed(Manager().VxProject()->Path(&projectPath));
  const std::string path = projectPath.str();
  const size_t separator = path.find_last_of("\\/");
  if (separator == std::string::npos) return;
  // A network path has no drive letter, so only its directory is set.
  if (path.size() >= 2 && path[1] == ':') win::SetCurrentDrive(path[0]);
  win::SetCurrentDirectory(path.substr(0, separator));
}

void frmVXDataSource::m_btnADOString_Click() {
  if (!m_adoConnection) return;
  com::Bstr text;
  com::ThrowIfFailed(m_adoConnection->ConnectionString(&text));
  // A Data Links connection may carry a password; it is not shown.
  ui::MsgBox(gdb::ConnectionTextWithPasswordMasked(text.str()), ui::vbOKOnly | ui::vbInformation,
             GetResString(11606));
}

}  // namespace designer
