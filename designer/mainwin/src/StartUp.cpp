/*
 * Starts the designer and takes it down again, with the objects both sides use held in Program().
 * Main creates the string service, shows the splash, calls InitializeApplication, opens a dataset
 * given on the command line and then shows the main window. A start that fails ends in
 * TerminateApplication, which also runs when the main window unloads. The failure's text is kept
 * outside Program(), so StartUpFailure can still give it afterwards.
 */
#include "mainwin/StartUp.h"

#include <algorithm>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/RegObject.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "foundation/VerifyOnSaveSetting.h"
#include "foundation/VexloUtilsExt.h"
#include "gdb/ServerPassword.h"
#include "mainwin/CommandWrapper.h"
#include "mainwin/VXO.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmSplash.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/PasswordPrompt.h"

namespace designer::Start {

namespace {

// The machine value that stands for a missing one while the links are read.
constexpr const char* kMissingLink = "{does not exist}";
constexpr const char* kOnlineHelpBase = "https://help.ovra.com/plexis/";

// True while TerminateApplication runs. Unloading the main window there calls it again from
// Form_Unload, and the flag turns that nested call into nothing.
bool terminating = false;
std::string startUpFailure;

void CreateStringService() {
  Program().g_oResource.Reset();
  CoCreateInstance(kResourceStringsClsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::kIid,
                   Program().g_oResource.ReleaseAndGetVoidAddress());
  // The result code is not looked at: the pointer, emptied above, tells whether the registered
  // component came up. If it did not, the program's own Resource serves instead.
  if (Program().g_oResource) return;
  com::ComPtr<Resource> own;
  com::ThrowIfFailed(com::MakeObject(&own));
  Program().g_oResource = own;
}

// The text is stored before anything is shown, and each window step ignores its own failures, so
// Main always gets on to TerminateApplication.
void ReportStartupFailure(const std::string& description, const std::string& commandLine) {
  startUpFailure = description;
  IgnoringFailures("unloading the splash",
                   [] { ui::App().DefaultInstance<frmSplash>().ImmediateUnload(); });
  IgnoringFailures("reporting the start-up failure", [&] {
    if (Program().g_bCommandLine) {
      ui::MsgBox(ResolveResString(13053, {com::Variant("#1"), com::Variant(description),
                                          com::Variant("#2"), com::Variant(commandLine),
                                          com::Variant("#3"), com::Variant(kExpectedCommandLine)}),
                 ui::vbCritical | ui::vbOKOnly, GetResString(13051));
    } else {
      ui::MsgBox(description, ui::vbCritical | ui::vbOKOnly,
                 ResolveResString(13054, {com::Variant("#1"), com::Variant(ui::App().Title())}));
    }
  });
}

// A stored "Verify On Save" that is no Boolean counts as missing, so that a damaged setting
// cannot keep the designer from starting.
void ReadVerifyOnSave() {
  Program().g_oRegistry->SetValueName(kVerifyOnSaveValue);
  // The manager's present value is the default, so a missing entry changes nothing.
  Program().g_oRegistry->SetDefault(com::Variant(Program().g_oSchematicObjectMgr->VerifyOnSave()));
  com::Variant stored = Program().g_oRegistry->Value();
  try {
    Program().g_oSchematicObjectMgr->SetVerifyOnSave(com::ToBool(stored));
  } catch (const com::ComError&) {
  }
}

}  // namespace

StartUp Main(const std::string& commandLine) {
  ui::App().SetTitle(kApplicationTitle);
  // A command line of blanks alone counts as none. The flag is set before any window exists
  // because frmMain's Form_Load and ReportStartupFailure read it.
  Program().g_bCommandLine = !Utilitaires::Trim(commandLine).empty();
  startUpFailure.clear();
  try {
    CreateStringService();
    ui::App().DefaultInstance<frmSplash>().Show(ui::vbModeless);
    InitializeApplication();
    // g_frmMain is still null here, so project events raised by the opening skip the main window.
    // Its Form_Load calls RefreshCmbAlgo itself to make up for that.
    if (Program().g_bCommandLine && !Program().g_oSchematicObjectMgr->OpenDataset(commandLine)) {
      // Nothing may have been shown (a file that is no geodatabase is not found at all).
      startUpFailure = Program().g_oSchematicObjectMgr->DatasetNotFoundReason();
      if (startUpFailure.empty())
        startUpFailure = "The schematic dataset '" + commandLine + "' was not opened";
      // The reason is copied out above because this call releases the manager it is read from.
      TerminateApplication();
      return StartUp::DatasetNotOpened;
    }
    ui::App().DefaultInstance<frmMain>().Show(ui::vbModeless);
    return StartUp::Running;
  } catch (const com::ComError& e) {
    ReportStartupFailure(e.Description(), commandLine);
  } catch (const std::exception& e) {
    ReportStartupFailure(e.what(), commandLine);
  }
  // Reached only from the handlers above, possibly with just some of the shared objects made;
  // resetting the ones that are still null does no harm.
  TerminateApplication();
  return StartUp::Failed;
}

const std::string& StartUpFailure() {
  return startUpFailure;
}

// The order matters: the registry object and the manager must exist before ReadVerifyOnSave, and
// the registry object before LoadWebLinks. A failing step throws and leaves the clean-up to Main.
void InitializeApplication() {
  // A server geodatabase whose login has no password in PGPASSWORD or the password file asks the
  // person for it, as desktop database programs do, saying when the server refused the last
  // answer; one that logs in serves the program's further connections as that login.
  gdb::SetServerPasswordSource([](const std::string& whom, const std::string& refused) {
    return ui::AskPassword(ui::App().Title(), (refused.empty() ? "" : refused + "\n") +
                                                  "The password to log in to " + whom + ":");
  });
  Program().g_bAltDrawStyle = false;
  Program().g_frmMain = nullptr;
  frmVXTree::RegisterAsProjectEditor();

  // One object serves all settings and remembers its key, value name and default, so a reader sets
  // the name and default before each Value call.
  Program().g_oRegistry = std::make_shared<RegObject>();
  Program().g_oRegistry->SetClassKey(win::HKEY_CURRENT_USER);
  Program().g_oRegistry->SetSubKey(kSettingsKey);
  Program().g_oRegistry->SetValueType(win::REG_SZ);

  Program().g_oSchematicObjectMgr = SchematicObjectMgr::Create();
  ReadVerifyOnSave();

  // The VXO constructor creates the project and stores it in g_oProject, which the help file calls
  // below use.
  Program().g_oVXO = std::make_shared<VXO>();
  CreateCommandWrapper();

  com::ThrowIfFailed(Program().g_oProject->SetHelpFile(kHelpFile));
  com::Bstr helpPath;
  com::ThrowIfFailed(Program().g_oProject->HelpFile(&helpPath));
  ui::App().SetHelpFile(helpPath.str());

  LoadWebLinks();
}

// Gives each link the machine's registry value or, failing that, its built-in address. For major 3
// and minor 1 the version part is "3.1/", added only to the built-in help address; a stored one is
// used as it stands.
void LoadWebLinks() {
  if (!Program().g_oRegistry) return;
  const std::string version =
      std::to_string(ui::App().Major()) + "." + std::to_string(ui::App().Minor()) + "/";
  const struct {
    std::string* variable;
    const char* valueName;
    std::string builtIn;
  } links[] = {
      {&Program().g_sUrlHomePage, "URL Home Page", "https://www.ovra.com/"},
      {&Program().g_sUrlOnlineHelp, "URL Online Help", kOnlineHelpBase + version},
      {&Program().g_sUrlDictionary, "URL Dictionary", "https://support.ovra.com/dictionary/"},
      {&Program().g_sUrlSupport, "URL Support", "https://support.ovra.com/"},
      {&Program().g_sUrlTraining, "URL Training", "https://training.ovra.com/"},
      {&Program().g_sUrlELearning, "URL E-Learning", "https://elearning.ovra.com/"},
      {&Program().g_sUrlDeveloper, "URL Developer", "https://developer.ovra.com/"},
  };
  Program().g_oRegistry->SetClassKey(win::HKEY_LOCAL_MACHINE);
  Program().g_oRegistry->SetDefault(com::Variant(kMissingLink));
  for (const auto& link : links) {
    Program().g_oRegistry->SetValueName(link.valueName);
    // Starting from the marker makes a failed read count as a missing value. A stored empty text
    // differs from the marker and is kept.
    std::string text = kMissingLink;
    IgnoringFailures("reading a web link",
                     [&] { text = com::ToText(Program().g_oRegistry->Value()); });
    *link.variable = text == kMissingLink ? link.builtIn : text;
  }
  // Window placement is read and stored later through this same object, so it must point at the
  // user's settings again.
  Program().g_oRegistry->SetClassKey(win::HKEY_CURRENT_USER);
}

void TerminateApplication() {
  if (terminating) return;
  terminating = true;
  // Comes before the resets because VXO's closing handler may still save through the manager and
  // give back the edit lock.
  IgnoringFailures("closing the project", [] { VexloUtilsExt::CloseProject(); });

  Program().g_oResource.Reset();
  Program().g_frmMain = nullptr;
  // From here on a main window unloaded by the loop below stores no placement; one closed by the
  // user has stored it before calling this function.
  Program().g_oRegistry.reset();
  Program().g_oCommandWrapper.reset();
  Program().g_oProject.Reset();
  Program().g_oVXO.reset();
  Program().g_oEditLock.Reset();
  Program().g_oSchematicObjectMgr.reset();
  gdb::SetServerPasswordSource({});

  // A copy, since unloading changes the application's own list. Its pointers are only compared
  // with the live list until they are known to be still there.
  const std::vector<ui::Form*> loaded = ui::App().Forms();
  for (ui::Form* form : loaded) {
    // Unloading one window may have unloaded or released another meanwhile.
    const std::vector<ui::Form*>& now = ui::App().Forms();
    if (std::find(now.begin(), now.end(), form) == now.end()) continue;
    IgnoringFailures("unloading a window", [form] { form->Unload(); });
  }
  terminating = false;
}

}  // namespace designer::Start
