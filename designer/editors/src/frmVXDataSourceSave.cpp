// The data source editor's saving and connection tests.
#include <exception>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/VbError.h"
#include "editors/frmVXDataSource.h"
#include "foundation/DatasetManager.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "gdb/DataAccessObjects.h"
#include "ui/MessageBox.h"

namespace designer {

// Shared by the file tests, where the subject is a path, and by SaveDataSource, where it is the
// data source's name. The subject replaces "#1" in the resource text, and the failure's own text
// follows after an empty line.
void frmVXDataSource::ShowUnableToAccess(const std::string& subject,
                                         const std::exception& failure) const {
  ui::MsgBox(ResolveResString(12013, {com::Variant("#1"), com::Variant(subject)}) + "\r\n\r\n" +
                 failure.what(),
             ui::vbOKOnly | ui::vbExclamation, GetResString(15002));
}

// Opening the database is the test. On success it stays open in m_daoDatabase, and OK is enabled
// if the name box holds more than blanks; on failure no database is held and the file box is
// empty.
bool frmVXDataSource::TestOpenAccessFile(std::string path) {
  // A copy: the path may be the file box's own text, which a failure empties.
  try {
    m_textFile.SetText(path);
    m_filePath = m_textFile.Text();
    // The previous database is let go before the next is opened, so two are never held at once.
    m_daoDatabase.Reset();
    m_daoDatabase = gdb::DaoEngine().OpenDatabase(m_filePath);
    if (!Utilitaires::Trim(m_textName.Text()).empty()) m_btnOK.SetEnabled(true);
    return true;
  } catch (const std::exception& failure) {
    // Emptied first: the file box's change rule would enable OK again.
    m_textFile.SetText("");
    m_btnOK.SetEnabled(false);
    m_daoDatabase.Reset();
    ShowUnableToAccess(path, failure);
    return false;
  }
}

// An OLE DB kind takes over the connection already opened by the link file test or by Data Links,
// and its connection string is set to the data source's name. The other kinds have no connection
// object and get the text of the file box. The object is not yet opened or added to the project.
com::ComPtr<IVxDataSource> frmVXDataSource::NewDataSourceObject(int kind, const std::string& name) {
  com::ComPtr<IVxDataSource> made = NewKindObject(kind);
  com::ThrowIfFailed(made->SetName(name));
  if (IsOleDbKind(kind)) {
    com::ThrowIfFailed(made->SetConnection(m_adoConnection.Get()));
    com::ThrowIfFailed(made->SetConnectionString(name));
  } else {
    com::ThrowIfFailed(made->SetConnectionString(m_textFile.Text()));
  }
  return made;
}

// Keeps the manager's list in step with the project: a new source gets an entry, and an edited one
// has its entry renamed, if there is one. The old name is read from dataSource_, so this must run
// before SaveDataSource replaces it.
void frmVXDataSource::FileDataSourceEntry(IVxDataSource& made) {
  if (!Program().g_oSchematicObjectMgr) throw com::VbError(com::kVbObjectNotSet);
  DatasetManager& manager = *Program().g_oSchematicObjectMgr;
  com::Bstr newName;
  com::ThrowIfFailed(made.Name(&newName));
  if (!dataSource_) {
    manager.CreateDataSource(newName.str());
    return;
  }
  com::Bstr oldName;
  com::ThrowIfFailed(dataSource_->Name(&oldName));
  if (const auto entry = manager.DataSource(oldName.str())) entry->SetName(newName.str());
}

// Builds a new object even when an existing source is edited, and swaps it for the old one in the
// project. Only a new source has its name checked against the project, since an edited one would
// find itself. False means nothing was taken over into dataSource_.
bool frmVXDataSource::SaveDataSource(const std::string& name) {
  if (!dataSource_) {
    com::ComPtr<IVxDataSource> existing;
    com::ThrowIfFailed(Project().GetDataSource(name, existing.ReleaseAndGetAddressOf()));
    if (existing) {
      TryAgain(ResolveResString(11585, {com::Variant("#1"), com::Variant(name)}));
      return false;
    }
  }
  const int kind = SelectedKind();
  com::ComPtr<IVxDataSource> made;
  if (kind == kCustomKind) {
    // A ProgID that names no data source class leaves the dialog open without a message.
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(m_textCLSID.Text(), &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IVxDataSource::kIid,
                                made.ReleaseAndGetVoidAddress())) ||
        !made) {
      // Clears the error information the failed creation may have left on this thread, so that a
      // later failure is not described with its text.
      SetErrorInfo(0, nullptr);
      return false;
    }
  }
  try {
    // A custom object was already created from its ProgID above, so it needs only its name and the
    // file box's text; the other kinds are made here.
    if (made) {
      com::ThrowIfFailed(made->SetName(name));
      com::ThrowIfFailed(made->SetConnectionString(m_textFile.Text()));
    } else {
      made = NewDataSourceObject(kind, name);
    }
    // Opened before the project is touched: a source that cannot be opened is reported and is
    // neither added nor put in place of the old one.
    com::ThrowIfFailed(made->Open());
    com::ThrowIfFailed(
        made->SetAutoOpen(m_checkOpenByVxo.Value() != 0 ? VARIANT_TRUE : VARIANT_FALSE));
    const com::ComPtr<IVxProjectEdit> edit = ProjectEdit();
    if (!dataSource_)
      com::ThrowIfFailed(edit->AddDataSource(made.Get()));
    else
      com::ThrowIfFailed(edit->ReplaceDataSource(dataSource_.Get(), made.Get()));
    FileDataSourceEntry(*made.Get());
  } catch (const std::exception& failure) {
    ShowUnableToAccess(name, failure);
    return false;
  }
  dataSource_ = made;
  return true;
}

}  // namespace designer
