/*
 * These tests drive schematic projects through their COM interfaces and check diagrams, views,
 * layout algorithms and the parameter editor. The fixture builds a fresh project with two closed
 * diagrams, North and South, and joins a recording sink to it, so a test can compare the events it
 * heard with an exact list. Opening a diagram makes its view the active one, and most tests go on
 * from that view to close it, set its extent or run a layout on it. User answers are queued before
 * the call that asks for them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecordingSink.h"
#include "com/ClassRegistry.h"
#include "com/EventConnection.h"
#include "schematic/Classes.h"
#include "schematic/CommandLog.h"
#include "schematic/Components.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Application.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

using com::ComPtr;
using schematic::testing::RecordingSink;

class Diagrams : public ::testing::Test {
 protected:
  // The order matters: components are registered before the first object is created, and the sink
  // is connected only after NewProject, so the creation event is not in its list. Tests can
  // therefore compare the events from the first OpenDiagram without clearing anything. A failed
  // ASSERT here ends SetUp, and the test body is then skipped.
  void SetUp() override {
    ui::App().Reset();
    schematic::RegisterComponents();
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project_));
    edit_ = project_.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit_->NewProject());
    ASSERT_EQ(S_OK, com::MakeObject(&sink_));
    ASSERT_EQ(S_OK, connection_.Connect<IVxProjectEvents>(project_.Get(), sink_.Get()));
    ComPtr<IVxDiagramType> type;
    ASSERT_EQ(S_OK, edit_->CreateDiagramType("Network", nullptr, type.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit_->CreateDiagram("North", type.Get()));
    ASSERT_EQ(S_OK, edit_->CreateDiagram("South", type.Get()));
  }
  void TearDown() override { ui::App().Reset(); }

  // S_FALSE also counts as success here: it is the answer when no view is active, and the returned
  // pointer is then empty. Callers that need a view must check for that before using it.
  ComPtr<IVxDiagramView> ActiveView() {
    ComPtr<IVxDiagramView> view;
    EXPECT_TRUE(SUCCEEDED(project_->ActiveDiagramView(view.ReleaseAndGetAddressOf())));
    return view;
  }
  // The view must not be null, since it is dereferenced unchecked.
  static std::string NameOf(IVxDiagramView* view) {
    com::Bstr name;
    EXPECT_EQ(S_OK, view->Name(&name));
    return name.str();
  }
  // Takes the question as a member pointer, so CanUndo and CanRedo share one helper. The answer
  // starts as VARIANT_FALSE, so a call that fails without writing reads as no, besides failing the
  // EXPECT.
  static bool Yes(HRESULT (IVxDiagram::*member)(VARIANT_BOOL*), IVxDiagram* diagram) {
    VARIANT_BOOL answer = VARIANT_FALSE;
    EXPECT_EQ(S_OK, (diagram->*member)(&answer));
    return answer == VARIANT_TRUE;
  }
  // Class ids are accepted in either letter case: the tests ask for the hierarchical algorithm
  // once in lower and once in upper case.
  ComPtr<IVxLayoutAlgorithm> Algorithm(const char* classId) {
    ComPtr<IVxLayoutAlgorithm> algorithm;
    EXPECT_EQ(S_OK, project_.As<IVxProjectLayout>()->GetLayoutAlgorithm(
                        classId, algorithm.ReleaseAndGetAddressOf()));
    return algorithm;
  }

  // Members are built in this order and destroyed in reverse. The registry root is thus in place
  // before SetUp registers components and outlives the COM pointers, while the connection goes
  // before the sink and project it joins.
  win::testing::ScopedRegistryRoot root_;
  ComPtr<IVxProject> project_;
  ComPtr<IVxProjectEdit> edit_;
  ComPtr<RecordingSink> sink_;
  com::EventConnection connection_;
};

TEST_F(Diagrams, opening_raises_the_view_window_request_then_opened_and_activates_the_view) {
  ComPtr<IVxDiagramView> none;
  EXPECT_EQ(S_FALSE, project_->ActiveDiagramView(none.ReleaseAndGetAddressOf()));
  ComPtr<IVxDiagram> diagram;
  // The diagram was created as "North", so this also shows that the lookup ignores case, while the
  // event carries the stored spelling.
  ASSERT_EQ(S_OK, edit_->OpenDiagram("north", diagram.ReleaseAndGetAddressOf()));
  EXPECT_EQ((std::vector<std::string>{"OnCreateViewWindow North", "OnDiagramOpened"}),
            sink_->events);
  ComPtr<IVxDiagramView> view = ActiveView();
  ASSERT_TRUE(view);
  ComPtr<IVxDiagram> ofView;
  ASSERT_EQ(S_OK, view->Diagram(ofView.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(ofView.Get(), diagram.Get()));
  com::Bstr caption;
  view->Caption(&caption);
  EXPECT_EQ("North", caption.str());

  // Opening it again raises nothing and gives the same diagram.
  ComPtr<IVxDiagram> again;
  ASSERT_EQ(S_OK, edit_->OpenDiagram("North", again.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(again.Get(), diagram.Get()));
  EXPECT_EQ(2u, sink_->events.size());
  // An unknown name is refused, not created on the fly.
  EXPECT_EQ(E_INVALIDARG, edit_->OpenDiagram("West", nullptr));
}

TEST_F(Diagrams, closing_views_raises_closing_then_closed_and_moves_the_active_view) {
  ASSERT_EQ(S_OK, edit_->OpenDiagram("North", nullptr));
  ComPtr<IVxDiagramView> north = ActiveView();
  ASSERT_EQ(S_OK, edit_->OpenDiagram("South", nullptr));
  ComPtr<IVxDiagramView> south = ActiveView();
  EXPECT_NE(NameOf(north.Get()), NameOf(south.Get()));
  // Drops what the two opens recorded, so that the list below holds only the events of closing.
  sink_->events.clear();
  // The handler runs inside Close, which is the only time the moment of the switch can be seen:
  // South is still active at OnViewClosing, and North has already taken over at OnViewClosed.
  sink_->during = [&](const std::string& event) {
    // While closing is raised, the view is still the active one; when closed, no longer.
    if (event == "OnViewClosing") {
      EXPECT_EQ(NameOf(south.Get()), NameOf(ActiveView().Get()));
    }
    if (event == "OnViewClosed") {
      EXPECT_EQ(NameOf(north.Get()), NameOf(ActiveView().Get()));
    }
  };
  ASSERT_EQ(S_OK, south->Close());
  EXPECT_EQ((std::vector<std::string>{"OnViewClosing", "OnViewClosed"}), sink_->events);
  // The handler must go before North is closed below: it expects South to be active at
  // OnViewClosing, which would no longer hold. It also refers to locals of this test.
  sink_->during = nullptr;

  ComPtr<IVxDiagramList> open;
  ASSERT_EQ(S_OK, project_->OpenDiagrams(open.ReleaseAndGetAddressOf()));
  LONG count = 0;
  open->Count(&count);
  EXPECT_EQ(1, count);
  ComPtr<IVxDiagram> gone;
  // Our reference keeps the closed view object alive, but it no longer leads to a diagram, which
  // it reports as S_FALSE and not as an error.
  EXPECT_EQ(S_FALSE, south->Diagram(gone.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, south->Close());  // closing again does nothing
  EXPECT_EQ(2u, sink_->events.size());

  ASSERT_EQ(S_OK, north->Close());
  EXPECT_FALSE(ActiveView());
}

TEST_F(Diagrams, a_view_shows_the_whole_diagram_until_its_extent_is_set) {
  ASSERT_EQ(S_OK, edit_->OpenDiagram("North", nullptr));
  ComPtr<IVxDiagramView> view = ActiveView();
  auto corners = [&] {
    ComPtr<IVxPoint> first;
    ComPtr<IVxPoint> second;
    EXPECT_EQ(S_OK,
              view->VisibleExtent(first.ReleaseAndGetAddressOf(), second.ReleaseAndGetAddressOf()));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    first->X(&x1);
    first->Y(&y1);
    second->X(&x2);
    second->Y(&y2);
    return std::vector<double>{x1, y1, x2, y2};
  };
  // The first corner has the smaller x and the larger y, so y grows upwards: (0, 1000) is upper
  // left and (1000, 0) lower right.
  EXPECT_EQ(corners(), (std::vector<double>{0, 1000, 1000, 0}));
  // The corners go in and come out in the same order: 100 to 228 across and 500 down to 372, a
  // square of 128 units.
  schematic::SetVisibleExtent(view.Get(), 100, 500, 228, 372);
  EXPECT_EQ(corners(), (std::vector<double>{100, 500, 228, 372}));
}

TEST_F(Diagrams, a_layout_run_inside_one_operation_is_undone_and_redone) {
  ComPtr<IVxDiagram> diagram;
  ASSERT_EQ(S_OK, edit_->OpenDiagram("North", diagram.ReleaseAndGetAddressOf()));
  ComPtr<IVxDiagramView> view = ActiveView();
  auto hierarchical = Algorithm("{7a56b14c-bea7-4fbc-830f-ee70557623f4}");
  ASSERT_TRUE(hierarchical);
  EXPECT_FALSE(Yes(&IVxDiagram::CanUndo, diagram.Get()));

  VARIANT_BOOL started = VARIANT_FALSE;
  // Everything run until EndOperation becomes one undo step, so the single Undo below takes back
  // the whole layout run.
  ASSERT_EQ(S_OK, diagram->BeginOperation("", &started));
  EXPECT_EQ(VARIANT_TRUE, started);
  ASSERT_EQ(S_OK, hierarchical->Execute(view.Get(), nullptr));
  EXPECT_FALSE(Yes(&IVxDiagram::CanUndo, diagram.Get()));  // not while the operation is open
  ASSERT_EQ(S_OK, diagram->EndOperation());
  LONG runs = 0;
  hierarchical->RunCount(&runs);
  EXPECT_EQ(1, runs);

  com::Bstr arrangement;
  diagram->Arrangement(&arrangement);
  EXPECT_EQ("Hierarchical", arrangement.str());
  EXPECT_TRUE(Yes(&IVxDiagram::CanUndo, diagram.Get()));
  EXPECT_FALSE(Yes(&IVxDiagram::CanRedo, diagram.Get()));

  ASSERT_EQ(S_OK, diagram->Undo());
  diagram->Arrangement(&arrangement);
  EXPECT_EQ("", arrangement.str());
  EXPECT_FALSE(Yes(&IVxDiagram::CanUndo, diagram.Get()));
  EXPECT_TRUE(Yes(&IVxDiagram::CanRedo, diagram.Get()));
  // The one step has been taken back, so a second Undo has nothing to work on and fails.
  EXPECT_EQ(E_UNEXPECTED, diagram->Undo());

  ASSERT_EQ(S_OK, diagram->Redo());
  diagram->Arrangement(&arrangement);
  EXPECT_EQ("Hierarchical", arrangement.str());
  EXPECT_TRUE(Yes(&IVxDiagram::CanUndo, diagram.Get()));
  EXPECT_FALSE(Yes(&IVxDiagram::CanRedo, diagram.Get()));
  // Ending without a matching BeginOperation is an error; undo and redo leave no operation open
  // either.
  EXPECT_EQ(E_UNEXPECTED, diagram->EndOperation());
}

TEST_F(Diagrams, algorithms_come_in_registration_order_and_a_disabled_one_cannot_run) {
  ComPtr<IVxLayoutAlgorithmList> list;
  ASSERT_EQ(S_OK, project_.As<IVxProjectLayout>()->LayoutAlgorithms(list.ReleaseAndGetAddressOf()));
  std::vector<std::string> names;
  LONG count = 0;
  list->Count(&count);
  // The list counts from 1, so the last item is at count, and Tree, the third name, is Item(3)
  // below.
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IVxLayoutAlgorithm> algorithm;
    ASSERT_EQ(S_OK, list->Item(i, algorithm.ReleaseAndGetAddressOf()));
    com::Bstr name;
    algorithm->Name(&name);
    names.push_back(name.str());
  }
  EXPECT_EQ((std::vector<std::string>{"Hierarchical", "Geographic", "Tree"}), names);

  ASSERT_EQ(S_OK, edit_->OpenDiagram("North", nullptr));
  ComPtr<IVxDiagramView> view = ActiveView();
  ComPtr<IVxLayoutAlgorithm> tree;
  ASSERT_EQ(S_OK, list->Item(3, tree.ReleaseAndGetAddressOf()));
  VARIANT_BOOL can = VARIANT_FALSE;
  // Without a view, only the algorithm's own state decides, and it is still enabled here.
  tree->CanExecute(nullptr, &can);
  EXPECT_EQ(VARIANT_TRUE, can);
  ASSERT_EQ(S_OK, tree->SetEnabled(VARIANT_FALSE));
  tree->CanExecute(view.Get(), &can);
  EXPECT_EQ(VARIANT_FALSE, can);
  // Execute makes the same check itself, so a caller that skips CanExecute still cannot run a
  // disabled algorithm.
  EXPECT_EQ(E_UNEXPECTED, tree->Execute(view.Get(), nullptr));
  // The project keeps its algorithm objects, flags and all.
  EXPECT_TRUE(
      com::IsSameObject(tree.Get(), Algorithm("{5D2B8E66-0C47-4F3A-B9D2-7A1E6C3F8B90}").Get()));

  ASSERT_EQ(S_OK, view->Close());
  auto hierarchical = Algorithm("{7A56B14C-BEA7-4FBC-830F-EE70557623F4}");
  // This algorithm was never disabled, so the refusal comes from the closed view. A closed view is
  // thus not treated like a null one, which was accepted above.
  hierarchical->CanExecute(view.Get(), &can);
  EXPECT_EQ(VARIANT_FALSE, can);
}

TEST_F(Diagrams, the_parameter_editor_edits_in_place_and_gives_back_on_cancel) {
  ComPtr<IVxAlgorithmEditor> editor;
  ASSERT_EQ(S_OK,
            project_.As<IVxProjectLayout>()->AlgorithmEditor(editor.ReleaseAndGetAddressOf()));
  auto geographic = Algorithm("{5D2B8E65-0C47-4F3A-B9D2-7A1E6C3F8B90}");
  auto tree = Algorithm("{5D2B8E66-0C47-4F3A-B9D2-7A1E6C3F8B90}");
  // Starts as the opposite of the first expected answer, so the check proves that the call wrote
  // it.
  VARIANT_BOOL editable = VARIANT_TRUE;
  ASSERT_EQ(S_OK, editor->HasEditableParameters(geographic.Get(), &editable));
  EXPECT_EQ(VARIANT_FALSE, editable);
  ASSERT_EQ(S_OK, editor->HasEditableParameters(tree.Get(), &editable));
  EXPECT_EQ(VARIANT_TRUE, editable);

  auto parameters = tree.As<IVxAlgorithmParameters>();
  auto edit = [&] { parameters->SetParameter("BranchSpacing", com::Variant(55.0)); };
  // The answer must be queued before EditParameters, which takes it in place of a user: it runs
  // the edit and then accepts when the flag is true.
  ui::Script().QueueEditorAnswer({true, "", edit});
  ASSERT_EQ(S_OK, editor->EditParameters(tree.Get()));
  com::Variant value;
  // Parameter names ignore case too: the value set as "BranchSpacing" is read back here.
  parameters->GetParameter("branchspacing", &value);
  EXPECT_EQ(55.0, value.dblVal);

  // The callback really writes 1.0 to the same algorithm object, but the false flag cancels, so
  // the editor has to put back the earlier 55.0.
  ui::Script().QueueEditorAnswer(
      {false, "", [&] { parameters->SetParameter("BranchSpacing", com::Variant(1.0)); }});
  ASSERT_EQ(S_OK, editor->EditParameters(tree.Get()));
  parameters->GetParameter("BranchSpacing", &value);
  EXPECT_EQ(55.0, value.dblVal);
  EXPECT_EQ(E_INVALIDARG, parameters->GetParameter("Nothing", &value));
}

}  // namespace
