// The rule panel's pictures, as image lists of named pictures whose artwork a display draws: the
// tabs' (the global effects and each symbol layer kind) and the toolbar buttons'.
#pragma once

#include "ui/ImageList.h"
#include "ui/Toolbar.h"

namespace representation {

// The tab images, keyed by the panel's tab image numbers.
void FillRuleTabImages(ui::ImageList& images);
// One image per command button of the loaded toolbar, in the order of the buttons' image indexes.
void FillRuleToolbarImages(const ui::Toolbar& toolbar, ui::ImageList& images);

}  // namespace representation
