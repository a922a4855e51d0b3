// The editor dialog launchers, with the user's actions scripted in the editors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "dialogs/PlexisUtilEditors.h"
#include "dialogs/frmAssociations.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/testing/ItemTexts.h"

namespace designer {
namespace {

using Inputs = std::vector<std::string>;

// Holds one diagram type with a query attribute and one link type with a field attribute, so an
// editor can be opened both on an object and on an attribute with a parent.
class PlexisUtilEditorsTest : public testing::ProjectEditorTest {
 protected:
  void SetUp() override {
    ProjectEditorTest::SetUp();
    feeders_ = DiagramType("Feeders");
    pipes_ = ElementType("Pipes", kVxLink);
    field_ = Attribute(pipes_.Get(), "Diameter", kVxFieldAttribute);
    query_ = Attribute(feeders_.Get(), "Owner", kVxQueryAttribute);
    Loaded();
  }

  // Queues, for the editor `form`, a look at it followed by a click on `button`.
  template <class Editor>
  void WhenShown(const char* form, std::function<void(Editor&)> look,
                 std::string button = "m_btnOK") {
    // The action runs later, inside the launcher call, so look and button are copied, but whatever
    // look captures by reference must live until then. The look comes before the click because the
    // click closes the editor. A form of another class makes the cast throw.
    ui::Script().QueueAction(form, [look, button](ui::Form& shown) {
      look(dynamic_cast<Editor&>(shown));
      ui::act::Click(button)(shown);
    });
  }

  // An object editor's header: the parent's picture and name when shown, the object's picture
  // and name, the instruction.
  static Inputs HeaderOf(const ObjectEditorHeader& header) {
    // A hidden parent gives two empty texts, so a header without a parent can be compared in one
    // step whatever its hidden controls hold.
    const bool parent = header.lblParentName.Visible();
    return {parent ? header.imgParentImage.Picture() : "",
            parent ? header.lblParentName.Caption() : "", header.imgObjectImage.Picture(),
            header.lblObjectName.Caption(), header.lblInstructions.Caption()};
  }

  com::ComPtr<IVxDiagramType> feeders_;
  com::ComPtr<IVxElementType> pipes_;
  com::ComPtr<IVxAttribute> field_;
  com::ComPtr<IVxAttribute> query_;
};

TEST_F(PlexisUtilEditorsTest, no_object_gives_false_and_shows_no_editor) {
  // Were an editor shown after all, it would take its queued action and close by OK, turning the
  // result true.
  ui::Script().QueueAction("frmAssociations", ui::act::Click("m_btnOK"));
  ui::Script().QueueAction("frmVXIDEditor", ui::act::Click("m_btnOK"));
  ui::Script().QueueAction("frmVXQuery", ui::act::Click("m_btnOK"));
  EXPECT_FALSE(PlexisUtil::EditAssociations(nullptr, "x", "y", nullptr));
  EXPECT_FALSE(PlexisUtil::EditIdentifier(nullptr, "x", "y", true, nullptr));
  EXPECT_FALSE(PlexisUtil::EditQuery(nullptr, "x", "y", true, nullptr));
  EXPECT_FALSE(ui::Script().Empty());
  // The unused actions are dropped so that they do not count as left over from this test.
  ui::Script().Clear();
}

// Each editor has its objects when its loading reads them, and its header as the caller set it.
TEST_F(PlexisUtilEditorsTest, inputs_are_set_in_order_objects_before_the_header) {
  WhenShown<frmAssociations>("frmAssociations", [&](frmAssociations& editor) {
    EXPECT_EQ(editor.Container(), static_cast<IContainer*>(&Editor()));
    EXPECT_TRUE(com::IsSameObject(editor.ObjectType(), pipes_.Get()));
    // The launcher was given an empty name, so the object's own name is used.
    EXPECT_EQ(editor.ObjectName(), "Pipes");
    EXPECT_EQ(editor.ObjectImage(), 10);
    EXPECT_EQ(editor.InstructionMessage(), "Pick some");
  });
  EXPECT_TRUE(PlexisUtil::EditAssociations(pipes_.Get(), "", "Pick some", nullptr));

  // The identifier editor loads its lists at the first header value, from the objects set.
  WhenShown<frmVXIDEditor>("frmVXIDEditor", [&](frmVXIDEditor& editor) {
    EXPECT_FALSE(editor.RefreshInformation());
    EXPECT_EQ(editor.CtrlManager(), Editor().CtrlManager());
    // The object is a diagram type, not an attribute, so it becomes the object type itself, the
    // attribute stays null and no parent is shown. The name "Typed" replaces "Feeders" in the
    // header.
    EXPECT_TRUE(com::IsSameObject(editor.ObjectType(), feeders_.Get()));
    EXPECT_FALSE(editor.AttributeField());
    EXPECT_EQ(HeaderOf(editor.header), (Inputs{"", "", "DiagramType", "Typed", "Choose"}));
  });
  EXPECT_TRUE(PlexisUtil::EditIdentifier(feeders_.Get(), "Typed", "Choose", false, nullptr));

  WhenShown<frmVXIDEditor>(
      "frmVXIDEditor",
      [&](frmVXIDEditor& editor) {
        EXPECT_TRUE(editor.RefreshInformation());
        // For an attribute the launcher works out the owner: pipes_ becomes the object type and
        // also the parent in the header, while the attribute takes the object's place.
        EXPECT_TRUE(com::IsSameObject(editor.ObjectType(), pipes_.Get()));
        EXPECT_TRUE(com::IsSameObject(editor.AttributeField(), field_.Get()));
        EXPECT_EQ(HeaderOf(editor.header),
                  (Inputs{"Link", "Pipes", "AttributeField", "Diameter", "Fields"}));
        EXPECT_EQ(ui::testing::ItemTexts(editor.m_listFields),
                  (Inputs{"SCH_DiagramType", "SCH_DiagramName"}));
      },
      "m_btnCancel");
  // Closed by Cancel, hence false, although the editor was filled just as for OK.
  EXPECT_FALSE(PlexisUtil::EditIdentifier(field_.Get(), "", "Fields", true, nullptr));

  // The query editor loads its text at the first header value, from the object set.
  ASSERT_EQ(pipes_->SetQuery("SELECT 1"), S_OK);
  WhenShown<frmVXQuery>("frmVXQuery", [&](frmVXQuery& editor) {
    EXPECT_TRUE(editor.RefreshInformation());
    EXPECT_EQ(editor.Container(), static_cast<IContainer*>(&Editor()));
    EXPECT_TRUE(com::IsSameObject(editor.ObjectType(), pipes_.Get()));
    EXPECT_EQ(editor.m_textQuery.Text(), "SELECT 1");
    EXPECT_EQ(HeaderOf(editor.header), (Inputs{"", "", "Link", "Pipes", "Verify"}));
  });
  EXPECT_TRUE(PlexisUtil::EditQuery(pipes_.Get(), "", "Verify", true, nullptr));

  ASSERT_EQ(query_.As<IVxQueryAttribute>()->SetQuery("SELECT 2"), S_OK);
  WhenShown<frmVXQuery>("frmVXQuery", [&](frmVXQuery& editor) {
    EXPECT_FALSE(editor.RefreshInformation());
    EXPECT_TRUE(com::IsSameObject(editor.AttributeQuery(), query_.Get()));
    // The query attribute belongs to feeders_, so that is the object type the editor receives.
    EXPECT_TRUE(com::IsSameObject(editor.ObjectType(), feeders_.Get()));
    EXPECT_EQ(editor.m_textQuery.Text(), "SELECT 2");
    // With an attribute the name passed in replaces the parent's name, and the attribute keeps its
    // own: "Wizard name" stands where "Feeders" would, next to "Owner".
    EXPECT_EQ(HeaderOf(editor.header),
              (Inputs{"DiagramType", "Wizard name", "AttributeQuery", "Owner", "Verify"}));
  });
  EXPECT_TRUE(PlexisUtil::EditQuery(query_.Get(), "Wizard name", "Verify", false, nullptr));
}

TEST_F(PlexisUtilEditorsTest, an_empty_instruction_is_not_set_and_the_editors_keep_their_own) {
  // The captions are copied out while each editor is open and compared after all three have
  // closed.
  std::string identifier, query, associations;
  WhenShown<frmVXIDEditor>(
      "frmVXIDEditor",
      [&](frmVXIDEditor& editor) { identifier = editor.header.lblInstructions.Caption(); },
      "m_btnCancel");
  WhenShown<frmVXQuery>(
      "frmVXQuery", [&](frmVXQuery& editor) { query = editor.header.lblInstructions.Caption(); });
  WhenShown<frmAssociations>("frmAssociations", [&](frmAssociations& editor) {
    associations = editor.InstructionMessage();
  });
  PlexisUtil::EditIdentifier(pipes_.Get(), "", "", true, nullptr);
  PlexisUtil::EditQuery(pipes_.Get(), "", "", true, nullptr);
  PlexisUtil::EditAssociations(pipes_.Get(), "", "", nullptr);
  EXPECT_EQ(identifier, "Select identifiers for:");
  EXPECT_EQ(query, "Edit or verify query for:");
  // The association editor has no instruction of its own, so its message stays empty.
  EXPECT_EQ(associations, "");
}

TEST_F(PlexisUtilEditorsTest, cancel_the_close_box_and_no_answer_give_false) {
  // One action is queued before each launch and used up by it, so both ways of closing are tried
  // on all three editors and nothing is left for the unscripted launch that follows.
  for (const auto& answer : {ui::act::Click("m_btnCancel"), ui::act::CloseBox()}) {
    ui::Script().QueueAction("frmVXIDEditor", answer);
    EXPECT_FALSE(PlexisUtil::EditIdentifier(pipes_.Get(), "", "", true, nullptr));
    ui::Script().QueueAction("frmVXQuery", answer);
    EXPECT_FALSE(PlexisUtil::EditQuery(pipes_.Get(), "", "", true, nullptr));
    ui::Script().QueueAction("frmAssociations", answer);
    EXPECT_FALSE(PlexisUtil::EditAssociations(pipes_.Get(), "", "", nullptr));
  }
  // Nothing scripted: the editor closes as by Escape.
  EXPECT_FALSE(PlexisUtil::EditIdentifier(pipes_.Get(), "", "", true, nullptr));
  EXPECT_TRUE(ui::Script().Empty());
}

TEST_F(PlexisUtilEditorsTest, each_call_takes_a_fresh_editor_shown_over_the_owner) {
  std::vector<Inputs> seen;
  std::vector<bool> refresh;
  std::vector<ui::Form*> owners;
  // Both actions are queued under one form name and taken in order, one per launch. They append to
  // the same lists, so index 0 is the first launch and index 1 the second.
  for (int call = 0; call < 2; ++call) {
    WhenShown<frmVXIDEditor>(
        "frmVXIDEditor",
        [&](frmVXIDEditor& editor) {
          seen.push_back(HeaderOf(editor.header));
          refresh.push_back(editor.RefreshInformation());
          owners.push_back(editor.Owner());
        },
        "m_btnCancel");
  }
  // The first launch sets an instruction, a refresh flag and an owner that the second does not
  // repeat. If the editor were reused, "First" or the old owner would show up in the second set of
  // values.
  PlexisUtil::EditIdentifier(pipes_.Get(), "", "First", false, &Editor());
  PlexisUtil::EditIdentifier(pipes_.Get(), "", "", true, nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], (Inputs{"", "", "Link", "Pipes", "Select identifiers for:"}));
  EXPECT_EQ(refresh, (std::vector<bool>{false, true}));
  EXPECT_EQ(owners, (std::vector<ui::Form*>{&Editor(), nullptr}));
}

TEST_F(PlexisUtilEditorsTest, an_attribute_of_the_wrong_kind_fails_to_the_caller) {
  // The identifier editor needs a field attribute and the query editor a query attribute, so each
  // is given the other's kind. The error reaches the caller as an exception.
  EXPECT_THROW(PlexisUtil::EditIdentifier(query_.Get(), "", "", true, nullptr), com::ComError);
  EXPECT_THROW(PlexisUtil::EditQuery(field_.Get(), "", "", true, nullptr), com::ComError);
  // A failed launch must not leave its half-prepared form among the application's loaded forms.
  EXPECT_EQ(ui::App().FindForm("frmVXQuery"), nullptr);
}

}  // namespace
}  // namespace designer
