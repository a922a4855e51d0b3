/*
 * Tests the tree's node collection, its display and its events. Nodes are added relative to
 * another node, given by pointer, key or index, and are numbered from 1 in the order they were
 * added, which differs from the order shown. The tests change the tree through code or through
 * User calls, then check sibling order, numbering, scrolling, raised events and the change list
 * that TakeChanges hands out.
 */
#include "ui/TreeView.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "com/ComError.h"
#include "ui/Errors.h"
#include "ui/Form.h"

using namespace ui;

namespace {

class TreeViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    // The height leaves room for exactly three rows plus 60 twips; the hit tests below count rows
    // from 30. The scrolling test depends on this size.
    tree.Move(0, 0, 2000, 60 + 3 * TreeView::kRowHeight);
  }
  std::vector<std::string> Texts(const std::vector<Node*>& nodes) {
    std::vector<std::string> texts;
    for (const Node* node : nodes) texts.push_back(node->Text());
    return texts;
  }
  Form form{"frmTree"};
  TreeView tree{form, "tvwTree"};
};

TEST_F(TreeViewTest, relationships_place_nodes_among_their_siblings) {
  Node& a = tree.Nodes().Add(nullptr, tvwLast, "a", "A");
  tree.Nodes().Add(&a, tvwNext, "c", "C");
  // tvwNext puts a node directly after its reference, so B, added after C, lands between A and C.
  tree.Nodes().Add(&a, tvwNext, "b", "B");
  tree.Nodes().Add(&a, tvwFirst, "first", "First");
  tree.Nodes().Add("c", tvwPrevious, "beforeC", "BeforeC");
  // Index 1 is A, the first node added, and not First, which is shown at the top. A1 is the sixth
  // node added, so it is Item(6).
  tree.Nodes().Add(1, tvwChild, "a1", "A1");
  EXPECT_EQ(Texts(tree.Roots()), (std::vector<std::string>{"First", "A", "B", "BeforeC", "C"}));
  EXPECT_EQ(a.Child()->Text(), "A1");
  EXPECT_EQ(a.Child()->Parent(), &a);
  EXPECT_EQ(a.Child()->Root(), &a);
  EXPECT_EQ(tree.Nodes().Item(6).Key(), "a1");
  EXPECT_THROW(tree.Nodes().Add(&a, 9, "x", "X"), com::ComError);
}

TEST_F(TreeViewTest, sorted_nodes_keep_their_children_in_order) {
  Node& root = tree.Nodes().Add(nullptr, tvwLast, "root", "Root");
  for (const char* text : {"b", "C", "a"}) tree.Nodes().Add(&root, tvwChild, "", text);
  EXPECT_EQ(Texts(root.ChildNodes()), (std::vector<std::string>{"b", "C", "a"}));
  root.SetSorted(true);
  // Sorting ignores case; by character code, C would come before a. A node added later goes to its
  // sorted place, so B2 lands between b and C.
  EXPECT_EQ(Texts(root.ChildNodes()), (std::vector<std::string>{"a", "b", "C"}));
  tree.Nodes().Add(&root, tvwChild, "", "B2");
  EXPECT_EQ(Texts(root.ChildNodes()), (std::vector<std::string>{"a", "b", "B2", "C"}));
}

TEST_F(TreeViewTest, removal_takes_the_subtree_and_renumbers) {
  Node& a = tree.Nodes().Add(nullptr, tvwLast, "a", "A");
  Node& a1 = tree.Nodes().Add(&a, tvwChild, "a1", "A1");
  tree.Nodes().Add(&a1, tvwChild, "a11", "A11");
  tree.Nodes().Add(nullptr, tvwLast, "b", "B");
  tree.SetSelectedItem(&a1);
  // Removing A1 takes A11 with it, so four nodes become two and B moves from index 4 to 2. The
  // selection was on the removed node and becomes null.
  tree.Nodes().Remove("a1");
  EXPECT_EQ(tree.Nodes().Count(), 2);
  EXPECT_EQ(tree.Nodes().Item(2).Key(), "b");
  EXPECT_EQ(a.Children(), 0);
  EXPECT_EQ(tree.SelectedItem(), nullptr);
  try {
    tree.Nodes().Item("a11");
    // Reached when the lookup did not throw, so a key that outlives its node fails the test.
    FAIL();
  } catch (const com::ComError& e) {
    EXPECT_EQ(e.Number(), UiErrorHResult(UiError::ElementNotFound));
  }
}

TEST_F(TreeViewTest, positions_go_beyond_16_bits) {
  Node& root = tree.Nodes().Add(nullptr, tvwLast, "root", "Root");
  // The root is node 1, so the loop's counter matches the index of the node it adds, and the last
  // one is 40000, past the 32767 a signed 16-bit index could hold.
  for (int32_t i = 2; i <= 40000; ++i) tree.Nodes().Add(&root, tvwChild, {}, {});
  Node& deep = tree.Nodes().Add(40000, tvwChild, "deep", "Deep");
  EXPECT_EQ(deep.Index(), 40001);
  EXPECT_EQ(deep.Parent()->Index(), 40000);
  EXPECT_EQ(&tree.Nodes().Item(40001), &deep);
  // Node 2 is a leaf, so one node goes and every later index drops by one. The reference to the
  // deep node stays valid.
  tree.Nodes().Remove(2);
  EXPECT_EQ(deep.Index(), 40000);
}

TEST_F(TreeViewTest, ensure_visible_expands_and_scrolls) {
  Node& root = tree.Nodes().Add(nullptr, tvwLast, "root", "Root");
  Node* last = nullptr;
  for (int i = 0; i < 5; ++i) {
    last = &tree.Nodes().Add(&root, tvwChild, "n" + std::to_string(i), "N" + std::to_string(i));
  }
  EXPECT_EQ(tree.DisplayedNodes().size(), 1u);
  last->EnsureVisible();
  EXPECT_TRUE(root.Expanded());
  // Expanded, the tree has six rows: root and N0 to N4. With three in view and N4 at the bottom,
  // the top row is N2, number 3 counted from 0.
  EXPECT_EQ(tree.TopIndex(), 3);
  EXPECT_EQ(tree.HitTest(10, 30 + 2 * TreeView::kRowHeight), last);
  // One row further down is past the visible area, so nothing is hit.
  EXPECT_EQ(tree.HitTest(10, 30 + 3 * TreeView::kRowHeight), nullptr);
}

TEST_F(TreeViewTest, the_user_expands_and_clicks_while_code_selects_quietly) {
  std::vector<std::string> events;
  tree.OnExpand = [&](Node& node) { events.push_back("Expand " + node.Key()); };
  tree.OnCollapse = [&](Node& node) { events.push_back("Collapse " + node.Key()); };
  tree.OnNodeClick = [&](Node& node) { events.push_back("NodeClick " + node.Key()); };
  Node& root = tree.Nodes().Add(nullptr, tvwLast, "root", "Root");
  Node& child = tree.Nodes().Add(&root, tvwChild, "child", "Child");
  // The first node added becomes the selected one without any call.
  EXPECT_EQ(tree.SelectedItem(), &root);
  child.SetSelected(true);
  tree.UserExpand(root, true);
  // The click is reported even though code had already selected the child; that earlier selection
  // raised no event.
  tree.UserClickNode(child);
  tree.UserExpand(root, false);
  EXPECT_EQ(events, (std::vector<std::string>{"Expand root", "NodeClick child", "Collapse root"}));
}

TEST_F(TreeViewTest, manual_label_editing_needs_start_label_edit) {
  Node& node = tree.Nodes().Add(nullptr, tvwLast, "n", "Name");
  tree.SetLabelEdit(1);
  EXPECT_FALSE(tree.UserEditLabel(node, "Other"));
  tree.StartLabelEdit();
  // The handler gets the new text by reference, so what it appends ends up in the node.
  tree.OnAfterLabelEdit = [](int16_t&, std::string& text) { text += "!"; };
  EXPECT_TRUE(tree.UserEditLabel(node, "Other"));
  EXPECT_EQ(node.Text(), "Other!");
}

}  // namespace

namespace {

TEST_F(TreeViewTest, the_changes_list_each_changed_node_once_and_leave_out_removed_ones) {
  Node& a = tree.Nodes().Add(nullptr, tvwLast, "a", "A");
  Node& b = tree.Nodes().Add(&a, tvwChild, "b", "B");
  // Taking the changes also clears them, so this drops the two additions and the next list starts
  // empty.
  tree.TakeChanges();
  b.SetText("B2");
  b.SetBold(true);
  a.SetExpanded(true);
  TreeView::Changes changes = tree.TakeChanges();
  // Nodes are listed in the order of their first change, and B appears once for its two changes.
  // The parent list stays empty because no node gained or lost a child.
  EXPECT_EQ(changes.nodes, (std::vector<Node*>{&b, &a}));
  EXPECT_TRUE(changes.parents.empty());
  EXPECT_FALSE(changes.topLevel);
  Node& c = tree.Nodes().Add(&a, tvwChild, "c", "C");
  c.SetText("C2");
  tree.Nodes().Remove("c");
  b.SetText("B3");
  changes = tree.TakeChanges();
  EXPECT_EQ(changes.nodes, (std::vector<Node*>{&b}));
  // C is gone from the node list, but A is still reported as a parent because its children changed
  // in between.
  EXPECT_EQ(changes.parents, (std::vector<Node*>{&a}));
  tree.Nodes().Add(nullptr, tvwLast, "d", "D");
  // A new root has no parent to report, so it sets the top-level flag instead.
  EXPECT_TRUE(tree.TakeChanges().topLevel);
  EXPECT_TRUE(tree.TakeChanges().nodes.empty());
  EXPECT_NE(a.Serial(), b.Serial());
}

}  // namespace
