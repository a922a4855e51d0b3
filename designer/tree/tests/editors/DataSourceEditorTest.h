// The data source editor's test fixture: a fresh dialog opened as the callers open it, over
// the project editor, with an own data source class registered.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/OutParam.h"
#include "editors/frmVXDataSource.h"
#include "gdb/Database.h"
#include "grid/ControlManager.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {

// A data source class of the user's own, named by its ProgID; `Open` fails on "unreachable" and
// notes the name of each source it opened, and its connection is the workspace given to it.
class OwnDataSource : public com::ComObject<IVxDataSource> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{6D1F4A2B-3C5E-4F70-8A9B-0C1D2E3F4A5B}");
  static constexpr const char* kProgId = "ovraTest.OwnDataSource.1";
  static inline std::string kindName = "Own Kind";
  static inline com::ComPtr<IUnknown> workspace;
  static inline std::vector<std::string> opened;

  HRESULT KindName(com::Bstr* text) override { return Put(text, kindName); }
  HRESULT Name(com::Bstr* text) override { return Put(text, name_); }
  HRESULT SetName(const com::Bstr& text) override {
    name_ = text.str();
    return S_OK;
  }
  HRESULT AutoOpen(VARIANT_BOOL* value) override {
    *value = autoOpen_;
    return S_OK;
  }
  HRESULT SetAutoOpen(VARIANT_BOOL value) override {
    autoOpen_ = value;
    return S_OK;
  }
  HRESULT ParameterSupport(LONG* support) override {
    *support = kVxParameterSupportUnknown;
    return S_OK;
  }
  HRESULT Connection(IUnknown** connection) override { return com::Out(connection, workspace); }
  HRESULT SetConnection(IUnknown*) override { return S_OK; }
  HRESULT ConnectionString(com::Bstr* text) override { return Put(text, text_); }
  HRESULT SetConnectionString(const com::Bstr& text) override {
    text_ = text.str();
    return S_OK;
  }
  HRESULT Open() override {
    if (text_ != "unreachable") {
      opened.push_back(name_);
      return S_OK;
    }
    return com::ComError(E_FAIL, "The source cannot be reached", "Own").Report();
  }
  HRESULT PrepareQuery(const com::Bstr&, IVxQueryCursor**) override { return E_NOTIMPL; }

 private:
  static HRESULT Put(com::Bstr* out, const std::string& text) {
    *out = com::Bstr(text);
    return S_OK;
  }
  std::string name_;
  std::string text_;
  VARIANT_BOOL autoOpen_ = VARIANT_FALSE;
};

class frmVXDataSourceTest : public ProjectEditorTest {
 protected:
  void SetUp() override {
    ProjectEditorTest::SetUp();
    Loaded();
    Start::Program().g_oVXO->SetModified(false);
    mdb_ = dir_.File("network.mdb");
    gdb::Database::Open(mdb_, true)->Execute("CREATE TABLE pipes (id INTEGER PRIMARY KEY);");
    com::RegisterClass(com::ClassInfoOf<OwnDataSource>());
  }
  void TearDown() override {
    com::RevokeClass(OwnDataSource::kClsid);
    OwnDataSource::kindName = "Own Kind";
    OwnDataSource::workspace.Reset();
    OwnDataSource::opened.clear();
    ProjectEditorTest::TearDown();
  }

  // Opens a fresh dialog as the callers do, then discards it; the checks run while it shows.
  struct Result {
    bool canceled;
    std::string name;
  };
  Result Open(IVxDataSource* edited, const std::vector<ui::FormAction>& actions,
              bool selectInTree = true, bool refresh = true) {
    auto& dialog = ui::App().DefaultInstance<frmVXDataSource>();
    dialog.SetDataSource(edited);
    dialog.SetControlManager(Editor().CtrlManager());
    dialog.SetSelectInTree(selectInTree);
    dialog.SetRefreshInformation(refresh);
    for (const ui::FormAction& action : actions) ui::Script().QueueAction(dialog.Name(), action);
    dialog.Show(ui::vbModal, &Editor());
    Result result{dialog.Canceled(), dialog.DataSourceName()};
    ui::App().DiscardDefaultInstance<frmVXDataSource>();
    return result;
  }
  static ui::FormAction Check(std::function<void(frmVXDataSource&)> check) {
    return [check](ui::Form& form) { check(static_cast<frmVXDataSource&>(form)); };
  }
  // Selects the list entry of the kind (by its position in the list).
  static ui::FormAction Kind(int kind) {
    return Check([kind](frmVXDataSource& dialog) {
      for (size_t i = 0; i < frmVXDataSource::kListKinds.size(); ++i)
        if (frmVXDataSource::kListKinds[i] == kind) dialog.m_cmbType.UserSelect(int32_t(i));
    });
  }
  com::ComPtr<IVxDataSource> Source(const char* name) {
    com::ComPtr<IVxDataSource> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetDataSource(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  // A data source of a kind class, added to the project and filed in the dataset manager.
  com::ComPtr<IVxDataSource> Added(const CLSID& kind, const char* name, const std::string& text,
                                   bool autoOpen = false) {
    com::ComPtr<IVxDataSource> made;
    EXPECT_EQ(com::CreateObject(kind, &made), S_OK);
    EXPECT_EQ(made->SetName(name), S_OK);
    EXPECT_EQ(made->SetConnectionString(text), S_OK);
    EXPECT_EQ(made->SetAutoOpen(autoOpen ? VARIANT_TRUE : VARIANT_FALSE), S_OK);
    EXPECT_EQ(edit_->AddDataSource(made.Get()), S_OK);
    Start::Program().g_oSchematicObjectMgr->CreateDataSource(name);
    return made;
  }
  static const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }
  static std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : Start::Program().g_oSchematicObjectMgr->DataSourceEntries())
      names.push_back(entry->Name());
    return names;
  }

  win::testing::ScopedTempDir dir_;
  std::string mdb_;
};

}  // namespace designer::testing
