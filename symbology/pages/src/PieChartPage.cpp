// The Pie Chart page: geographic or arithmetic angles, the outline and the tilt. A click on the
// orientation also sets the start angle the next write gives the chart.
#include "ChartPage.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/ChartPages.h"

namespace symbology {
namespace {

// Filled by position. The last number of each orientation entry is 1 for geographic and 0 for
// arithmetic, the two states that the orientation flag can take.
const ChartPageLayout kPieChartLayout = {
    pie_chart_ids::kDialog,
    pie_chart_ids::kOutlineCheck,
    pie_chart_ids::kOutlineWidthEdit,
    pie_chart_ids::kOutlineWidthSpin,
    pie_chart_ids::kOutlineButton,
    {},
    pie_chart_ids::kThreeDCheck,
    pie_chart_ids::kThicknessSlider,
    {pie_chart_ids::kTiltSlider},
    pie_chart_ids::kLeaderCheck,
    pie_chart_ids::kLeaderButton,
    {{pie_chart_ids::kGeographicRadio, pie_chart_ids::kGeographicPicture,
      pie_chart_ids::kGeographicBitmap, 1},
     {pie_chart_ids::kArithmeticRadio, pie_chart_ids::kArithmeticPicture,
      pie_chart_ids::kArithmeticBitmap, 0}}};

// No start angle waiting to be written.
constexpr double kNoPendingStartAngle = -1.0;

}  // namespace

// Supplies the pie chart's part of the shared chart page: ChartPageOf calls these overrides to
// read and write the chart, while the tilt goes through the separate ThreeDChartSymbol interface.
class CPieChartPage final : public ChartPageOf<PieChartSymbol> {
 public:
  CPieChartPage() : ChartPageOf(kPieChartLayout) {}

 protected:
  void ReadChartLine(PieChartSymbol& chart, com::ComPtr<ILineSymbol>& line) override {
    chart.Outline(line.ReleaseAndGetAddressOf());
  }
  void ReadChart(PieChartSymbol& chart) override {
    showLine_ = ReadFlag(&chart, &PieChartSymbol::UseOutline);
    // Geographic angles run clockwise, so the chart's Clockwise flag stands for the orientation.
    orientation_ = ReadFlag(&chart, &PieChartSymbol::Clockwise);
  }
  void WriteChart(PieChartSymbol& chart) override {
    chart.SetOutline(line_.Get());
    chart.SetUseOutline(AsFlag(showLine_ != 0));
    chart.SetClockwise(AsFlag(orientation_ != 0));
    // An exact comparison of doubles works here because the member is only ever assigned -1, 0 or
    // 90, never computed. Until the orientation is clicked, the chart keeps the start angle it
    // has.
    if (pendingStartAngle_ == kNoPendingStartAngle) return;
    // The start angle is set through the chart's MarkerSymbol interface; a chart without it is
    // left as it is.
    if (auto marker = com::ComPtr<PieChartSymbol>(&chart).As<MarkerSymbol>())
      marker->SetAngle(pendingStartAngle_);
  }
  void ExchangeChart(ui::DataExchange& exchange) override {
    ui::DDX_Slider(exchange, pie_chart_ids::kTiltSlider, tilt_);
  }
  // Geographic angles start at north, which is 90 degrees when counted arithmetically from east;
  // arithmetic ones start at 0.
  void OrientationChosen(LONG geographic) override { pendingStartAngle_ = geographic ? 90.0 : 0.0; }
  void ReadTilt(ThreeDChartSymbol& threeD) override {
    // Stays 0 if the getter sets nothing.
    LONG tilt = 0;
    threeD.Tilt(&tilt);
    tilt_ = static_cast<int>(tilt);
  }
  void WriteTilt(ThreeDChartSymbol& threeD) override { threeD.SetTilt(tilt_); }
  // The slider covers 0 to 90, and its position is written as the tilt without conversion.
  void PrepareChart() override { SetSliderRange(pie_chart_ids::kTiltSlider, 0, 90); }

 private:
  int tilt_ = 0;
  double pendingStartAngle_ = kNoPendingStartAngle;
};

SymbolDialogPage* MakePieChartPage(bool /*readOnly*/) {
  return new CPieChartPage();
}

}  // namespace symbology
