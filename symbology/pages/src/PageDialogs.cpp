/*
 * Gathers the page groups' dialog templates and pictures into one resource set and registers it
 * under the given module name.
 */
#include "PageDialogGroups.h"
#include "symbology/pages/PageResources.h"

namespace symbology {

void RegisterPageDialogs(const std::string& module) {
  win::ModuleResources resources;
  for (auto group : {&ChartPageDialogs, &FillPageDialogs, &LinePageDialogs, &MarkerPageDialogs,
                     &TextBackgroundPageDialogs, &TextPageDialogs})
    for (win::DialogTemplate& dialog : group()) resources.dialogs.push_back(std::move(dialog));
  // This assignment replaces the whole list, so it has to come before the loop that appends the
  // callout and chart pictures.
  resources.bitmaps = LinePageBitmaps();
  for (auto pictures : {&CalloutPictures, &ChartPictures})
    for (win::BitmapResource& picture : pictures()) resources.bitmaps.push_back(std::move(picture));
  win::RegisterResources(module, 0, resources);
}

}  // namespace symbology
