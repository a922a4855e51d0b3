// InfoProperty: the grid of each tab. The rows of the General, Effects and Others tabs are one
// table per group, visited twice: the label pass appends the rows that apply, the value pass
// finds each again by its label and writes its value, so the All tab's sort cannot mix them.
#include <optional>
#include <span>
#include <string>

#include "PanelCalls.h"
#include "PropertyPartName.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IContainer.h"
#include "grid/LeadingNumber.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/InfoProperty.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

using Code = GraphicParameterCode;
using panels::NameOfPropertyPart;

// What a row asks beside the policy, of the property's and its element type's kinds.
enum class PropertyRowCondition { None, Direct, NotDirect, NotDirectNorDrawing, NotTextual, Link };

// What the value pass writes into a row's value cell.
enum class PropertyRowValue {
  None,
  Name,
  ElementTypeName,
  PropertyType,
  // The effect a direct property stands for, taken from its typed interface and shown by name, not
  // a value stored under the row's code.
  GraphicEffect,
  FlagModelName,
  AttributeName,
  // The label of the stored number in the code's value lists.
  ValueLabel,
  // The stored value as text.
  Text,
  FontName,
  DecimalPrecision,
  StringLength,
};

// One line of a tab, described as data: which label it has, when it applies and how its value is
// read. Display works through the same entries in both passes, so a new row needs only a table
// entry unless it brings a new condition or kind of value.
struct PropertyRow {
  // A pointer to the dictionary's method instead of a text, so the tables can be constants while
  // the label is fetched at display time. Both passes call it, and GetRow depends on getting the
  // same text.
  std::string (VXConst::*label)() const;
  // A section row governs the rows after it, up to the next section.
  bool section = false;
  PropertyRowCondition condition = PropertyRowCondition::None;
  PropertyRowValue value = PropertyRowValue::None;
  // Read only for the value label, text, font, decimal precision and string length rows. Elsewhere
  // the default has no effect; the Attribute Name row spells it out merely to reach askPolicy
  // behind it.
  Code code = Code::LineColor;
  // Attribute Name is shown whenever its section is.
  bool askPolicy = true;
};

using Cond = PropertyRowCondition;
using Val = PropertyRowValue;

// The order is the order on the General tab, and each section must stand before the rows it
// governs. Legend's condition therefore also keeps Legend Notes and Legend Visibility from a
// direct property, though they carry no condition themselves.
constexpr PropertyRow kPropertyGeneralRows[] = {
    {&VXConst::Definition, true},
    {&VXConst::Name, false, Cond::None, Val::Name},
    {&VXConst::ElementTypeName, false, Cond::None, Val::ElementTypeName},
    {&VXConst::LabelDisplayMode, false, Cond::NotDirect, Val::ValueLabel, Code::LabelDisplayMode},
    {&VXConst::PropertyType, false, Cond::None, Val::PropertyType},
    {&VXConst::ElementEffect, false, Cond::Direct, Val::GraphicEffect},
    {&VXConst::ValueType, false, Cond::NotDirect, Val::ValueLabel, Code::ValueType},
    {&VXConst::DisplayFlagModel, false, Cond::NotDirectNorDrawing, Val::FlagModelName},
    {&VXConst::Status, false, Cond::NotTextual, Val::ValueLabel, Code::PropertyStatus},
    {&VXConst::AAttribute, true},
    {&VXConst::AttributeName, false, Cond::None, Val::AttributeName, Code::LineColor, false},
    {&VXConst::Legend, true, Cond::NotDirect},
    {&VXConst::LegendNotes, false, Cond::None, Val::Text, Code::LegendNotes},
    {&VXConst::LegendVisibility, false, Cond::None, Val::ValueLabel, Code::LegendVisibility},
};

// No row here has a condition of its own. On the All tab it is Display's group list that keeps the
// whole table from a direct property; otherwise only the policy decides, for the section and for
// each row.
constexpr PropertyRow kPropertyEffectsRows[] = {
    {&VXConst::TextEffects, true},
    {&VXConst::TextAlignment, false, Cond::None, Val::ValueLabel, Code::TextAlignment},
    {&VXConst::TextAngle, false, Cond::None, Val::Text, Code::TextAngle},
    {&VXConst::TextBackgroundColor, false, Cond::None, Val::Text, Code::TextBackgroundColor},
    {&VXConst::TextColor, false, Cond::None, Val::Text, Code::TextColor},
    {&VXConst::TextFont, false, Cond::None, Val::FontName, Code::TextFont},
    {&VXConst::TextSeparator, false, Cond::None, Val::Text, Code::TextSeparator},
    {&VXConst::TextSize, false, Cond::None, Val::Text, Code::TextSize},
    {&VXConst::InterlineSpacing, false, Cond::None, Val::Text, Code::InterlineSpacing},
    {&VXConst::LabelPort, false, Cond::None, Val::Text, Code::LabelPort},
};

// This table has no section, so each row stands for itself. The three label position rows ask for
// a link or sublink as element type, whatever the kind of the property.
constexpr PropertyRow kPropertyOthersRows[] = {
    {&VXConst::DecimalPrecision, false, Cond::None, Val::DecimalPrecision, Code::DecimalPrecision},
    {&VXConst::StringLength, false, Cond::None, Val::StringLength, Code::StringLength},
    // 2066 "Above" and 2065 "Below" are the whole value list of the label placement.
    {&VXConst::LabelPlacement, false, Cond::Link, Val::ValueLabel, Code::LabelPlacement},
    {&VXConst::LabelAbsolutePosition, false, Cond::Link, Val::Text, Code::LabelAbsolutePosition},
    {&VXConst::LabelRelativePosition, false, Cond::Link, Val::Text, Code::LabelRelativePosition},
};

// The two kinds are read once for each Display and handed to both passes, so the conditions and
// the property type text rest on the same values.
struct PropertyKinds {
  LONG property = 0;
  LONG elementType = 0;

  bool Direct() const { return property == kVxDirectProperty; }
  bool Link() const { return elementType == kVxLink || elementType == kVxSubLink; }
  // Both kinds may count in one condition: a property that is not direct still loses Display Flag
  // Model when its element type is a drawing. A new condition needs its case here, or it falls
  // through to false and its rows stay hidden.
  bool Holds(PropertyRowCondition condition) const {
    switch (condition) {
      case Cond::None:
        return true;
      case Cond::Direct:
        return Direct();
      case Cond::NotDirect:
        return !Direct();
      case Cond::NotDirectNorDrawing:
        return !Direct() && elementType != kVxDrawing;
      case Cond::NotTextual:
        return property != kVxTextualProperty;
      case Cond::Link:
        return Link();
    }
    return false;
  }
};

// A kind outside these four gives an empty cell, not an error.
std::string PropertyTypeLabel(const VXConst& labels, LONG kind) {
  switch (kind) {
    case kVxDiscreteProperty:
      return labels.discreteproperty();
    case kVxBoundedProperty:
      return labels.boundedproperty();
    case kVxTextualProperty:
      return labels.TextualProperty();
    case kVxDirectProperty:
      return labels.DirectProperty();
    default:
      return {};
  }
}

// The stored value of an effect the property has, or nothing.
std::optional<com::Variant> SetPropertyEffect(IVxProperty& property, Code code) {
  VARIANT_BOOL isSet = VARIANT_FALSE;
  com::ThrowIfFailed(property.IsEffectSet(static_cast<LONG>(code), &isSet));
  // Nothing is returned only for an effect that is not set; a failed call throws. Callers can thus
  // tell a missing effect from a stored value that is empty or zero.
  if (isSet != VARIANT_TRUE) return std::nullopt;
  com::Variant value;
  com::ThrowIfFailed(property.GetEffect(static_cast<LONG>(code), &value));
  return value;
}

// The text of a row's value; "" leaves the cell empty.
std::string PropertyRowText(const PropertyRow& row, IVxProperty& property, ControlManager& cm,
                            const PropertyKinds& kinds) {
  switch (row.value) {
    case Val::None:
    // Display hands these rows to DisplayEnumObjectEffect and does not come here for them.
    case Val::ValueLabel:
      return {};
    case Val::Name:
      return NameOfPropertyPart(&property);
    case Val::ElementTypeName: {
      com::ComPtr<IVxElementType> elementType;
      com::ThrowIfFailed(property.ElementType(elementType.ReleaseAndGetAddressOf()));
      return NameOfPropertyPart(&panels::Present(elementType.Get()));
    }
    case Val::PropertyType:
      return PropertyTypeLabel(panels::Present(cm.Dictionary().get()), kinds.property);
    case Val::GraphicEffect: {
      LONG effectCode = 0;
      com::ThrowIfFailed(panels::ViewedAs<IVxTypedProperty>(property)->EffectCode(&effectCode));
      return VexloUtils::EffectCodeToName(effectCode);
    }
    // The flag model is handed on as the property returns it, without the check the element type
    // gets above; the attribute is treated alike.
    case Val::FlagModelName: {
      com::ComPtr<IVxFlagModel> flagModel;
      com::ThrowIfFailed(property.FlagModel(flagModel.ReleaseAndGetAddressOf()));
      return NameOfPropertyPart(flagModel.Get());
    }
    case Val::AttributeName: {
      com::ComPtr<IVxAttribute> attribute;
      com::ThrowIfFailed(property.Attribute(attribute.ReleaseAndGetAddressOf()));
      return NameOfPropertyPart(attribute.Get());
    }
    case Val::Text: {
      auto value = SetPropertyEffect(property, row.code);
      return value ? com::ToText(*value) : std::string();
    }
    case Val::FontName: {
      auto value = SetPropertyEffect(property, row.code);
      if (!value) return {};
      com::Bstr font;
      com::ThrowIfFailed(panels::Present(cm.VxFont().Get()).FontName(com::ToInt32(*value), &font));
      return font.str();
    }
    // A stored -1 is shown as an empty cell, just like a precision that is not set; a stored 2 is
    // shown as its text.
    case Val::DecimalPrecision: {
      auto value = SetPropertyEffect(property, row.code);
      if (!value || com::ToDouble(*value) == -1) return {};
      return com::ToText(*value);
    }
    // The stored value is first turned into text, and the cell shows the number LeadingNumber
    // reads from it, not the text itself. Here too -1 leaves the cell empty.
    case Val::StringLength: {
      auto value = SetPropertyEffect(property, row.code);
      if (!value) return {};
      const double length = LeadingNumber(com::ToText(*value));
      return length == -1 ? std::string() : com::ToText(com::Variant(length));
    }
  }
  return {};
}

}  // namespace

// Fills the grid for the selected tab: clear, write labels, set the row count, sort on All, then
// write values. The order matters, since the count comes from the label pass and the values are
// placed by where the labels stand after the sort.
void InfoProperty::Display() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  if (!m_property) return;
  // Hidden at the start of every display that has a property, whichever tab is selected; the host
  // may have no such button.
  if (ui::CommandButton* remove = m_container->BtnDelete()) remove->SetVisible(false);

  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool all = key == labels.All();
  const PropertyKinds kinds{PropertyKind(), ElementTypeKind()};
  cm.ResetGrid(all, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());

  // Each group takes part on its own tab and on All. For a direct property All is limited to the
  // General rows, in line with InitTab, which offers such a property neither Effects nor Others.
  const struct {
    std::span<const PropertyRow> rows;
    bool takesPart;
  } groups[] = {
      {kPropertyGeneralRows, key == labels.General() || all},
      {kPropertyEffectsRows, key == labels.Effects() || (all && !kinds.Direct())},
      {kPropertyOthersRows, key == labels.Others() || (all && !kinds.Direct())},
  };

  // For a direct property whose rows the policy all shows, the General tab gets Definition, Name,
  // Element Type Name, Property Type, Element Effect, Status, Attribute and Attribute Name, so
  // rowCount ends at 8. On All the two sections are not written, and it ends at 6.
  int32_t rowCount = 0;
  for (const auto& group : groups) {
    if (!group.takesPart) continue;
    // Starts true for each group, so rows ahead of a section are not held back and a hidden
    // section at the end of one table does not affect the next.
    bool sectionHolds = true;
    for (const PropertyRow& row : group.rows) {
      const std::string label = (labels.*row.label)();
      // The policy is asked only when the condition on the kinds holds, and not at all for a row
      // that opts out of it.
      const bool holds = kinds.Holds(row.condition) && (!row.askPolicy || IsRowVisible(label));
      if (row.section) {
        sectionHolds = holds;
        // A section on All still decides about its rows but is not written itself: after the sort
        // by label, a heading would no longer stand above them.
        if (!sectionHolds || all) continue;
        // The index is passed before the increment below, so it is the row this heading is about
        // to take.
        cm.SetSectionRow(rowCount);
      } else if (!sectionHolds || !holds) {
        continue;
      }
      grid.SetTextMatrix(rowCount++, 0, label);
    }
  }

  // No group takes part on the Filters tab, so rowCount is still 0 here and must not size the
  // grid; DisplayFilters fills it instead. The value pass below then has nothing to do.
  if (key == labels.Filters()) {
    DisplayFilters();
  } else {
    grid.SetRows(rowCount);
  }
  if (all) {
    grid.SetCol(0);
    grid.Sort(ui::flexSortGenericAscending);
  }
  grid.SetCol(1);

  for (const auto& group : groups) {
    if (!group.takesPart) continue;
    for (const PropertyRow& row : group.rows) {
      if (row.section) continue;
      const int32_t found = cm.GetRow((labels.*row.label)());
      // The label pass left this row out, because of its condition, its section or the policy. The
      // value pass need not test those again, and reads nothing for such a row.
      if (found < 0) continue;
      if (row.value == Val::ValueLabel) {
        VexloUtils::DisplayEnumObjectEffect(grid, found, row.code, m_property.Get(), 1);
      } else {
        grid.SetTextMatrix(found, 1, PropertyRowText(row, *m_property.Get(), cm, kinds));
      }
    }
  }

  // The strip and grid appear only once all values are written. An exception on the way leaves
  // this method before these calls, so neither the resize nor the preview takes place.
  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Resize();
  ShowPreview();
}

}  // namespace designer
