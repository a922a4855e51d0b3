// The create diagram type, flag model and pattern model dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/PropertySet.h"
#include "dialogs/frmVXCreateDiagramType.h"
#include "dialogs/frmVXCreateFlagModel.h"
#include "dialogs/frmVXCreatePatternModel.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "schematic/PropertyInterfaces.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXCreateModelTestFile {

using ui::act::Click;
using ui::act::Type;

// Wraps a check on a concrete dialog as a form action, so that it can stand in the same list as
// typing and clicking. The cast to Dialog is unchecked, so the type argument must be the class of
// the form the action runs on.
template <class Dialog>
ui::FormAction Check(std::function<void(Dialog&)> check) {
  return [check](ui::Form& form) { check(static_cast<Dialog&>(form)); };
}

// Reads the builder class id of a diagram type as text. A type without a builder, or a value that
// is not a string, gives an empty string, so the caller's comparison fails with a readable
// mismatch.
std::string ClassIdOf(IUnknown* diagramType) {
  auto clsid = PlexisUtil::GetBuilderCLSID(diagramType);
  if (!clsid) return {};
  com::Variant value;
  EXPECT_EQ(clsid->Value(&value), S_OK);
  return value.vt == VT_BSTR ? com::Bstr(value.bstrVal).str() : std::string();
}

class frmVXCreateDiagramTypeTest : public DialogTest<frmVXCreateDiagramType> {
 protected:
  // Returns null when the project has no type of that name. The lookup must still report success
  // in that case, because the failure test below calls this for a name it expects to be missing.
  com::ComPtr<IVxDiagramType> Find(const std::string& name) {
    com::ComPtr<IVxDiagramType> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetDiagramType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  static ui::FormAction Parent(const std::string& name) {
    return Check<frmVXCreateDiagramType>(
        [name](frmVXCreateDiagramType& dialog) { dialog.m_combo.SetText(name); });
  }
};

// The names are typed one after another into a single open dialog, so each row also checks that
// the button follows a change from the row before.
TEST_F(frmVXCreateDiagramTypeTest, ok_is_enabled_only_for_a_new_valid_name_as_typed) {
  DiagramType("Net");
  struct Case {
    std::string typed;
    bool enabled;
  };
  // "net" clashes with "Net", so the comparison ignores case. " Net" counts as new, because the
  // button compares the text untrimmed; the trimmed name is refused only when OK is pressed. The
  // literal after "A" is split because B is a hexadecimal digit and would otherwise be read as
  // part of the escape before it.
  const std::vector<Case> cases = {{"Net", false},
                                   {"net", false},
                                   {"A\xE3\x80\x80"
                                    "B",
                                    false},
                                   {" Net", true},
                                   {"Net2", true},
                                   {"", false}};
  // The state on load comes first, before any typing changes it. The empty first entry of the
  // parent list stands for a type without a parent.
  std::vector<ui::FormAction> actions = {Check<frmVXCreateDiagramType>([](auto& dialog) {
    EXPECT_EQ(dialog.Caption(), "Create Diagram Type");
    EXPECT_EQ(dialog.HelpContextID(), 1306);
    EXPECT_EQ(dialog.m_labelFather.Caption(), "Parent Diagram Type");
    EXPECT_EQ(ui::testing::ItemTexts(dialog.m_combo), (std::vector<std::string>{"", "Net"}));
    EXPECT_FALSE(dialog.m_btnOK.Enabled());
  })};
  for (const Case& c : cases) {
    actions.push_back(Check<frmVXCreateDiagramType>([c](auto& dialog) {
      dialog.m_textName.SetText(c.typed);
      EXPECT_EQ(dialog.m_btnOK.Enabled(), c.enabled) << c.typed;
    }));
  }
  Open(actions);
}

TEST_F(frmVXCreateDiagramTypeTest, the_current_nodes_parent_preselects_the_parent) {
  auto net = DiagramType("Net");
  com::ComPtr<IVxDiagramType> net2;
  // "Net2" is made under "Net", so the folder that holds it has the node of "Net" as its parent,
  // which is what the dialog should pick up.
  ASSERT_EQ(edit_->CreateDiagramType("Net2", net.Get(), net2.ReleaseAndGetAddressOf()), S_OK);
  Editor().Show();
  Editor().Refresh();
  // The create command sits on diagram types folders: here the one holding "Net2" under "Net".
  ui::Node* node = Tree().GetDiagramTypeNode("Net2")->Parent();
  node->EnsureVisible();
  ASSERT_TRUE(Editor().vxTreeView.UserClickNode(*node));
  // The dialog works from the current node, so the test stops here if the click did not make the
  // folder current.
  ASSERT_EQ(Editor().CurrentNode(), node);
  Open({Check<frmVXCreateDiagramType>(
      [](auto& dialog) { EXPECT_EQ(dialog.m_combo.Text(), "Net"); })});

  // A node right under the project node, or one whose parent names no diagram type, selects
  // nothing.
  for (ui::Node* current :
       {Tree().GetDiagramTypeNode("Net")->Parent(), Tree().GetDiagramTypeNode("Net2")}) {
    ASSERT_TRUE(Editor().vxTreeView.UserClickNode(*current));
    Open({Check<frmVXCreateDiagramType>(
        [](auto& dialog) { EXPECT_EQ(dialog.m_combo.ListIndex(), -1); })});
  }
}

// A type without a parent gets the standard builder class id, the data source "CURRENTDS" and a
// query built from its name: "Mains" gives "SELECT * FROM SCH1D_Mains".
TEST_F(frmVXCreateDiagramTypeTest, a_root_gets_the_standard_set_up) {
  com::ComPtr<IVxDataSource> current;
  // The data source must exist before OK is pressed, since the new type is expected to hold this
  // very object.
  ASSERT_EQ(edit_->CreateDataSource("CURRENTDS", current.ReleaseAndGetAddressOf()), S_OK);
  Editor().Show();
  auto& dialog = Open({Type("m_textName", "Mains"), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(Boxes().empty());
  auto mains = Find("Mains");
  ASSERT_TRUE(mains);
  EXPECT_EQ(ClassIdOf(mains.Get()), "{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}");
  com::ComPtr<IVxDataSource> source;
  ASSERT_EQ(mains->DataSource(source.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(source.Get(), current.Get()));
  com::Bstr query;
  ASSERT_EQ(mains->Query(&query), S_OK);
  EXPECT_EQ(query.str(), "SELECT * FROM SCH1D_Mains");
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  ui::Node* node = Tree().GetDiagramTypeNode("Mains");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Editor().CurrentNode(), node);
}

TEST_F(frmVXCreateDiagramTypeTest, a_child_shares_its_parents_builder_objects) {
  auto net = DiagramType("Net");
  auto bare = DiagramType("Bare");
  com::ComPtr<com::ClassIdentifier> clsid;
  ASSERT_EQ(com::MakeObject(&clsid), S_OK);
  // This class id differs from the standard one, so the checks can tell a builder taken from the
  // parent from the standard set-up.
  ASSERT_EQ(clsid->SetValue(com::Variant("{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}")), S_OK);
  PlexisUtil::SetBuilderCLSID(net.Get(), clsid.Get());
  com::ComPtr<com::PropertySet> settings;
  ASSERT_EQ(com::MakeObject(&settings), S_OK);
  PlexisUtil::SetBuilderPropertySet(net.Get(), settings.Get());

  Open({Type("m_textName", "Child"), Parent("Net"), Click("m_btnOK")});
  auto child = Find("Child");
  ASSERT_TRUE(child);
  // The child must hold the same objects as its parent, not copies with equal contents, so the
  // comparison is by identity and not by value.
  EXPECT_TRUE(com::IsSameObject(PlexisUtil::GetBuilderCLSID(child.Get()).Get(),
                                static_cast<IClassIdentifier*>(clsid.Get())));
  EXPECT_TRUE(
      com::IsSameObject(PlexisUtil::GetBuilderPropertySet(child.Get()).Get(), settings.Get()));
  com::ComPtr<IVxDiagramType> parent;
  ASSERT_EQ(child->Parent(parent.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(parent.Get(), net.Get()));

  // A parent without a builder: the standard set-up.
  Open({Type("m_textName", "Twig"), Parent("Bare"), Click("m_btnOK")});
  EXPECT_EQ(ClassIdOf(Find("Twig").Get()), "{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}");
}

// Covers two ways to fail: the model refuses the name at once, or a later step fails after the
// type was made. Both keep the dialog open and use the same title.
TEST_F(frmVXCreateDiagramTypeTest, failures_show_their_box_and_leave_no_type) {
  DiagramType("Net");
  const std::string title = "Unable to update (frmVXCreateDiagramType.m_btnOK_Click)";
  // The model refuses the trimmed name of an existing type.
  Open({Type("m_textName", " Net"), Click("m_btnOK"),
        Check<frmVXCreateDiagramType>([](auto& dialog) {
          EXPECT_TRUE(dialog.IsLoaded());
          // The trimmed name is written back to the box even though the creation was refused.
          EXPECT_EQ(dialog.m_textName.Text(), "Net");
        }),
        Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, title);

  // A failing set-up takes the new type back, so a retry can make it.
  ui::Records().messageBoxes.clear();
  // Armed before the dialog opens and lifted inside the action list, so the first OK meets the
  // failure and the second one does not.
  com::testing::FailCall("IVxObjectType.SetQuery", E_FAIL);
  Open({Type("m_textName", "Mains"), Click("m_btnOK"),
        Check<frmVXCreateDiagramType>([this](auto& dialog) {
          EXPECT_TRUE(dialog.IsLoaded());
          // Looked up while the dialog is still open: the half-made type must be gone before the
          // user can press OK again, or the retry would clash with it.
          EXPECT_FALSE(Find("Mains"));
          com::testing::ClearFailures();
        }),
        Click("m_btnOK")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, title);
  EXPECT_TRUE(Find("Mains"));
}

class frmVXCreateFlagModelTest : public DialogTest<frmVXCreateFlagModel> {};

// One opening covers both outcomes: the blank name is refused and leaves the dialog open, so the
// next actions can type " Poles " and press OK again.
TEST_F(frmVXCreateFlagModelTest, ok_creates_the_trimmed_name_or_refuses_a_blank_one) {
  Editor().Show();
  Open({Check<frmVXCreateFlagModel>([](auto& dialog) {
          EXPECT_EQ(dialog.Caption(), "Create Flag Model");
          EXPECT_EQ(dialog.HelpContextID(), 1308);
        }),
        Type("m_textFlagModel", "  "), Click("m_btnOK"), Type("m_textFlagModel", " Poles "),
        Click("m_btnOK")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The flag model must have a name");
  EXPECT_EQ(Boxes()[0].title, "Try again");
  com::ComPtr<IVxFlagModel> poles;
  ASSERT_EQ(Start::Program().g_oProject->GetFlagModel("Poles", poles.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  EXPECT_EQ(Editor().CurrentNode(), Tree().GetFlagModelNode("Poles"));
  // Without this check the comparison above would also pass if both nodes were null.
  EXPECT_NE(Editor().CurrentNode(), nullptr);

  // The project refuses a second one of the name.
  ui::Records().messageBoxes.clear();
  // "poles" clashes with "Poles", so case does not make a name new. Cancel is needed because the
  // refusal leaves the dialog open.
  Open({Type("m_textFlagModel", "poles"), Click("m_btnOK"), Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
}

class frmVXCreatePatternModelTest : public DialogTest<frmVXCreatePatternModel> {};

// The first OK has no name and is refused. The second makes "Labels" with the other kind chosen,
// and the later opening makes "Marks" with the kind left as preselected.
TEST_F(frmVXCreatePatternModelTest, ok_creates_a_model_of_the_chosen_kind) {
  Editor().Show();
  Open({Check<frmVXCreatePatternModel>([](auto& dialog) {
          EXPECT_EQ(dialog.Caption(), "Create Pattern Model");
          EXPECT_EQ(dialog.HelpContextID(), 1310);
          EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboType),
                    (std::vector<std::string>{"Pattern Symbol", "Pattern Text"}));
          EXPECT_EQ(dialog.m_comboType.Text(), "Pattern Symbol");
          EXPECT_EQ(dialog.ActiveControl(), &dialog.m_textbox1);
        }),
        Click("m_btnOK"), Type("m_textbox1", "Labels"),
        Check<frmVXCreatePatternModel>(
            [](auto& dialog) { dialog.m_comboType.SetText("Pattern Text"); }),
        Click("m_btnOK")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The pattern model must have a name");
  Open({Type("m_textbox1", "Marks"), Click("m_btnOK")});
  // "Labels" was made as "Pattern Text" and must read back 1109; "Marks" kept "Pattern Symbol" and
  // must read back 1021.
  for (const auto& [name, kind] : {std::pair{"Labels", 1109}, std::pair{"Marks", 1021}}) {
    com::ComPtr<IVxPatternModel> model;
    ASSERT_EQ(Start::Program().g_oProject->GetPatternModel(name, model.ReleaseAndGetAddressOf()),
              S_OK);
    LONG made = 0;
    ASSERT_EQ(model->Kind(&made), S_OK);
    EXPECT_EQ(made, kind) << name;
  }
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  // "Marks" was created last, so its node is the current one.
  EXPECT_EQ(Editor().CurrentNode(), Tree().GetPatternModelNode("Marks"));
}

}  // namespace frmVXCreateModelTestFile
}  // namespace designer::testing
