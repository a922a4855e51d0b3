// The Bar Chart page: bars or columns, their width and spacing, and the axes line.
#include "ChartPage.h"
#include "symbology/pages/ChartPages.h"

namespace symbology {
namespace {

// The entries are positional and must follow the order of ChartPageLayout. The base keeps a
// reference to this object, not a copy, so it has to outlive every page. The empty lists mean that
// no further controls hang on the line or 3-D switch.
const ChartPageLayout kBarChartLayout = {
    bar_chart_ids::kDialog,
    bar_chart_ids::kAxesCheck,
    bar_chart_ids::kAxesWidthEdit,
    bar_chart_ids::kAxesWidthSpin,
    bar_chart_ids::kAxesButton,
    {},
    bar_chart_ids::kThreeDCheck,
    bar_chart_ids::kThicknessSlider,
    {},
    bar_chart_ids::kLeaderCheck,
    bar_chart_ids::kLeaderButton,
    {{bar_chart_ids::kBarRadio, bar_chart_ids::kBarPicture, bar_chart_ids::kBarBitmap, 0},
     {bar_chart_ids::kColumnRadio, bar_chart_ids::kColumnPicture, bar_chart_ids::kColumnBitmap,
      1}}};

}  // namespace

// The base drives the order: it calls ReadChartLine, then ReadChart, and before WriteChart it has
// already put colour and width into line_.
class CBarChartPage final : public ChartPageOf<BarChartSymbol> {
 public:
  CBarChartPage() : ChartPageOf(kBarChartLayout) {
    using namespace bar_chart_ids;
    // These rows join the line width row that the base constructor has already added.
    AddNumericFields({
        {FieldKind::Length, kWidthEdit, kWidthSpin, &width_, kUnsignedFieldRange,
         kUnsignedFieldRange},
        {FieldKind::Length, kSpacingEdit, kSpacingSpin, &spacing_, kUnsignedFieldRange,
         kUnsignedFieldRange},
    });
  }

 protected:
  void ReadChartLine(BarChartSymbol& chart, com::ComPtr<ILineSymbol>& line) override {
    chart.Axes(line.ReleaseAndGetAddressOf());
  }
  void ReadChart(BarChartSymbol& chart) override {
    showLine_ = ReadFlag(&chart, &BarChartSymbol::ShowAxes);
    chart.Width(&width_);
    chart.Spacing(&spacing_);
    // The flag becomes 1 or 0, the values of the column and bar radios in the layout.
    orientation_ = ReadFlag(&chart, &BarChartSymbol::VerticalBars);
  }
  void WriteChart(BarChartSymbol& chart) override {
    // The line is set even when the axes are switched off; the show flag carries the switch
    // separately.
    chart.SetAxes(line_.Get());
    chart.SetShowAxes(AsFlag(showLine_ != 0));
    chart.SetVerticalBars(AsFlag(orientation_ != 0));
    chart.SetWidth(width_);
    chart.SetSpacing(spacing_);
  }

 private:
  double width_ = 0;
  double spacing_ = 0;
};

SymbolDialogPage* MakeBarChartPage(bool /*readOnly*/) {
  return new CBarChartPage();
}

}  // namespace symbology
