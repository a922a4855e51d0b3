// The Formatted Text page: the text's position, case, spacings, leading, flip angle and
// kerning. Its fields are exchanged empty or not and never clamped; the direction radios stay
// disabled.
#include <initializer_list>
#include <utility>

#include "FieldRanges.h"
#include "TextPageIds.h"
#include "display/TextInterfaces.h"
#include "quenta/DialogControls.h"
#include "sheda/CustomText.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "symbology/pages/TextPages.h"
#include "ui/CheckBox.h"
#include "ui/OptionButton.h"

namespace symbology {
namespace {

using RadioValues = std::initializer_list<std::pair<int, LONG>>;
constexpr RadioValues kTextPositionRadios = {{formatted_text_ids::kPositionNormal, 0},
                                             {formatted_text_ids::kPositionSuperscript, 1},
                                             {formatted_text_ids::kPositionSubscript, 2}};
constexpr RadioValues kTextCaseRadios = {{formatted_text_ids::kCaseNormal, 0},
                                         {formatted_text_ids::kCaseAllCaps, 2},
                                         {formatted_text_ids::kCaseSmallCaps, 3}};
constexpr RadioValues kTextDirectionRadios = {{formatted_text_ids::kDirectionHorizontal, 0},
                                              {formatted_text_ids::kDirectionAngle, 1},
                                              {formatted_text_ids::kDirectionVertical, 2}};

}  // namespace

class CFormattedTextPage final : public SymbolDialogPageOf<FormattedTextSymbol> {
 public:
  explicit CFormattedTextPage(bool readOnly)
      : SymbolDialogPageOf(formatted_text_ids::kDialog, readOnly) {
    using namespace formatted_text_ids;
    for (const TextField& field : fields_) {
      WriteOnNotice(field.editId, win::EN_CHANGE);
      const int spinId = field.spinId;
      double* value = field.value;
      const bool length = field.kind == FieldKind::Length;
      HandleNotify(spinId, win::UDN_DELTAPOS, [this, spinId, value, length](win::NMHDR&) {
        SetSpinToField(*this, ItemAs<ui::UpDown>(spinId), *value, length);
        return win::LRESULT{0};
      });
    }
    HandleRadios(kTextPositionRadios, position_);
    HandleRadios(kTextCaseRadios, case_);
    HandleRadios(kTextDirectionRadios, direction_);
    WriteOnNotice(kKerningCheck, win::BN_CLICKED);
  }

  // Only the first text symbol is edited; the flags object may come with any object.
  void InitFromObject(IUnknown* object) override {
    if (!WorkingSymbol()) SymbolDialogPageOf::InitFromObject(object);
    if (!flags_) com::QueryTo(object, &flags_);
  }

  bool OnInitDialog() override {
    const bool result = SymbolDialogPageOf::OnInitDialog();
    using namespace formatted_text_ids;
    VARIANT_BOOL flipAngleLocked = VARIANT_FALSE;
    if (flags_) flags_->get_FlipAngleReadOnly(&flipAngleLocked);
    if (flipAngleLocked != VARIANT_FALSE)
      for (int id : {kFlipAngleLabel, kFlipAngleEdit, kFlipAngleSpin})
        ItemAs<ui::Control>(id).SetEnabled(false);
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
    symbol->SetDirection(direction_);
    symbol->SetKerning(kerning_ ? VARIANT_TRUE : VARIANT_FALSE);
    symbol->SetLeading(leading_);
    symbol->SetWordSpacing(wordSpacing_);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    for (const TextField& field : fields_) {
      if (field.kind == FieldKind::Length) {
        DDX_LengthText(*this, exchange, field.editId, *field.value);
      } else {
        sheda::DDX_OVRA_CustomText(exchange, field.editId, *field.value);
      }
      if (field.checked)
        ShowNumberRangeWarning(*this, *field.value, field.bounds, field.kind == FieldKind::Length);
    }
    ui::DDX_Check(exchange, formatted_text_ids::kKerningCheck, kerning_);
  }
  void PrepareControls() override {
    for (const TextField& field : fields_)
      ItemAs<ui::UpDown>(field.spinId)
          .SetRange(static_cast<int32_t>(field.spinRange.minimum),
                    static_cast<int32_t>(field.spinRange.maximum));
    CheckRadio(kTextPositionRadios, position_);
    CheckRadio(kTextCaseRadios, case_);
    CheckRadio(kTextDirectionRadios, direction_);
    for (const auto& [id, value] : kTextDirectionRadios) ItemAs<ui::Control>(id).SetEnabled(false);
  }

 private:
  struct TextField {
    FieldKind kind;
    int editId;
    int spinId;
    double* value;
    bool checked;
    FieldBounds bounds;
    FieldBounds spinRange;
  };

  void HandleRadios(RadioValues radios, LONG& member) {
    for (const auto& [id, value] : radios)
      HandleCommand(id, win::BN_CLICKED, [this, &member, value = value] {
        member = value;
        Edited();
      });
  }
  // A value without a radio checks none.
  void CheckRadio(RadioValues radios, LONG member) {
    for (const auto& [id, value] : radios) ItemAs<ui::OptionButton>(id).SetValue(value == member);
  }

  double characterSpacing_ = 0;
  double characterWidth_ = 0;
  double wordSpacing_ = 0;
  double flipAngle_ = 0;
  double leading_ = 0;
  int kerning_ = 0;
  LONG position_ = 0;
  LONG case_ = 0;
  LONG direction_ = 0;
  com::ComPtr<ReadOnlyTextProps> flags_;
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

SymbolDialogPage* MakeFormattedTextPage(bool readOnly) {
  return new CFormattedTextPage(readOnly);
}

}  // namespace symbology
