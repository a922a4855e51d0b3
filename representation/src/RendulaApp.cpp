/*
 * Starts and ends the library around one application object. Attaching registers the resources,
 * starts the application and then joins the resource search; detaching ends the application before
 * leaving the search.
 */
#include "RendulaApp.h"

#include "rendula/RendulaResources.h"
#include "ui/ModuleState.h"
#include "win/Gdi.h"

namespace representation {
namespace {

constexpr int kTabImageWidth = 16;
constexpr int kTabImagesGrowBy = 32;

}  // namespace

CRendulaApp::CRendulaApp() : symbology::CModuleApp(kRendulaModule) {}

bool CRendulaApp::InitInstance() {
  const bool started = CModuleApp::InitInstance();
  // Loaded even when the base start fails; `AttachRendula` then calls `ExitInstance`, which frees
  // them.
  tabImages_ = win::ImageList_LoadBitmap(ResourceInstance(), kTabImagesBitmap, kTabImageWidth,
                                         kTabImagesGrowBy, win::RGB(255, 255, 255));
  return started;
}

int CRendulaApp::ExitInstance() {
  if (tabImages_) win::ImageList_Destroy(tabImages_);
  // Zeroed because `ExitInstance` can run twice, after a failed attach and again at detach.
  tabImages_ = 0;
  return CModuleApp::ExitInstance();
}

CRendulaApp& RendulaApp() {
  static CRendulaApp app;
  return app;
}

}  // namespace representation

symbology::CModuleApp& symbology::TheModuleApp() {
  return representation::RendulaApp();
}

namespace representation {

bool AttachRendula() {
  // Registered once, and before `InitInstance`, which loads its bitmap from these resources.
  static const bool registered = (RegisterRendulaResources(), true);
  (void)registered;
  CRendulaApp& app = RendulaApp();
  if (!app.InitInstance()) {
    app.ExitInstance();
    return false;
  }
  ui::AddResourceSearch(app.ResourceInstance());
  return true;
}

void DetachRendula() {
  CRendulaApp& app = RendulaApp();
  // Read before `ExitInstance`, so the removal does not depend on what that leaves behind.
  const win::HMODULE resources = app.ResourceInstance();
  app.ExitInstance();
  ui::RemoveResourceSearch(resources);
}

}  // namespace representation
