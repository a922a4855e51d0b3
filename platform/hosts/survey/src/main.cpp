// corvane-survey: the survey host's command line (see hosts/survey/SurveyCommand.h). Where a
// display is present and the Qt display was built, the import's progress also shows in a window.
#include <malloc.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "hosts/survey/ImportProgress.h"
#include "hosts/survey/SurveyCommand.h"
#include "ui/DisplayLoss.h"
#include "ui/PersonDisplay.h"

int main(int argc, char** argv) {
  // An import makes and lets go of millions of small objects: the heap keeps what is freed at
  // its top for the next ones rather than giving it back and faulting it in again, and grows in
  // large steps. A command that ends with the import holds its peak either way.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 64 << 20);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  hosts::InstallInterruptHandler();
  const hosts::SurveyCommandIo io{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1};
  // A display that goes away under an import cancels it, which then takes back what it wrote.
  ui::SetRunOnWhenDisplayGoes(true);
  const std::unique_ptr<ui::Display> display = ui::PersonDisplay(false);
  ui::ScopedDisplay shown(display.get());
  return hosts::RunSurveyCommand(arguments, io);
}
