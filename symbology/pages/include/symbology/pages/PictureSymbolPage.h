// PictureSymbolPage<Symbol>: the base of the picture pages (Picture Fill, Picture Line, Picture
// Marker), whose symbols hold a picture, its foreground (the symbol's colour), background and
// transparent colours and the swap flag under the same names. It answers the picture loading
// (PictureLoading.h) and holds the "Picture..." button, the status label, the three colour
// buttons and the swap check box of the page's ids.
#pragma once

#include "com/ComPtr.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/PictureLoading.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "ui/CheckBox.h"
#include "ui/Label.h"

namespace symbology {

struct PictureControls {
  int pictureButton;
  int statusLabel;
  int foregroundButton;
  int foregroundLabel;
  int backgroundButton;
  int backgroundLabel;
  int transparentButton;
  int transparentLabel;
  int swapCheck;
};

// `Base` is SymbolDialogPageOf<Symbol> or a page base over it.
template <class Symbol, class Base = SymbolDialogPageOf<Symbol>>
class PictureSymbolPage : public Base, public PicturePage {
 public:
  PictureSymbolPage(win::UINT dialogId, const PictureControls& controls)
      : Base(dialogId), controls_(controls) {
    this->HandleCommand(controls.pictureButton, win::BN_CLICKED,
                        [this] { ChoosePictureFile(*this); });
    this->HandleCommand(controls.swapCheck, win::BN_CLICKED, [this] { SwapClicked(); });
  }

  SymbolDialogPage& Page() override { return *this; }
  int StatusLabel() const override { return controls_.statusLabel; }
  HRESULT PutPicture(IPictureDisp* picture) override {
    return this->WorkingSymbol()->SetPicture(picture);
  }
  void TakePictureColors() override {
    this->WorkingSymbol()->Color(foreground_.ReleaseAndGetAddressOf());
    this->WorkingSymbol()->BackgroundColor(background_.ReleaseAndGetAddressOf());
    foregroundButton_.put_Color(foreground_.Get());
    backgroundButton_.put_Color(background_.Get());
  }
  morrow::QwColorButton& TransparentButton() override { return transparentButton_; }
  com::ComPtr<IColor>& TransparentColor() override { return transparent_; }
  HRESULT ReadTransparentColor(IColor** color) override {
    return this->WorkingSymbol()->TransparentColor(color);
  }
  HRESULT WriteTransparentColor(IColor* color) override {
    return this->WorkingSymbol()->SetTransparentColor(color);
  }
  void PictureEdited() override { this->Edited(); }
  // The bitmap's colours offered: the transparent colour can be chosen.
  void TransparentChoicesGiven() override {
    EnableColor(controls_.transparentButton, controls_.transparentLabel, true);
  }
  // The three colours read anew onto their buttons, each enabled where it applies: foreground
  // and background when the symbol has them, the transparent colour for a bitmap of more than
  // 1 bit per pixel.
  void RefreshPictureColors() override {
    Symbol* symbol = this->WorkingSymbol();
    symbol->Color(foreground_.ReleaseAndGetAddressOf());
    foregroundButton_.put_Color(foreground_.Get());
    EnableColor(controls_.foregroundButton, controls_.foregroundLabel,
                static_cast<bool>(foreground_));
    symbol->BackgroundColor(background_.ReleaseAndGetAddressOf());
    backgroundButton_.put_Color(background_.Get());
    EnableColor(controls_.backgroundButton, controls_.backgroundLabel,
                static_cast<bool>(background_));
    const PictureKind kind = SymbolPictureKind();
    symbol->TransparentColor(transparent_.ReleaseAndGetAddressOf());
    transparentButton_.put_Color(transparent_.Get());
    EnableColor(controls_.transparentButton, controls_.transparentLabel,
                kind.bitmap && kind.bitsPerPixel > 1);
  }

 protected:
  // The picture part of the first activation. The page is initialised from here on, so that a
  // picture loaded now is written; the swap box is set before, as its click would write too.
  void PreparePicture() {
    this->template ItemAs<ui::CheckBox>(controls_.swapCheck)
        .SetValue(swap_ != VARIANT_FALSE ? 1 : 0);
    this->SetInitialised(true);
    com::ComPtr<IPictureDisp> picture;
    this->WorkingSymbol()->Picture(picture.ReleaseAndGetAddressOf());
    if (picture) {
      this->template ItemAs<ui::Label>(controls_.statusLabel).SetCaption("");
    } else {
      ChoosePictureFile(*this);
    }
    RefreshPictureColors();
    UpdateSwapCheck();
  }

  // Every picture page binds its numeric fields and the three colour buttons, and prepares the
  // fields and then the picture.
  void ExchangeControls(ui::DataExchange& exchange) override {
    this->BindColorButton(exchange, controls_.foregroundButton, foregroundButton_);
    this->BindColorButton(exchange, controls_.backgroundButton, backgroundButton_);
    this->BindColorButton(exchange, controls_.transparentButton, transparentButton_);
    this->ExchangeNumericFields(exchange);
    this->ExchangeColor(exchange, foregroundButton_, foreground_);
    this->ExchangeColor(exchange, backgroundButton_, background_);
    this->ExchangeColor(exchange, transparentButton_, transparent_);
  }
  void PrepareControls() override {
    this->PrepareNumericFields();
    PreparePicture();
  }

  // The kind of the symbol's picture.
  PictureKind SymbolPictureKind() {
    com::ComPtr<IPictureDisp> picture;
    this->WorkingSymbol()->Picture(picture.ReleaseAndGetAddressOf());
    return KindOfPicture(picture.Get());
  }
  // A colour button and its label, enabled or not.
  void EnableColor(int buttonId, int labelId, bool enabled) {
    this->template ItemAs<ui::Control>(buttonId).SetEnabled(enabled);
    this->template ItemAs<ui::Control>(labelId).SetEnabled(enabled);
  }
  // The swap box is for 1-bit bitmaps only.
  void UpdateSwapCheck() override {
    const PictureKind kind = SymbolPictureKind();
    this->template ItemAs<ui::Control>(controls_.swapCheck)
        .SetEnabled(kind.bitmap && kind.bitsPerPixel == 1);
  }

  const PictureControls& Controls() const { return controls_; }

  com::ComPtr<IColor> foreground_;
  com::ComPtr<IColor> background_;
  com::ComPtr<IColor> transparent_;
  VARIANT_BOOL swap_ = VARIANT_FALSE;
  morrow::QwColorButton foregroundButton_;
  morrow::QwColorButton backgroundButton_;
  morrow::QwColorButton transparentButton_;

 private:
  void SwapClicked() {
    const bool checked = this->template ItemAs<ui::CheckBox>(controls_.swapCheck).Value() == 1;
    swap_ = checked ? VARIANT_TRUE : VARIANT_FALSE;
    this->Edited();
    RefreshPictureColors();
  }

  PictureControls controls_;
};

}  // namespace symbology
