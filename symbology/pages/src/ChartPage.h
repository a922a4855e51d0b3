// What the Bar, Pie and Stacked Bar Chart pages share: the chart's axes or outline line (its
// switch, colour, width and symbol), the orientation radios with their pictures, the 3-D look
// with its thickness slider, and the leader lines. Each page adds its chart's own properties.
#pragma once

#include <cmath>
#include <vector>

#include "FieldRanges.h"
#include "display/ChartInterfaces.h"
#include "display/ColorInterfaces.h"
#include "morrow/ColorButton.h"
#include "symbology/framework/RadioPictures.h"
#include "symbology/pages/ChartPageIds.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "ui/Control.h"
#include "ui/DataExchange.h"
#include "win/WindowMessages.h"

namespace symbology {

// A new cartographic line symbol, the chart's line when it has none.
com::ComPtr<ILineSymbol> NewChartLine();
// A new line callout as a leader; `bare` takes its border and accent bar away.
com::ComPtr<ChartLeader> NewChartLeader(bool bare);
// The leader in the sheet of the text background pages, modal over `parent`; on acceptance the
// set's first object replaces `leader`. The sheet's first display option is on.
bool EditChartLeader(com::ComPtr<ChartLeader>& leader, win::HWND parent);

// The controls of one chart page that the shared rules address.
struct ChartPageLayout {
  win::UINT dialog;
  // The line's switch, width field and symbol button, and what else the switch enables.
  int lineCheck, lineWidthEdit, lineWidthSpin, lineButton;
  std::vector<int> lineSwitched;
  int threeDCheck, thicknessSlider;
  // Sliders the 3-D switch enables besides the thickness.
  std::vector<int> threeDSwitched;
  int leaderCheck, leaderButton;
  // The orientation radios with their values and the pictures beside them.
  struct Orientation {
    int radio;
    int picture;
    win::UINT bitmap;
    LONG value;
  };
  Orientation orientations[2];
};

template <class Chart>
class ChartPageOf : public SymbolDialogPageOf<Chart> {
  using Page = SymbolDialogPageOf<Chart>;

 protected:
  using FieldKind = typename Page::FieldKind;

 public:
  explicit ChartPageOf(const ChartPageLayout& layout) : Page(layout.dialog), layout_(layout) {
    this->AddNumericFields({{FieldKind::Length, layout.lineWidthEdit, layout.lineWidthSpin,
                             &lineWidth_, kUnsignedFieldRange, kUnsignedFieldRange}});
    this->WriteOnNotice(kChartLineColorButton, win::BN_CLICKED);
    for (int check : {layout.lineCheck, layout.threeDCheck, layout.leaderCheck})
      this->HandleCommand(check, win::BN_CLICKED, [this] {
        this->Edited();
        EnableSwitched();
      });
    for (const auto& choice : layout.orientations) {
      this->HandleCommand(choice.radio, win::BN_CLICKED,
                          [this, value = choice.value] { Orient(value, false); });
      this->HandleCommand(choice.picture, win::STN_CLICKED,
                          [this, value = choice.value] { Orient(value, true); });
    }
    this->HandleCommand(layout.lineButton, win::BN_CLICKED, [this] { SelectLine(); });
    this->HandleCommand(layout.leaderButton, win::BN_CLICKED, [this] { EditLeader(); });
    // Sliders write while the thumb moves and when it is let go, never on other codes.
    this->HandleMessageOf(win::WM_VSCROLL, [this](win::WPARAM wParam, win::LPARAM) {
      const win::WORD code = win::LOWORD(wParam);
      if (code == win::TB_THUMBTRACK || code == win::TB_ENDTRACK) this->Edited();
      return win::LRESULT{0};
    });
  }

 protected:
  // The chart's axes or outline line.
  virtual void ReadChartLine(Chart& chart, com::ComPtr<ILineSymbol>& line) = 0;
  // The chart's own properties (the line's show flag among them) into the members.
  virtual void ReadChart(Chart& chart) = 0;
  // The line with its show flag and the chart's own properties into the chart.
  virtual void WriteChart(Chart& chart) = 0;
  virtual void ExchangeChart(ui::DataExchange&) {}
  // The orientation was clicked (before the write).
  virtual void OrientationChosen(LONG) {}
  // The pie's tilt, read before the thickness and written before it.
  virtual void ReadTilt(ThreeDChartSymbol&) {}
  virtual void WriteTilt(ThreeDChartSymbol&) {}
  // First activation beyond the shared steps.
  virtual void PrepareChart() {}

  void ReadProperties() final {
    Chart& chart = *this->WorkingSymbol();
    ReadChartLine(chart, line_);
    // A new line reaches the chart only when the page writes.
    if (!line_) line_ = NewChartLine();
    if (line_) {
      line_->Color(lineColor_.ReleaseAndGetAddressOf());
      line_->Width(&lineWidth_);
    }
    ReadChart(chart);
    if (auto holder = com::ComPtr<Chart>(&chart).template As<ChartLeaderHolder>()) {
      com::ComPtr<ChartLeader> leader;
      holder->Leader(leader.ReleaseAndGetAddressOf());
      if (leader) {
        leader_ = leader;
        showLeader_ = 1;
      }
    }
    threeD_ = com::ComPtr<Chart>(&chart).template As<ThreeDChartSymbol>();
    if (threeD_) {
      ReadTilt(*threeD_.Get());
      double thickness = 0;
      threeD_->Thickness(&thickness);
      thickness_ = static_cast<int>(std::lround(thickness));
      threeDFlag_ = ReadFlag(threeD_.Get(), &ThreeDChartSymbol::Display3D);
    }
  }

  void WriteProperties() final {
    Chart& chart = *this->WorkingSymbol();
    if (line_) {
      line_->SetColor(lineColor_.Get());
      line_->SetWidth(lineWidth_);
    }
    WriteChart(chart);
    if (auto holder = com::ComPtr<Chart>(&chart).template As<ChartLeaderHolder>()) {
      if (showLeader_ && !leader_) leader_ = NewChartLeader(true);
      holder->SetLeader(showLeader_ ? leader_.Get() : nullptr);
    }
    if (threeD_) {
      WriteTilt(*threeD_.Get());
      threeD_->SetThickness(static_cast<double>(thickness_));
      threeD_->SetDisplay3D(threeDFlag_ ? VARIANT_TRUE : VARIANT_FALSE);
    }
  }

  void ExchangeControls(ui::DataExchange& exchange) final {
    this->BindColorButton(exchange, kChartLineColorButton, colorButton_);
    this->ExchangeColor(exchange, colorButton_, lineColor_);
    this->ExchangeNumericFields(exchange);
    ui::DDX_Check(exchange, layout_.lineCheck, showLine_);
    ui::DDX_Check(exchange, layout_.threeDCheck, threeDFlag_);
    ui::DDX_Slider(exchange, layout_.thicknessSlider, thickness_);
    ui::DDX_Check(exchange, layout_.leaderCheck, showLeader_);
    ExchangeChart(exchange);
  }

  void PrepareControls() final {
    this->PrepareNumericFields();
    CheckOrientation();
    pictures_.ShowOnStatics(this->hWnd(),
                            {{layout_.orientations[0].picture, layout_.orientations[0].bitmap},
                             {layout_.orientations[1].picture, layout_.orientations[1].bitmap}});
    SetSliderRange(layout_.thicknessSlider, 0, 32);
    PrepareChart();
    EnableSwitched();
    this->UpdateData(false);
  }

  void SetSliderRange(int id, win::WORD minimum, win::WORD maximum) {
    ui::SendMessage(this->template ItemAs<ui::Control>(id).hWnd(), win::TBM_SETRANGE, 1,
                    win::MAKELPARAM(minimum, maximum));
  }

  // A 16-bit boolean of -1 counts as true.
  template <class Object>
  static int ReadFlag(Object* object, HRESULT (Object::*get)(VARIANT_BOOL*)) {
    VARIANT_BOOL value = VARIANT_FALSE;
    (object->*get)(&value);
    return value == VARIANT_TRUE ? 1 : 0;
  }
  static VARIANT_BOOL AsFlag(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

  com::ComPtr<ILineSymbol> line_;
  int showLine_ = 0;
  // Bar and stacked: columns (true) or bars; pie: geographic (true) or arithmetic.
  LONG orientation_ = 0;

 private:
  void CheckOrientation() {
    const auto& choices = layout_.orientations;
    this->CheckRadio({{choices[0].radio, choices[0].value}, {choices[1].radio, choices[1].value}},
                     orientation_);
  }

  void Orient(LONG value, bool recheck) {
    orientation_ = value;
    OrientationChosen(value);
    if (recheck) CheckOrientation();
    this->Edited();
  }

  void EnableSwitched() {
    const auto enable = [this](int id, int on) {
      this->template ItemAs<ui::Control>(id).SetEnabled(on != 0);
    };
    for (int id :
         {kChartLineColorButton, layout_.lineWidthEdit, layout_.lineWidthSpin, layout_.lineButton})
      enable(id, showLine_);
    for (int id : layout_.lineSwitched) enable(id, showLine_);
    enable(layout_.thicknessSlider, threeDFlag_);
    for (int id : layout_.threeDSwitched) enable(id, threeDFlag_);
    enable(layout_.leaderButton, showLeader_);
  }

  // The chosen line brings its colour; the page's width stays and goes into it.
  void SelectLine() {
    this->SelectSubSymbol(line_.Get(), [this](ILineSymbol* chosen) {
      line_ = chosen;
      chosen->Color(lineColor_.ReleaseAndGetAddressOf());
      this->UpdateData(false);
    });
  }

  void EditLeader() {
    if (EditChartLeader(leader_, this->ParentWindow())) this->Edited();
  }

  const ChartPageLayout& layout_;
  com::ComPtr<IColor> lineColor_;
  double lineWidth_ = 0;
  com::ComPtr<ChartLeader> leader_;
  int showLeader_ = 0;
  com::ComPtr<ThreeDChartSymbol> threeD_;
  int threeDFlag_ = 0;
  int thickness_ = 0;
  morrow::QwColorButton colorButton_;
  RadioPictures pictures_;
};

}  // namespace symbology
