// The symbol pages' dialog templates, group by group.
#pragma once

#include <vector>

#include "win/Resources.h"

namespace symbology {

std::vector<win::DialogTemplate> FillPageDialogs();
std::vector<win::DialogTemplate> MarkerPageDialogs();
std::vector<win::DialogTemplate> TextBackgroundPageDialogs();
std::vector<win::DialogTemplate> TextPageDialogs();

}  // namespace symbology
