/*
 * Drives the designer's two copy dialogs, one for properties and one for behaviours, and checks
 * what they leave in the project. A test builds a source object in the model, sets it on the
 * dialog instance and then passes Open a list of form actions that play the user. Afterwards it
 * compares the recorded message boxes, the model objects, the Modified flag and the editor's
 * current node. Some tests make a chosen model call fail, to see that a half-made copy is taken
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "dialogs/frmVXCopyBehavior.h"
#include "dialogs/frmVXCopyProperty.h"
#include "grid/PlexisUtil.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/Classes.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXCopyPropertyBehaviorTestFile {

using ui::act::Click;
using ui::act::Select;
using ui::act::Type;

// The cast is unchecked, so Dialog has to be the class of the form on which the action will run.
template <class Dialog>
ui::FormAction Check(std::function<void(Dialog&)> check) {
  return [check](ui::Form& form) { check(static_cast<Dialog&>(form)); };
}

// Goes right after a click in the action list, to show that the click did not unload the form.
ui::FormAction StaysOpen() {
  return [](ui::Form& form) { EXPECT_TRUE(form.IsLoaded()); };
}

class CopyPropertyTest : public DialogTest<frmVXCopyProperty> {
 protected:
  // A refused creation only marks the test as failed and the pointer is still returned, so it may
  // be empty. The kinds other than direct properties are made here without an effect code.
  com::ComPtr<IVxProperty> Property(IVxElementType* owner, const char* name, LONG kind,
                                    LONG valueType, LONG effectCode = 0) {
    com::ComPtr<IVxProperty> made;
    EXPECT_EQ(
        owner->CreateProperty(name, kind, valueType, effectCode, made.ReleaseAndGetAddressOf()),
        S_OK);
    return made;
  }
  // The result code is ignored on purpose: tests use this to ask whether a property exists, and an
  // empty pointer is the answer for a missing one.
  static com::ComPtr<IVxProperty> PropertyOf(IVxElementType* owner, const char* name) {
    com::ComPtr<IVxProperty> found;
    owner->GetProperty(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  // Compares with VARIANT_FALSE because VARIANT_TRUE is -1, not 1.
  static bool IsSet(IVxProperty* property, LONG code) {
    VARIANT_BOOL set = VARIANT_FALSE;
    EXPECT_EQ(property->IsEffectSet(code, &set), S_OK);
    return set != VARIANT_FALSE;
  }
  // Opens the dialog on `source`, picks the target of that name and presses OK.
  frmVXCopyProperty& CopyTo(IVxProperty* source, const std::string& target,
                            std::vector<ui::FormAction> after = {}) {
    // Set again on every call, so one test can copy different sources, or the same source to
    // several targets.
    Instance().SetPropertyToCopy(source);
    // The target is looked up by name in the dialog's own list when the action runs, so callers do
    // not depend on the order of the items.
    std::vector<ui::FormAction> actions = {
        Check<frmVXCopyProperty>([target](frmVXCopyProperty& dialog) {
          dialog.m_comboGrtypeName.UserSelect(
              static_cast<int32_t>(PlexisUtil::FindItemIndex(target, dialog.m_comboGrtypeName)));
        }),
        Click("m_btnOK")};
    // The extra actions run after OK. A copy that is refused leaves the dialog open, so those
    // callers end with a click on Cancel; a copy that succeeds closes it and needs none.
    actions.insert(actions.end(), after.begin(), after.end());
    return Open(actions);
  }
};

// "Valve" is the one type made without the group argument and the one missing from the list, while
// the link and the drawing are both offered.
TEST_F(CopyPropertyTest, only_element_groups_are_offered_and_a_target_is_required) {
  auto mains = ElementType("Mains", kVxLink, true);
  ElementType("Valve", kVxNode);
  ElementType("Areas", kVxDrawing, true);
  auto size = Property(mains.Get(), "Size", kVxTextualProperty, 3);
  Instance().SetPropertyToCopy(size.Get());
  Open({Check<frmVXCopyProperty>([](frmVXCopyProperty& dialog) {
          EXPECT_EQ(dialog.Caption(), "Copy Property");
          EXPECT_EQ(dialog.HelpContextID(), 1351);
          EXPECT_EQ(dialog.Width(), 6870);
          EXPECT_EQ(dialog.Height(), 1710);
          EXPECT_EQ(dialog.M_labelElementTypeName.Caption(), "Element Type Name");
          EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboGrtypeName),
                    (std::vector<std::string>{"Mains", "Areas"}));
          // Nothing is preselected, so the OK click that follows meets an empty target.
          EXPECT_EQ(dialog.m_comboGrtypeName.ListIndex(), -1);
        }),
        Click("m_btnOK"), StaysOpen(), Click("m_btnCancel")});
  // The one box comes from OK; Cancel closes without a message.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The element type must have a name");
  EXPECT_EQ(Boxes()[0].title, "Try again");
}

// Both properties are direct and differ in their effect code: 1186 is refused for the link type
// "Mains", 1000 is accepted.
TEST_F(CopyPropertyTest, a_direct_property_needs_an_effect_links_have) {
  auto valves = ElementType("Valves", kVxNode, true);
  auto mains = ElementType("Mains", kVxLink, true);
  auto frame = Property(valves.Get(), "Frame", kVxDirectProperty, 1, 1186);
  auto colour = Property(valves.Get(), "Colour", kVxDirectProperty, 2, 1000);

  CopyTo(frame.Get(), "Mains", {StaysOpen(), Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "This effect doesn't exist for a link");
  EXPECT_EQ(Boxes()[0].title, "Unable to copy");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  // The refusal must leave no property behind and must not mark the project as changed.
  EXPECT_FALSE(PropertyOf(mains.Get(), "Frame"));
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());

  CopyTo(colour.Get(), "Mains");
  auto made = PropertyOf(mains.Get(), "Colour");
  ASSERT_TRUE(made);
  LONG kind = 0, effect = 0;
  made->Kind(&kind);
  EXPECT_EQ(kind, kVxDirectProperty);
  ASSERT_EQ(made.As<IVxTypedProperty>()->EffectCode(&effect), S_OK);
  EXPECT_EQ(effect, 1000);
  com::Variant valueType;
  // The value type is read back as an effect: "Colour" was made with 2, so the copy must give 2
  // too.
  made->GetEffect(1048, &valueType);
  EXPECT_EQ(com::ToInt32(valueType), 2);
  // The list still holds the box of the refused "Frame" copy, so a count of one means that the
  // second copy showed none.
  EXPECT_EQ(Boxes().size(), 1u);
}

// One richly set source is copied to five kinds of target. It has an attribute, a flag model, a
// label placement and a filter with a rotation, and the target's kind decides which of the last
// two arrive.
TEST_F(CopyPropertyTest, the_settings_follow_the_kind_of_the_target) {
  auto valves = ElementType("Valves", kVxNode, true);
  auto diam = Attribute(valves.Get(), "DIAM", kVxFieldAttribute);
  auto state = Property(valves.Get(), "State", kVxDiscreteProperty, 1);
  // The tie to "DIAM" is made so that the check further down can show that the copy does not take
  // it over.
  ASSERT_EQ(valves->AssociateProperty(state.Get(), "DIAM"), S_OK);
  com::ComPtr<IVxFlagModel> flags;
  ASSERT_EQ(edit_->CreateFlagModel("Flags", flags.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(state->SetFlagModel(flags.Get()), S_OK);
  constexpr LONG kLabelPlacement = 1054, kRotation = 1018;
  ASSERT_EQ(state->SetEffect(kLabelPlacement, com::Variant(int32_t{2})), S_OK);
  com::ComPtr<IVxDiscreteFilter> open;
  ASSERT_EQ(state.As<IVxDiscreteProperty>()->CreateDiscreteFilter(
                1, "Open", com::Variant(int32_t{1}), open.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(open->SetEffect(kRotation, com::Variant(int32_t{90})), S_OK);

  // The modes differ in the label positions, the filters' symbol effects and whether the
  // settings put the display flag model (once more, after the dialog's own put).
  struct Row {
    const char* target;
    LONG kind;
    // Whether the copy has the label placement effect set; true for the two link kinds.
    bool labelPlacement;
    // Whether the copied filter keeps its rotation; true for the node kinds and the drawing.
    bool filterRotation;
    // Whether SetFlagModel is called a second time during one copy; false for the drawing alone.
    bool flagModelPutTwice;
  };
  const Row rows[] = {
      {"L", kVxLink, true, false, true},     {"S", kVxSubLink, true, false, true},
      {"N", kVxNode, false, true, true},     {"O", kVxNodeOnLink, false, true, true},
      {"D", kVxDrawing, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target);
    auto target = ElementType(row.target, row.kind, true);
    // A failing second put shows whether the settings copy made one.
    com::testing::FailCall("IVxProperty.SetFlagModel", E_FAIL, 2);
    // Boxes and flag are shared by all rows, and the row before leaves Modified set, so both are
    // reset before this copy.
    ui::Records().messageBoxes.clear();
    Start::Program().g_oVXO->SetModified(false);
    CopyTo(state.Get(), row.target, {Click("m_btnCancel")});
    com::testing::ClearFailures();
    // The second put is the one that fails. Rows with two puts therefore show one box, while "D"
    // makes one put, shows none and has its copy already.
    EXPECT_EQ(Boxes().size(), row.flagModelPutTwice ? 1u : 0u);
    // The failed copy must be gone again. It is then repeated with the failure cleared, so the
    // checks below find a finished copy in every row.
    if (row.flagModelPutTwice) {
      EXPECT_FALSE(PropertyOf(target.Get(), "State"));
      EXPECT_FALSE(Start::Program().g_oVXO->Modified());
      CopyTo(state.Get(), row.target);
    }
    auto made = PropertyOf(target.Get(), "State");
    ASSERT_TRUE(made);
    EXPECT_TRUE(Start::Program().g_oVXO->Modified());
    EXPECT_EQ(Editor().CurrentNode(),
              Tree().GetPropertyNode(Tree().GetElementTypeNode(row.target), "State"));
    com::ComPtr<IVxFlagModel> model;
    made->FlagModel(model.ReleaseAndGetAddressOf());
    // The copy refers to the same flag model object as the source, not to a duplicate of it.
    EXPECT_TRUE(com::IsSameObject(model.Get(), flags.Get()));
    com::ComPtr<IVxAttribute> tie;
    made->Attribute(tie.ReleaseAndGetAddressOf());
    EXPECT_FALSE(tie);
    EXPECT_EQ(IsSet(made.Get(), kLabelPlacement), row.labelPlacement);
    com::ComPtr<IVxFilterList> filters;
    ASSERT_EQ(made.As<IVxDiscreteProperty>()->Filters(filters.ReleaseAndGetAddressOf()), S_OK);
    LONG count = 0;
    filters->Count(&count);
    // Filters are copied whatever the kind; only their effects differ. The list counts from 1, so
    // Item(1) is the copied "Open" filter.
    ASSERT_EQ(count, 1);
    com::ComPtr<IVxFilter> filter;
    filters->Item(1, filter.ReleaseAndGetAddressOf());
    VARIANT_BOOL rotated = VARIANT_FALSE;
    filter->IsEffectSet(kRotation, &rotated);
    EXPECT_EQ(rotated != VARIANT_FALSE, row.filterRotation);
  }
}

// "Valves" already has a "State", so the copy clashes with its own source.
TEST_F(CopyPropertyTest, a_property_copied_onto_its_own_element_type_is_refused) {
  auto valves = ElementType("Valves", kVxNode, true);
  auto state = Property(valves.Get(), "State", kVxTextualProperty, 3);
  CopyTo(state.Get(), "Valves", {StaysOpen(), Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to copy");
  com::ComPtr<IVxPropertyList> properties;
  valves->Properties(properties.ReleaseAndGetAddressOf());
  LONG count = 0;
  properties->Count(&count);
  // A count of one shows both that no second property was added and that taking back the copy did
  // not remove the original.
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

// Every test starts with the single behaviour "LeftClick|Pipes|3", which carries the command
// "CommandZoom" and is already set as the dialog's source. Tests can therefore call Open directly.
class CopyBehaviorTest : public DialogTest<frmVXCopyBehavior> {
 protected:
  void SetUp() override {
    // Has to come first, because the lines below use members inherited from the base.
    DialogTest::SetUp();
    ElementType("Pipes", kVxLink, true);
    ASSERT_EQ(edit_->CreateBehavior("LeftClick", 3, "Pipes", source_.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxCommand, &command_), S_OK);
    ASSERT_EQ(command_->SetName("CommandZoom"), S_OK);
    ASSERT_EQ(source_->SetCommand(command_.Get()), S_OK);
    Instance().SetBehaviorToCopy(source_.Get());
  }
  // Every behaviour as "event|object type|meta type".
  std::vector<std::string> Behaviors() {
    com::ComPtr<IVxObjectList> list;
    EXPECT_EQ(edit_->Behaviors(list.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::string> out;
    LONG count = 0;
    list->Count(&count);
    // The object list counts from 1, so the loop includes count itself.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IUnknown> item;
      list->Item(i, item.ReleaseAndGetAddressOf());
      auto behavior = item.As<IVxBehavior>();
      com::Bstr event, objectType;
      LONG metaType = 0;
      behavior->EventName(&event);
      behavior->ObjectTypeName(&objectType);
      behavior->MetaType(&metaType);
      out.push_back(event.str() + "|" + objectType.str() + "|" + std::to_string(metaType));
    }
    return out;
  }
  // New behaviours are added at the end of the list, so after a copy the last item is the copy.
  // The list is not empty here, since SetUp puts the source in it.
  com::ComPtr<IVxBehavior> Last() {
    com::ComPtr<IVxObjectList> list;
    edit_->Behaviors(list.ReleaseAndGetAddressOf());
    LONG count = 0;
    list->Count(&count);
    com::ComPtr<IUnknown> item;
    list->Item(count, item.ReleaseAndGetAddressOf());
    return item.As<IVxBehavior>();
  }

  com::ComPtr<IVxBehavior> source_;
  // Kept so that tests can tell a shared command from a cloned one.
  com::ComPtr<IVxCommand> command_;
};

// Two blanks are trimmed to an empty text, which is written back to the combo and quoted in the
// message. The offered events include "LeftClick", the source's own.
TEST_F(CopyBehaviorTest, the_mouse_events_are_offered_and_a_blank_name_is_refused) {
  Open({Check<frmVXCopyBehavior>([](frmVXCopyBehavior& dialog) {
          EXPECT_EQ(dialog.Caption(), "Copy...");
          EXPECT_EQ(dialog.HelpContextID(), 1348);
          EXPECT_EQ(dialog.Width(), 6150);
          EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboName),
                    (std::vector<std::string>{"LeftClick", "RightClick", "LeftDblClick"}));
        }),
        Type("m_comboName", "  "), Click("m_btnOK"),
        Check<frmVXCopyBehavior>([](frmVXCopyBehavior& dialog) {
          EXPECT_TRUE(dialog.IsLoaded());
          EXPECT_EQ(dialog.m_comboName.Text(), "");
        }),
        Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "Invalid value: ''");
  EXPECT_EQ(Boxes()[0].title, "Try again");
  EXPECT_EQ(Behaviors(), std::vector<std::string>{"LeftClick|Pipes|3"});
}

TEST_F(CopyBehaviorTest, the_copy_shares_the_command_and_is_selected_after_the_unload) {
  frmVXCopyBehavior& dialog = Open({Type("m_comboName", " RightClick "), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  // The instance outlives its unload and can still be asked, but it must have let go of the
  // source.
  EXPECT_FALSE(dialog.BehaviorToCopy());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Behaviors(), (std::vector<std::string>{"LeftClick|Pipes|3", "RightClick|Pipes|3"}));
  // A parameter written through the copy's command and read through command_ proves that both
  // behaviours hold one object.
  com::ComPtr<IVxCommand> shared;
  ASSERT_EQ(Last()->Command(shared.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(shared->SetParameter("2.5"), S_OK);
  com::Bstr parameter;
  command_->Parameter(&parameter);
  EXPECT_EQ(parameter.str(), "2.5");
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  ASSERT_TRUE(Editor().CurrentNode());
  // The node is named by event and object type joined with a hyphen, and looked up together with
  // the meta type 3.
  EXPECT_EQ(Editor().CurrentNode(), Tree().GetBehaviorNode("RightClick-Pipes", 3));
}

// The failure is set up after SetUp has made its own SetCommand call, so it hits the dialog's
// first put. The second OK in the same opening then succeeds.
TEST_F(CopyBehaviorTest, a_failing_command_put_takes_the_copy_back) {
  com::testing::FailCall("IVxBehavior.SetCommand", E_FAIL, 1, 1, "No command");
  Open({Type("m_comboName", "RightClick"), Click("m_btnOK"), StaysOpen(),
        [](ui::Form&) {
          ASSERT_EQ(Boxes().size(), 1u);
          EXPECT_EQ(Boxes()[0].prompt, "No command");
          EXPECT_EQ(Boxes()[0].title, "Unable to copy");
        },
        Click("m_btnOK")});
  EXPECT_EQ(Boxes().size(), 1u);
  // Two entries, not three: the copy from the failed first OK was removed before the second one
  // was made.
  EXPECT_EQ(Behaviors(), (std::vector<std::string>{"LeftClick|Pipes|3", "RightClick|Pipes|3"}));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

// Here no later OK succeeds, so the flag must still be unset once the dialog is cancelled.
TEST_F(CopyBehaviorTest, a_failure_leaves_modified_as_it_was) {
  com::testing::FailCall("IVxBehavior.SetCommand", E_FAIL);
  Open({Type("m_comboName", "RightClick"), Click("m_btnOK"), Click("m_btnCancel")});
  EXPECT_EQ(Behaviors(), std::vector<std::string>{"LeftClick|Pipes|3"});
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

}  // namespace frmVXCopyPropertyBehaviorTestFile
}  // namespace designer::testing
