// The Formatted Text page: the text's position, case, spacings, leading, flip angle and
// kerning. Its fields are exchanged empty or not and never clamped; the direction radios stay
// disabled.
#include "FieldRanges.h"
#include "TextPageOf.h"
#include "display/TextInterfaces.h"
#include "quenta/DialogControls.h"
#include "sheda/CustomText.h"
#include "symbology/pages/TextPageIds.h"
#include "symbology/pages/TextPages.h"
#include "ui/CheckBox.h"

namespace symbology {
namespace {

// Each pair links a radio's id to the value the symbol stores when it is chosen.
constexpr RadioValues kTextPositionRadios = {{formatted_text_ids::kPositionNormal, 0},
                                             {formatted_text_ids::kPositionSuperscript, 1},
                                             {formatted_text_ids::kPositionSubscript, 2}};
// The values skip 1: no radio here stands for it.
constexpr RadioValues kTextCaseRadios = {{formatted_text_ids::kCaseNormal, 0},
                                         {formatted_text_ids::kCaseAllCaps, 2},
                                         {formatted_text_ids::kCaseSmallCaps, 3}};
constexpr RadioValues kTextDirectionRadios = {{formatted_text_ids::kDirectionHorizontal, 0},
                                              {formatted_text_ids::kDirectionAngle, 1},
                                              {formatted_text_ids::kDirectionVertical, 2}};

}  // namespace

// The fields_ table drives the numeric part of the page: the constructor hooks up its rows,
// ExchangeControls moves their values and PrepareControls sets their spins. Radios and the kerning
// check are handled apart. A new numeric field needs a member, a table row and its lines in
// ReadProperties and WriteProperties.
class CFormattedTextPage final : public TextPageOf<FormattedTextSymbol> {
 public:
  explicit CFormattedTextPage(bool readOnly) : TextPageOf(formatted_text_ids::kDialog, readOnly) {
    using namespace formatted_text_ids;
    // The table is declared last in the class but is already filled here, as member initializers
    // run before the constructor's body.
    for (const TextField& field : fields_)
      HandleUnclampedField(field.kind, field.editId, field.spinId, *field.value);
    HandleRadios(kTextPositionRadios, position_);
    HandleRadios(kTextCaseRadios, case_);
    HandleRadios(kTextDirectionRadios, direction_);
    WriteOnNotice(kKerningCheck, win::BN_CLICKED);
  }

  // The base class goes first, so that the locks below act on a dialog it has already set up. The
  // flip angle's lock covers its label, edit and spin together; a read-only page then disables
  // every control, whatever the single lock decided.
  bool OnInitDialog() override {
    const bool result = TextPageOf::OnInitDialog();
    using namespace formatted_text_ids;
    ApplyLock(&ReadOnlyTextProps::get_FlipAngleReadOnly,
              {kFlipAngleLabel, kFlipAngleEdit, kFlipAngleSpin});
    if (ReadOnly()) quenta::DisableAllDialogControls(hWnd());
    return result;
  }

 protected:
  void ReadProperties() override {
    FormattedTextSymbol* symbol = WorkingSymbol();
    symbol->CharacterSpacing(&characterSpacing_);
    symbol->CharacterWidth(&characterWidth_);
    symbol->FlipAngle(&flipAngle_);
    symbol->Position(&position_);
    symbol->Case(&case_);
    symbol->Direction(&direction_);
    VARIANT_BOOL kerning = VARIANT_FALSE;
    symbol->Kerning(&kerning);
    // VARIANT_TRUE is -1, while a check box works with 1, so the value is translated here and back
    // again in WriteProperties.
    kerning_ = kerning == VARIANT_TRUE ? 1 : 0;
    symbol->Leading(&leading_);
    symbol->WordSpacing(&wordSpacing_);
  }
  void WriteProperties() override {
    FormattedTextSymbol* symbol = WorkingSymbol();
    symbol->SetCharacterSpacing(characterSpacing_);
    symbol->SetCharacterWidth(characterWidth_);
    symbol->SetFlipAngle(flipAngle_);
    symbol->SetPosition(position_);
    symbol->SetCase(case_);
    // Written back like the rest, although its radios are disabled: the symbol gets the direction
    // that was read from it.
    symbol->SetDirection(direction_);
    symbol->SetKerning(kerning_ ? VARIANT_TRUE : VARIANT_FALSE);
    symbol->SetLeading(leading_);
    symbol->SetWordSpacing(wordSpacing_);
  }
  // Lengths have their own exchange routine, while numbers and angles share the custom text one.
  // The range test comes after the exchange, so that it sees the value just taken from the edit.
  void ExchangeControls(ui::DataExchange& exchange) override {
    for (const TextField& field : fields_) {
      if (field.kind == FieldKind::Length) {
        DDX_LengthText(*this, exchange, field.editId, *field.value);
      } else {
        sheda::DDX_OVRA_CustomText(exchange, field.editId, *field.value);
      }
      // The character width is the one field left out: 40000 as word spacing draws the warning, as
      // character width it does not.
      if (field.checked)
        ShowNumberRangeWarning(*this, *field.value, field.bounds, field.kind == FieldKind::Length);
    }
    ui::DDX_Check(exchange, formatted_text_ids::kKerningCheck, kerning_);
  }
  void PrepareControls() override {
    // Spins take whole numbers, so the bounds are cast; the character width's spin is limited too,
    // though its typed value is not checked.
    for (const TextField& field : fields_)
      ItemAs<ui::UpDown>(field.spinId)
          .SetRange(static_cast<int32_t>(field.spinRange.minimum),
                    static_cast<int32_t>(field.spinRange.maximum));
    CheckRadio(kTextPositionRadios, position_);
    CheckRadio(kTextCaseRadios, case_);
    CheckRadio(kTextDirectionRadios, direction_);
    // Comes after the radio for the current direction is checked, so the value still shows while
    // it can't be changed.
    for (const auto& [id, value] : kTextDirectionRadios) ItemAs<ui::Control>(id).SetEnabled(false);
  }

 private:
  // One row per numeric edit: its controls, the member behind it and its limits.
  struct TextField {
    FieldKind kind;
    int editId;
    int spinId;
    // Points at a member of the same page object, so a page must not be copied or moved: the
    // copy's rows would still lead to the old object.
    double* value;
    // Whether a value outside `bounds` draws a warning; the spin's range applies either way.
    bool checked;
    FieldBounds bounds;
    FieldBounds spinRange;
  };

  double characterSpacing_ = 0;
  double characterWidth_ = 0;
  double wordSpacing_ = 0;
  double flipAngle_ = 0;
  double leading_ = 0;
  int kerning_ = 0;
  LONG position_ = 0;
  LONG case_ = 0;
  LONG direction_ = 0;
  // Length rows are converted as lengths in the exchange and flagged as such in the warning, so
  // the kind must suit the value: leading is a length, while the character and word spacings are
  // plain numbers. The flip angle has the angle bounds for both its value and its spin.
  const TextField fields_[5] = {
      {FieldKind::Number, formatted_text_ids::kCharacterSpacingEdit,
       formatted_text_ids::kCharacterSpacingSpin, &characterSpacing_, true, kSignedFieldRange,
       kSignedFieldRange},
      {FieldKind::Length, formatted_text_ids::kLeadingEdit, formatted_text_ids::kLeadingSpin,
       &leading_, true, kSignedFieldRange, kSignedFieldRange},
      {FieldKind::Angle, formatted_text_ids::kFlipAngleEdit, formatted_text_ids::kFlipAngleSpin,
       &flipAngle_, true, kAngleBounds, kAngleBounds},
      {FieldKind::Number, formatted_text_ids::kCharacterWidthEdit,
       formatted_text_ids::kCharacterWidthSpin, &characterWidth_, false, kSignedFieldRange,
       kSignedFieldRange},
      {FieldKind::Number, formatted_text_ids::kWordSpacingEdit,
       formatted_text_ids::kWordSpacingSpin, &wordSpacing_, true, kSignedFieldRange,
       kSignedFieldRange},
  };
};

// Passes the flag on to the page, where OnInitDialog acts on it; the caller receives a page made
// with new.
SymbolDialogPage* MakeFormattedTextPage(bool readOnly) {
  return new CFormattedTextPage(readOnly);
}

}  // namespace symbology
