/*
 * Exercises the extension button of the diagram type panel: what a press opens, stores, shows and
 * reports for General rows, rules and layout tasks. The first fixture enters a cell, presses the
 * button straight on the panel and answers the forms from a queue; the tests then read the
 * property sets, the modified flag and the refreshes the host recorded. A queue has to be filled
 * before the press, and a form without a queued answer is only recorded by name. The second
 * fixture drives the same button from inside the project editor, where a question about saving can
 * come before the rule sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InfoDiagramTypeTest.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/ListEntry.h"
#include "mainwin/testing/EditorTest.h"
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

// SetUp registers one algorithm under each of these two identifiers, the first with parameters A
// and B, the second with an empty parameter list.
constexpr const char* kTwoParameters = "{A1000000-0000-4000-8000-000000000021}";
constexpr const char* kUneditable = "{A1000000-0000-4000-8000-000000000022}";

class InfoDiagramTypeExtButtonTest : public InfoDiagramTypeTest {
 protected:
  using Parameters = std::vector<std::pair<std::string, com::Variant>>;

  // The registered defaults are A = 1 and B = 2. Tests rely on them wherever the stored settings
  // lack a value that the algorithm itself supplies.
  void SetUp() override {
    InfoDiagramTypeTest::SetUp();
    testing::RegisterAlgorithms({
        {kTwoParameters, "Two", true, true,
         Parameters{{"A", com::Variant(int32_t{1})}, {"B", com::Variant(int32_t{2})}}},
        {kUneditable, "Uneditable", true, true, Parameters{}},
    });
  }
  // Undoes SetUp in reverse order, so that the two algorithms do not stay registered for later
  // tests.
  void TearDown() override {
    testing::RevokeAlgorithms();
    InfoDiagramTypeTest::TearDown();
  }

  // The user enters the cell (the list editor showing its value) and presses the extension
  // button.
  void Press(int32_t row, int32_t col = 1) {
    ClickCell(row, col);
    // Cleared after the click and before the press, so that the list holds only the refreshes
    // caused by the button.
    host->refreshes.clear();
    panel->ClickOnExtBtn(row);
  }
  void PressOn(const std::string& label) { Press(host->CtrlManager()->GetRow(label)); }
  bool Modified() { return vxo->modified; }

  // The parameter editor's answer: sets the values on the algorithm it edits and notes whether
  // the algorithm's own flag was off meanwhile.
  void QueueParameterEdit(Parameters values) {
    // The answer runs later, during the press, so the lambda takes its own copy of the values. An
    // empty list stands for a user who accepts the editor without changing a parameter.
    ui::Script().QueueEditorAnswer({true, {}, [this, values] {
                                      auto algorithm = testing::LatestAlgorithm();
                                      // Starts as true, so the flag counts as off only if Enabled
                                      // really wrote VARIANT_FALSE.
                                      VARIANT_BOOL enabled = VARIANT_TRUE;
                                      algorithm->Enabled(&enabled);
                                      enabledWhileEdited = enabled != VARIANT_FALSE;
                                      auto parameters = algorithm.As<IVxAlgorithmParameters>();
                                      for (const auto& [name, value] : values)
                                        parameters->SetParameter(com::Bstr(name), value);
                                    }});
  }
  // Merges the values into the settings already stored. A parameter that is not listed is not
  // added, which is how a test gets a set that lacks B.
  static void StoreParameters(IVxDiagramType* diagramType, const Parameters& values) {
    auto stored = PlexisUtil::GetAlgorithmPropertySet(diagramType);
    for (const auto& [name, value] : values) stored->SetValue(com::Bstr(name), value);
    PlexisUtil::SetAlgorithmPropertySet(diagramType, stored.Get());
  }
  static com::Variant ValueOf(IPropertySet* settings, const char* name) {
    return PlexisUtil::GetPropertySetValue(settings, name);
  }

  // Starts as true, so a test that expects false also fails when the queued answer never ran.
  bool enabledWhileEdited = true;
};

// No answer is queued, so each form that opens ends up in unansweredForms under its name. Type
// Name opens nothing, yet the host is still refreshed once, with an empty text.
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
    // For an empty opens text the first character is the terminating null, which selects the empty
    // list as the expectation.
    EXPECT_EQ(ui::Records().unansweredForms, c.opens[0] ? Texts{c.opens} : Texts{});
    EXPECT_EQ(host->refreshes, Texts{""});
  }
  // Only the editors' own boxes (the identifier editor's without a project editor), none of
  // the panel's.
  for (const auto& box : Boxes()) EXPECT_NE(box.title, "InfoDiagramType.ClickOnExtBtn");
}

// No diagram class is stored here, and that is what makes the diagram type count as unsaved. The
// refusal still ends with one refresh of the host, unlike a press that fails with an error.
TEST_F(InfoDiagramTypeExtButtonTest, the_rule_sheet_needs_a_saved_diagram_type) {
  AddRule("Pump");
  Show(feeders, "Rules");
  // Column 2 is the Description cell of the first rule; row 0 holds the headings.
  Press(1, 2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "A diagram type must be saved in order to edit its rules");
  EXPECT_EQ(Boxes()[0].title, "Unable to edit the schematic project");
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
  EXPECT_EQ(host->refreshes, Texts{""});
}

// Runs the same edit twice, first cancelled and then accepted, so both outcomes are compared on
// one rule.
TEST_F(InfoDiagramTypeExtButtonTest, the_rule_sheet_stores_what_was_accepted_and_nothing_else) {
  StoreDiagramClass();
  auto rule = AddRule("Pump");
  Show(feeders, "Rules");
  std::string caption;
  // Actions queued for the same form are used up in the order they were queued: the caption is
  // read first, then Valve is typed, then the sheet is closed.
  ui::Script().QueueAction("PropertySheet", [&](ui::Form& sheet) { caption = sheet.Caption(); });
  ui::Script().QueueAction("PropertySheet", ui::act::Type("ElementType", "Valve"));
  ui::Script().QueueAction("PropertySheet", ui::act::Click("cmdCancel"));
  // Plants a wrong text in the cell. It must be gone after the press, which proves that the
  // description is written anew even when the sheet was cancelled.
  Grid().SetTextMatrix(1, 2, "stale");
  Press(1, 2);
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(caption, "Rule Properties");
  // Valve was typed but not accepted, so the rule still holds Pump and the project stays
  // unmodified.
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

// Passing false to AddRule gives a rule without a rule object, so there is nothing to show a sheet
// for. The error ends in the panel's own message box, and the refresh that follows other presses
// does not happen.
TEST_F(InfoDiagramTypeExtButtonTest, a_rule_without_rule_type_reports_the_failure) {
  StoreDiagramClass();
  AddRule("Pump", false);
  Show(feeders, "Rules");
  Press(1, 2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "InfoDiagramType.ClickOnExtBtn");
  EXPECT_TRUE(host->refreshes.empty());
}

// The tolerance of 1.5 exists only in the stored settings, so seeing it in the sheet proves that
// they were applied to the builder being edited. Cancel leaves everything alone; OK stores the new
// value and marks the project as modified.
TEST_F(InfoDiagramTypeExtButtonTest,
       the_builder_sheet_edits_a_new_builder_with_the_stored_settings) {
  UseBuilder(feeders.Get(), PlexisUtil::kGeometricNetworkBuilder);
  auto stored = PlexisUtil::GetBuilderPropertySet(feeders.Get());
  stored->SetValue("SnapTolerance", com::Variant(1.5));
  PlexisUtil::SetBuilderPropertySet(feeders.Get(), stored.Get());
  Show(feeders);
  const int32_t row = host->CtrlManager()->GetRow("Schematic Builder");

  std::string shownTolerance;
  // Reading and cancelling share one action, with the text read first while the sheet is still
  // open.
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
  // The settings are fetched again from the diagram type, so the check sees what was stored and
  // not the local set from above. The typed text must arrive as the number 2.5.
  EXPECT_EQ(ValueOf(PlexisUtil::GetBuilderPropertySet(feeders.Get()).Get(), "SnapTolerance"),
            com::Variant(2.5));
  EXPECT_TRUE(Modified());

  EXPECT_TRUE(Boxes().empty());
}

// The settings are written back only if they differ from what the algorithm holds after the edit.
// In the last case the user changes nothing, but B is not stored yet, so its default of 2 is added
// and the project counts as modified.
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
    // Each case gets its own diagram type, so settings stored by one case cannot reach the next.
    auto diagramType = NewDiagramType(c.name);
    StoreClsid(diagramType.Get(), kTwoParameters, PlexisUtil::SetAlgorithmCLSID);
    StoreParameters(diagramType.Get(), c.stored);
    // Cleared after the setup calls, so that a true value can only come from showing the panel or
    // pressing the button.
    vxo->modified = false;
    Show(diagramType);
    QueueParameterEdit(c.edited);
    // The previous case left this false, which would let the check below pass without the editor
    // having run.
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

// This refusal comes as a message box without a refresh of the host, unlike the refusal for an
// unsaved diagram type.
TEST_F(InfoDiagramTypeExtButtonTest, an_algorithm_without_editable_parameters_is_refused) {
  StoreClsid(feeders.Get(), kUneditable, PlexisUtil::SetAlgorithmCLSID);
  Show(feeders);
  PressOn("Layout Task");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "There are no editable properties for this item.");
  EXPECT_EQ(Boxes()[0].title, "Unable to edit");
  EXPECT_TRUE(host->refreshes.empty());
}

// A layout task keeps its parameters in its own property set and, unlike the default algorithm, is
// written and marked as modified even when nothing was edited. The stored A = 7 wins over the
// default of 1, while the missing B is filled in with its default of 2.
TEST_F(InfoDiagramTypeExtButtonTest, a_layout_task_rewrites_every_parameter) {
  Show(feeders, "Layout Task");
  // Row 0 holds the headings, so 0 can stand for a task that was not found.
  int32_t row = 0;
  for (int32_t r = 1; r < Grid().Rows(); ++r)
    if (Grid().TextMatrix(r, 1) == "Two") row = r;
  ASSERT_GT(row, 0);
  com::Variant item;
  // List positions start at 1 and row 0 is the heading, so the grid row serves directly as the
  // position in the list.
  ASSERT_EQ(PlexisUtil::GetAlgos(feeders.Get())->Item(com::Variant(row), &item), S_OK);
  auto task = EntryFrom<BuilderAlgoProxy>(item);
  ASSERT_TRUE(task);
  IPropertySet* settings = task->PropertySet().Get();
  settings->SetValue("A", com::Variant(int32_t{7}));

  QueueParameterEdit({});
  Press(row);
  EXPECT_FALSE(enabledWhileEdited);
  EXPECT_TRUE(Modified());
  EXPECT_EQ(ValueOf(settings, "A"), com::Variant(int32_t{7}));
  EXPECT_EQ(ValueOf(settings, "B"), com::Variant(int32_t{2}));
  // The name shares the property set with the parameters and has to survive their being rewritten.
  EXPECT_EQ(com::ToText(ValueOf(settings, "AlgoName")), "Two");
  EXPECT_EQ(host->refreshes, Texts{""});
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// The project editor itself hosts the panel: it alone asks to save first.
class InfoDiagramTypeSaveFirstTest : public testing::EditorTest {
 protected:
  // Counts the saves the editor's Save button starts.
  class CountingDatasetManager : public testing::EditorDatasetManager {
   public:
    CountingDatasetManager() : EditorDatasetManager("Feeders") {}
    // Reports success without saving anything, so a test can tell from the count alone that a save
    // was requested.
    bool SaveSchematicDataset() override {
      ++saves;
      return true;
    }
    int saves = 0;
  };

  // Gives Feeders a stored diagram class and a rule with a rule object. Both are needed to get as
  // far as the rule sheet; without them the press would end in a message box.
  void SetUp() override {
    EditorTest::SetUp();
    schematic::RegisterComponents();
    manager = std::make_shared<CountingDatasetManager>();
    Start::Program().g_oSchematicObjectMgr = manager;
    feeders = DiagramType("Feeders");
    com::ComPtr<testing::FakeDiagramClass> diagramClass;
    ASSERT_EQ(com::MakeObject(&diagramClass), S_OK);
    ASSERT_EQ(feeders.As<IVxUserDataValues>()->SetValue(
                  schematic::UserDataKey(PlexisUtil::kDiagramClass).Get(),
                  com::Variant(static_cast<IVxValueObject*>(diagramClass.Get()))),
              S_OK);
    auto rule = PlexisUtil::AddRule(feeders.Get(), 1);
    com::ComPtr<IVxBuilderRule> object;
    ASSERT_EQ(com::CreateObject(schematic::kClsidNodeReductionRule, &object), S_OK);
    rule->SetSchematicRule(object.Get());
    // The snapshot of the opened project; Valve comes after it.
    Start::Program().g_oVXO->SetVxProject(Start::Program().g_oProject);
    // Moving this above SetVxProject would make Valve part of the snapshot, and it would no longer
    // count as new.
    valve = ElementType("Valve");
  }

  // Opens the rule's sheet from the editor; the question answered as given, if asked.
  void PressOnRule(std::optional<int16_t> answer) {
    frmVXTree& editor = Loaded();
    editor.EditDiagramType("Feeders");
    editor.m_infTabStrip.SelectKey("Rules");
    ASSERT_EQ(editor.m_infHFGrid.TextMatrix(1, 0), "1");
    if (answer) ui::Script().QueueMessageBoxAnswer(*answer);
    // Emptied after the tab has been opened, so that what is recorded afterwards belongs to the
    // press alone.
    ui::Records().unansweredForms.clear();
    ui::Records().messageBoxes.clear();
    ASSERT_TRUE(editor.CurrentInfo());
    editor.CurrentInfo()->ClickOnExtBtn(1);
  }
  Texts Questions() {
    Texts titles;
    for (const auto& box : ui::Records().messageBoxes) titles.push_back(box.title);
    return titles;
  }

  std::shared_ptr<CountingDatasetManager> manager;
  com::ComPtr<IVxDiagramType> feeders;
  com::ComPtr<IVxElementType> valve;
};

// A new element type matters only once it is associated with the diagram type. Then Cancel opens
// no sheet, No opens it without saving, and Yes saves once and opens it.
TEST_F(InfoDiagramTypeSaveFirstTest, a_new_associated_type_asks_to_save_before_the_rule_sheet) {
  // Not associated: no question.
  PressOnRule(std::nullopt);
  EXPECT_TRUE(Questions().empty());
  EXPECT_EQ(ui::Records().unansweredForms, Texts{"PropertySheet"});

  ASSERT_EQ(feeders->Associate(valve.Get()), S_OK);
  const struct {
    int16_t answer;
    bool sheet;
    int saves;
  } cases[] = {{ui::vbCancel, false, 0}, {ui::vbNo, true, 0}, {ui::vbYes, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    manager->saves = 0;
    PressOnRule(c.answer);
    ASSERT_EQ(Questions(), Texts{"Save First?"});
    EXPECT_EQ(ui::Records().messageBoxes[0].prompt,
              "Element types that have been created or imported since the project was saved "
              "will not appear in the Rule Properties page.\r\n\r\nDo you want to save the project "
              "first?");
    EXPECT_EQ(ui::Records().messageBoxes[0].buttons, ui::vbYesNoCancel);
    EXPECT_EQ(ui::Records().unansweredForms, c.sheet ? Texts{"PropertySheet"} : Texts{});
    EXPECT_EQ(manager->saves, c.saves);
  }
}

}  // namespace
}  // namespace designer
