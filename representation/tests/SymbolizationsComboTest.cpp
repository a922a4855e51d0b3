// CSymbolizationsCombo and CSymbolPreviewToolTipCtrl: the rules listed and selected, the
// selection field's text, previews drawn once per rule, and repeatable preview drawing.
#include "rendula/SymbolizationsCombo.h"

#include "RuleEditingFixture.h"
#include "display/DrawingDisplay.h"
#include "display/GeometricEffects.h"
#include "display/RepresentationRule.h"
#include "display/SymbolLayers.h"
#include "ui/MessagePump.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "win/Screen.h"

namespace representation::testing::symbolizations_combo_test {
namespace {

// Shows the combo on a visible form; the tests fill it through Init from the rules they add to
// gdb_.
class SymbolizationsComboTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    form_.Move(0, 0, 300 * win::TwipsPerPixelX(), 200 * win::TwipsPerPixelY());
    // An owner-drawn list paints its own entries, which is why FieldText reads the recorded
    // drawing calls to learn what the field shows.
    combo_.SetWindowStyle(win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED | win::WS_VSCROLL);
    combo_.SetControlId(10012);
    form_.Show();
  }

  // The text the selection field shows.
  std::string FieldText() {
    // Clearing the records, invalidating the combo and pumping messages leaves just the fresh
    // painting to search. The last DrawText on the combo's own window wins, and the text stays
    // empty when there is none.
    ui::Records().paints.clear();
    ui::InvalidateRect(combo_.hWnd(), nullptr, true);
    ui::Pump().DoEvents();
    std::string text;
    for (const ui::PaintRecord& paint : ui::Records().paints)
      for (const win::DrawCall& call : paint.calls)
        if (paint.window == combo_.hWnd() && call.name == "DrawText") text = call.text;
    return text;
  }

  ui::Form form_{"frmCombo"};
  CSymbolizationsCombo combo_{form_, "cboRule"};
};

// Covers three rule ids: -1 for a free representation, 99 which no rule here has, and the id of an
// existing rule. The unknown id is reported as 0, not as 99.
TEST_F(SymbolizationsComboTest, the_field_names_the_rule_or_says_why_there_is_none) {
  gdb_.AddMarkerRule("Fences");
  const LONG roads = gdb_.AddMarkerRule("Roads");
  combo_.Init(NewRepresentation(0, 0, -1).Get());
  // Two rules were added, so the third entry is one the combo supplies itself.
  EXPECT_EQ(combo_.ListCount(), 3);
  EXPECT_EQ(combo_.GetSelectedSymbolId(), -1);
  EXPECT_EQ(FieldText(), "Free representation");

  combo_.Init(NewRepresentation(20, 0, 99).Get());
  EXPECT_EQ(combo_.GetSelectedSymbolId(), 0);
  // List indexes count from 0, so 2 is the third entry.
  EXPECT_EQ(combo_.ListIndex(), 2);
  EXPECT_EQ(FieldText(), "Invalid rule");

  combo_.Init(NewRepresentation(40, 0, roads).Get());
  EXPECT_EQ(combo_.GetSelectedSymbolId(), roads);
  EXPECT_EQ(FieldText(), "[" + std::to_string(roads) + "] Roads");
  EXPECT_EQ(combo_.ItemHeight(0), 44);
}

TEST_F(SymbolizationsComboTest, painting_the_list_twice_draws_each_rule_once) {
  gdb_.AddMarkerRule("Fences");
  gdb_.AddMarkerRule("");
  combo_.Init(NewRepresentation(0, 0, -1).Get());
  // Reset after Init, so that only displays created by opening the list are counted. Two rules
  // opened twice must give 2; drawing the previews anew each time would give 4.
  com::testing::ResetCreationFailures();
  ASSERT_TRUE(combo_.UserDropDown());
  ASSERT_TRUE(combo_.UserDropDown());
  EXPECT_EQ(com::testing::CreationCount(display::DrawingDisplay::kClsid), 2);
}

// The rule carries a randomizing effect, so equal calls from two runs show that its random values
// repeat. Types 0 and 5 must draw nothing, while type 3 must draw something.
TEST_F(SymbolizationsComboTest, previews_draw_only_known_types_and_the_same_every_time) {
  auto rule = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
  rule.As<IGeometricEffects>()->InsertEffect(
      0, CreateForTest<IGeometricEffect>(display::RandomizeEffectClass::kClsid).Get());
  rule->InsertLayer(0, CreateForTest<IBasicSymbol>(display::StrokeLayerClass::kClsid).Get());
  CSymbolPreviewToolTipCtrl preview(form_, "preview");
  const win::RECT rect{0, 0, 120, 60};
  const auto drawn = [&](LONG type) {
    preview.InitForPreview(rule.Get(), -1, type);
    // Each run draws into a new device context and bitmap, so calls recorded in one run cannot mix
    // with those of the next.
    const win::HDC dc = win::CreateCompatibleDC(0);
    const win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, 120, 60);
    win::SelectObject(dc, bitmap);
    preview.DrawPreview(dc, &rect, 1.0, false);
    // Each call is flattened to its name and rectangle, in the form "DrawText 0,0,120,60", so that
    // two runs compare as plain strings. This happens before the device context is deleted.
    std::vector<std::string> calls;
    for (const win::DrawCall& call : win::RecordedCalls(dc))
      calls.push_back(call.name + " " + std::to_string(call.rect.left) + "," +
                      std::to_string(call.rect.top) + "," + std::to_string(call.rect.right) + "," +
                      std::to_string(call.rect.bottom));
    // The context goes first because a bitmap must not be deleted while it is still selected into
    // one.
    win::DeleteDC(dc);
    win::DeleteObject(bitmap);
    return calls;
  };
  EXPECT_TRUE(drawn(0).empty());
  EXPECT_TRUE(drawn(5).empty());
  const std::vector<std::string> first = drawn(3);
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(drawn(3), first);
}

}  // namespace
}  // namespace representation::testing::symbolizations_combo_test
