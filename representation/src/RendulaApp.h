// Rendula's application object and its attach and detach: the module start-up of the
// user-interface deliverables, then the tab image list the rule panel shares; the library's
// resources join the host's resource search from attach to detach.
#pragma once

#include "modulestartup/ModuleApp.h"
#include "win/ImageList.h"

namespace representation {

class CRendulaApp final : public symbology::CModuleApp {
 public:
  CRendulaApp();

  // As every user-interface library starts, then the tab images from bitmap 7001: 16 pixels
  // wide, growing by 32, white transparent.
  bool InitInstance() override;
  // Deletes the tab images, then ends as every user-interface library does.
  int ExitInstance() override;

  // The rule panel's tab images (0 before InitInstance and after ExitInstance).
  win::HIMAGELIST TabImages() const { return tabImages_; }

 private:
  win::HIMAGELIST tabImages_ = 0;
};

CRendulaApp& RendulaApp();

// The library's process attach: InitInstance, then the resources join the host's search; when
// InitInstance fails the application ends and the attach fails.
bool AttachRendula();
// The process detach: ExitInstance, then the resources leave the search.
void DetachRendula();

}  // namespace representation
