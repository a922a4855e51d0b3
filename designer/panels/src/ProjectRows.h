// The project panel's rows: one table per group, each row with its label, its code and how it
// is shown and stored. Display lays the tables of the selected tab out; Save finds the committed
// row among the same tables. Private to designer/panels.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"

namespace designer::ProjectPanel {

enum class Value {
  // A section heading: no value; its rows follow up to the next section.
  Section,
  // A parameter as text, edited in the plain text box.
  Text,
  // A default symbol parameter, edited in the Unicode text box; its cell always takes the text.
  Symbol,
  // A parameter shown as the label of its number, edited in the list.
  List,
  // The text font parameter, the font list's index.
  Font,
  // A highlight effect as text, edited in the plain text box.
  HighlightText,
  // A highlight effect shown as the label of its number, edited in the list.
  HighlightList,
};

struct Row {
  std::string (VXConst::*label)() const;
  Value value = Value::Section;
  GraphicParameterCode code = GraphicParameterCode::LineColor;
};

using Code = GraphicParameterCode;

inline constexpr Row kGeneralRows[] = {
    {&VXConst::Path},
    {&VXConst::BackupPath, Value::Text, Code::BackupPath},
    {&VXConst::FolderPath, Value::Text, Code::FolderPath},
    {&VXConst::SymbolPath, Value::Text, Code::SymbolPath},
    {&VXConst::Element},
    {&VXConst::DefaultFlagSymbol, Value::Symbol, Code::DefaultFlagSymbol},
    {&VXConst::DefaultNodeSymbol, Value::Symbol, Code::DefaultNodeSymbol},
    {&VXConst::FitAllMargin, Value::Text, Code::FitAllMargin},
    {&VXConst::FitAllMarginMode, Value::List, Code::FitAllMarginMode},
    {&VXConst::FitMargin, Value::Text, Code::FitMargin},
    {&VXConst::FitMarginMode, Value::List, Code::FitMarginMode},
    {&VXConst::LinkLabelDistance, Value::Text, Code::LinkLabelDistance},
    {&VXConst::SymbolClipping, Value::List, Code::SymbolClipping},
    {&VXConst::DefaultScaling, Value::Text, Code::DefaultScaling},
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
    {&VXConst::Separator, Value::Text, Code::TextSeparator},
    {&VXConst::TextAlignment, Value::List, Code::TextAlignment},
    {&VXConst::TextAngle, Value::Text, Code::TextAngle},
    {&VXConst::TextColor, Value::Text, Code::TextColor},
    {&VXConst::TextFont, Value::Font, Code::TextFont},
    {&VXConst::TextSize, Value::Text, Code::TextSize},
    {&VXConst::InterlineSpacing, Value::Text, Code::InterlineSpacing},
};

// A parameter, on the Highlighting and All tabs alike; outside every section.
inline constexpr Row kSelectionStyleRows[] = {
    {&VXConst::SelectionStyle, Value::List, Code::SelectionStyle},
};

// The fill rows stand in another order than on Effects.
inline constexpr Row kHighlightRows[] = {
    {&VXConst::LineEffects},
    {&VXConst::LineColor, Value::HighlightText, Code::LineColor},
    {&VXConst::LineStyle, Value::HighlightList, Code::LineStyle},
    {&VXConst::LineWidth, Value::HighlightText, Code::LineWidth},
    {&VXConst::FillEffects},
    {&VXConst::FillColor, Value::HighlightText, Code::FillColor},
    {&VXConst::HatchStyle, Value::HighlightList, Code::HatchStyle},
    {&VXConst::FillStyle, Value::HighlightList, Code::FillStyle},
    {&VXConst::FrameEffect},
    {&VXConst::FrameFillColor, Value::HighlightText, Code::FrameFillColor},
    {&VXConst::FrameHatchStyle, Value::HighlightList, Code::FrameHatchStyle},
    {&VXConst::FrameFillStyle, Value::HighlightList, Code::FrameFillStyle},
    {&VXConst::FrameLineColor, Value::HighlightText, Code::FrameLineColor},
    {&VXConst::FrameLineStyle, Value::HighlightList, Code::FrameLineStyle},
    {&VXConst::FrameLineWidth, Value::HighlightText, Code::FrameLineWidth},
    {&VXConst::FrameVisibility, Value::HighlightList, Code::FrameVisibility},
    {&VXConst::TextEffects},
    {&VXConst::TextColor, Value::HighlightText, Code::TextColor},
};

// The tables of a tab, in the order they are laid out; none for a key of no tab.
inline std::vector<std::span<const Row>> TablesOf(const std::string& tabKey,
                                                  const VXConst& labels) {
  if (tabKey == labels.General()) return {kGeneralRows};
  if (tabKey == labels.Effects()) return {kEffectsRows};
  if (tabKey == labels.Highlight()) return {kSelectionStyleRows, kHighlightRows};
  if (tabKey == labels.All()) return {kSelectionStyleRows, kEffectsRows, kGeneralRows};
  return {};
}

}  // namespace designer::ProjectPanel
