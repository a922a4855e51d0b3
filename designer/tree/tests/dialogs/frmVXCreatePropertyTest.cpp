// The create property and add filter dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/frmVXAdd.h"
#include "dialogs/frmVXCreateProperty.h"
#include "foundation/Utilitaires.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "schematic/PropertyInterfaces.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXCreatePropertyTestFile {

using ui::act::Click;
using ui::act::Type;
using Texts = std::vector<std::string>;

// The effect under which a property keeps the code of its value type. The codes do not follow the
// order of the list: "String", the first entry, is stored as 3 and "Integer", the second, as 1.
constexpr LONG kValueTypeEffect = 1048;

// Two dialogs are tested here, so the type is a template argument. The cast is unchecked and must
// match the form being driven.
template <class Dialog>
ui::FormAction Check(std::function<void(Dialog&)> check) {
  return [check](ui::Form& form) { check(static_cast<Dialog&>(form)); };
}

bool IsEffectSet(IVxProperty* property, LONG code) {
  VARIANT_BOOL set = VARIANT_FALSE;
  EXPECT_EQ(property->IsEffectSet(code, &set), S_OK);
  // A VARIANT_BOOL holds -1 for true, so it is compared with VARIANT_FALSE instead of with true or
  // 1.
  return set != VARIANT_FALSE;
}

// If the read fails, the failure is recorded and the variant is returned as it stands, so the
// caller can go on comparing.
com::Variant EffectOf(IVxProperty* property, LONG code) {
  com::Variant value;
  EXPECT_EQ(property->GetEffect(code, &value), S_OK);
  return value;
}

class CreatePropertyDialogTest : public DialogTest<frmVXCreateProperty> {
 protected:
  // The owner must be set before the dialog opens, because its kind decides which direct effects
  // are offered.
  frmVXCreateProperty& OpenFor(IVxElementType* owner, const std::vector<ui::FormAction>& actions) {
    Instance().SetGraType(owner);
    return Open(actions);
  }
  // The result code is left unread: a missing property gives a null pointer, which the take-back
  // test relies on.
  static com::ComPtr<IVxProperty> PropertyOf(IVxElementType* owner, const char* name) {
    com::ComPtr<IVxProperty> found;
    owner->GetProperty(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  // Takes a pointer to the member and not to a control, because the dialog is only at hand when
  // the action runs.
  static ui::FormAction Pick(ui::OptionButton frmVXCreateProperty::*option) {
    return Check<frmVXCreateProperty>(
        [option](frmVXCreateProperty& dialog) { ASSERT_TRUE((dialog.*option).UserClick()); });
  }
  // Must come after Pick in an action list: choosing another option can refill this list and reset
  // the selection to its first entry.
  static ui::FormAction PickValueType(const std::string& label) {
    return Check<frmVXCreateProperty>([label](frmVXCreateProperty& dialog) {
      const int16_t index = PlexisUtil::FindItemIndex(label, dialog.m_comboValueType);
      ASSERT_GE(index, 0) << label;
      ASSERT_TRUE(dialog.m_comboValueType.UserSelect(index));
    });
  }
};

// Follows the list as the option changes: textual and discrete offer the three value types, while
// direct swaps in the effects of the owner and changes the label to match.
TEST_F(CreatePropertyDialogTest, load_offers_textual_strings_and_direct_the_effects_of_the_owner) {
  struct Case {
    LONG kind;
    int32_t effects;
  };
  int made = 0;
  // Both link kinds have 13 direct effects and a node has 25. Only the count is checked, together
  // with the preselected "Symbol Name".
  for (const Case& c : {Case{kVxLink, 13}, Case{kVxSubLink, 13}, Case{kVxNode, 25}}) {
    SCOPED_TRACE(c.kind);
    // Each pass makes its own element type in the same project, so the names are numbered:
    // "Type1", "Type2", "Type3".
    const std::string name = "Type" + std::to_string(++made);
    const Texts valueTypes = {"String", "Integer", "Double"};
    OpenFor(ElementType(name.c_str(), c.kind).Get(),
            {Check<frmVXCreateProperty>([&](frmVXCreateProperty& dialog) {
               EXPECT_EQ(dialog.Caption(), "Create Property...");
               EXPECT_EQ(dialog.HelpContextID(), 1311);
               EXPECT_EQ(dialog.Width(), 6390);
               EXPECT_EQ(dialog.Height(), 4215);
               EXPECT_EQ(dialog.m_labelName.Caption(), "Property Name");
               EXPECT_TRUE(dialog.m_optTextual.Value());
               EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboValueType), valueTypes);
               EXPECT_EQ(dialog.m_comboValueType.Text(), "String");
               EXPECT_EQ(dialog.m_labelValueType.Caption(), "Value Type");
               EXPECT_FALSE(dialog.m_btnOK.Enabled());
             }),
             Type("m_textName", "F"), Check<frmVXCreateProperty>([](frmVXCreateProperty& dialog) {
               EXPECT_TRUE(dialog.m_btnOK.Enabled());
             }),
             Pick(&frmVXCreateProperty::m_optDirect),
             Check<frmVXCreateProperty>([&](frmVXCreateProperty& dialog) {
               EXPECT_EQ(dialog.m_comboValueType.ListCount(), c.effects);
               EXPECT_EQ(dialog.m_comboValueType.Text(), "Symbol Name");
               EXPECT_EQ(dialog.m_labelValueType.Caption(), "Direct Effect");
             }),
             Pick(&frmVXCreateProperty::m_optDiscrete),
             Check<frmVXCreateProperty>([&](frmVXCreateProperty& dialog) {
               // Leaving the direct option must bring back the value types with "String" selected,
               // and not keep the effects from the step before.
               EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboValueType), valueTypes);
               EXPECT_EQ(dialog.m_comboValueType.Text(), "String");
               EXPECT_EQ(dialog.m_labelValueType.Caption(), "Value Type");
             }),
             Click("m_btnCancel")});
  }
}

// Each row creates one property on the same owner and checks what was stored with it, as well as
// its node in the tree.
TEST_F(CreatePropertyDialogTest, ok_creates_the_kind_with_its_value_type_and_selects_it) {
  // An element group: its properties have nodes.
  auto pump = ElementType("Pump", kVxNode, true);
  struct Case {
    const char* name;
    ui::OptionButton frmVXCreateProperty::*option;
    const char* valueType;  // none: the list untouched
    LONG kind;
    int32_t valueCode;
    // Only the discrete and bounded kinds are given a label display mode on creation.
    bool labelDisplayModeSet;
  };
  // Rows without a value type keep "String", stored as 3; "Count" picks "Integer", stored as 1.
  // The direct property also gets 3, since its list offers effects and no value type.
  const std::vector<Case> cases = {
      {"Look", &frmVXCreateProperty::m_optDirect, nullptr, kVxDirectProperty, 3, false},
      {"Count", &frmVXCreateProperty::m_optTextual, "Integer", kVxTextualProperty, 1, false},
      {"Flow", &frmVXCreateProperty::m_optDiscrete, nullptr, kVxDiscreteProperty, 3, true},
      {"Level", &frmVXCreateProperty::m_OptBorned, nullptr, kVxBoundedProperty, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start::Program().g_oVXO->SetModified(false);
    // The leading blank checks trimming: " Look" is typed, but the property is looked up as
    // "Look".
    std::vector<ui::FormAction> actions = {Type("m_textName", std::string(" ") + c.name),
                                           Pick(c.option)};
    // Added after the option is picked, since picking it may refill the list.
    if (c.valueType) actions.push_back(PickValueType(c.valueType));
    actions.push_back(Click("m_btnOK"));
    auto& dialog = OpenFor(pump.Get(), actions);
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_TRUE(Boxes().empty());
    auto made = PropertyOf(pump.Get(), c.name);
    ASSERT_TRUE(made);
    LONG kind = 0;
    ASSERT_EQ(made->Kind(&kind), S_OK);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(EffectOf(made.Get(), kValueTypeEffect), com::Variant(c.valueCode));
    EXPECT_EQ(IsEffectSet(made.Get(), frmVXCreateProperty::kLabelDisplayMode),
              c.labelDisplayModeSet);
    if (c.labelDisplayModeSet) {
      const com::Variant mode = EffectOf(made.Get(), frmVXCreateProperty::kLabelDisplayMode);
      // The type is checked as well as the value, because a 0 alone might not tell a stored
      // integer from an empty variant.
      EXPECT_EQ(mode.vt, VT_I4);
      EXPECT_EQ(mode.lVal, 0);
    }
    if (c.kind == kVxDirectProperty) {
      LONG effect = 0;
      ASSERT_EQ(made.As<IVxTypedProperty>()->EffectCode(&effect), S_OK);
      // The row leaves the preselected effect "Symbol Name" as it is, and that is stored as effect
      // 1021.
      EXPECT_EQ(effect, 1021);
    }
    EXPECT_TRUE(Start::Program().g_oVXO->Modified());
    ui::Node* node = Tree().GetPropertyNode(Tree().GetElementTypeNode("Pump"), c.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Editor().CurrentNode(), node);
  }
}

// Blanks are enough to enable OK, so the refusal has to come from the click: the text is trimmed,
// written back as an empty string and then refused.
TEST_F(CreatePropertyDialogTest, a_name_of_blanks_is_refused) {
  auto pump = ElementType("Pump");
  OpenFor(pump.Get(), {Type("m_textName", "   "), Click("m_btnOK"),
                       Check<frmVXCreateProperty>([](frmVXCreateProperty& dialog) {
                         EXPECT_TRUE(dialog.IsLoaded());
                         EXPECT_EQ(dialog.m_textName.Text(), "");
                       }),
                       Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The property must have a name");
  EXPECT_EQ(Boxes()[0].title, "Try again");
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

// The display mode is set after the property has been created, so a failure there must remove the
// property again. Otherwise the second OK would be refused because the name is taken.
TEST_F(CreatePropertyDialogTest, a_failing_label_display_mode_takes_the_property_back) {
  auto pump = ElementType("Pump");
  // The discrete option is picked below because it is one of the two kinds that get a display
  // mode.
  com::testing::FailCall("IVxProperty.SetEffect", E_FAIL, 1, 1, "No display mode");
  OpenFor(pump.Get(),
          {Type("m_textName", "Flow"), Pick(&frmVXCreateProperty::m_optDiscrete), Click("m_btnOK"),
           Check<frmVXCreateProperty>([&](frmVXCreateProperty& dialog) {
             EXPECT_TRUE(dialog.IsLoaded());
             // Checked between the two presses of OK, while the dialog is still open, so it sees
             // the state right after the failure.
             EXPECT_FALSE(PropertyOf(pump.Get(), "Flow"));
             EXPECT_FALSE(Start::Program().g_oVXO->Modified());
           }),
           // The failure has passed: the same name is free for a retry.
           Click("m_btnOK")});
  // OK was pressed twice, but only the first press may show a box.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "No display mode");
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  auto made = PropertyOf(pump.Get(), "Flow");
  ASSERT_TRUE(made);
  EXPECT_TRUE(IsEffectSet(made.Get(), frmVXCreateProperty::kLabelDisplayMode));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

class AddFilterDialogTest : public DialogTest<frmVXAdd> {
 protected:
  void SetUp() override {
    // The base set-up comes first, as everything below works on what it prepares.
    DialogTest<frmVXAdd>::SetUp();
    pump_ = ElementType("Pump");
    // Double values.
    ASSERT_EQ(pump_->CreateProperty("Level", kVxBoundedProperty, 2, 1021,
                                    bounded_.ReleaseAndGetAddressOf()),
              S_OK);
    // The two ranges adjoin, 0 to 10 and 10 to 20. A new range that starts at 5 overlaps the
    // first, while one that starts at 20 only touches the second.
    AddBounded("A", "0", "10");
    AddBounded("B", "10", "20");
    ASSERT_EQ(pump_->CreateProperty("Zone", kVxDiscreteProperty, 3, 1021,
                                    discrete_.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IVxDiscreteFilter> made;
    ASSERT_EQ(discrete_.As<IVxDiscreteProperty>()->CreateDiscreteFilter(
                  1, "A", com::Variant("North"), made.ReleaseAndGetAddressOf()),
              S_OK);
  }
  // Appends a filter to the bounded property. Positions count from 1, so with none present the
  // first goes to 1 and the next to 2. The values are passed as text although the property holds
  // doubles.
  void AddBounded(const char* name, const char* lower, const char* upper) {
    auto bounded = bounded_.As<IVxBoundedProperty>();
    com::ComPtr<IVxFilterList> filters;
    ASSERT_EQ(bounded->Filters(filters.ReleaseAndGetAddressOf()), S_OK);
    LONG count = 0;
    ASSERT_EQ(filters->Count(&count), S_OK);
    com::ComPtr<IVxBoundedFilter> made;
    ASSERT_EQ(bounded->CreateBoundedFilter(count + 1, name, com::Variant(lower),
                                           com::Variant(upper), made.ReleaseAndGetAddressOf()),
              S_OK);
  }
  // The type and the property must fit each other, as the type picks the form and the property
  // receives the filter. Both are set for each opening, since the dialog drops the property when
  // it closes.
  frmVXAdd& OpenFor(int32_t type, IVxProperty* property,
                    const std::vector<ui::FormAction>& actions) {
    Instance().SetAddFilterType(type);
    Instance().SetPropertyAdd(property);
    return Open(actions);
  }
  // Returns null for a position beyond the end, which is how the tests tell that no filter was
  // added.
  static com::ComPtr<IVxFilter> FilterAt(IVxProperty* property, LONG position) {
    com::ComPtr<IVxFilterList> filters;
    // Each kind of property has its own Filters call. The property is first asked for the bounded
    // interface, and a null answer leads to the discrete branch.
    if (auto bounded = com::ComPtr<IVxProperty>(property).As<IVxBoundedProperty>()) {
      EXPECT_EQ(bounded->Filters(filters.ReleaseAndGetAddressOf()), S_OK);
    } else {
      auto discrete = com::ComPtr<IVxProperty>(property).As<IVxDiscreteProperty>();
      EXPECT_EQ(discrete->Filters(filters.ReleaseAndGetAddressOf()), S_OK);
    }
    com::ComPtr<IVxFilter> filter;
    LONG count = 0;
    EXPECT_EQ(filters->Count(&count), S_OK);
    // The count is checked first, so Item is not called with a position past the end.
    if (position <= count) {
      EXPECT_EQ(filters->Item(position, filter.ReleaseAndGetAddressOf()), S_OK);
    }
    return filter;
  }
  // The arguments are copied into the action, because it runs after this function has returned.
  static ui::FormAction Fill(std::string name, std::string first, std::string second = {}) {
    return Check<frmVXAdd>([=](frmVXAdd& dialog) {
      dialog.m_textName.SetText(name);
      dialog.m_textParam1.SetText(first);
      // The discrete form hides its second box, so the second value is dropped there instead of
      // being written to a hidden control.
      if (dialog.m_textParam2.Visible()) dialog.m_textParam2.SetText(second);
    });
  }

  com::ComPtr<IVxElementType> pump_;
  // "Level", with filter A from 0 to 10 and filter B from 10 to 20, so a new filter lands at
  // position 3.
  com::ComPtr<IVxProperty> bounded_;
  // "Zone", with one filter A for "North", so a new filter named "a" clashes with it.
  com::ComPtr<IVxProperty> discrete_;
};

// The same dialog serves both filter types and changes its labels, help ids and size to suit.
TEST_F(AddFilterDialogTest, the_discrete_form_has_one_value_row_and_keeps_its_margins) {
  struct Case {
    int32_t type;
    std::string caption;
    std::string firstLabel;
    bool secondRow;
    int32_t helpContextId;
    int32_t height;
    int32_t buttonsTop;
  };
  // Without the second row the form is 600 lower and its buttons sit 600 higher up: 3360 - 2760
  // and 2280 - 1680. The distance from the top of the buttons to the height of the form is 1080 in
  // both cases, which keeps the margin.
  const std::vector<Case> cases = {
      {frmVXAdd::kDiscreteFilter, "Add Discrete Filter", "Value", false, 1338, 2760, 1680},
      {frmVXAdd::kBoundedFilter, "Add Bounded Filter", "Lower Value", true, 1339, 3360, 2280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    OpenFor(c.type, c.type == frmVXAdd::kDiscreteFilter ? discrete_.Get() : bounded_.Get(),
            {Check<frmVXAdd>([&](frmVXAdd& dialog) {
               EXPECT_EQ(dialog.Caption(), c.caption);
               EXPECT_EQ(dialog.m_labelParam1.Caption(), c.firstLabel);
               EXPECT_EQ(dialog.m_textParam2.Visible(), c.secondRow);
               EXPECT_EQ(dialog.m_labelParam2.Visible(), c.secondRow);
               if (c.secondRow) {
                 EXPECT_EQ(dialog.m_labelParam2.Caption(), "Upper Value");
               }
               EXPECT_EQ(dialog.HelpContextID(), c.helpContextId);
               EXPECT_EQ(dialog.m_textName.HelpContextID(), c.helpContextId);
               EXPECT_EQ(dialog.Width(), 6270);
               EXPECT_EQ(dialog.Height(), c.height);
               EXPECT_EQ(dialog.m_btnOK.Top(), c.buttonsTop);
               EXPECT_EQ(dialog.m_btnCancel.Top(), c.buttonsTop);
               EXPECT_FALSE(dialog.m_btnOK.Enabled());
             }),
             Click("m_btnCancel")});
  }
}

// The button only asks whether each visible box holds any text at all. Whether the text makes
// sense is settled when OK is pressed.
TEST_F(AddFilterDialogTest, ok_needs_text_in_every_shown_box) {
  struct Case {
    int32_t type;
    std::string name;
    std::string first;
    std::string second;
    bool enabled;
  };
  // A name of one blank counts as text and enables the button. The discrete form needs just two
  // entries, while the bounded one stays disabled as long as its upper value is missing.
  const std::vector<Case> cases = {
      {frmVXAdd::kBoundedFilter, "C", "", "", false},
      {frmVXAdd::kBoundedFilter, "C", "1", "", false},
      {frmVXAdd::kBoundedFilter, "", "1", "2", false},
      {frmVXAdd::kBoundedFilter, " ", "1", "2", true},
      {frmVXAdd::kDiscreteFilter, "C", "", "", false},
      {frmVXAdd::kDiscreteFilter, "C", "East", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.first + "/" + c.second);
    OpenFor(c.type, c.type == frmVXAdd::kDiscreteFilter ? discrete_.Get() : bounded_.Get(),
            {Fill(c.name, c.first, c.second), Check<frmVXAdd>([&](frmVXAdd& dialog) {
               EXPECT_EQ(dialog.m_btnOK.Enabled(), c.enabled);
             }),
             Click("m_btnCancel")});
  }
}

TEST_F(AddFilterDialogTest, ok_appends_a_checked_filter_and_leaves_the_tree_alone) {
  struct Case {
    int32_t type;
    std::string name;
    std::string first;
    std::string second;
    std::string prompt;  // empty: the filter is made
    std::string title;
  };
  // 5 lies within filter A, so the value is refused. A blank name gets past the dialog's own
  // checks and fails in the update, hence the other title. "a" clashes with "A" because case is
  // ignored. " 20 " is trimmed and touches the end of filter B, which is allowed, so only the last
  // row makes a filter.
  const std::vector<Case> cases = {
      {frmVXAdd::kBoundedFilter, "C", "5", "15", "Invalid value: '5'", "Try again"},
      {frmVXAdd::kBoundedFilter, "   ", "30", "40", "", "Unable to update"},
      {frmVXAdd::kDiscreteFilter, "a", "South", "", "Invalid value: 'a'", "Try again"},
      {frmVXAdd::kBoundedFilter, "C", " 20 ", "30", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.first + "/" + c.second);
    ui::Records().messageBoxes.clear();
    Start::Program().g_oVXO->SetModified(false);
    IVxProperty* property = c.type == frmVXAdd::kDiscreteFilter ? discrete_.Get() : bounded_.Get();
    // A flag model is added without telling the tree, so its node would appear only if the dialog
    // refreshed the tree. The position of the row in the table numbers it, from "Late0" to
    // "Late3".
    ASSERT_EQ(edit_->CreateFlagModel("Late" + std::to_string(&c - cases.data()), nullptr), S_OK);
    // The title, not the prompt, tells the outcomes apart: the row with the blank name has no
    // expected prompt but is still refused.
    const bool refused = !c.title.empty();
    std::vector<ui::FormAction> actions = {Fill(c.name, c.first, c.second), Click("m_btnOK")};
    if (refused) {
      actions.push_back(Check<frmVXAdd>([&](frmVXAdd& dialog) {
        EXPECT_TRUE(dialog.IsLoaded());
        // The name is written back trimmed even when the filter is refused, so three blanks become
        // an empty box.
        EXPECT_EQ(dialog.m_textName.Text(), Utilitaires::Trim(c.name));
      }));
      // A refusal leaves the dialog open, so it has to be closed here before the next row opens it
      // again.
      actions.push_back(Click("m_btnCancel"));
    }
    auto& dialog = OpenFor(c.type, property, actions);
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_EQ(Boxes().size(), refused ? 1u : 0u);
    if (refused) {
      if (!c.prompt.empty()) {
        EXPECT_EQ(Boxes()[0].prompt, c.prompt);
      }
      EXPECT_EQ(Boxes()[0].title, c.title);
      EXPECT_FALSE(FilterAt(property, 3));
      EXPECT_FALSE(Start::Program().g_oVXO->Modified());
      continue;
    }
    auto made = FilterAt(property, 3);
    ASSERT_TRUE(made);
    com::Bstr name;
    ASSERT_EQ(made->Name(&name), S_OK);
    EXPECT_EQ(name.str(), "C");
    com::Variant lower, upper;
    // Effects 1061 and 1062 hold the lower and upper value. They come back as text, and the typed
    // " 20 " was stored without its blanks.
    ASSERT_EQ(made->GetEffect(1061, &lower), S_OK);
    ASSERT_EQ(made->GetEffect(1062, &upper), S_OK);
    EXPECT_EQ(lower, com::Variant("20"));
    EXPECT_EQ(upper, com::Variant("30"));
    EXPECT_TRUE(Start::Program().g_oVXO->Modified());
    // Only the fourth row gets this far, so "Late3" is the flag model added just before. That its
    // node is missing shows that the tree was not refreshed.
    EXPECT_EQ(Tree().GetFlagModelNode("Late3"), nullptr);
    // The dialog lets go of the property when it closes, so a later opening cannot add to it by
    // accident.
    EXPECT_EQ(dialog.PropertyAdd(), nullptr);
  }
}

}  // namespace frmVXCreatePropertyTestFile
}  // namespace designer::testing
