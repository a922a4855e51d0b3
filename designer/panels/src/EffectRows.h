// The row tables the effect panels share: each table a section heading and its rows, each row
// with its label, its code and how it is shown and stored. A panel's tab lays out a list of
// tables; Save finds the committed row among the same tables. Private to designer/panels.
#pragma once

#include <string>

#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"

namespace designer::EffectRows {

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

inline constexpr Row kLineRows[] = {
    {&VXConst::LineEffects},
    {&VXConst::LineColor, Value::Text, Code::LineColor},
    {&VXConst::LineStyle, Value::List, Code::LineStyle},
    {&VXConst::LineWidth, Value::Text, Code::LineWidth},
};

inline constexpr Row kFillRows[] = {
    {&VXConst::FillEffects},
    {&VXConst::FillColor, Value::Text, Code::FillColor},
    {&VXConst::FillStyle, Value::List, Code::FillStyle},
    {&VXConst::HatchStyle, Value::List, Code::HatchStyle},
};

inline constexpr Row kTextRows[] = {
    {&VXConst::TextEffects},
    {&VXConst::TextAlignment, Value::List, Code::TextAlignment},
    {&VXConst::TextAngle, Value::Text, Code::TextAngle},
    {&VXConst::TextColor, Value::Text, Code::TextColor},
    {&VXConst::TextFont, Value::Font, Code::TextFont},
    {&VXConst::TextSize, Value::Text, Code::TextSize},
};

inline constexpr Row kGeometryRows[] = {
    {&VXConst::SymbolGeometry},
    {&VXConst::Scaling, Value::Text, Code::Scaling},
    {&VXConst::XScaling, Value::Text, Code::XScaling},
    {&VXConst::YScaling, Value::Text, Code::YScaling},
    {&VXConst::Symmetry, Value::List, Code::Symmetry},
    {&VXConst::Rotation, Value::Text, Code::Rotation},
};

}  // namespace designer::EffectRows
