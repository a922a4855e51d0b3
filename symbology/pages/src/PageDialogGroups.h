// The symbol pages' dialog templates, group by group, and the pictures their controls show.
#pragma once

#include <vector>

#include "win/Resources.h"

namespace symbology {

std::vector<win::DialogTemplate> ChartPageDialogs();
std::vector<win::DialogTemplate> FillPageDialogs();
std::vector<win::DialogTemplate> LinePageDialogs();
std::vector<win::DialogTemplate> MarkerPageDialogs();
std::vector<win::DialogTemplate> TextBackgroundPageDialogs();
std::vector<win::DialogTemplate> TextPageDialogs();

// The pictures of the line pages' controls.
std::vector<win::BitmapResource> LinePageBitmaps();
// The pictures of the callout pages' style radios.
std::vector<win::BitmapResource> CalloutPictures();
// The pictures beside the chart pages' orientation radios.
std::vector<win::BitmapResource> ChartPictures();

}  // namespace symbology
