// The site a frame gives the property pages it hosts when it asks them for their state itself:
// it takes no status changes, names no container and translates no keys.
#pragma once

#include "com/ComPtr.h"
#include "ui/PageInterfaces.h"

namespace ui {

com::ComPtr<IPropertyPageSite> MakePassivePageSite();

}  // namespace ui
