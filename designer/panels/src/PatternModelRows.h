// The pattern model panel's rows: one table per tab, each row with its label, the kind of model
// it applies to, its code and how it is shown and stored. Display lays the tables of the
// selected tab out; Save finds the committed row among the same tables. Private to
// designer/panels.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"

namespace designer::PatternModelPanel {

enum class Value {
  // A section heading: no value; its rows follow up to the next section.
  Section,
  // The model's name, edited in the plain text box.
  Name,
  // The content (symbol name or pattern text), edited in the Unicode text box; stored also when
  // empty.
  Content,
  // An effect as text, edited in the plain text box.
  Text,
  // An effect shown as the label of its number, edited in the list.
  List,
  // The text font effect, the font list's index.
  Font,
};

// Which models a row (or a section and its rows) applies to.
enum class Models { Both, Symbol, Text };

struct Row {
  std::string (VXConst::*label)() const;
  Value value = Value::Section;
  Models models = Models::Both;
  GraphicParameterCode code = GraphicParameterCode::LineColor;
};

using Code = GraphicParameterCode;

inline constexpr Row kGeneralRows[] = {
    {&VXConst::Definition},
    {&VXConst::Name, Value::Name},
    {&VXConst::Representation},
    {&VXConst::SymbolName, Value::Content, Models::Symbol, Code::SymbolName},
    {&VXConst::PatternText, Value::Content, Models::Text, Code::PatternText},
};

inline constexpr Row kEffectsRows[] = {
    {&VXConst::FillEffects, Value::Section, Models::Symbol},
    {&VXConst::FillColor, Value::Text, Models::Both, Code::FillColor},
    {&VXConst::FillStyle, Value::List, Models::Both, Code::FillStyle},
    {&VXConst::HatchStyle, Value::List, Models::Both, Code::HatchStyle},
    {&VXConst::LineEffects, Value::Section, Models::Symbol},
    {&VXConst::LineColor, Value::Text, Models::Both, Code::LineColor},
    {&VXConst::LineStyle, Value::List, Models::Both, Code::LineStyle},
    {&VXConst::LineWidth, Value::Text, Models::Both, Code::LineWidth},
    {&VXConst::TextEffects},
    {&VXConst::TextAlignment, Value::List, Models::Both, Code::TextAlignment},
    {&VXConst::TextAngle, Value::Text, Models::Both, Code::TextAngle},
    {&VXConst::TextColor, Value::Text, Models::Both, Code::TextColor},
    {&VXConst::TextFont, Value::Font, Models::Both, Code::TextFont},
    {&VXConst::TextSize, Value::Text, Models::Both, Code::TextSize},
};

inline constexpr Row kOthersRows[] = {
    {&VXConst::SymbolGeometry},
    {&VXConst::PositionningMode, Value::List, Models::Both, Code::PositionningMode},
    {&VXConst::ShiftDistance, Value::Text, Models::Both, Code::ShiftDistance},
    {&VXConst::Spacing, Value::Text, Models::Both, Code::Spacing},
    {&VXConst::MaxItemsOnSegment, Value::Text, Models::Both, Code::MaxItemsOnSegment},
    {&VXConst::OrientationMode, Value::List, Models::Both, Code::OrientationMode},
    {&VXConst::Scaling, Value::Text, Models::Both, Code::Scaling},
    {&VXConst::Vizualisation},
    {&VXConst::ColorMode, Value::List, Models::Both, Code::ColorMode},
    {&VXConst::DrawMode, Value::List, Models::Both, Code::DrawMode},
};

// The tables of a tab, in the order they are laid out; none for a key of no tab.
inline std::vector<std::span<const Row>> TablesOf(const std::string& tabKey,
                                                  const VXConst& labels) {
  if (tabKey == labels.General()) return {kGeneralRows};
  if (tabKey == labels.Effects()) return {kEffectsRows};
  if (tabKey == labels.Others()) return {kOthersRows};
  if (tabKey == labels.All()) return {kGeneralRows, kEffectsRows, kOthersRows};
  return {};
}

inline bool AppliesTo(Models models, bool textPattern) {
  return models == Models::Both || (models == Models::Text) == textPattern;
}

}  // namespace designer::PatternModelPanel
