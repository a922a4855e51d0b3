// Drawing symbols: the thumbnails of the visible items of a selector of 1,000 symbols (each
// drawn into its own off-screen bitmap, as the style item list does when a row shows), as a
// scroll brings 30 new rows, and one editor preview drawn and replayed by the Qt display into
// pixels. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <vector>

#include "com/ClassRegistry.h"
#include "display/ClassIds.h"
#include "display/Fills.h"
#include "display/Layered.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"
#include "display/SymbolDrawing.h"
#include "glimra/Bitmaps.h"
#include "uiqt/RecordImage.h"

namespace {

constexpr int kItems = 1000;
constexpr int kVisibleRows = 30;
constexpr int kThumbnail = 32;

// The selector's symbols: markers, lines and fills of several classes, in turn.
std::vector<com::ComPtr<ISymbol>> SelectorSymbols() {
  const CLSID classes[] = {
      display::SimpleMarkerSymbolClass::kClsid,     display::CharacterMarkerSymbolClass::kClsid,
      display::ArrowMarkerSymbolClass::kClsid,      display::SimpleLineSymbolClass::kClsid,
      display::CartographicLineSymbolClass::kClsid, display::MarkerLineSymbolClass::kClsid,
      display::SimpleFillSymbolClass::kClsid,       display::LineFillSymbolClass::kClsid,
      display::MarkerFillSymbolClass::kClsid,       display::GradientFillSymbolClass::kClsid,
  };
  std::vector<com::ComPtr<ISymbol>> symbols;
  for (int i = 0; i < kItems; ++i) {
    com::ComPtr<ISymbol> symbol;
    com::CreateObject(classes[i % std::size(classes)], &symbol);
    symbols.push_back(symbol);
  }
  return symbols;
}

void BM_SelectorVisibleThumbnails(benchmark::State& state) {
  const std::vector<com::ComPtr<ISymbol>> symbols = SelectorSymbols();
  int first = 0;
  for (auto _ : state) {
    for (int row = 0; row < kVisibleRows; ++row) {
      glimra::BitmapDC canvas(kThumbnail, kThumbnail, win::RGB(255, 255, 255));
      symbols[static_cast<size_t>((first + row) % kItems)]->DrawInRectangle(
          canvas.DC(), nullptr, {0, 0, kThumbnail, kThumbnail});
      display::ClearRecordedSymbolDraws(canvas.DC());
    }
    first = (first + kVisibleRows) % kItems;
  }
  state.SetItemsProcessed(state.iterations() * kVisibleRows);
}
BENCHMARK(BM_SelectorVisibleThumbnails)->Unit(benchmark::kMillisecond);

void BM_EditorPreviewDrawnAndReplayed(benchmark::State& state) {
  com::ComPtr<LayeredFillSymbol> fill;
  com::CreateObject(display::LayeredFillSymbolClass::kClsid, &fill);
  com::ComPtr<FillSymbol> gradient, lines;
  com::CreateObject(display::GradientFillSymbolClass::kClsid, &gradient);
  com::CreateObject(display::LineFillSymbolClass::kClsid, &lines);
  fill->AddLayer(gradient.Get());
  fill->AddLayer(lines.Get());
  com::ComPtr<ISymbol> symbol = fill.As<ISymbol>();
  for (auto _ : state) {
    const win::HDC dc = win::GetDC(0);
    symbol->DrawInRectangle(dc, nullptr, {0, 0, 240, 160});
    benchmark::DoNotOptimize(uiqt::ReplayToPixels(win::RecordedCalls(dc), 240, 160));
    display::ClearRecordedSymbolDraws(dc);
    win::ReleaseDC(0, dc);
  }
}
BENCHMARK(BM_EditorPreviewDrawnAndReplayed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
