// CAttributesListBox's in-place editing and row actions: the edit box, booleans, the colour
// chooser, field mappings, the effect menu with its chooser, and the fill menu.
#include "ChooserTestClasses.h"
#include "ClassChoosers.h"
#include "RuleEditingFixture.h"
#include "TestRuleParts.h"
#include "display/GeometricEffects.h"
#include "display/RepresentationCategories.h"
#include "display/RepresentationRule.h"
#include "display/SymbolLayers.h"
#include "gdb/Classes.h"
#include "rendula/AttributesListBox.h"
#include "rendula/RendulaResources.h"
#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "ui/TreeView.h"
#include "ui/UserScript.h"
#include "win/Gdi.h"
#include "win/Screen.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace representation::testing::attributes_list_box_editing_test {
namespace {

// Drives a CAttributesListBox with simulated mouse, keyboard and menu input and checks what
// reaches the representations and rules. Show starts editing, hands context_ the selection and
// rule part, fills the list and lets it paint; the click helpers depend on the rows this produces.
// Answers for menus and choosers are queued on ui::Script before the click that uses them. Results
// are read back from the representation or the rule rather than from the list alone, and
// Operations() tells how many edits were recorded.
class AttributesListBoxEditingTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    // Called here and again in TearDown, so that a test does not start with class lists left by
    // another.
    ForgetChooserClassLists();
    // The form is placed in twips and the list in pixels. At 15 twips per pixel the form's 300
    // pixels are 4500 twips.
    form_.Move(0, 0, 300 * win::TwipsPerPixelX(), 600 * win::TwipsPerPixelY());
    list_.Create(win::WS_CHILD | win::WS_VISIBLE, {0, 0, 250, 580}, 10020);
    ASSERT_EQ(com::MakeObject(&allTypes_), S_OK);
  }
  void TearDown() override {
    ForgetChooserClassLists();
    // A failure armed by a test but not used up would otherwise strike in the next one.
    com::Failures().Clear();
    RuleEditingTest::TearDown();
  }

  // A rule of one marker layer whose global effects are `effects`; its id.
  LONG RuleWithEffects(std::initializer_list<ComPtr<IGeometricEffect>> effects) {
    // The effects keep the order of the argument list, because the insertion index counts up from
    // 0.
    const LONG id = gdb_.AddMarkerRule("Corner");
    LONG index = 0;
    for (const auto& effect : effects)
      EXPECT_EQ(Rule(id).As<IGeometricEffects>()->InsertEffect(index++, effect.Get()), S_OK);
    return id;
  }

  // The list shows the part of the rule of the selected representations.
  void Show(std::initializer_list<ComPtr<IRepresentation>> selection, LONG part) {
    // The order matters: the context needs its selection and part before the list reads it in
    // Init. Pumping events at the end lets the list paint before a test clicks. Part -1 stands for
    // the rule's global effects and part 0 for its first layer.
    StartEditing();
    context_.Init(editor_.Get(), Selection(selection).Get());
    context_.PutCurrentRulePart(part);
    list_.Init(&context_);
    form_.Show();
    ui::Pump().DoEvents();
  }

  // The kind is compared as well as the label, so a header and a value row with the same text are
  // kept apart. A missing row fails the test and gives -1.
  int RowOf(const std::string& label, LONG kind) const {
    for (int i = 0; i < list_.ListCount(); ++i)
      if (list_.Row(i)->label == label && list_.Row(i)->kind == kind) return i;
    ADD_FAILURE() << "no row " << label;
    return -1;
  }
  // Keeps the order of the list, so a test can compare the sequence of headers as well as their
  // names.
  std::vector<std::string> Headers() const {
    std::vector<std::string> labels;
    for (int i = 0; i < list_.ListCount(); ++i)
      if (list_.Row(i)->kind == ItemData::kHeaderRow) labels.push_back(list_.Row(i)->label);
    return labels;
  }

  // Points are in the control's pixels, while the simulated mouse events take twips.
  void Press(ui::Control& on, win::POINT at) {
    on.UserMouseDown(ui::vbLeftButton, 0, at.x * win::TwipsPerPixelX(),
                     at.y * win::TwipsPerPixelY());
  }
  void Release(ui::Control& on, win::POINT at) {
    on.UserMouseUp(ui::vbLeftButton, 0, at.x * win::TwipsPerPixelX(), at.y * win::TwipsPerPixelY());
  }
  // Aims at the middle of the value zone: a zone from 100 to 200 gives x 150.
  win::POINT ValueOf(const std::string& label) const {
    const win::RECT zone = list_.Row(RowOf(label, ItemData::kValueRow))->valueZone;
    return {(zone.left + zone.right) / 2, (zone.top + zone.bottom) / 2};
  }
  // The position is looked up again for the release, because the press may already have changed
  // the list.
  void ClickValue(const std::string& label) {
    Press(list_, ValueOf(label));
    Release(list_, ValueOf(label));
  }
  // Clicks the right icon of a row at level 0.
  void ClickIcon(int index) {
    const win::RECT row = list_.ItemRect(index);
    // In a row that ends at 250 the click lands at x 239, halfway down the row.
    const win::POINT at{row.right - 3 - 8, (row.top + row.bottom) / 2};
    Press(list_, at);
    Release(list_, at);
  }

  // The text of an attribute's value held by a representation.
  std::string ValueText(IRepresentation* representation, LONG id) const {
    // Reads the value from the representation and lets the attribute's own type turn it into text.
    // The id must be one of allTypes_, because that object is asked for both.
    com::Variant value;
    representation->Value(allTypes_.Get(), id, &value);
    ComPtr<IGraphicAttributeType> type;
    allTypes_->Type(id, type.ReleaseAndGetAddressOf());
    com::Bstr text;
    type->ValueToString(value, &text);
    return text.str();
  }

  // The classes come back in effect order, so comparing the vectors checks position as well as
  // presence.
  std::vector<CLSID> EffectClasses(LONG ruleId) const {
    const auto effects = Rule(ruleId).As<IGeometricEffects>();
    LONG count = 0;
    effects->EffectCount(&count);
    std::vector<CLSID> classes;
    for (LONG i = 0; i < count; ++i) {
      ComPtr<IGeometricEffect> effect;
      effects->Effect(i, effect.ReleaseAndGetAddressOf());
      CLSID clsid = GUID_NULL;
      effect.As<IPersist>()->GetClassID(&clsid);
      classes.push_back(clsid);
    }
    return classes;
  }

  // Members are built in this order and destroyed in reverse: the registry root is in place before
  // the form and list exist and outlives them, and the form outlives the list it contains.
  win::testing::ScopedRegistryRoot registry_;
  ui::Form form_{"frmRule"};
  CAttributesListBox list_{form_, "lstAttributes", false, win::RGB(0, 0, 128)};
  RuleEditContext context_;
  ComPtr<AllTypesEffect> allTypes_;
};

TEST_F(AttributesListBoxEditingTest, the_edit_box_stores_on_enter_only_what_its_type_reads) {
  const LONG ruleId = RuleWithEffects({allTypes_});
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  Show({representation}, -1);
  std::vector<std::pair<win::UINT, win::WPARAM>> commits;
  // The hook only watches. It returns no result of its own, and the value is still stored while it
  // is in place.
  list_.OnMessage = [&](win::UINT message, win::WPARAM wParam,
                        win::LPARAM) -> std::optional<win::LRESULT> {
    if (message == EditCommitMessage) commits.push_back({message, wParam});
    return std::nullopt;
  };

  ClickValue("Count");
  ASSERT_TRUE(list_.ValueEdit().Visible());
  list_.ValueEdit().SetText("7");
  list_.ValueEdit().UserPressKey(ui::vbKeyReturn);
  // Enter must send exactly one commit. The numbers are written out, so a change of the message
  // number fails here.
  EXPECT_EQ(commits, (std::vector<std::pair<win::UINT, win::WPARAM>>{{0x412, 10006}}));
  EXPECT_FALSE(list_.ValueEdit().Visible());
  // Attribute 2 of the effect is the row labelled "Count".
  EXPECT_EQ(ValueText(representation.Get(), 2), "7");
  EXPECT_EQ(Operations(), std::vector<std::string>{"Modify representation"});

  // Escape closes the box and drops the 9.
  ClickValue("Count");
  list_.ValueEdit().SetText("9");
  list_.ValueEdit().UserPressKey(ui::vbKeyEscape);
  EXPECT_FALSE(list_.ValueEdit().Visible());
  ClickValue("Count");
  // "abc" cannot be read as a count, so Enter beeps and the stored 7 stays.
  list_.ValueEdit().SetText("abc");
  list_.ValueEdit().UserPressKey(ui::vbKeyReturn);
  EXPECT_EQ(ui::Records().beeps, std::vector<uint32_t>{0xFFFFFFFF});
  EXPECT_EQ(ValueText(representation.Get(), 2), "7");
  // Three edits were begun, but only the first one stored something.
  EXPECT_EQ(Operations().size(), 1u);
}

TEST_F(AttributesListBoxEditingTest, an_open_value_combo_outlives_a_repaint_and_stores_the_pick) {
  const LONG ruleId = RuleWithEffects({allTypes_});
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  Show({representation}, -1);
  ClickValue("Style");
  ASSERT_TRUE(list_.ValueCombo().Visible());
  ASSERT_EQ(list_.ValueCombo().ListCount(), 2);
  // It opens at least as wide as its longest choice and the list's scroll bar.
  EXPECT_TRUE(list_.ValueCombo().DroppedDown());
  // The text is measured in the combo's own DC, and the DC is released straight after. The
  // drop-down must be wider than the text plus a scroll bar, so that a bar does not cover the
  // choice.
  const win::HDC dc = win::GetDC(list_.ValueCombo().hWnd());
  const win::LONG longest = win::GetTextExtent(dc, list_.ValueCombo().List(1)).cx;
  win::ReleaseDC(list_.ValueCombo().hWnd(), dc);
  EXPECT_GT(list_.ValueCombo().DroppedWidth(), longest + win::GetSystemMetrics(win::SM_CXVSCROLL));
  // A repaint of the list must neither hide the open combo nor fill it a second time, hence the
  // repeated count of 2.
  ui::InvalidateRect(list_.hWnd(), nullptr, true);
  ui::Pump().DoEvents();
  EXPECT_TRUE(list_.ValueCombo().Visible());
  ASSERT_EQ(list_.ValueCombo().ListCount(), 2);
  // Index 1 is "Bold"; picking it stores the value and closes the combo, with no Enter needed.
  list_.ValueCombo().UserSelect(1);
  EXPECT_FALSE(list_.ValueCombo().Visible());
  EXPECT_EQ(ValueText(representation.Get(), 3), "Bold");
  EXPECT_EQ(Operations().size(), 1u);
}

TEST_F(AttributesListBoxEditingTest, a_press_toggles_a_boolean_and_a_mixed_one_becomes_true) {
  const LONG ruleId = RuleWithEffects({allTypes_});
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, ruleId);
  ComPtr<IRepresentation> second = NewRepresentation(20, 0, ruleId);
  // Set before Show starts editing and on one representation only, which makes the selection
  // mixed.
  ASSERT_EQ(first->SetValue(allTypes_.Get(), 1, true), S_OK);
  Show({first, second}, -1);
  // A mixed value becomes true for both. The check reads `second`, the one that had not been set.
  ClickValue("Flag");
  EXPECT_EQ(ValueText(first.Get(), 1), ValueText(second.Get(), 1));
  com::Variant value;
  second->Value(allTypes_.Get(), 1, &value);
  EXPECT_EQ(value, com::Variant(true));
  // Now both hold true, so the same click turns them to false.
  ClickValue("Flag");
  second->Value(allTypes_.Get(), 1, &value);
  EXPECT_EQ(value, com::Variant(false));
  // One operation for each click, not one for each representation.
  EXPECT_EQ(Operations().size(), 2u);
}

TEST_F(AttributesListBoxEditingTest, the_colour_chooser_opens_on_a_press_and_release_on_the_value) {
  const LONG ruleId = RuleWithEffects({allTypes_});
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  Show({representation}, -1);
  Press(list_, ValueOf("Colour"));
  // The press is on the value but the release at x 5 is outside it, so no chooser may open.
  Release(list_, {5, ValueOf("Colour").y});
  EXPECT_TRUE(ui::Records().editors.empty());
  // The answer is queued first because the chooser asks for it during the click.
  ui::Script().QueueEditorAnswer({true, "255", {}});
  ClickValue("Colour");
  ASSERT_EQ(ui::Records().editors.size(), 1u);
  EXPECT_EQ(ui::Records().editors[0].editor, "ColorChooser");
  EXPECT_EQ(Operations().size(), 1u);
}

TEST_F(AttributesListBoxEditingTest, field_mode_maps_an_attribute_to_a_field_and_back) {
  // The field is added to the feature class before the list is shown, so that it can be offered as
  // a choice.
  auto field = CreateForTest<IFieldEdit>(gdb::kClsidField);
  field->SetName("Width");
  field->SetType(gdb::kFieldDouble);
  ASSERT_EQ(gdb_.Parcels()->AddField(field.As<IField>().Get()), S_OK);
  const LONG ruleId = RuleWithEffects({allTypes_});
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  // Set before Show, so the rows are in field mode from the start.
  list_.SetDisplayFields(true);
  Show({representation}, -1);
  const int size = RowOf("Size", ItemData::kValueRow);
  std::string name;

  ClickValue("Size");
  ASSERT_TRUE(list_.ValueCombo().Visible());
  // Entry 1 is the new field and entry 0 takes the mapping away again.
  ASSERT_EQ(list_.ValueCombo().ListCount(), 2);
  list_.ValueCombo().UserSelect(1);
  EXPECT_FALSE(list_.ValueCombo().Visible());
  EXPECT_EQ(list_.Row(size)->rightIcon, ItemData::kFieldIcon);
  context_.GetFieldName(list_.Row(size), name);
  EXPECT_EQ(name, "Width");

  ClickValue("Size");
  list_.ValueCombo().UserSelect(0);
  EXPECT_EQ(list_.Row(size)->rightIcon, ItemData::kNoIcon);
  context_.GetFieldName(list_.Row(size), name);
  // Without a mapping the name is this placeholder, not an empty string.
  EXPECT_EQ(name, "<Override Field>");
}

class EffectMenuTest : public AttributesListBoxEditingTest {
 protected:
  void SetUp() override {
    AttributesListBoxEditingTest::SetUp();
    ASSERT_EQ(display::RegisterRepresentationCategories(), S_OK);
    // The tests work on the middle one of three effects, so a mistake about its place shows on
    // either side.
    ruleId_ =
        RuleWithEffects({CreateForTest<IGeometricEffect>(display::MoveEffectClass::kClsid),
                         CreateForTest<IGeometricEffect>(display::OffsetEffectClass::kClsid),
                         CreateForTest<IGeometricEffect>(display::RandomizeEffectClass::kClsid)});
    Show({NewRepresentation(0, 0, ruleId_)}, -1);
  }

  // "Change effect..." on the second effect; the chooser picks Enclosing Polygon, after `before`.
  void ChangeSecond(const std::function<void()>& before) {
    // Both the menu choice and the chooser's action are queued before the click at the end, which
    // sets them off. The action runs inside that click, so its reference to `before` is still
    // valid.
    ui::Script().QueuePopupChoice(std::string("Change effect..."));
    ui::Script().QueueAction("Dialog7010", [&](ui::Form& chooser) {
      // The tree is reached through the dialog's item id, and the wanted effect is a child of its
      // third root.
      auto& tree =
          dynamic_cast<ui::TreeView&>(*dynamic_cast<ui::Dialog&>(chooser).Item(kEffectTree));
      for (ui::Node* entry : tree.Roots()[2]->ChildNodes())
        if (entry->Text() == "Enclosing Polygon") tree.UserClickNode(*entry);
      // Runs with the chooser open and the effect picked, just before OK. A failure armed here
      // therefore strikes the change itself and not the opening of the chooser.
      before();
      dynamic_cast<ui::Dialog&>(chooser).Item(win::IDOK)->UserClick();
    });
    ClickIcon(RowOf("Offset", ItemData::kHeaderRow));
  }

  // The effect order that SetUp creates, used to check that a failed change left the rule
  // untouched.
  const std::vector<CLSID> kAbc{display::MoveEffectClass::kClsid,
                                display::OffsetEffectClass::kClsid,
                                display::RandomizeEffectClass::kClsid};
  LONG ruleId_ = 0;
};

TEST_F(EffectMenuTest, remove_effect_takes_the_effect_of_the_row) {
  ui::Script().QueuePopupChoice(std::string("Remove effect"));
  ClickIcon(RowOf("Offset", ItemData::kHeaderRow));
  EXPECT_EQ(EffectClasses(ruleId_), (std::vector<CLSID>{display::MoveEffectClass::kClsid,
                                                        display::RandomizeEffectClass::kClsid}));
  // The list has to follow the rule: the removed effect's header goes, and the others keep their
  // order.
  EXPECT_EQ(Headers(), (std::vector<std::string>{"Move", "Randomize"}));
  EXPECT_EQ(Operations().size(), 1u);
}

TEST_F(EffectMenuTest, change_effect_puts_the_new_one_in_the_old_ones_place) {
  ChangeSecond([] {});
  // The new effect must take index 1. Being added at the end would leave the right classes in the
  // wrong order.
  EXPECT_EQ(EffectClasses(ruleId_),
            (std::vector<CLSID>{display::MoveEffectClass::kClsid,
                                display::EnclosingPolygonEffectClass::kClsid,
                                display::RandomizeEffectClass::kClsid}));
  // The old effect goes and the new one comes within a single operation.
  EXPECT_EQ(Operations().size(), 1u);
}

TEST_F(EffectMenuTest, a_change_that_cannot_be_made_or_is_refused_keeps_the_old_effect) {
  // First case: the chosen effect cannot be created, so there is nothing to put in the old one's
  // place.
  ChangeSecond(
      [] { com::testing::FailCreation(display::EnclosingPolygonEffectClass::kClsid, E_FAIL); });
  EXPECT_EQ(EffectClasses(ruleId_), kAbc);
  // Without this reset the second try would fail at creation again and not get as far as
  // InsertEffect.
  com::testing::ResetCreationFailures();
  // Second case: the effect is created but the rule refuses it, and the old one must still stand
  // at index 1.
  ChangeSecond([] { com::Failures().Arm("IGeometricEffects.InsertEffect", E_FAIL); });
  EXPECT_EQ(EffectClasses(ruleId_), kAbc);
  EXPECT_TRUE(Operations().empty());
}

TEST_F(AttributesListBoxEditingTest, the_fill_menu_changes_only_to_another_kind) {
  auto rule = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
  // The rule's single layer is a fill, so part 0 in Show below is that layer.
  rule->InsertLayer(0, CreateForTest<IBasicSymbol>(display::FillLayerClass::kClsid).Get());
  LONG ruleId = 0;
  ASSERT_EQ(gdb_.Rules()->Add(rule.Get(), &ruleId), S_OK);
  Show({NewRepresentation(0, 0, ruleId)}, 0);
  // Fetches the layer and its pattern again on each call, so it reports what the rule holds after
  // a click and not an object kept from before.
  const auto patternClass = [&] {
    ComPtr<IBasicSymbol> layer;
    Rule(ruleId)->Layer(0, layer.ReleaseAndGetAddressOf());
    ComPtr<IFillPattern> pattern;
    layer.As<IBasicFillSymbol>()->FillPattern(pattern.ReleaseAndGetAddressOf());
    CLSID clsid = GUID_NULL;
    pattern.As<IPersist>()->GetClassID(&clsid);
    return clsid;
  };
  int header = -1;
  // The header is found by its right icon being 0 rather than by its label. If several matched,
  // the last would be used.
  for (int i = 0; i < list_.ListCount(); ++i)
    if (list_.Row(i)->kind == ItemData::kHeaderRow && list_.Row(i)->rightIcon == 0) header = i;
  ASSERT_GE(header, 0);
  // The fill already has a solid colour, so choosing that kind again must change nothing and
  // record no operation.
  ui::Script().QueuePopupChoice(std::string("Solid color"));
  ClickIcon(header);
  EXPECT_EQ(patternClass(), display::SolidColorPatternClass::kClsid);
  EXPECT_TRUE(Operations().empty());
  // Hatch is another kind, so this time the pattern is replaced, in one operation.
  ui::Script().QueuePopupChoice(std::string("Hatch"));
  ClickIcon(header);
  EXPECT_EQ(patternClass(), display::HatchPatternClass::kClsid);
  EXPECT_EQ(Operations().size(), 1u);
}

}  // namespace
}  // namespace representation::testing::attributes_list_box_editing_test
