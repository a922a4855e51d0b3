/*
 * Runs the program's start-up and shutdown against a recording dataset manager and checks what is
 * left behind: the globals in Start::Program(), the forms still listed and the message boxes
 * recorded. The fixture hands the manager in through a factory, so a test decides beforehand
 * whether opening a dataset fails and what it answers. Settings go to a scoped registry root, and
 * the clock and the language come from scoped services. The rest of the state is global, so SetUp
 * and TearDown reset it, and tests that loop over cases call the pair themselves to give each case
 * a fresh program.
 */
#include "foundation/Start.h"
#include "mainwin/StartUp.h"

#include <gtest/gtest.h>

#include "ResourceStrings.h"
#include "com/ClassDeclaration.h"
#include "com/ComError.h"
#include "foundation/RegObject.h"
#include "mainwin/VXO.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmSplash.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace designer {
namespace {

// A dataset manager that records what it was asked to open and answers as told.
class OpeningManager : public SchematicObjectMgr {
 public:
  // The request is noted before anything is thrown, so a failing one is listed as well. A failure
  // that is set wins over the answer in opens.
  bool OpenDataset(const std::string& name) override {
    requests.push_back(name);
    if (failure) throw *failure;
    return opens;
  }
  std::vector<std::string> requests;
  std::optional<com::ComError> failure;
  bool opens = false;
};

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    Start::Reset();
    // With the string class revoked the program falls back to its built-in English texts, which
    // are the ones the tests compare with.
    com::RevokeClass(ResourceStrings::kClsid);
    // The factory reads failure_ and opens_ when the program asks for its manager, so a test must
    // set them before Start::Main. The fixture keeps a share of its own in manager_, so the
    // requests can still be read after shutdown has released the program's share.
    SchematicObjectMgr::SetFactory([this] {
      manager_ = std::make_shared<OpeningManager>();
      manager_->failure = failure_;
      manager_->opens = opens_;
      return manager_;
    });
  }
  void TearDown() override {
    Start::TerminateApplication();
    // The factory captures this fixture and must not outlive it.
    SchematicObjectMgr::SetFactory({});
    // Gives back the registration that SetUp took away, for the tests that run later in the same
    // process.
    com::RegisterClass(com::ClassInfoOf<ResourceStrings>());
    com::testing::ResetCreationFailures();
    Start::Reset();
    ui::App().Reset();
  }

  void SetSetting(win::HKEY hive, const std::string& name, const std::string& value) {
    win::RegistryKey::Create(hive, Start::kSettingsKey).SetString(name, value);
  }

  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  // Lives as long as the fixture, not as long as one case: a setting written in one pass of a loop
  // is still there in the next unless the test removes it.
  win::testing::ScopedRegistryRoot root_;
  win::testing::ScopedServices services_;
  std::shared_ptr<OpeningManager> manager_;
  std::optional<com::ComError> failure_;
  bool opens_ = false;
};

// A command line of blanks counts as none: three spaces start the program normally and leave
// g_bCommandLine false. With a path, the manager's answer of false makes Main return
// DatasetNotOpened.
TEST_F(StartTest, the_command_line_decides_whether_a_dataset_is_opened) {
  struct Case {
    const char* commandLine;
    bool commandLineSet;
    Start::StartUp result;
  } cases[] = {
      {"", false, Start::StartUp::Running},
      {"   ", false, Start::StartUp::Running},
      {" C:\\Data\\Net.gdb\\Network ", true, Start::StartUp::DatasetNotOpened},
  };
  for (const Case& c : cases) {
    // GoogleTest has already run SetUp once and will run TearDown once more after the body. Both
    // just put the global state back, so running them again for each case does no harm.
    SetUp();
    // The clock stands still: the splash is always shown for less than its minimum time.
    services_->monotonicSeconds = [] { return 100.0; };
    EXPECT_EQ(Start::Main(c.commandLine), c.result) << c.commandLine;
    EXPECT_EQ(Start::Program().g_bCommandLine, c.commandLineSet) << c.commandLine;
    ASSERT_TRUE(manager_);
    if (c.commandLineSet) {
      // Passed on untrimmed.
      EXPECT_EQ(manager_->requests, std::vector<std::string>{c.commandLine});
      // Shut down without a message of its own.
      EXPECT_TRUE(Boxes().empty());
      EXPECT_FALSE(Start::Program().g_oResource);
      // Only the splash is left, keeping its minimum display time: the process ends at once.
      for (const ui::Form* form : ui::App().Forms()) EXPECT_EQ(form->Name(), "frmSplash");
    } else {
      EXPECT_TRUE(manager_->requests.empty()) << c.commandLine;
      ASSERT_TRUE(Start::Program().g_frmMain);
      EXPECT_EQ(Start::Program().g_frmMain->Window().Caption(), "Corvane Plexis Designer");
      EXPECT_TRUE(Start::Program().g_oCommandWrapper);
      // The main window's load unloaded the splash, which waits for its minimum display time.
      auto* splash = dynamic_cast<frmSplash*>(ui::App().FindForm("frmSplash"));
      ASSERT_TRUE(splash);
      EXPECT_TRUE(splash->tmrUnloadMe.Enabled());
    }
    TearDown();
  }
}

TEST_F(StartTest, a_failure_while_opening_shows_13053_and_ends_the_program) {
  failure_ =
      com::ComError(E_FAIL, "The dataset could not be read.", "SchematicObjectMgr.OpenDataset");
  EXPECT_EQ(Start::Main("C:\\Data\\Net.gdb\\Network"), Start::StartUp::Failed);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to edit the schematic project");
  // The prompt is built from three parts: the error's own description, the command line that was
  // being opened, and the form a command line should have.
  EXPECT_EQ(Boxes()[0].prompt,
            "The dataset could not be read.\r\n\r\n"
            "Error opening 'C:\\Data\\Net.gdb\\Network'\r\n\r\n"
            "Command line argument should be in the form: <geodatabase>\\<dataset_name>");
  EXPECT_EQ(Boxes()[0].icon, ui::vbCritical);
  EXPECT_EQ(Boxes()[0].buttons, ui::vbOKOnly);
  EXPECT_FALSE(Start::Program().g_oSchematicObjectMgr);
  EXPECT_TRUE(ui::App().Forms().empty());
}

TEST_F(StartTest, a_failure_without_command_line_names_the_program) {
  // Makes the creation of the project object fail, so start-up breaks off with no dataset
  // involved. The title then speaks of starting the program, where a failure with a command line
  // speaks of editing the project.
  com::testing::FailCreation(VXO::kVxProjectClsid, E_FAIL);
  EXPECT_EQ(Start::Main(""), Start::StartUp::Failed);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to start Corvane Plexis Designer");
  EXPECT_EQ(Boxes()[0].icon, ui::vbCritical);
  EXPECT_TRUE(ui::App().Forms().empty());
}

TEST_F(StartTest, verify_on_save_is_read_as_a_boolean_and_missing_means_on) {
  struct Case {
    // Without a value here nothing is written to the registry, which differs from storing an empty
    // text.
    std::optional<std::string> stored;
    bool verifyOnSave;
  } cases[] = {
      {"0", false},
      {"1", true},
      {std::nullopt, true},
      {"-1", true},
      {"False", false},
      // Not convertible: treated as missing rather than stopping the start-up.
      {"abc", true},
      {"", true},
  };
  for (const Case& c : cases) {
    SetUp();
    // The registry root is shared by the cases. Without this the missing case would still find the
    // "1" stored by the case before it.
    win::RegDeleteTree(win::HKEY_CURRENT_USER, Start::kSettingsKey);
    if (c.stored) SetSetting(win::HKEY_CURRENT_USER, "Verify On Save", *c.stored);
    EXPECT_EQ(Start::Main(""), Start::StartUp::Running) << c.stored.value_or("(missing)");
    EXPECT_EQ(Start::Program().g_oSchematicObjectMgr->VerifyOnSave(), c.verifyOnSave)
        << c.stored.value_or("(missing)");
    TearDown();
  }
}

TEST_F(StartTest, web_links_fall_back_to_their_built_in_addresses) {
  // This text is also the default that the links are read with, so a stored value equal to it
  // cannot be told from a missing one and the built-in address is used. The support link below has
  // a real value and keeps it; the other two are not stored at all.
  SetSetting(win::HKEY_LOCAL_MACHINE, "URL Home Page", "{does not exist}");
  SetSetting(win::HKEY_LOCAL_MACHINE, "URL Support", "https://support.example/");
  ASSERT_EQ(Start::Main(""), Start::StartUp::Running);
  EXPECT_EQ(Start::Program().g_sUrlHomePage, "https://www.ovra.com/");
  EXPECT_EQ(Start::Program().g_sUrlSupport, "https://support.example/");
  EXPECT_EQ(Start::Program().g_sUrlOnlineHelp, "https://help.ovra.com/plexis/1.0/");
  EXPECT_EQ(Start::Program().g_sUrlDeveloper, "https://developer.ovra.com/");
  EXPECT_EQ(Start::Program().g_oRegistry->ClassKey(), win::HKEY_CURRENT_USER);
  // The main window's Load reads settings of its own after the links: read the links alone.
  Start::LoadWebLinks();
  // The links are found under HKEY_LOCAL_MACHINE, yet the shared registry object must point to the
  // user's hive again afterwards, because later reads go through the same object.
  EXPECT_EQ(Start::Program().g_oRegistry->ClassKey(), win::HKEY_CURRENT_USER);
  EXPECT_EQ(Start::Program().g_oRegistry->Default(), com::Variant("{does not exist}"));
}

TEST_F(StartTest, shutdown_releases_everything_and_unloads_every_window_once) {
  ASSERT_EQ(Start::Main(""), Start::StartUp::Running);
  // A window whose unloading reaches the shutdown again, as the main window's does.
  ui::Form other("frmOther");
  int unloads = 0;
  other.OnUnload = [&](int16_t&) {
    ++unloads;
    Start::TerminateApplication();
  };
  other.Show();
  Start::TerminateApplication();
  // The handler calls the shutdown while the first call is still unloading windows. A count of 1
  // shows that the nested call does not unload this window again.
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(ui::App().Forms().empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(Start::Program().g_oResource);
  EXPECT_FALSE(Start::Program().g_oRegistry);
  EXPECT_FALSE(Start::Program().g_oProject);
  EXPECT_FALSE(Start::Program().g_oVXO);
  EXPECT_FALSE(Start::Program().g_oSchematicObjectMgr);
  EXPECT_FALSE(Start::Program().g_frmMain);
}

TEST_F(StartTest, the_outside_string_class_serves_when_it_can_be_created) {
  // The #1 in the text is replaced by the program's name, which gives the title expected in the
  // first case.
  win::RegisterSatelliteTable(ResourceStrings::kSatellite, 1031,
                              {{13054, "#1 kann nicht starten"}});
  services_->uiLanguage = 1031;
  struct Case {
    bool registered;
    const char* title;
  } cases[] = {
      {true, "Corvane Plexis Designer kann nicht starten"},
      {false, "Unable to start Corvane Plexis Designer"},
  };
  for (const Case& c : cases) {
    SetUp();
    // This has to follow SetUp, which has just revoked the class. In the second case it stays
    // revoked, and the title is English although the language is still 1031.
    if (c.registered) com::RegisterClass(com::ClassInfoOf<ResourceStrings>());
    com::testing::FailCreation(VXO::kVxProjectClsid, E_FAIL);
    EXPECT_EQ(Start::Main(""), Start::StartUp::Failed);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, c.title);
    TearDown();
  }
}

TEST_F(StartTest, the_program_runs_until_its_main_window_closes) {
  ASSERT_EQ(Start::Main(""), Start::StartUp::Running);
  // By the time the pump returns, closing the main window has led through the whole shutdown: no
  // form is listed, the resource object is gone and no message was shown.
  EXPECT_TRUE(ui::Pump().Run(ui::App().DefaultInstance<frmMain>()));
  EXPECT_TRUE(ui::App().Forms().empty());
  EXPECT_FALSE(Start::Program().g_oResource);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer
