/*
 * Edits the color, size and angle of marker symbols in an options panel. The constructor ties each
 * control to a member, a kind number and a mixed flag. ReadFrom fills the members from a symbol,
 * ApplyToSymbol writes one property or all of them back, and MarkDifferences sets the flags by
 * comparing a symbol with a sample. SetSymbols also decides whether the color control can be used.
 */
#include "SelectorIds.h"
#include "symbology/editors/OptionsPanels.h"
#include "ui/DataExchange.h"
#include "ui/UpDown.h"

namespace symbology {
namespace {

namespace selids = selector_ids;
constexpr int kMarkerColorKind = 1;
constexpr int kMarkerSizeKind = 2;
constexpr int kMarkerAngleKind = 5;
constexpr double kMarkerNeutralSize = 8.0;
constexpr double kMarkerNeutralAngle = 0.0;

}  // namespace

CMarkerOptionsPanel::CMarkerOptionsPanel(SelectorSymbols& symbols)
    : CSymbolOptionsPanel(selids::kMarkerPanel, symbols) {
  HandleColor(selids::kColor, color_, kMarkerColorKind, colorMixed_);
  HandleNumber(selids::kSize, selids::kSizeSpin, kMarkerSizeKind, size_, sizeMixed_, true);
  HandleNumber(selids::kAngle, selids::kAngleSpin, kMarkerAngleKind, angle_, angleMixed_, false);
}

bool CMarkerOptionsPanel::OnInitDialog() {
  ItemAs<ui::UpDown>(selids::kSizeSpin).SetRange(0, 256);
  // DoDataExchange checks typed angles against the same -360 to 360, so the two ranges have to
  // change together.
  ItemAs<ui::UpDown>(selids::kAngleSpin).SetRange(-360, 360);
  return CSymbolOptionsPanel::OnInitDialog();
}

// A given sample enables the color control without further checks. Otherwise the first symbol
// decides: it has to be a marker that yields a color. An empty symbol list leaves the control
// disabled.
void CMarkerOptionsPanel::SetSymbols(ChangeSink sink, IUnknown* sample) {
  bool colored = sample != nullptr;
  com::ComPtr<MarkerSymbol> first;
  if (!colored && !symbols_.empty() && SUCCEEDED(com::QueryTo(symbols_[0].Get(), &first)) && first)
    colored = RgbOfMember(first.Get(), &MarkerSymbol::Color).has_value();
  Item(selids::kColor)->SetEnabled(colored);
  CSymbolOptionsPanel::SetSymbols(std::move(sink), sample);
}

void CMarkerOptionsPanel::DoDataExchange(ui::DataExchange& exchange) {
  ExchangeColor(exchange, color_, rgb_, colorMixed_);
  // The size is not range-checked.
  ExchangeNumber(exchange, selids::kSize, size_, sizeMixed_);
  ExchangeNumber(exchange, selids::kAngle, angle_, angleMixed_);
  // This has to come after the exchange of the angle, or it would test the value from before the
  // input.
  ui::DDV_MinMaxDouble(exchange, angle_, -360, 360);
}

// Kind 5 sets the angle alone, and kind 0 sets all three properties. Objects that are not markers
// are passed over.
void CMarkerOptionsPanel::ApplyToSymbol(IUnknown* symbol, int kind) {
  com::ComPtr<MarkerSymbol> marker;
  if (FAILED(com::QueryTo(symbol, &marker)) || !marker) return;
  if (kind == 0 || kind == kMarkerColorKind) marker->SetColor(NewRgbColor(rgb_).Get());
  if (kind == 0 || kind == kMarkerSizeKind) marker->SetSize(size_);
  if (kind == 0 || kind == kMarkerAngleKind) marker->SetAngle(angle_);
}

// An object that is not a marker leaves the members with their earlier values.
void CMarkerOptionsPanel::ReadFrom(IUnknown* symbol) {
  com::ComPtr<MarkerSymbol> marker;
  if (FAILED(com::QueryTo(symbol, &marker)) || !marker) return;
  rgb_ = RgbOfMember(marker.Get(), &MarkerSymbol::Color);
  marker->Size(&size_);
  marker->Angle(&angle_);
}

// Both objects have to be markers, otherwise no flag changes. Each property has its own flag, so a
// differing size does not mark the color or the angle.
void CMarkerOptionsPanel::MarkDifferences(IUnknown* symbol, IUnknown* sample) {
  com::ComPtr<MarkerSymbol> marker;
  com::ComPtr<MarkerSymbol> shown;
  if (FAILED(com::QueryTo(symbol, &marker)) || !marker || FAILED(com::QueryTo(sample, &shown)) ||
      !shown)
    return;
  MarkColorDifference(marker.Get(), shown.Get(), &MarkerSymbol::Color, &MarkerSymbol::SetColor,
                      colorMixed_);
  MarkValueDifference(marker.Get(), shown.Get(), &MarkerSymbol::Size, &MarkerSymbol::SetSize,
                      kMarkerNeutralSize, sizeMixed_);
  MarkValueDifference(marker.Get(), shown.Get(), &MarkerSymbol::Angle, &MarkerSymbol::SetAngle,
                      kMarkerNeutralAngle, angleMixed_);
}

void CMarkerOptionsPanel::ClearMixed() {
  colorMixed_ = false;
  sizeMixed_ = false;
  angleMixed_ = false;
}

}  // namespace symbology
