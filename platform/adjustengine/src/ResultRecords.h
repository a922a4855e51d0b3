// Writes an adjustment's results where the caller reads them: determined points into their
// station records (status 7 and the components the dimension determines, held components
// untouched), residuals into the result layout of each observation record, the counts and
// global values into the statistics record; and the text of the adjustment log.
#pragma once

#include <string>

#include "NetworkAdjustment.h"
#include "adjustengine/Records.h"

namespace adjustengine {

void WriteResults(const Network& network, const NetworkAdjustment& adjustment, _STATION* stations,
                  _OBSERVATION* element0, _STATISTICS& statistics);

std::string AdjustmentLogText(const Network& network, const NetworkAdjustment& adjustment);

}  // namespace adjustengine
