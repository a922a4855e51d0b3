// The flag model panel's rows: one table per tab, each row with its label, its code and how it
// is shown and stored. Display lays the tables of the selected tab out; Save finds the committed
// row among the same tables. Private to designer/panels.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"

namespace designer::FlagModelPanel {

enum class Value {
  // A section heading: no value; its rows follow up to the next section.
  Section,
  // The model's name, edited in the plain text box.
  Name,
  // The symbol name (1021), edited in the Unicode text box; an empty one is removed.
  Symbol,
  // An effect as text, edited in the plain text box.
  Text,
  // An effect shown as the label of its number, edited in the list.
  List,
  // The text font effect, the font list's index.
  Font,
};

struct Row {
  std::string (VXConst::*label)() const;
  Value value = Value::Section;
  GraphicParameterCode code = GraphicParameterCode::LineColor;
};

using Code = GraphicParameterCode;

inline constexpr Row kGeneralRows[] = {
    {&VXConst::Definition},
    {&VXConst::Name, Value::Name},
    {&VXConst::Representation},
    {&VXConst::SymbolName, Value::Symbol, Code::SymbolName},
};

inline constexpr Row kEffectsRows[] = {
    {&VXConst::LineEffects},
    {&VXConst::LineColor, Value::Text, Code::LineColor},
    {&VXConst::LineStyle, Value::List, Code::LineStyle},
    {&VXConst::LineWidth, Value::Text, Code::LineWidth},
    {&VXConst::FillEffects},
    {&VXConst::FillColor, Value::Text, Code::FillColor},
    {&VXConst::FillStyle, Value::List, Code::FillStyle},
    {&VXConst::HatchStyle, Value::List, Code::HatchStyle},
    {&VXConst::TextEffects},
    {&VXConst::TextAlignment, Value::List, Code::TextAlignment},
    {&VXConst::TextAngle, Value::Text, Code::TextAngle},
    {&VXConst::TextColor, Value::Text, Code::TextColor},
    {&VXConst::TextFont, Value::Font, Code::TextFont},
    {&VXConst::TextSize, Value::Text, Code::TextSize},
};

inline constexpr Row kFrameRows[] = {
    {&VXConst::Vizualisation},
    {&VXConst::FrameVisibility, Value::List, Code::FrameVisibility},
    {&VXConst::FrameLineEffect},
    {&VXConst::FrameLineColor, Value::Text, Code::FrameLineColor},
    {&VXConst::FrameLineStyle, Value::List, Code::FrameLineStyle},
    {&VXConst::FrameLineWidth, Value::Text, Code::FrameLineWidth},
    {&VXConst::FrameFillEffect},
    {&VXConst::FrameFillColor, Value::Text, Code::FrameFillColor},
    {&VXConst::FrameFillStyle, Value::List, Code::FrameFillStyle},
    {&VXConst::FrameHatchStyle, Value::List, Code::FrameHatchStyle},
};

inline constexpr Row kOthersRows[] = {
    {&VXConst::SymbolGeometry},
    {&VXConst::Scaling, Value::Text, Code::Scaling},
    {&VXConst::XScaling, Value::Text, Code::XScaling},
    {&VXConst::YScaling, Value::Text, Code::YScaling},
    {&VXConst::Symmetry, Value::List, Code::Symmetry},
    {&VXConst::Rotation, Value::Text, Code::Rotation},
    {&VXConst::ShiftAngle, Value::Text, Code::ShiftAngle},
    {&VXConst::ShiftDistance, Value::Text, Code::ShiftDistance},
    {&VXConst::PositionOnSegment, Value::Text, Code::PositionOnSegment},
    {&VXConst::Vizualisation},
    {&VXConst::Visibility, Value::List, Code::Visibility},
    {&VXConst::Highlighting, Value::List, Code::Highlighting},
    {&VXConst::Priority, Value::Text, Code::Priority},
    {&VXConst::InteractiveBehavior},
    {&VXConst::Selectability, Value::List, Code::Selectability},
    {&VXConst::Mobility, Value::List, Code::Mobility},
    {&VXConst::Resizability, Value::List, Code::Resizability},
    {&VXConst::Detectability, Value::List, Code::Detectability},
};

// The tables of a tab, in the order they are laid out; none for a key of no tab.
inline std::vector<std::span<const Row>> TablesOf(const std::string& tabKey,
                                                  const VXConst& labels) {
  if (tabKey == labels.General()) return {kGeneralRows};
  if (tabKey == labels.Effects()) return {kEffectsRows};
  if (tabKey == labels.Frame()) return {kFrameRows};
  if (tabKey == labels.Others()) return {kOthersRows};
  if (tabKey == labels.All()) return {kGeneralRows, kEffectsRows, kFrameRows, kOthersRows};
  return {};
}

}  // namespace designer::FlagModelPanel
