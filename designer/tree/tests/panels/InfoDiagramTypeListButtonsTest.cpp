/*
 * Drives the add, delete, up and down buttons of the diagram type panel over its rules and layout
 * tasks, and the click on an associated element type. Each test selects a grid row, calls the
 * panel's handler directly and then compares the stored order with the row left selected. Grid
 * rows and list positions agree, since row 0 holds the headings and the collections count from 1;
 * row 0 therefore stands for no selection. The rules are read back from the diagram type, the
 * layout tasks from the grid.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/BuilderAlgoProxy.h"
#include "foundation/ListEntry.h"
#include "panels/testing/InfoDiagramTypeTest.h"
#include "schematic/ProjectInterfaces.h"
#include "tree/frmVXTree.h"
#include "ui/ListItem.h"
#include "ui/ListView.h"

namespace designer {
namespace {

using testing::InfoDiagramTypeTest;
using Texts = std::vector<std::string>;

// The helpers work on whatever feeders currently points to. Tests that run several cases put a new
// diagram type there for each one, so rules from an earlier case do not mix with the next.
class InfoDiagramTypeListButtonsTest : public InfoDiagramTypeTest {
 protected:
  void SetUp() override {
    InfoDiagramTypeTest::SetUp();
    // The panel makes the project editor on demand, as in the program.
    frmVXTree::RegisterAsProjectEditor();
    UseBuilder(feeders.Get(), PlexisUtil::kStandardBuilder);
  }

  // Rules reducing these element types, in order.
  void AddRules(const Texts& elementTypes) {
    for (const std::string& elementType : elementTypes) AddRule(elementType);
  }
  // The element type of each rule in order, "" for a new rule.
  Texts Rules() {
    Texts shown;
    auto rules = PlexisUtil::GetRules(feeders.Get());
    LONG count = 0;
    rules->Count(&count);
    for (LONG i = 1; i <= count; ++i) {
      com::Variant item;
      rules->Item(com::Variant(int32_t{i}), &item);
      auto rule = EntryFrom<BuilderRuleProxy>(item);
      com::Variant type;
      // A new rule has no ElementType value, so reading it fails; that failure is turned into an
      // empty text and marks the new rule's place in the expected lists.
      shown.push_back(FAILED(rule->PropertySet()->GetValue("ElementType", &type))
                          ? std::string()
                          : com::ToText(type));
    }
    return shown;
  }
  // Reads the names from column 1 of the displayed rows, so a reorder that did not reach the grid
  // would be noticed.
  Texts LayoutTasks() {
    Texts names;
    for (int32_t row = 1; row < Grid().Rows(); ++row) names.push_back(Grid().TextMatrix(row, 1));
    return names;
  }
  void Select(int32_t row) {
    // The guard lasts to the end of the function and so covers both assignments. Row and RowSel
    // get the same value, which makes the selection a single row.
    ControlManager::QuietCells quiet(*host->CtrlManager());
    Grid().SetRow(row);
    Grid().SetRowSel(row);
  }
};

// With four rules and row 2 selected, the new rule becomes the third and row 3 is opened; with row
// 4 selected it goes to the end as the fifth. An empty list gets it as its first rule.
TEST_F(InfoDiagramTypeListButtonsTest,
       add_puts_a_new_rule_after_the_selected_one_and_opens_its_type) {
  const struct {
    Texts rules;
    int32_t selected;
    Texts after;
    int32_t newRow;
  } cases[] = {
      {{"A", "B", "C", "D"}, 2, {"A", "B", "", "C", "D"}, 3},
      {{"A", "B", "C", "D"}, 4, {"A", "B", "C", "D", ""}, 5},
      {{}, 0, {""}, 1},
      // No row selected with rules present: the new rule is the second, and its row is opened.
      {{"A", "B", "C"}, 0, {"A", "", "B", "C"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newRow);
    // The name joins the new row and the selected row, which differ as a pair in every case: "Type
    // 32", "Type 54", "Type 10" and "Type 20".
    feeders = NewDiagramType("Type " + std::to_string(c.newRow) + std::to_string(c.selected));
    UseBuilder(feeders.Get(), PlexisUtil::kStandardBuilder);
    AddRules(c.rules);
    Show(feeders, "Rules");
    Select(c.selected);
    vxo->modified = false;
    host->refreshes.clear();
    panel->ClickOnAdd();
    EXPECT_EQ(Rules(), c.after);
    EXPECT_EQ(Grid().RowSel(), c.newRow);
    EXPECT_EQ(Grid().Rows(), static_cast<int32_t>(c.after.size()) + 1);
    // The visible combo, holding both the focus and a filled list, shows that the new rule's type
    // cell is ready for input without another click.
    EXPECT_TRUE(host->m_infCombo.Visible());
    EXPECT_EQ(host->ActiveControl(), &host->m_infCombo);
    EXPECT_FALSE(ListEntries().empty());
    EXPECT_TRUE(vxo->modified);
    EXPECT_EQ(host->refreshes, Texts{""});
  }
}

// Deleting with row 0 selected must do nothing and show no message. Deleting row 2 of three leaves
// A and C, hence three grid rows including the headings.
TEST_F(InfoDiagramTypeListButtonsTest, delete_removes_the_selected_rule_only) {
  AddRules({"A", "B", "C"});
  Show(feeders, "Rules");
  Select(0);
  panel->ClickOnDelete();
  EXPECT_EQ(Rules(), (Texts{"A", "B", "C"}));
  Select(2);
  panel->ClickOnDelete();
  EXPECT_EQ(Rules(), (Texts{"A", "C"}));
  EXPECT_EQ(Grid().Rows(), 3);
  EXPECT_TRUE(Boxes().empty());
}

// The selection travels with the rule: moving row 2 up gives B, A, C with row 1 selected. At the
// ends of the list, and with no row selected, both order and selection stay as they were.
TEST_F(InfoDiagramTypeListButtonsTest, up_and_down_move_the_selected_rule_within_the_list) {
  const struct {
    bool up;
    int32_t selected;
    Texts after;
    int32_t selectedAfter;
  } cases[] = {
      {true, 2, {"B", "A", "C"}, 1},  {false, 2, {"A", "C", "B"}, 3}, {true, 1, {"A", "B", "C"}, 1},
      {false, 3, {"A", "B", "C"}, 3}, {false, 0, {"A", "B", "C"}, 0}, {true, 0, {"A", "B", "C"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.up ? "up " : "down ") + std::to_string(c.selected));
    feeders = NewDiagramType(std::string(c.up ? "Up " : "Down ") + std::to_string(c.selected));
    UseBuilder(feeders.Get(), PlexisUtil::kStandardBuilder);
    AddRules({"A", "B", "C"});
    Show(feeders, "Rules");
    Select(c.selected);
    c.up ? panel->ClickOnUp() : panel->ClickOnDown();
    EXPECT_EQ(Rules(), c.after);
    EXPECT_EQ(Grid().RowSel(), c.selectedAfter);
    // The buttons follow the row left selected.
    EXPECT_EQ(host->m_btnUp.Enabled(), c.selectedAfter >= 2);
    // Down needs a selected rule with another below it, so with three rules it is enabled on rows
    // 1 and 2 and disabled on 0 and 3.
    EXPECT_EQ(host->m_btnDown.Enabled(), c.selectedAfter >= 1 && c.selectedAfter < 3);
  }
  EXPECT_TRUE(Boxes().empty());
}

// Only the names trade places; the number in column 0 belongs to the row and still reads 1 at the
// top. Since the selection followed the task to row 1, the second click moves the same task back.
TEST_F(InfoDiagramTypeListButtonsTest, up_and_down_reorder_the_layout_tasks) {
  Show(feeders, "Layout Task");
  const Texts before = LayoutTasks();
  ASSERT_GE(before.size(), 2u);
  Select(2);
  panel->ClickOnUp();
  Texts swapped = before;
  std::swap(swapped[0], swapped[1]);
  EXPECT_EQ(LayoutTasks(), swapped);
  EXPECT_EQ(Grid().TextMatrix(1, 0), "1");
  EXPECT_EQ(Grid().RowSel(), 1);
  panel->ClickOnDown();
  EXPECT_EQ(LayoutTasks(), before);
  EXPECT_EQ(Grid().RowSel(), 2);
}

// Pump has the element group Pumps as its parent and Valve has no parent, so a click on Pump
// previews the group, not Pump itself.
TEST_F(InfoDiagramTypeListButtonsTest, a_click_on_an_associated_type_previews_its_group) {
  auto pumps = NewElementType("Pumps");
  ASSERT_EQ(pumps->SetIsElementGroup(VARIANT_TRUE), S_OK);
  auto pump = NewElementType("Pump", pumps.Get());
  auto valve = NewElementType("Valve");
  ASSERT_EQ(feeders->Associate(pump.Get()), S_OK);
  ASSERT_EQ(feeders->Associate(valve.Get()), S_OK);
  Show(feeders, "Associated Element Types");
  ui::ListView& list = host->m_infListView;
  auto shown = [&] {
    com::Bstr subject;
    EXPECT_EQ(S_OK, host->CtrlManager()->VxPreview()->Shown(&subject));
    return subject.str();
  };
  // Throws when the name is missing, because a function returning a reference has nothing to
  // return then and cannot use a fatal assertion.
  auto itemOf = [&](const std::string& name) -> ui::ListItem& {
    for (int32_t i = 1; i <= list.Items().Count(); ++i)
      if (list.Items().Item(i).Text() == name) return list.Items().Item(i);
    throw std::runtime_error("no item " + name);
  };
  ASSERT_FALSE(host->m_infFramePreview.Visible());
  // The count so far is the baseline: showing the preview frame adds one resize, and clicking Pump
  // again while the frame is already visible adds none.
  const int resizes = host->resizes;

  // A type without group changes nothing.
  panel->ItemClickOnListView(itemOf("Valve"));
  EXPECT_FALSE(host->m_infFramePreview.Visible());
  EXPECT_EQ(host->resizes, resizes);

  panel->ItemClickOnListView(itemOf("Pump"));
  EXPECT_EQ(shown(), "ElementType Pumps");
  EXPECT_TRUE(host->m_infFramePreview.Visible());
  EXPECT_TRUE(host->m_infPreview.Visible());
  EXPECT_EQ(host->resizes, resizes + 1);

  panel->ItemClickOnListView(itemOf("Pump"));
  EXPECT_EQ(host->resizes, resizes + 1);
}

}  // namespace
}  // namespace designer
