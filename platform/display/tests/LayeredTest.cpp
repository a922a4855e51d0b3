/*
 * Checks a layered line symbol as an ordered stack, and the drawing of it and of a line decoration
 * element. The fixture builds a fresh stack of three layers for each of its tests, and the tests
 * follow how order, visibility and lock flags change together. Nothing is compared by pixels:
 * draws are recorded against a device context and read back from there. Those records are cleared
 * before the context is deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "com/ClassRegistry.h"
#include "display/Layered.h"
#include "display/Lines.h"
#include "display/SimpleSymbols.h"
#include "display/View.h"
#include "geometry/Codes.h"

namespace {

// The widths tell the lines apart for a reader; the tests compare object identity, not width.
com::ComPtr<ILineSymbol> NewLine(double width) {
  com::ComPtr<ILineSymbol> line;
  EXPECT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
  line->SetWidth(width);
  return line;
}

// The lines are member initialisers, so they exist before SetUp runs and adds three of them.
class LayeredLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(com::CreateObject(display::LayeredLineSymbolClass::kClsid, &layered_), S_OK);
    // Added layers go to the top: adding C, B, A gives A, B, C.
    for (const auto& layer : {c_, b_, a_}) ASSERT_EQ(layered_->AddLayer(layer.Get()), S_OK);
  }

  // Reads the stack through the public interface, from index 0 at the top. If LayerCount fails,
  // count stays 0 unless the call wrote to it.
  std::vector<com::ComPtr<ILineSymbol>> Layers() {
    LONG count = 0;
    EXPECT_EQ(layered_->LayerCount(&count), S_OK);
    std::vector<com::ComPtr<ILineSymbol>> layers(count);
    for (LONG i = 0; i < count; ++i)
      EXPECT_EQ(layered_->Layer(i, layers[i].ReleaseAndGetAddressOf()), S_OK);
    return layers;
  }
  void ExpectLayers(std::vector<com::ComPtr<ILineSymbol>> expected) {
    const auto layers = Layers();
    // Stops here on a different size, because the loop indexes both vectors by the same i. It
    // leaves this helper only; the calling test goes on.
    ASSERT_EQ(layers.size(), expected.size());
    for (size_t i = 0; i < layers.size(); ++i)
      EXPECT_TRUE(com::IsSameObject(layers[i].Get(), expected[i].Get())) << i;
  }

  // d_ is left out of SetUp so that tests have a line to add, and one that is not in the stack.
  com::ComPtr<ILineSymbol> a_ = NewLine(1), b_ = NewLine(2), c_ = NewLine(3), d_ = NewLine(4);
  com::ComPtr<LayeredLineSymbol> layered_;
};

TEST_F(LayeredLineTest, add_move_and_delete_layers) {
  ExpectLayers({a_, b_, c_});
  ASSERT_EQ(layered_->AddLayer(d_.Get()), S_OK);
  ExpectLayers({d_, a_, b_, c_});
  // The index is the position after the move: b_ leaves index 2 for the top, and d_ and a_ each
  // slide down by one.
  ASSERT_EQ(layered_->MoveLayer(b_.Get(), 0), S_OK);
  ExpectLayers({b_, d_, a_, c_});
  ASSERT_EQ(layered_->DeleteLayer(d_.Get()), S_OK);
  ExpectLayers({b_, a_, c_});

  // Four refusals: a line no longer in the stack, a target index equal to the count of 3, a line
  // that is already a layer, and reading past the last index. The final check shows that none of
  // them changed the order.
  EXPECT_EQ(layered_->MoveLayer(d_.Get(), 0), E_INVALIDARG);
  EXPECT_EQ(layered_->MoveLayer(a_.Get(), 3), E_INVALIDARG);
  EXPECT_EQ(layered_->AddLayer(a_.Get()), E_INVALIDARG);
  com::ComPtr<ILineSymbol> none;
  EXPECT_EQ(layered_->Layer(3, none.ReleaseAndGetAddressOf()), E_INVALIDARG);
  ExpectLayers({b_, a_, c_});
}

// Flags must follow the layer and not the index. Moving C from index 2 to 0 shifts A to 1 and B to
// 2, so the lock is now found at 0 and the hidden layer at 1.
TEST_F(LayeredLineTest, flags_move_with_their_layer) {
  com::ComPtr<LayerVisibility> visibility = layered_.As<LayerVisibility>();
  com::ComPtr<LayerLock> lock = layered_.As<LayerLock>();
  ASSERT_EQ(visibility->SetLayerVisible(0, VARIANT_FALSE), S_OK);  // A
  ASSERT_EQ(lock->SetLayerLocked(2, VARIANT_TRUE), S_OK);          // C
  ASSERT_EQ(layered_->MoveLayer(c_.Get(), 0), S_OK);               // C, A, B
  // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so the first check would notice an output that
  // was never written.
  VARIANT_BOOL flag = 7;
  lock->LayerLocked(0, &flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  visibility->LayerVisible(1, &flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  // B now sits where C was and is still visible, so the hidden flag did not spread.
  visibility->LayerVisible(2, &flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  EXPECT_EQ(visibility->LayerVisible(3, &flag), E_INVALIDARG);
}

TEST_F(LayeredLineTest, a_draw_records_the_visible_layers_only) {
  // Hiding one of three layers leaves the two draws expected below.
  ASSERT_EQ(layered_.As<LayerVisibility>()->SetLayerVisible(0, VARIANT_FALSE), S_OK);  // A
  const win::HDC dc = win::CreateCompatibleDC(0);
  const win::RECT rect{2, 3, 40, 20};
  ASSERT_EQ(layered_.As<ISymbol>()->DrawInRectangle(dc, nullptr, rect), S_OK);
  const std::vector<display::SymbolDraw>& draws = display::RecordedSymbolDraws(dc);
  ASSERT_EQ(draws.size(), 2u);
  // The recorded class is that of the layer and not of the layered symbol, and both layers get the
  // full rectangle.
  for (const display::SymbolDraw& draw : draws) {
    EXPECT_EQ(draw.symbolClass, display::SimpleLineSymbolClass::kClsid);
    EXPECT_EQ(draw.rect, rect);
  }
  // Done after the last use of draws, which is a reference to the recorded data, and while the
  // handle still belongs to this test.
  display::ClearRecordedSymbolDraws(dc);
  win::DeleteDC(dc);
}

TEST(LineDecorationElementTest, drawn_along_a_polyline_is_recorded_with_its_points) {
  com::ComPtr<IPointCollection> line;
  ASSERT_EQ(com::CreateObject(geometry::kClsidPolyline, &line), S_OK);
  for (auto [x, y] : {std::pair{1.0, 2.0}, std::pair{30.0, 12.0}}) {
    com::ComPtr<IPoint> point;
    ASSERT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
    point->PutCoords(x, y);
    ASSERT_EQ(line->AddPoint(point.Get()), S_OK);
  }
  com::ComPtr<LineDecorationElement> element;
  ASSERT_EQ(com::CreateObject(display::SimpleLineDecorationElementClass::kClsid, &element), S_OK);
  com::ComPtr<ITransformation> transformation;
  // A new transformation has no visible bounds, so coordinates pass through unscaled and the
  // points arrive as they were put.
  ASSERT_EQ(com::CreateObject(display::DisplayTransformation::kClsid, &transformation), S_OK);
  const win::HDC dc = win::CreateCompatibleDC(0);
  ASSERT_EQ(element->Draw(dc, transformation.Get(), line.As<IGeometry>().Get()), S_OK);
  const std::vector<display::SymbolDraw>& draws = display::RecordedSymbolDraws(dc);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].symbolClass, display::SimpleLineDecorationElementClass::kClsid);
  ASSERT_EQ(draws[0].points.size(), 2u);
  EXPECT_EQ(draws[0].points[0].x, 1);
  EXPECT_EQ(draws[0].points[1].y, 12);
  // The rectangle is the bounding box of the two points: left and top from (1, 2), right and
  // bottom from (30, 12).
  EXPECT_EQ(draws[0].rect, (win::RECT{1, 2, 30, 12}));
  display::ClearRecordedSymbolDraws(dc);
  win::DeleteDC(dc);
}

}  // namespace
