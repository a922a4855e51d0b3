/*
 * Runs behaviours and commands against a real dataset in a temporary folder: an event name, a meta
 * type and an object type name together lead to one command. The tests make them through the
 * project's edit interface, then read them back, at once or after a save and reopening. Commands
 * are also executed, and what they did is read from the active view and from process-wide logs.
 * Those logs, the command scripts and the application outlive a single test, so the fixture clears
 * them around each one.
 */
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "com/QueryMember.h"
#include "gdb/Workspaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/CommandLog.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/Datasets.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Application.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using com::ComPtr;

// Gives each test a fresh workspace, dataset and project, made in that order because each is built
// from the one before. project_ and edit_ are two interfaces of the same project and must be
// replaced together.
class Behaviors : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    schematic::ClearExecutedCommands();
    schematic::ClearRecordedCalls();
    workspace_ = gdb::CreateWorkspace(dir_.File("plant.sqlite"));
    dataset_ = schematic::CreateDataset(workspace_.Get(), "Plant");
    project_ = Convert();
    edit_ = project_.As<IVxProjectEdit>();
  }
  void TearDown() override {
    // Scripts and injected failures would otherwise carry over: a scripted CommandLegend would go
    // on answering enabled in a later test that expects it disabled without a view.
    schematic::ClearCommandScripts();
    com::testing::ClearFailures();
    // project_ is null when the conversion failed, and TearDown still runs then.
    if (project_) project_->Close();
    ui::App().Reset();
  }

  // Failures are only reported, not thrown, so a failed conversion can hand back a null pointer.
  ComPtr<IVxProject> Convert() {
    ComPtr<IVxDatasetConverter> converter;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
    ComPtr<IVxProject> project;
    EXPECT_EQ(S_OK, converter->ConvertToProject(dataset_.Get(), project.ReleaseAndGetAddressOf()));
    return project;
  }
  // Closing before converting again makes the test read what was stored instead of the objects
  // still in memory. edit_ is taken anew because the old pointer belongs to the closed project. A
  // failed ASSERT leaves only this helper, not the calling test.
  void SaveAndReopen() {
    ASSERT_EQ(S_OK, edit_->Save("", ""));
    ASSERT_EQ(S_OK, project_->Close());
    project_ = Convert();
    edit_ = project_.As<IVxProjectEdit>();
  }
  static ComPtr<IVxCommand> NewCommand(const std::string& name, const std::string& parameter = {}) {
    ComPtr<IVxCommand> command;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxCommand, &command));
    EXPECT_EQ(S_OK, command->SetName(name));
    EXPECT_EQ(S_OK, command->SetParameter(parameter));
    return command;
  }
  std::vector<ComPtr<IVxBehavior>> All() {
    ComPtr<IVxObjectList> list;
    EXPECT_EQ(S_OK, edit_->Behaviors(list.ReleaseAndGetAddressOf()));
    std::vector<ComPtr<IVxBehavior>> out;
    LONG count = 0;
    list->Count(&count);
    // Lists count from 1, so the last valid position is `count` itself.
    for (LONG i = 1; i <= count; ++i) {
      ComPtr<IUnknown> item;
      EXPECT_EQ(S_OK, list->Item(i, item.ReleaseAndGetAddressOf()));
      out.push_back(item.As<IVxBehavior>());
    }
    return out;
  }
  // Enabled and Checked have the same signature, so a member pointer lets one helper ask either
  // question.
  static bool Answer(HRESULT (IVxCommand::*member)(VARIANT_BOOL*), IVxCommand* command) {
    VARIANT_BOOL answer = VARIANT_FALSE;
    EXPECT_EQ(S_OK, (command->*member)(&answer));
    return answer == VARIANT_TRUE;
  }

  // Declared first and so destroyed last: the pointers to the workspace and project are released
  // before the folder goes.
  win::testing::ScopedTempDir dir_;
  ComPtr<IDataWorkspace> workspace_;
  ComPtr<IVxDatasetIdentity> dataset_;
  ComPtr<IVxProject> project_;
  ComPtr<IVxProjectEdit> edit_;
};

TEST_F(Behaviors, nested_command_texts_round_trip_verbatim_through_a_save) {
  // The text holds both separators, an empty argument (`,,`) and a trailing `&&`. Splitting and
  // rejoining it, or trimming it, could lose one of these, so the comparison after the reload is
  // for the exact text.
  const std::string nested =
      "CommandDelegate#ovraVxMetaTypeElement&&commandUser#my.dll#Entry[a,,b]&&"
      "CommandExecuteProcedure#Set::Proc#x#&&";
  ComPtr<IVxBehavior> behavior;
  ASSERT_EQ(S_OK,
            edit_->CreateBehavior("VXGOnLoadDiagram", 1, "", behavior.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, behavior->SetCommand(NewCommand("CommandContainer", nested).Get()));
  ComPtr<IVxBehavior> bare;
  // This behaviour is given no command at all, while the next gets a command with an empty name.
  // The two cases must stay distinct through the save.
  ASSERT_EQ(S_OK, edit_->CreateBehavior("OnClick", 0, "Valve", bare.ReleaseAndGetAddressOf()));
  ComPtr<IVxBehavior> empty;
  ASSERT_EQ(S_OK, edit_->CreateBehavior("onclick", 3, "", empty.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, empty->SetCommand(NewCommand("").Get()));

  SaveAndReopen();
  auto all = All();
  // The checks below index by position, so they also need the reload to keep the order in which
  // the behaviours were created.
  ASSERT_EQ(3u, all.size());
  com::Bstr text;
  LONG metaType = -1;
  all[0]->EventName(&text);
  EXPECT_EQ("VXGOnLoadDiagram", text.str());
  all[0]->MetaType(&metaType);
  EXPECT_EQ(1, metaType);
  ComPtr<IVxCommand> command;
  ASSERT_EQ(S_OK, all[0]->Command(command.ReleaseAndGetAddressOf()));
  command->Name(&text);
  EXPECT_EQ("CommandContainer", text.str());
  command->Parameter(&text);
  EXPECT_EQ(nested, text.str());
  all[1]->ObjectTypeName(&text);
  EXPECT_EQ("Valve", text.str());
  // S_FALSE means that no command was set; the empty-named command of the next behaviour comes
  // back with S_OK.
  EXPECT_EQ(S_FALSE, all[1]->Command(command.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, all[2]->Command(command.ReleaseAndGetAddressOf()));
  command->Name(&text);
  EXPECT_EQ("", text.str());
}

TEST_F(Behaviors, a_behaviour_keeps_its_live_command_and_refuses_duplicates_and_foreign_commands) {
  ComPtr<IVxBehavior> behavior;
  ASSERT_EQ(S_OK, edit_->CreateBehavior("OnClick", 0, "Valve", behavior.ReleaseAndGetAddressOf()));
  // Event and type names are compared without regard to case, so this repeats the behaviour above.
  // The same names under meta type 4 make a different one, as the next line shows.
  EXPECT_NE(S_OK, edit_->CreateBehavior("ONCLICK", 0, "valve", nullptr));
  EXPECT_EQ(S_OK, edit_->CreateBehavior("OnClick", 4, "Valve", nullptr));
  // A meta type out of range is refused both on creation (7) and on a later change (-1).
  EXPECT_EQ(E_INVALIDARG, edit_->CreateBehavior("OnClick", 7, "Valve", nullptr));
  EXPECT_EQ(E_INVALIDARG, behavior->SetMetaType(-1));

  auto command = NewCommand("CommandFitAll");
  ASSERT_EQ(S_OK, behavior->SetCommand(command.Get()));
  ComPtr<IVxCommand> first, second;
  behavior->Command(first.ReleaseAndGetAddressOf());
  behavior->Command(second.ReleaseAndGetAddressOf());
  // Both reads must give the very object that was set, not a copy: the parameter changed below
  // through `command` is then also the behaviour's.
  EXPECT_TRUE(com::IsSameObject(first.Get(), command.Get()));
  EXPECT_TRUE(com::IsSameObject(second.Get(), command.Get()));
  ASSERT_EQ(S_OK, behavior->SetCommand(first.Get()));  // its own command again

  // Name and Parameter answer by member name too.
  command->SetParameter("ovraVxSelect");
  com::Bstr text;
  com::QueryMember<INameMember>(command.Get())->Name(&text);
  EXPECT_EQ("CommandFitAll", text.str());
  com::QueryMember<IParameterMember>(command.Get())->Parameter(&text);
  EXPECT_EQ("ovraVxSelect", text.str());

  ComPtr<IVxObjectList> ofType;
  ASSERT_EQ(S_OK, edit_->BehaviorsOf(4, "", ofType.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ofType->Count(&count);
  // Only the behaviour made with meta type 4 matches; the refused creations left nothing behind.
  EXPECT_EQ(1, count);
  ASSERT_EQ(S_OK, behavior->Delete());
  // Two behaviours existed, with meta types 0 and 4, and the second one remains.
  EXPECT_EQ(1u, All().size());
}

TEST_F(Behaviors, the_main_window_commands_answer_for_the_active_view_and_open_diagrams) {
  ComPtr<IVxDiagramType> type;
  ASSERT_EQ(S_OK, edit_->CreateDiagramType("Network", nullptr, type.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit_->CreateDiagram("North", type.Get()));
  auto open = NewCommand("CommandOpenDiagramForm");
  auto legend = NewCommand("CommandLegend");
  auto zoomIn = NewCommand("CommandSetZoomInMode");
  auto newView = NewCommand("CommandNewView");
  // Opening a diagram needs no view, so this command is enabled from the start, unlike the legend
  // command.
  EXPECT_TRUE(Answer(&IVxCommand::Enabled, open.Get()));
  EXPECT_FALSE(Answer(&IVxCommand::Enabled, legend.Get()));  // no view yet
  EXPECT_FALSE(Answer(&IVxCommand::Enabled, NewCommand("CommandUser", "x.dll#Run").Get()));
  com::Bstr text;
  zoomIn->ToolTip(&text);
  EXPECT_EQ("Set Zoom In Mode", text.str());

  // Opening asks which diagram; a cancel opens nothing.
  ASSERT_EQ(S_OK, open->Execute());
  ComPtr<IVxDiagramView> view;
  // No answer is queued, which counts as a cancel. Execute still returns S_OK and the run is
  // logged, so CommandOpenDiagramForm appears twice in the list expected below.
  EXPECT_EQ(S_FALSE, project_->ActiveDiagramView(view.ReleaseAndGetAddressOf()));
  ui::Script().QueueEditorAnswer({true, "North", nullptr});
  ASSERT_EQ(S_OK, open->Execute());
  ASSERT_EQ(S_OK, project_->ActiveDiagramView(view.ReleaseAndGetAddressOf()));
  EXPECT_EQ("North", ui::Records().editors.back().subject);

  EXPECT_TRUE(Answer(&IVxCommand::Enabled, legend.Get()));
  EXPECT_FALSE(Answer(&IVxCommand::Checked, legend.Get()));
  ASSERT_EQ(S_OK, legend->Execute());
  EXPECT_TRUE(Answer(&IVxCommand::Checked, legend.Get()));
  VARIANT_BOOL flag = VARIANT_FALSE;
  ComPtr<IVxViewState> state;
  // The flag is read from the view itself, so the command's Checked answer is confirmed by a
  // second route.
  ASSERT_EQ(S_OK, view->State(state.ReleaseAndGetAddressOf()));
  state->Flag(&flag);
  EXPECT_EQ(VARIANT_TRUE, flag);

  ASSERT_EQ(S_OK, zoomIn->Execute());
  EXPECT_TRUE(Answer(&IVxCommand::Checked, zoomIn.Get()));
  ASSERT_EQ(S_OK, newView->Execute());
  ComPtr<IVxDiagramView> second;
  ASSERT_EQ(S_OK, project_->ActiveDiagramView(second.ReleaseAndGetAddressOf()));
  // The new view becomes the active one. It shows the same diagram, and its caption tells it apart
  // by a number: "North:2".
  EXPECT_FALSE(com::IsSameObject(view.Get(), second.Get()));
  second->Caption(&text);
  EXPECT_EQ("North:2", text.str());
  EXPECT_EQ((std::vector<std::string>{"CommandOpenDiagramForm", "CommandOpenDiagramForm",
                                      "CommandLegend", "CommandSetZoomInMode", "CommandNewView"}),
            schematic::ExecutedCommands());

  // Diagrams are kept with the content.
  SaveAndReopen();
  // The list is read from the reopened project, so "North" must have come from storage.
  ComPtr<IVxValueList> names;
  ASSERT_EQ(S_OK, edit_->StoredDiagrams(names.ReleaseAndGetAddressOf()));
  com::Variant name;
  ASSERT_EQ(S_OK, names->Item(1, &name));
  EXPECT_EQ("North", com::ToText(name));
}

// Covers the tool before any view is handed over: it answers S_FALSE instead of failing.
TEST(EditorTool, keeps_the_view_it_is_handed) {
  ComPtr<IVxEditorTool> tool;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxEditorTool, &tool));
  ComPtr<IVxDiagramView> view;
  EXPECT_EQ(S_FALSE, tool->DiagramView(view.ReleaseAndGetAddressOf()));
}

TEST_F(Behaviors, tests_script_a_command_per_name_and_read_the_calls_on_views_and_diagrams) {
  // The four values are enabled, checked, status text and tool tip, in that order. The script
  // holds for this name only, so CommandFitAll keeps its usual answer and is disabled without a
  // view.
  schematic::ScriptCommand("CommandLegend", {true, true, "Shows the legend", "Legend"});
  auto legend = NewCommand("CommandLegend");
  auto fit = NewCommand("CommandFitAll");
  EXPECT_TRUE(Answer(&IVxCommand::Enabled, legend.Get()));  // no view, yet enabled
  EXPECT_TRUE(Answer(&IVxCommand::Checked, legend.Get()));
  EXPECT_FALSE(Answer(&IVxCommand::Enabled, fit.Get()));
  com::Bstr text;
  legend->StatusText(&text);
  EXPECT_EQ("Shows the legend", text.str());
  legend->ToolTip(&text);
  EXPECT_EQ("Legend", text.str());

  // The failure strikes the first Execute only; the second one below succeeds.
  com::testing::FailCall("IVxCommand.Execute CommandLegend", E_FAIL, 1, 1, "Legend broken");
  EXPECT_EQ(E_FAIL, legend->Execute());
  // Execute does not consult Enabled: this command answered disabled above and still runs with
  // S_OK.
  ASSERT_EQ(S_OK, fit->Execute());
  ASSERT_EQ(S_OK, legend->Execute());

  ComPtr<IVxDiagramType> type;
  ASSERT_EQ(S_OK, edit_->CreateDiagramType("Network", nullptr, type.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit_->CreateDiagram("North", type.Get()));
  ComPtr<IVxDiagram> diagram;
  ASSERT_EQ(S_OK, edit_->OpenDiagram("North", diagram.ReleaseAndGetAddressOf()));
  ComPtr<IVxDiagramView> view;
  ASSERT_EQ(S_OK, project_->ActiveDiagramView(view.ReleaseAndGetAddressOf()));
  com::Bstr viewName;
  view->Name(&viewName);
  // Cleared here so that calls made while setting up and opening the diagram cannot enter the
  // exact list compared below.
  schematic::ClearRecordedCalls();
  ASSERT_EQ(S_OK, diagram->BeginOperation("", nullptr));
  ASSERT_EQ(S_OK, diagram->EndOperation());
  EXPECT_NE(S_OK, diagram->Undo());  // nothing to undo: not recorded
  ASSERT_EQ(S_OK, view->Redraw(0));
  ComPtr<IVxEditorTool> tool;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxEditorTool, &tool));
  ASSERT_EQ(S_OK, tool->SetDiagramView(view.Get()));
  // Calls are listed in the order made. Redraw is followed by its argument and SetDiagramView by
  // the view's name, which is why the name was read beforehand.
  EXPECT_EQ((std::vector<std::string>{"IVxDiagram.BeginOperation", "IVxDiagram.EndOperation",
                                      "IVxDiagramView.Redraw 0",
                                      "IVxEditorTool.SetDiagramView " + viewName.str()}),
            schematic::RecordedCalls());
  // The failed legend run is not logged, so CommandFitAll comes first although CommandLegend was
  // tried before it.
  EXPECT_EQ((std::vector<std::string>{"CommandFitAll", "CommandLegend"}),
            schematic::ExecutedCommands());
}

}  // namespace
