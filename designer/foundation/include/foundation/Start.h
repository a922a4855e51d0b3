// Start: the designer's entry procedure, initialisation and shutdown, and the program-wide
// variables through which every part of the designer reaches the shared objects.
#pragma once

#include <memory>
#include <string>

#include "com/Guid.h"
#include "schematic/DatasetInterfaces.h"

namespace designer {

class CommandWrapper;
class RegObject;
class SchematicObjectMgr;
class VXO;
class frmMain;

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
extern std::shared_ptr<SchematicObjectMgr> g_oSchematicObjectMgr;
extern std::shared_ptr<VXO> g_oVXO;
extern com::ComPtr<IVxProject> g_oProject;
extern std::shared_ptr<CommandWrapper> g_oCommandWrapper;
extern frmMain* g_frmMain;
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

// How start-up ended.
enum class StartUp {
  Running,           // the main window is shown
  Failed,            // a failure was shown and the program has shut down
  DatasetNotOpened,  // the command-line dataset did not open; the program has shut down
};

// The entry procedure, with the process's command line (its arguments joined by blanks).
// When it returns Running, the program goes on with window messages until the main window
// unloads, which runs the shutdown.
StartUp Main(const std::string& commandLine);
// Why the last Main did not reach the main window, for the program to print; "" when it did.
const std::string& StartUpFailure();

void InitializeApplication();
void LoadWebLinks();
// Closes the project, releases the program-wide objects in their fixed order and unloads
// every window. A call made while one runs returns at once.
void TerminateApplication();

// Back to the state before Main, for tests.
void Reset();

}  // namespace Start
}  // namespace designer
