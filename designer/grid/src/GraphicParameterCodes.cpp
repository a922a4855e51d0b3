/*
 * Tells which value lists belong to a graphic parameter code, whether the code exists for links,
 * and what label a stored value has. The answers rest on one constant table that ties a code to up
 * to two vocabulary names. A label is found in steps: the code gives its lists, the lists are
 * searched for the stored value, and the entry's label id is turned into text. A code or value
 * that is not found gives an empty result or false, not an error.
 */
#include "grid/GraphicParameterCodes.h"

#include <array>
#include <string_view>

#include "grid/VexloUtils.h"

namespace designer::VexloUtils {

namespace {

using Code = GraphicParameterCode;

// The value types have no list name; the table names them so.
constexpr std::string_view kValueTypeList = "(value types)";

// One row of the table. A code with fewer than two lists leaves the remaining names empty, and
// CodeValueLists skips those.
struct CodeEntry {
  Code code;
  std::array<std::string_view, 2> lists;
  bool link;
};

// Codes without a value list that do not exist for links are left out.
constexpr CodeEntry kCodes[] = {
    {Code::LineColor, {}, true},
    {Code::LineStyle, {"LineStyle"}, true},
    {Code::LineWidth, {}, true},
    {Code::FillColor, {}, true},
    {Code::FillStyle, {"FillStyle"}, true},
    {Code::HatchStyle, {"HatchStyle"}, true},
    {Code::TextColor, {}, true},
    {Code::TextSize, {}, true},
    {Code::TextFont, {}, true},
    {Code::TextAngle, {}, true},
    {Code::TextAlignment, {"TextAlignment"}, true},
    {Code::Symmetry, {"Symmetry"}, true},
    {Code::SymbolName, {}, true},
    {Code::Detectability, {"Detectability"}, true},
    {Code::Visibility, {"Visibility"}, true},
    {Code::Highlighting, {"Highlighting"}, false},
    {Code::Priority, {}, true},
    {Code::OrientationMode, {"OrientationMode"}, false},
    {Code::PropertyStatus, {"Status"}, false},
    {Code::LabelDisplayMode, {"LabelDisplayMode", "LabelDisplayModeWithoutFilterName"}, false},
    {Code::ValueType, {kValueTypeList}, false},
    {Code::LabelPlacement, {"LabelPlacement"}, false},
    {Code::SymbolClipping, {"Status"}, false},
    {Code::ErrorTesting, {"Status"}, false},
    {Code::LogRecording, {"Status"}, false},
    {Code::DrawMode, {"DrawMode"}, false},
    {Code::ColorMode, {"ColorMode"}, false},
    {Code::PositionningMode, {"PositionningMode"}, false},
    {Code::InterlineSpacing, {}, true},
    {Code::FilterStatus, {"Status"}, false},
    {Code::Selectability, {"Selectability"}, true},
    {Code::Mobility, {"Mobility"}, true},
    {Code::Resizability, {"Resizability"}, true},
    {Code::LegendNotes, {}, true},
    {Code::FrameVisibility, {"Visibility"}, false},
    {Code::FrameFillStyle, {"FillStyle"}, false},
    {Code::FrameLineStyle, {"LineStyle"}, false},
    {Code::FrameHatchStyle, {"HatchStyle"}, false},
    {Code::LegendVisibility, {"Visibility"}, true},
    {Code::SelectionStyle, {"SelectionStyle"}, false},
    {Code::FitMarginMode, {"MarginMode"}, false},
    {Code::FitAllMarginMode, {"MarginMode"}, false},
};

const CodeEntry* Find(Code code) {
  for (const CodeEntry& entry : kCodes) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace

// The lists come in table order, so LabelDisplayMode gives its full list before the shorter one.
// The pointers refer to constant tables and are not to be freed.
std::vector<const Vocabulary*> CodeValueLists(GraphicParameterCode code) {
  std::vector<const Vocabulary*> lists;
  const CodeEntry* entry = Find(code);
  if (!entry) return lists;
  for (std::string_view name : entry->lists) {
    if (name.empty()) continue;
    // A list name in kCodes must match a vocabulary name exactly: FindVocabulary answers null
    // otherwise, and FindCodeValue would dereference it.
    lists.push_back(name == kValueTypeList ? &ValueTypeVocabulary() : FindVocabulary(name));
  }
  return lists;
}

bool IsLinkCode(GraphicParameterCode code) {
  const CodeEntry* entry = Find(code);
  return entry && entry->link;
}

// The first entry with the stored value wins. For HatchStyle and 3 this is the entry with label
// 11166; for SymbolClipping and 0 it is label 11260 from the "Status" list.
const VocabularyEntry* FindCodeValue(GraphicParameterCode code, int32_t stored) {
  for (const Vocabulary* list : CodeValueLists(code)) {
    for (const VocabularyEntry& entry : list->entries) {
      if (entry.value == stored) return &entry;
    }
  }
  return nullptr;
}

// An empty text means that the code has no list or that the value is in none of its lists.
std::string CodeValueLabel(GraphicParameterCode code, int32_t stored) {
  const VocabularyEntry* entry = FindCodeValue(code, stored);
  return entry ? EffectLabel(entry->labelId) : std::string();
}

}  // namespace designer::VexloUtils
