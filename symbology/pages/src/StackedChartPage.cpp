// The Stacked Bar Chart page: bars or columns, their width, and the outline. Its tics radios are
// never shown and their flag never reaches the symbol.
#include "ChartPage.h"
#include "symbology/pages/ChartPages.h"

namespace symbology {
namespace {

// Each of the last entries joins a radio button, its picture control, the bitmap and a value. Bars
// carry 0 and columns 1, matching the way ReadChart and WriteChart map orientation_ to the
// symbol's VerticalBar flag.
const ChartPageLayout kStackedChartLayout = {
    stacked_chart_ids::kDialog,
    stacked_chart_ids::kOutlineCheck,
    stacked_chart_ids::kOutlineWidthEdit,
    stacked_chart_ids::kOutlineWidthSpin,
    stacked_chart_ids::kOutlineButton,
    {stacked_chart_ids::kTicsOnRadio, stacked_chart_ids::kTicsOffRadio},
    stacked_chart_ids::kThreeDCheck,
    stacked_chart_ids::kThicknessSlider,
    {},
    stacked_chart_ids::kLeaderCheck,
    stacked_chart_ids::kLeaderButton,
    {{stacked_chart_ids::kBarRadio, stacked_chart_ids::kBarPicture, stacked_chart_ids::kBarBitmap,
      0},
     {stacked_chart_ids::kColumnRadio, stacked_chart_ids::kColumnPicture,
      stacked_chart_ids::kColumnBitmap, 1}}};

// The values are those kept in tics_: 1 for on and 0 for off.
constexpr RadioValues kStackedChartTicsRadios = {{stacked_chart_ids::kTicsOnRadio, 1},
                                                 {stacked_chart_ids::kTicsOffRadio, 0}};

}  // namespace

// Adds the bar width to what the chart page base handles. The base's line_, showLine_ and
// orientation_ are filled and written here, because the symbol has its own calls for them.
class CStackedChartPage final : public ChartPageOf<StackedChartSymbol> {
 public:
  CStackedChartPage() : ChartPageOf(kStackedChartLayout) {
    using namespace stacked_chart_ids;
    AddNumericFields({{FieldKind::Length, kWidthEdit, kWidthSpin, &width_, kUnsignedFieldRange,
                       kUnsignedFieldRange}});
    HandleRadios(kStackedChartTicsRadios, tics_);
  }

 protected:
  void ReadChartLine(StackedChartSymbol& chart, com::ComPtr<ILineSymbol>& line) override {
    // A line held from an earlier read is released before the new one is stored.
    chart.Outline(line.ReleaseAndGetAddressOf());
  }
  void ReadChart(StackedChartSymbol& chart) override {
    showLine_ = ReadFlag(&chart, &StackedChartSymbol::UseOutline);
    chart.Width(&width_);
    orientation_ = ReadFlag(&chart, &StackedChartSymbol::VerticalBar);
  }
  void WriteChart(StackedChartSymbol& chart) override {
    // The line is handed over even when the outline is switched off; UseOutline carries the switch
    // separately, so the line's settings are not lost.
    chart.SetOutline(line_.Get());
    chart.SetUseOutline(AsFlag(showLine_ != 0));
    chart.SetVerticalBar(AsFlag(orientation_ != 0));
    chart.SetWidth(width_);
  }
  // With tics_ at its starting 0 this checks the off button.
  void PrepareChart() override { CheckRadio(kStackedChartTicsRadios, tics_); }

 private:
  double width_ = 0;
  // Set by the radio handlers and read by PrepareChart alone.
  LONG tics_ = 0;
};

// The read-only flag is ignored.
SymbolDialogPage* MakeStackedChartPage(bool /*readOnly*/) {
  return new CStackedChartPage();
}

}  // namespace symbology
