/*
 * Drives the dialog that adds an attribute to a diagram type or element type, then checks the
 * owner, the tree, the modified flag and the recorded message boxes. OpenFor gives the dialog its
 * owner first and then opens it with a list of actions that stand for the user. Some attribute
 * types show a further editor while OK is being handled, so its answer must be queued before the
 * dialog opens. Most tests loop over a table in one test body, where state carries over from row
 * to row, so the loops clear the records they go on to check.
 */
#include "dialogs/frmVXCreateObjectTypeAttribute.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "schematic/AttributeInterfaces.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXCreateObjectTypeAttributeTestFile {

using ui::act::Click;
using ui::act::Type;
using Texts = std::vector<std::string>;

// The cast is unchecked, so these actions must run on this dialog only. The actions for the
// further editors do their own casting.
ui::FormAction Check(std::function<void(frmVXCreateObjectTypeAttribute&)> check) {
  return [check](ui::Form& form) { check(static_cast<frmVXCreateObjectTypeAttribute&>(form)); };
}

// Picks the attribute type of that label.
ui::FormAction PickType(const std::string& label) {
  return Check([label](frmVXCreateObjectTypeAttribute& dialog) {
    // The position is looked up by label because the list depends on the owner: "Field Attribute"
    // is at 1 for a diagram type but at 2 for a tied element type, where "Dynamic Attribute" comes
    // before it.
    const int16_t index = PlexisUtil::FindItemIndex(label, dialog.m_comboType);
    // A negative index means that the owner is not offered this type. The assertion ends only this
    // action's function.
    ASSERT_GE(index, 0) << label;
    ASSERT_TRUE(dialog.m_comboType.UserSelect(index));
  });
}

// The suggested names are compared as whole lists, so their order counts as well as their
// contents.
const Texts kLinkNames = {"OriginNode", "ExtremityNode", "OriginPortNumber", "ExtremityPortNumber",
                          "InitialListPoints"};
const Texts kNodeNames = {"InitialXPosition", "InitialYPosition", "InitialRotation"};

// Takes the first list by value, so the shared constants stay unchanged. Joining kLinkNames with
// "ReferenceLink" gives six names with "ReferenceLink" last.
Texts Joined(Texts first, const Texts& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class frmVXCreateObjectTypeAttributeTest : public DialogTest<frmVXCreateObjectTypeAttribute> {
 protected:
  // An element type tied to a feature class of that id (none: not tied).
  com::ComPtr<IVxElementType> TiedType(const char* name, LONG kind, int32_t classId) {
    auto made = ElementType(name, kind);
    // The tie is kept as a named value on the type. An id of 0 counts as no tie: the table below
    // expects the same lists for it as for a type without the value.
    SetNamedValue(made.Get(), "_ObjectClassID", com::Variant(classId));
    return made;
  }
  // The owner must be set before the dialog opens, since the caption and both lists are built from
  // it. It has to be set for each opening, because the dialog drops its owner when it closes.
  frmVXCreateObjectTypeAttribute& OpenFor(IVxObjectType* owner,
                                          const std::vector<ui::FormAction>& actions) {
    Instance().SetElemType(owner);
    return Open(actions);
  }
  // The result code is left unread on purpose: a missing attribute comes back as a null pointer,
  // which several tests expect.
  static com::ComPtr<IVxAttribute> AttributeOf(IVxObjectType* owner, const std::string& name) {
    com::ComPtr<IVxAttribute> found;
    owner->FindAttribute(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  static LONG KindOf(IVxAttribute* attribute) {
    // If the call writes nothing, -1 is returned as the kind.
    LONG kind = -1;
    EXPECT_EQ(attribute->Kind(&kind), S_OK);
    return kind;
  }
  // Asks the attribute for the interface of its kind and reads one text through a pointer to the
  // getter, so a single helper serves values, formats, function names and field names.
  template <class Interface, class Read>
  static std::string TextOf(IVxAttribute* attribute, Read read) {
    com::ComPtr<Interface> viewed;
    EXPECT_EQ(attribute->QueryInterface(Interface::kIid, viewed.ReleaseAndGetVoidAddress()), S_OK);
    com::Bstr text;
    // The inner parentheses are needed because a call binds tighter than the member pointer
    // operator.
    EXPECT_EQ(((*viewed.Get()).*read)(&text), S_OK);
    return text.str();
  }
  // Names the attribute, picks its type and presses OK.
  std::vector<ui::FormAction> Create(const std::string& name, const std::string& type) {
    // The name is typed before the type is picked, so picking a type must leave the name as it
    // was.
    return {Type("m_comboName", name), PickType(type), Click("m_btnOK")};
  }
};

// The owner decides the caption, the attribute types on offer and the suggested names. Geometry
// needs an element type; the dynamic and static types also need a class id other than 0.
TEST_F(frmVXCreateObjectTypeAttributeTest, the_lists_follow_the_owner) {
  struct Case {
    const char* what;
    com::ComPtr<IVxObjectType> owner;
    std::string caption;
    Texts types;
    Texts names;
  };
  // The three lists are in alphabetical order and grow by step: five types, then six with
  // geometry, then eight with the dynamic and static ones.
  const Texts common = {"Constant Attribute", "Field Attribute", "Formatted Attribute",
                        "Function Attribute", "Query Attribute"};
  const Texts geometry = {"Constant Attribute", "Field Attribute",    "Formatted Attribute",
                          "Function Attribute", "Geometry Attribute", "Query Attribute"};
  const Texts tied = {"Constant Attribute",  "Dynamic Attribute",  "Field Attribute",
                      "Formatted Attribute", "Function Attribute", "Geometry Attribute",
                      "Query Attribute",     "Static Attribute"};
  // The names follow the kind of element and the types follow the tie, independently of each
  // other. A sub link with class id 7 gets all eight types and the five link names plus
  // "ReferenceLink"; a node on link gets the three node names plus three more; an unknown kind
  // still gets the geometry list but no names.
  const std::vector<Case> cases = {
      {"diagram type",
       DiagramType("Feeders"),
       "Create Diagram Type Attribute",
       common,
       {"ViewColor", "ViewTitle", "SpaceSymbolScaling", "SpaceLabelScaling", "SymbolPaperScale",
        "LabelPaperScale", "SpacePaperScale", "VectorImages", "RasterImages"}},
      {"node, class id 0", TiedType("Pump", kVxNode, 0), "Create Element Type Attribute", geometry,
       kNodeNames},
      {"node, no class id", ElementType("Valve", kVxNode), "Create Element Type Attribute",
       geometry, kNodeNames},
      {"drawing", ElementType("Frame", kVxDrawing), "Create Element Type Attribute", geometry,
       kNodeNames},
      {"sub link, class id 7", TiedType("Branch", kVxSubLink, 7), "Create Element Type Attribute",
       tied, Joined(kLinkNames, {"ReferenceLink"})},
      {"link", ElementType("Pipe", kVxLink), "Create Element Type Attribute", geometry, kLinkNames},
      {"node on link", ElementType("Tap", kVxNodeOnLink), "Create Element Type Attribute", geometry,
       Joined(kNodeNames, {"ReferenceLink", "RelativePosition", "AbsolutePosition"})},
      {"another kind", ElementType("Odd", 0), "Create Element Type Attribute", geometry, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row is captured by reference. That holds because the dialog is opened and cancelled
    // within the same pass of the loop.
    OpenFor(c.owner.Get(), {Check([&](frmVXCreateObjectTypeAttribute& dialog) {
                              EXPECT_EQ(dialog.Caption(), c.caption);
                              EXPECT_EQ(dialog.HelpContextID(), 1307);
                              EXPECT_EQ(dialog.Width(), 6255);
                              EXPECT_EQ(dialog.Height(), 2205);
                              EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboType), c.types);
                              // The field type is preselected although it is not first in any of
                              // the lists.
                              EXPECT_EQ(dialog.m_comboType.Text(), "Field Attribute");
                              EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboName), c.names);
                              // The names are only suggestions, so none is selected and the box
                              // starts empty.
                              EXPECT_EQ(dialog.m_comboName.ListIndex(), -1);
                              EXPECT_EQ(dialog.m_comboName.Text(), "");
                              // The dialog counts as cancelled from the start, and only a
                              // successful OK changes that. Closing it in some other way therefore
                              // needs no handling of its own.
                              EXPECT_TRUE(dialog.Canceled());
                            }),
                            Click("m_btnCancel")});
  }
}

// The list is locked from key down to key up, so a key that is held cannot keep changing the
// selected type.
TEST_F(frmVXCreateObjectTypeAttributeTest, a_key_held_down_locks_the_type_list) {
  OpenFor(ElementType("Pump").Get(), {Check([](frmVXCreateObjectTypeAttribute& dialog) {
            int16_t key = 40;
            dialog.m_comboType.OnKeyDown(key, 0);
            EXPECT_TRUE(dialog.m_comboType.Locked());
            dialog.m_comboType.OnKeyUp(key, 0);
            EXPECT_FALSE(dialog.m_comboType.Locked());
          })});
}

// Each row adds one attribute through OK and checks its kind, its starting contents, the tree node
// and the modified flag. Rows that need a further editor queue its answer first.
TEST_F(frmVXCreateObjectTypeAttributeTest, ok_gives_each_type_its_start) {
  auto feeders = DiagramType("Feeders");
  // The class id must not be 0 here, or the static and dynamic types would be missing from the
  // list and could not be picked.
  auto tied = TiedType("Pump", kVxNode, 7);
  com::ComPtr<IVxDataSource> source;
  ASSERT_EQ(edit_->CreateDataSource("Plant", source.ReleaseAndGetAddressOf()), S_OK);
  // The query row expects its new attribute to begin with the data source of its owner, so the
  // owner needs one before the loop starts.
  ASSERT_EQ(tied->SetDataSource(source.Get()), S_OK);
  // Taken before any opening, so the rows can check that the further editor was given this dialog
  // as its owner window.
  const ui::WindowHandle dialogWindow = Instance().hWnd();

  struct Case {
    const char* type;
    const char* name;
    IVxObjectType* owner;
    LONG kind;
    // Queues the further editor's answer; checks the new attribute after OK.
    std::function<void()> answer;
    std::function<void(IVxAttribute*)> check;
  };
  auto noEditor = [] {};
  // Builds a check for rows whose editor is only recorded. The returned function copies what it
  // needs, because it runs long after this one has returned.
  auto openedEditor = [&](const char* editor, const char* subject) {
    return [=](IVxAttribute*) {
      ASSERT_EQ(ui::Records().editors.size(), 1u);
      EXPECT_EQ(ui::Records().editors[0].editor, editor);
      EXPECT_EQ(ui::Records().editors[0].subject, subject);
      EXPECT_EQ(ui::Records().editors[0].owner, dialogWindow);
    };
  };
  // The label does not map one to one to a kind: dynamic and function attributes share a kind, and
  // differ in that only the dynamic one opens an editor. The starting contents depend on the name
  // and owner too: "ViewColor" on the diagram type starts at "7", while "viewcolor" on the element
  // type gets "{enter value}".
  const std::vector<Case> cases = {
      {"Constant Attribute", "ViewColor", feeders.Get(), kVxConstantAttribute, noEditor,
       [](IVxAttribute* made) {
         EXPECT_EQ(TextOf<IVxConstantAttribute>(made, &IVxConstantAttribute::Value), "7");
       }},
      {"Constant Attribute", "viewcolor", tied.Get(), kVxConstantAttribute, noEditor,
       [](IVxAttribute* made) {
         EXPECT_EQ(TextOf<IVxConstantAttribute>(made, &IVxConstantAttribute::Value),
                   "{enter value}");
       }},
      {"Formatted Attribute", "Label", feeders.Get(), kVxFormattedAttribute, noEditor,
       [](IVxAttribute* made) {
         EXPECT_EQ(TextOf<IVxFormattedAttribute>(made, &IVxFormattedAttribute::Format),
                   "{enter format}");
       }},
      {"Function Attribute", "Slope", tied.Get(), kVxFunctionAttribute, noEditor,
       [](IVxAttribute* made) {
         EXPECT_EQ(TextOf<IVxFunctionAttribute>(made, &IVxFunctionAttribute::FunctionName),
                   "{enter name}");
       }},
      {"Geometry Attribute", "Shape", tied.Get(), kVxGeometryAttribute, noEditor,
       [](IVxAttribute*) { EXPECT_TRUE(ui::Records().editors.empty()); }},
      {"Static Attribute", "InitialListPoints", tied.Get(), kVxPropertySetAttribute, noEditor,
       [](IVxAttribute* made) {
         // A static attribute with the suggested name "InitialListPoints" is filled in without
         // asking: the field takes the attribute's name. The next row, "Rows", is not a suggested
         // name and goes through the query editor.
         EXPECT_TRUE(ui::Records().editors.empty());
         EXPECT_EQ(TextOf<IVxPropertySetAttribute>(made, &IVxPropertySetAttribute::FieldName),
                   "InitialListPoints");
         EXPECT_EQ(TextOf<IVxPropertySetAttribute>(made, &IVxPropertySetAttribute::TypeText),
                   "PROPERTYSET");
       }},
      {"Static Attribute", "Rows", tied.Get(), kVxPropertySetAttribute,
       [] {
         // The leading true stands for an accepted editor; the test of cancelled editors queues
         // false in the same place.
         ui::Script().QueueEditorAnswer({true, "", nullptr});
       },
       openedEditor("VxQueryEditor", "Rows")},
      {"Dynamic Attribute", "Flow", tied.Get(), kVxFunctionAttribute,
       [] {
         ui::Script().QueueEditorAnswer({true, "", nullptr});
       },
       openedEditor("VxQueryEditorFunction", "Flow")},
      {"Field Attribute", "Code", tied.Get(), kVxFieldAttribute,
       [] {
         // This editor is a form of its own, so an action is queued under its name. It runs while
         // the dialog is still handling its OK.
         ui::Script().QueueAction("frmVXIDEditor", [](ui::Form& shown) {
           // A cast to a reference throws if another form turns up, so the wrong editor cannot
           // pass unnoticed.
           auto& editor = dynamic_cast<frmVXIDEditor&>(shown);
           EXPECT_FALSE(editor.RefreshInformation());
           EXPECT_EQ(shown.Owner(), ui::App().FindForm("frmVXCreateObjectTypeAttribute"));
           ASSERT_NE(editor.AttributeField(), nullptr);
           // Click only builds an action. Calling it on the shown form presses the OK of the
           // editor, not that of the dialog behind it.
           Click("m_btnOK")(shown);
         });
       },
       [](IVxAttribute*) {}},
      {"Query Attribute", "Rate", tied.Get(), kVxQueryAttribute,
       [&] {
         ui::Script().QueueAction("frmVXQuery", [&](ui::Form& shown) {
           auto& editor = dynamic_cast<frmVXQuery&>(shown);
           EXPECT_FALSE(editor.RefreshInformation());
           EXPECT_EQ(shown.Owner(), ui::App().FindForm("frmVXCreateObjectTypeAttribute"));
           ASSERT_NE(editor.AttributeQuery(), nullptr);
           com::ComPtr<IVxDataSource> taken;
           ASSERT_EQ(editor.AttributeQuery()->DataSource(taken.ReleaseAndGetAddressOf()), S_OK);
           // The new query attribute must already hold the owner's data source when its editor
           // opens.
           EXPECT_TRUE(com::IsSameObject(taken.Get(), source.Get()));
           Click("m_btnOK")(shown);
         });
       },
       [](IVxAttribute*) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.name);
    // Some rows expect no editor and others exactly one, so what earlier rows recorded must go
    // first.
    ui::Records().editors.clear();
    ui::Records().messageBoxes.clear();
    // Cleared for each row, so the check after OK shows that this row marked the project as
    // modified.
    Start::Program().g_oVXO->SetModified(false);
    // The answer has to be in place before OpenFor, which runs the whole dialog, including the
    // nested editor, before it returns.
    c.answer();
    auto& dialog = OpenFor(c.owner, Create(c.name, c.type));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_FALSE(dialog.Canceled());
    auto made = AttributeOf(c.owner, c.name);
    ASSERT_TRUE(made);
    // The dialog hands out the very attribute found on the owner, and still does so after it has
    // closed.
    EXPECT_TRUE(com::IsSameObject(dialog.NewAttribute().Get(), made.Get()));
    EXPECT_EQ(KindOf(made.Get()), c.kind);
    c.check(made.Get());
    EXPECT_TRUE(Start::Program().g_oVXO->Modified());
    com::Bstr ownerName;
    ASSERT_EQ(c.owner->Name(&ownerName), S_OK);
    // Diagram types and element types have separate node lookups, so the owner decides which one
    // is used.
    ui::Node* ownerNode = c.owner == feeders.Get() ? Tree().GetDiagramTypeNode(ownerName.str())
                                                   : Tree().GetElementTypeNode(ownerName.str());
    ui::Node* node = Tree().GetAttributeNode(ownerNode, c.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Editor().CurrentNode(), node);
    // Shows that the queued answer was used. For the field and query rows, whose final check is
    // empty, this is what proves that their editor was shown.
    EXPECT_TRUE(ui::Script().Empty());
  }
}

// The attribute exists before its editor opens, so backing out of the editor has to remove it
// again. All rows use the name "Rows", so one left behind would also make the next row clash.
TEST_F(frmVXCreateObjectTypeAttributeTest, a_cancelled_or_refused_editor_leaves_no_attribute) {
  auto tied = TiedType("Pump", kVxNode, 7);
  struct Case {
    const char* type;
    std::function<void()> answer;
  };
  const std::vector<Case> cases = {
      {"Field Attribute", [] { ui::Script().QueueAction("frmVXIDEditor", Click("m_btnCancel")); }},
      {"Query Attribute", [] { ui::Script().QueueAction("frmVXQuery", Click("m_btnCancel")); }},
      {"Static Attribute",
       [] {
         ui::Script().QueueEditorAnswer({false, "", nullptr});
       }},
      {"Dynamic Attribute",
       [] {
         ui::Script().QueueEditorAnswer({false, "", nullptr});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ui::Records().messageBoxes.clear();
    c.answer();
    auto actions = Create("Rows", c.type);
    // Runs after OK was pressed and the editor was cancelled: the dialog is still open and still
    // counts as cancelled.
    actions.push_back(Check([](frmVXCreateObjectTypeAttribute& dialog) {
      EXPECT_TRUE(dialog.IsLoaded());
      EXPECT_FALSE(dialog.NewAttribute());
      EXPECT_TRUE(dialog.Canceled());
    }));
    auto& dialog = OpenFor(tied.Get(), actions);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(AttributeOf(tied.Get(), "Rows"));
    EXPECT_FALSE(dialog.NewAttribute());
    // The flag is not reset within this loop, so a change made by any row would show up here and
    // in the rows after it.
    EXPECT_FALSE(Start::Program().g_oVXO->Modified());
    EXPECT_TRUE(ui::Script().Empty());
  }
}

TEST_F(frmVXCreateObjectTypeAttributeTest, refusals_and_failures_keep_the_dialog_open) {
  auto pump = ElementType("Pump");
  com::ComPtr<IVxAttribute> taken;
  // "Flow" is taken so that "flow" in the table clashes with it, which shows that names are
  // compared without regard to case.
  ASSERT_EQ(pump->CreateAttribute("Flow", kVxConstantAttribute, taken.ReleaseAndGetAddressOf()),
            S_OK);
  struct Case {
    const char* typed;
    std::string writtenBack;
    const char* failure;  // an armed failure, or none
    std::string prompt;   // empty: the model's refusal
    std::string title;
  };
  // The three rows fail at different points: the dialog itself refuses a blank name, the model
  // refuses a taken one, and " Head " is created but then fails to get its starting value and must
  // be removed. The name is written back trimmed in each row.
  const std::vector<Case> cases = {
      {"   ", "", nullptr, "The attribute must have a name", "Try again"},
      {"flow", "flow", nullptr, "", "Unable to update"},
      {" Head ", "Head", "IVxConstantAttribute.SetValue", "No value", "Unable to update"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::Records().messageBoxes.clear();
    // Only the third row arms a failure. Its text, "No value", is expected to reach the user as
    // the prompt.
    if (c.failure) com::testing::FailCall(c.failure, E_FAIL, 1, 1, "No value");
    auto& dialog =
        OpenFor(pump.Get(), {Type("m_comboName", c.typed), PickType("Constant Attribute"),
                             Click("m_btnOK"), Check([&](frmVXCreateObjectTypeAttribute& dialog) {
                               EXPECT_TRUE(dialog.IsLoaded());
                               EXPECT_EQ(dialog.m_comboName.Text(), c.writtenBack);
                               EXPECT_FALSE(dialog.NewAttribute());
                             }),
                             Click("m_btnCancel")});
    ASSERT_EQ(Boxes().size(), 1u);
    // The wording of the model's own refusal is not fixed here; the check below only asks that
    // there is some text.
    if (!c.prompt.empty()) {
      EXPECT_EQ(Boxes()[0].prompt, c.prompt);
    }
    EXPECT_FALSE(Boxes()[0].prompt.empty());
    EXPECT_EQ(Boxes()[0].title, c.title);
    EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
    EXPECT_TRUE(dialog.Canceled());
    EXPECT_FALSE(dialog.NewAttribute());
    EXPECT_FALSE(AttributeOf(pump.Get(), "Head"));
    EXPECT_FALSE(Start::Program().g_oVXO->Modified());
  }
  com::ComPtr<IVxAttributeList> attributes;
  ASSERT_EQ(pump->Attributes(attributes.ReleaseAndGetAddressOf()), S_OK);
  LONG count = 0;
  ASSERT_EQ(attributes->Count(&count), S_OK);
  // Only the "Flow" made at the start is left, so none of the three failed attempts added an
  // attribute.
  EXPECT_EQ(count, 1);
}

// After closing, the dialog has let go of its owner and container as well, so nothing of this
// opening carries over to the next.
TEST_F(frmVXCreateObjectTypeAttributeTest, cancel_leaves_canceled_and_no_attribute) {
  auto& dialog = OpenFor(DiagramType("Feeders").Get(),
                         {Type("m_comboName", "ViewTitle"), Click("m_btnCancel")});
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(dialog.Canceled());
  EXPECT_FALSE(dialog.NewAttribute());
  EXPECT_FALSE(dialog.ElemType());
  EXPECT_EQ(dialog.Container(), nullptr);
}

}  // namespace frmVXCreateObjectTypeAttributeTestFile
}  // namespace designer::testing
