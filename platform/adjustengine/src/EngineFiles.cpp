/*
 * Fixes the four output paths once at construction; every write then opens its file, writes and
 * closes it again, so no handle stays open between calls.
 */
#include "EngineFiles.h"

#include <fstream>

#include "EngineError.h"

namespace adjustengine {

// The suffix is added to the whole name, so "net.log" gives "net.log.cg3" and the two logs never
// overwrite each other.
EngineFiles::EngineFiles(const EngineSettings& settings)
    : errorFile_(settings.workDirectory / settings.errorFileName),
      logFile_(settings.workDirectory / settings.logFileName),
      provisionalLogFile_(settings.workDirectory / (settings.logFileName + ".cg3")),
      varianceFile_(settings.workDirectory / settings.varianceFileName) {}

void EngineFiles::ClearErrors() const {
  std::ofstream file(errorFile_, std::ios::trunc);
  if (!file) throw EngineError("The error file " + errorFile_.string() + " cannot be written.");
}

// Appending keeps the earlier lines, and the temporary stream closes at the end of the statement,
// so the line is handed over before the call returns.
void EngineFiles::AppendError(const std::string& line) const {
  std::ofstream(errorFile_, std::ios::app) << line << '\n';
}

void EngineFiles::WriteProvisionalLog(const std::vector<std::string>& lines) const {
  std::ofstream file(provisionalLogFile_, std::ios::trunc);
  for (const std::string& line : lines) file << line << '\n';
}

void EngineFiles::WriteAdjustmentLog(const std::string& text) const {
  std::ofstream(logFile_, std::ios::trunc) << text;
}

void EngineFiles::WriteVarianceFile(const std::string& text) const {
  std::ofstream(varianceFile_, std::ios::trunc) << text;
}

}  // namespace adjustengine
