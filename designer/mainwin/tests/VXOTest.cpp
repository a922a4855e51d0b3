/*
 * Checks how the application object answers the events of its project: it writes the log, keeps
 * the list of view windows, updates the main window, and on closing asks about saving and gives
 * back the edit lock. The fixture puts a real VXO into Start::Program() together with a recording
 * main window and a recording dataset manager. Events are raised through the project's own event
 * source, held in fire_, so they reach the VXO by the connection it keeps to its project. The
 * tests then read the log file, the recorded calls and the message boxes. An event source belongs
 * to one project, so it has to be fetched again when the project is replaced.
 */
#include "mainwin/VXO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/PreExistingElementTypes.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "gdb/Catalog.h"
#include "mainwin/frmMain.h"
#include "mainwin/frmVXView.h"
#include "schematic/DiagramInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/Environment.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace {

// The main window, recording the application object's calls.
class RecordingMain : public frmMain {
 public:
  // The overrides note the call and do nothing else, so calls holds them in the order in which the
  // application object made them.
  void RefreshMainButtons() override { calls.push_back("RefreshMainButtons"); }
  // The window is never loaded here (no menus, toolbars or command cache): the cursor tools
  // are the main window's own tests.
  void SetCursorTool(const std::string& key) override { calls.push_back("SetCursorTool " + key); }
  void RefreshCmbAlgo() override { calls.push_back("RefreshCmbAlgo"); }
  void SetInitialLayoutTask() override { calls.push_back("SetInitialLayoutTask"); }
  // The status bar's panels exist even though the window is never loaded, so their texts can be
  // read and set directly.
  std::string Panel(const char* key) { return sbStatusBar.PanelList().Item(key).Text(); }
  std::vector<std::string> calls;
};

class SavingManager : public SchematicObjectMgr {
 public:
  bool SaveSchematicDataset() override {
    ++saves;
    // Runs in the middle of the save, so a test can look at other state, such as the lock's
    // holder, at that very moment.
    if (onSave) onSave();
    return true;
  }
  // Sets the location without opening a dataset; the name of a server project's log is derived
  // from it.
  void SetLocation(std::string location) { schematicDatasetLocation_ = std::move(location); }
  int saves = 0;
  std::function<void()> onSave;
};

class FakeLock : public com::ComObject<IVxDatasetLock> {
 public:
  HRESULT Holder(com::Bstr* holder) override {
    *holder = com::Bstr(holder_);
    return S_OK;
  }
  HRESULT SetHolder(const com::Bstr& holder) override {
    holder_ = holder.str();
    return S_OK;
  }
  // A lock starts out with a holder. Giving it back writes an empty text here, which is how the
  // tests recognise a release.
  std::string holder_ = "anna\tPC-7";
};

class FakeView : public com::ComObject<IVxDiagramView> {
 public:
  // The name is what ties a view to its window: it is compared with the key the window was listed
  // under when it was created.
  explicit FakeView(std::string name) : name_(std::move(name)) {}
  HRESULT Name(com::Bstr* name) override {
    *name = com::Bstr(name_);
    return S_OK;
  }
  // The application object reads a view's name only.
  HRESULT Diagram(IVxDiagram**) override { return E_NOTIMPL; }
  HRESULT State(IVxViewState**) override { return E_NOTIMPL; }
  HRESULT VisibleExtent(IVxPoint**, IVxPoint**) override { return E_NOTIMPL; }
  HRESULT Caption(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT Mode(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT Close() override { return E_NOTIMPL; }
  HRESULT Redraw(LONG) override { return E_NOTIMPL; }
  HRESULT RedrawCount(LONG*) override { return E_NOTIMPL; }

 private:
  std::string name_;
};

class FakeDiagram : public com::ComObject<IVxDiagram> {
 public:
  HRESULT Redraw(LONG mode) override {
    redraws.push_back(mode);
    return S_OK;
  }
  // The application object only redraws an opened diagram.
  HRESULT RedrawCount(LONG*) override { return E_NOTIMPL; }
  HRESULT Name(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT DiagramTypeName(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT Views(IVxDiagramViewList**) override { return E_NOTIMPL; }
  HRESULT BeginOperation(const com::Bstr&, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT EndOperation() override { return E_NOTIMPL; }
  HRESULT CanUndo(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT CanRedo(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Undo() override { return E_NOTIMPL; }
  HRESULT Redo() override { return E_NOTIMPL; }
  HRESULT Arrangement(com::Bstr*) override { return E_NOTIMPL; }
  std::vector<LONG> redraws;
};

// GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a failed
// creation is reported with EXPECT and the test carries on.
template <class T, class... Args>
com::ComPtr<T> Make(Args&&... args) {
  com::ComPtr<T> made;
  EXPECT_EQ(com::MakeObject(&made, std::forward<Args>(args)...), S_OK);
  return made;
}

// Reads in binary so that the "\r\n" line ends come back unchanged. A file that is missing or
// cannot be opened gives an empty text too, so tests that care about the difference check
// separately that the file exists.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

class VXOTest : public ::testing::Test {
 protected:
  // The resource object, the manager and the main window are globals that the event handlers work
  // with, so all of them are in place before a test raises its first event.
  void SetUp() override {
    ui::App().Reset();
    Start::Reset();
    Start::Program().g_oResource = Make<Resource>();
    manager_ = std::make_shared<SavingManager>();
    Start::Program().g_oSchematicObjectMgr = manager_;
    Start::Program().g_oVXO = std::make_shared<VXO>();
    // A borrowed pointer: g_oVXO owns the object, and vxo_ must not be used once that has been
    // reset.
    vxo_ = ApplicationObject();
    main_ = std::make_unique<RecordingMain>();
    // The program does not own the window here. The fixture does, and destroys it after TearDown
    // has reset the program's state.
    Start::Program().g_frmMain = main_.get();
    Fire();
  }
  void TearDown() override {
    // Comes first, so that no failure a test has injected is still armed while the program's state
    // is taken down.
    com::testing::ClearFailures();
    Start::Reset();
    ui::App().Reset();
  }

  // What the project raises its events through.
  IVxProjectEvents* Fire() {
    // Drops the event source held so far and fetches that of the current project. The pointer
    // returned is borrowed from fire_ and ends with the next call.
    EXPECT_EQ(vxo_->VxProject().As<IVxProjectEventSource>()->Fire(fire_.ReleaseAndGetAddressOf()),
              S_OK);
    return fire_.Get();
  }
  // Opens a "project" at `path` with log recording on or off.
  void Open(const std::string& path, int32_t logRecording) {
    // The path and the log parameter must be set before the event is raised, because the opening
    // handler takes the log's name and the recording switch from them. An ASSERT that fails here
    // leaves this helper, not the test that called it.
    ASSERT_EQ(vxo_->VxProject()->SetPath(path), S_OK);
    ASSERT_EQ(vxo_->VxProject()->SetParameter(1074, com::Variant(logRecording)), S_OK);
    ASSERT_EQ(fire_->OnProjectOpened(), S_OK);
  }
  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  win::testing::ScopedRegistryRoot root_;
  win::testing::ScopedTempDir dir_;
  std::shared_ptr<SavingManager> manager_;
  std::unique_ptr<RecordingMain> main_;
  VXO* vxo_ = nullptr;
  com::ComPtr<IVxProjectEvents> fire_;
};

TEST_F(VXOTest, creation_makes_the_project_the_programs_project) {
  EXPECT_TRUE(vxo_->VxProject());
  EXPECT_EQ(Start::Program().g_oProject.Get(), vxo_->VxProject().Get());
  EXPECT_FALSE(vxo_->Modified());
  // The snapshot of element types is taken when a project is set or its types are reset, so a
  // fresh object has none.
  EXPECT_FALSE(vxo_->PreExistingElementTypes());
  EXPECT_EQ(vxo_->mcolViews.Count(), 0);
}

TEST_F(VXOTest, trace_and_status_lines_carry_their_prefixes) {
  Open(dir_.File("net.ini"), 1);
  EXPECT_TRUE(Start::Program().g_bLogEnabled);
  for (LONG severity : {0, 1, 2, 3})
    fire_->OnTrace(severity, "message " + std::to_string(severity));
  // Line feeds are taken out of a status text while carriage returns stay: "Opening\nproject...\r"
  // becomes "Openingproject...\r", and the log then adds its own "\r\n". The text of the trace
  // with severity 3 appears nowhere in the log.
  fire_->OnStatus("Opening\nproject...\r");
  EXPECT_EQ(ReadFile(dir_.File("net.log")),
            "-- Error       - message 0\r\n"
            "-- Warning     - message 1\r\n"
            "-- Information - message 2\r\n"
            "\r\n"
            "Status Openingproject...\r\r\n");
  // Only the error is shown, in a system-modal box.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Trace message: message 0");
  EXPECT_EQ(Boxes()[0].title, "VXO.OnTrace");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  EXPECT_EQ(Boxes()[0].buttons, ui::vbOKOnly);
  EXPECT_TRUE(Boxes()[0].flags & ui::vbSystemModal);
  EXPECT_EQ(main_->Panel("Message"), "Openingproject...\r");
}

// A trace is compared with the one before it by its text alone. The first "same" is logged, the
// second is dropped although its severity would have shown a box, the empty one writes no line but
// ends the repetition, and the last "same" is logged again.
TEST_F(VXOTest, a_repeated_trace_message_is_dropped_until_an_empty_one_comes_between) {
  Open(dir_.File("net.ini"), 1);
  fire_->OnTrace(2, "same");
  fire_->OnTrace(0, "same");  // another severity: still a repeat, no box either
  fire_->OnTrace(2, "");
  fire_->OnTrace(1, "same");
  EXPECT_EQ(ReadFile(dir_.File("net.log")), "-- Information - same\r\n-- Warning     - same\r\n");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(VXOTest, without_log_recording_nothing_is_written_but_the_status_shows) {
  Open(dir_.File("net.ini"), 0);
  EXPECT_FALSE(Start::Program().g_bLogEnabled);
  fire_->OnTrace(1, "warning");
  fire_->OnStatus("Ready");
  EXPECT_EQ(ReadFile(dir_.File("net.log")), "");
  EXPECT_EQ(main_->Panel("Message"), "Ready");
  // While the program closes, a status can arrive when the main window is already gone. The event
  // must still succeed, and the panel keeps its last text.
  Start::Program().g_frmMain = nullptr;
  EXPECT_EQ(fire_->OnStatus("Closing"), S_OK);
  EXPECT_EQ(main_->Panel("Message"), "Ready");
}

// The log replaces the extension of the project file's name; where the name has none, it
// used to cut four characters and empty whatever file that named.
TEST_F(VXOTest, the_log_is_named_after_the_project_file_and_emptied_at_every_opening) {
  // The extension is what follows the last dot of the file name, however long it is:
  // "plant.sqlite" gives "plant.log". The dot in the folder "v2.0" does not count, so
  // "v2.0/Feeders" just gets ".log" added, and a dot at the very end, as in "Feeders.", is not
  // doubled.
  const struct {
    const char* project;
    const char* log;
    const char* neighbour;  // what cutting four characters would have named
  } cases[] = {
      {"net.ini", "net.log", nullptr},         {"plant.sqlite", "plant.log", "plant.sq.log"},
      {"Network", "Network.log", "Net.log"},   {"v2.0/Feeders", "v2.0/Feeders.log", "v2.0/Fee.log"},
      {"Feeders.", "Feeders.log", "Feed.log"},
  };
  std::filesystem::create_directory(dir_.File("v2.0"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project);
    std::ofstream(dir_.File(c.log)) << "old lines\r\n";
    if (c.neighbour) std::ofstream(dir_.File(c.neighbour)) << "keep\r\n";
    // The log is emptied with recording on and with recording off alike.
    for (int32_t logRecording : {1, 0}) {
      Open(dir_.File(c.project), logRecording);
      EXPECT_EQ(Start::Program().g_sLogFile, dir_.File(c.log));
      EXPECT_TRUE(std::filesystem::exists(dir_.File(c.log)));
      EXPECT_EQ(ReadFile(dir_.File(c.log)), "");
      if (c.neighbour) {
        EXPECT_EQ(ReadFile(dir_.File(c.neighbour)), "keep\r\n");
      }
      // Gives the second opening something to empty again; otherwise its check would pass on a
      // file that was already empty.
      std::ofstream(dir_.File(c.log)) << "lines of this opening\r\n";
    }
  }
  // Five projects opened twice each make ten openings, and each refreshes the list once.
  EXPECT_EQ(main_->calls, std::vector<std::string>(10, "RefreshCmbAlgo"));
}

// In a folder others may write, another user planted the log's name: a link to a file of the
// person's, a second name of it, a file of that user's own, or a FIFO. Opening emptied the file
// the link led to, and waited on the FIFO without end; now what is there is left as it is, the
// project has no log, and the step says why.
TEST_F(VXOTest, a_log_name_planted_by_another_user_is_left_as_it_is_and_nothing_logged) {
  const std::string log = dir_.File("net.log"), notes = dir_.File("notes.txt");
  constexpr const char* kNotes = "the person's own notes\n";
  const struct {
    const char* planted;
    const char* said;
  } cases[] = {
      {"link", " is a link, left as it is"},
      {"dangling link", " is a link, left as it is"},
      {"second name", " has other names too, left as it is"},
      {"other user's file", " is another user's file, left as it is"},
      {"fifo", " is no regular file, left as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planted);
    const std::string planted = c.planted;
    // Removing a link takes away the link itself and not the file it leads to, so the notes are
    // removed separately and written anew for the next case.
    std::filesystem::remove(log);
    std::filesystem::remove(notes);
    if (planted != "dangling link") std::ofstream(notes) << kNotes;
    if (planted == "other user's file") {
      if (::geteuid() != 0) continue;  // only root makes another user's file
      std::ofstream(log) << "the other user's lines\n";
      ASSERT_EQ(::chown(log.c_str(), 65534, 65534), 0);
    } else if (planted == "second name") {
      // Both names now lead to the same file, so emptying the log would empty the notes as well.
      std::filesystem::create_hard_link(notes, log);
    } else if (planted == "fifo") {
      ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink(notes, log);
    }
    // Reading a FIFO that nobody writes to would block the test, so its content is never looked
    // at.
    const std::string before = planted == "fifo" ? "" : ReadFile(log);
    ClearIgnoredFailures();
    Open(dir_.File("net.ini"), 1);
    fire_->OnTrace(2, "traced");
    // An empty name means there is no log, so the line traced above is written nowhere.
    EXPECT_EQ(Start::Program().g_sLogFile, "");
    if (planted != "fifo") {
      EXPECT_EQ(ReadFile(log), before);
    }
    if (planted != "dangling link") {
      EXPECT_EQ(ReadFile(notes), kNotes);
    }
    // Writing through a dangling link would create the file it points to. The notes must therefore
    // still be missing in that case and present in the others.
    EXPECT_EQ(std::filesystem::exists(notes), planted != "dangling link");
    const std::vector<IgnoredFailure> ignored = IgnoredFailures();
    // The list was cleared just before the opening, so the one entry comes from this case. The
    // trace that follows adds none, since there is no log to write to.
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0].step, "emptying the log");
    EXPECT_EQ(ignored[0].message, log + c.said);
  }
  // The person's own log is written again once the planted name is gone.
  std::filesystem::remove(log);
  // The log's name is chosen at opening, so the project has to be opened again before lines are
  // written.
  Open(dir_.File("net.ini"), 1);
  fire_->OnTrace(2, "logged");
  EXPECT_EQ(ReadFile(log), "-- Information - logged\r\n");
}

// A project's path is its geodatabase's: one named "survey.log" was its own log and emptied at
// every opening. No database is ever taken for the log.
TEST_F(VXOTest, no_database_is_taken_for_the_log) {
  // The first choice replaces the extension, the second adds ".log" to the whole name.
  // "survey.log" would name itself, so it becomes "survey.log.log"; where "net.log" is a database
  // too, "net.gdb.log" is taken; where both names are databases, there is no log.
  const struct {
    const char* folder;
    const char* project;
    std::vector<const char*> databases;
    const char* log;  // "" for none
  } cases[] = {
      {"a", "survey.log", {"survey.log"}, "survey.log.log"},
      {"b", "net.gdb", {"net.gdb", "net.log"}, "net.gdb.log"},
      {"c", "net.gdb", {"net.gdb", "net.log", "net.gdb.log"}, ""},
  };
  // The length is given because the text holds a null character, at which a plain C string would
  // end. It is the content that marks a file as a database: a "net.log" with ordinary lines in it
  // is emptied and used.
  const std::string database("SQLite format 3\0 and the rest of the file", 42);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.project);
    std::filesystem::create_directory(dir_.File(c.folder));
    auto file = [&](const std::string& name) { return dir_.File(c.folder) + "/" + name; };
    for (const char* name : c.databases) std::ofstream(file(name), std::ios::binary) << database;
    Open(file(c.project), 1);
    fire_->OnTrace(2, std::string("traced in ") + c.folder);
    EXPECT_EQ(Start::Program().g_sLogFile, *c.log ? file(c.log) : "");
    for (const char* name : c.databases) EXPECT_EQ(ReadFile(file(name)), database) << name;
    if (*c.log) {
      EXPECT_EQ(ReadFile(file(c.log)),
                std::string("-- Information - traced in ") + c.folder + "\r\n");
    }
  }
}

// A server project's path is its connection text: its log was named after the text up to its
// last dot ("HOST=127.0.0.log"), in the working folder, shared by every project on that host.
TEST_F(VXOTest, a_server_projects_log_is_named_after_its_dataset_in_the_users_data_folder) {
  win::SetEnvironmentOverride("XDG_DATA_HOME", dir_.File("data"));
  // The log's name joins host, port, database, schema and dataset with hyphens; the user is left
  // out. Characters that do not fit are escaped, a blank as %20 and a slash as %2F, so "../Mains"
  // stays a single file name inside the data folder.
  const std::string server = "HOST=127.0.0.1;PORT=5433;DATABASE=gis;USER=ann;SCHEMA=net work";
  // With one more letter this dataset name has 201 characters, too many for the log's name. The
  // name is cut to 200 characters before ".log": 30 for the server's part, 153 of the x's, a
  // hyphen and 16 hexadecimal digits.
  const std::string longName(200, 'x');
  const struct {
    std::string dataset;
    std::string log;
  } cases[] = {
      {"Feeders", "127.0.0.1-5433-gis-net%20work-Feeders.log"},
      {"../Mains", "127.0.0.1-5433-gis-net%20work-..%2FMains.log"},
      {longName + "a",
       "127.0.0.1-5433-gis-net%20work-" + std::string(153, 'x') + "-92ee63c690c5ddf6.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataset);
    // The connection text does not name the dataset. That comes from the manager's location, which
    // must therefore be set before the project is opened.
    manager_->SetLocation(gdb::JoinCatalogPath(server, c.dataset));
    Open(server, 1);
    fire_->OnTrace(2, "traced in " + c.dataset);
    const std::string log = dir_.File("data") + "/corvane/Plexdesk/" + c.log;
    EXPECT_EQ(Start::Program().g_sLogFile, log);
    EXPECT_EQ(ReadFile(log), "-- Information - traced in " + c.dataset + "\r\n");
  }
  // The override is not undone by the fixture, so the test lifts it itself.
  win::UnsetEnvironmentOverride("XDG_DATA_HOME");
}

// The log of a project in a folder that does not exist (or one that is read-only) cannot be
// made: that failure is ignored and the log keeps its name, where it had none after it.
TEST_F(VXOTest, a_log_that_cannot_be_made_keeps_its_name) {
  const std::string missing = dir_.File("missing"), readOnly = dir_.File("read-only");
  std::filesystem::create_directory(readOnly);
  // The folder can still be entered and listed, but no file can be created in it.
  std::filesystem::permissions(
      readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // The missing folder comes last on purpose: the steps after the loop create it and go on with
  // the log of this last opening.
  for (const std::string& folder : {readOnly, missing}) {
    SCOPED_TRACE(folder);
    if (folder == readOnly && ::geteuid() == 0) continue;  // root writes it all the same
    ClearIgnoredFailures();
    Open(folder + "/net.ini", 1);
    fire_->OnTrace(2, "lost");
    EXPECT_EQ(Start::Program().g_sLogFile, folder + "/net.log");
    EXPECT_FALSE(std::filesystem::exists(folder + "/net.log"));
    const std::vector<IgnoredFailure> ignored = IgnoredFailures();
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0].step, "emptying the log");
    EXPECT_TRUE(ignored[0].message.starts_with("cannot write " + folder + "/net.log: "))
        << ignored[0].message;
  }
  // Once the folder is there, the lines go to the log by that name.
  std::filesystem::create_directory(missing);
  // The project is not opened again. Each line goes to the file by its name, so logging starts
  // working as soon as the folder exists; the line traced before that is lost.
  fire_->OnTrace(2, "logged");
  EXPECT_EQ(ReadFile(missing + "/net.log"), "-- Information - logged\r\n");
}

TEST_F(VXOTest, a_project_without_a_path_has_no_log) {
  Open("", 1);
  EXPECT_EQ(Start::Program().g_sLogFile, "");
  // Tracing without a log is no error for the project that raises the event.
  EXPECT_EQ(fire_->OnTrace(2, "lost"), S_OK);
}

TEST_F(VXOTest, view_windows_are_listed_under_the_projects_key) {
  // Starts at -1 so that the 0 checked below must have been written by the handler.
  LONG hWnd = 0, extra = -1;
  ASSERT_EQ(fire_->OnCreateViewWindow("Feeders", "view-1", &hWnd, &extra), S_OK);
  ASSERT_EQ(fire_->OnCreateViewWindow("Feeders", "view-2", &hWnd, &extra), S_OK);
  ASSERT_EQ(vxo_->mcolViews.Count(), 2);
  // Windows are looked up by the view's name without regard to case. The test keeps hold of this
  // one, because it is still checked after its entry has left the list.
  auto second = vxo_->mcolViews.Item("VIEW-2").window;
  EXPECT_EQ(hWnd, second->hWnd());
  EXPECT_EQ(extra, 0);
  EXPECT_TRUE(second->IsLoaded());
  EXPECT_EQ(second->Caption(), "Feeders");

  // Two windows listed: a closed view leaves the cursor tool alone.
  fire_->OnViewClosed(Make<FakeView>("view-1").Get(), 0, 0);
  EXPECT_TRUE(main_->calls.empty());

  // A view that is not listed changes nothing, and the project's result stays as it was passed in.
  // For a listed view the result is set to false and the entry removed, but the window is unloaded
  // only if the project asks for it.
  struct {
    const char* view;
    VARIANT_BOOL unload;
    VARIANT_BOOL result;    // as the project passes it in
    VARIANT_BOOL expected;  // as it comes back
    int listedAfter;
    bool loadedAfter;
  } cases[] = {
      {"elsewhere", VARIANT_TRUE, VARIANT_TRUE, VARIANT_TRUE, 2, true},
      {"view-2", VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    VARIANT_BOOL result = c.result;
    EXPECT_EQ(fire_->OnViewClosing(Make<FakeView>(c.view).Get(), c.unload, &result), S_OK);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(vxo_->mcolViews.Count(), c.listedAfter);
    EXPECT_EQ(second->IsLoaded(), c.loadedAfter);
  }
  // The window is marked as closed by the application object even though it was left loaded.
  EXPECT_TRUE(second->UnloadByVXO());

  // Positions count from 1, and view-1 is the one entry left.
  auto first = vxo_->mcolViews.Item(1).window;
  // Now that a single window is listed, closing its view resets the cursor tool; with two listed,
  // the same event above did nothing.
  fire_->OnViewClosed(Make<FakeView>("view-1").Get(), 0, 0);
  EXPECT_EQ(main_->calls, std::vector<std::string>{"SetCursorTool Reset"});
  VARIANT_BOOL result = VARIANT_TRUE;
  EXPECT_EQ(fire_->OnViewClosing(Make<FakeView>("view-1").Get(), VARIANT_TRUE, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  EXPECT_FALSE(first->IsLoaded());
  EXPECT_TRUE(first->UnloadByVXO());
  EXPECT_EQ(vxo_->mcolViews.Count(), 0);
}

TEST_F(VXOTest, a_new_project_forgets_the_windows_without_closing_them) {
  LONG hWnd = 0, extra = 0;
  fire_->OnCreateViewWindow("Feeders", "view-1", &hWnd, &extra);
  auto window = vxo_->mcolViews.Item(1).window;
  // Set beforehand to show that a new project starts without changes.
  vxo_->SetModified(true);
  ASSERT_EQ(fire_->OnProjectCreated(), S_OK);
  EXPECT_FALSE(vxo_->Modified());
  EXPECT_EQ(vxo_->mcolViews.Count(), 0);
  // The list lets go of the window, but the window itself stays loaded.
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(main_->calls, std::vector<std::string>{"RefreshCmbAlgo"});
}

TEST_F(VXOTest, the_main_window_follows_the_project) {
  auto diagram = Make<FakeDiagram>();
  // Both kinds of refresh event lead to the same call, even when the second is given no object,
  // hence the two equal entries in the list below.
  fire_->OnRefreshNeeded();
  fire_->OnRefreshNeededFor(nullptr);
  ASSERT_EQ(fire_->OnDiagramOpened(diagram.Get()), S_OK);
  EXPECT_EQ(diagram->redraws, std::vector<LONG>{1});
  EXPECT_EQ(main_->calls,
            (std::vector<std::string>{"RefreshMainButtons", "RefreshMainButtons",
                                      "SetCursorTool SelectElements", "SetInitialLayoutTask"}));

  // The two panels are filled first, so that finding them empty afterwards proves that the event
  // cleared them.
  main_->sbStatusBar.PanelList().Item("ScreenCoordinates").SetText("12, 40");
  main_->sbStatusBar.PanelList().Item("UserSpaceCoordinates").SetText("1200.5, 400.25");
  fire_->OnCoordinatesCleared(nullptr, 0);
  EXPECT_EQ(main_->Panel("ScreenCoordinates"), "");
  EXPECT_EQ(main_->Panel("UserSpaceCoordinates"), "");

  // Starts as false, so the answer checked must come from the handler.
  VARIANT_BOOL opened = VARIANT_FALSE;
  EXPECT_EQ(fire_->IsDiagramOpenedByFramework(&opened), S_OK);
  EXPECT_EQ(opened, VARIANT_TRUE);

  // Without a main window the same events change nothing there.
  main_->calls.clear();
  Start::Program().g_frmMain = nullptr;
  fire_->OnRefreshNeeded();
  EXPECT_EQ(fire_->OnDiagramOpened(diagram.Get()), S_OK);
  EXPECT_TRUE(main_->calls.empty());
}

TEST_F(VXOTest, closing_releases_the_lock_and_asks_whether_to_save) {
  // The question is asked only when there are changes and this program holds the lock. Without the
  // lock the changes are dropped without asking, and the lock, which belongs to someone else, is
  // left alone.
  const struct {
    const char* name;
    bool lockHeld;
    bool modified;
    int16_t answer;
    bool asked;
    int saves;
  } cases[] = {
      {"changes, lock, Yes", true, true, ui::vbYes, true, 1},
      {"changes, lock, No", true, true, ui::vbNo, true, 0},
      {"no changes, lock", true, false, ui::vbYes, false, 0},
      {"changes, read-only", false, true, ui::vbYes, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Records().messageBoxes.clear();
    // Cases in which nothing is asked leave their queued answer behind; without clearing it the
    // next case would be given the wrong one.
    ui::Script().Clear();
    manager_->saves = 0;
    auto lock = Make<FakeLock>();
    Start::Program().g_oEditLock = lock;
    Start::Program().g_bEditLockHeld = c.lockHeld;
    vxo_->SetModified(c.modified);
    // Closing a project also unloads the editor window, which a plain form with the same name
    // stands in for here.
    ui::Form editor("frmVXTree");
    editor.Load();
    ui::Script().QueueMessageBoxAnswer(c.answer);

    ASSERT_EQ(fire_->OnProjectClosing(), S_OK);
    ASSERT_EQ(Boxes().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(Boxes()[0].prompt, "Do you want to save the schematic project?");
      EXPECT_EQ(Boxes()[0].title, "Save");
      EXPECT_EQ(Boxes()[0].icon, ui::vbQuestion);
      EXPECT_EQ(Boxes()[0].buttons, ui::vbYesNo);
    }
    EXPECT_EQ(manager_->saves, c.saves);
    EXPECT_FALSE(vxo_->Modified());
    EXPECT_EQ(lock->holder_, c.lockHeld ? "" : "anna\tPC-7");
    EXPECT_EQ(static_cast<bool>(Start::Program().g_oEditLock), !c.lockHeld);
    // Closing empties the lock pointer but leaves this flag as it was, so after a release the two
    // no longer agree.
    EXPECT_EQ(Start::Program().g_bEditLockHeld, c.lockHeld);
    EXPECT_FALSE(editor.IsLoaded());
  }
}

// The lock used to be given back before the question: another instance could take the
// dataset while it was up, and this save then overwrote that instance's work.
TEST_F(VXOTest, the_lock_is_kept_while_closing_asks_and_saves) {
  auto lock = Make<FakeLock>();
  Start::Program().g_oEditLock = lock;
  Start::Program().g_bEditLockHeld = true;
  vxo_->SetModified(true);
  // A text that no lock ever holds, so a save that never ran can be told from one that ran after
  // the lock was given back.
  std::string holderAtSave = "not saved";
  manager_->onSave = [&] { holderAtSave = lock->holder_; };
  ui::Script().QueueMessageBoxAnswer(ui::vbYes);
  ASSERT_EQ(fire_->OnProjectClosing(), S_OK);
  EXPECT_EQ(holderAtSave, "anna\tPC-7");
  EXPECT_EQ(lock->holder_, "");
  EXPECT_FALSE(Start::Program().g_oEditLock);
}

TEST_F(VXOTest, after_the_lock_is_released_a_failure_keeps_no_step_from_running) {
  // The same failure is met in both passes. With the lock held it comes after the release, so the
  // remaining steps still run and the editor is unloaded. Without the lock the failure ends the
  // closing there and the editor stays loaded. The changes are forgotten either way.
  for (bool lockHeld : {true, false}) {
    SCOPED_TRACE(lockHeld);
    com::testing::FailCall("IVxProjectEdit.SaveDecisionTaken", E_FAIL, 1, -1, "refused");
    Start::Program().g_oEditLock = Make<FakeLock>();
    Start::Program().g_bEditLockHeld = lockHeld;
    vxo_->SetModified(true);
    ui::Script().QueueMessageBoxAnswer(ui::vbNo);
    ui::Form editor("frmVXTree");
    editor.Load();
    fire_->OnProjectClosing();
    EXPECT_FALSE(vxo_->Modified());
    EXPECT_EQ(editor.IsLoaded(), !lockHeld);
    com::testing::ClearFailures();
  }
}

TEST_F(VXOTest, setting_the_same_project_again_keeps_one_connection) {
  auto project = vxo_->VxProject();
  ASSERT_EQ(project.As<IVxProjectEdit>()->NewProject(), S_OK);
  // If each call added a connection, the closing event would arrive more than once, with a
  // question and a save each time.
  vxo_->SetVxProject(project);
  vxo_->SetVxProject(project);
  Start::Program().g_oEditLock = Make<FakeLock>();
  Start::Program().g_bEditLockHeld = true;
  vxo_->SetModified(true);
  ui::Script().QueueMessageBoxAnswer(ui::vbYes);
  // A second answer is queued so that a second question, if one came, would be answered Yes and
  // show up in both counts below.
  ui::Script().QueueMessageBoxAnswer(ui::vbYes);

  ASSERT_EQ(project->Close(), S_OK);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(manager_->saves, 1);
}

TEST_F(VXOTest, another_project_takes_the_place_of_the_first) {
  auto first = vxo_->VxProject();
  com::ComPtr<IVxProject> second;
  ASSERT_EQ(com::CreateObject(VXO::kVxProjectClsid, &second), S_OK);
  ASSERT_EQ(second.As<IVxProjectEdit>()->NewProject(), S_OK);
  // Created before the project is handed over, so that the snapshot taken at that moment contains
  // it.
  ASSERT_EQ(second.As<IVxProjectEdit>()->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE,
                                                           nullptr),
            S_OK);
  vxo_->SetVxProject(second);
  EXPECT_EQ(Start::Program().g_oProject.Get(), second.Get());
  EXPECT_EQ(vxo_->VxProject().Get(), second.Get());
  ASSERT_TRUE(vxo_->PreExistingElementTypes());
  // Element type names are compared without regard to case: "Pipe" is found as "pipe".
  EXPECT_TRUE(vxo_->PreExistingElementTypes()->WasPreExistingElementTypeName("pipe"));

  // The first project is not listened to any more.
  com::ComPtr<IVxProjectEvents> firstFire;
  // Fire() would now fetch the second project's event source, so the first project's is fetched by
  // hand.
  ASSERT_EQ(first.As<IVxProjectEventSource>()->Fire(firstFire.ReleaseAndGetAddressOf()), S_OK);
  firstFire->OnStatus("from the first");
  EXPECT_EQ(main_->Panel("Message"), "");
  Fire()->OnStatus("from the second");
  EXPECT_EQ(main_->Panel("Message"), "from the second");

  // A reset of the element types takes the snapshot again.
  ASSERT_EQ(second.As<IVxProjectEdit>()->CreateElementType("Valve", kVxNode, nullptr, VARIANT_FALSE,
                                                           nullptr),
            S_OK);
  // The snapshot does not follow the project by itself: a type created after it was taken is
  // unknown until the types are reset.
  EXPECT_FALSE(vxo_->PreExistingElementTypes()->WasPreExistingElementTypeName("Valve"));
  // The call of Fire() above has already moved fire_ to the second project, so this event reaches
  // the connected one.
  fire_->OnElementTypesReset();
  EXPECT_TRUE(vxo_->PreExistingElementTypes()->WasPreExistingElementTypeName("Valve"));
  ASSERT_EQ(second->Close(), S_OK);
}

TEST_F(VXOTest, path_and_all_are_hidden_in_every_panel_and_everything_is_editable) {
  // The label must match exactly, in case and in blanks: "Path" is hidden while "path" and "Path "
  // are shown. The panel's name plays no part, not even when it is empty.
  const struct {
    const char* label;
    bool visible;
  } cases[] = {{"Path", false}, {"All", false}, {"path", true}, {"ALL", true},
               {"Path ", true}, {"Name", true}, {"", true}};
  for (const char* panel : {"InfoProject", "InfoPropertyFilter", ""}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(panel) + " / " + c.label);
      EXPECT_EQ(vxo_->IsVisible(panel, c.label), c.visible);
      EXPECT_TRUE(vxo_->IsEditable(panel, c.label));
    }
  }
}

TEST_F(VXOTest, ending_clears_the_log_settings) {
  Open(dir_.File("net.ini"), 1);
  // The program's pointer is the owner, so this destroys the object, and its end clears the log's
  // name and the switch. From here on vxo_ points to nothing that may be used.
  Start::Program().g_oVXO.reset();
  EXPECT_EQ(Start::Program().g_sLogFile, "");
  EXPECT_FALSE(Start::Program().g_bLogEnabled);
}

}  // namespace
}  // namespace designer
