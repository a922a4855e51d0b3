// EngineFiles: the files the engine writes into the work directory of the settings: the error
// file (one line per refusal or failure, emptied by Initialize), the log of the provisional
// coordinates (the log file name with ".cg3" appended), the adjustment log and the variance
// file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "NetworkInput.h"

namespace adjustengine {

class EngineFiles {
 public:
  explicit EngineFiles(const EngineSettings& settings);

  // Throws EngineError when the error file cannot be written.
  void ClearErrors() const;
  void AppendError(const std::string& line) const;
  void WriteProvisionalLog(const std::vector<std::string>& lines) const;
  void WriteAdjustmentLog(const std::string& text) const;
  void WriteVarianceFile(const std::string& text) const;

 private:
  std::filesystem::path errorFile_;
  std::filesystem::path logFile_;
  std::filesystem::path provisionalLogFile_;
  std::filesystem::path varianceFile_;
};

}  // namespace adjustengine
