/*
 * Opens the dialog that creates a behaviour, fills its three combos through scripted actions and
 * compares the project's behaviours with the expected ones. Choosing a meta type refills the lists
 * of object types and events, so the tests choose it before they set an object type. After OK they
 * look at the message boxes, the Modified flag and the editor tree, which is refreshed only in
 * some cases.
 */
#include "dialogs/frmVXCreateBehavior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/ModelTree.h"
#include "schematic/BehaviorInterfaces.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXCreateBehaviorTestFile {

using ui::act::Click;

// What a behaviour of the project holds: event, meta type, object type.
struct Made {
  std::string eventName;
  // The codes seen here match the positions in the meta type combo: "Schematic Diagram" is 1,
  // "View" is 3 and "Legend Property" is 4. With no choice the behaviour gets 0.
  LONG metaType;
  std::string objectType;
  // Compares member by member, so whole lists can be checked with EXPECT_EQ, including their
  // order.
  bool operator==(const Made&) const = default;
};

class frmVXCreateBehaviorTest : public DialogTest<frmVXCreateBehavior> {
 protected:
  static ui::FormAction Check(std::function<void(frmVXCreateBehavior&)> check) {
    return [check](ui::Form& form) { check(static_cast<frmVXCreateBehavior&>(form)); };
  }
  // Picks the item as a user would, which makes the dialog refill its other lists. A label that is
  // not in the list selects nothing, and the test goes on without a meta type.
  static ui::FormAction MetaType(const std::string& label) {
    return Check([label](frmVXCreateBehavior& dialog) {
      for (int32_t i = 0; i < dialog.m_combo.ListCount(); ++i) {
        if (dialog.m_combo.List(i) == label) dialog.m_combo.UserSelect(i);
      }
    });
  }
  // Sets the text directly, so it may be an event that the list does not offer, such as "Tap".
  static ui::FormAction Event(const std::string& text) {
    return Check([text](frmVXCreateBehavior& dialog) { dialog.m_comboEventName.SetText(text); });
  }
  static ui::FormAction ObjectType(const std::string& text) {
    return Check([text](frmVXCreateBehavior& dialog) { dialog.m_comboObjectType.SetText(text); });
  }
  std::vector<Made> Behaviors() {
    com::ComPtr<IVxObjectList> all;
    EXPECT_EQ(edit_->Behaviors(all.ReleaseAndGetAddressOf()), S_OK);
    LONG count = 0;
    EXPECT_EQ(all->Count(&count), S_OK);
    std::vector<Made> made;
    // The list counts from 1 up to and including count.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IUnknown> item;
      EXPECT_EQ(all->Item(i, item.ReleaseAndGetAddressOf()), S_OK);
      auto behavior = item.As<IVxBehavior>();
      com::Bstr event, objectType;
      // Starts at -1 because 0 is a real result here; a call that fills in nothing would then
      // stand out in the comparison.
      LONG metaType = -1;
      behavior->EventName(&event);
      behavior->MetaType(&metaType);
      behavior->ObjectTypeName(&objectType);
      made.push_back({event.str(), metaType, objectType.str()});
    }
    return made;
  }
};

using Texts = std::vector<std::string>;

TEST_F(frmVXCreateBehaviorTest, load_lists_the_mouse_events_and_the_meta_types) {
  Open({Check([](frmVXCreateBehavior& dialog) {
    EXPECT_EQ(dialog.Caption(), "Create Behavior");
    EXPECT_EQ(dialog.HelpContextID(), 1305);
    EXPECT_EQ(dialog.Width(), 6270);
    EXPECT_EQ(dialog.Height(), 3045);
    EXPECT_EQ(dialog.m_labelMetaType.Caption(), "Meta Type");
    EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboEventName),
              (Texts{"LeftClick", "RightClick", "LeftDblClick"}));
    EXPECT_EQ(ui::testing::ItemTexts(dialog.m_combo),
              (Texts{"Schematic Element", "Schematic Diagram", "Legend Group", "View",
                     "Legend Property", "Legend Property Filter", "Undefined"}));
    // No meta type is chosen on load, which is why the list of object types is still empty.
    EXPECT_EQ(dialog.m_combo.ListIndex(), -1);
    EXPECT_EQ(dialog.m_comboObjectType.ListCount(), 0);
  })});
}

// Elements and legend groups offer the element types, diagrams and views the diagram types, and
// the rest only the blank entry. "Schematic Diagram" adds a fourth event, and "Undefined" replaces
// the mouse events with one of its own.
TEST_F(frmVXCreateBehaviorTest, each_meta_type_offers_its_object_types_and_events) {
  ElementType("Pump");
  ElementType("Valve");
  DiagramType("Net");
  const Texts mouse = {"LeftClick", "RightClick", "LeftDblClick"};
  struct Case {
    std::string metaType;
    Texts objectTypes;
    Texts events;
  };
  const std::vector<Case> cases = {
      {"Schematic Element", {"", "Pump", "Valve"}, mouse},
      {"Legend Group", {"", "Pump", "Valve"}, mouse},
      {"Schematic Diagram",
       {"", "Net"},
       {"LeftClick", "RightClick", "LeftDblClick", "OnLoadDiagram"}},
      {"View", {"", "Net"}, mouse},
      {"Legend Property", {""}, mouse},
      {"Legend Property Filter", {""}, mouse},
      {"Undefined", {""}, {"OnInitApplication"}},
  };
  // "Tap" is in none of the event lists, so if it is still there after a change, it was kept and
  // not filled in anew. All cases run in one opening, so leftovers of the previous case would show
  // as well.
  std::vector<ui::FormAction> actions = {Event("Tap")};
  for (const Case& c : cases) {
    actions.push_back(MetaType(c.metaType));
    actions.push_back(Check([c](frmVXCreateBehavior& dialog) {
      SCOPED_TRACE(c.metaType);
      EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboObjectType), c.objectTypes);
      EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboEventName), c.events);
      // The typed event survives every change of meta type.
      EXPECT_EQ(dialog.m_comboEventName.Text(), "Tap");
    }));
  }
  Open(actions);
}

// The preset is made before the dialog is shown. It must load the form and fill the dependent
// lists just as a user's choice does.
TEST_F(frmVXCreateBehaviorTest, preset_meta_type_fills_as_a_click) {
  DiagramType("Net");
  frmVXCreateBehavior& dialog = Instance();
  // Set by hand because this test shows the dialog itself and does not go through Open.
  dialog.SetContainer(&Editor());
  dialog.AffectMetaTypeCombo("Schematic Diagram");
  EXPECT_TRUE(dialog.IsLoaded());
  EXPECT_EQ(dialog.m_combo.Text(), "Schematic Diagram");
  EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboObjectType), (Texts{"", "Net"}));
  // Combo items count from 0, so index 3 is the fourth event, the one added for diagrams.
  EXPECT_EQ(dialog.m_comboEventName.List(3), "OnLoadDiagram");
  // Queued before Show, because a modal Show does not return until the dialog is closed.
  ui::Script().QueueAction(dialog.Name(), Click("m_btnCancel"));
  dialog.Show(ui::vbModal, &Editor());
  EXPECT_TRUE(Behaviors().empty());
}

// The blanks around " LeftClick " are trimmed before the behaviour is made, and its node is then
// found as "LeftClick-Net" with meta type 1.
TEST_F(frmVXCreateBehaviorTest, ok_creates_marks_refreshes_and_selects) {
  DiagramType("Net");
  Editor().Show();
  frmVXCreateBehavior& dialog = Open(
      {Event(" LeftClick "), MetaType("Schematic Diagram"), ObjectType("Net"), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Behaviors(), (std::vector<Made>{{"LeftClick", 1, "Net"}}));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  ui::Node* node = Tree().GetBehaviorNode("LeftClick-Net", 1);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Editor().CurrentNode(), node);

  // Without object type the node is named by the event alone.
  Open({Event("RightClick"), MetaType("View"), Click("m_btnOK")});
  node = Tree().GetBehaviorNode("RightClick", 3);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Editor().CurrentNode(), node);
}

// Either an event or a meta type is enough for OK. With only the event, the behaviour is stored
// with meta type 0 and the project is marked as changed, but the tree has no node for it.
TEST_F(frmVXCreateBehaviorTest, an_event_or_a_meta_type_alone_creates_without_refresh) {
  Editor().Show();
  Open({Event("OnLoadDiagram"), Click("m_btnOK")});
  EXPECT_EQ(Behaviors(), (std::vector<Made>{{"OnLoadDiagram", 0, ""}}));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_EQ(Tree().GetBehaviorNode("OnLoadDiagram", 0), nullptr);

  // The reverse case: a meta type with an empty event is accepted and stored as code 4 with empty
  // names.
  Open({MetaType("Legend Property"), Event(""), Click("m_btnOK")});
  EXPECT_EQ(Behaviors(), (std::vector<Made>{{"OnLoadDiagram", 0, ""}, {"", 4, ""}}));
}

TEST_F(frmVXCreateBehaviorTest, refused_and_failed_ok_keep_the_dialog_open) {
  // Three blanks are trimmed to nothing and no meta type is chosen, so there is nothing to create
  // and OK is refused.
  Open({Event("   "), Click("m_btnOK"), Check([](frmVXCreateBehavior& dialog) {
          EXPECT_TRUE(dialog.IsLoaded());
          EXPECT_EQ(dialog.m_comboEventName.Text(), "");
        }),
        Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Invalid value: ''");
  EXPECT_EQ(Boxes()[0].title, "Try again");
  EXPECT_TRUE(Behaviors().empty());
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());

  // The project refuses a second behaviour of the same event, meta type and object type.
  ui::Records().messageBoxes.clear();
  Open({Event("Tap"), MetaType("View"), Click("m_btnOK")});
  // The first "Tap" was created and set the flag. It is reset here so that the last check speaks
  // of the refused second one alone.
  Start::Program().g_oVXO->SetModified(false);
  Open({Event("Tap"), MetaType("View"), Click("m_btnOK"),
        Check([](frmVXCreateBehavior& dialog) { EXPECT_TRUE(dialog.IsLoaded()); }),
        Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_EQ(Behaviors().size(), 1u);
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

}  // namespace frmVXCreateBehaviorTestFile
}  // namespace designer::testing
