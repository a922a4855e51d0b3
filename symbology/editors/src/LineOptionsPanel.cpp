/*
 * Edits the color and width of line symbols in an options panel. The constructor ties each control
 * to a member, a kind number and a mixed flag. ReadFrom fills the members from a symbol,
 * ApplyToSymbol writes them to one, and MarkDifferences compares a symbol with a sample to set the
 * flags.
 */
#include "SelectorIds.h"
#include "symbology/editors/OptionsPanels.h"
#include "ui/DataExchange.h"
#include "ui/UpDown.h"

namespace symbology {
namespace {

namespace selids = selector_ids;
// The constructor and ApplyToSymbol have to use the same kind for a property. Zero is taken, as it
// stands for all properties.
constexpr int kLineColorKind = 1;
constexpr int kLineWidthKind = 2;
constexpr double kLineNeutralWidth = 1.0;

}  // namespace

CLineOptionsPanel::CLineOptionsPanel(SelectorSymbols& symbols)
    : CSymbolOptionsPanel(selids::kLinePanel, symbols) {
  HandleColor(selids::kColor, color_, kLineColorKind, colorMixed_);
  HandleNumber(selids::kWidth, selids::kWidthSpin, kLineWidthKind, width_, widthMixed_, true);
}

bool CLineOptionsPanel::OnInitDialog() {
  // The arrows share the range 0 to 100 with the check in DoDataExchange, so change both together.
  ItemAs<ui::UpDown>(selids::kWidthSpin).SetRange(0, 100);
  return CSymbolOptionsPanel::OnInitDialog();
}

void CLineOptionsPanel::DoDataExchange(ui::DataExchange& exchange) {
  ExchangeColor(exchange, color_, rgb_, colorMixed_);
  ExchangeNumber(exchange, selids::kWidth, width_, widthMixed_);
  // The check has to follow the exchange, so that it tests the width just read from the control.
  ui::DDV_MinMaxDouble(exchange, width_, 0, 100);
}

void CLineOptionsPanel::ApplyToSymbol(IUnknown* symbol, int kind) {
  com::ComPtr<ILineSymbol> line;
  if (FAILED(com::QueryTo(symbol, &line)) || !line) return;
  // Kind 2 writes the width and leaves the symbol's color alone, while kind 0 writes both.
  if (kind == 0 || kind == kLineColorKind) line->SetColor(NewRgbColor(rgb_).Get());
  if (kind == 0 || kind == kLineWidthKind) line->SetWidth(width_);
}

void CLineOptionsPanel::ReadFrom(IUnknown* symbol) {
  com::ComPtr<ILineSymbol> line;
  if (FAILED(com::QueryTo(symbol, &line)) || !line) return;
  rgb_ = RgbOfMember(line.Get(), &ILineSymbol::Color);
  line->Width(&width_);
}

void CLineOptionsPanel::MarkDifferences(IUnknown* symbol, IUnknown* sample) {
  com::ComPtr<ILineSymbol> line;
  com::ComPtr<ILineSymbol> shown;
  if (FAILED(com::QueryTo(symbol, &line)) || !line || FAILED(com::QueryTo(sample, &shown)) ||
      !shown)
    return;
  MarkColorDifference(line.Get(), shown.Get(), &ILineSymbol::Color, &ILineSymbol::SetColor,
                      colorMixed_);
  MarkValueDifference(line.Get(), shown.Get(), &ILineSymbol::Width, &ILineSymbol::SetWidth,
                      kLineNeutralWidth, widthMixed_);
}

void CLineOptionsPanel::ClearMixed() {
  colorMixed_ = false;
  widthMixed_ = false;
}

}  // namespace symbology
