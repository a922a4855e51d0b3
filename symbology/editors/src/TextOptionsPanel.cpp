/*
 * Edits colour, font, size, styles and CJK orientation of one or more text symbols together, with
 * a sample symbol standing for them. Values are read from a symbol into members, shown through
 * DoDataExchange, and written back one kind at a time by ApplyToSymbol. Where the symbols differ,
 * a mixed flag keeps the control undecided. A handler clears the flag of its value before
 * applying, and calls the sink afterwards. Sizes are also remembered from the start, so that an
 * overwritten size can be undone.
 */
#include "symbology/editors/TextOptionsPanel.h"

#include "SelectorIds.h"
#include "display/TextInterfaces.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/GroupBox.h"
#include "quenta/FontSupport.h"
#include "symbology/pages/FontRoutines.h"
#include "ui/ComboBox.h"
#include "ui/DataExchange.h"
#include "ui/WindowServices.h"
#include "win/StringTable.h"
#include "win/Text.h"

namespace symbology {
namespace {

namespace selids = selector_ids;
constexpr int kTextColorKind = 1;
constexpr int kTextSizeKind = 2;
constexpr int kTextNameKind = 4;
// The style kinds count up from here in table order: bold 6, italic 7, underline 8, strikethrough
// 9. CJK orientation follows at 10, so a further style would collide with it.
constexpr int kTextFirstStyleKind = 6;
constexpr int kTextCjkKind = 10;
// The third state of a check box, neither on nor off.
constexpr int kTextMixed = 2;
constexpr int kTextFontKinds = 1;
constexpr int kTextFontListWidth = 60;
constexpr int32_t kTextSizeEditStrFlag = 0;
constexpr win::UINT kTextTipFlags = win::TTF_IDISHWND | win::TTF_SUBCLASS | win::TTF_TRANSPARENT;

// The member pointers let one loop read and write all styles of a font alike.
struct TextStyleButton {
  int id;
  int32_t imageKind;
  win::UINT tip;
  HRESULT (IFont::*get)(BOOL*);
  HRESULT (IFont::*put)(BOOL);
};
// The row number is also the index into styles_, styleMixed_ and styleButtons_, and the offset of
// the style's kind. Bold and italic have to stay the first two rows, because OnStyleClicked tells
// them apart by an index below 2.
constexpr std::array<TextStyleButton, CTextOptionsPanel::kStyleCount> kTextStyleButtons = {{
    {selids::kBold, 5, 2084, &IFont::get_Bold, &IFont::put_Bold},
    {selids::kItalic, 6, 2090, &IFont::get_Italic, &IFont::put_Italic},
    {selids::kUnderline, 7, 2097, &IFont::get_Underline, &IFont::put_Underline},
    {selids::kStrikethrough, 31, 2096, &IFont::get_Strikethrough, &IFont::put_Strikethrough},
}};

// Null if the text has no font or the font does not offer IFont; callers check for that.
com::ComPtr<IFont> PanelFontOfText(ITextSymbol* text) {
  com::ComPtr<IFontDisp> font;
  com::ComPtr<IFont> oleFont;
  if (SUCCEEDED(text->Font(font.ReleaseAndGetAddressOf())) && font)
    com::QueryTo(font.Get(), &oleFont);
  return oleFont;
}

std::string PanelFaceOf(IFont* font) {
  com::Bstr name;
  if (font) font->get_Name(&name);
  return name.str();
}

// Brings a BOOL, which may be any non-zero number, down to 0 or 1, so that two fonts can be
// compared and the value fits a check box. A missing font counts as off.
int PanelStyleOf(IFont* font, const TextStyleButton& style) {
  BOOL value = 0;
  if (font) (font->*style.get)(&value);
  return value ? 1 : 0;
}

// A symbol without these options counts as not rotated.
int PanelCjkOf(IUnknown* symbol) {
  com::ComPtr<TextSymbolOptions> options;
  VARIANT_BOOL orientation = VARIANT_FALSE;
  if (SUCCEEDED(com::QueryTo(symbol, &options)) && options)
    options->CJKCharacterOrientation(&orientation);
  return orientation != VARIANT_FALSE ? 1 : 0;
}

}  // namespace

CTextOptionsPanel::CTextOptionsPanel(SelectorSymbols& symbols)
    : CSymbolOptionsPanel(selids::kTextPanel, symbols) {
  for (const auto& symbol : symbols_) {
    com::ComPtr<ITextSymbol> text;
    double size = 0;
    // Symbols whose size can't be read add nothing, so positions match symbols_ only if both lists
    // are equally long. RestoreSizes checks this before using them.
    if (SUCCEEDED(com::QueryTo(symbol.Get(), &text)) && text && SUCCEEDED(text->Size(&size)))
      keptSizes_.push_back(size);
  }
  HandleColor(selids::kColor, color_, kTextColorKind, colorMixed_);
  for (size_t i = 0; i < kStyleCount; ++i)
    HandleCommand(kTextStyleButtons[i].id, win::BN_CLICKED, [this, i] { OnStyleClicked(i); });
  HandleCommand(selids::kCjkOrientation, win::BN_CLICKED, [this] { OnCjkClicked(); });
  HandleCommand(selids::kFontList, win::CBN_SELCHANGE, [this] { OnFontChanged(); });
  // A size can be picked from the list or typed in, so leaving the box counts as a change too.
  for (win::WORD code : {win::CBN_SELCHANGE, win::CBN_SELENDOK, win::CBN_KILLFOCUS})
    HandleCommand(selids::kFontSize, code, [this] { OnSizeChanged(); });
  HandleMessageOf(win::WM_DESTROY, [this](win::WPARAM, win::LPARAM) {
    OnDestroy();
    return win::LRESULT{0};
  });
}

bool CTextOptionsPanel::OnInitDialog() {
  // The buttons and lists are attached before the base class goes on with the initialisation.
  PrepareControls();
  return CSymbolOptionsPanel::OnInitDialog();
}

void CTextOptionsPanel::PrepareControls() {
  styleTips_ = std::make_unique<ui::ToolTip>(*this, "TextOptionTips");
  for (size_t i = 0; i < kStyleCount; ++i) {
    auto& button = ItemAs<ui::Control>(kTextStyleButtons[i].id);
    styleButtons_[i].Attach(button);
    styleButtons_[i].SetButtonType(kTextStyleButtons[i].imageKind);
    styleTips_->AddTool(
        button.hWnd(), win::LoadString(TheModuleApp().ResourceInstance(), kTextStyleButtons[i].tip),
        kTextTipFlags);
  }
  morrow::SetGroupBoxClipRgn(Item(selids::kTextOptions)->hWnd());
  fontList_.Attach(selids::kFontList, *this);
  fontList_.Init(kTextFontKinds, kTextFontListWidth);
  sizeList_.Attach(selids::kFontSize, *this);
  sizeEditStr_ = std::make_unique<tavik::ControlEditStr>(Item(selids::kFontSize)->hWnd(),
                                                         kTextSizeEditStrFlag);
}

// Releases the tips and the edit helper while the windows they were made for are being destroyed.
void CTextOptionsPanel::OnDestroy() {
  styleTips_.reset();
  sizeEditStr_.reset();
}

void CTextOptionsPanel::SetSymbols(ChangeSink sink, IUnknown* sample) {
  com::ComPtr<ITextSymbol> text;
  // Keeps the sample's size before anything is applied to it; RestoreSizes puts it back.
  if (sample && SUCCEEDED(com::QueryTo(sample, &text)) && text) text->Size(&sampleSize_);
  CSymbolOptionsPanel::SetSymbols(std::move(sink), sample);
}

bool CTextOptionsPanel::SizeBoxHoldsSize() const {
  double size = 0;
  return sizeList_.GetSelectedSize(&size);
}

// Kind 0 writes everything, any other kind just its own value. Name, styles and CJK orientation
// are skipped while they are mixed, which leaves each symbol its own setting.
void CTextOptionsPanel::ApplyToSymbol(IUnknown* symbol, int kind) {
  com::ComPtr<ITextSymbol> text;
  if (FAILED(com::QueryTo(symbol, &text)) || !text) return;
  const auto writes = [kind](int own) { return kind == 0 || kind == own; };
  // Taken before the font is replaced, since setting a font can change the text's size as well.
  // Unless a size is being written, this value is put back at the end: a 12 point text stays at 12
  // when only its face changes.
  double before = 0;
  text->Size(&before);
  if (writes(kTextColorKind)) text->SetColor(NewRgbColor(rgb_).Get());
  if (com::ComPtr<IFont> font = PanelFontOfText(text.Get())) {
    if (writes(kTextNameKind) && !nameMixed_ && font_) font->put_Name(PanelFaceOf(font_.Get()));
    if (writes(kTextSizeKind) && font_) {
      // Resets the font's scaling to one to one before its size is read.
      font_->SetRatio(1, 1);
      SetFontSize(font.Get(), GetFontSize(font_.Get()));
    }
    for (size_t i = 0; i < kStyleCount; ++i)
      if (writes(kTextFirstStyleKind + static_cast<int>(i)) && !styleMixed_[i])
        (font.Get()->*kTextStyleButtons[i].put)(styles_[i]);
    com::ComPtr<TextSymbolOptions> options;
    if (writes(kTextCjkKind) && !cjkMixed_ && SUCCEEDED(com::QueryTo(symbol, &options)) && options)
      options->SetCJKCharacterOrientation(cjk_ ? VARIANT_TRUE : VARIANT_FALSE);
    // Sets the changed font back on the text, so the changes count even if the text handed out a
    // copy.
    text->SetFont(font.As<IFontDisp>().Get());
  }
  if (SizeBoxHoldsSize() && writes(kTextSizeKind)) {
    text->SetSize(size_);
    // Tells RestoreSizes that there is something to undo.
    sizesOverwritten_ = true;
  } else {
    text->SetSize(before);
  }
}

void CTextOptionsPanel::ReadFrom(IUnknown* symbol) {
  com::ComPtr<ITextSymbol> text;
  if (FAILED(com::QueryTo(symbol, &text)) || !text) return;
  rgb_ = RgbOfMember(text.Get(), &ITextSymbol::Color);
  if (com::ComPtr<IFont> font = PanelFontOfText(text.Get())) {
    // A clone, so that changes made in the panel don't reach the symbol's own font before they are
    // applied.
    font->Clone(font_.ReleaseAndGetAddressOf());
    for (size_t i = 0; i < kStyleCount; ++i)
      styles_[i] = PanelStyleOf(font.Get(), kTextStyleButtons[i]);
  }
  text->Size(&size_);
  cjk_ = PanelCjkOf(symbol);
}

// Compares one symbol with the sample and sets flags without clearing any, so calls for several
// symbols add up. The sample is changed on the way: a differing style is switched off in it. If
// the sample is bold and the first symbol is not, bold becomes mixed and the sample plain; a
// second plain symbol then compares equal, but the flag stays.
void CTextOptionsPanel::MarkDifferences(IUnknown* symbol, IUnknown* sample) {
  com::ComPtr<ITextSymbol> text;
  com::ComPtr<ITextSymbol> shown;
  if (FAILED(com::QueryTo(symbol, &text)) || !text || FAILED(com::QueryTo(sample, &shown)) ||
      !shown)
    return;
  MarkColorDifference(text.Get(), shown.Get(), &ITextSymbol::Color, &ITextSymbol::SetColor,
                      colorMixed_);
  double size = 0;
  double shownSize = 0;
  text->Size(&size);
  shown->Size(&shownSize);
  if (size != shownSize) sizeMixed_ = true;
  const com::ComPtr<IFont> font = PanelFontOfText(text.Get());
  const com::ComPtr<IFont> shownFont = PanelFontOfText(shown.Get());
  if (font && shownFont) {
    if (PanelFaceOf(font.Get()) != PanelFaceOf(shownFont.Get())) nameMixed_ = true;
    for (size_t i = 0; i < kStyleCount; ++i) {
      if (PanelStyleOf(font.Get(), kTextStyleButtons[i]) ==
          PanelStyleOf(shownFont.Get(), kTextStyleButtons[i]))
        continue;
      styleMixed_[i] = true;
      (shownFont.Get()->*kTextStyleButtons[i].put)(0);
    }
    shown->SetFont(shownFont.As<IFontDisp>().Get());
  }
  if (PanelCjkOf(text.Get()) != PanelCjkOf(shown.Get())) {
    cjkMixed_ = true;
    if (com::ComPtr<TextSymbolOptions> options; SUCCEEDED(com::QueryTo(shown.Get(), &options)))
      options->SetCJKCharacterOrientation(VARIANT_FALSE);
  }
  com::Bstr words;
  com::Bstr shownWords;
  text->Text(&words);
  shown->Text(&shownWords);
  // Symbols with different words are represented by a neutral one in the sample.
  if (words.str() != shownWords.str()) shown->SetText("Sample");
}

void CTextOptionsPanel::ClearMixed() {
  colorMixed_ = false;
  nameMixed_ = false;
  sizeMixed_ = false;
  styleMixed_.fill(false);
  cjkMixed_ = false;
}

// Runs in both directions: saving moves the controls into the members, loading shows the members
// and blanks what is mixed.
void CTextOptionsPanel::DoDataExchange(ui::DataExchange& exchange) {
  ExchangeColor(exchange, color_, rgb_, colorMixed_);
  auto& fonts = ItemAs<ui::ComboBox>(selids::kFontList);
  if (exchange.SaveAndValidate()) {
    win::LOGFONTW selected{};
    if (font_ && fontList_.GetSelectedFontLF(&selected))
      font_->put_Name(win::ToUtf8(selected.lfFaceName));
  } else if (nameMixed_ || !font_) {
    fonts.SetListIndex(-1);
  } else {
    const std::string face = PanelFaceOf(font_.Get());
    // A face the list doesn't know is added to it, so that the symbol's font can still be shown by
    // name.
    if (fontList_.SelectFontByFaceName(face) == -1)
      fonts.SetListIndex(fontList_.AddExternalFontFaceName(face));
  }
  if (!exchange.SaveAndValidate()) ShowSize();
  for (size_t i = 0; i < kStyleCount; ++i) {
    int shown = styleMixed_[i] ? kTextMixed : styles_[i];
    ui::DDX_Check(exchange, kTextStyleButtons[i].id, shown);
    // The third state is not stored, so a style that is still mixed keeps its former value in
    // styles_.
    if (exchange.SaveAndValidate() && shown != kTextMixed) styles_[i] = shown;
  }
  int cjk = cjkMixed_ ? kTextMixed : cjk_;
  ui::DDX_Check(exchange, selids::kCjkOrientation, cjk);
  if (exchange.SaveAndValidate()) {
    if (cjk != kTextMixed) cjk_ = cjk;
    return;
  }
  win::LOGFONTW logFont{};
  if (font_) FontToLogFont(font_.Get(), logFont);
  // The box is offered if the font supports CJK rotation. It also stays visible while the symbols
  // differ, as the shown font then doesn't speak for all of them.
  const bool offered = cjkMixed_ || quenta::IsFontSupportCJKRotation(logFont);
  auto& box = ItemAs<ui::Control>(selids::kCjkOrientation);
  box.SetEnabled(offered);
  ui::ShowWindow(box.hWnd(), offered ? win::SW_SHOW : win::SW_HIDE);
}

void CTextOptionsPanel::ShowSize() {
  if (sizeMixed_) {
    RestoreSizes();
    return;
  }
  const int32_t index = sizeList_.AddSize(size_);
  ItemAs<ui::ComboBox>(selids::kFontSize).SetListIndex(index);
}

// Undoes an applied size, and does nothing if none was applied. For symbols of 8 and 12 points
// that were both set to 10, it brings back 8 and 12, then the sample's size, and leaves the size
// box blank. The symbols are restored only if a size was kept for each of them.
void CTextOptionsPanel::RestoreSizes() {
  if (!sizesOverwritten_) return;
  if (keptSizes_.size() == symbols_.size()) {
    for (size_t i = 0; i < symbols_.size(); ++i)
      if (com::ComPtr<ITextSymbol> text; SUCCEEDED(com::QueryTo(symbols_[i].Get(), &text)) && text)
        text->SetSize(keptSizes_[i]);
  }
  if (com::ComPtr<ITextSymbol> text; Sample() && SUCCEEDED(com::QueryTo(Sample(), &text)) && text)
    text->SetSize(sampleSize_);
  CallSink();
  sizesOverwritten_ = false;
  Quietly([this] { ItemAs<ui::ComboBox>(selids::kFontSize).SetListIndex(-1); });
}

void CTextOptionsPanel::OnStyleClicked(size_t style) {
  if (!Listening() || !UpdateData(true)) return;
  if (styleMixed_[style]) {
    // Bold and italic come on where the shown font had them off; underline and strikethrough
    // go off.
    const bool setting = style < 2 && PanelStyleOf(font_.Get(), kTextStyleButtons[style]) == 0;
    styles_[style] = setting ? 1 : 0;
    // Has to be cleared before Apply, because ApplyToSymbol passes over a style that is still
    // mixed.
    styleMixed_[style] = false;
  }
  Apply(kTextFirstStyleKind + static_cast<int>(style));
  ReadValues();
  ShowValues();
  // Cleared again after the values have been read anew, since this style has just been written.
  styleMixed_[style] = false;
  CallSink();
}

void CTextOptionsPanel::OnCjkClicked() {
  if (!Listening() || !UpdateData(true)) return;
  // Otherwise ApplyToSymbol would skip the orientation.
  cjkMixed_ = false;
  Apply(kTextCjkKind);
  CallSink();
}

void CTextOptionsPanel::OnFontChanged() {
  if (!Listening()) return;
  // The user has chosen one face for all symbols; with the flag still set, Apply would not write
  // it.
  nameMixed_ = false;
  if (!UpdateData(true)) return;
  // Asked before the size list is switched to the new face, which may change what the box holds.
  const bool sized = !sizeMixed_ && SizeBoxHoldsSize();
  auto& sizes = ItemAs<ui::ComboBox>(selids::kFontSize);
  Quietly([&] {
    sizeList_.SetFontFaceName(PanelFaceOf(font_.Get()));
    if (!sized) {
      sizes.SetListIndex(-1);
      return;
    }
    sizes.SetListIndex(sizeList_.AddSize(size_));
    // Gives the panel's font the size shown in the box.
    SetFontSize(font_.Get(), size_);
  });
  Apply(kTextNameKind);
  ReadValues();
  ShowValues();
  CallSink();
}

void CTextOptionsPanel::OnSizeChanged() {
  if (!Listening() || !UpdateData(true)) return;
  double size = 0;
  if (sizeList_.GetSelectedSize(&size)) {
    if (font_) SetFontSize(font_.Get(), size);
    // Set before Apply, which writes size_ to the symbols.
    size_ = size;
    Apply(kTextSizeKind);
    sizeMixed_ = false;
    CallSink();
    return;
  }
  // A box without a usable size means that no common size is wanted, so the symbols get their own
  // sizes back.
  sizeMixed_ = true;
  RestoreSizes();
}

}  // namespace symbology
