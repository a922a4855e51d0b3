// The behaviour panel's help topics in the project editor.
#include <gtest/gtest.h>

#include <vector>

#include "com/ClassRegistry.h"
#include "grid/ControlManager.h"
#include "panels/InfoBehavior.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "tree/frmVXTree.h"
#include "tree/testing/ProjectEditorTest.h"

namespace designer::testing {
namespace {

// TopicControls hands out pointers to the editor's own members, so the list is valid just as long
// as that editor lives. Both tests use it to apply the same check to ten controls at once, while
// m_infTxtBoxU is checked separately because its topic must stay 0.
class InfoBehaviorHelpTopicTest : public ProjectEditorTest {
 protected:
  // The controls the panel gives its topic, in order, and the one it leaves.
  static std::vector<ui::Control*> TopicControls(frmVXTree& editor) {
    return {&editor.m_infHFGrid,        &editor.m_infTabStrip,     &editor.m_infCombo,
            &editor.m_infEditableCombo, &editor.m_infExtensionBtn, &editor.m_infTxtBox,
            &editor.m_infColorBtn,      &editor.m_infPreview,      &editor.m_infBrowserBtn,
            &editor.m_infEditorBtn};
  }
};

// The first loop creates one behaviour per meta type, all named LeftClick on Pipes, so the meta
// type is what tells their nodes apart. The second loop clicks each node and compares the topics.
// The cases are not in numeric order: meta type 3 takes 1321 while 1 takes 1323.
TEST_F(InfoBehaviorHelpTopicTest, the_general_tab_takes_the_topic_of_the_behaviour_node) {
  const struct {
    LONG metaType;
    int32_t helpTopic;  // 0: the panel sets none
  } cases[] = {{0, 1319}, {3, 1321}, {1, 1323}, {2, 1325}, {4, 1327}, {5, 1329}, {6, 0}};
  for (const auto& c : cases) {
    com::ComPtr<IVxBehavior> made;
    ASSERT_EQ(S_OK, edit_->CreateBehavior("LeftClick", c.metaType, "Pipes",
                                          made.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, made->SetCommand(nullptr));
  }
  frmVXTree& editor = Editor();
  editor.Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metaType);
    // The node is found by name and element type joined with a hyphen; the command test, whose
    // behaviour has no element type, looks up plain "LeftClick".
    ui::Node* node = Tree().GetBehaviorNode("LeftClick-Pipes", c.metaType);
    ASSERT_NE(nullptr, node);
    ASSERT_TRUE(editor.vxTreeView.UserClickNode(*node));
    ASSERT_EQ(editor.CurrentInfo(), editor.PanelObjects().behavior);
    // The editor's own topic for the node stays where the panel sets none.
    if (c.helpTopic == 0) {
      for (ui::Control* control : TopicControls(editor))
        EXPECT_EQ(1001, control->HelpContextID()) << control->Name();
    }
    // Zeroing after the click proves that selecting General assigns the topic. For meta type 0 the
    // controls go from 0 to 1319; for meta type 6 they must still read 0.
    for (ui::Control* control : TopicControls(editor)) control->SetHelpContextID(0);
    editor.m_infTxtBoxU.SetHelpContextID(0);
    editor.m_infTabStrip.SelectKey("General");
    for (ui::Control* control : TopicControls(editor))
      EXPECT_EQ(c.helpTopic, control->HelpContextID()) << control->Name();
    EXPECT_EQ(0, editor.m_infTxtBoxU.HelpContextID());
  }
}

// Meta type 6 is the one for which the General tab sets no topic, so 1352 can be put down to the
// Command tab.
TEST_F(InfoBehaviorHelpTopicTest, the_command_tab_takes_its_own_topic) {
  com::ComPtr<IVxBehavior> made;
  ASSERT_EQ(S_OK, edit_->CreateBehavior("LeftClick", 6, "", made.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxCommand> command;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxCommand, &command));
  ASSERT_EQ(S_OK, command->SetName("CommandExecuteProcedure"));
  ASSERT_EQ(S_OK, made->SetCommand(command.Get()));
  frmVXTree& editor = Editor();
  editor.Show();
  ASSERT_TRUE(editor.vxTreeView.UserClickNode(*Tree().GetBehaviorNode("LeftClick", 6)));
  editor.m_infTxtBoxU.SetHelpContextID(0);
  editor.m_infTabStrip.SelectKey("Command");
  for (ui::Control* control : TopicControls(editor))
    EXPECT_EQ(1352, control->HelpContextID()) << control->Name();
  EXPECT_EQ(0, editor.m_infTxtBoxU.HelpContextID());
}

}  // namespace
}  // namespace designer::testing
