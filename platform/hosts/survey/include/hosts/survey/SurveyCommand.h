// The survey command of the host stand-in: `import <field file> <geodatabase> [options]` finds
// the field data converters by their component category, picks the one whose DefaultExtension
// is the file's, and imports the file through it into a survey of a survey dataset of the
// geodatabase (a GeoPackage, made when missing), all in one transaction: a failed or cancelled
// import leaves the geodatabase as it was. It prints a summary of what it did.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "surveycore/CancelTracker.h"

namespace hosts {

// The command's exit statuses (the BSD sysexits where one fits, 130 as after Ctrl-C).
enum SurveyCommandExit : int {
  kExitImported = 0,
  kExitImportFailed = 1,
  kExitUsage = 64,
  kExitNoFieldFile = 66,
  kExitNoConverter = 69,
  kExitGeodatabaseNotWritable = 73,
  kExitCancelled = 130,
};

struct SurveyCommandIo {
  std::ostream& out;
  std::ostream& err;
  // Whether `err` is a terminal (the progress is redrawn in place on one line).
  bool errIsTerminal = false;
  // The tracker the import is handed; null: the host's own (Ctrl-C, the progress window).
  ITrackCancel* tracker = nullptr;
};

// Runs the command of `arguments` (the program's name not included); its exit status.
int RunSurveyCommand(const std::vector<std::string>& arguments, const SurveyCommandIo& io);

}  // namespace hosts
