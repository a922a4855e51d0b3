// InfoProperty: Save. The committed row is found among the rows of the selected tab's group (on
// the All tab among all three); the rows that only store a value are one table per group, the
// rules of the General group that do more live in InfoPropertySaveGeneral.cpp.
#include <exception>
#include <span>
#include <string>

#include "PanelCalls.h"
#include "com/Variant.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/InfoProperty.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {
namespace {

using Code = GraphicParameterCode;

// String 15001, "Unable to update".
constexpr LONG kPropertySaveFailureTitle = 15001;

// How a stored row turns the editor's text into the property's effect.
enum class PropertySaveRule {
  // The plain text box: an empty text removes the code, any other is stored as text.
  Text,
  // The Unicode text box, as Text.
  UnicodeText,
  // The list: the empty entry removes the code, a label is stored as its number.
  List,
  // The list: "Enabled" 1, "Disabled" 0, empty removes a set status, anything else nothing.
  Status,
  // The list of fonts: the font's index in the font list, 16-bit.
  Font,
};

struct PropertySaveRow {
  std::string (VXConst::*label)() const;
  Code code;
  PropertySaveRule rule;
};

constexpr PropertySaveRow kPropertyGeneralSaves[] = {
    {&VXConst::LegendNotes, Code::LegendNotes, PropertySaveRule::UnicodeText},
    {&VXConst::LegendVisibility, Code::LegendVisibility, PropertySaveRule::List},
    {&VXConst::LabelDisplayMode, Code::LabelDisplayMode, PropertySaveRule::List},
    {&VXConst::Status, Code::PropertyStatus, PropertySaveRule::Status},
};

constexpr PropertySaveRow kPropertyEffectsSaves[] = {
    {&VXConst::InterlineSpacing, Code::InterlineSpacing, PropertySaveRule::Text},
    {&VXConst::TextAlignment, Code::TextAlignment, PropertySaveRule::List},
    {&VXConst::TextAngle, Code::TextAngle, PropertySaveRule::Text},
    {&VXConst::TextBackgroundColor, Code::TextBackgroundColor, PropertySaveRule::Text},
    {&VXConst::TextColor, Code::TextColor, PropertySaveRule::Text},
    {&VXConst::TextFont, Code::TextFont, PropertySaveRule::Font},
    {&VXConst::TextSeparator, Code::TextSeparator, PropertySaveRule::Text},
    {&VXConst::TextSize, Code::TextSize, PropertySaveRule::Text},
    {&VXConst::LabelPort, Code::LabelPort, PropertySaveRule::Text},
};

constexpr PropertySaveRow kPropertyOthersSaves[] = {
    {&VXConst::DecimalPrecision, Code::DecimalPrecision, PropertySaveRule::Text},
    {&VXConst::StringLength, Code::StringLength, PropertySaveRule::Text},
    {&VXConst::LabelPlacement, Code::LabelPlacement, PropertySaveRule::List},
    // The absolute position lives under the negative code; 1227 is the relative one.
    {&VXConst::LabelAbsolutePosition, Code::LabelAbsolutePosition, PropertySaveRule::Text},
    {&VXConst::LabelRelativePosition, Code::LabelRelativePosition, PropertySaveRule::Text},
};

bool PropertyEffectIsSet(IVxProperty& property, Code code) {
  VARIANT_BOOL isSet = VARIANT_FALSE;
  com::ThrowIfFailed(property.IsEffectSet(static_cast<LONG>(code), &isSet));
  return isSet == VARIANT_TRUE;
}

void RemovePropertyEffectWhenSet(IVxProperty& property, Code code) {
  if (PropertyEffectIsSet(property, code))
    com::ThrowIfFailed(property.RemoveEffect(static_cast<LONG>(code)));
}

// Stores the row's editor text and copies it into the value cell, unless the rule leaves the
// row as it is.
void StorePropertyRow(const PropertySaveRow& saved, int32_t row, IVxProperty& property,
                      ControlManager& cm, const VXConst& labels) {
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  std::string text;
  switch (saved.rule) {
    case PropertySaveRule::Text:
      text = panels::Present(cm.TxtAscii()).Text();
      VexloUtils::PutPropertyEffect(&property, saved.code, text);
      break;
    case PropertySaveRule::UnicodeText:
      text = panels::Present(cm.TxtUnicode()).Text();
      VexloUtils::PutPropertyEffect(&property, saved.code, text);
      break;
    case PropertySaveRule::List:
      text = panels::Present(cm.cmbList()).Text();
      VexloUtils::PutEnumPropertyEffect(&property, saved.code, text);
      break;
    case PropertySaveRule::Status: {
      text = panels::Present(cm.cmbList()).Text();
      const auto code = static_cast<LONG>(saved.code);
      if (text.empty()) {
        if (!PropertyEffectIsSet(property, saved.code)) return;
        com::ThrowIfFailed(property.RemoveEffect(code));
      } else if (text == labels.Enabled()) {
        com::ThrowIfFailed(property.SetEffect(code, com::Variant(int32_t{1})));
      } else if (text == labels.Disabled()) {
        com::ThrowIfFailed(property.SetEffect(code, com::Variant(int32_t{0})));
      } else {
        return;
      }
      break;
    }
    case PropertySaveRule::Font:
      text = panels::Present(cm.cmbList()).Text();
      if (text.empty()) {
        RemovePropertyEffectWhenSet(property, saved.code);
      } else {
        LONG index = 0;
        com::ThrowIfFailed(panels::Present(cm.VxFont().Get()).FontIndex(com::Bstr(text), &index));
        com::ThrowIfFailed(property.SetEffect(
            static_cast<LONG>(saved.code),
            com::Variant(com::ToInt16(com::Variant(static_cast<int32_t>(index))))));
      }
      break;
  }
  grid.SetTextMatrix(row, 1, text);
}

// Stores the group's row that is `row`, if any.
void StorePropertyGroupRow(std::span<const PropertySaveRow> group, int32_t row,
                           IVxProperty& property, ControlManager& cm, const VXConst& labels) {
  for (const PropertySaveRow& saved : group) {
    if (cm.GetRow((labels.*saved.label)()) == row)
      StorePropertyRow(saved, row, property, cm, labels);
  }
}

}  // namespace

void InfoProperty::Save() {
  if (!m_property) return;
  try {
    ControlManager& cm = Cm();
    const int32_t row = panels::Present(cm.Grid()).RowSel();
    const std::string key = SelectedTabKey();
    const VXConst& labels = Labels();
    const bool all = key == labels.All();

    if (key == labels.General() || all) {
      if (cm.GetRow(labels.ElementEffect()) == row) SaveGraphicEffect(row);
      if (cm.GetRow(labels.Name()) == row && !SaveName(row)) return;
      if (cm.GetRow(labels.DisplayFlagModel()) == row && !SaveFlagModel(row)) return;
      if (cm.GetRow(labels.AttributeName()) == row) SaveAttributeName(row);
      StorePropertyGroupRow(kPropertyGeneralSaves, row, *m_property.Get(), cm, labels);
    }
    if (key == labels.Effects() || all)
      StorePropertyGroupRow(kPropertyEffectsSaves, row, *m_property.Get(), cm, labels);
    if (key == labels.Others() || all)
      StorePropertyGroupRow(kPropertyOthersSaves, row, *m_property.Get(), cm, labels);

    cm.SavePictureColor();
    ShowPreview();
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kPropertySaveFailureTitle, "InfoProperty.Save"));
  }
}

}  // namespace designer
