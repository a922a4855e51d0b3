// Start: the program-wide state through which every part of the designer reaches the shared
// objects, and the program's fixed names. The entry procedure, initialisation and shutdown that
// fill them are the main window's (mainwin/StartUp.h).
#pragma once

#include <memory>
#include <string>

#include "com/Guid.h"
#include "schematic/DatasetInterfaces.h"

namespace designer {

class CommandWrapper;
class IMainWindow;
class IVxObjApp;
class RegObject;
class DatasetManager;

namespace Start {

inline constexpr const char* kApplicationTitle = "Corvane Plexis Designer";
inline constexpr const char* kSettingsKey = "Software\\Ovra\\Plexis\\Designer";
inline constexpr const char* kHelpFile = "Plexdesk.chm";
inline constexpr const char* kExpectedCommandLine = "<geodatabase>\\<dataset_name>";
// The outside localized string class, tried before the program's own Resource.
inline constexpr GUID kResourceStringsClsid =
    com::GuidLiteral("{22EB8098-B9C5-4B00-BE52-CA606A4C5087}");

// The program-wide state through which every part of the designer reaches the shared objects;
// one instance, reached through Program().
struct ProgramState {
  com::ComPtr<IUnknown> g_oResource;  // the string service, reached by member name
  std::shared_ptr<RegObject> g_oRegistry;
  std::shared_ptr<DatasetManager> g_oSchematicObjectMgr;
  std::shared_ptr<IVxObjApp> g_oVXO;
  com::ComPtr<IVxProject> g_oProject;
  // The main window's command cache; only the main window uses it (mainwin/CommandWrapper.h).
  std::shared_ptr<CommandWrapper> g_oCommandWrapper;
  IMainWindow* g_frmMain = nullptr;
  com::ComPtr<IVxDatasetLock> g_oEditLock;
  bool g_bEditLockHeld = false;
  bool g_bLaunchWizard = false;
  bool g_bCommandLine = false;
  std::string g_sLogFile;
  bool g_bLogEnabled = false;
  bool g_bAltDrawStyle = false;
  std::string g_sUrlHomePage;
  std::string g_sUrlOnlineHelp;
  std::string g_sUrlDictionary;
  std::string g_sUrlSupport;
  std::string g_sUrlTraining;
  std::string g_sUrlELearning;
  std::string g_sUrlDeveloper;
};

ProgramState& Program();

// The program state back to what it was before start-up, for tests.
void Reset();

}  // namespace Start
}  // namespace designer
