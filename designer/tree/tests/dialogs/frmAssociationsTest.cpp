/*
 * Drives the associations dialog through lists of scripted user actions and checks what it shows,
 * what it changes in the project and where it places itself. The fixture starts each test with the
 * diagram types Net and Plan and the element types Pump, Pipe and Valve, with only Pipe associated
 * to Net. Tests of the content go through OpenOn, which sets the object on the default instance
 * and runs the actions while the window is up. Tests of missing properties and of the stored
 * position build local dialogs instead. Outcomes are read back from the model, the recorded
 * message boxes, the modified flag and the registry.
 */
#include "dialogs/frmAssociations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/RegObject.h"
#include "grid/ModelTree.h"
#include "tree/testing/DialogTest.h"
#include "ui/ListItem.h"
#include "win/Screen.h"

namespace designer::testing {
namespace frmAssociationsTestFile {

using ui::act::Click;
using Texts = std::vector<std::string>;

// Lets a check written against the concrete dialog stand in the same action list as Click. The
// static_cast is not verified at run time, so the action may only run on a frmAssociations.
ui::FormAction Check(std::function<void(frmAssociations&)> check) {
  return [check](ui::Form& form) { check(static_cast<frmAssociations&>(form)); };
}

// The items' texts, each followed by "+" when checked.
Texts Marks(const frmAssociations& dialog) {
  Texts marks;
  const ui::ListItems& items = dialog.lvwObjects.Items();
  // Items count from 1, so the loop runs up to and including Count().
  for (int32_t i = 1; i <= items.Count(); ++i)
    marks.push_back(items.Item(i).Text() + (items.Item(i).Checked() ? "+" : ""));
  return marks;
}

// The lambda keeps the pointer, not a copy of the text, so the key must outlive the action; the
// callers pass string literals.
ui::FormAction ToolbarClick(const char* key) {
  return Check([key](frmAssociations& dialog) {
    dialog.tbrAssociate.UserClickButton(dialog.tbrAssociate.Buttons().Item(key));
  });
}

// A text that matches no row changes nothing and reports nothing, so a misspelt name shows up only
// in later expectations.
ui::FormAction Mark(const std::string& text, bool checked) {
  return Check([text, checked](frmAssociations& dialog) {
    const ui::ListItems& items = dialog.lvwObjects.Items();
    for (int32_t i = 1; i <= items.Count(); ++i)
      if (items.Item(i).Text() == text) items.Item(i).SetChecked(checked);
  });
}

// Gives the window an inner size of `width` x `height`.
void SetInnerSize(ui::Form& form, int32_t width, int32_t height) {
  // Move takes outer sizes, so the frame, Width() less ScaleWidth(), is added to the wanted inner
  // size. With an outer width of 9120 and an inner one of 9000, asking for 8000 moves to 8120.
  form.Move(form.Left(), form.Top(), width + form.Width() - form.ScaleWidth(),
            height + form.Height() - form.ScaleHeight());
}

class frmAssociationsTest : public DialogTest<frmAssociations> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The tests expect the lists in this order of creation: Net, Plan and Pump, Pipe, Valve.
    net_ = DiagramType("Net");
    DiagramType("Plan");
    pump_ = ElementType("Pump", kVxNode, true);
    pipe_ = ElementType("Pipe", kVxLink);
    ElementType("Valve");
    // A fatal failure in SetUp keeps the test body from running without the one association it
    // counts on.
    ASSERT_EQ(net_->Associate(pipe_.Get()), S_OK);
  }
  void TearDown() override {
    // The default instance lives on between openings, so an object or instruction set by one test
    // would otherwise reach the next.
    ui::App().DiscardDefaultInstance<frmAssociations>();
    DialogTest::TearDown();
  }
  // The object has to be set before the window is activated, or activation reports it as missing.
  // The returned dialog can still be asked for Canceled() after it has closed.
  frmAssociations& OpenOn(IUnknown* object, const std::vector<ui::FormAction>& actions) {
    Instance().SetObjectType(object);
    return Open(actions);
  }
  // Asks the model rather than the list, so it gives what was really applied, in the order of the
  // set.
  Texts Associated() {
    com::ComPtr<IVxElementTypeSet> set;
    EXPECT_EQ(net_->AssociatedElementTypes(set.ReleaseAndGetAddressOf()), S_OK);
    Texts names;
    LONG count = 0;
    set->Count(&count);
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxElementType> item;
      set->Item(i, item.ReleaseAndGetAddressOf());
      com::Bstr name;
      item->Name(&name);
      names.push_back(name.str());
    }
    return names;
  }
  com::Variant StoredPosition() {
    // The registry object keeps the value name and the default as state, so both are set before
    // Value() reads. The default "none" cannot be mistaken for a stored position.
    Start::Program().g_oRegistry->SetValueName(frmAssociations::kPositionValue);
    Start::Program().g_oRegistry->SetDefault(com::Variant("none"));
    return Start::Program().g_oRegistry->Value();
  }

  com::ComPtr<IVxDiagramType> net_;
  com::ComPtr<IVxElementType> pump_;
  com::ComPtr<IVxElementType> pipe_;
};

TEST_F(frmAssociationsTest, a_diagram_type_lists_the_element_types_checked_as_associated) {
  OpenOn(net_.Get(), {Check([](frmAssociations& dialog) {
           EXPECT_EQ(dialog.Caption(), "Element Type Associations");
           EXPECT_EQ(dialog.HelpContextID(), 1304);
           EXPECT_EQ(dialog.BorderStyle(), ui::vbSizable);
           EXPECT_EQ(Marks(dialog), (Texts{"Pump", "Pipe+", "Valve"}));
           const ui::ListItems& items = dialog.lvwObjects.Items();
           // The icon follows the kind given in SetUp: Pump was made with kVxNode and true, Pipe
           // with kVxLink.
           EXPECT_EQ(items.Item(1).SmallIcon(), "NodeGroup");
           EXPECT_EQ(items.Item(2).SmallIcon(), "Link");
           EXPECT_EQ(dialog.lblInstructions.Caption(), "Select items to associate with:");
           EXPECT_EQ(dialog.tbrAssociate.Buttons().Item("SelectAll").Image(),
                     "SelectAll_ElementTypes");
           EXPECT_TRUE(dialog.tbrAssociate.Buttons().Item("ClearAll").Enabled());
           EXPECT_EQ(dialog.m_ilsSmall.ListImages().Count(), 42);
           // Image indexes count from 1, so 42 is the last of the 42 images.
           EXPECT_EQ(dialog.m_ilsSmall.KeyOfIndex(42), "lt");
         })});
}

TEST_F(frmAssociationsTest, an_element_type_lists_the_diagram_types_with_the_instruction) {
  // These properties go on the default instance because that is the one OpenOn shows.
  frmAssociations& dialog = Instance();
  dialog.SetInstructionMessage("Pick some");
  dialog.SetObjectName("Pipe");
  dialog.SetObjectImage(10);
  OpenOn(pipe_.Get(), {Check([](frmAssociations& shown) {
           EXPECT_EQ(shown.Caption(), "Diagram Type Associations");
           EXPECT_EQ(Marks(shown), (Texts{"Net+", "Plan"}));
           EXPECT_EQ(shown.lvwObjects.Items().Item(1).SmallIcon(), "DiagramType");
           EXPECT_EQ(shown.lblInstructions.Caption(), "Pick some");
           EXPECT_EQ(shown.lblObjectName.Caption(), "Pipe");
           EXPECT_TRUE(shown.lblObjectName.Font().bold);
           EXPECT_EQ(shown.imgObjectImage.Picture(), "Link");
           EXPECT_EQ(shown.tbrAssociate.Buttons().Item("ClearAll").Image(),
                     "ClearAll_DiagramTypes");
         })});
}

TEST_F(frmAssociationsTest, a_missing_container_or_object_is_reported_at_activation) {
  struct Case {
    bool container;
    std::string word;
  };
  // With neither property set only the container is named, as it is checked first; once it is
  // given, the object is named.
  for (const Case& c : {Case{false, "Container"}, Case{true, "Object"}}) {
    SCOPED_TRACE(c.word);
    ui::Records().messageBoxes.clear();
    frmAssociations dialog;
    if (c.container) dialog.SetContainer(&Editor());
    // Queued before Show, because a modal Show returns only when the window has closed.
    ui::Script().QueueAction(dialog.Name(), Click("m_btnCancel"));
    dialog.Show(ui::vbModal, &Editor());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt,
              "Uninitialized property for the Associations dialog! Please set the " + c.word +
                  " property before showing this dialog.");
    EXPECT_EQ(Boxes()[0].title, "Unable to update");
    EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  }
}

TEST_F(frmAssociationsTest, toolbar_marks_and_clears_and_an_empty_list_disables_it) {
  OpenOn(net_.Get(), {ToolbarClick("SelectAll"), Check([](frmAssociations& dialog) {
                        EXPECT_EQ(Marks(dialog), (Texts{"Pump+", "Pipe+", "Valve+"}));
                      }),
                      ToolbarClick("ClearAll"), Check([](frmAssociations& dialog) {
                        EXPECT_EQ(Marks(dialog), (Texts{"Pump", "Pipe", "Valve"}));
                      })});
  // The new project drops the types made in SetUp, so Lone has no element type to list.
  ASSERT_EQ(edit_->NewProject(), S_OK);
  auto lone = DiagramType("Lone");
  OpenOn(lone.Get(), {Check([](frmAssociations& dialog) {
                        EXPECT_EQ(dialog.lvwObjects.Items().Count(), 0);
                        EXPECT_FALSE(dialog.tbrAssociate.Buttons().Item("SelectAll").Enabled());
                        EXPECT_FALSE(dialog.tbrAssociate.Buttons().Item("ClearAll").Enabled());
                      }),
                      Click("m_btnOK")});
  EXPECT_FALSE(Instance().Canceled());
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmAssociationsTest, ok_applies_only_the_changes_and_marks_only_then) {
  Editor().Show();
  // Kept only to compare addresses: the rebuild replaces the nodes, so it must not be dereferenced
  // after the dialog has closed.
  ui::Node* shown = Tree().GetDiagramTypeNode("Net");
  frmAssociations& dialog = OpenOn(net_.Get(), {Click("m_btnOK")});
  EXPECT_FALSE(dialog.Canceled());
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  // The tree was rebuilt all the same.
  EXPECT_NE(Tree().GetDiagramTypeNode("Net"), shown);

  OpenOn(net_.Get(),
         {Mark("Pump", true), Mark("Pipe", false), Mark("Valve", false), Click("m_btnOK")});
  // Net goes from Pipe to Pump. Valve was unchecked already, so unchecking it is no change.
  EXPECT_EQ(Associated(), Texts{"Pump"});
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_FALSE(dialog.Canceled());

  // Clears the mark left by the OK above, so that the last check speaks for Cancel alone.
  Start::Program().g_oVXO->SetModified(false);
  OpenOn(pump_.Get(), {Mark("Plan", true), Click("m_btnCancel")});
  EXPECT_TRUE(dialog.Canceled());
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmAssociationsTest, a_failing_change_keeps_the_window_and_still_marks_the_project) {
  // SelectAll leaves two associations to make, Pump and Valve, as Pipe has its own already. The
  // first call succeeds and the second fails.
  com::testing::FailCall("IVxDiagramType.Associate", E_FAIL, 2);
  frmAssociations& dialog =
      OpenOn(net_.Get(), {ToolbarClick("SelectAll"), Click("m_btnOK"),
                          Check([](frmAssociations& shown) { EXPECT_TRUE(shown.IsLoaded()); }),
                          ui::act::CloseBox()});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_EQ(Associated(), (Texts{"Pipe", "Pump"}));
  // Pump stays associated after the failure, so the project did change and has to be marked, even
  // though the window is then closed as cancelled.
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_TRUE(dialog.Canceled());
}

TEST_F(frmAssociationsTest, the_stored_position_is_used_only_when_it_is_four_numbers) {
  for (const char* stored : {"1,2,3", "1,2,3,4,5", "a,b,c,d", ""}) {
    SCOPED_TRACE(stored);
    Store(frmAssociations::kPositionValue, com::Variant(stored));
    frmAssociations dialog;
    // Sized before Load, which does the placing. The window is centred across with a third of the
    // spare height above it: a screen of 15000 x 12000 would give left 3000 and top 2000.
    SetInnerSize(dialog, 9000, 6000);
    dialog.Load();
    EXPECT_EQ(dialog.Left(), (win::ScreenWidthTwips() - 9000) / 2);
    EXPECT_EQ(dialog.Top(), (win::ScreenHeightTwips() - 6000) / 3);
    dialog.Unload();
  }
  Store(frmAssociations::kPositionValue, com::Variant("300,400,8000,7000"));
  frmAssociations dialog;
  dialog.Load();
  EXPECT_EQ(dialog.Left(), 300);
  EXPECT_EQ(dialog.Top(), 400);
  EXPECT_EQ(dialog.Width(), 8000);
  EXPECT_EQ(dialog.Height(), 7000);

  // Closing moved writes the place; closing maximized writes nothing.
  dialog.Move(500, 600, 8100, 7100);
  dialog.Unload();
  EXPECT_EQ(com::ToText(StoredPosition()), "500,600,8100,7100");
  frmAssociations maximized;
  maximized.Load();
  // Moved to numbers unlike the stored ones before it is maximized, so a write at closing would
  // show.
  maximized.Move(0, 0, 9999, 9999);
  maximized.SetWindowState(ui::vbMaximized);
  maximized.Unload();
  EXPECT_EQ(com::ToText(StoredPosition()), "500,600,8100,7100");
}

// The window places itself at load: showing it over the editor keeps that place.
TEST_F(frmAssociationsTest, a_stored_position_holds_when_shown_over_the_editor) {
  Store(frmAssociations::kPositionValue, com::Variant("600,900,8000,6000"));
  // Starting at -1 makes the test fail if the check inside the dialog never runs.
  int32_t left = -1, top = -1;
  OpenOn(net_.Get(), {Check([&](frmAssociations& dialog) {
                        left = dialog.Left();
                        top = dialog.Top();
                      }),
                      Click("m_btnCancel")});
  EXPECT_EQ(left, 600);
  EXPECT_EQ(top, 900);
}

TEST_F(frmAssociationsTest, the_controls_follow_the_window_size) {
  OpenOn(net_.Get(), {Check([](frmAssociations& dialog) {
           SetInnerSize(dialog, 9000, 6000);
           EXPECT_EQ(dialog.lvwObjects.Left(), 120);
           EXPECT_EQ(dialog.lvwObjects.Top(), 240 + dialog.lblInstructions.Height() + 240);
           // A margin of 120 on both sides leaves 9000 - 240 = 8760.
           EXPECT_EQ(dialog.lvwObjects.Width(), 8760);
           EXPECT_EQ(dialog.lvwObjects.Height(), 6000 - dialog.StatusBar1.Height() - 240 -
                                                     dialog.lblInstructions.Height() - 375 - 600);
           // The label's height cancels out here: the row starts at 5385 less the status bar's
           // height, which is 615 above that bar. A bar of 300 gives 5085.
           const int32_t below = dialog.lvwObjects.Top() + dialog.lvwObjects.Height() + 120;
           EXPECT_EQ(dialog.tbrAssociate.Top(), below);
           EXPECT_EQ(dialog.m_btnOK.Top(), below);
           // The buttons keep to the right edge: Cancel starts 1335 left of it (9000 - 7665) and
           // OK another 1335 further left.
           EXPECT_EQ(dialog.m_btnOK.Left(), 6330);
           EXPECT_EQ(dialog.m_btnCancel.Left(), 7665);
           EXPECT_EQ(dialog.imgObjectImage.Left(),
                     dialog.lblInstructions.Left() + dialog.lblInstructions.Width() + 120);
         })});
}

}  // namespace frmAssociationsTestFile
}  // namespace designer::testing
