// The General page of a text symbol: its font, size and styles, colour, angle, offsets,
// alignments and reading order. Its fields are never checked nor clamped. The break character
// index and the clip are never shown; they are read and written back as they are.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "FontSizeList.h"
#include "TextPageOf.h"
#include "display/TextInterfaces.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/Buttons.h"
#include "morrow/FontSizesListCombo.h"
#include "morrow/FontsListCombo.h"
#include "quenta/DialogControls.h"
#include "quenta/FontSupport.h"
#include "sheda/CustomText.h"
#include "symbology/pages/FontRoutines.h"
#include "symbology/pages/TextPageIds.h"
#include "symbology/pages/TextPages.h"
#include "tavik/ControlEditStr.h"
#include "ui/ToolTip.h"
#include "ui/WindowServices.h"
#include "win/StringTable.h"
#include "win/Text.h"

namespace symbology {
namespace {

// Pairs each radio button with the alignment value it stands for. HandleRadios stores the value of
// the clicked button, and CheckRadio checks the button whose value equals the member, so a value
// outside the table leaves the whole group unchecked.
constexpr RadioValues kVerticalAlignmentRadios = {{simple_text_ids::kTop, 0},
                                                  {simple_text_ids::kVerticalCenter, 1},
                                                  {simple_text_ids::kBaseline, 2},
                                                  {simple_text_ids::kBottom, 3}};
// The values do not follow the order of the entries: right is 2 and centre is 1.
constexpr RadioValues kHorizontalAlignmentRadios = {{simple_text_ids::kLeft, 0},
                                                    {simple_text_ids::kRight, 2},
                                                    {simple_text_ids::kHorizontalCenter, 1},
                                                    {simple_text_ids::kFull, 3}};

constexpr int32_t kSimpleTextEditStrFlag = 0;
constexpr int32_t kSimpleTextFontKinds = 1;
constexpr int32_t kSimpleTextFontListWidth = 60;
// The tooltip knows each button by its window, watches its mouse moves and lets clicks through.
constexpr win::UINT kStyleTipFlags = win::TTF_IDISHWND | win::TTF_SUBCLASS | win::TTF_TRANSPARENT;

}  // namespace

// Holds the text symbol's font in three parts: face and character set in logFont_, the size in
// size_, and the four styles in their own flags. ExchangeControls moves these parts to and from
// the controls, and WriteTextFont joins them into a new font for the symbol. The alignment radios
// stay outside the exchange: their click handlers set the members, and PrepareControls checks the
// buttons.
class CSimpleTextPage final : public TextPageOf<SimpleTextSymbol> {
 public:
  explicit CSimpleTextPage(bool readOnly) : TextPageOf(simple_text_ids::kDialog, readOnly) {
    using namespace simple_text_ids;
    // Font and style changes go through FontEdited rather than plain Edited, because the style
    // buttons have to be refreshed from the resulting font.
    HandleCommand(kFontList, win::CBN_SELCHANGE, [this] { FontEdited(); });
    // The size can be picked from the list or typed, and leaving the box writes it once more.
    for (win::WORD code : {win::CBN_SELCHANGE, win::CBN_EDITCHANGE, win::CBN_KILLFOCUS})
      WriteOnNotice(kSizeList, code);
    for (const StyleButton& style : styles_)
      HandleCommand(style.id, win::BN_CLICKED, [this] { FontEdited(); });
    for (int id : {kCjkOrientationCheck, kColorButton, kRightToLeftCheck, kClipCheck})
      WriteOnNotice(id, win::BN_CLICKED);
    HandleUnclampedField(FieldKind::Angle, kAngleEdit, kAngleSpin, angle_);
    HandleUnclampedField(FieldKind::Length, kXOffsetEdit, kXOffsetSpin, xOffset_);
    HandleUnclampedField(FieldKind::Length, kYOffsetEdit, kYOffsetSpin, yOffset_);
    WriteOnNotice(kBreakCharacterEdit, win::EN_CHANGE);
    HandleRadios(kVerticalAlignmentRadios, verticalAlignment_);
    HandleRadios(kHorizontalAlignmentRadios, horizontalAlignment_);
    // The controls are refreshed before the default handling of the message, whose result is
    // passed on unchanged.
    HandleMessageOf(win::WM_SHOWWINDOW, [this](win::WPARAM wParam, win::LPARAM lParam) {
      WindowShownOrHidden();
      return Form::DefaultMessage(win::WM_SHOWWINDOW, wParam, lParam);
    });
    // Both helpers belong to the window being destroyed. Clearing editText_ also tells
    // ExchangeControls to attach and fill the font lists again if the page later gets a new
    // window.
    HandleMessageOf(win::WM_DESTROY, [this](win::WPARAM, win::LPARAM) {
      styleTips_.reset();
      editText_.reset();
      return win::LRESULT{0};
    });
  }

  bool OnInitDialog() override {
    const bool result = TextPageOf::OnInitDialog();
    using namespace simple_text_ids;
    // These ranges bound the arrows alone; a number typed into the edit is not held to them. 32767
    // is the largest position an up-down control takes through its 16-bit range message.
    ItemAs<ui::UpDown>(kYOffsetSpin).SetRange(-32767, 32767);
    ItemAs<ui::UpDown>(kXOffsetSpin).SetRange(-32767, 32767);
    ItemAs<ui::UpDown>(kBreakCharacterSpin).SetRange(0, 255);
    ItemAs<ui::UpDown>(kAngleSpin).SetRange(-360, 360);
    AddStyleButtons();
    // Each lock names one read-only property and the controls that it governs, group box or label
    // included.
    ApplyLock(&ReadOnlyTextProps::get_AngleReadOnly, {kAngleSpin, kAngleLabel, kAngleEdit});
    ApplyLock(&ReadOnlyTextProps::get_VerticalAlignmentReadOnly,
              {kVerticalGroup, kTop, kVerticalCenter, kBaseline, kBottom});
    ApplyLock(&ReadOnlyTextProps::get_HorizontalAlignmentReadOnly,
              {kHorizontalGroup, kLeft, kRight, kHorizontalCenter, kFull});
    // Comes last so that it covers the whole dialog, whatever the separate locks above did.
    if (ReadOnly()) quenta::DisableAllDialogControls(hWnd());
    return result;
  }

  // ChangeUnits calls this after it has read the controls in the old units and before it shows
  // them in the new ones, so the list is already adapted when ExchangeSize shows the size again.
  void OnUnitsChanged() override { AdaptSizeListToUnits(sizeList_, Units()); }

 protected:
  void ReadProperties() override {
    SimpleTextSymbol* symbol = WorkingSymbol();
    symbol->Color(color_.ReleaseAndGetAddressOf());
    symbol->Angle(&angle_);
    symbol->BreakCharacter(&breakCharacter_);
    symbol->Size(&size_);
    symbol->XOffset(&xOffset_);
    symbol->YOffset(&yOffset_);
    symbol->HorizontalAlignment(&horizontalAlignment_);
    symbol->VerticalAlignment(&verticalAlignment_);
    clip_ = ReadFlag(symbol, &SimpleTextSymbol::Clip);
    // Without the options interface the flag keeps the value it had.
    if (com::ComPtr<TextSymbolOptions> options = Options())
      cjkOrientation_ = ReadFlag(options.Get(), &TextSymbolOptions::CJKCharacterOrientation);
    rightToLeft_ = ReadFlag(symbol, &SimpleTextSymbol::RightToLeft);
    com::ComPtr<IFontDisp> font;
    symbol->Font(font.ReleaseAndGetAddressOf());
    // Supplies the face and character set; the styles are then read from the font object into
    // their own flags, which are what the buttons show.
    FontToLogFont(font.Get(), logFont_);
    ReadFontStyles();
  }

  void WriteProperties() override {
    using namespace simple_text_ids;
    SimpleTextSymbol* symbol = WorkingSymbol();
    symbol->SetColor(color_.Get());
    symbol->SetAngle(angle_);
    symbol->SetBreakCharacter(breakCharacter_);
    symbol->SetXOffset(xOffset_);
    symbol->SetYOffset(yOffset_);
    symbol->SetHorizontalAlignment(horizontalAlignment_);
    symbol->SetVerticalAlignment(verticalAlignment_);
    symbol->SetClip(AsFlag(clip_));
    symbol->SetRightToLeft(AsFlag(rightToLeft_));
    // A font that hides the box leaves the symbol's own value.
    const ui::Control* cjkBox = Item(kCjkOrientationCheck);
    com::ComPtr<TextSymbolOptions> options = Options();
    if (cjkBox && cjkBox->Enabled() && options)
      options->SetCJKCharacterOrientation(AsFlag(cjkOrientation_));
    WriteTextFont();
  }

  void ExchangeControls(ui::DataExchange& exchange) override {
    using namespace simple_text_ids;
    // editText_ doubles as the mark that this window's lists are ready. The lists have to be
    // attached before ExchangeFont and ExchangeSize use them.
    if (!editText_) PrepareFontLists();
    BindColorButton(exchange, kColorButton, colorButton_);
    BindEdit(exchange, kBreakCharacterEdit, breakCharacterEdit_);
    ExchangeFont(exchange);
    ExchangeSize(exchange);
    // Each style's flag is reached through a pointer to member, so one loop serves all four
    // buttons in both directions.
    for (const StyleButton& style : styles_) ui::DDX_Check(exchange, style.id, this->*style.flag);
    ui::DDX_Check(exchange, kCjkOrientationCheck, cjkOrientation_);
    ExchangeColor(exchange, colorButton_, color_);
    sheda::DDX_OVRA_CustomText(exchange, kAngleEdit, angle_);
    DDX_LengthText(*this, exchange, kXOffsetEdit, xOffset_);
    DDX_LengthText(*this, exchange, kYOffsetEdit, yOffset_);
    ui::DDX_Check(exchange, kRightToLeftCheck, rightToLeft_);
    ui::DDX_Text(exchange, kBreakCharacterEdit, breakCharacter_);
    ui::DDX_Check(exchange, kClipCheck, clip_);
  }

  // The radios are checked here and not in the exchange, so a later UpdateData(false) does not
  // touch them. Their members change through the click handlers and when the symbol is read.
  void PrepareControls() override {
    breakCharacterEdit_.SetAllowNegative(false);
    breakCharacterEdit_.SetAllowDecimals(false);
    CheckRadio(kHorizontalAlignmentRadios, horizontalAlignment_);
    CheckRadio(kVerticalAlignmentRadios, verticalAlignment_);
  }

 private:
  // Ties a style button to its picture, the string resource of its tooltip and the member that
  // holds its pressed state.
  struct StyleButton {
    int id;
    int32_t imageType;
    win::UINT tip;
    int CSimpleTextPage::*flag;
  };

  // Gives 1 only for VARIANT_TRUE, which is -1; other values give 0. The result of the getter is
  // not looked at: if it fails without writing, the starting VARIANT_FALSE stands and the flag
  // reads as 0.
  template <class Object>
  static int ReadFlag(Object* object, HRESULT (Object::*getter)(VARIANT_BOOL*)) {
    VARIANT_BOOL value = VARIANT_FALSE;
    (object->*getter)(&value);
    return value == VARIANT_TRUE ? 1 : 0;
  }
  static VARIANT_BOOL AsFlag(int checked) { return checked ? VARIANT_TRUE : VARIANT_FALSE; }

  // Gives null when there is no working symbol or when the symbol does not offer the interface, so
  // callers have to test the result.
  com::ComPtr<TextSymbolOptions> Options() const {
    com::ComPtr<TextSymbolOptions> options;
    if (WorkingSymbol()) com::QueryTo(WorkingSymbol(), &options);
    return options;
  }

  // Each dialog window's first exchange makes its edit-string helper and fills the lists.
  void PrepareFontLists() {
    using namespace simple_text_ids;
    editText_ = std::make_unique<tavik::ControlEditStr>(hWnd(), kSimpleTextEditStrFlag);
    fontList_.Attach(kFontList, *this);
    sizeList_.Attach(kSizeList, *this);
    fontList_.Init(kSimpleTextFontKinds, kSimpleTextFontListWidth);
  }

  // Runs once for each dialog window, after the controls exist. The same index picks the entry in
  // styles_ and its wrapper in styleButtons_, so the two arrays have to stay the same length and
  // in the same order.
  void AddStyleButtons() {
    styleTips_ = std::make_unique<ui::ToolTip>(*this, "StyleTips");
    for (size_t i = 0; i < std::size(styles_); ++i) {
      auto& button = ItemAs<ui::Control>(styles_[i].id);
      styleButtons_[i].Attach(button);
      styleButtons_[i].SetButtonType(styles_[i].imageType);
      styleTips_->AddTool(button.hWnd(),
                          win::LoadString(TheModuleApp().ResourceInstance(), styles_[i].tip),
                          kStyleTipFlags);
    }
  }

  void ExchangeFont(ui::DataExchange& exchange) {
    if (exchange.SaveAndValidate()) {
      // Starts from the held font and takes back only the face and the character set, so the other
      // fields of logFont_ stay as they came from the symbol. With nothing selected in the list
      // the held font is left alone.
      win::LOGFONTW selected = logFont_;
      if (!fontList_.GetSelectedFontLF(&selected)) return;
      logFont_.lfCharSet = selected.lfCharSet;
      std::copy(std::begin(selected.lfFaceName), std::end(selected.lfFaceName),
                logFont_.lfFaceName);
      return;
    }
    // A symbol may name a face the list does not have. Such a face is added as an external entry
    // and then selected, so that the list shows the symbol's font and not some other one.
    const std::string face = win::ToUtf8(logFont_.lfFaceName);
    if (fontList_.SelectFontByFaceName(face) != -1) return;
    const int32_t added = fontList_.AddExternalFontFaceName(face);
    if (added != -1) fontList_.Combo()->SetListIndex(added);
  }

  void ExchangeSize(ui::DataExchange& exchange) {
    if (exchange.SaveAndValidate()) {
      // A size box emptied or holding no number leaves the size as it was.
      double shown = 0;
      // size_ is kept in points whatever units the page shows: with the page in inches, a shown
      // 0.5 becomes 36.
      if (sizeList_.GetSelectedSize(&shown))
        size_ = quenta::ConvertUnits(shown, Units(), quenta::kUnitPoints);
      return;
    }
    // The size list is told the face before the size is shown in it.
    sizeList_.SetFontFaceName(win::ToUtf8(logFont_.lfFaceName));
    ShowSizeInList(sizeList_, size_, Units());
    ShowCjkOrientation();
  }

  // The box follows the font at every exchange into the controls; a read-only page keeps it
  // disabled.
  void ShowCjkOrientation() {
    const bool supported = quenta::IsFontSupportCJKRotation(logFont_);
    auto& box = ItemAs<ui::Control>(simple_text_ids::kCjkOrientationCheck);
    // Support alone shows or hides the box, but enabling it also needs a page that can be edited.
    // On a read-only page a supporting font therefore shows the box greyed.
    box.SetEnabled(supported && !ReadOnly());
    ui::ShowWindow(box.hWnd(), supported ? win::SW_SHOW : win::SW_HIDE);
  }

  void ReadFontStyles() {
    com::ComPtr<IFontDisp> font;
    com::ComPtr<IFont> oleFont;
    WorkingSymbol()->Font(font.ReleaseAndGetAddressOf());
    // With no font, or one that does not offer IFont, the four flags keep their last values.
    if (!font || FAILED(com::QueryTo(font.Get(), &oleFont)) || !oleFont) return;
    BOOL value = 0;
    oleFont->get_Bold(&value);
    bold_ = value != 0;
    oleFont->get_Italic(&value);
    italic_ = value != 0;
    oleFont->get_Underline(&value);
    underline_ = value != 0;
    oleFont->get_Strikethrough(&value);
    strikeOut_ = value != 0;
  }

  // A new font of the held face and size with the four styles, then the size.
  void WriteTextFont() {
    SimpleTextSymbol* symbol = WorkingSymbol();
    com::ComPtr<IFontDisp> font;
    com::ComPtr<IFont> oleFont;
    if (SUCCEEDED(CreateFontFromLogFont(logFont_, size_, font.ReleaseAndGetAddressOf())) &&
        SUCCEEDED(com::QueryTo(font.Get(), &oleFont)) && oleFont) {
      // The exchange changes only the flags and never the style fields of logFont_, so the styles
      // have to be set on the new font object before the symbol receives it.
      oleFont->put_Bold(bold_ ? 1 : 0);
      oleFont->put_Italic(italic_ ? 1 : 0);
      oleFont->put_Underline(underline_ ? 1 : 0);
      oleFont->put_Strikethrough(strikeOut_ ? 1 : 0);
      symbol->SetFont(font.Get());
    }
    // Stands outside the condition, so the size still reaches the symbol when no font could be
    // made and the symbol keeps its old one.
    symbol->SetSize(size_);
  }

  // A font or a style chosen: written, then the styles the symbol's font has are shown.
  void FontEdited() {
    // Edited already ignores notices raised during filling, but the steps after it would start
    // another exchange inside the running one, so the method leaves here.
    if (IsFillingControls()) return;
    Edited();
    if (!WorkingSymbol()) return;
    // The flags are replaced by what the symbol's font now reports, so a button can end up in
    // another state than the one just clicked.
    ReadFontStyles();
    UpdateData(false);
  }

  // Runs on showing and on hiding alike. It fetches the colour again, so a change made to the
  // symbol elsewhere appears on the button, and then refills the controls from the members.
  void WindowShownOrHidden() {
    com::ComPtr<ITextSymbol> text;
    if (WorkingSymbol() && SUCCEEDED(com::QueryTo(WorkingSymbol(), &text)) && text)
      text->Color(color_.ReleaseAndGetAddressOf());
    UpdateData(false);
  }

  com::ComPtr<IColor> color_;
  // In points; ExchangeSize converts to and from the units shown.
  double size_ = 0;
  // Its face and character set are kept up to date, while the current styles are in the four flags
  // below.
  win::LOGFONTW logFont_{};
  int bold_ = 0;
  int italic_ = 0;
  int underline_ = 0;
  int strikeOut_ = 0;
  double angle_ = 0;
  double xOffset_ = 0;
  double yOffset_ = 0;
  // Until a symbol is read these stand for centre and baseline, as the two radio tables show.
  LONG horizontalAlignment_ = 1;
  LONG verticalAlignment_ = 2;
  LONG breakCharacter_ = 0;
  int rightToLeft_ = 0;
  int clip_ = 0;
  int cjkOrientation_ = 0;
  // The array order also decides which wrapper in styleButtons_ serves which button.
  const StyleButton styles_[4] = {
      {simple_text_ids::kBoldButton, 5, 2084, &CSimpleTextPage::bold_},
      {simple_text_ids::kItalicButton, 6, 2090, &CSimpleTextPage::italic_},
      {simple_text_ids::kUnderlineButton, 7, 2097, &CSimpleTextPage::underline_},
      {simple_text_ids::kStrikethroughButton, 31, 2096, &CSimpleTextPage::strikeOut_},
  };
  morrow::QwImageButton styleButtons_[4];
  morrow::QwFontsListCombo fontList_;
  morrow::QwFontSizesListCombo sizeList_;
  morrow::QwColorButton colorButton_;
  sheda::CFormatEdit breakCharacterEdit_;
  // Set from a window's first exchange until its WM_DESTROY.
  std::unique_ptr<tavik::ControlEditStr> editText_;
  std::unique_ptr<ui::ToolTip> styleTips_;
};

// The flag matters in two places: OnInitDialog disables all controls, and ShowCjkOrientation keeps
// its box disabled.
SymbolDialogPage* MakeSimpleTextPage(bool readOnly) {
  return new CSimpleTextPage(readOnly);
}

}  // namespace symbology
