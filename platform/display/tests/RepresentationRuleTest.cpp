// Representation rules: layers, effects, placements and patterns, graphic attributes and their
// types, the effect and placement categories, and drawing on a drawing display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/FailureInjection.h"
#include "display/DrawingDisplay.h"
#include "display/GeometricEffects.h"
#include "display/RepresentationCategories.h"
#include "display/RepresentationRule.h"
#include "display/RgbColor.h"
#include "display/SymbolLayers.h"
#include "geometry/Codes.h"
#include "win/Clock.h"

namespace {

template <class Class, class I>
com::ComPtr<I> Make() {
  com::ComPtr<Class> made;
  EXPECT_EQ(com::MakeObject(&made), S_OK);
  return com::ComPtr<I>(static_cast<I*>(made.Get()));
}

com::ComPtr<IRepresentationRule> NewRule() {
  return Make<display::RepresentationRuleClass, IRepresentationRule>();
}

// Returns the layers in drawing order as plain pointers, which suits comparison by identity. They
// are valid only while the rule still holds those layers.
std::vector<IBasicSymbol*> LayersOf(IRepresentationRule* rule) {
  LONG count = 0;
  EXPECT_EQ(rule->LayerCount(&count), S_OK);
  std::vector<IBasicSymbol*> layers;
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<IBasicSymbol> layer;
    EXPECT_EQ(rule->Layer(i, layer.ReleaseAndGetAddressOf()), S_OK);
    layers.push_back(layer.Get());  // the rule keeps it alive
  }
  return layers;
}

// Builds a polyline from the points in the order given. Here the objects do come from the
// registry, by the class ids of the geometry library, so those classes must be registered.
com::ComPtr<IGeometry> Line(std::vector<std::pair<double, double>> points) {
  com::ComPtr<IPointCollection> line;
  EXPECT_EQ(com::CreateObject(geometry::kClsidPolyline, &line), S_OK);
  for (const auto& [x, y] : points) {
    com::ComPtr<IPoint> point;
    EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
    point->PutCoords(x, y);
    line->AddPoint(point.Get());
  }
  return line.As<IGeometry>();
}

class RepresentationRuleTest : public ::testing::Test {
 protected:
  // Armed failures outlast the objects of a test. Clearing them here also covers a test that an
  // ASSERT has ended early.
  void TearDown() override { com::testing::ClearFailures(); }
};

TEST_F(RepresentationRuleTest, put_layer_appends_past_the_end_and_moves_a_layer_it_holds) {
  const auto rule = NewRule();
  const auto a = Make<display::FillLayerClass, IBasicSymbol>();
  const auto b = Make<display::StrokeLayerClass, IBasicSymbol>();
  const auto c = Make<display::MarkerLayerClass, IBasicSymbol>();
  ASSERT_EQ(rule->InsertLayer(0, a.Get()), S_OK);
  ASSERT_EQ(rule->InsertLayer(1, b.Get()), S_OK);

  // 2147483647 is the largest 32-bit position. It is taken as "at the end", so c lands at index 2,
  // and code that adds one to the position before limiting it would overflow.
  ASSERT_EQ(rule->InsertLayer(2147483647, c.Get()), S_OK);
  EXPECT_EQ(LayersOf(rule.Get()), (std::vector<IBasicSymbol*>{a.Get(), b.Get(), c.Get()}));
  // The rule already holds b at index 1, so this moves it to 0 and the count stays 3. Inserting
  // without taking the old entry out would list b twice.
  ASSERT_EQ(rule->InsertLayer(0, b.Get()), S_OK);
  EXPECT_EQ(LayersOf(rule.Get()), (std::vector<IBasicSymbol*>{b.Get(), a.Get(), c.Get()}));
  // Index 1 is now a, because the move shifted it there, and the list goes from b, a, c to b, c.
  ASSERT_EQ(rule->RemoveLayer(1), S_OK);
  EXPECT_EQ(LayersOf(rule.Get()), (std::vector<IBasicSymbol*>{b.Get(), c.Get()}));

  // With two layers left, 2 is one past the last. Removal refuses that position, although
  // insertion accepts it.
  EXPECT_EQ(rule->RemoveLayer(2), E_INVALIDARG);
  EXPECT_EQ(rule->InsertLayer(-1, a.Get()), E_INVALIDARG);
  EXPECT_EQ(rule->InsertLayer(0, nullptr), E_POINTER);
}

TEST_F(RepresentationRuleTest, refused_effect_insert_and_placement_set_change_nothing) {
  const auto rule = NewRule();
  const auto marker = Make<display::MarkerLayerClass, IBasicSymbol>();
  ASSERT_EQ(rule->InsertLayer(0, marker.Get()), S_OK);
  const auto effects = rule.As<IGeometricEffects>();
  const auto layer = marker.As<IBasicMarkerSymbol>();
  com::ComPtr<IMarkerPlacement> before;
  ASSERT_EQ(layer->MarkerPlacement(before.ReleaseAndGetAddressOf()), S_OK);

  // Each entry refuses one call. The calls are refused with valid arguments, so only the armed
  // failure can be the cause.
  com::testing::FailCall("IGeometricEffects.InsertEffect", E_ACCESSDENIED);
  com::testing::FailCall("IBasicMarkerSymbol.SetMarkerPlacement", E_ACCESSDENIED);
  const auto move = Make<display::MoveEffectClass, IGeometricEffect>();
  const auto along = Make<display::AlongLinePlacementClass, IMarkerPlacement>();
  EXPECT_EQ(effects->InsertEffect(0, move.Get()), E_ACCESSDENIED);
  EXPECT_EQ(layer->SetMarkerPlacement(along.Get()), E_ACCESSDENIED);

  // The count starts at -1 so that the 0 below must have been written by the call.
  LONG count = -1;
  EXPECT_EQ(effects->EffectCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  com::ComPtr<IMarkerPlacement> after;
  ASSERT_EQ(layer->MarkerPlacement(after.ReleaseAndGetAddressOf()), S_OK);
  // Compared by pointer: the layer must still hold the very placement it had before the refused
  // set, not an equal new one.
  EXPECT_EQ(after.Get(), before.Get());

  // Once the failures are spent the same calls go through.
  EXPECT_EQ(effects->InsertEffect(0, move.Get()), S_OK);
  EXPECT_EQ(layer->SetMarkerPlacement(along.Get()), S_OK);
}

TEST_F(RepresentationRuleTest, effects_chain_their_output_types) {
  const auto rule = NewRule();
  const auto effects = rule.As<IGeometricEffects>();
  // Order matters here: the output type of the effect at 0 is the input type of the effect at 1.
  ASSERT_EQ(effects->InsertEffect(0, Make<display::OffsetEffectClass, IGeometricEffect>().Get()),
            S_OK);
  ASSERT_EQ(effects->InsertEffect(
                1, Make<display::EnclosingPolygonEffectClass, IGeometricEffect>().Get()),
            S_OK);
  // Two effects are held, so 3 leaves a gap and is refused. Effects differ from layers in this, as
  // a layer position past the end is pulled back to the end.
  EXPECT_EQ(effects->InsertEffect(3, Make<display::MoveEffectClass, IGeometricEffect>().Get()),
            E_INVALIDARG);
  // The rule is asked as if it were a single effect, and its answer is that of the whole chain.
  const auto chain = rule.As<IGeometricEffect>();
  struct Case {
    LONG input;
    LONG output;
  };
  // Input 3 passes the offset as 3 and leaves the enclosing polygon as 4, while input 4 stays 4
  // through both. For inputs 1 and 2 the chain answers 0, which must not be turned into a type by
  // the second effect.
  for (const Case& c : {Case{1, 0}, Case{3, 4}, Case{4, 4}, Case{2, 0}}) {
    LONG output = -1;
    ASSERT_EQ(chain->OutputType(c.input, &output), S_OK);
    EXPECT_EQ(output, c.output) << "input " << c.input;
  }
}

TEST_F(RepresentationRuleTest, categories_list_effects_by_output_and_placements_by_input) {
  ASSERT_EQ(display::RegisterRepresentationCategories(), S_OK);
  ASSERT_EQ(display::RegisterRepresentationCategories(), S_OK);  // again: nothing doubles
  const std::vector<CLSID> effects = com::ClassesOfCategory(display::CATID_GeometricEffects);
  // The exact count, taken after two registrations, is what shows that the second one added no
  // duplicates.
  ASSERT_EQ(effects.size(), 4u);
  // The list is used by position here and for the placements below, so the order of registration
  // is part of what this test fixes. A new class put in front would break it.
  EXPECT_EQ(effects[1], display::OffsetEffectClass::kClsid);
  com::ComPtr<IGeometricEffect> offset;
  ASSERT_EQ(com::CreateObject(effects[1], &offset), S_OK);
  com::Bstr name;
  ASSERT_EQ(offset.As<IGraphicAttributes>()->ClassName(&name), S_OK);
  EXPECT_EQ(name.str(), "Offset");
  // The starting value -1 is no result the test expects, so an output that was not written fails
  // the comparison.
  LONG outputs[3] = {-1, -1, -1};
  offset->OutputType(1, &outputs[0]);
  offset->OutputType(3, &outputs[1]);
  offset->OutputType(4, &outputs[2]);
  EXPECT_EQ(outputs[0], 0);
  EXPECT_EQ(outputs[1], 3);
  EXPECT_EQ(outputs[2], 4);

  const std::vector<CLSID> placements = com::ClassesOfCategory(display::CATID_MarkerPlacements);
  ASSERT_EQ(placements.size(), 3u);
  com::ComPtr<IMarkerPlacement> onPoint;
  ASSERT_EQ(com::CreateObject(placements[0], &onPoint), S_OK);
  // The first placement takes input 1 and must refuse 3 and 4. `accepts` is reset on each turn, so
  // an answer from the previous input cannot carry over.
  for (LONG input : {1, 3, 4}) {
    VARIANT_BOOL accepts = VARIANT_FALSE;
    ASSERT_EQ(onPoint->AcceptGeometryType(input, &accepts), S_OK);
    EXPECT_EQ(accepts, input == 1 ? VARIANT_TRUE : VARIANT_FALSE) << "input " << input;
  }
}

TEST_F(RepresentationRuleTest, attribute_types_convert_texts_both_ways_or_refuse) {
  const auto marker = Make<display::MarkerLayerClass, IGraphicAttributes>();
  const auto gradient = Make<display::GradientPatternClass, IGraphicAttributes>();
  // `owner` is a borrowed pointer: the two objects above must outlive the table. `backAs` is the
  // text expected after storing, which can differ from the input, as " 3 " comes back as "3".
  struct Case {
    IGraphicAttributes* owner;
    LONG id;
    const char* text;
    bool converts;
    const char* backAs;
  };
  // The rows mark the edges of each type. "3,5" fails because a comma is no decimal sign, 256 is
  // one above the largest colour part, and "7.5" fails because intervals are whole numbers. The
  // marker attribute takes no text at all, not even its own name.
  const Case cases[] = {
      {marker.Get(), display::MarkerLayerClass::kSize, "12.5", true, "12.5"},
      {marker.Get(), display::MarkerLayerClass::kSize, " 3 ", true, "3"},
      {marker.Get(), display::MarkerLayerClass::kSize, "3,5", false, ""},
      {marker.Get(), display::MarkerLayerClass::kSize, "", false, ""},
      {marker.Get(), display::MarkerLayerClass::kColor, "255, 0, 10", true, "255, 0, 10"},
      {marker.Get(), display::MarkerLayerClass::kColor, "256, 0, 0", false, ""},
      {marker.Get(), display::MarkerLayerClass::kMarker, "Marker", false, ""},
      {gradient.Get(), display::GradientPatternClass::kIntervals, "7", true, "7"},
      {gradient.Get(), display::GradientPatternClass::kIntervals, "7.5", false, ""},
  };
  for (const Case& c : cases) {
    com::ComPtr<IGraphicAttributeType> type;
    ASSERT_EQ(c.owner->Type(c.id, type.ReleaseAndGetAddressOf()), S_OK);
    // 99 is a value none of the texts produces, so a refused conversion that still wrote to the
    // output would be noticed.
    com::Variant value(int32_t{99});
    const HRESULT hr = type->StringToValue(com::Bstr(c.text), &value);
    EXPECT_EQ(SUCCEEDED(hr), c.converts) << c.text;
    if (!c.converts) {
      EXPECT_EQ(value, com::Variant(int32_t{99})) << c.text;  // left as it was
      continue;
    }
    // The way back goes through the owner: the converted value is stored, read again and only then
    // turned into text. This also checks that the owner accepts what its own type object produces.
    ASSERT_EQ(c.owner->SetValue(c.id, value), S_OK) << c.text;
    com::Variant stored;
    ASSERT_EQ(c.owner->Value(c.id, &stored), S_OK);
    com::Bstr text;
    ASSERT_EQ(type->ValueToString(stored, &text), S_OK);
    EXPECT_EQ(text.str(), c.backAs);
  }
}

TEST_F(RepresentationRuleTest, type_objects_offer_units_and_value_lists_by_kind) {
  const auto stroke = Make<display::SolidStrokeClass, IGraphicAttributes>();
  com::ComPtr<IGraphicAttributeType> width;
  ASSERT_EQ(stroke->Type(display::SolidStrokeClass::kWidth, width.ReleaseAndGetAddressOf()), S_OK);
  // Units are an optional interface of the type object. As gives a null pointer where it is not
  // offered, and that is how the checks below tell a width from a colour.
  const auto units = width.As<IGraphicAttributeUnits>();
  ASSERT_TRUE(units);
  com::Variant inches;
  // The stored unit is the point, 72 to an inch: 36 / 72 = 0.5.
  ASSERT_EQ(units->ToUnits(com::Variant(36.0), display::kUnitsInches, &inches), S_OK);
  EXPECT_DOUBLE_EQ(inches.dblVal, 0.5);
  com::Variant points;
  // The other direction: 25.4 millimetres are one inch, so 72 points.
  ASSERT_EQ(units->FromUnits(com::Variant(25.4), display::kUnitsMillimeters, &points), S_OK);
  EXPECT_DOUBLE_EQ(points.dblVal, 72.0);
  EXPECT_FALSE(width.As<IGraphicAttributeValueList>());

  com::ComPtr<IGraphicAttributeType> color;
  ASSERT_EQ(stroke->Type(display::SolidStrokeClass::kColor, color.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(color.As<IGraphicAttributeUnits>());
  LONG code = -1;
  ASSERT_EQ(color->Type(&code), S_OK);
  EXPECT_EQ(code, display::kAttributeColor);
  // A colour value must be a colour object.
  EXPECT_EQ(stroke->SetValue(display::SolidStrokeClass::kColor, com::Variant(3.0)),
            DISP_E_TYPEMISMATCH);
}

TEST_F(RepresentationRuleTest, a_type_that_declines_to_draw_records_nothing) {
  const win::HDC dc = win::CreateCompatibleDC(0);
  const auto stroke = Make<display::SolidStrokeClass, IGraphicAttributes>();
  const win::RECT zone{0, 0, 60, 16};
  // The two attributes stand for the two answers: a width declines to draw itself, a colour draws.
  for (LONG id : {display::SolidStrokeClass::kWidth, display::SolidStrokeClass::kColor}) {
    com::ComPtr<IGraphicAttributeType> type;
    ASSERT_EQ(stroke->Type(id, type.ReleaseAndGetAddressOf()), S_OK);
    com::Variant value;
    ASSERT_EQ(stroke->Value(id, &value), S_OK);
    // Cleared after the value is fetched and before each draw, so the calls counted below belong
    // to this DrawValue alone.
    win::ClearRecordedCalls(dc);
    VARIANT_BOOL drawn = VARIANT_TRUE;
    // Declining is not an error. The call returns S_OK in both cases, and `drawn` alone tells the
    // caller whether anything was put on the device.
    ASSERT_EQ(type->DrawValue(dc, zone, VARIANT_FALSE, value, &drawn), S_OK);
    const bool isColor = id == display::SolidStrokeClass::kColor;
    EXPECT_EQ(drawn, isColor ? VARIANT_TRUE : VARIANT_FALSE);
    // The flag and the recording have to agree: a type that reports false after drawing part of
    // the value would leave marks under whatever the caller draws instead.
    EXPECT_EQ(win::RecordedCalls(dc).empty(), !isColor);
  }
  win::DeleteDC(dc);
}

TEST_F(RepresentationRuleTest, a_clone_holds_copies_of_layers_effects_and_mappings) {
  const auto rule = NewRule();
  const auto stroke = Make<display::StrokeLayerClass, IBasicSymbol>();
  ASSERT_EQ(rule->InsertLayer(0, stroke.Get()), S_OK);
  // A mapping is keyed by the object that owns the attribute, here the stroke inside the layer, so
  // that exact stroke has to be fetched before it can be mapped.
  com::ComPtr<IStroke> held;
  ASSERT_EQ(stroke.As<IBasicLineSymbol>()->Stroke(held.ReleaseAndGetAddressOf()), S_OK);
  const auto mappings = rule.As<IGraphicAttributeMappings>();
  ASSERT_EQ(mappings->SetMapping(held.As<IGraphicAttributes>().Get(),
                                 display::SolidStrokeClass::kWidth, com::Bstr("WIDTH")),
            S_OK);
  // An owner that is no part of the rule is refused.
  EXPECT_EQ(mappings->SetMapping(Make<display::SolidStrokeClass, IGraphicAttributes>().Get(), 1,
                                 com::Bstr("X")),
            E_INVALIDARG);

  com::ComPtr<IClone> copy;
  ASSERT_EQ(rule.As<IClone>()->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  const auto cloned = copy.As<IRepresentationRule>();
  VARIANT_BOOL equal = VARIANT_FALSE;
  // Equality goes by content, including the mapping, while the layer pointers are required to
  // differ just below.
  ASSERT_EQ(rule.As<IClone>()->IsEqual(copy.Get(), &equal), S_OK);
  EXPECT_EQ(equal, VARIANT_TRUE);
  const auto clonedLayers = LayersOf(cloned.Get());
  ASSERT_EQ(clonedLayers.size(), 1u);
  EXPECT_NE(clonedLayers[0], stroke.Get());

  // The clone's mapping names the clone's own stroke.
  const auto clonedMappings = cloned.As<IGraphicAttributeMappings>();
  // The mappings are read with a cursor kept in the rule, so it is set back to the start before
  // reading.
  ASSERT_EQ(clonedMappings->Reset(), S_OK);
  com::Bstr field;
  LONG id = 0;
  com::ComPtr<IGraphicAttributes> owner;
  ASSERT_EQ(clonedMappings->Next(&field, &id, owner.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(field.str(), "WIDTH");
  EXPECT_EQ(id, display::SolidStrokeClass::kWidth);
  com::ComPtr<IStroke> clonedStroke;
  com::ComPtr<IBasicSymbol> clonedLayer(clonedLayers[0]);
  clonedLayer.As<IBasicLineSymbol>()->Stroke(clonedStroke.ReleaseAndGetAddressOf());
  // The owner must be the stroke inside the cloned layer. If the clone had kept the original's
  // stroke as owner, the field would drive an object that the clone does not draw.
  EXPECT_TRUE(com::IsSameObject(owner.Get(), clonedStroke.Get()));
  // S_FALSE after one entry shows that the single mapping was copied once.
  EXPECT_EQ(clonedMappings->Next(&field, &id, owner.ReleaseAndGetAddressOf()), S_FALSE);

  // An empty field name removes the mapping.
  ASSERT_EQ(mappings->SetMapping(held.As<IGraphicAttributes>().Get(),
                                 display::SolidStrokeClass::kWidth, com::Bstr("")),
            S_OK);
  mappings->Reset();
  EXPECT_EQ(mappings->Next(&field, &id, owner.ReleaseAndGetAddressOf()), S_FALSE);
}

// The drawing display puts the anchor at the rectangle's centre, y down as on the device, a map
// unit a point at scale 1, and divides distances and sizes by the scale (a preview drawn large
// to be reduced passes 0.25).
TEST_F(RepresentationRuleTest, the_drawing_display_draws_large_at_a_small_scale) {
  const win::HDC dc = win::CreateCompatibleDC(0);
  com::ComPtr<IDrawingDisplay> display;
  ASSERT_EQ(com::CreateObject(display::DrawingDisplay::kClsid, &display), S_OK);
  com::ComPtr<IPoint> anchor;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &anchor), S_OK);
  anchor->PutCoords(0, 0);
  // The centre of the 200 x 100 rectangle is (100, 50). At scale 1 the point (10, -5) lands on
  // (110, 45) and 8 points are 8 pixels. At 0.25 the distances grow fourfold, giving (140, 30) and
  // 32 pixels. The centre itself does not move.
  for (const double scale : {1.0, 0.25}) {
    SCOPED_TRACE(scale);
    ASSERT_EQ(display->StartDrawing(1, scale, 72, 0, anchor.Get(), {0, 0, 200, 100}, dc), S_OK);
    win::POINT pixel;
    ASSERT_EQ(display->ToDevice(10, -5, &pixel), S_OK);
    EXPECT_EQ(pixel.x, std::lround(100 + 10 / scale));
    EXPECT_EQ(pixel.y, std::lround(50 - 5 / scale));
    double size = 0;
    ASSERT_EQ(display->PointsToPixels(8, &size), S_OK);
    EXPECT_DOUBLE_EQ(size, 8 / scale);
    // The same display is started again on the next turn, so each drawing is finished first.
    display->FinishDrawing();
  }
  win::DeleteDC(dc);
}

// Draws the rule's layers for a line onto a new memory device context, as a preview does.
std::vector<win::DrawCall> DrawSeeded(IRepresentationRule* rule, IGeometry* line) {
  const win::HDC dc = win::CreateCompatibleDC(0);
  com::ComPtr<IDrawingDisplay> display;
  EXPECT_EQ(com::CreateObject(display::DrawingDisplay::kClsid, &display), S_OK);
  com::ComPtr<IPoint> anchor;
  EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &anchor), S_OK);
  anchor->PutCoords(0, 0);
  EXPECT_EQ(display->StartDrawing(1, 1.0, 72, 0, anchor.Get(), {0, 0, 200, 100}, dc), S_OK);
  // Seeding comes directly before Draw, so every call of this helper begins at the same point of
  // the random sequence. Seeding once outside would give the second drawing different numbers.
  win::Srand(0);
  EXPECT_EQ(rule->Draw(-1, line, display.Get()), S_OK);
  display->FinishDrawing();
  // The calls are taken out before the device context they were recorded on is deleted.
  std::vector<win::DrawCall> calls = win::RecordedCalls(dc);
  win::DeleteDC(dc);
  return calls;
}

TEST_F(RepresentationRuleTest, a_rule_with_a_random_effect_draws_the_same_after_seeding) {
  const auto rule = NewRule();
  const auto stroke = Make<display::StrokeLayerClass, IBasicSymbol>();
  ASSERT_EQ(rule->InsertLayer(0, stroke.Get()), S_OK);
  const auto marker = Make<display::MarkerLayerClass, IBasicSymbol>();
  ASSERT_EQ(marker.As<IBasicMarkerSymbol>()->SetMarkerPlacement(
                Make<display::AlongLinePlacementClass, IMarkerPlacement>().Get()),
            S_OK);
  // The marker layer goes in at 1, behind the stroke, and the order of the recorded calls below
  // depends on that.
  ASSERT_EQ(rule->InsertLayer(1, marker.Get()), S_OK);
  const auto randomize = Make<display::RandomizeEffectClass, IGeometricEffect>();
  ASSERT_EQ(randomize.As<IGraphicAttributes>()->SetValue(display::RandomizeEffectClass::kWidth,
                                                         com::Variant(10.0)),
            S_OK);
  // The effect is added to the rule and not to one layer.
  ASSERT_EQ(rule.As<IGeometricEffects>()->InsertEffect(0, randomize.Get()), S_OK);
  // With the anchor at 0,0 in the middle of a 200 pixel wide rectangle, this line runs from pixel
  // 50 to 150 before it is randomized.
  const auto line = Line({{-50, 0}, {0, 0}, {50, 0}});

  const std::vector<win::DrawCall> first = DrawSeeded(rule.Get(), line.Get());
  const std::vector<win::DrawCall> second = DrawSeeded(rule.Get(), line.Get());
  ASSERT_FALSE(first.empty());
  // The sizes must match before the loop, because `second` is read with the indexes of `first`.
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].name, second[i].name);
    EXPECT_EQ(first[i].rect, second[i].rect) << i;
  }
  // The stroke's path comes first (layer 0), then the markers along the line: about 100 pixels
  // long, a marker every 20 from its start.
  size_t rectangles = 0;
  // The comparison counts as 1 or 0, so this sums the markers, each of which is recorded as one
  // rectangle.
  for (const win::DrawCall& call : first) rectangles += call.name == "Rectangle";
  // A straight line of 100 pixels would take markers at 0, 20, 40, 60, 80 and perhaps 100. The
  // bound is 5 and not an exact count because the randomized line has a slightly different length.
  EXPECT_GE(rectangles, 5u);
  EXPECT_EQ(first.front().name, "LineTo");

  // Another seed moves the vertices.
  win::Srand(1);
  std::vector<win::DrawCall> other;
  {
    // The drawing is written out here because DrawSeeded would set the seed back to 0.
    const win::HDC dc = win::CreateCompatibleDC(0);
    com::ComPtr<IDrawingDisplay> display;
    ASSERT_EQ(com::CreateObject(display::DrawingDisplay::kClsid, &display), S_OK);
    com::ComPtr<IPoint> anchor;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &anchor), S_OK);
    ASSERT_EQ(display->StartDrawing(1, 1.0, 72, 0, anchor.Get(), {0, 0, 200, 100}, dc), S_OK);
    // Layer 0 alone is enough: its first call is the stroke's first segment, the same call that
    // leads the list in `first`.
    ASSERT_EQ(rule->Draw(0, line.Get(), display.Get()), S_OK);
    other = win::RecordedCalls(dc);
    win::DeleteDC(dc);
  }
  ASSERT_FALSE(other.empty());
  EXPECT_NE(other.front().rect, first.front().rect);
}

}  // namespace
