// A rule added on the diagram type panel as a person does, saved, and seen again after the
// dataset is closed and opened anew.
#include <gtest/gtest.h>

#include <string>

#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "tree/frmVXTree.h"
#include "tree/testing/DatasetTest.h"
#include "ui/Constants.h"

namespace designer::testing {
namespace {

class DiagramTypeRuleRoadTest : public DatasetTest {
 protected:
  frmVXTree& Editor() { return ui::App().DefaultInstance<frmVXTree>(); }
  // The rule list of "Circuits" on the project editor's panel.
  void ShowRules() {
    frmVXTree& editor = Editor();
    editor.Show();
    editor.EditDiagramType("Circuits");
    editor.m_infTabStrip.SelectKey("Rules");
  }
  std::string RuleName(LONG position) {
    com::Variant item;
    EXPECT_EQ(PlexisUtil::GetRules(Circuits().Get())->Item(com::Variant(int32_t{position}), &item),
              S_OK);
    auto rule = EntryFrom<BuilderRuleProxy>(item);
    return rule ? rule->Name() : "<no rule>";
  }
};

TEST_F(DiagramTypeRuleRoadTest, a_rules_chosen_type_is_its_name_after_save_close_and_reopen) {
  OpenForEditing();
  manager_->SetVerifyOnSave(false);
  // A diagram type made in this session, as the wizard makes it.
  auto edit = Start::Program().g_oProject.As<IVxProjectEdit>();
  ASSERT_EQ(edit->CreateDiagramType("Circuits", nullptr, nullptr), S_OK);
  ShowRules();
  frmVXTree& editor = Editor();
  ASSERT_TRUE(editor.m_infAddBtn.UserClick());
  ui::HFlexGrid& grid = editor.m_infHFGrid;
  ASSERT_EQ(grid.Rows(), 2);
  // The new rule's list opens over its Name cell: the person picks the type there at once.
  ui::ComboBox& list = editor.m_infCombo;
  ASSERT_TRUE(list.Visible());
  int32_t entry = -1;
  for (int32_t i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == "Node Reduction") entry = i;
  ASSERT_GE(entry, 0);
  ASSERT_TRUE(list.UserSelect(entry));
  EXPECT_EQ(grid.TextMatrix(1, 1), "Node Reduction");
  EXPECT_EQ(RuleName(1), "Node Reduction");

  com::ComPtr<IVxElementType> feeder;
  ASSERT_EQ(edit->CreateElementType("Feeder", kVxNode, nullptr, VARIANT_FALSE,
                                    feeder.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_TRUE(manager_->SaveSchematicDataset());
  manager_->CloseCurrentProject();
  // The application object's fake keeps the edit lock's record: editing anyway, as asked.
  ui::Script().QueueMessageBoxAnswer(ui::vbOK);
  ASSERT_TRUE(manager_->OpenDataset(Path()));
  EXPECT_EQ(RuleName(1), "Node Reduction");
  ShowRules();
  EXPECT_EQ(Editor().m_infHFGrid.TextMatrix(1, 1), "Node Reduction");
}

}  // namespace
}  // namespace designer::testing
