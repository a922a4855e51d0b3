/*
 * Presses the extension button on rows of the diagram type panel and checks which editor opens,
 * what is stored afterwards and whether the host is refreshed. Answers are queued in the user
 * script before a press, because the editors run inside it; a form without an answer is recorded
 * by name. A press enters the cell first and then calls the panel, and the host's refresh list
 * holds what that call alone caused. Two test algorithms, registered for the length of each test,
 * stand in for layout tasks. The modified flag on vxo separates edits that were stored from those
 * that were cancelled or changed nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/BuilderAlgoProxy.h"
#include "foundation/ListEntry.h"
#include "panels/testing/InfoDiagramTypeTest.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"
#include "testing/TestComponents.h"
#include "tree/frmVXTree.h"
#include "ui/Form.h"
#include "ui/ScriptedActions.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"

namespace designer {
namespace {

using testing::InfoDiagramTypeTest;
using Texts = std::vector<std::string>;

// Registered with parameters A = 1 and B = 2, the defaults that the layout task tests expect to
// find wherever nothing else was stored.
constexpr const char* kTwoParameters = "{A1000000-0000-4000-8000-000000000021}";
// Registered with an empty parameter list, which is what makes the panel refuse to edit it.
constexpr const char* kUneditable = "{A1000000-0000-4000-8000-000000000022}";

class InfoDiagramTypeExtButtonTest : public InfoDiagramTypeTest {
 protected:
  using Parameters = std::vector<std::pair<std::string, com::Variant>>;

  void SetUp() override {
    InfoDiagramTypeTest::SetUp();
    // The panel makes the project editor on demand, as in the program.
    frmVXTree::RegisterAsProjectEditor();
    testing::RegisterAlgorithms({
        {kTwoParameters, "Two", true, true,
         Parameters{{"A", com::Variant(int32_t{1})}, {"B", com::Variant(int32_t{2})}}},
        {kUneditable, "Uneditable", true, true, Parameters{}},
    });
  }
  // The algorithms are revoked before the base fixture is taken down, the reverse of the order in
  // SetUp, so that no registration carries over into the next test.
  void TearDown() override {
    testing::RevokeAlgorithms();
    InfoDiagramTypeTest::TearDown();
  }

  // The user enters the cell (the list editor showing its value) and presses the extension
  // button.
  void Press(int32_t row, int32_t col = 1) {
    // Entering the cell may refresh the host too, so the list is cleared between the click and the
    // button.
    ClickCell(row, col);
    host->refreshes.clear();
    panel->ClickOnExtBtn(row);
  }
  void PressOn(const std::string& label) { Press(host->CtrlManager()->GetRow(label)); }
  bool Modified() { return vxo->modified; }

  // The parameter editor's answer: sets the values on the algorithm it edits and notes whether
  // the algorithm's own flag was off meanwhile.
  void QueueParameterEdit(Parameters values) {
    // The values are captured by copy because the answer runs later, inside the press. The local
    // flag starts as true, so a failed call to Enabled counts as enabled and makes the test fail
    // instead of passing unnoticed.
    ui::Script().QueueEditorAnswer({true, {}, [this, values] {
                                      auto algorithm = testing::LatestAlgorithm();
                                      VARIANT_BOOL enabled = VARIANT_TRUE;
                                      algorithm->Enabled(&enabled);
                                      enabledWhileEdited = enabled != VARIANT_FALSE;
                                      auto parameters = algorithm.As<IVxAlgorithmParameters>();
                                      for (const auto& [name, value] : values)
                                        parameters->SetParameter(com::Bstr(name), value);
                                    }});
  }
  // Reads the current set, changes the named values and writes the set back, so parameters not
  // named keep what they had. The final write is what puts the changes on the diagram type.
  static void StoreParameters(IVxDiagramType* diagramType, const Parameters& values) {
    auto stored = PlexisUtil::GetAlgorithmPropertySet(diagramType);
    for (const auto& [name, value] : values) stored->SetValue(com::Bstr(name), value);
    PlexisUtil::SetAlgorithmPropertySet(diagramType, stored.Get());
  }
  static com::Variant ValueOf(IPropertySet* settings, const char* name) {
    return PlexisUtil::GetPropertySetValue(settings, name);
  }

  // Starts as true, so that an answer that never ran cannot pass for an algorithm that was
  // switched off.
  bool enabledWhileEdited = true;
};

// No answers are queued, so an opened form shows up in unansweredForms under its name. Type Name
// opens nothing but must still refresh the host once, like the other rows.
TEST_F(InfoDiagramTypeExtButtonTest, general_rows_open_their_editors_then_refresh_the_host) {
  const struct {
    const char* label;
    const char* opens;  // "" for nothing
  } cases[] = {
      {"Data Source", "frmVXDataSource"},
      {"Query", "frmVXQuery"},
      {"Identifier", "frmVXIDEditor"},
      {"Type Name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Show(feeders);
    ui::Records().unansweredForms.clear();
    PressOn(c.label);
    EXPECT_EQ(ui::Records().unansweredForms, c.opens[0] ? Texts{c.opens} : Texts{});
    EXPECT_EQ(host->refreshes, Texts{""});
  }
  // Only the editors' own boxes (the identifier editor's without a project editor), none of
  // the panel's.
  for (const auto& box : Boxes()) EXPECT_NE(box.title, "InfoDiagramType.ClickOnExtBtn");
}

// StoreDiagramClass is left out on purpose here. The press ends in a message instead of the sheet,
// and the host is refreshed all the same.
TEST_F(InfoDiagramTypeExtButtonTest, the_rule_sheet_needs_a_saved_diagram_type) {
  AddRule("Pump");
  Show(feeders, "Rules");
  Press(1, 2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "A diagram type must be saved in order to edit its rules");
  EXPECT_EQ(Boxes()[0].title, "Unable to edit the schematic project");
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_EQ(host->refreshes, Texts{""});
}

// The same rule is edited twice, first cancelled and then accepted. The three actions of the first
// round run in the order they were queued, so Valve has been typed before Cancel discards it.
TEST_F(InfoDiagramTypeExtButtonTest, the_rule_sheet_stores_what_was_accepted_and_nothing_else) {
  StoreDiagramClass();
  auto rule = AddRule("Pump");
  Show(feeders, "Rules");
  std::string caption;
  ui::Script().QueueAction("PropertySheet", [&](ui::Form& sheet) { caption = sheet.Caption(); });
  ui::Script().QueueAction("PropertySheet", ui::act::Type("ElementType", "Valve"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdCancel"));
  // The marker shows that the row's description is rewritten even after a cancel: it must read
  // Pump again, neither the marker nor Valve.
  Grid().SetTextMatrix(1, 2, "stale");
  Press(1, 2);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(caption, "Rule Properties");
  EXPECT_EQ(com::ToText(ValueOf(rule->PropertySet().Get(), "ElementType")), "Pump");
  EXPECT_FALSE(Modified());
  EXPECT_EQ(Grid().TextMatrix(1, 2), "Reduces the nodes of 'Pump'");
  EXPECT_EQ(host->refreshes, Texts{""});

  ui::Script().QueueAction("PropertySheet", ui::act::Type("ElementType", "Valve"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdOK"));
  Press(1, 2);
  EXPECT_EQ(com::ToText(ValueOf(rule->PropertySet().Get(), "ElementType")), "Valve");
  EXPECT_TRUE(Modified());
  EXPECT_EQ(Grid().TextMatrix(1, 2), "Reduces the nodes of 'Valve'");
  EXPECT_TRUE(Boxes().empty());
}

// The second argument leaves the rule without its rule type. The failure is reported under the
// method's own title, and the host's refresh is not reached, in contrast to the unsaved diagram
// type.
TEST_F(InfoDiagramTypeExtButtonTest, a_rule_without_rule_type_reports_the_failure) {
  StoreDiagramClass();
  AddRule("Pump", false);
  Show(feeders, "Rules");
  Press(1, 2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "InfoDiagramType.ClickOnExtBtn");
  EXPECT_TRUE(host->refreshes.empty());
}

// A stored tolerance of 1.5 must show in the sheet, which proves that the stored settings were
// loaded into the builder being edited. Cancel leaves the modified flag off; OK with 2.5 stores
// the number, not the typed text, as the comparison with a double shows.
TEST_F(InfoDiagramTypeExtButtonTest,
       the_builder_sheet_edits_a_new_builder_with_the_stored_settings) {
  UseBuilder(feeders.Get(), PlexisUtil::kGeometricNetworkBuilder);
  auto stored = PlexisUtil::GetBuilderPropertySet(feeders.Get());
  stored->SetValue("SnapTolerance", com::Variant(1.5));
  PlexisUtil::SetBuilderPropertySet(feeders.Get(), stored.Get());
  Show(feeders);
  const int32_t row = host->CtrlManager()->GetRow("Schematic Builder");

  std::string shownTolerance;
  ui::Script().QueueAction("PropertySheet", [&](ui::Form& sheet) {
    shownTolerance = dynamic_cast<ui::TextBox*>(sheet.FindControl("SnapTolerance"))->Text();
    ui::act::Click("cmdCancel")(sheet);
  });
  Press(row);
  EXPECT_EQ(shownTolerance, "1.5");
  EXPECT_FALSE(Modified());
  EXPECT_EQ(host->refreshes, Texts{""});

  ui::Script().QueueAction("PropertySheet", ui::act::Type("SnapTolerance", "2.5"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdOK"));
  Press(row);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(ValueOf(PlexisUtil::GetBuilderPropertySet(feeders.Get()).Get(), "SnapTolerance"),
            com::Variant(2.5));
  EXPECT_TRUE(Modified());

  EXPECT_TRUE(Boxes().empty());
}

// What counts is the difference between the stored set and the algorithm's parameters after the
// edit, not whether the user typed something. In "B missing" the user changes nothing, yet the set
// gains B = 2 from the algorithm's default and the project is marked modified. In "A changed" B
// must survive the change of A to 5.
TEST_F(InfoDiagramTypeExtButtonTest, default_algorithm_parameters_are_stored_only_when_changed) {
  const struct {
    const char* name;
    Parameters stored;
    Parameters edited;
    bool modified;
    Parameters after;
  } cases[] = {
      {"no change",
       {{"A", com::Variant(int32_t{1})}, {"B", com::Variant(int32_t{2})}},
       {},
       false,
       {{"A", com::Variant(int32_t{1})}, {"B", com::Variant(int32_t{2})}}},
      {"A changed",
       {{"A", com::Variant(int32_t{1})}, {"B", com::Variant(int32_t{2})}},
       {{"A", com::Variant(int32_t{5})}},
       true,
       {{"A", com::Variant(int32_t{5})}, {"B", com::Variant(int32_t{2})}}},
      {"B missing",
       {{"A", com::Variant(int32_t{1})}},
       {},
       true,
       {{"A", com::Variant(int32_t{1})}, {"B", com::Variant(int32_t{2})}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto diagramType = NewDiagramType(c.name);
    StoreClsid(diagramType.Get(), kTwoParameters, PlexisUtil::SetAlgorithmCLSID);
    StoreParameters(diagramType.Get(), c.stored);
    // Preparing the diagram type can set the flag, so it is cleared just before the part under
    // test.
    vxo->modified = false;
    Show(diagramType);
    QueueParameterEdit(c.edited);
    // Set back to true on each pass; otherwise the false left by the previous case would hide an
    // answer that did not run.
    enabledWhileEdited = true;
    PressOn("Layout Task");
    EXPECT_TRUE(ui::Script().Empty());
    EXPECT_FALSE(enabledWhileEdited);
    EXPECT_EQ(Modified(), c.modified);
    auto after = PlexisUtil::GetAlgorithmPropertySet(diagramType.Get());
    for (const auto& [name, value] : c.after) EXPECT_EQ(ValueOf(after.Get(), name.c_str()), value);
    EXPECT_EQ(host->refreshes, Texts{""});
  }
  EXPECT_TRUE(Boxes().empty());
}

// The refusal is a message, and the press ends there without refreshing the host.
TEST_F(InfoDiagramTypeExtButtonTest, an_algorithm_without_editable_parameters_is_refused) {
  StoreClsid(feeders.Get(), kUneditable, PlexisUtil::SetAlgorithmCLSID);
  Show(feeders);
  PressOn("Layout Task");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "There are no editable properties for this item.");
  EXPECT_EQ(Boxes()[0].title, "Unable to edit");
  EXPECT_TRUE(host->refreshes.empty());
}

// Layout tasks in the list behave differently from the default algorithm: accepting the editor
// without a change still marks the project modified and writes out every parameter.
TEST_F(InfoDiagramTypeExtButtonTest, a_layout_task_rewrites_every_parameter) {
  Show(feeders, "Layout Task");
  // Row 0 holds the headings, so the search starts at 1 and a result of 0 means that no such task
  // was found. Tasks count from 1 as well, which lets the grid row serve as the index into the
  // collection below.
  int32_t row = 0;
  for (int32_t r = 1; r < Grid().Rows(); ++r)
    if (Grid().TextMatrix(r, 1) == "Two") row = r;
  ASSERT_GT(row, 0);
  com::Variant item;
  ASSERT_EQ(PlexisUtil::GetAlgos(feeders.Get())->Item(com::Variant(row), &item), S_OK);
  auto task = EntryFrom<BuilderAlgoProxy>(item);
  ASSERT_TRUE(task);
  IPropertySet* settings = task->PropertySet().Get();
  // A gets 7, unlike its default of 1, and B is left unset. Afterwards A must still be 7, so
  // stored values were loaded before the edit, and B must be 2, filled in from the algorithm.
  settings->SetValue("A", com::Variant(int32_t{7}));

  QueueParameterEdit({});
  Press(row);
  EXPECT_FALSE(enabledWhileEdited);
  EXPECT_TRUE(Modified());
  EXPECT_EQ(ValueOf(settings, "A"), com::Variant(int32_t{7}));
  EXPECT_EQ(ValueOf(settings, "B"), com::Variant(int32_t{2}));
  EXPECT_EQ(com::ToText(ValueOf(settings, "AlgoName")), "Two");
  EXPECT_EQ(host->refreshes, Texts{""});
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer
