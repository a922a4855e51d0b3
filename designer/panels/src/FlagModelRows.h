// The flag model panel's rows: one table per tab, each row with its label, its code and how it
// is shown and stored. Display lays the tables of the selected tab out; Save finds the committed
// row among the same tables. Private to designer/panels.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "EffectRows.h"
#include "grid/VXConst.h"

namespace designer::FlagModelPanel {

using EffectRows::Code;
using EffectRows::Row;
using EffectRows::Value;

inline constexpr Row kGeneralRows[] = {
    {&VXConst::Definition},
    {&VXConst::Name, Value::Name},
    {&VXConst::Representation},
    {&VXConst::SymbolName, Value::Symbol, Code::SymbolName},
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

// The Others tab after the symbol geometry rows.
inline constexpr Row kOthersRows[] = {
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
  if (tabKey == labels.Effects())
    return {EffectRows::kLineRows, EffectRows::kFillRows, EffectRows::kTextRows};
  if (tabKey == labels.Frame()) return {kFrameRows};
  if (tabKey == labels.Others()) return {EffectRows::kGeometryRows, kOthersRows};
  if (tabKey == labels.All())
    return {kGeneralRows,
            EffectRows::kLineRows,
            EffectRows::kFillRows,
            EffectRows::kTextRows,
            kFrameRows,
            EffectRows::kGeometryRows,
            kOthersRows};
  return {};
}

}  // namespace designer::FlagModelPanel
