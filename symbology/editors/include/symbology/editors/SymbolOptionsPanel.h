// CSymbolOptionsPanel: the base of the selector's option panels, small child dialogs (templates
// 2070 to 2073) that change the everyday properties of the symbols being selected. With several
// symbols the panel shows the values of a sample and marks a value mixed where the symbols
// differ; every change is written into each working symbol (and the sample) and ends with a call
// of the selector's change sink.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "com/ComPtr.h"
#include "display/ColorInterfaces.h"
#include "display/SymbolInterfaces.h"
#include "morrow/ColorButton.h"
#include "morrow/HelpDialog.h"

namespace symbology {

// The selector's working symbols, one per symbol handed over.
using SelectorSymbols = std::vector<com::ComPtr<IUnknown>>;

class CSymbolOptionsPanel : public morrow::CHelpDialog {
 public:
  using ChangeSink = std::function<void()>;

  // `symbols` is the selector's array, shared and not owned.
  CSymbolOptionsPanel(win::UINT templateId, SelectorSymbols& symbols);

  // Holds the sink and the sample (present only when several symbols are selected), reads the
  // values and shows them.
  virtual void SetSymbols(ChangeSink sink, IUnknown* sample);
  IUnknown* Sample() const { return sample_.Get(); }

  bool OnInitDialog() override;

 protected:
  // Writes the values of a change kind (0: all) into one symbol; a symbol without the panel's
  // interface is left alone.
  virtual void ApplyToSymbol(IUnknown* symbol, int kind) = 0;
  // Reads every value from one symbol.
  virtual void ReadFrom(IUnknown* symbol) = 0;
  // Marks each value `symbol` differs in from the sample mixed and gives the sample its neutral
  // value there.
  virtual void MarkDifferences(IUnknown* symbol, IUnknown* sample) = 0;
  virtual void ClearMixed() = 0;

  // Writes a kind into each working symbol, the sample beside the first.
  void Apply(int kind);
  // Reads the values (kind 0): from each working symbol in turn, or with a sample from the
  // sample after marking the differences.
  void ReadValues();
  // Shows the values without hearing the controls' own notices.
  void ShowValues();
  void CallSink() const;
  // False while the panel writes its own controls or before it is initialised: control notices
  // then are not the user's.
  bool Listening() const { return initialised_ && !showing_; }
  // Runs a change of the panel's own controls unheard by its handlers.
  template <class Change>
  void Quietly(Change&& change) {
    const bool was = showing_;
    showing_ = true;
    change();
    showing_ = was;
  }

  // A colour button of a kind: a click takes the colour into every symbol.
  void HandleColor(int id, morrow::QwColorButton& button, int kind, bool& mixed);
  // A numeric edit with its spin: typing, leaving and spinning write the value of `kind`.
  // `stopAtZero` keeps a spin step from going below 0.
  void HandleNumber(int edit, int spin, int kind, double& value, bool& mixed, bool stopAtZero);
  // Data exchange of a colour button: no colour while mixed; an empty button keeps the value.
  static void ExchangeColor(ui::DataExchange& exchange, morrow::QwColorButton& button,
                            std::optional<LONG>& rgb, bool mixed);
  // Data exchange of a numeric edit: empty while mixed; an empty edit keeps the value.
  static void ExchangeNumber(ui::DataExchange& exchange, int id, double& value, bool mixed);

  SelectorSymbols& symbols_;

 private:
  com::ComPtr<IUnknown> sample_;
  ChangeSink sink_;
  bool initialised_ = false;
  bool showing_ = false;
};

// Colour helpers of the panels: the RGB value of a colour (none for no colour), a new colour of
// a value, and the neutral grey a mixed colour gives the sample.
std::optional<LONG> RgbOfColor(IColor* color);
com::ComPtr<IColor> NewRgbColor(std::optional<LONG> rgb);
inline constexpr LONG kMixedColorRgb = 0x808080;

// Where the symbol's value (read by `get`) differs from the sample's: `mixed` is set and the
// sample gets `neutral`.
template <class I, class T>
void MarkValueDifference(I* symbol, I* sample, HRESULT (I::*get)(T*), HRESULT (I::*set)(T),
                         T neutral, bool& mixed) {
  T value{};
  T shown{};
  (symbol->*get)(&value);
  (sample->*get)(&shown);
  if (value == shown) return;
  mixed = true;
  (sample->*set)(neutral);
}

// The same for a colour; the sample gets the neutral grey.
template <class I>
void MarkColorDifference(I* symbol, I* sample, HRESULT (I::*get)(IColor**),
                         HRESULT (I::*set)(IColor*), bool& mixed) {
  com::ComPtr<IColor> color;
  com::ComPtr<IColor> shown;
  (symbol->*get)(color.ReleaseAndGetAddressOf());
  (sample->*get)(shown.ReleaseAndGetAddressOf());
  if (RgbOfColor(color.Get()) == RgbOfColor(shown.Get())) return;
  mixed = true;
  (sample->*set)(NewRgbColor(kMixedColorRgb).Get());
}

// The colour a symbol gives through `get`.
template <class I>
std::optional<LONG> RgbOfMember(I* symbol, HRESULT (I::*get)(IColor**)) {
  com::ComPtr<IColor> color;
  (symbol->*get)(color.ReleaseAndGetAddressOf());
  return RgbOfColor(color.Get());
}

}  // namespace symbology
