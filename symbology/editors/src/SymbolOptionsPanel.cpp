/*
 * Carries values between the controls of an options panel and the symbols being edited. SetSymbols
 * reads the symbols and shows the result; from then on a control's handler reads the controls with
 * UpdateData, calls Apply for its kind of value and finally calls the sink. The mixed flags mark
 * values in which several symbols differ: such a value shows blank until it is set, which clears
 * its flag. Where there is a sample, the values shown come from it and it receives each change as
 * well.
 */
#include "symbology/editors/SymbolOptionsPanel.h"

#include <cmath>

#include "display/ClassIds.h"
#include "sheda/CustomText.h"
#include "symbology/framework/RunningObject.h"
#include "ui/DataExchange.h"
#include "ui/UpDown.h"
#include "ui/WindowServices.h"

namespace symbology {
namespace {

constexpr CLSID kPanelColorClass = display::kClsidRgbColor;

}  // namespace

// No value stands for both a null color and one whose RGB cannot be read.
std::optional<LONG> RgbOfColor(IColor* color) {
  LONG rgb = 0;
  if (!color || FAILED(color->RGB(&rgb))) return std::nullopt;
  return rgb;
}

// The counterpart of RgbOfColor: no value gives a null color, not black.
com::ComPtr<IColor> NewRgbColor(std::optional<LONG> rgb) {
  com::ComPtr<IColor> color;
  if (rgb && SUCCEEDED(CreateRunningAs(kPanelColorClass, &color)) && color) color->SetRGB(*rgb);
  return color;
}

CSymbolOptionsPanel::CSymbolOptionsPanel(win::UINT templateId, SelectorSymbols& symbols)
    : CHelpDialog(templateId, 0, false), symbols_(symbols) {
  SetHelpFile("ovra_csDisplayUI.HLP");
}

bool CSymbolOptionsPanel::OnInitDialog() {
  // showing_ is up just while the base class sets up the dialog, and initialised_ follows once
  // that is done.
  showing_ = true;
  CHelpDialog::OnInitDialog();
  showing_ = false;
  initialised_ = true;
  return true;
}

void CSymbolOptionsPanel::SetSymbols(ChangeSink sink, IUnknown* sample) {
  sink_ = std::move(sink);
  sample_ = sample;
  ReadValues();
  ShowValues();
}

// The sample is changed along with the first symbol, so it gets the value once however many
// symbols there are.
void CSymbolOptionsPanel::Apply(int kind) {
  for (size_t i = 0; i < symbols_.size(); ++i) {
    if (i == 0 && sample_) ApplyToSymbol(sample_.Get(), kind);
    ApplyToSymbol(symbols_[i].Get(), kind);
  }
}

// With a sample, the symbols are first compared with it to find the mixed values, and the values
// themselves are then read from the sample. Without one they are read straight from the symbols.
void CSymbolOptionsPanel::ReadValues() {
  if (!sample_) {
    for (const auto& symbol : symbols_) ReadFrom(symbol.Get());
    return;
  }
  ClearMixed();
  for (const auto& symbol : symbols_) MarkDifferences(symbol.Get(), sample_.Get());
  ReadFrom(sample_.Get());
}

void CSymbolOptionsPanel::ShowValues() {
  // Writing to an edit raises EN_CHANGE, which would otherwise come back as if the user had typed
  // the value.
  Quietly([this] { UpdateData(false); });
}

void CSymbolOptionsPanel::CallSink() const {
  if (sink_) sink_();
}

// The handler keeps a reference to mixed, so the flag has to live as long as the panel's handlers
// do.
void CSymbolOptionsPanel::HandleColor(int id, morrow::QwColorButton& button, int kind,
                                      bool& mixed) {
  button.Attach(ItemAs<ui::CommandButton>(id));
  HandleCommand(id, win::BN_CLICKED, [this, kind, &mixed] {
    if (!Listening() || !UpdateData(true)) return;
    Apply(kind);
    mixed = false;
    CallSink();
  });
}

// One handler serves both typing and leaving the edit; the spin button has its own, which steps
// the value and writes it back to the edit.
void CSymbolOptionsPanel::HandleNumber(int edit, int spin, int kind, double& value, bool& mixed,
                                       bool stopAtZero) {
  const auto take = [this, edit, kind, &mixed] {
    if (!Listening()) return;
    // A mixed value's edit left empty was not filled in: the symbols keep their own values.
    if (mixed && ui::GetWindowText(Item(edit)->hWnd()).empty()) return;
    if (!UpdateData(true)) return;
    Apply(kind);
    mixed = false;
    CallSink();
  };
  HandleCommand(edit, win::EN_KILLFOCUS, take);
  HandleCommand(edit, win::EN_CHANGE, take);
  HandleNotify(spin, win::UDN_DELTAPOS,
               [this, spin, kind, &value, &mixed, stopAtZero](win::NMHDR& header) {
                 if (!Listening() || !UpdateData(true)) return win::LRESULT{0};
                 const auto& change = reinterpret_cast<const win::NMUPDOWN&>(header);
                 // The control's position is whole while the value may not be: 2.5 sets position
                 // 2, and a step of 1 then makes the value 3.5.
                 ItemAs<ui::UpDown>(spin).SetPosition(static_cast<int32_t>(std::trunc(value)));
                 value += change.iDelta;
                 // A step below 0 would write a width or size the edit itself refuses.
                 if (stopAtZero && value < 0) value = 0;
                 Apply(kind);
                 mixed = false;
                 ShowValues();
                 CallSink();
                 // Zero lets the up-down control carry out its own step.
                 return win::LRESULT{0};
               });
}

void CSymbolOptionsPanel::ExchangeColor(ui::DataExchange& exchange, morrow::QwColorButton& button,
                                        std::optional<LONG>& rgb, bool mixed) {
  if (!exchange.SaveAndValidate()) {
    // A mixed color is shown as none. The temporary made by NewRgbColor lives until the end of
    // this statement, so its pointer holds for the call.
    button.put_Color(mixed ? nullptr : NewRgbColor(rgb).Get());
    return;
  }
  com::ComPtr<IColor> color;
  if (button.get_Color(color.ReleaseAndGetAddressOf()) == S_OK && color) {
    exchange.Keep(rgb);
    rgb = RgbOfColor(color.Get());
  }
}

// Showing a mixed value blanks the edit. Saving an empty edit leaves value as it was, so a spin
// step on a blank field starts from the value last read. Other cases go through the ordinary
// number exchange.
void CSymbolOptionsPanel::ExchangeNumber(ui::DataExchange& exchange, int id, double& value,
                                         bool mixed) {
  const win::HWND edit = exchange.Owner().Item(id)->hWnd();
  if (!exchange.SaveAndValidate() && mixed) {
    ui::SetWindowText(edit, "");
    return;
  }
  if (exchange.SaveAndValidate() && ui::GetWindowText(edit).empty()) {
    exchange.PrepareControl(id);
    return;
  }
  sheda::DDX_OVRA_CustomText(exchange, id, value);
}

}  // namespace symbology
