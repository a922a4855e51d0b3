#include <gtest/gtest.h>

#include "display/Layered.h"
#include "display/SimpleSymbols.h"
#include "display/SymbolDrawing.h"
#include "glimra/SymbolDraw.h"

namespace glimra {
namespace {

TEST(SymbolDrawTest, a_layered_symbol_draws_its_visible_layers) {
  com::ComPtr<display::LayeredLineSymbolClass> layered;
  com::ComPtr<display::SimpleLineSymbolClass> top, bottom;
  ASSERT_EQ(com::MakeObject(&layered), S_OK);
  ASSERT_EQ(com::MakeObject(&top), S_OK);
  ASSERT_EQ(com::MakeObject(&bottom), S_OK);
  layered->AddLayer(static_cast<ILineSymbol*>(static_cast<SimpleLineSymbol*>(bottom.Get())));
  layered->AddLayer(static_cast<ILineSymbol*>(static_cast<SimpleLineSymbol*>(top.Get())));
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
  win::DeleteDC(dc);
}

TEST(SymbolDrawTest, line_samples_run_straight_or_jagged_across_the_rectangle) {
  com::ComPtr<display::SimpleLineSymbolClass> line;
  ASSERT_EQ(com::MakeObject(&line), S_OK);
  IUnknown* symbol = static_cast<SimpleLineSymbol*>(line.Get());
  const win::HDC dc = win::CreateCompatibleDC(0);
  ASSERT_EQ(DrawStraightLineSymbol(symbol, dc, {0, 0, 30, 10}), S_OK);
  ASSERT_EQ(DrawJaggedLineSymbol(symbol, dc, {0, 0, 30, 10}), S_OK);
  const auto& draws = display::RecordedSymbolDraws(dc);
  ASSERT_EQ(draws.size(), 2u);
  const auto xy = [](const std::vector<win::POINT>& points) {
    std::vector<std::pair<int, int>> pairs;
    for (const win::POINT& point : points) pairs.emplace_back(point.x, point.y);
    return pairs;
  };
  EXPECT_EQ(xy(draws[0].points), (std::vector<std::pair<int, int>>{{0, 5}, {30, 5}}));
  EXPECT_EQ(xy(draws[1].points),
            (std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {20, 10}, {30, 0}}));
  display::ClearRecordedSymbolDraws(dc);
  win::DeleteDC(dc);
}

}  // namespace
}  // namespace glimra
