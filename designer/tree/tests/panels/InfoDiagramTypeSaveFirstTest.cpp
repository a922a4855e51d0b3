// The diagram type panel hosted by the project editor itself, which alone asks to save first.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/BuilderRuleProxy.h"
#include "grid/IInformation.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"
#include "testing/TestComponents.h"
#include "tree/frmVXTree.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"

namespace designer {
namespace {

using Texts = std::vector<std::string>;

// The project editor itself hosts the panel: it alone asks to save first.
class InfoDiagramTypeSaveFirstTest : public testing::ProjectEditorTest {
 protected:
  // Counts the saves the editor's Save button starts.
  class CountingDatasetManager : public testing::EditorDatasetManager {
   public:
    // The base class takes a dataset name; it is the same "Feeders" the diagram type made in SetUp
    // bears.
    CountingDatasetManager() : EditorDatasetManager("Feeders") {}
    // Reports success and writes nothing, so a Yes can go on to the rule sheet while the test
    // merely counts the call.
    bool SaveSchematicDataset() override {
      ++saves;
      return true;
    }
    int saves = 0;
  };

  // The order matters: the base makes the project, the counting manager must be in place before
  // the editor is loaded, and the diagram type needs its class and one rule before PressOnRule can
  // find a row to click.
  void SetUp() override {
    ProjectEditorTest::SetUp();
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
    // Ties the rule to a real node reduction rule object; this is the rule whose sheet PressOnRule
    // opens from grid row 1.
    rule->SetSchematicRule(object.Get());
    // The snapshot of the opened project; Valve comes after it.
    Start::Program().g_oVXO->SetVxProject(Start::Program().g_oProject);
    // Made but left unassociated here, so that the test can check the silent case first and then
    // associate it itself.
    valve = ElementType("Valve");
  }

  // Opens the rule's sheet from the editor; the question answered as given, if asked.
  void PressOnRule(std::optional<int16_t> answer) {
    frmVXTree& editor = Loaded();
    editor.EditDiagramType("Feeders");
    editor.m_infTabStrip.SelectKey("Rules");
    ASSERT_EQ(editor.m_infHFGrid.TextMatrix(1, 0), "1");
    // Without an answer nothing is queued, which goes with the case where no question is expected.
    if (answer) ui::Script().QueueMessageBoxAnswer(*answer);
    // Cleared after the editor is loaded and the tab chosen, just before the click, so the records
    // hold what this one press caused and messageBoxes[0] is its own question.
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

TEST_F(InfoDiagramTypeSaveFirstTest, a_new_associated_type_asks_to_save_before_the_rule_sheet) {
  // Not associated: no question.
  PressOnRule(std::nullopt);
  EXPECT_TRUE(Questions().empty());
  EXPECT_EQ(ui::Records().unansweredForms, Texts{"PropertySheet"});

  // The association stays for the whole loop below, so each of the three presses has to ask again.
  ASSERT_EQ(feeders->Associate(valve.Get()), S_OK);
  // Cancel gives no sheet and no save, No gives the sheet without a save, and Yes gives one save
  // and then the sheet.
  const struct {
    int16_t answer;
    bool sheet;
    int saves;
  } cases[] = {{ui::vbCancel, false, 0}, {ui::vbNo, true, 0}, {ui::vbYes, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // One manager serves the whole loop, so its count starts from zero for each answer.
    manager->saves = 0;
    PressOnRule(c.answer);
    ASSERT_EQ(Questions(), Texts{"Save First?"});
    EXPECT_EQ(ui::Records().messageBoxes[0].prompt,
              "Element types that have been created or imported since the project was saved "
              "will not appear in the Rule Properties page.\r\n\r\nDo you want to save the project "
              "first?");
    EXPECT_EQ(ui::Records().messageBoxes[0].buttons, ui::vbYesNoCancel);
    // No action is queued for the sheet, so opening it leaves its name among the unanswered forms;
    // after Cancel the list stays empty.
    EXPECT_EQ(ui::Records().unansweredForms, c.sheet ? Texts{"PropertySheet"} : Texts{});
    EXPECT_EQ(manager->saves, c.saves);
  }
}

}  // namespace
}  // namespace designer
