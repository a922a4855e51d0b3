// Start: the program-wide variables through which every part of the designer reaches the shared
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

// Program-wide variables.
extern com::ComPtr<IUnknown> g_oResource;  // the string service, reached by member name
extern std::shared_ptr<RegObject> g_oRegistry;
extern std::shared_ptr<DatasetManager> g_oSchematicObjectMgr;
extern std::shared_ptr<IVxObjApp> g_oVXO;
extern com::ComPtr<IVxProject> g_oProject;
// The main window's command cache; only the main window uses it (mainwin/CommandWrapper.h).
extern std::shared_ptr<CommandWrapper> g_oCommandWrapper;
extern IMainWindow* g_frmMain;
extern com::ComPtr<IVxDatasetLock> g_oEditLock;
extern bool g_bEditLockHeld;
extern bool g_bLaunchWizard;
extern bool g_bCommandLine;
extern std::string g_sLogFile;
extern bool g_bLogEnabled;
extern bool g_bAltDrawStyle;
extern std::string g_sUrlHomePage;
extern std::string g_sUrlOnlineHelp;
extern std::string g_sUrlDictionary;
extern std::string g_sUrlSupport;
extern std::string g_sUrlTraining;
extern std::string g_sUrlELearning;
extern std::string g_sUrlDeveloper;

// Every variable back to its state before start-up, for tests.
void Reset();

}  // namespace Start
}  // namespace designer
