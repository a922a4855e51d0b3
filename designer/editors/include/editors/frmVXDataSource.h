// frmVXDataSource: the "New Data Source" / "Edit Data Source" dialog. The caller takes a fresh
// default instance, sets DataSource (none to create one), ControlManager and SelectInTree,
// shows it modally and reads Canceled and DataSourceName.
//
// The dialog never changes a data source in place: OK builds a new object of the chosen kind,
// names it, connects and opens it, and only then adds it to the project or puts it in the
// edited one's place, keeping the dataset manager's data source entries in step. Eight kinds
// are classes of the schematic model (listed by their own KindName); the ninth is a class the
// user names by its ProgID.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "gdb/DataAccessInterfaces.h"
#include "grid/ObjectDialog.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/CommonDialog.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace designer {

class frmVXDataSource : public ObjectDialog {
 public:
  static constexpr int32_t kHelpContextId = 1312;
  // How far the Halden file kind moves the file row up and the check box down, in twips.
  static constexpr int32_t kConnectionRowsShift = 1300;
  static constexpr int32_t kCheckBoxShift = 150;
  // The kind of a list entry: the model's kind class number 1 to 8, or the custom kind.
  static constexpr int kCustomKind = 0;
  static constexpr int kNoKind = -1;
  // The kind class numbers in list order (the custom entry last).
  static constexpr std::array<int, 9> kListKinds = {3, 4, 1, 2, 5, 6, 7, 8, kCustomKind};

  frmVXDataSource();

  const com::ComPtr<IVxDataSource>& DataSource() const { return dataSource_; }
  // Also sets DataSourceName to the source's name ("" for none).
  void SetDataSource(com::ComPtr<IVxDataSource> dataSource);
  const std::shared_ptr<ControlManager>& Controller() const { return manager_; }
  // None unloads the dialog.
  void SetControlManager(std::shared_ptr<ControlManager> manager);
  bool SelectInTree() const { return selectInTree_; }
  void SetSelectInTree(bool value) { selectInTree_ = value; }
  bool RefreshInformation() const { return refreshInformation_; }
  void SetRefreshInformation(bool value) { refreshInformation_ = value; }
  bool Canceled() const { return canceled_; }
  const std::string& DataSourceName() const { return dataSourceName_; }

  ui::Label m_labelName{*this, "m_labelName", "11061"};
  ui::TextBox m_textName{*this, "m_textName"};
  ui::Label m_labelType{*this, "m_labelType", "11455"};
  ui::ComboBox m_cmbType{*this, "m_cmbType", ui::vbComboDropDownList};
  ui::Label m_labelCLSID{*this, "m_labelCLSID", "11701"};
  ui::TextBox m_textCLSID{*this, "m_textCLSID"};
  ui::Label m_labelServer{*this, "m_labelServer", "15107"};
  ui::TextBox m_textServer{*this, "m_textServer"};
  ui::Label m_labelInstance{*this, "m_labelInstance", "15108"};
  ui::TextBox m_textInstance{*this, "m_textInstance"};
  ui::Label m_labelUser{*this, "m_labelUser", "15109"};
  ui::TextBox m_textUserName{*this, "m_textUserName"};
  ui::Label m_labelVersion{*this, "m_labelVersion", "15110"};
  ui::TextBox m_textVersion{*this, "m_textVersion"};
  ui::Label m_labelDatabase{*this, "m_labelDatabase", "15111"};
  ui::TextBox m_textDatabase{*this, "m_textDatabase"};
  ui::Label m_labelFile{*this, "m_labelFile", "11584"};
  ui::TextBox m_textFile{*this, "m_textFile"};
  ui::CommandButton m_btnBrowse{*this, "m_btnBrowse"};
  ui::CheckBox m_checkOpenByVxo{*this, "m_checkOpenByVxo", "11607"};
  ui::CommandButton m_btnADOString{*this, "m_btnADOString"};
  ui::CommandButton m_btnADOEdit{*this, "m_btnADOEdit"};
  ui::CommandButton m_btnOK{*this, "m_btnOK"};
  ui::CommandButton m_btnCancel{*this, "m_btnCancel"};

 protected:
  ControlManager& Manager() const override;
  void Unloaded() override;

 private:
  // The labels read at loading.
  struct Labels {
    std::string udlFile, mdbFile, gdbFile, dataSourceName, haldenFile, odcFile,
        initializationString, newDataSource, editDataSource;
  };
  struct Place {
    int32_t left = 0;
    int32_t top = 0;
  };

  void Form_Load();
  void LoadDataSourceKinds();
  void ShowNewDataSourceSettings();
  void ShowDataSourceSettings();
  void RestoreFileRowLayout();
  void ApplyConnectionPropertiesLayout();
  void UpdateOkButton();
  bool TestOpenAccessFile(std::string path);
  void ShowConnectionProperties();
  bool SaveDataSource(const std::string& name);
  // Browsing and connection tests (frmVXDataSourceBrowse.cpp).
  std::string ShowOpenFileDialog(const std::string& title,
                                 const std::vector<ui::FileFilter>& filter);
  std::string BrowseCatalogConnection(const std::string& kindName);
  bool TestOpenUdlFile(const std::string& path);
  void ChangeToProjectFolder();

  void m_cmbType_Click();
  void m_textName_Change();
  void m_textFile_Change();
  void m_textCLSID_Change();
  void m_btnOK_Click();
  void m_btnCancel_Click();
  void m_btnBrowse_Click();
  void m_btnADOEdit_Click();
  void m_btnADOString_Click();

  // The kind of the selected entry (by its text, as the list shows it), kNoKind without one.
  int SelectedKind() const;
  static bool IsOleDbKind(int kind) { return kind == 3 || kind == 4; }
  // Selects the list entry of the kind.
  void SelectKind(int kind);
  void ShowConnectionButtons(bool shown);
  void ShowProgIdRow(bool shown);
  void ShowConnectionRows(bool shown);
  void ShowFileRow(const std::string& label, const std::string& text, bool enabled);
  // A new object of the kind class 1 to 8.
  static com::ComPtr<IVxDataSource> NewKindObject(int kind);
  // The new data source object of the selected kind, named and connected.
  com::ComPtr<IVxDataSource> NewDataSourceObject(int kind, const std::string& name);
  // Creating: a new entry in the dataset manager's list; editing: the edited source's entry
  // renamed.
  void FileDataSourceEntry(IVxDataSource& made);
  // 12013 with `subject`, a blank line and the description, under "Unable to access".
  void ShowUnableToAccess(const std::string& subject, const std::exception& failure) const;
  // The file label, file box and Browse `rowShift` and the check box `checkBoxShift` twips
  // below their design places.
  void PlaceFileRow(int32_t rowShift, int32_t checkBoxShift);

  std::shared_ptr<ControlManager> manager_;
  com::ComPtr<IVxDataSource> dataSource_;
  bool selectInTree_ = false;
  bool refreshInformation_ = true;
  bool canceled_ = true;
  std::string dataSourceName_;

  com::ComPtr<IAdoConnection> m_adoConnection;
  com::ComPtr<IDaoDatabase> m_daoDatabase;
  std::string m_udlPath;
  std::string m_filePath;
  std::string m_gdbPath;
  // The texts of the list entries, by list position.
  std::array<std::string, 9> kindNames_;
  Labels labels_;
  // Design places of the file label, file box, Browse and the check box.
  std::array<Place, 4> designPlaces_;
};

}  // namespace designer
