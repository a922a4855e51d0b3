/*
 * Moves a character marker's settings between the symbol, the members and the controls. The size
 * is kept in points, while the size list works in page units, so each passage between them
 * converts. Activation creates the glyph picker first, because the list takes its font name from
 * it. Notices from picker and list update the members and end in Edited(), except those raised
 * while the page itself changes the list, which adjustingSizes_ marks. Picker and edit helper go
 * with the window, so code that can run outside its lifetime tests them for null.
 */
#include "CharacterMarkerPage.h"

#include <cmath>

#include "FieldRanges.h"
#include "FontSizeList.h"
#include "quenta/Units.h"
#include "symbology/pages/FontRoutines.h"
#include "symbology/pages/MarkerPageIds.h"
#include "symbology/pages/MarkerPages.h"
#include "ui/ComboBox.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"

namespace symbology {

namespace {

// The glyph picker behaves as a control of the page: child, clip siblings and children, group,
// tab stop and DS_CONTROL; control parent.
constexpr win::DWORD kGlyphPickerStyle = 0x46030400;
constexpr win::DWORD kGlyphPickerExStyle = 0x10000;
constexpr int32_t kEditTextFlag = 1;
constexpr double kPointsPerInch = 72;

// The font of the logical font's height in whole points at the screen's resolution.
double WholePointsOfLogFont(const win::LOGFONTW& logFont) {
  // The height may be negative in a LOGFONT, hence the absolute value. At 96 dpi a height of -13
  // gives 13 * 72 / 96 = 9.75, rounded to 10 points.
  return std::round(std::abs(logFont.lfHeight) * kPointsPerInch / win::ScreenDpi());
}

// A null font, or one that does not offer IFont, leaves the name unset instead of failing.
std::string FontName(IUnknown* font) {
  com::ComPtr<IFont> oleFont;
  com::Bstr name;
  if (font && SUCCEEDED(com::QueryTo(font, &oleFont)) && oleFont) oleFont->get_Name(&name);
  return name.str();
}

}  // namespace

// Raises the flag for a scope and puts back the value it found, not false. Guards can therefore
// nest: when FitSizeToList returns inside RefreshFontControls the flag is still up, and only the
// outer guard lowers it.
class CCharacterMarkerPage::AdjustingSizes {
 public:
  explicit AdjustingSizes(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~AdjustingSizes() { flag_ = before_; }
  AdjustingSizes(const AdjustingSizes&) = delete;
  AdjustingSizes& operator=(const AdjustingSizes&) = delete;

 private:
  bool& flag_;
  bool before_;
};

CCharacterMarkerPage::CCharacterMarkerPage() : SymbolDialogPageOf(character_marker_ids::kDialog) {
  using namespace character_marker_ids;
  // The scales are plain numbers held in percent; the offsets are lengths.
  AddNumericFields({
      {FieldKind::Angle, kAngleEdit, kAngleSpin, &angle_, kAngleBounds, kAngleBounds},
      {FieldKind::Length, kXOffsetEdit, kXOffsetSpin, &xOffset_, kSignedFieldRange,
       kSignedFieldRange},
      {FieldKind::Length, kYOffsetEdit, kYOffsetSpin, &yOffset_, kSignedFieldRange,
       kSignedFieldRange},
      {FieldKind::Number, kXScaleEdit, kXScaleSpin, &xScale_, kUnsignedFieldRange,
       kUnsignedFieldRange, false},
      {FieldKind::Number, kYScaleEdit, kYScaleSpin, &yScale_, kUnsignedFieldRange,
       kUnsignedFieldRange, false},
  });
  WriteOnNotice(kColorButton, win::BN_CLICKED);
  // A size can be picked from the list or typed into its edit part; the two arrive as different
  // notices and are handled alike.
  HandleCommand(kSizeList, win::CBN_SELCHANGE, [this] { SizeChosen(); });
  HandleCommand(kSizeList, win::CBN_EDITCHANGE, [this] { SizeChosen(); });
  HandleMessageOf(morrow::kSymbolPickerCharChosen, [this](win::WPARAM, win::LPARAM) {
    CharacterChosen();
    return win::LRESULT{0};
  });
  HandleMessageOf(morrow::kSymbolPickerFontChosen, [this](win::WPARAM, win::LPARAM) {
    FontChosen();
    return win::LRESULT{0};
  });
  HandleMessageOf(win::WM_DESTROY, [this](win::WPARAM, win::LPARAM) {
    WindowDestroyed();
    return win::LRESULT{0};
  });
}

void CCharacterMarkerPage::ReadProperties() {
  CharacterMarkerSymbol* symbol = WorkingSymbol();
  symbol->Color(color_.ReleaseAndGetAddressOf());
  symbol->CharacterIndex(&characterIndex_);
  symbol->Angle(&angle_);
  symbol->Size(&size_);
  symbol->XOffset(&xOffset_);
  symbol->YOffset(&yOffset_);
  com::ComPtr<CharacterMarkerScale> scale;
  // The scales sit on a separate interface. A symbol without it leaves both members as they are,
  // and the write skips them as well.
  if (SUCCEEDED(com::QueryTo(symbol, &scale)) && scale) {
    scale->XScale(&xScale_);
    scale->YScale(&yScale_);
    // The symbol stores factors and the page shows percent: 1.5 is shown as 150 and written back
    // as 1.5.
    xScale_ *= 100;
    yScale_ *= 100;
  }
  com::ComPtr<IFontDisp> font;
  symbol->Font(font.ReleaseAndGetAddressOf());
  FontToLogFont(font.Get(), logFont_);
  // Before initialisation there are no font controls to refresh; PrepareControls fills them later
  // from the same symbol.
  if (Initialised()) RefreshFontControls();
}

void CCharacterMarkerPage::WriteProperties() {
  CharacterMarkerSymbol* symbol = WorkingSymbol();
  symbol->SetColor(color_.Get());
  // A negative index is not written, so the symbol keeps the character it has.
  if (characterIndex_ >= 0) symbol->SetCharacterIndex(characterIndex_);
  symbol->SetAngle(angle_);
  symbol->SetSize(size_);
  symbol->SetXOffset(xOffset_);
  symbol->SetYOffset(yOffset_);
  com::ComPtr<CharacterMarkerScale> scale;
  if (SUCCEEDED(com::QueryTo(symbol, &scale)) && scale) {
    scale->SetXScale(xScale_ * 0.01);
    scale->SetYScale(yScale_ * 0.01);
  }
  // Weight, charset and styles stay those read; the name follows the picker.
  com::ComPtr<IFontDisp> font;
  // When no font can be made, the symbol keeps its former one; the properties set above stay
  // written.
  if (FAILED(CreateFontFromLogFont(logFont_, WholePointsOfLogFont(logFont_),
                                   font.ReleaseAndGetAddressOf())))
    return;
  const std::string pickerFont = PickerFontName();
  com::ComPtr<IFont> oleFont;
  // Without a picker the name is empty, and the font keeps the name from logFont_.
  if (!pickerFont.empty() && SUCCEEDED(com::QueryTo(font.Get(), &oleFont)) && oleFont)
    oleFont->put_Name(com::Bstr(pickerFont));
  symbol->SetFont(font.Get());
}

void CCharacterMarkerPage::ExchangeControls(ui::DataExchange& exchange) {
  BindColorButton(exchange, character_marker_ids::kColorButton, colorButton_);
  ExchangeNumericFields(exchange);
  ExchangeColor(exchange, colorButton_, color_);
}

void CCharacterMarkerPage::PrepareControls() {
  // The picker must come first: the steps below use it without a null test.
  PlaceGlyphPicker();
  PrepareNumericFields();
  FillFontControls();
  if (WorkingSymbol()) WorkingSymbol()->CharacterIndex(&characterIndex_);
  // The glyph is selected last, once the picker has its font.
  picker_->SetSelectedChar(characterIndex_);
}

// The picker takes the frame's place, its id and its visibility; the frame is gone.
void CCharacterMarkerPage::PlaceGlyphPicker() {
  using namespace character_marker_ids;
  auto& frame = ItemAs<ui::Control>(kPickerFrame);
  // Window rectangles are in screen coordinates, but a child is placed in its parent's client
  // coordinates, so both corners are converted.
  const win::RECT onScreen = ui::GetWindowRect(frame.hWnd());
  win::POINT topLeft{onScreen.left, onScreen.top};
  win::POINT bottomRight{onScreen.right, onScreen.bottom};
  ui::ScreenToClient(hWnd(), &topLeft);
  ui::ScreenToClient(hWnd(), &bottomRight);
  picker_ = std::make_unique<morrow::QwSymbolPickerDlg>();
  picker_->CreateAsPlugin(hWnd(), {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                          kGlyphPickerStyle, kGlyphPickerExStyle);
  frame.SetVisible(false);
  // The frame gives up its id before the picker takes it, so that no two children answer to the
  // same one.
  frame.SetControlId(0);
  ui::SetWindowLong(picker_->Window(), win::GWL_ID, kPickerFrame);
  ui::ShowWindow(picker_->Window(), win::SW_SHOW);
}

void CCharacterMarkerPage::FillFontControls() {
  // Has to exist before OnUnitsChanged is called below, which returns at once without it.
  editText_ = std::make_unique<tavik::ControlEditStr>(hWnd(), kEditTextFlag);
  sizeList_.Attach(character_marker_ids::kSizeList, *this);
  if (!WorkingSymbol()) return;
  com::ComPtr<IFontDisp> font;
  WorkingSymbol()->Font(font.ReleaseAndGetAddressOf());
  const std::string name = FontName(font.Get());
  // Set before OnUnitsChanged, which copies the picker's font name into the list.
  picker_->SetSelectedFontName(name);
  sizeList_.SetFontFaceName(name);
  WorkingSymbol()->Size(&size_);
  OnUnitsChanged();
  // Needed even after OnUnitsChanged, which stops early when the list has no selected size yet.
  FitSizeToList();
}

// A symbol handed to an initialised page shows its font at once.
void CCharacterMarkerPage::RefreshFontControls() {
  AdjustingSizes adjusting(adjustingSizes_);
  com::ComPtr<IFontDisp> font;
  WorkingSymbol()->Font(font.ReleaseAndGetAddressOf());
  const std::string name = FontName(font.Get());
  if (picker_) picker_->SetSelectedFontName(name);
  sizeList_.SetFontFaceName(name);
  OnUnitsChanged();
  FitSizeToList();
  if (picker_) picker_->SetSelectedChar(characterIndex_);
}

// The size, in the page units, kept within the list's sizes and selected there.
void CCharacterMarkerPage::FitSizeToList() {
  AdjustingSizes adjusting(adjustingSizes_);
  const double shown = ShowSizeInList(sizeList_, size_, Units());
  // The size is taken back from what the list shows, so a size brought within its range changes
  // the member too. In inches, a shown 0.5 becomes 36 points.
  size_ = quenta::ConvertUnits(shown, Units(), quenta::kUnitPoints);
}

void CCharacterMarkerPage::OnUnitsChanged() {
  if (!editText_) return;
  AdjustingSizes adjusting(adjustingSizes_);
  double selected = 0;
  // Asked before the list is adapted, which may disturb the selection. Only the answer counts; the
  // size itself comes from size_, which does not depend on the units.
  const bool sizeSelected = sizeList_.GetSelectedSize(&selected);
  AdaptSizeListToUnits(sizeList_, Units());
  sizeList_.SetFontFaceName(PickerFontName());
  if (!sizeSelected) return;
  FitSizeToList();
  MembersEdited();
}

void CCharacterMarkerPage::SizeChosen() {
  if (adjustingSizes_) return;
  double shown = 0;
  // When the list yields no size, size_ keeps its former value.
  if (sizeList_.GetSelectedSize(&shown))
    size_ = quenta::ConvertUnits(shown, Units(), quenta::kUnitPoints);
  Edited();
}

void CCharacterMarkerPage::CharacterChosen() {
  // Picker notices during set-up are not the user's and must not overwrite the index.
  if (!Initialised() || !picker_) return;
  characterIndex_ = picker_->GetSelectedChar();
  Edited();
}

void CCharacterMarkerPage::FontChosen() {
  double selected = 0;
  const bool sizeSelected = sizeList_.GetSelectedSize(&selected);
  {
    // The inner scope ends the guard before Edited(), so only the list changes made here are
    // muted.
    AdjustingSizes adjusting(adjustingSizes_);
    sizeList_.SetFontFaceName(PickerFontName());
    if (sizeSelected) FitSizeToList();
  }
  Edited();
}

// From here on PickerFontName returns an empty string and OnUnitsChanged does nothing.
void CCharacterMarkerPage::WindowDestroyed() {
  editText_.reset();
  picker_.reset();
}

std::string CCharacterMarkerPage::PickerFontName() const {
  return picker_ ? picker_->GetSelectedFontName() : std::string();
}

SymbolDialogPage* MakeCharacterMarkerPage(bool /*readOnly*/) {
  return new CCharacterMarkerPage();
}

}  // namespace symbology
