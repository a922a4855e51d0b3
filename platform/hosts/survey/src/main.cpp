// corvane-survey: the survey host's command line (see hosts/survey/SurveyCommand.h). Where a
// display is present and the Qt display was built, the import's progress also shows in a window.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "hosts/survey/ImportProgress.h"
#include "hosts/survey/SurveyCommand.h"
#include "ui/Display.h"
#ifdef CORVANE_SURVEY_QT_DISPLAY
#include <optional>

#include "uiqt/QtDisplay.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  hosts::InstallInterruptHandler();
  const hosts::SurveyCommandIo io{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
#ifdef CORVANE_SURVEY_QT_DISPLAY
  std::optional<uiqt::QtDisplay> display;
  if (uiqt::QtDisplay::PersonDisplayPresent()) {
    display.emplace();
    ui::SetDisplay(&*display);
  }
  const int status = hosts::RunSurveyCommand(arguments, io);
  ui::SetDisplay(nullptr);
  return status;
#else
  return hosts::RunSurveyCommand(arguments, io);
#endif
}
