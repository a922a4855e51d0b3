// SymbolDialogPageOf<Symbol>: a symbol dialog page editing objects under the interface
// `Symbol`. The object handed to InitFromObject is its working symbol, its properties read into
// the page's members (ReadProperties); edits are written into it, and ApplyToObject copies its
// whole state onto each target offering `Symbol`.
#pragma once

#include "com/ComPtr.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/pages/SymbolCopy.h"
#include "symbology/pages/SymbolDialogPage.h"
#include "ui/ModuleState.h"

namespace symbology {

template <class Symbol>
class SymbolDialogPageOf : public SymbolDialogPage {
 public:
  using SymbolDialogPage::SymbolDialogPage;

  // An object offering the interface becomes the working symbol and is read. Any other object
  // (the context object an editor hands after the symbol) leaves the page as it was.
  void InitFromObject(IUnknown* object) override {
    com::ComPtr<Symbol> offered;
    if (FAILED(com::QueryTo(object, &offered)) || !offered) return;
    symbol_ = offered;
    ReadProperties();
  }

  // 0 for a target not offering the interface; else the symbol is written and copied onto it.
  int32_t ApplyToObject(IUnknown* target) override {
    ui::ModuleStateScope moduleState(TheModuleApp().State());
    com::ComPtr<Symbol> onTarget;
    if (FAILED(com::QueryTo(target, &onTarget)) || !onTarget) return 0;
    WriteToSymbol();
    CopyOntoTarget(symbol_.Get(), onTarget.Get());
    return 1;
  }

  Symbol* WorkingSymbol() const { return symbol_.Get(); }

 protected:
  // Reads the working symbol's properties into the members.
  virtual void ReadProperties() = 0;
  bool HoldsSymbol() const override { return static_cast<bool>(symbol_); }

 private:
  com::ComPtr<Symbol> symbol_;
};

}  // namespace symbology
