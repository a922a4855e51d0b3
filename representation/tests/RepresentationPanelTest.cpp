// CRepresentationPanel: what it shows for a selection, the shape override button, the rule
// combo and the free-representation command.
#include "rendula/RepresentationPanel.h"

#include "RuleEditingFixture.h"
#include "display/Editor.h"
#include "display/RepresentationRule.h"
#include "ui/MessagePump.h"
#include "win/Screen.h"

namespace representation::testing::representation_panel_test {
namespace {

// Puts a real panel on a form and checks which parts it shows and what its controls do to the
// selected representations. The selection reaches the panel in two steps: context_ is initialised
// from the editor and the representations, then the panel is initialised with the address of
// context_. Show does both and Shown reads the result back as ten flags in a fixed order. Clicks
// and choices are then made on the controls, and their effect is read from the representations,
// the editor's operations or recorded messages.
class RepresentationPanelTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    // Move is given twips, so the pixel size is converted; the panel's 280 by 480 then fits inside
    // the form's 300 by 500.
    form_.Move(0, 0, 300 * win::TwipsPerPixelX(), 500 * win::TwipsPerPixelY());
    panel_.Create(win::WS_CHILD | win::WS_VISIBLE, {0, 0, 280, 480}, 1);
    form_.Show();
  }

  // Editing starts at the first call only, so a test can show several selections in turn. Make the
  // features before that first call, as StartEditing expects.
  void Show(std::initializer_list<ComPtr<IRepresentation>> selection) {
    if (!editing_) StartEditing();
    editing_ = true;
    context_.Init(editor_.Get(), Selection(selection).Get());
    panel_.Init(&context_);
  }

  // Which parts show: label, combo, erase button, class list, no common properties, rule
  // panel, no common class (twice), free-representation text and button.
  std::vector<bool> Shown() {
    std::vector<bool> shown;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &panel_.RuleLabel(), &panel_.RuleCombo(), &panel_.EraseShapeOverrideButton(),
             &panel_.ClassAttributesList(), &panel_.NoCommonPropertiesLabel(), &panel_.RulePanel(),
             &panel_.NoCommonClassLabel1(), &panel_.NoCommonClassLabel2(),
             &panel_.FreeRepresentationText(), &panel_.EditFreeRepresentationButton()})
      shown.push_back(control->Visible());
    return shown;
  }

  ui::Form form_{"frmRepresentation"};
  CRepresentationPanel panel_{form_, "representationPanel", false, win::RGB(0, 0, 128)};
  RuleEditContext context_;
  // Set by Show alone. A test that calls StartEditing itself should not call Show afterwards,
  // because Show would start editing a second time.
  bool editing_ = false;
};

using Visibility = std::vector<bool>;

TEST_F(RepresentationPanelTest, what_shows_follows_the_selection) {
  const LONG roads = gdb_.AddMarkerRule("Roads");
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, roads);
  ComPtr<IRepresentation> second = NewRepresentation(20, 0, roads);
  // A second representation class on the parcels, so that `first` and `elsewhere` have no
  // representation class in common.
  ComPtr<IRepresentationClass> otherClass;
  ASSERT_EQ(gdb_.Extension()->CreateRepresentationClass(gdb_.Parcels().Get(), com::Bstr("Other"),
                                                        otherClass.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IRepresentation> elsewhere;
  ASSERT_EQ(
      otherClass->Representation(gdb_.NewFeature(40).Get(), elsewhere.ReleaseAndGetAddressOf()),
      S_OK);

  Show({});
  EXPECT_EQ(Shown(), Visibility(10, false));

  // With two classes the label, the missing-properties text and both missing-class labels are
  // left; nothing that edits a rule shows.
  Show({first, elsewhere});
  EXPECT_EQ(Shown(),
            (Visibility{true, false, false, false, true, false, true, true, false, false}));
  EXPECT_EQ(panel_.NoCommonClassLabel1().Caption(), "No common class");
  EXPECT_EQ(panel_.NoCommonPropertiesLabel().Caption(), "No common properties.");

  Show({first, second});
  EXPECT_EQ(Shown(),
            (Visibility{true, true, false, true, false, true, false, false, false, false}));
  win::RECT button{};
  EXPECT_EQ(panel_.RulePanel().GetLastToolbarButtonRect(&button), 0);

  // The ids change on the representations themselves, not through context_, so the selection has
  // to be shown again. The rule panel stays visible with the id -1, but its last-button call now
  // answers 1 instead of 0.
  ASSERT_EQ(first->SetRuleID(-1), S_OK);
  ASSERT_EQ(second->SetRuleID(-1), S_OK);
  Show({first, second});
  EXPECT_TRUE(panel_.RulePanel().Visible());
  EXPECT_EQ(panel_.RulePanel().GetLastToolbarButtonRect(&button), 1);
}

TEST_F(RepresentationPanelTest, a_free_representation_offers_its_own_editing) {
  ComPtr<IRepresentation> free = NewRepresentation(0, 0, -1);
  auto graphics = CreateForTest<IFreeGraphics>(display::FreeGraphicsClass::kClsid);
  LONG element = 0;
  ASSERT_EQ(graphics->Add(
                Square(0, 0).Get(),
                CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid).Get(),
                &element),
            S_OK);
  ASSERT_EQ(free->SetFreeGraphics(graphics.Get()), S_OK);
  ComPtr<display::Application> application;
  ASSERT_EQ(com::MakeObject(&application), S_OK);
  editor_->SetApplication(application.Get());
  StartEditing();
  // The graphics hold one element, so element + 1 names none of them and the whole free
  // representation counts as selected. Show cannot pass an element, hence the direct Init calls.
  context_.Init(editor_.Get(), free.Get(), element + 1);
  panel_.Init(&context_);
  EXPECT_EQ(Shown(), (Visibility{true, true, false, true, false, false, false, false, true, true}));
  // rfind from position 0 compared with 0 is a test for a prefix; whatever text follows is left
  // open.
  EXPECT_EQ(panel_.FreeRepresentationText().Caption().rfind(
                "The entire free representation is selected.", 0),
            0u);
  EXPECT_EQ(panel_.EditFreeRepresentationButton().Caption(), "Edit Free Representation");
  // The records live outside the fixture, so they are emptied for the count below to cover this
  // click alone.
  display::FreeRepresentationCommandRecords().clear();
  ASSERT_TRUE(panel_.EditFreeRepresentationButton().UserClick());
  ASSERT_EQ(display::FreeRepresentationCommandRecords().size(), 2u);
  EXPECT_EQ(display::FreeRepresentationCommandRecords()[1], "OnClick");
}

TEST_F(RepresentationPanelTest, the_shape_override_button_erases_and_goes) {
  const LONG roads = gdb_.AddMarkerRule("Roads");
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, roads);
  ASSERT_EQ(representation->SetShapeOverride(Square(1, 1).Get()), S_OK);
  Show({representation});
  ASSERT_TRUE(panel_.EraseShapeOverrideButton().Visible());
  EXPECT_EQ(panel_.EraseShapeOverrideButton().Caption(), "Erase shape override");
  ASSERT_TRUE(panel_.EraseShapeOverrideButton().UserClick());
  // Starts as true, so a call that left it untouched could not pass for an erased override.
  VARIANT_BOOL has = VARIANT_TRUE;
  representation->HasShapeOverride(&has);
  EXPECT_EQ(has, VARIANT_FALSE);
  // There is no second Show here: the click itself must bring the panel up to date.
  EXPECT_FALSE(panel_.EraseShapeOverrideButton().Visible());
}

TEST_F(RepresentationPanelTest, choosing_a_rule_gives_it_to_the_selection_and_warns) {
  const LONG roads = gdb_.AddMarkerRule("Roads");
  const LONG fences = gdb_.AddMarkerRule("Fences");
  ComPtr<IRepresentation> first = NewRepresentation(0, 0, roads);
  ComPtr<IRepresentation> second = NewRepresentation(20, 0, roads);
  RecordingWindow host("frmHost");
  // The list of windows is static and this test does not pop its entry; the next SetUp clears the
  // list.
  RuleEditContext::PushWindowToWarnAboutRuleIdChanges(host.Handle());
  Show({first, second});
  // Filling the combo and selecting the current rule must not be taken for a choice by the user,
  // which would already have made an operation.
  EXPECT_TRUE(Operations().empty());
  int32_t item = -1;
  // A position in the list is not a rule id, so the entry is found by its item data.
  for (int32_t i = 0; i < panel_.RuleCombo().ListCount(); ++i)
    if (panel_.RuleCombo().ItemData(i) == fences) item = i;
  ASSERT_TRUE(panel_.RuleCombo().UserSelect(item));
  LONG ruleId = 0;
  first->RuleID(&ruleId);
  EXPECT_EQ(ruleId, fences);
  second->RuleID(&ruleId);
  EXPECT_EQ(ruleId, fences);
  // Two representations change, yet there is one message and one operation for the whole choice.
  EXPECT_EQ(host.Count(RuleIdChangedMessage), 1);
  EXPECT_EQ(Operations().size(), 1u);
}

}  // namespace
}  // namespace representation::testing::representation_panel_test
