// ProjectWindowTest: a shown main window with the application object, a dataset manager that
// records what it is asked, the model's components, and the model's and toolkit's records
// started afresh; helpers that open a diagram and click as the handlers receive clicks.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "mainwin/VXO.h"
#include "schematic/CommandLog.h"
#include "schematic/Components.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/Recorder.h"

namespace designer::testing {

class RecordingManager : public SchematicObjectMgr {
 public:
  bool OpenDataset(const std::string& name) override {
    com::Bstr path;
    Start::Program().g_oProject->Path(&path);
    calls.push_back("OpenDataset " + name + "|" + path.str());
    if (openFailure) throw *openFailure;
    return false;
  }
  bool SaveSchematicDataset() override {
    calls.push_back("SaveSchematicDataset");
    return saveAnswer;
  }
  void CloseCurrentProject() override { calls.push_back("CloseCurrentProject"); }

  std::vector<std::string> calls;
  std::optional<com::ComError> openFailure;
  bool saveAnswer = true;
};

class ProjectWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    schematic::RegisterComponents();
    Start::Program().g_oVXO = std::make_shared<VXO>();
    manager_ = std::make_shared<RecordingManager>();
    Start::Program().g_oSchematicObjectMgr = manager_;
    Show();
    main_->ShowToolbarBand(frmMain::kDiagramBand, true);
    main_->ShowToolbarBand(frmMain::kEditorBand, true);
    Forget();
  }
  void TearDown() override {
    schematic::ClearCommandScripts();
    com::testing::ClearFailures();
    MainWindowTest::TearDown();
  }

  // Starts the records afresh.
  void Forget() {
    main_->calls.clear();
    manager_->calls.clear();
    schematic::ClearExecutedCommands();
    schematic::ClearRecordedCalls();
    ui::Records().Clear();
  }

  // A new project with the diagram "North" open in the active view, and the states refreshed.
  void OpenDiagram() {
    auto edit = Start::Program().g_oProject.As<IVxProjectEdit>();
    VARIANT_BOOL open = VARIANT_FALSE;
    ASSERT_EQ(Start::Program().g_oProject->IsOpen(&open), S_OK);
    if (!open) {
      ASSERT_EQ(edit->NewProject(), S_OK);
    }
    com::ComPtr<IVxDiagramType> type;
    ASSERT_EQ(edit->CreateDiagramType("Network", nullptr, type.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(edit->CreateDiagram("North", type.Get()), S_OK);
    com::ComPtr<IVxDiagram> diagram;
    ASSERT_EQ(edit->OpenDiagram("North", diagram.ReleaseAndGetAddressOf()), S_OK);
    main_->RefreshMainButtons();
    Forget();
  }

  // A click the toolbar's handler receives, whatever state the refresh left the button in.
  void ClickButton(ui::Toolbar& toolbar, const std::string& key) {
    toolbar.OnButtonClick(toolbar.Buttons().Item(key));
  }
  int Refreshes() const {
    return static_cast<int>(
        std::count(main_->calls.begin(), main_->calls.end(), std::string("RefreshMainButtons")));
  }
  void SelectLayoutTask(const std::string& name) {
    main_->cboLayoutTask.AddItem(name);
    main_->cboLayoutTask.SetText(name);
  }

  std::shared_ptr<RecordingManager> manager_;
};

}  // namespace designer::testing
