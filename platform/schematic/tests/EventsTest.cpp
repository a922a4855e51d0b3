// The project raises its events synchronously from inside its own operations.
#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "com/ClassRegistry.h"
#include "com/EventConnection.h"
#include "gdb/Workspaces.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"
#include "schematic/TypeInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;
using schematic::testing::RecordingSink;

// A project with a recording sink joined to it from the start. Declare it after any setup whose
// events should not be heard, and before converting a dataset that this project should receive.
struct Connected {
  ComPtr<IVxProject> project;
  ComPtr<RecordingSink> sink;
  com::EventConnection connection;

  // Uses EXPECT because ASSERT returns from the function, which a constructor does not allow; a
  // failure is recorded but the test goes on.
  Connected() {
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
    EXPECT_EQ(S_OK, com::MakeObject(&sink));
    EXPECT_EQ(S_OK, connection.Connect<IVxProjectEvents>(project.Get(), sink.Get()));
  }
  // Handlers capture locals of the test by reference, and those declared after this object are
  // already gone by now. Dropping the handler first means that no event raised while the members
  // are released can reach them.
  ~Connected() { sink->during = nullptr; }
};

// Also called from inside event handlers, to see what the project holds at that moment. It works
// on a closed project too, where the count is 0.
LONG ElementTypeCount(IVxProject* project) {
  ComPtr<IVxElementTypeSet> set;
  EXPECT_EQ(S_OK, project->ElementTypes(set.ReleaseAndGetAddressOf()));
  LONG count = 0;
  EXPECT_EQ(S_OK, set->Count(&count));
  return count;
}

TEST(ProjectEvents, opening_through_the_converter_installs_content_then_raises_opened) {
  win::testing::ScopedTempDir dir;
  auto workspace = gdb::CreateWorkspace(dir.File("plant.sqlite"));
  auto dataset = schematic::CreateDataset(workspace.Get(), "Plant");
  {
    // Content to open: one element type saved beforehand.
    ComPtr<IVxDatasetConverter> converter;
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
    ComPtr<IVxProject> project;
    ASSERT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateElementType("Pipe", kVxLink, nullptr,
                                                                    VARIANT_FALSE, nullptr));
    ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
    // This first project is closed and released before the connected one exists, so its events are
    // not in the list checked below.
    ASSERT_EQ(S_OK, project->Close());
  }

  Connected app;
  std::string pathDuringOpen;
  // No real count is -1, so this value would show that the handler never ran.
  LONG typesDuringOpen = -1;
  app.sink->during = [&](const std::string& event) {
    if (event != "OnProjectOpened") return;
    com::Bstr path;
    app.project->Path(&path);
    pathDuringOpen = path.str();
    typesDuringOpen = ElementTypeCount(app.project.Get());
  };
  ComPtr<IVxDatasetConverter> converter;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  ComPtr<IVxProject> opened;
  // The handler above runs inside this call. Both the path and the content must be in place before
  // OnProjectOpened, as listeners read them straight away.
  ASSERT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), opened.ReleaseAndGetAddressOf()));

  // The application's own project object received the content.
  EXPECT_TRUE(com::IsSameObject(opened.Get(), app.project.Get()));
  // Opening existing content raises only this event; OnProjectCreated belongs to NewProject.
  EXPECT_EQ(std::vector<std::string>{"OnProjectOpened"}, app.sink->events);
  EXPECT_EQ(dir.File("plant.sqlite"), pathDuringOpen);
  // The one type is the "Pipe" saved beforehand.
  EXPECT_EQ(1, typesDuringOpen);
  ASSERT_EQ(S_OK, opened->Close());
}

TEST(ProjectEvents, closing_is_raised_inside_close_while_the_content_is_still_there) {
  Connected app;
  auto edit = app.project.As<IVxProjectEdit>();
  ASSERT_EQ(S_OK, edit->NewProject());
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE, nullptr));
  LONG typesDuringClosing = -1;
  VARIANT_BOOL openDuringClosing = VARIANT_FALSE;
  // Looks at the project from within Close: the type created above must still be counted, and
  // IsOpen must still say yes, or a listener could not save at this point.
  app.sink->during = [&](const std::string& event) {
    if (event != "OnProjectClosing") return;
    typesDuringClosing = ElementTypeCount(app.project.Get());
    app.project->IsOpen(&openDuringClosing);
  };
  ASSERT_EQ(S_OK, app.project->Close());
  // OnProjectCreated comes from NewProject, as the sink was connected before it.
  EXPECT_EQ((std::vector<std::string>{"OnProjectCreated", "OnProjectClosing"}), app.sink->events);
  EXPECT_EQ(1, typesDuringClosing);
  EXPECT_EQ(VARIANT_TRUE, openDuringClosing);
  VARIANT_BOOL open = VARIANT_TRUE;
  ASSERT_EQ(S_OK, app.project->IsOpen(&open));
  EXPECT_EQ(VARIANT_FALSE, open);
  // The same count gave 1 during the event, so the content is dropped between raising it and the
  // return of Close.
  EXPECT_EQ(0, ElementTypeCount(app.project.Get()));
}

TEST(ProjectEvents, tests_raise_any_event_on_every_connected_sink_in_order) {
  Connected app;
  ComPtr<RecordingSink> second;
  ASSERT_EQ(S_OK, com::MakeObject(&second));
  com::EventConnection secondConnection;
  ASSERT_EQ(S_OK, secondConnection.Connect<IVxProjectEvents>(app.project.Get(), second.Get()));

  ComPtr<IVxProjectEvents> fire;
  // Fire gives back an events interface, and each call on it is passed to the sinks connected to
  // the project. Tests can so raise events without bringing about what normally causes them.
  ASSERT_EQ(S_OK, app.project.As<IVxProjectEventSource>()->Fire(fire.ReleaseAndGetAddressOf()));
  LONG hWnd = 0, extra = 0;
  // Both flags start as the opposite of what is expected at the end, so the checks prove that they
  // were written through the project.
  VARIANT_BOOL result = VARIANT_TRUE, opened = VARIANT_FALSE;
  fire->OnRefreshNeededFor(nullptr);
  fire->OnTrace(2, "text");
  fire->OnStatus("busy");
  fire->OnRefreshNeeded();
  fire->OnProjectOpened();
  fire->OnElementTypesReset();
  fire->OnProjectClosing();
  fire->OnProjectCreated();
  fire->OnDiagramOpened(nullptr);
  fire->OnViewClosed(nullptr, 0, 0);
  fire->OnCoordinatesCleared(nullptr, 0);
  // The sink records the first text but not "K1", and it answers through the out arguments, here
  // with the window value 4711.
  fire->OnCreateViewWindow("View 1", "K1", &hWnd, &extra);
  fire->OnViewClosing(nullptr, VARIANT_TRUE, &result);
  fire->IsDiagramOpenedByFramework(&opened);

  // One entry for each call above, in the same order. Trace, status and window creation carry
  // their arguments; the others are recorded by name alone.
  const std::vector<std::string> expected = {"OnRefreshNeededFor",   "OnTrace 2 text",
                                             "OnStatus busy",        "OnRefreshNeeded",
                                             "OnProjectOpened",      "OnElementTypesReset",
                                             "OnProjectClosing",     "OnProjectCreated",
                                             "OnDiagramOpened",      "OnViewClosed",
                                             "OnCoordinatesCleared", "OnCreateViewWindow View 1",
                                             "OnViewClosing",        "IsDiagramOpenedByFramework"};
  EXPECT_EQ(expected, app.sink->events);
  EXPECT_EQ(expected, second->events);
  EXPECT_EQ(4711, hWnd);
  EXPECT_EQ(VARIANT_FALSE, result);
  EXPECT_EQ(VARIANT_TRUE, opened);
}

TEST(ProjectEvents, a_closing_handler_can_save_through_the_converter) {
  win::testing::ScopedTempDir dir;
  auto workspace = gdb::CreateWorkspace(dir.File("plant.sqlite"));
  auto dataset = schematic::CreateDataset(workspace.Get(), "Plant");
  ComPtr<IVxDatasetConverter> converter;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
  Connected app;
  ComPtr<IVxProject> opened;
  ASSERT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), opened.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, opened.As<IVxProjectEdit>()->CreateElementType("Pipe", kVxLink, nullptr,
                                                                 VARIANT_FALSE, nullptr));
  // As the application does when the user answers Yes to "save?" while closing.
  HRESULT saved = E_FAIL;
  // Works on the project while its Close is still on the stack. Converting the same dataset again
  // must give the project with its unsaved "Pipe" and not reload it from the file, or there would
  // be nothing new to save. The saving flag is set just around Save, and the decision is reported
  // after it.
  app.sink->during = [&](const std::string& event) {
    if (event != "OnProjectClosing") return;
    ComPtr<IVxProject> again;
    converter->ConvertToProject(dataset.Get(), again.ReleaseAndGetAddressOf());
    auto state = again.As<IVxProjectState>();
    state->SetSaving(VARIANT_TRUE);
    saved = again.As<IVxProjectEdit>()->Save("", "");
    state->SetSaving(VARIANT_FALSE);
    again.As<IVxProjectEdit>()->SaveDecisionTaken();
  };
  ASSERT_EQ(S_OK, opened->Close());
  EXPECT_EQ(S_OK, saved);
  // The project is closed once more below, and the handler would otherwise save again then.
  app.sink->during = nullptr;

  ComPtr<IVxProject> reopened;
  ASSERT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), reopened.ReleaseAndGetAddressOf()));
  // Read back after a full close, so the count of 1 shows that the save made during closing
  // reached the dataset.
  EXPECT_EQ(1, ElementTypeCount(reopened.Get()));
  ASSERT_EQ(S_OK, reopened->Close());
}

// The project object exists but neither NewProject nor the converter has opened it. Close succeeds
// as a no-op, so callers need not ask IsOpen first.
TEST(ProjectEvents, closing_a_project_that_is_not_open_raises_nothing) {
  Connected app;
  ASSERT_EQ(S_OK, app.project->Close());
  EXPECT_TRUE(app.sink->events.empty());
}

TEST(ProjectEvents, a_sink_disconnected_hears_nothing_more) {
  Connected app;
  app.connection.Disconnect();
  // NewProject raises OnProjectCreated on a connected sink, so an empty list shows that the
  // disconnect took effect.
  ASSERT_EQ(S_OK, app.project.As<IVxProjectEdit>()->NewProject());
  EXPECT_TRUE(app.sink->events.empty());
}

}  // namespace
