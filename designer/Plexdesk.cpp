// Plexdesk: the schematic dataset designer's program. Where a display is present (DISPLAY or
// WAYLAND_DISPLAY) and the Qt display was built, its windows open there and wait for the person;
// with --headless, or without a display, it runs headless. Either way every message box (title,
// text and the answer taken) and every window it shows are printed in the toolkit's text
// rendering. Message boxes take their answers from the file PLEXDESK_ANSWERS names, one a
// line (OK, Cancel, Abort, Retry, Ignore, Yes or No; "#" starts a comment); a box nothing
// answers closes as by Escape.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "AnswersFile.h"
#include "com/ComError.h"
#include "foundation/Start.h"
#include "mainwin/StartUp.h"
#include "mainwin/VXO.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmSplash.h"
#include "schematic/Components.h"
#include "ui/Application.h"
#include "ui/Display.h"
#include "ui/EndRequest.h"
#include "ui/MessageBox.h"
#include "ui/MessagePump.h"
#include "ui/PersonDisplay.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowText.h"
#include "ui/WindowTextWriter.h"
#include "win/EndSignals.h"

namespace {

// The program's version information.
constexpr const char* kLegalCopyright = "Copyright \u00A9 2026 Ovra. All rights reserved.";
constexpr const char* kAnswersVariable = "PLEXDESK_ANSWERS";
constexpr int kExitUsage = 64;

// What --help prints; the exit statuses are those main and Run return.
void PrintUsage(std::ostream& out) {
  out << "Usage: Plexdesk [--headless] [\"" << designer::Start::kExpectedCommandLine << "\"]\n"
      << "       Plexdesk --help\n"
      << "\n"
      << "The schematic dataset designer. With a dataset argument it opens that schematic dataset\n"
      << "of the geodatabase file; the file and the dataset name are joined by a backslash\n"
      << "(network.gdb\\Feeders), so quote the argument in a shell: \"network.gdb\\Feeders\".\n"
      << "A geodatabase on a PostgreSQL server is named by its connection text, its URI, or by\n"
      << "a connection file (.sde) holding its entries one a line:\n"
      << "  \"HOST=db.office;PORT=5432;DATABASE=gis;USER=ann;SCHEMA=network\\Feeders\"\n"
      << "  \"postgresql://ann@db.office:5432/gis\\Feeders\"\n"
      << "  \"office.sde\\Feeders\"\n"
      << "A geodatabase file whose name holds \"=\" is named as a path: \"./a=b.gdb\\Feeders\".\n"
      << "None holds a password: it comes from PGPASSWORD or the password file, else a\n"
      << "window asks for it (kept for the run only, never stored).\n"
      << "Where a display is present (DISPLAY or WAYLAND_DISPLAY) the windows open there and wait\n"
      << "for you; otherwise it runs headless. Either way each window and message box it shows is\n"
      << "printed to standard output.\n"
      << "\n"
      << "Options:\n"
      << "  --headless  run without windows on the display, even where one is present\n"
      << "  --help      print this text and exit\n"
      << "\n"
      << "Environment:\n"
      << "  " << kAnswersVariable
      << "  a file of message box answers, one a line (OK, Cancel, Abort, Retry,\n"
      << "                    Ignore, Yes, No; # starts a comment); a box nothing answers closes\n"
      << "                    as by Escape\n"
      << "  PGPASSWORD        the password of a server's login, else the password file:\n"
      << "  PGPASSFILE        that file, else ~/.pgpass (host:port:database:user:password)\n"
      << "\n"
      << "Exit status:\n"
      << "  0   the main window closed (or --help)\n"
      << "  1   start-up failed (the reason is printed on standard error)\n"
      << "  2   the dataset argument did not open (the reason is printed on standard error)\n"
      << "  " << kExitUsage
      << "  more than one dataset argument, or the answers file cannot be read or holds an\n"
      << "      unknown answer\n";
}

// Queues the answers of the file; false (with a message) when it cannot be read.
bool QueueAnswers(const char* path) {
  const designer::AnswersFile read = designer::ReadAnswersFile(path);
  if (!read.error.empty()) {
    std::cerr << "Plexdesk: " << read.error << "\n";
    return false;
  }
  for (const int16_t answer : read.answers) ui::Script().QueueMessageBoxAnswer(answer);
  return true;
}

void PrintWindow(const ui::Form& form) {
  std::cout << "[window]\n" << ui::WindowText(form);
}

// Prints the message boxes recorded from `first` on; returns the count printed up to.
size_t PrintMessageBoxes(size_t first) {
  const auto& boxes = ui::Records().messageBoxes;
  for (size_t i = first; i < boxes.size(); ++i) {
    const ui::MessageBoxRecord& box = boxes[i];
    const char* answer = designer::AnswerName(box.answer);
    std::cout << "[message box] title=" << ui::WindowTextWriter::Quote(box.title)
              << " text=" << ui::WindowTextWriter::Quote(box.prompt) << " answer=" << answer
              << (box.answered ? "" : " (closed as by Escape)") << "\n";
  }
  return boxes.size();
}

// Prints the windows the run left unanswered and closed as by Escape.
void PrintUnansweredWindows() {
  for (const std::string& name : ui::Records().unansweredForms)
    std::cout << "[window] " << name << " (closed as by Escape)\n";
}

// The schematic library comes with the program: its builders, rule types and layout algorithms
// are registered at the first start on a machine. Without them the designer still starts.
void RegisterSchematicComponents() {
  try {
    schematic::RegisterComponents();
  } catch (const com::ComError& e) {
    std::cerr << "Plexdesk: cannot register the schematic components: " << e.Description() << "\n";
  }
}

// Starts the program, runs it until its main window closes and returns the exit status.
int Run(const std::string& commandLine) {
  using designer::Start::StartUp;
  const StartUp startUp = designer::Start::Main(commandLine);
  PrintWindow(ui::App().DefaultInstance<designer::frmSplash>());
  const size_t printed = PrintMessageBoxes(0);
  // A program that could not open what it was asked to open does not report success, and
  // says why where a script or a person reading its output will look.
  if (startUp != StartUp::Running) {
    PrintUnansweredWindows();
    std::cerr << "Plexdesk: " << designer::Start::StartUpFailure() << "\n";
    return startUp == StartUp::Failed ? 1 : 2;
  }

  designer::frmMain& mainWindow = ui::App().DefaultInstance<designer::frmMain>();
  PrintWindow(mainWindow);
  ui::Pump().Run(mainWindow);
  PrintMessageBoxes(printed);
  PrintUnansweredWindows();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ui::App().SetLegalCopyright(kLegalCopyright);
  std::string commandLine;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help") {
      PrintUsage(std::cout);
      return 0;
    }
    if (std::string(argv[i]) == "--headless") {
      headless = true;
      continue;
    }
    // A path with blanks comes quoted as one argument; several would name no one dataset.
    if (!commandLine.empty()) {
      std::cerr << "Plexdesk: one dataset argument at most\n\n";
      PrintUsage(std::cerr);
      return kExitUsage;
    }
    commandLine = argv[i];
  }
  if (const char* answers = std::getenv(kAnswersVariable); answers && !QueueAnswers(answers))
    return kExitUsage;

  RegisterSchematicComponents();
  // Another designer waits on the lock of a designer whose display went away, or that was
  // killed or lost its terminal. What was not saved stays unsaved: the dataset is as last saved.
  const auto giveBackEditLock = [] {
    if (designer::Start::Program().g_bEditLockHeld) designer::GiveBackEditLock();
  };
  ui::SetDisplayLostHandler(giveBackEditLock);
  win::InstallEndSignalHandlers();
  ui::SetEndRequestHandler([giveBackEditLock] {
    giveBackEditLock();
    std::fflush(nullptr);
    std::_Exit(128 + win::EndRequestSignal());
  });
  const std::unique_ptr<ui::Display> display = ui::PersonDisplay(headless);
  ui::ScopedDisplay shown(display.get());
  return Run(commandLine);
}
