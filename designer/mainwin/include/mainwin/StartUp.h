// StartUp: the designer's entry procedure, initialisation and shutdown, which make and release
// the program-wide objects of foundation/Start.h and show the splash and main windows.
#pragma once

#include <string>

namespace designer::Start {

// How start-up ended.
enum class StartUp {
  Running,           // the main window is shown
  Failed,            // a failure was shown and the program has shut down
  DatasetNotOpened,  // the command-line dataset did not open; the program has shut down
};

// The entry procedure, with the process's command line (its arguments joined by blanks).
// When it returns Running, the program goes on with window messages until the main window
// unloads, which runs the shutdown.
StartUp Main(const std::string& commandLine);
// Why the last Main did not reach the main window, for the program to print; "" when it did.
const std::string& StartUpFailure();

void InitializeApplication();
void LoadWebLinks();
// Closes the project, releases the program-wide objects in their fixed order and unloads
// every window. A call made while one runs returns at once.
void TerminateApplication();

}  // namespace designer::Start
