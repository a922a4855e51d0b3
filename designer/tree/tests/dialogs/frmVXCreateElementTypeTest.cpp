/*
 * Exercises the dialog that creates an element type, from the kinds and parents it offers to the
 * type that ends up in the project. The tests pass scripted actions to Open and then look at the
 * message boxes, the new type's kind, effects and named values, and the tree. Two results on the
 * dialog are followed throughout: Canceled, which stays true until an OK succeeds, and
 * NewElementType, which is empty until then. The kind has to be chosen before the parent, because
 * a change of kind refills the parent list and clears its selection.
 */
#include "dialogs/frmVXCreateElementType.h"
#include "ui/testing/ItemTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/ModelTree.h"
#include "schematic/ProjectInterfaces.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"

namespace designer::testing {
namespace {

using ui::act::Click;
using ui::act::Select;
using ui::act::Type;

class frmVXCreateElementTypeTest : public DialogTest<frmVXCreateElementType> {
 protected:
  // Selects the kind of that label.
  static ui::FormAction Kind(const std::string& label) {
    // A label that is not in the list changes nothing, so the dialog keeps the kind it already
    // had.
    return [label](ui::Form& form) {
      auto& dialog = static_cast<frmVXCreateElementType&>(form);
      for (int32_t i = 0; i < dialog.m_combo.ListCount(); ++i) {
        if (dialog.m_combo.List(i) == label) dialog.m_combo.UserSelect(i);
      }
    };
  }
  // The box is ticked on load, so only tests that want a plain type instead of a group need this.
  static ui::FormAction Untick() {
    return [](ui::Form& form) {
      static_cast<frmVXCreateElementType&>(form).m_checkElementGroup.SetValue(0);
    };
  }
  // Accepts any success code, because a missing name is no error here: it gives an empty pointer,
  // and callers test for that.
  com::ComPtr<IVxElementType> Find(const char* name) {
    com::ComPtr<IVxElementType> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetElementType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  static ui::FormAction Check(std::function<void(frmVXCreateElementType&)> check) {
    return [check](ui::Form& form) { check(static_cast<frmVXCreateElementType&>(form)); };
  }
};

// Unknown and empty labels fall back to the code of "Node". The label "node" gives 2006 either
// way, so this case does not tell whether upper and lower case matter.
TEST_F(frmVXCreateElementTypeTest, kind_labels_map_to_their_codes) {
  const std::vector<std::pair<std::string, LONG>> cases = {
      {"Node", 2006},     {"Link", 2004}, {"Drawing", 2008}, {"Node On Link", 1998},
      {"Sub Link", 1999}, {"node", 2006}, {"Pipe", 2006},    {"", 2006},
  };
  for (const auto& [label, code] : cases) {
    EXPECT_EQ(frmVXCreateElementType::KindCode(label), code) << label;
  }
}

// "Mains" is a plain type and "Services" a group, and both are offered as parents. What counts is
// that their kind equals the chosen one, so the link "Pipes" appears only after the change to
// "Link".
TEST_F(frmVXCreateElementTypeTest, load_lists_the_kinds_and_the_parents_of_the_kind) {
  ElementType("Mains", kVxNode);
  ElementType("Pipes", kVxLink);
  ElementType("Services", kVxNode, true);
  Open({Check([](frmVXCreateElementType& dialog) {
          EXPECT_EQ(dialog.Caption(), "Create Element Type");
          EXPECT_EQ(dialog.HelpContextID(), 1309);
          EXPECT_EQ(dialog.m_textName.HelpContextID(), 1309);
          EXPECT_EQ(dialog.Font().name, "Arial");
          EXPECT_EQ(dialog.m_combo.Font().size, 9);
          EXPECT_EQ(dialog.BorderStyle(), ui::vbFixedDialog);
          EXPECT_FALSE(dialog.MinButton() || dialog.MaxButton() || dialog.ShowInTaskbar());
          EXPECT_TRUE(dialog.m_btnOK.Default());
          EXPECT_TRUE(dialog.m_btnCancel.Cancel());
          EXPECT_EQ(
              ui::testing::ItemTexts(dialog.m_combo),
              (std::vector<std::string>{"Drawing", "Link", "Node", "Node On Link", "Sub Link"}));
          EXPECT_EQ(dialog.m_combo.Text(), "Node");
          EXPECT_TRUE(dialog.m_comboFather.Visible());
          EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboFather),
                    (std::vector<std::string>{"Mains", "Services"}));
          EXPECT_EQ(dialog.m_comboFather.ListIndex(), -1);
          EXPECT_EQ(dialog.m_checkElementGroup.Value(), 1);
          EXPECT_TRUE(dialog.m_btnOK.Enabled());
          // True from the start, so closing the dialog in any way but a successful OK counts as
          // cancelled.
          EXPECT_TRUE(dialog.Canceled());
        }),
        Check([](frmVXCreateElementType& dialog) { dialog.m_comboFather.UserSelect(0); }),
        Kind("Link"), Check([](frmVXCreateElementType& dialog) {
          EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboFather),
                    std::vector<std::string>{"Pipes"});
          // "Mains" had been selected before the change of kind; the refilled list must not carry
          // a selection over to "Pipes".
          EXPECT_EQ(dialog.m_comboFather.ListIndex(), -1);
        })});
}

TEST_F(frmVXCreateElementTypeTest, the_editors_current_node_preselects_kind_and_parent) {
  auto branches = ElementType("Branches", kVxSubLink, true);
  com::ComPtr<IVxElementType> twigs;
  // "Twigs" is made under "Branches" so that the tree gets a folder of child types there, which is
  // the node this test clicks.
  ASSERT_EQ(edit_->CreateElementType("Twigs", kVxSubLink, branches.Get(), VARIANT_FALSE,
                                     twigs.ReleaseAndGetAddressOf()),
            S_OK);
  Editor().Show();
  // The tree is rebuilt after the types are made; otherwise the lookup below could miss them.
  Editor().Refresh();
  // The folder of the element types under "Branches".
  ui::Node* folder = Tree().GetElementTypeNode("Twigs")->Parent();
  folder->EnsureVisible();
  ASSERT_TRUE(Editor().vxTreeView.UserClickNode(*folder));
  ASSERT_EQ(Editor().CurrentNode(), folder);
  // These conditions are asserted so that a wrong tree stops the test here and is not mistaken for
  // a wrong preselection in the dialog.
  ASSERT_EQ(Tree().PictureOf(*folder->Parent()), Tree().imgSubLinkGroup);
  Open({Check([](frmVXCreateElementType& dialog) {
    EXPECT_EQ(dialog.m_combo.Text(), "Sub Link");
    EXPECT_EQ(dialog.m_comboFather.Text(), "Branches");
  })});

  // A node right under the project node: a fixed folder.
  folder = Tree().GetElementTypeNode("Branches")->Parent();
  ASSERT_EQ(folder->Parent()->Tag(), Tree().tagProject);
  ASSERT_TRUE(Editor().vxTreeView.UserClickNode(*folder));
  ASSERT_EQ(Editor().CurrentNode(), folder);
  // This folder belongs to no element type, so the dialog falls back to "Node" without a parent,
  // although the folder holds a sub link type.
  Open({Check([](frmVXCreateElementType& dialog) {
    EXPECT_EQ(dialog.m_combo.Text(), "Node");
    EXPECT_EQ(dialog.m_comboFather.ListIndex(), -1);
  })});
}

// Names are trimmed first and then compared with the reserved ones without regard to case. So "
// fdefaultnodegroup " is refused, and the message quotes it without the blanks.
TEST_F(frmVXCreateElementTypeTest, refused_names_keep_the_dialog_open_and_make_nothing) {
  struct Case {
    std::string typed;
    // What the text box must show after the refusal: the trimmed name in the case in which it was
    // typed.
    std::string writtenBack;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", "", "The element type must have a name"},
      {"   ", "", "The element type must have a name"},
      {" fdefaultnodegroup ", "fdefaultnodegroup",
       "Element type name 'fdefaultnodegroup' is reserved"},
      {"FDefaultLinkGroup", "FDefaultLinkGroup",
       "Element type name 'FDefaultLinkGroup' is reserved"},
      {"FDEFAULTDRAWINGGROUP", "FDEFAULTDRAWINGGROUP",
       "Element type name 'FDEFAULTDRAWINGGROUP' is reserved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::Records().messageBoxes.clear();
    std::vector<ui::FormAction> actions;
    // The empty case types nothing at all and so covers OK on an untouched dialog.
    if (!c.typed.empty()) actions.push_back(Type("m_textName", c.typed));
    actions.push_back(Click("m_btnOK"));
    // Capturing by reference works because Open runs the actions before it returns, while the case
    // is still in scope.
    actions.push_back(Check([&](frmVXCreateElementType& dialog) {
      EXPECT_TRUE(dialog.IsLoaded());
      EXPECT_EQ(dialog.m_textName.Text(), c.writtenBack);
    }));
    frmVXCreateElementType& dialog = Open(actions);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, c.message);
    EXPECT_EQ(Boxes()[0].title, "Try again");
    EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
    EXPECT_EQ(Boxes()[0].buttons, ui::vbOKOnly);
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_FALSE(dialog.NewElementType());
    LONG count = 0;
    com::ComPtr<IVxElementTypeSet> all;
    ASSERT_EQ(Start::Program().g_oProject->ElementTypes(all.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(all->Count(&count), S_OK);
    // The test creates no types of its own, so zero shows that none of the refused names got into
    // the project.
    EXPECT_EQ(count, 0);
  }
}

TEST_F(frmVXCreateElementTypeTest, invalid_characters_disable_ok) {
  // The literal is split before the B because a hexadecimal escape takes in every hex digit that
  // follows, and B is one.
  Open({Type("m_textName",
             "A\xE3\x80\x80"
             "B"),
        Check([](frmVXCreateElementType& dialog) {
          EXPECT_EQ(dialog.m_textName.Text(),
                    "A\xE3\x80\x80"
                    "B");
          EXPECT_FALSE(dialog.m_btnOK.Enabled());
        }),
        Type("m_textName", "AB"),
        Check([](frmVXCreateElementType& dialog) { EXPECT_TRUE(dialog.m_btnOK.Enabled()); }),
        Check([](frmVXCreateElementType& dialog) {
          // Emptying the box disables OK, although the same empty text leaves it enabled on load.
          // The refusal message for a missing name is therefore reached from an untouched box.
          dialog.m_textName.SetText("");
          EXPECT_FALSE(dialog.m_btnOK.Enabled());
        })});
}

// Follows one successful OK through all its effects: the blanks around the name go, the type is
// made as a top-level group, the project is marked as changed and the editor moves to the new
// node.
TEST_F(frmVXCreateElementTypeTest, ok_creates_marks_refreshes_and_selects) {
  frmVXCreateElementType& dialog =
      Open({Type("m_textName", "  Pipes "), Kind("Link"), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(dialog.Canceled());
  EXPECT_EQ(dialog.Container(), nullptr);
  auto pipes = Find("Pipes");
  ASSERT_TRUE(pipes);
  // The dialog hands out the very object that the project holds, not a copy.
  EXPECT_TRUE(com::IsSameObject(dialog.NewElementType().Get(), pipes.Get()));
  LONG kind = 0;
  ASSERT_EQ(pipes->Kind(&kind), S_OK);
  EXPECT_EQ(kind, kVxLink);
  VARIANT_BOOL group = VARIANT_FALSE;
  ASSERT_EQ(pipes->IsElementGroup(&group), S_OK);
  EXPECT_EQ(group, VARIANT_TRUE);
  com::ComPtr<IVxElementType> parent;
  ASSERT_TRUE(SUCCEEDED(pipes->Parent(parent.ReleaseAndGetAddressOf())));
  EXPECT_FALSE(parent);
  // Without a parent there is no association to hand on, so the value must be missing altogether
  // and not be 0.
  EXPECT_TRUE(NamedValue(pipes.Get(), "_ObjectClassID").vt == VT_EMPTY);
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  ui::Node* node = Tree().GetElementTypeNode("Pipes");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Editor().CurrentNode(), node);
}

// The mobility effect is set only when both conditions hold: the kind is "Node On Link" or "Sub
// Link", and the type is a group. The last two cases each break one of them.
TEST_F(frmVXCreateElementTypeTest, node_on_link_and_sub_link_groups_are_made_unmovable) {
  struct Case {
    const char* kind;
    bool group;
    bool unmovable;
  };
  const std::vector<Case> cases = {{"Node On Link", true, true},
                                   {"Sub Link", true, true},
                                   {"Node On Link", false, false},
                                   {"Node", true, false}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.group ? " group" : ""));
    // The types pile up in one project, so each case needs a name of its own or the model would
    // refuse it.
    const std::string name = "Type" + std::to_string(++made);
    std::vector<ui::FormAction> actions = {Type("m_textName", name), Kind(c.kind)};
    if (!c.group) actions.push_back(Untick());
    actions.push_back(Click("m_btnOK"));
    Open(actions);
    auto made = Find(name.c_str());
    ASSERT_TRUE(made);
    VARIANT_BOOL set = VARIANT_FALSE;
    ASSERT_EQ(made->IsEffectSet(frmVXCreateElementType::kMobility, &set), S_OK);
    // A movable type has no mobility effect at all, so the test asks whether it is set and not for
    // its value.
    EXPECT_EQ(set != VARIANT_FALSE, c.unmovable);
    if (c.unmovable) {
      com::Variant mobility;
      ASSERT_EQ(made->GetEffect(frmVXCreateElementType::kMobility, &mobility), S_OK);
      // The type is checked as well as the value: the effect is stored as a 16-bit zero.
      EXPECT_EQ(mobility.vt, VT_I2);
      EXPECT_EQ(mobility.iVal, 0);
    }
  }
}

TEST_F(frmVXCreateElementTypeTest, a_parent_hands_on_its_feature_class_association) {
  com::ComPtr<IVxDataSource> d, own;
  ASSERT_EQ(edit_->CreateDataSource("D", d.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(edit_->CreateDataSource("Own", own.ReleaseAndGetAddressOf()), S_OK);
  auto mains = ElementType("Mains", kVxLink);
  // "Mains" carries both association values, whereas "Bare" below has neither and only a data
  // source of its own.
  SetNamedValue(mains.Get(), "_ObjectClassID", com::Variant(int32_t{7}));
  SetNamedValue(mains.Get(), "_ObjectClassDS", com::Variant(d));
  auto bare = ElementType("Bare", kVxLink);
  ASSERT_EQ(bare->SetDataSource(own.Get()), S_OK);

  struct Case {
    const char* parent;
    const char* child;
    int32_t classId;
    IVxDataSource* dataSource;
  };
  // The child of "Mains" takes over 7 and "D". The child of "Bare" gets the class ID 0 and the
  // parent's own data source in place of the missing association.
  for (const Case& c : {Case{"Mains", "Pipes", 7, d.Get()}, Case{"Bare", "Ducts", 0, own.Get()}}) {
    SCOPED_TRACE(c.parent);
    // The kind comes before the parent in the list of actions, since choosing "Link" afterwards
    // would clear the parent again.
    Open({Type("m_textName", c.child), Kind("Link"),
          Check([&](frmVXCreateElementType& dialog) { dialog.m_comboFather.SetText(c.parent); }),
          Click("m_btnOK")});
    auto child = Find(c.child);
    ASSERT_TRUE(child);
    com::ComPtr<IVxElementType> parent;
    ASSERT_EQ(child->Parent(parent.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(parent.Get(), Find(c.parent).Get()));
    const com::Variant classId = NamedValue(child.Get(), "_ObjectClassID");
    // Holds for both parents, so for "Bare" the 0 is really stored as a 32-bit value and not just
    // left out.
    EXPECT_EQ(classId.vt, VT_I4);
    EXPECT_EQ(classId.lVal, c.classId);
    const com::Variant dataSource = NamedValue(child.Get(), "_ObjectClassDS");
    // An object may be stored under either variant type; what matters is that it is the same data
    // source.
    ASSERT_TRUE(dataSource.vt == VT_UNKNOWN || dataSource.vt == VT_DISPATCH);
    EXPECT_TRUE(com::IsSameObject(dataSource.punkVal.Get(), c.dataSource));
  }
}

// With refreshing switched off the type is still created and handed out, but the caller is left to
// mark the project and update the tree.
TEST_F(frmVXCreateElementTypeTest, without_refresh_information_the_editor_and_flag_stay) {
  ElementType("Mains");
  Editor().Refresh();
  // Gives the editor a current node to lose; without one, the comparison at the end would prove
  // nothing.
  Editor().EditElementType("Mains");
  ui::Node* before = Editor().CurrentNode();
  ASSERT_NE(before, nullptr);
  frmVXCreateElementType& dialog = Instance();
  dialog.SetRefreshInformation(false);
  Open({Type("m_textName", "Pipes"), Click("m_btnOK")});
  EXPECT_TRUE(Find("Pipes"));
  EXPECT_TRUE(dialog.NewElementType());
  EXPECT_FALSE(dialog.Canceled());
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  EXPECT_EQ(Tree().GetElementTypeNode("Pipes"), nullptr);
  EXPECT_EQ(Editor().CurrentNode(), before);
}

// "PIPES" clashes with "Pipes", so the model ignores case in names. The text of the box is the
// model's own, which is why the test asks only that it is not empty.
TEST_F(frmVXCreateElementTypeTest, a_taken_name_shows_the_models_refusal) {
  ElementType("Pipes", kVxLink);
  frmVXCreateElementType& dialog =
      Open({Type("m_textName", "PIPES"), Click("m_btnOK"),
            Check([](frmVXCreateElementType& shown) { EXPECT_TRUE(shown.IsLoaded()); })});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_FALSE(Boxes()[0].prompt.empty());
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  EXPECT_TRUE(dialog.Canceled());
  EXPECT_FALSE(dialog.NewElementType());
}

// Setting the mobility of a sub link group comes after the creation, so a failure there leaves a
// type that has to be removed. The second OK uses the same name and would be refused if the first
// type were still in the project.
TEST_F(frmVXCreateElementTypeTest, a_failure_after_the_creation_takes_the_new_type_back) {
  com::testing::FailCall("IVxElementType.SetEffect", E_FAIL, 1, 1, "Mobility refused");
  frmVXCreateElementType& dialog =
      Open({Type("m_textName", "Pipes"), Kind("Sub Link"), Click("m_btnOK"),
            Check([this](frmVXCreateElementType& shown) {
              EXPECT_TRUE(shown.IsLoaded());
              EXPECT_TRUE(shown.Canceled());
              EXPECT_FALSE(shown.NewElementType());
              EXPECT_FALSE(Find("Pipes"));
            }),
            Click("m_btnOK")});
  // Only the first OK failed, so there is one box although OK was clicked twice.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Mobility refused");
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_FALSE(dialog.Canceled());
  EXPECT_TRUE(Find("Pipes"));
}

// Cancel and Escape must end alike, even with a valid name typed: no type is made and Canceled
// stays true.
TEST_F(frmVXCreateElementTypeTest, cancel_and_escape_leave_canceled_and_no_new_type) {
  for (const ui::FormAction& close : {Click("m_btnCancel"), ui::act::PressKey(ui::vbKeyEscape)}) {
    frmVXCreateElementType& dialog = Open({Type("m_textName", "Pipes"), close});
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_FALSE(dialog.NewElementType());
    EXPECT_FALSE(Find("Pipes"));
    EXPECT_TRUE(ui::Records().unansweredForms.empty());
  }
}

TEST_F(frmVXCreateElementTypeTest, each_opening_starts_from_the_first_state) {
  // Used after both ways of reopening, so a kept and a new instance are held to the same starting
  // values.
  const auto firstState = Check([](frmVXCreateElementType& dialog) {
    EXPECT_EQ(dialog.m_textName.Text(), "");
    EXPECT_EQ(dialog.m_combo.Text(), "Node");
    EXPECT_EQ(dialog.m_checkElementGroup.Value(), 1);
    EXPECT_TRUE(dialog.m_btnOK.Enabled());
  });
  // Touches everything that the first state checks. The name holds an invalid character, so it
  // also leaves OK disabled.
  const std::vector<ui::FormAction> changes = {Type("m_textName", "X\xE3\x80\x80"), Kind("Link"),
                                               Untick(), Click("m_btnCancel")};
  // A kept instance loads again; a discarded one is made anew.
  Open(changes);
  Open({firstState, Click("m_btnCancel")});
  Open(changes);
  ui::App().DiscardDefaultInstance<frmVXCreateElementType>();
  // The reference is taken from this Open, because the earlier instance was discarded. Both
  // openings were cancelled, so there is no new type to hand out.
  frmVXCreateElementType& fresh = Open({firstState, Click("m_btnCancel")});
  EXPECT_FALSE(fresh.NewElementType());
}

}  // namespace
}  // namespace designer::testing
