// The Advanced Text page: a text's shadow, and its fill pattern and background switched on and
// off. The page holds a fill and a background of its own, so that switching either off and on
// again puts back the last one chosen.
#include "FieldRanges.h"
#include "display/SimpleSymbols.h"
#include "display/TextInterfaces.h"
#include "display/Texts.h"
#include "quenta/DialogControls.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/EditorClassIds.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "symbology/pages/TextPageIds.h"
#include "symbology/pages/TextPages.h"

namespace symbology {
namespace {

constexpr CLSID kTextBackgroundEditorClsid = kClsidTextBackgroundEditor;

}  // namespace

class CAdvancedTextPage final : public SymbolDialogPageOf<FormattedTextSymbol> {
 public:
  explicit CAdvancedTextPage(bool readOnly)
      : SymbolDialogPageOf(advanced_text_ids::kDialog, readOnly) {
    using namespace advanced_text_ids;
    CreateRunningAs(display::SimpleFillSymbolClass::kClsid, &fill_);
    AddNumericFields({
        {FieldKind::Length, kShadowXOffsetEdit, kShadowXOffsetSpin, &shadowXOffset_,
         kSignedFieldRange, kSignedFieldRange},
        {FieldKind::Length, kShadowYOffsetEdit, kShadowYOffsetSpin, &shadowYOffset_,
         kSignedFieldRange, kSignedFieldRange},
    });
    WriteOnNotice(kShadowColorButton, win::BN_CLICKED);
    HandleCommand(kFillPatternCheck, win::BN_CLICKED, [this] { SwitchFillPattern(); });
    HandleCommand(kBackgroundCheck, win::BN_CLICKED, [this] { SwitchBackground(); });
    HandleCommand(kFillPatternButton, win::BN_CLICKED, [this] { SelectFillPattern(); });
    HandleCommand(kBackgroundButton, win::BN_CLICKED, [this] { EditTextBackground(); });
  }

  // Only the first text symbol is edited.
  void InitFromObject(IUnknown* object) override {
    if (HoldsSymbol()) return;
    SymbolDialogPageOf::InitFromObject(object);
  }

  // A read-only page still lets its background be viewed.
  bool OnInitDialog() override {
    const bool result = SymbolDialogPageOf::OnInitDialog();
    if (ReadOnly()) {
      quenta::DisableAllDialogControls(hWnd());
      if (backgroundOn_) ItemAs<ui::Control>(advanced_text_ids::kBackgroundButton).SetEnabled(true);
    }
    return result;
  }

 protected:
  void ReadProperties() override {
    FormattedTextSymbol* symbol = WorkingSymbol();
    symbol->ShadowColor(shadowColor_.ReleaseAndGetAddressOf());
    symbol->ShadowXOffset(&shadowXOffset_);
    symbol->ShadowYOffset(&shadowYOffset_);
  }
  void WriteProperties() override {
    FormattedTextSymbol* symbol = WorkingSymbol();
    symbol->SetShadowColor(shadowColor_.Get());
    symbol->SetShadowXOffset(shadowXOffset_);
    symbol->SetShadowYOffset(shadowYOffset_);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    using namespace advanced_text_ids;
    BindColorButton(exchange, kShadowColorButton, shadowColorButton_);
    ui::DDX_Check(exchange, kFillPatternCheck, fillPatternOn_);
    ui::DDX_Check(exchange, kBackgroundCheck, backgroundOn_);
    ExchangeColor(exchange, shadowColorButton_, shadowColor_);
    ExchangeNumericFields(exchange);
  }
  void PrepareControls() override {
    PrepareNumericFields();
    RefreshSubSymbols();
    ItemAs<ui::Control>(advanced_text_ids::kTypesettingCheck).SetEnabled(false);
  }

 private:
  // The symbol's fill and background, or new defaults for those it lacks, held and shown.
  void RefreshSubSymbols() {
    using namespace advanced_text_ids;
    FormattedTextSymbol* symbol = WorkingSymbol();
    com::ComPtr<FillSymbol> fill;
    if (symbol) symbol->TextFillSymbol(fill.ReleaseAndGetAddressOf());
    fillPatternOn_ = fill ? 1 : 0;
    if (fill) {
      fill_ = fill;
    } else {
      CreateRunningAs(display::SimpleFillSymbolClass::kClsid, &fill_);
    }
    EnableFillPatternButton();
    com::ComPtr<TextBackground> background;
    if (symbol) symbol->Background(background.ReleaseAndGetAddressOf());
    backgroundOn_ = background ? 1 : 0;
    if (background) {
      background_ = background;
    } else {
      CreateRunningAs(display::BalloonCalloutClass::kClsid, &background_);
    }
    ItemAs<ui::Control>(kBackgroundButton).SetEnabled(backgroundOn_ != 0);
    UpdateData(false);
  }

  void EnableFillPatternButton() {
    ItemAs<ui::Control>(advanced_text_ids::kFillPatternButton)
        .SetEnabled(!ReadOnly() && fillPatternOn_ != 0);
  }

  void SwitchFillPattern() {
    UpdateData(true);
    if (WorkingSymbol()) WorkingSymbol()->SetTextFillSymbol(fillPatternOn_ ? fill_.Get() : nullptr);
    EnableFillPatternButton();
    Edited();
  }

  void SwitchBackground() {
    UpdateData(true);
    if (WorkingSymbol())
      WorkingSymbol()->SetBackground(backgroundOn_ ? background_.Get() : nullptr);
    ItemAs<ui::Control>(advanced_text_ids::kBackgroundButton).SetEnabled(backgroundOn_ != 0);
    Edited();
  }

  // The fill chosen goes into the symbol whether the fill pattern is switched on or not.
  void SelectFillPattern() {
    SelectSubSymbol(fill_.Get(), [this](FillSymbol* chosen) {
      fill_ = chosen;
      if (WorkingSymbol()) WorkingSymbol()->SetTextFillSymbol(chosen);
    });
  }

  // The Text Background Editor edits the held background behind the text; the edited one is
  // held, and goes into the symbol while the background is switched on.
  void EditTextBackground() {
    com::ComPtr<IUnknown> created;
    com::ComPtr<text_background_editor::SymbolEditing> editor;
    if (FAILED(CreateRunning(kTextBackgroundEditorClsid, &created)) ||
        FAILED(com::QueryTo(created.Get(), &editor)) || !editor)
      return;
    com::ComPtr<EditorReadOnly> editorReadOnly;
    if (ReadOnly() && SUCCEEDED(com::QueryTo(created.Get(), &editorReadOnly)) && editorReadOnly)
      editorReadOnly->put_ReadOnly(VARIANT_TRUE);
    com::ComPtr<TextBackground> background = background_;
    if (!background) return;
    com::ComPtr<ITextSymbol> text;
    if (WorkingSymbol()) com::QueryTo(WorkingSymbol(), &text);
    VARIANT_BOOL changed = VARIANT_FALSE;
    // In and out: the editor may hand another background back in its place.
    TextBackground* edited = background.Detach();
    editor->Edit(&edited, text.Get(), static_cast<OLE_HANDLE>(ParentWindow()), &changed);
    background.Attach(edited);
    if (changed != VARIANT_TRUE) return;
    background_ = background;
    if (backgroundOn_ && WorkingSymbol()) WorkingSymbol()->SetBackground(background_.Get());
    Edited();
  }

  com::ComPtr<IColor> shadowColor_;
  double shadowXOffset_ = 0;
  double shadowYOffset_ = 0;
  int fillPatternOn_ = 0;
  int backgroundOn_ = 0;
  com::ComPtr<FillSymbol> fill_;
  com::ComPtr<TextBackground> background_;
  morrow::QwColorButton shadowColorButton_;
};

SymbolDialogPage* MakeAdvancedTextPage(bool readOnly) {
  return new CAdvancedTextPage(readOnly);
}

}  // namespace symbology
