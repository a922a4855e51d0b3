#include "foundation/Start.h"

#include "foundation/DatasetManager.h"
#include "foundation/IVxObjApp.h"
#include "foundation/RegObject.h"

namespace designer::Start {

com::ComPtr<IUnknown> g_oResource;
std::shared_ptr<RegObject> g_oRegistry;
std::shared_ptr<DatasetManager> g_oSchematicObjectMgr;
std::shared_ptr<IVxObjApp> g_oVXO;
com::ComPtr<IVxProject> g_oProject;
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

void Reset() {
  g_oResource.Reset();
  g_oRegistry.reset();
  g_oSchematicObjectMgr.reset();
  g_oVXO.reset();
  g_oProject.Reset();
  g_oCommandWrapper.reset();
  g_frmMain = nullptr;
  g_oEditLock.Reset();
  g_bEditLockHeld = false;
  g_bLaunchWizard = false;
  g_bCommandLine = false;
  g_sLogFile.clear();
  g_bLogEnabled = false;
  g_bAltDrawStyle = false;
  for (std::string* url : {&g_sUrlHomePage, &g_sUrlOnlineHelp, &g_sUrlDictionary, &g_sUrlSupport,
                           &g_sUrlTraining, &g_sUrlELearning, &g_sUrlDeveloper})
    url->clear();
}

}  // namespace designer::Start
