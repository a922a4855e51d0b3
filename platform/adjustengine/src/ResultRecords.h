// Writes an adjustment's results where the caller reads them: determined points into their
// station records (status 7, the components the dimension determines, M0 and cofactors; held
// components untouched), residuals, redundancy numbers, tests and relative ellipses into the
// result layout of each observation record, the counts, global values and entry lists into the
// statistics record; and the texts of the adjustment log and the variance file.
#pragma once

#include <string>

#include "NetworkAdjustment.h"
#include "QualityReport.h"
#include "adjustengine/Records.h"

namespace adjustengine {

void WriteResults(const Network& network, const NetworkAdjustment& adjustment,
                  const QualityReport& report, _STATION* stations, _OBSERVATION* element0,
                  _STATISTICS& statistics);

std::string AdjustmentLogText(const Network& network, const NetworkAdjustment& adjustment,
                              const QualityReport& report);
// M0 and the cofactors of the determined points.
std::string VarianceText(const Network& network, const QualityReport& report);

}  // namespace adjustengine
