// The program as a person starts it: the Plexdesk beside this test program, run in a new process
// on a registry of its own.
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PlexdeskProcess.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "foundation/DatasetManager.h"
#include "foundation/Start.h"
#include "gdb/Catalog.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ScopedEnvironment.h"
#include "gdb/testing/ServerCluster.h"
#include "grid/PlexisUtilBuilders.h"
#include "mainwin/StartUp.h"
#include "mainwin/frmMain.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/Datasets.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/PasswordPrompt.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowText.h"
#include "ui/testing/ScopedToolkit.h"
#include "ui/testing/VirtualDisplay.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"
#include "win/testing/ScopedWorkingDirectory.h"

namespace designer {
namespace {

using testing::PlexdeskRun;
using testing::RunPlexdesk;
using testing::RunPlexdeskAt;
using ui::testing::VirtualDisplay;

// A geodatabase (a file's path, or a server's connection text) holding the schematic dataset
// "Feeders" with one diagram type; gives the program's argument naming the dataset.
std::string MakeFeedersDataset(const std::string& geodatabase) {
  auto workspace = gdb::CreateWorkspace(geodatabase);
  auto dataset = schematic::CreateDataset(workspace.Get(), "Feeders");
  com::ComPtr<IVxDatasetConverter> converter;
  EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  com::ComPtr<IVxProject> project;
  EXPECT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()));
  auto edit = project.As<IVxProjectEdit>();
  com::ComPtr<IVxDiagramType> circuits;
  EXPECT_EQ(S_OK, edit->CreateDiagramType("Circuits", nullptr, circuits.ReleaseAndGetAddressOf()));
  EXPECT_EQ(S_OK, edit->Save("", ""));
  EXPECT_EQ(S_OK, project->Close());
  return gdb::JoinCatalogPath(geodatabase, "Feeders");
}

// How many times `part` occurs in `text`.
int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Guards the start-up that opened the editor only when its timer was due by the time the
// program first went idle.
TEST(PlexdeskProgramTest, the_editor_opens_at_every_start_with_a_dataset) {
  win::testing::ScopedTempDir data;
  const std::string argument = MakeFeedersDataset(data.File("network.gdb"));
  for (int start = 1; start <= 6; ++start) {
    SCOPED_TRACE(start);
    win::testing::ScopedTempDir freshRegistry;
    const PlexdeskRun run = RunPlexdesk(freshRegistry.Path(), {argument});
    EXPECT_EQ(0, run.status) << run.output << run.errors;
    EXPECT_NE(std::string::npos, run.output.find("[window] frmVXTree (closed as by Escape)"))
        << run.output;
  }
}

// Guards the fresh machine whose designer offered no builder, rule type or layout algorithm.
TEST(PlexdeskProgramTest, a_first_start_leaves_the_schematic_components_for_the_designer) {
  win::testing::ScopedServices services;
  win::testing::ScopedRegistryRoot registry;
  ui::testing::ScopedToolkit toolkit;
  const PlexdeskRun run = RunPlexdesk(registry.Path(), {});
  ASSERT_EQ(0, run.status) << run.output << run.errors;

  ui::Form probe("frmProbe");
  ui::ComboBox builders(probe, "cboBuilders");
  PlexisUtil::InitCmbBuilderCLSID(builders, false);
  PlexisUtil::ResetBuilderLists();
  EXPECT_EQ(4, builders.ListCount());
  EXPECT_EQ(2u, com::ClassesOfCategory(schematic::kCatidRuleTypes).size());
  EXPECT_EQ(3u, com::ClassesOfCategory(schematic::kCatidLayoutAlgorithms).size());
}

TEST(PlexdeskProgramTest, help_prints_the_usage_on_standard_output_and_succeeds) {
  win::testing::ScopedTempDir registry;
  const PlexdeskRun run = RunPlexdesk(registry.Path(), {"--help"});
  EXPECT_EQ(0, run.status) << run.errors;
  EXPECT_EQ("", run.errors);
  for (const char* part :
       {"Usage: Plexdesk [--headless] [\"<geodatabase>\\<dataset_name>\"]", "quote the argument",
        "\"HOST=db.office;PORT=5432;DATABASE=gis;USER=ann;SCHEMA=network\\Feeders\"",
        "\"office.sde\\Feeders\"", "\"postgresql://ann@db.office:5432/gis\\Feeders\"",
        "\"./a=b.gdb\\Feeders\"", "from PGPASSWORD or the password file", "PGPASSFILE",
        "PLEXDESK_ANSWERS", "--headless", "Exit status:", "  0 ", "  1 ", "  2 ", "  64 "})
    EXPECT_NE(std::string::npos, run.output.find(part)) << part << "\n" << run.output;
  // Nothing was started: no window was shown.
  EXPECT_EQ(std::string::npos, run.output.find("[window]")) << run.output;
}

TEST(PlexdeskProgramTest, several_dataset_arguments_are_refused_with_the_usage) {
  win::testing::ScopedTempDir registry;
  const PlexdeskRun run = RunPlexdesk(registry.Path(), {"--headless", "a", "b", "c"});
  EXPECT_EQ(64, run.status) << run.output << run.errors;
  EXPECT_NE(std::string::npos, run.errors.find("Usage: Plexdesk")) << run.errors;
  // Nothing was started: no window was shown and no path "a b c" was tried.
  EXPECT_EQ(std::string::npos, run.output.find("[window]")) << run.output;
  EXPECT_EQ(std::string::npos, run.errors.find("a b c")) << run.errors;
}

TEST(PlexdeskProgramTest, a_dataset_argument_that_cannot_be_opened_fails_and_says_why) {
  win::testing::ScopedTempDir data;
  MakeFeedersDataset(data.File("network.gdb"));
  const std::string network = data.File("network.gdb");
  const std::string notes = data.File("notes.gdb");
  std::ofstream(notes) << "not a geodatabase\n";
  const std::string fifo = data.File("fifo.gdb"), link = data.File("link.gdb");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_symlink(data.File("nowhere.gdb"), link);
  struct Case {
    std::string argument;
    std::string why;  // what standard error names
  };
  for (const Case& c :
       {Case{gdb::JoinCatalogPath(data.File("missing.gdb"), "Feeders"), "missing.gdb"},
        Case{gdb::JoinCatalogPath(notes, "Feeders"), "notes.gdb"},
        Case{gdb::JoinCatalogPath(network, "Circuits"), "Circuits"},
        Case{gdb::JoinCatalogPath(fifo, "Feeders"), fifo + "': it is a FIFO, not a file"},
        Case{
            gdb::JoinCatalogPath(link, "Feeders"),
            link + "': it is a link to '" + data.File("nowhere.gdb") + "', which leads nowhere"}}) {
    SCOPED_TRACE(c.argument);
    win::testing::ScopedTempDir registry;
    const PlexdeskRun run = RunPlexdesk(registry.Path(), {c.argument});
    EXPECT_EQ(2, run.status) << run.output << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("Plexdesk: ")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find(c.why)) << run.errors;
    EXPECT_EQ(std::string::npos, run.output.find("MDIForm frmMain")) << run.output;
  }
}

// The holder of a dataset's edit lock, as another designer finds it.
std::string LockHolder(const std::string& geodatabase) {
  com::Bstr holder;
  EXPECT_EQ(S_OK, schematic::OpenDataset(gdb::OpenWorkspace(geodatabase).Get(), "Feeders")
                      .As<IVxDatasetLock>()
                      ->Holder(&holder));
  return holder.str();
}

// The designer started on `argument` with the display `display`, in a thread of its own; its
// process id in `process` once it runs.
std::future<PlexdeskRun> DesignerOn(const std::string& display, const std::string& registry,
                                    const std::string& argument, std::atomic<pid_t>* process) {
  return std::async(std::launch::async, [=] {
    return RunPlexdesk(registry, {argument}, {{"DISPLAY", display}}, process);
  });
}

// Whether the designer took the edit lock of `geodatabase` before it ended or 30 s went by.
bool TakesTheLock(std::future<PlexdeskRun>& designer, const std::string& geodatabase) {
  for (int wait = 0; wait < 600; ++wait) {
    if (designer.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready) return false;
    if (!LockHolder(geodatabase).empty()) return true;
  }
  return false;
}

TEST(PlexdeskProgramTest, a_dataset_on_a_server_opens_under_its_lock_from_the_connection_text) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::testing::ServerSchema schema(*cluster);
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  const std::string argument = MakeFeedersDataset(connection);
  {
    win::testing::ScopedTempDir registry;
    const PlexdeskRun run = RunPlexdesk(registry.Path(), {argument});
    EXPECT_EQ(0, run.status) << run.output << run.errors;
    EXPECT_NE(std::string::npos, run.output.find("[window] frmVXTree (closed as by Escape)"))
        << run.output;
  }
  EXPECT_EQ("", LockHolder(connection));  // given back as the program ended

  // Another designer holds it: the program names them, and a Cancel opens nothing.
  schematic::OpenDataset(gdb::OpenWorkspace(connection).Get(), "Feeders")
      .As<IVxDatasetLock>()
      ->SetHolder("bob\tPC-1");
  win::testing::ScopedTempDir registry;
  const std::string answers = registry.File("answers.txt");
  std::ofstream(answers) << "Cancel\n";
  const PlexdeskRun run =
      RunPlexdesk(registry.Path(), {"--headless", argument}, {{"PLEXDESK_ANSWERS", answers}});
  EXPECT_EQ(2, run.status) << run.output << run.errors;
  EXPECT_NE(std::string::npos, run.output.find("appears to be open by 'bob' on computer 'PC-1'"))
      << run.output;
  EXPECT_EQ("bob\tPC-1", LockHolder(connection));
}

TEST(PlexdeskProgramTest,
     a_designer_whose_display_dies_ends_without_a_crash_and_gives_back_its_lock) {
  VirtualDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
  // A caller on Qt's offscreen platform: the designer still shows on the display it is given.
  gdb::testing::ScopedEnvironment offscreen("QT_QPA_PLATFORM", "offscreen");
  win::testing::ScopedTempDir data;
  const std::string geodatabase = data.File("network.gdb");
  const std::string argument = MakeFeedersDataset(geodatabase);
  win::testing::ScopedTempDir registry;
  std::atomic<pid_t> process = 0;
  auto designer = DesignerOn(display.Name(), registry.Path(), argument, &process);
  ASSERT_TRUE(TakesTheLock(designer, geodatabase)) << "the designer never took the edit lock";
  std::this_thread::sleep_for(std::chrono::seconds(1));  // its windows shown
  display.End();
  if (designer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    if (process > 0) kill(process, SIGKILL);  // else the future would wait for it without end
    FAIL() << "the designer still runs 60 s after its display died\n" << designer.get().output;
  }
  const PlexdeskRun run = designer.get();
  EXPECT_NE(-1, run.status) << "ended by a signal\n" << run.output << run.errors;
  EXPECT_EQ(std::string::npos, run.errors.find("Sanitizer")) << run.errors;
  EXPECT_EQ("", LockHolder(geodatabase));
}

// A kill or a closed terminal ended the designer at once, and its edit lock stayed taken: another
// designer was then refused the dataset. It gives the lock back and ends, the dataset as saved.
TEST(PlexdeskProgramTest, a_designer_killed_or_hung_up_gives_back_its_lock) {
  win::testing::ScopedTempDir data;
  const std::string geodatabase = data.File("network.gdb");
  const std::string argument = MakeFeedersDataset(geodatabase);
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE("signal " + std::to_string(signal));
    VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
    gdb::testing::ScopedEnvironment offscreen("QT_QPA_PLATFORM", "offscreen");
    win::testing::ScopedTempDir registry;
    std::atomic<pid_t> process = 0;
    auto designer = DesignerOn(display.Name(), registry.Path(), argument, &process);
    ASSERT_TRUE(TakesTheLock(designer, geodatabase)) << "the designer never took the edit lock";
    kill(process, signal);
    // Not a timing: a designer that runs on is ended after a long while.
    if (designer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      kill(process, SIGKILL);
      FAIL() << "the designer still runs 60 s after the signal\n" << designer.get().output;
    }
    const PlexdeskRun run = designer.get();
    EXPECT_EQ(128 + signal, run.status) << run.output << run.errors;
    EXPECT_EQ("", LockHolder(geodatabase));
  }
}

// A FIFO named as the answers file held the designer until someone wrote to it; a device was read
// without end.
TEST(PlexdeskProgramTest, an_answers_file_that_is_no_file_is_refused_with_the_reason) {
  win::testing::ScopedTempDir data, registry;
  const std::string answers = data.File("answers.txt");
  win::testing::ForEachNoFileKind(answers, [&](const std::string& reason) {
    const PlexdeskRun run =
        RunPlexdesk(registry.Path(), {"--headless"}, {{"PLEXDESK_ANSWERS", answers}});
    EXPECT_EQ(64, run.status) << run.output << run.errors;
    EXPECT_EQ("Plexdesk: cannot read the answers file " + answers + ": " + reason + "\n",
              run.errors);
  });
}

// A FIFO named as the project's log held the opening until someone wrote to it; the designer
// killed then left its edit lock taken. It is left as it is, and the project has no log.
TEST(PlexdeskProgramTest, a_fifo_named_as_the_log_is_passed_over_and_the_lock_given_back) {
  win::testing::ScopedTempDir data;
  const std::string geodatabase = data.File("net.gdb"), log = data.File("net.log");
  const std::string argument = MakeFeedersDataset(geodatabase);
  ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
  win::testing::ScopedTempDir registry;
  std::atomic<pid_t> process = 0;
  auto designer = std::async(
      std::launch::async, [&] { return RunPlexdesk(registry.Path(), {argument}, {}, &process); });
  // Not a timing: a designer that waits on the FIFO is ended after a long while.
  if (designer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    if (process > 0) kill(process, SIGKILL);
    FAIL() << "the designer still runs 60 s after it started\n" << designer.get().output;
  }
  const PlexdeskRun run = designer.get();
  EXPECT_EQ(0, run.status) << run.output << run.errors;
  EXPECT_NE(std::string::npos, run.output.find("[window] frmVXTree (closed as by Escape)"))
      << run.output;
  EXPECT_EQ("", LockHolder(geodatabase));
  EXPECT_TRUE(std::filesystem::is_fifo(log));
}

#ifdef CORVANE_INSTALL_COMMAND
TEST(PlexdeskProgramTest, an_installed_designer_opens_its_main_window_with_its_own_display) {
  VirtualDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "no Xvfb";
  win::testing::ScopedTempDir prefix;
  ASSERT_EQ(0, std::system(
                   (CORVANE_INSTALL_COMMAND " --strip --prefix '" + prefix.Path() + "' > /dev/null")
                       .c_str()));
  const std::string program = prefix.Path() + "/bin/Plexdesk";
  const std::string library = prefix.Path() + "/lib/" CORVANE_QT_DISPLAY_FILE;
  win::testing::ScopedTempDir registry;
  std::atomic<pid_t> process = 0;
  auto designer = std::async(std::launch::async, [&] {
    return RunPlexdeskAt(program, registry.Path(), {}, {{"DISPLAY", display.Name()}}, &process);
  });
  std::string windows;
  for (int wait = 0; wait < 300 && windows.find("Corvane Plexis Designer") == std::string::npos;
       ++wait) {
    if (designer.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready) break;
    windows = display.Windows();
  }
  std::string maps;
  if (process > 0)
    std::getline(std::ifstream("/proc/" + std::to_string(process) + "/maps"), maps, '\0');
  if (process > 0) kill(process, SIGKILL);
  const PlexdeskRun run = designer.get();
  EXPECT_NE(std::string::npos, windows.find("Corvane Plexis Designer")) << windows << run.errors;
  // The installation's own display, not the build tree's.
  EXPECT_NE(std::string::npos, maps.find(library)) << maps;

  // Without its display's library it says so, and runs headless.
  std::filesystem::remove(library);
  const PlexdeskRun headless =
      RunPlexdeskAt(program, registry.Path(), {}, {{"DISPLAY", display.Name()}});
  EXPECT_EQ(0, headless.status) << headless.output << headless.errors;
  EXPECT_NE(std::string::npos, headless.errors.find("The display could not be loaded"))
      << headless.errors;
  EXPECT_NE(std::string::npos, headless.output.find("MDIForm frmMain")) << headless.output;
}
#endif

TEST(PlexdeskProgramTest, a_server_login_without_a_password_asks_the_person_for_it) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::testing::ServerSchema schema(*cluster);
  const std::string argument = MakeFeedersDataset(gdb::ServerConnectionText(schema.Connection()));
  gdb::testing::ScopedEnvironment noFile("PGPASSFILE", cluster->Folder() + "/no-password-file");
  gdb::testing::ScopedEnvironment noVariable("PGPASSWORD", std::nullopt);
  {
    // Headless, nothing answers the prompt: the login is refused as the client refuses it.
    win::testing::ScopedTempDir registry;
    const PlexdeskRun run = RunPlexdesk(registry.Path(), {"--headless", argument});
    EXPECT_EQ(2, run.status) << run.output << run.errors;
    EXPECT_NE(std::string::npos, run.output.find("[window] frmPassword (closed as by Escape)"))
        << run.output;
    EXPECT_NE(std::string::npos, run.errors.find("no password supplied")) << run.errors;
    // That Cancel ends the open at once: the open's further connections ask no more, and the
    // reason is said once.
    EXPECT_EQ(1, Occurrences(run.output, "[window] frmPassword")) << run.output;
    EXPECT_EQ(1, Occurrences(run.errors, "no password supplied")) << run.errors;
  }
  // The person types it: the dataset opens, and the password is nowhere in what was shown.
  win::testing::ScopedServices services;
  win::testing::ScopedRegistryRoot registry;
  ui::testing::ScopedToolkit toolkit;
  std::string shown;
  ui::Script().QueueAction("frmPassword", [&](ui::Form& form) {
    auto& prompt = dynamic_cast<ui::PasswordPrompt&>(form);
    shown = ui::WindowText(prompt);
    prompt.txtPassword.UserType(cluster->Password());
    prompt.cmdOK.UserClick();
  });
  EXPECT_EQ(Start::Main(argument), Start::StartUp::Running) << Start::StartUpFailure();
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_NE(std::string::npos, shown.find("user '" + schema.Connection().user + "'")) << shown;
  Start::TerminateApplication();
}

// Guards the prompt that came back after Cancel for each of the open's connections, and asked
// again after a wrong password without saying it was refused.
TEST(PlexdeskProgramTest, the_server_password_prompt_ends_on_cancel_and_says_a_refusal) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::testing::ServerSchema schema(*cluster);
  const std::string argument = MakeFeedersDataset(gdb::ServerConnectionText(schema.Connection()));
  gdb::testing::ScopedEnvironment noFile("PGPASSFILE", cluster->Folder() + "/no-password-file");
  gdb::testing::ScopedEnvironment noVariable("PGPASSWORD", std::nullopt);
  const std::string refused =
      "the server refused the password for " + schema.Connection().user + ".";
  enum class Answer { Cancel, Wrong, Right };
  struct Case {
    const char* name;
    std::vector<Answer> answers;  // queued for the prompts, in turn
    int prompts;                  // how many prompts were shown
    const char* reason;           // why the open failed; nullptr where it opened
  };
  for (const Case& c : {
           Case{"cancel", {Answer::Cancel, Answer::Right}, 1, "no password supplied"},
           Case{"wrong then cancel",
                {Answer::Wrong, Answer::Cancel},
                2,
                "password authentication failed"},
           Case{"wrong three times",
                {Answer::Wrong, Answer::Wrong, Answer::Wrong, Answer::Right},
                3,
                "password authentication failed"},
           Case{"wrong then right", {Answer::Wrong, Answer::Right}, 2, nullptr},
       }) {
    SCOPED_TRACE(c.name);
    win::testing::ScopedServices services;
    win::testing::ScopedRegistryRoot registry;
    ui::testing::ScopedToolkit toolkit;
    std::vector<std::string> shown;
    for (const Answer answer : c.answers)
      ui::Script().QueueAction("frmPassword", [&, answer](ui::Form& form) {
        auto& prompt = dynamic_cast<ui::PasswordPrompt&>(form);
        shown.push_back(ui::WindowText(prompt));
        if (answer == Answer::Cancel) {
          prompt.cmdCancel.UserClick();
        } else {
          prompt.txtPassword.UserType(answer == Answer::Right ? cluster->Password() : "wrong");
          prompt.cmdOK.UserClick();
        }
      });
    const Start::StartUp startUp = Start::Main(argument);
    ui::Script().Clear();
    EXPECT_EQ(c.prompts, static_cast<int>(shown.size()));
    if (!shown.empty()) {
      EXPECT_EQ(std::string::npos, shown[0].find("refused")) << shown[0];
    }
    for (size_t again = 1; again < shown.size(); ++again)
      EXPECT_NE(std::string::npos, shown[again].find(refused)) << shown[again];
    if (!c.reason) {
      EXPECT_EQ(Start::StartUp::Running, startUp) << Start::StartUpFailure();
      Start::TerminateApplication();
      continue;
    }
    EXPECT_EQ(Start::StartUp::DatasetNotOpened, startUp);
    EXPECT_EQ(1, Occurrences(Start::StartUpFailure(), c.reason)) << Start::StartUpFailure();
  }
}

// Guards the File > Open whose Cancel at the prompt was asked again for each connection.
TEST(PlexdeskProgramTest, a_cancel_at_the_password_prompt_of_file_open_keeps_the_designer) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::testing::ServerSchema schema(*cluster);
  const std::string argument = MakeFeedersDataset(gdb::ServerConnectionText(schema.Connection()));
  gdb::testing::ScopedEnvironment noFile("PGPASSFILE", cluster->Folder() + "/no-password-file");
  gdb::testing::ScopedEnvironment noVariable("PGPASSWORD", std::nullopt);
  win::testing::ScopedServices services;
  win::testing::ScopedRegistryRoot registry;
  ui::testing::ScopedToolkit toolkit;
  ASSERT_EQ(Start::Main(""), Start::StartUp::Running) << Start::StartUpFailure();
  int prompts = 0;
  ui::Script().QueueEditorAnswer({true, argument, nullptr});
  for (int queued = 0; queued < 2; ++queued)
    ui::Script().QueueAction("frmPassword", [&](ui::Form& form) {
      ++prompts;
      dynamic_cast<ui::PasswordPrompt&>(form).cmdCancel.UserClick();
    });
  frmMain& designer = ui::App().DefaultInstance<frmMain>();
  designer.OpenProject("");
  ui::Script().Clear();
  EXPECT_EQ(1, prompts);
  const auto& boxes = ui::Records().messageBoxes;
  EXPECT_EQ(1u, boxes.size());
  if (!boxes.empty()) {
    EXPECT_EQ(1, Occurrences(boxes[0].prompt, "no password supplied")) << boxes[0].prompt;
  }
  EXPECT_FALSE(Start::Program().g_oSchematicObjectMgr->SchematicDataset());
  EXPECT_TRUE(designer.Visible());
  Start::TerminateApplication();
}

// A dataset argument whose connection text holds a piece that is no whole, known entry is refused
// naming the piece by its place: nothing of its text (a password holding "=", or typed after a
// brace or quote never closed) is printed.
TEST(PlexdeskProgramTest, a_connection_text_piece_no_whole_known_entry_is_never_shown) {
  const std::string head = "HOST=127.0.0.1;DATABASE=gis;USER=ann;";
  for (const std::string& text :
       {head + "Tr0ub4dor=Tail;SCHEMA=x", head + "SCHEMA={open;Tr0ub4dor",
        head + "SCHEMA={semi}Tr0ub4dor", head + "SCHEMA=\"ab\"Tr0ub4dor"}) {
    SCOPED_TRACE(text);
    win::testing::ScopedTempDir registry;
    const PlexdeskRun run =
        RunPlexdesk(registry.Path(), {"--headless", gdb::JoinCatalogPath(text, "Feeders")});
    EXPECT_NE(0, run.status);
    EXPECT_NE(std::string::npos, run.errors.find("piece 4, after USER,")) << run.errors;
    EXPECT_EQ(std::string::npos, run.errors.find("Tr0ub4dor")) << run.errors;
    EXPECT_EQ(std::string::npos, run.output.find("Tr0ub4dor")) << run.output;
  }
}

// A dataset argument whose geodatabase names a server is never a file's name: one that is not
// whole (a stray quote or brace, text after the closing quote) is refused as the server reads
// it, nothing is made in the working folder and the password is printed nowhere.
TEST(PlexdeskProgramTest, a_server_text_not_whole_is_refused_and_makes_no_file) {
  const std::string password = "Tr0ub4dor-K1";
  const struct {
    std::string text;
    const char* refusal;
  } cases[] = {
      {"HOST='127.0.0.1;PWD=" + password + ";DATABASE=gis", "piece 1 is no whole entry"},
      {"HOST={db;PWD=" + password + ";DATABASE=gis", "piece 1 is no whole entry"},
      {"HOST=\"db\"x;PWD=" + password + ";DATABASE=gis", "holds a password (PWD)"},
      // A password under any of its names, its key in quotes of either kind, or in the URI.
      {"'PASSWD=" + password + "'", "holds a password (PASSWD)"},
      {"UID=ann;PASS=" + password, "holds a password (PASS)"},
      {"'HOST'=db;'PWD'=" + password, "holds a password (PWD)"},
      {"'HOST=db;PWD'=" + password, "holds a password (PWD)"},
      {"postgresql://ann:" + password + "@host/gis", "URI holds a password"},
      {"user=bob.gpkg", "is named as a path, as ./name"},
  };
  win::testing::ScopedTempDir working;
  const win::testing::ScopedWorkingDirectory inWorking(working.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    win::testing::ScopedTempDir registry;
    const PlexdeskRun run =
        RunPlexdesk(registry.Path(), {"--headless", gdb::JoinCatalogPath(c.text, "Feeders")});
    EXPECT_NE(0, run.status);
    EXPECT_NE(std::string::npos, run.errors.find(c.refusal)) << run.errors;
    EXPECT_EQ(std::string::npos, run.errors.find(password)) << run.errors;
    EXPECT_EQ(std::string::npos, run.output.find(password)) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(working.Path()));
  }
}

}  // namespace
}  // namespace designer
