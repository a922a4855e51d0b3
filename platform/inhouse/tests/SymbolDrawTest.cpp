/*
 * Checks drawing of symbols into a memory device context by reading back what was recorded for it.
 * Each test makes its symbols, draws, and compares symbol classes, points and options in call
 * order. The records are looked up by device context, so a test clears them before it deletes the
 * context.
 */
#include <gtest/gtest.h>

#include "display/Layered.h"
#include "display/SimpleSymbols.h"
#include "display/SymbolDrawing.h"
#include "display/Texts.h"
#include "display/View.h"
#include "geometry/Codes.h"
#include "glimra/SymbolDraw.h"

namespace glimra {
namespace {

TEST(SymbolDrawTest, a_layered_symbol_draws_its_visible_layers) {
  com::ComPtr<display::LayeredLineSymbolClass> layered;
  com::ComPtr<display::SimpleLineSymbolClass> top, bottom;
  ASSERT_EQ(com::MakeObject(&layered), S_OK);
  ASSERT_EQ(com::MakeObject(&top), S_OK);
  ASSERT_EQ(com::MakeObject(&bottom), S_OK);
  // Casting by way of SimpleLineSymbol fixes the base through which the ILineSymbol pointer is
  // reached.
  layered->AddLayer(static_cast<ILineSymbol*>(static_cast<SimpleLineSymbol*>(bottom.Get())));
  layered->AddLayer(static_cast<ILineSymbol*>(static_cast<SimpleLineSymbol*>(top.Get())));
  // One hidden layer out of two must leave exactly one recorded draw. Both layers are of the same
  // class, so the checks rest on the count and not on which layer was drawn.
  layered->SetLayerVisible(1, VARIANT_FALSE);

  const win::HDC dc = win::CreateCompatibleDC(0);
  const win::RECT rect{0, 0, 40, 20};
  ASSERT_EQ(DrawSymbol(static_cast<LayeredLineSymbol*>(layered.Get()), dc, rect, 1, nullptr), S_OK);
  const auto& draws = display::RecordedSymbolDraws(dc);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].symbolClass, display::SimpleLineSymbolClass::kClsid);
  EXPECT_EQ(draws[0].rect.right, 40);
  EXPECT_EQ(DrawSymbol(nullptr, dc, rect, 0, nullptr), E_POINTER);
  display::ClearRecordedSymbolDraws(dc);
  ClearRecordedDrawOptions(dc);
  win::DeleteDC(dc);
}

TEST(SymbolDrawTest, line_samples_run_straight_or_jagged_across_the_rectangle) {
  com::ComPtr<display::SimpleLineSymbolClass> line;
  ASSERT_EQ(com::MakeObject(&line), S_OK);
  IUnknown* symbol = static_cast<SimpleLineSymbol*>(line.Get());
  const win::HDC dc = win::CreateCompatibleDC(0);
  ASSERT_EQ(DrawStraightLineSymbol(symbol, dc, {0, 0, 30, 10}, 5, nullptr), S_OK);
  ASSERT_EQ(DrawJaggedLineSymbol(symbol, dc, {0, 0, 30, 10}, 1, nullptr), S_OK);
  // The fourth argument of each call is recorded as given, straight line first and jagged line
  // second.
  EXPECT_EQ(RecordedDrawOptions(dc), (std::vector<int32_t>{5, 1}));
  const auto& draws = display::RecordedSymbolDraws(dc);
  ASSERT_EQ(draws.size(), 2u);
  // Turns the points into pairs, which compare with == and print readably when a check fails.
  const auto xy = [](const std::vector<win::POINT>& points) {
    std::vector<std::pair<int, int>> pairs;
    for (const win::POINT& point : points) pairs.emplace_back(point.x, point.y);
    return pairs;
  };
  // The straight sample runs at half the height: for a rectangle from 0 to 10, y is 5 at both
  // ends.
  EXPECT_EQ(xy(draws[0].points), (std::vector<std::pair<int, int>>{{0, 5}, {30, 5}}));
  // The jagged sample splits the width of 30 into three steps of 10 and alternates between the
  // bottom edge, y 10, and the top edge, y 0.
  EXPECT_EQ(xy(draws[1].points),
            (std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {20, 10}, {30, 0}}));
  display::ClearRecordedSymbolDraws(dc);
  ClearRecordedDrawOptions(dc);
  win::DeleteDC(dc);
}

TEST(SymbolDrawTest, a_text_symbol_is_drawn_at_the_pixel_whatever_the_map_units) {
  com::ComPtr<display::TextSymbolClass> text;
  ASSERT_EQ(com::MakeObject(&text), S_OK);
  text->SetText(com::Bstr("Ab"));
  IUnknown* symbol = static_cast<ITextSymbol*>(text.Get());
  // The frame shows map units 1000 to 1200 across 200 pixels, upside down as maps are.
  com::ComPtr<display::DisplayTransformation> transformation;
  ASSERT_EQ(com::MakeObject(&transformation), S_OK);
  com::ComPtr<IEnvelope> bounds;
  ASSERT_EQ(com::CreateObject(geometry::kClsidEnvelope, &bounds), S_OK);
  bounds->PutCoords(1000, 500, 1200, 600);
  transformation->SetDeviceFrame({0, 0, 200, 100});
  transformation->SetVisibleBounds(bounds.Get());

  const win::HDC dc = win::CreateCompatibleDC(0);
  // In this frame pixel (70, 30) stands for map point (1070, 570): one unit per pixel, with y
  // counted down from 600. The record must still show 70 and 30, so map coordinates must not leak
  // into the result.
  ASSERT_EQ(DrawTextSymbol(symbol, dc, 70, 30, transformation.Get()), S_OK);
  // Without a transformation the coordinates are taken as pixels directly.
  ASSERT_EQ(DrawTextSymbol(symbol, dc, 5, 6, nullptr), S_OK);
  const auto& draws = display::RecordedSymbolDraws(dc);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].symbolClass, display::TextSymbolClass::kClsid);
  ASSERT_EQ(draws[0].points.size(), 1u);
  EXPECT_EQ(draws[0].points[0].x, 70);
  EXPECT_EQ(draws[0].points[0].y, 30);
  EXPECT_EQ(draws[1].points[0].x, 5);
  EXPECT_EQ(win::RecordedCalls(dc)[0].text, "Ab");

  com::ComPtr<display::SimpleLineSymbolClass> line;
  ASSERT_EQ(com::MakeObject(&line), S_OK);
  // A line symbol is a valid object but no text symbol, so its error differs from the one for
  // null.
  EXPECT_EQ(DrawTextSymbol(static_cast<SimpleLineSymbol*>(line.Get()), dc, 0, 0, nullptr),
            E_NOINTERFACE);
  EXPECT_EQ(DrawTextSymbol(nullptr, dc, 0, 0, nullptr), E_POINTER);
  display::ClearRecordedSymbolDraws(dc);
  win::ClearRecordedCalls(dc);
  win::DeleteDC(dc);
}

}  // namespace
}  // namespace glimra
