// MainWindowTest: what the main window needs around it (string service, settings, web links)
// on a fresh toolkit and registry, and a main window that records the refreshes it is asked
// for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/Object.h"
#include "foundation/RegObject.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "mainwin/StartUp.h"
#include "mainwin/frmMain.h"
#include "ui/Application.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace designer::testing {

// A main window that notes the calls it gets, in order. Two overrides note the call and then run
// the real method, so calls made from within it are listed after it. RefreshCmbAlgo is noted only:
// the layout combo stays unfilled unless a test calls frmMain's own method by its qualified name.
class RecordingMain : public frmMain {
 public:
  void RefreshMainButtons() override {
    calls.push_back("RefreshMainButtons");
    frmMain::RefreshMainButtons();
  }
  void RefreshCmbAlgo() override { calls.push_back("RefreshCmbAlgo"); }
  void SetCursorTool(const std::string& key) override {
    calls.push_back("SetCursorTool " + key);
    frmMain::SetCursorTool(key);
  }
  std::vector<std::string> calls;
};

class MainWindowTest : public ::testing::Test {
 protected:
  // Fills the program's globals after main_ is constructed but before a test shows it, so the
  // window's constructor runs without them.
  void SetUp() override {
    ui::App().SetTitle(Start::kApplicationTitle);
    com::ComPtr<Resource> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    Start::Program().g_oResource = resource;
    Start::Program().g_oRegistry = std::make_shared<RegObject>();
    Start::Program().g_oRegistry->SetClassKey(win::HKEY_CURRENT_USER);
    Start::Program().g_oRegistry->SetSubKey(Start::kSettingsKey);
    Start::Program().g_sUrlOnlineHelp = "https://help.example/";
    Start::Program().g_sUrlDictionary = "https://dictionary.example/";
    Start::Program().g_sUrlSupport = "https://support.example/";
    Start::Program().g_sUrlTraining = "https://training.example/";
    Start::Program().g_sUrlELearning = "https://elearning.example/";
    Start::Program().g_sUrlDeveloper = "https://developer.example/";
  }
  // Runs while main_ and the scoped members still exist; the application is ended before the
  // globals it may use are reset.
  void TearDown() override {
    Start::TerminateApplication();
    Start::Reset();
  }

  // Loads and shows the main window.
  RecordingMain& Show() {
    main_->Show();
    return *main_;
  }

  // The order of these members matters: main_ comes last, so the window is made after the
  // registry, services and toolkit, and destroyed before them.
  win::testing::ScopedRegistryRoot root_;
  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  std::unique_ptr<RecordingMain> main_ = std::make_unique<RecordingMain>();
};

}  // namespace designer::testing
