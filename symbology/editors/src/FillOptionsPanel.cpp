/*
 * Options panel for the colour of a fill symbol and the width and colour of its outline. ReadFrom
 * loads the values from one symbol, DoDataExchange moves them between members and controls, and
 * ApplyToSymbol writes them to a symbol. MarkDifferences compares a symbol with a sample and
 * passes on the mixed flags to be set, which ClearMixed resets.
 */
#include "SelectorIds.h"
#include "symbology/editors/OptionsPanels.h"
#include "ui/DataExchange.h"
#include "ui/UpDown.h"

namespace symbology {
namespace {

namespace selids = selector_ids;
// The kinds tell ApplyToSymbol which property to write. They start at 1 because 0 stands for all
// of them.
constexpr int kFillColorKind = 1;
constexpr int kFillOutlineWidthKind = 2;
constexpr int kFillOutlineColorKind = 3;
constexpr double kFillNeutralOutlineWidth = 1.0;

com::ComPtr<ILineSymbol> FillOutlineOf(FillSymbol* fill) {
  com::ComPtr<ILineSymbol> outline;
  fill->Outline(outline.ReleaseAndGetAddressOf());
  return outline;
}

}  // namespace

CFillOptionsPanel::CFillOptionsPanel(SelectorSymbols& symbols)
    : CSymbolOptionsPanel(selids::kFillPanel, symbols) {
  HandleColor(selids::kColor, fillColor_, kFillColorKind, fillMixed_);
  HandleNumber(selids::kWidth, selids::kWidthSpin, kFillOutlineWidthKind, outlineWidth_,
               outlineWidthMixed_, true);
  HandleColor(selids::kOutlineColor, outlineColor_, kFillOutlineColorKind, outlineMixed_);
}

bool CFillOptionsPanel::OnInitDialog() {
  // The same range that DoDataExchange accepts for the width.
  ItemAs<ui::UpDown>(selids::kWidthSpin).SetRange(0, 100);
  return CSymbolOptionsPanel::OnInitDialog();
}

void CFillOptionsPanel::DoDataExchange(ui::DataExchange& exchange) {
  ExchangeColor(exchange, fillColor_, fillRgb_, fillMixed_);
  ExchangeNumber(exchange, selids::kWidth, outlineWidth_, outlineWidthMixed_);
  // Checks the width just exchanged, so it has to come after that call.
  ui::DDV_MinMaxDouble(exchange, outlineWidth_, 0, 100);
  ExchangeColor(exchange, outlineColor_, outlineRgb_, outlineMixed_);
}

void CFillOptionsPanel::ApplyToSymbol(IUnknown* symbol, int kind) {
  com::ComPtr<FillSymbol> fill;
  if (FAILED(com::QueryTo(symbol, &fill)) || !fill) return;
  // With kind 2 the fill colour and outline colour stay as they are and only the outline width is
  // written.
  if (kind == 0 || kind == kFillColorKind) fill->SetColor(NewRgbColor(fillRgb_).Get());
  com::ComPtr<ILineSymbol> outline = FillOutlineOf(fill.Get());
  if (!outline) return;
  if (kind == 0 || kind == kFillOutlineColorKind) outline->SetColor(NewRgbColor(outlineRgb_).Get());
  if (kind == 0 || kind == kFillOutlineWidthKind) outline->SetWidth(outlineWidth_);
  // The changes were made on the object that Outline handed out; setting it again lets the fill
  // take them even if that was a copy.
  fill->SetOutline(outline.Get());
}

void CFillOptionsPanel::ReadFrom(IUnknown* symbol) {
  com::ComPtr<FillSymbol> fill;
  if (FAILED(com::QueryTo(symbol, &fill)) || !fill) return;
  fillRgb_ = RgbOfMember(fill.Get(), &FillSymbol::Color);
  // For a fill without an outline the members keep their earlier outline values.
  if (com::ComPtr<ILineSymbol> outline = FillOutlineOf(fill.Get())) {
    outlineRgb_ = RgbOfMember(outline.Get(), &ILineSymbol::Color);
    outline->Width(&outlineWidth_);
  }
}

void CFillOptionsPanel::MarkDifferences(IUnknown* symbol, IUnknown* sample) {
  com::ComPtr<FillSymbol> fill;
  com::ComPtr<FillSymbol> shown;
  if (FAILED(com::QueryTo(symbol, &fill)) || !fill || FAILED(com::QueryTo(sample, &shown)) ||
      !shown)
    return;
  MarkColorDifference(fill.Get(), shown.Get(), &FillSymbol::Color, &FillSymbol::SetColor,
                      fillMixed_);
  com::ComPtr<ILineSymbol> outline = FillOutlineOf(fill.Get());
  com::ComPtr<ILineSymbol> shownOutline = FillOutlineOf(shown.Get());
  if (!outline || !shownOutline) return;
  MarkColorDifference(outline.Get(), shownOutline.Get(), &ILineSymbol::Color,
                      &ILineSymbol::SetColor, outlineMixed_);
  MarkValueDifference(outline.Get(), shownOutline.Get(), &ILineSymbol::Width,
                      &ILineSymbol::SetWidth, kFillNeutralOutlineWidth, outlineWidthMixed_);
  // The helpers above receive setters for the sample's outline, so it is set again for the sample
  // to take up what they changed.
  shown->SetOutline(shownOutline.Get());
}

void CFillOptionsPanel::ClearMixed() {
  fillMixed_ = false;
  outlineMixed_ = false;
  outlineWidthMixed_ = false;
}

}  // namespace symbology
