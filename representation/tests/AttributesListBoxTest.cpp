// CAttributesListBox: the rows of a rule part, their right icons and heights, and the drawing
// of values by their types or as the text of the hidden combo and edit box.
#include "rendula/AttributesListBox.h"

#include <map>
#include <string>
#include <utility>

#include "ForwardingRepresentation.h"
#include "RuleEditingFixture.h"
#include "TestRuleParts.h"
#include "display/GeometricEffects.h"
#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "ui/Painting.h"
#include "ui/Recorder.h"
#include "win/Screen.h"

namespace representation::testing::attributes_list_box_test {
namespace {

using display::MarkerLayerClass;

// Fills one list from a RuleEditContext and compares its rows, or what it painted, with literal
// tables. A rule or representation goes into the context, a rule part is current there, and
// list_.Init turns that part into rows that the tests read back through Row. The list keeps the
// context's address, so after a change of flag or context the tests call FillList and read the
// rows again. Painting and mouse tests also show the form, pump the messages and then read the
// recorder's global records.
class AttributesListBoxTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    // The form is sized in twips and the list in pixels. The form's 300 by 400 pixels leave a
    // margin of 50 on the right and 20 below the 250 by 380 list, and the mouse test uses that
    // margin as its place off the list.
    form_.Move(0, 0, 300 * win::TwipsPerPixelX(), 400 * win::TwipsPerPixelY());
    list_.Create(win::WS_CHILD | win::WS_VISIBLE, {0, 0, 250, 380}, 10020);
  }

  // A lone rule for the input type with these global effects, its global part current.
  ComPtr<IRepresentationRule> LoneRule(std::initializer_list<CLSID> effects) {
    auto rule = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
    LONG index = 0;
    // The index grows with each insertion, so the rule holds the effects in the order they were
    // written.
    for (const CLSID& effect : effects)
      rule.As<IGeometricEffects>()->InsertEffect(index++,
                                                 CreateForTest<IGeometricEffect>(effect).Get());
    // Only the rule is returned. The caller selects the global effects by passing -1 to
    // PutCurrentRulePart on its context.
    return rule;
  }

  // Kind, level and height of each row.
  std::vector<std::vector<LONG>> Rows() const {
    std::vector<std::vector<LONG>> rows;
    for (int i = 0; i < list_.ListCount(); ++i) {
      // Row is null beyond the last row, so the loop stays below ListCount and needs no check.
      const ItemData* row = list_.Row(i);
      rows.push_back({row->kind, row->level, row->height});
    }
    return rows;
  }
  // Takes a pointer to member, so one helper reads any LONG field, such as attributeId or
  // rightIcon, down the whole list.
  std::vector<LONG> Column(LONG ItemData::*field) const {
    std::vector<LONG> values;
    for (int i = 0; i < list_.ListCount(); ++i) values.push_back(list_.Row(i)->*field);
    return values;
  }

  // Must stay declared before list_, whose constructor takes the form. Members are built in this
  // order and destroyed in reverse.
  ui::Form form_{"frmRule"};
  CAttributesListBox list_{form_, "lstAttributes", false, win::RGB(0, 0, 128)};
};

TEST_F(AttributesListBoxTest, an_effect_of_two_attributes_is_a_section_between_insertion_rows) {
  RuleEditContext context;
  context.Init(LoneRule({display::MoveEffectClass::kClsid}).Get(), 4);
  // Part -1 stands for the rule's global effects; layers count from 0.
  context.PutCurrentRulePart(-1);
  list_.Init(&context);
  using Table = std::vector<std::vector<LONG>>;
  // From top to bottom: insertion row, header, two value rows, separator, insertion row.
  EXPECT_EQ(Rows(), (Table{{4, 0, 16}, {1, 0, 20}, {0, 0, 24}, {0, 0, 24}, {2, 0, 4}, {4, 0, 16}}));
  EXPECT_EQ(list_.Row(1)->label, "Move");
  EXPECT_EQ(list_.Row(2)->label, "X Offset");
  EXPECT_EQ(list_.Row(2)->attributeId, display::MoveEffectClass::kXOffset);
  // The meaning of attributeId depends on the row's kind. Value rows hold their attribute, here 1
  // and 2, and the separator holds -1. The insertion rows hold 0 and 1, which match the positions
  // before and after the only effect.
  EXPECT_EQ(Column(&ItemData::attributeId), (std::vector<LONG>{0, 0, 1, 2, -1, 1}));
  EXPECT_EQ(list_.GetHeight(), 16 + 20 + 24 + 24 + 4 + 16);

  list_.SetCanModifyStructure(false);
  list_.FillList();
  // Insertion rows shrink from 16 to 4 instead of disappearing, so the height falls from 104 to 80
  // while the row indexes stay the same.
  EXPECT_EQ(list_.GetHeight(), 4 + 20 + 48 + 4 + 4);
  list_.ResetContent();
  EXPECT_EQ(list_.ListCount(), 0);
  EXPECT_EQ(list_.Row(0), nullptr);
}

TEST_F(AttributesListBoxTest, effects_pass_the_type_they_make_down_the_list) {
  struct Case {
    LONG input;
    std::vector<CLSID> effects;
    // One entry longer than headerIcons, because an insertion row stands before the first effect
    // and after each one.
    std::vector<LONG> insertionTypes;
    std::vector<LONG> headerIcons;
  };
  // In the first case a line (3) enters, the enclosing polygon makes it a polygon (4) and the
  // offset keeps it so, which gives 3, 4, 4 and no icons. In the second, type 0 after the refusal
  // also makes the next effect refuse, so both headers show icon 3.
  const Case cases[] = {
      {3,
       {display::EnclosingPolygonEffectClass::kClsid, display::OffsetEffectClass::kClsid},
       {3, 4, 4},
       {-1, -1}},
      // Offset takes no points: it and everything below it get nothing.
      {1,
       {display::OffsetEffectClass::kClsid, display::EnclosingPolygonEffectClass::kClsid},
       {1, 0, 0},
       {3, 3}},
  };
  for (const Case& c : cases) {
    auto rule = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
    for (size_t i = 0; i < c.effects.size(); ++i)
      rule.As<IGeometricEffects>()->InsertEffect(
          static_cast<LONG>(i), CreateForTest<IGeometricEffect>(c.effects[i]).Get());
    RuleEditContext context;
    context.Init(rule.Get(), c.input);
    context.PutCurrentRulePart(-1);
    // The same list serves both rounds. Init has to replace the earlier rows, or the second round
    // would collect those of the first as well.
    list_.Init(&context);
    std::vector<LONG> insertionTypes, headerIcons;
    for (int i = 0; i < list_.ListCount(); ++i) {
      const ItemData* row = list_.Row(i);
      // An insertion row carries the geometry type that reaches its position, which is the output
      // of the effect above it or the rule's input at the top.
      if (row->kind == ItemData::kInsertionRow) insertionTypes.push_back(row->inputGeometryType);
      if (row->kind == ItemData::kHeaderRow) headerIcons.push_back(row->leftIcon);
    }
    EXPECT_EQ(insertionTypes, c.insertionTypes) << c.input;
    EXPECT_EQ(headerIcons, c.headerIcons) << c.input;
  }
}

TEST_F(AttributesListBoxTest, a_marker_layer_nests_its_placement_and_warns_when_it_refuses) {
  // The polygon class's marker layer places on points.
  const LONG ruleId = gdb_.AddMarkerRule("Corner");
  RuleEditContext context;
  context.Init(gdb_.RepClass().Get(), Rule(ruleId).Get());
  // Init itself made the first layer current, so this test needs no call of PutCurrentRulePart.
  ASSERT_EQ(context.GetCurrentRulePart(), 0);
  list_.Init(&context);
  using Table = std::vector<std::vector<LONG>>;
  // Level 1 marks the placement nested in the layer. Its header is 16 high instead of 20, it has
  // no value rows here, and each level closes with its own separator.
  EXPECT_EQ(Rows(), (Table{{4, 0, 16},
                           {1, 0, 20},
                           {0, 0, 24},
                           {0, 0, 24},
                           {0, 0, 24},
                           {1, 1, 16},
                           {2, 1, 4},
                           {2, 0, 4}}));
  EXPECT_EQ(list_.Row(1)->label, "Marker layer");
  EXPECT_EQ(list_.Row(1)->leftIcon, -1);
  EXPECT_EQ(list_.Row(5)->label, "On point");
  // The polygon input (4) is refused by the placement, so the warning stands on the nested header
  // and not on the layer's.
  EXPECT_EQ(list_.Row(5)->leftIcon, ItemData::kWarningIcon);
  EXPECT_EQ(list_.Row(5)->inputGeometryType, 4);
  // A placement header opens its menu; the layer's does not.
  EXPECT_EQ(list_.Row(5)->rightIcon, ItemData::kMenuIcon);
  EXPECT_EQ(list_.Row(1)->rightIcon, -1);
}

TEST_F(AttributesListBoxTest, right_icons_show_structure_or_override_states) {
  const LONG ruleId = gdb_.AddMarkerRule("Corner");
  ComPtr<IRepresentationRule> rule = Rule(ruleId);
  rule.As<IGeometricEffects>()->InsertEffect(
      0, CreateForTest<IGeometricEffect>(display::MoveEffectClass::kClsid).Get());
  // The effect is read back from the rule so that the mapping and the override below name the
  // object the rule holds as their owner.
  ComPtr<IGeometricEffect> move;
  rule.As<IGeometricEffects>()->Effect(0, move.ReleaseAndGetAddressOf());
  rule.As<IGraphicAttributeMappings>()->SetMapping(move.As<IGraphicAttributes>().Get(),
                                                   display::MoveEffectClass::kXOffset, "Width");
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  ASSERT_EQ(representation->SetValue(move.As<IGraphicAttributes>().Get(),
                                     display::MoveEffectClass::kYOffset, 5.0),
            S_OK);
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({representation}).Get());
  context.PutCurrentRulePart(-1);
  list_.Init(&context);
  // Insertion, Move header, X Offset (mapped), Y Offset, separator, insertion.
  EXPECT_EQ(Column(&ItemData::rightIcon), (std::vector<LONG>{1, 0, 4, -1, -1, 1}));

  list_.SetCanModifyStructure(false);
  list_.FillList();
  // With the structure fixed it is the other way round: the structure and mapping icons go, and
  // only the overridden Y Offset has an icon.
  EXPECT_EQ(Column(&ItemData::rightIcon), (std::vector<LONG>{-1, -1, -1, 2, -1, -1}));
  auto elsewhere = ComPtr<ForwardingRepresentation>();
  ASSERT_EQ(com::MakeObject(&elsewhere, representation.Get()), S_OK);
  // From here on, overrides that the real representation reports are said to come from source 99.
  elsewhere->source = 99;
  context.Init(editor_.Get(), Selection({elsewhere}).Get());
  list_.FillList();
  EXPECT_EQ(list_.Row(3)->rightIcon, ItemData::kOtherSourceIcon);
}

TEST_F(AttributesListBoxTest, values_are_drawn_by_their_types_or_printed_as_text) {
  auto rule = CreateForTest<IRepresentationRule>(display::RepresentationRuleClass::kClsid);
  ComPtr<AllTypesEffect> allTypes;
  ASSERT_EQ(com::MakeObject(&allTypes), S_OK);
  rule.As<IGeometricEffects>()->InsertEffect(0, allTypes.Get());
  allTypes->SetValue(3, int32_t{1});  // Style: "Bold"
  allTypes->SetValue(4, 72.0);        // Size: one inch
  allTypes->SetValue(AllTypesEffect::kText, "Main");
  RuleEditContext context;
  context.Init(rule.Get(), 4);
  context.PutCurrentRulePart(-1);
  // Set before the list is filled and painted. It makes the stored size of 72 print as 1.
  list_.SetUnits(display::kUnitsInches);
  list_.Init(&context);
  form_.Show();
  // The paint records read below exist only after the pending messages have been handled.
  ui::Pump().DoEvents();

  std::vector<std::string> texts;
  std::vector<win::RECT> frames;
  std::map<std::string, win::RECT> textPlaces;
  std::map<std::string, LONG> textWeights;
  for (const ui::PaintRecord& paint : ui::Records().paints) {
    // The records cover other windows too, such as the form, so only the list's own painting is
    // kept.
    if (paint.window != list_.hWnd()) continue;
    for (const win::DrawCall& call : paint.calls) {
      if (call.name == "DrawText") texts.push_back(call.text);
      // A text drawn more than once keeps only its last rectangle here, while texts keeps every
      // call.
      if (call.name == "DrawText") textPlaces[call.text] = call.rect;
      // A call without font gives 0, which cannot pass for the normal weight of 400.
      if (call.name == "DrawText") textWeights[call.text] = call.font ? call.font->lfWeight : 0;
      if (call.name == "FrameRect") frames.push_back(call.rect);
    }
  }
  const auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("Style:"));
  EXPECT_TRUE(has("Bold"));  // the value list's text, by the combo
  EXPECT_TRUE(has("1"));     // the size in inches, by the edit box
  EXPECT_TRUE(has("Main"));
  // Both controls lend their text to the painting but must not appear on the form themselves.
  EXPECT_FALSE(list_.ValueCombo().Visible());
  EXPECT_FALSE(list_.PrintEdit().Visible());
  // The rows below a header draw their labels in the normal weight their value zone was
  // measured in, not in the header's bold.
  EXPECT_EQ(textWeights["Style:"], 400);
  // A label that was never drawn gives 0 through operator[], so it fails here as well.
  EXPECT_EQ(textWeights["Size:"], 400);
  // Each value row knows where its value went.
  for (int i = 0; i < list_.ListCount(); ++i) {
    const ItemData* row = list_.Row(i);
    if (row->kind != ItemData::kValueRow) continue;
    EXPECT_GT(row->valueZone.right, row->valueZone.left) << row->label;
    EXPECT_EQ(row->valueZone.bottom - row->valueZone.top, 24) << row->label;
    // A value its type declined to draw is printed inside its zone.
    for (const auto& [label, text] :
         {std::pair<std::string, std::string>{"Style", "Bold"}, {"Size", "1"}}) {
      // The row's label has no colon; the colon is added in drawing, so the text to look for above
      // was "Style:".
      if (row->label != label) continue;
      const win::RECT place = textPlaces[text];
      EXPECT_GE(place.left, row->valueZone.left) << label;
      EXPECT_LE(place.right, row->valueZone.right) << label;
      EXPECT_GE(place.top, row->valueZone.top) << label;
      EXPECT_LE(place.bottom, row->valueZone.bottom) << label;
    }
    if (row->label == "Colour") {
      // The colour type framed its swatch inside the zone.
      const win::RECT swatch{row->valueZone.left + 2, row->valueZone.top + 2,
                             row->valueZone.right - 2, row->valueZone.bottom - 2};
      // The frame lies 2 pixels inside the zone on each side, so a zone 24 high gives a frame 20
      // high.
      EXPECT_NE(std::find(frames.begin(), frames.end(), swatch), frames.end());
    }
  }
}

TEST_F(AttributesListBoxTest, an_override_icon_under_the_mouse_is_highlighted_until_it_leaves) {
  const LONG ruleId = gdb_.AddMarkerRule("Corner");
  ComPtr<IRepresentation> representation = NewRepresentation(0, 0, ruleId);
  ASSERT_EQ(representation->SetValue(gdb_.FirstLayerOf(ruleId).Get(), MarkerLayerClass::kSize, 5.0),
            S_OK);
  RuleEditContext context;
  context.Init(editor_.Get(), Selection({representation}).Get());
  // Override icons show only while the structure cannot be modified, so this must precede the
  // filling.
  list_.SetCanModifyStructure(false);
  list_.Init(&context);
  form_.Show();
  ui::Pump().DoEvents();
  // Insertion, layer header, Marker, Size (overridden), ...
  ASSERT_EQ(list_.Row(3)->rightIcon, ItemData::kOverriddenIcon);
  const win::RECT row = list_.ItemRect(3);
  // The icon is 16 by 16, ends 3 pixels before the row's right edge and is centred vertically. A
  // row from 48 to 72 has its middle at 60 and its icon from 52 to 68.
  const win::RECT icon{row.right - 3 - 16, (row.top + row.bottom) / 2 - 8, row.right - 3,
                       (row.top + row.bottom) / 2 + 8};
  const auto moveTo = [&](ui::Control& over, LONG x, LONG y) {
    over.UserMouseMove(0, 0, x * win::TwipsPerPixelX(), y * win::TwipsPerPixelY());
  };
  // Counts the records so far that match the icon's rectangle exactly. They are never cleared
  // between the steps, so the expected numbers add up, and a repaint of a larger area does not
  // count.
  const auto repainted = [&] {
    return std::count_if(ui::Records().invalidations.begin(), ui::Records().invalidations.end(),
                         [&](const ui::InvalidationRecord& record) {
                           return record.window == list_.hWnd() && record.rect == icon;
                         });
  };
  moveTo(list_, icon.left + 8, icon.top + 8);
  // Entering the icon adds no such record; only leaving it does.
  EXPECT_EQ(repainted(), 0);
  moveTo(form_, 280, 390);  // off the list: the highlight goes
  EXPECT_EQ(repainted(), 1);
  moveTo(list_, icon.left + 8, icon.top + 8);
  moveTo(list_, 10, icon.top + 8);  // off the icon, still on the list
  EXPECT_EQ(repainted(), 2);
  moveTo(form_, 280, 390);
  // The highlight had already gone when the mouse left the icon, so leaving the list adds nothing.
  EXPECT_EQ(repainted(), 2);

  list_.SetReadOnly(true);
  moveTo(list_, icon.left + 8, icon.top + 8);
  moveTo(form_, 280, 390);
  // A read-only list highlights nothing, so there is nothing to repaint when the mouse leaves.
  EXPECT_EQ(repainted(), 2);
  // Moving the mouse leaves the pointer alone; it changes only in OnSetCursor.
  EXPECT_EQ(list_.MousePointer(), ui::vbDefault);
  list_.OnSetCursor();
  EXPECT_EQ(list_.MousePointer(), ui::vbArrow);
}

}  // namespace
}  // namespace representation::testing::attributes_list_box_test
