// CRulePanel: its tabs for the rule's parts, the toolbar state, layer commands, the view buttons
// and context help.
#include "rendula/RulePanel.h"

#include "RuleEditingFixture.h"
#include "display/RepresentationRule.h"
#include "display/SymbolLayers.h"
#include "rendula/RendulaResources.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "win/Screen.h"
#include "win/Shell.h"

namespace representation::testing::rule_panel_test {
namespace {

// Holds one panel on a shown form for the whole test. ShowRule puts a new rule under the same
// context and panel, so a test can call it repeatedly, as the table of cases below does.
class RulePanelTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    // Move takes twips, so the 300 by 450 pixels are multiplied by the twips per pixel; the
    // panel's 280 by 420 rectangle is passed unconverted and fits inside.
    form_.Move(0, 0, 300 * win::TwipsPerPixelX(), 450 * win::TwipsPerPixelY());
    panel_.Create(win::WS_CHILD | win::WS_VISIBLE, {0, 0, 280, 420}, 1);
    form_.Show();
  }

  // A lone rule for polygons with `layers` fill layers, `part` current, shown in the panel.
  void ShowRule(int layers, LONG part) {
    rule_ = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
    for (int i = 0; i < layers; ++i)
      rule_->InsertLayer(i, CreateForTest<IBasicSymbol>(display::FillLayerClass::kClsid).Get());
    // The context gets its rule and part before the panel is initialised from it. The panel is
    // handed the address of context_, through which the tests read back the part it selects.
    context_.Init(rule_.Get(), 4);
    context_.PutCurrentRulePart(part);
    panel_.Init(&context_);
  }

  ui::ToolbarButton& Button(win::UINT command) {
    return *panel_.ToolBar().ButtonOfCommand(command);
  }
  // Tab indexes count from 1, so this gives 0 for the global effects' tab. With three layers,
  // layer 0 sits on the fourth tab and gives 3.
  int SelectedTab() { return panel_.Tabs().SelectedItem()->Index() - 1; }

  // The form is declared before the panel because the panel is constructed with it; members are
  // destroyed in reverse order, so the panel also goes first.
  ui::Form form_{"frmPanel"};
  CRulePanel panel_{form_, "rulePanel", false, win::RGB(0, 0, 128)};
  RuleEditContext context_;
  ComPtr<IRepresentationRule> rule_;
};

TEST_F(RulePanelTest, the_toolbar_allows_what_the_rule_part_allows) {
  struct Case {
    int layers;
    LONG part;
    bool readOnly;
    // 40012, 40013, 40011, 40005 up, 40006 down, 40007 remove, 40033, 40032.
    std::vector<bool> enabled;
  };
  // A single layer can be neither moved nor removed, while layer 1 of three has a neighbour on
  // both sides and allows everything. Part -1, the global effects, is no layer, so the layer
  // commands 40005 to 40007 are off. Read-only leaves only the two display buttons enabled.
  const Case cases[] = {
      {1, 0, false, {true, true, true, false, false, false, true, true}},
      {3, 1, false, {true, true, true, true, true, true, true, true}},
      {3, -1, false, {true, true, true, false, false, false, true, true}},
      {3, 1, true, {false, false, false, false, false, false, true, true}},
  };
  for (const Case& c : cases) {
    // Set before ShowRule, so that the panel's Init already runs with the read-only state of this
    // case.
    panel_.SetReadOnly(c.readOnly);
    ShowRule(c.layers, c.part);
    std::vector<bool> enabled;
    for (const win::UINT command :
         {kCommandAddMarkerLayer, kCommandAddStrokeLayer, kCommandAddFillLayer, kCommandMoveLayerUp,
          kCommandMoveLayerDown, kCommandRemoveLayer, kCommandDisplayDefaultValues,
          kCommandDisplayFieldOverrides})
      enabled.push_back(Button(command).Enabled());
    EXPECT_EQ(enabled, c.enabled) << c.layers << " layers, part " << c.part;
  }
}

TEST_F(RulePanelTest, tabs_count_layers_from_the_highest_down) {
  ShowRule(3, 0);
  // Three layers give four tabs: the global effects first, then layers 2, 1 and 0. A layer's tab
  // number is the layer count plus 1 less the layer, so layer 2 is on tab 3 + 1 - 2 = 2.
  ASSERT_EQ(panel_.Tabs().TabList().Count(), 4);
  EXPECT_EQ(SelectedTab(), 3);
  EXPECT_EQ(panel_.Tabs().TabList().Item(1).Image(), "6");
  EXPECT_EQ(panel_.Tabs().TabList().Item(2).Image(), "0");
  panel_.Tabs().UserClickTab(panel_.Tabs().TabList().Item(2));
  EXPECT_EQ(context_.GetCurrentRulePart(), 2);
  panel_.Tabs().UserClickTab(panel_.Tabs().TabList().Item(1));
  EXPECT_EQ(context_.GetCurrentRulePart(), -1);

  ShowRule(3, 5);  // past the last layer: layer 0
  EXPECT_EQ(SelectedTab(), 3);
  // The fallback is written back to the context as well, so the part 5 put there has become 0.
  EXPECT_EQ(context_.GetCurrentRulePart(), 0);
}

// The selection does not move to the layer that is left but to part -1, on tab 0. Two tabs remain,
// the global effects and one layer, and Remove is disabled because no layer is current.
TEST_F(RulePanelTest, removing_layer_0_of_two_selects_the_global_effects) {
  ShowRule(2, 0);
  ASSERT_TRUE(panel_.ToolBar().UserClickButton(Button(kCommandRemoveLayer)));
  LONG layers = 0;
  rule_->LayerCount(&layers);
  EXPECT_EQ(layers, 1);
  EXPECT_EQ(SelectedTab(), 0);
  EXPECT_EQ(panel_.Tabs().TabList().Count(), 2);
  EXPECT_FALSE(Button(kCommandRemoveLayer).Enabled());
}

// ShowRule inserts layers but no effects, so part -1 has nothing to list and the label appears. It
// belongs to that tab alone: selecting the layer on tab 2 hides it.
TEST_F(RulePanelTest, a_rule_without_global_effects_says_so_on_its_first_tab) {
  ShowRule(1, -1);
  EXPECT_TRUE(panel_.NoGlobalEffectLabel().Visible());
  EXPECT_EQ(panel_.NoGlobalEffectLabel().Caption(), "No global effect");
  panel_.Tabs().UserClickTab(panel_.Tabs().TabList().Item(2));
  EXPECT_FALSE(panel_.NoGlobalEffectLabel().Visible());
}

TEST_F(RulePanelTest, view_2_hides_the_display_buttons_and_field_overrides_show_field_names) {
  ShowRule(1, 0);
  EXPECT_FALSE(Button(kCommandDisplayDefaultValues).Visible());
  EXPECT_FALSE(Button(kCommandDisplayFieldOverrides).Visible());
  panel_.SetView(CRulePanel::kValues);
  // Init runs again with the same context after the view change, before the buttons are looked at.
  panel_.Init(&context_);
  EXPECT_TRUE(Button(kCommandDisplayFieldOverrides).Visible());
  ASSERT_TRUE(panel_.ToolBar().UserClickButton(Button(kCommandDisplayFieldOverrides)));
  EXPECT_EQ(panel_.View(), CRulePanel::kFieldOverrides);
  // Earlier paints are dropped before the pending messages run, so a match can only come from
  // drawing done after the switch to field overrides.
  ui::Records().paints.clear();
  ui::Pump().DoEvents();
  bool fieldNamesDrawn = false;
  for (const ui::PaintRecord& paint : ui::Records().paints)
    for (const win::DrawCall& call : paint.calls)
      if (call.name == "DrawText" && call.text == "<Override Field>") fieldNamesDrawn = true;
  EXPECT_TRUE(fieldNamesDrawn);
}

// The return value tells whether there is a rectangle: 1 with a width above zero while the
// structure may change, 0 once it may not.
TEST_F(RulePanelTest, the_last_button_rectangle_needs_structure_changes) {
  ShowRule(1, 0);
  win::RECT rect{};
  EXPECT_EQ(panel_.GetLastToolbarButtonRect(&rect), 1);
  EXPECT_GT(rect.right, rect.left);
  panel_.SetCanModifyStructure(false);
  EXPECT_EQ(panel_.GetLastToolbarButtonRect(&rect), 0);
}

TEST_F(RulePanelTest, f1_over_a_button_asks_for_its_command_help) {
  ShowRule(1, 0);
  // The point is 10 by 5 pixels, converted to twips, and lies on the button of command 40012. That
  // command number is itself the help context expected below.
  panel_.ToolBar().UserHelpClick(10 * win::TwipsPerPixelX(), 5 * win::TwipsPerPixelY());
  ASSERT_FALSE(services_->shellCalls.empty());
  EXPECT_EQ(services_->shellCalls.back(),
            (win::ShellCall{"winhelp", "ovra_csEditor.hlp", win::HELP_CONTEXTPOPUP, 40012}));
}

}  // namespace
}  // namespace representation::testing::rule_panel_test
