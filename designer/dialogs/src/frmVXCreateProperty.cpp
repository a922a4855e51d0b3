/*
 * Creates a property on the type held in graType_, from a name, a kind chosen by option button and
 * one combo box with two uses. For the textual, discrete and bounded kinds the combo lists value
 * types; for the direct kind it lists effect names. Each option button refills the combo and sets
 * kind_ together, and OK relies on that pairing to interpret the selected text.
 */
#include "dialogs/frmVXCreateProperty.h"

#include <algorithm>

#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/StringService.h"
#include "grid/IProjectEditor.h"
#include "grid/PlexisUtil.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"

namespace designer {

namespace {

constexpr LONG kValueTypeCaption = 11476;
constexpr LONG kDirectEffectCaption = 11477;
// String, Integer, Double and the value type codes they stand for.
constexpr std::array<LONG, 3> kValueTypeLabelIds = {11478, 11479, 11480};
// Paired by position with kValueTypeLabelIds, so both arrays must keep the same order: label 11478
// gives code 3, 11479 gives 1 and 11480 gives 2.
constexpr std::array<LONG, 3> kValueTypeCodes = {3, 1, 2};

}  // namespace

frmVXCreateProperty::frmVXCreateProperty()
    : ObjectDialog("frmVXCreateProperty", 6390, 4215, "2094", kHelpContextId) {
  m_labelName.Move(120, 180, 1695, 255);
  m_textName.Move(1920, 120, 4215, 315);
  m_optDirect.Move(1920, 600, 4215, 255);
  m_optTextual.Move(1920, 960, 4215, 255);
  m_optDiscrete.Move(1920, 1320, 4215, 255);
  m_OptBorned.Move(1920, 1680, 4215, 255);
  m_labelValueType.Move(120, 2220, 1695, 255);
  m_comboValueType.Move(1920, 2160, 4215, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3480, 3240, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4920, 3240, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);

  OnLoad = [this] { Form_Load(); };
  m_optTextual.OnClick = [this] {
    FillValueTypes();
    kind_ = kVxTextualProperty;
  };
  m_optDiscrete.OnClick = [this] {
    FillValueTypes();
    kind_ = kVxDiscreteProperty;
  };
  m_OptBorned.OnClick = [this] {
    FillValueTypes();
    kind_ = kVxBoundedProperty;
  };
  m_optDirect.OnClick = [this] {
    FillEffectNames();
    kind_ = kVxDirectProperty;
  };
  // Tests the untrimmed text, so a name of blanks enables OK; m_btnOK_Click checks the trimmed
  // name again.
  m_textName.OnChange = [this] { m_btnOK.SetEnabled(!m_textName.Text().empty()); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCreateProperty::Form_Load() {
  LoadStep();
  for (size_t i = 0; i < kValueTypeLabelIds.size(); ++i) {
    valueTypeLabels_[i] = GetResString(kValueTypeLabelIds[i]);
  }
  // Kind and list are set directly, so the opening state does not depend on SetValue raising the
  // option's OnClick.
  kind_ = kVxTextualProperty;
  FillValueTypes();
  m_optTextual.SetValue(true);
  // The controls keep their state across an unload: a new opening starts with no name.
  m_textName.SetText("");
  m_btnOK.SetEnabled(!m_textName.Text().empty());
}

void frmVXCreateProperty::FillValueTypes() {
  m_comboValueType.Clear();
  for (const std::string& label : valueTypeLabels_) m_comboValueType.AddItem(label);
  m_comboValueType.SetListIndex(0);
  m_labelValueType.SetCaption(GetResString(kValueTypeCaption));
}

void frmVXCreateProperty::FillEffectNames() {
  // Stays 0 when no type is set, as its kind is then not asked for. Links and sublinks share one
  // form of the effect list.
  LONG ownerKind = 0;
  if (graType_) com::ThrowIfFailed(graType_->Kind(&ownerKind));
  VexloUtils::FillEffectNameCombo(m_comboValueType,
                                  ownerKind == kVxSubLink || ownerKind == kVxLink);
  m_labelValueType.SetCaption(GetResString(kDirectEffectCaption));
  m_comboValueType.SetListIndex(
      PlexisUtil::FindItemIndex(Dictionary().SymbolName(), m_comboValueType));
}

// Finds the label's position and returns the code at the same position: the third label, at
// position 2, gives 2. A text that matches no label gives 0.
LONG frmVXCreateProperty::ValueTypeCode(const std::string& text) const {
  const auto found = std::find(valueTypeLabels_.begin(), valueTypeLabels_.end(), text);
  return found == valueTypeLabels_.end() ? 0 : kValueTypeCodes[found - valueTypeLabels_.begin()];
}

void frmVXCreateProperty::m_btnOK_Click() {
  Attempt([this] {
    const std::string name = TrimmedName(m_textName);
    if (name.empty()) {
      TryAgain(Dictionary().ThePropertyMustHaveAName());
      return;
    }
    // Checked before the first use of graType_, so nothing has been created when this throws.
    if (!graType_) throw com::VbError(com::kVbObjectNotSet);
    const std::string& listed = m_comboValueType.Text();
    com::ComPtr<IVxProperty> property;
    // A direct property takes both its value kind and its effect code from the selected effect
    // name; the other kinds take a value type and the fixed kNonDirectEffectCode.
    if (kind_ == kVxDirectProperty) {
      com::ThrowIfFailed(graType_->CreateProperty(
          name, kVxDirectProperty, VexloUtils::GetEffectValueKind(listed),
          VexloUtils::EffectNameToCode(listed), property.ReleaseAndGetAddressOf()));
    } else {
      com::ThrowIfFailed(graType_->CreateProperty(name, kind_, ValueTypeCode(listed),
                                                  kNonDirectEffectCode,
                                                  property.ReleaseAndGetAddressOf()));
      if (kind_ == kVxDiscreteProperty || kind_ == kVxBoundedProperty) {
        // Without its label display mode the property would stay half made, its name taken.
        CompleteOrTakeBack(
            [&] {
              // A failed result must become an exception here, since the enclosing step has no
              // return value to report it.
              com::ThrowIfFailed(
                  property->SetEffect(kLabelDisplayMode, com::Variant(kLabelDisplayDisabled)));
            },
            [&] { return graType_->DeleteProperty(property.Get()); });
      }
    }
    // Reached only once the property is complete, because the editor is given its name to open it.
    RefreshEditor([&](IProjectEditor& editor) { editor.EditProperty(graType_.Get(), name); });
    MarkProjectModified();
    Unload();
  });
}

}  // namespace designer
