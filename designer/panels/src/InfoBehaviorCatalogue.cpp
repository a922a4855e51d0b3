// InfoBehavior: the command catalogue and the behaviour keywords.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "ParameterTextScan.h"
#include "com/VbError.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "ui/ComboBox.h"
#include "win/Text.h"

namespace designer {

namespace {

// Whether a list offers a command: not, always, or only when the caller asks for the top
// level (the two composite commands, "CommandContainer" and "CommandPopupMenu").
enum class Offer { No, Yes, Top };
constexpr Offer o = Offer::No;
constexpr Offer x = Offer::Yes;
constexpr Offer T = Offer::Top;

// The lists of FillCommandList.
enum List { kElement, kDiagram, kView, kLegend, kUndefined, kNoMetaType, kListCount };

// One command with its offers and its field flag. The array is indexed by List, so the enumerators
// and the table columns must keep the same order. An offer left out of a row becomes the zero
// enumerator, Offer::No.
struct CatalogueEntry {
  std::string_view name;
  std::array<Offer, kListCount> offered;
  // The parameter text holds fields.
  bool parameters;
};

// clang-format off
constexpr CatalogueEntry kCatalogue[] = {
    //                                  E  D  V  L  U  N
    {"CommandByPassNode",              {o, x, x, o, o, o}, false},
    {"CommandCenterElement",           {x, o, o, o, o, o}, false},
    {"CommandCloseDiagram",            {o, x, o, o, o, o}, false},
    {"CommandCloseProject",            {x, x, x, x, o, x}, false},
    {"CommandCollapse",                {o, x, x, o, o, o}, false},
    {"CommandCollapseTree",            {o, x, x, o, o, o}, false},
    {"CommandContainer",               {T, T, T, T, T, o}, true},
    {"CommandCopy",                    {o, x, x, o, o, o}, false},
    {"CommandDecreaseSymbolSize",      {o, x, x, o, o, o}, false},
    {"CommandDecreaseTextSize",        {o, x, x, o, o, o}, false},
    {"CommandDelegate",                {x, x, x, x, o, o}, true},
    {"CommandDelegateSubType",         {x, x, o, o, o, o}, true},
    {"CommandDigitConnectedLink",      {x, x, x, x, o, x}, true},
    {"CommandDigitLink",               {x, x, x, x, o, x}, true},
    {"CommandDigitNode",               {x, x, x, x, o, x}, true},
    {"CommandExecuteProcedure",        {x, x, x, x, x, x}, true},
    {"CommandExpand",                  {o, x, x, o, o, o}, false},
    {"CommandExpandAll",               {o, x, x, o, o, o}, false},
    {"CommandFit",                     {o, x, x, o, o, o}, false},
    {"CommandFitAll",                  {o, x, x, o, o, o}, false},
    {"CommandHorizontalAlignment",     {o, x, x, o, o, o}, false},
    {"CommandIncreaseSymbolSize",      {o, x, x, o, o, o}, false},
    {"CommandIncreaseTextSize",        {o, x, x, o, o, o}, false},
    {"CommandInitialPosition",         {o, x, x, o, o, o}, true},
    {"CommandLegend",                  {o, x, x, o, o, o}, false},
    {"CommandLoadAndDisplayObject",    {x, x, o, o, o, o}, false},
    {"CommandNewView",                 {o, x, o, o, o, o}, false},
    {"CommandOnAllViews",              {x, x, x, o, o, o}, true},
    {"CommandOnLegendEntry",           {x, x, x, x, o, o}, true},
    {"CommandOpenDiagram",             {o, x, o, o, o, o}, false},
    {"CommandOpenDiagramForm",         {x, x, x, x, o, x}, false},
    {"CommandPopupMenu",               {T, T, T, T, o, o}, false},
    {"CommandPrint",                   {o, x, x, o, o, o}, false},
    {"CommandRefreshDiagram",          {x, x, o, o, o, o}, false},
    {"CommandRefreshElement",          {x, o, o, o, o, o}, false},
    {"CommandRemoveElement",           {x, o, o, o, o, o}, false},
    {"CommandRemoveLinkPoints",        {o, x, x, o, o, o}, false},
    {"CommandRepaint",                 {o, x, x, o, o, o}, true},
    {"CommandRotate",                  {x, o, o, o, o, o}, true},
    {"CommandSaveDiagram",             {o, x, o, o, o, o}, false},
    {"CommandSaveSession",             {x, x, x, x, o, x}, false},
    {"CommandSelectElement",           {x, o, o, o, o, o}, false},
    {"CommandSelectFromSchematic",     {x, x, x, x, o, x}, false},
    {"CommandSelectInSchematic",       {x, x, x, x, o, x}, false},
    {"CommandSelectTree",              {o, x, x, o, o, o}, false},
    {"CommandSeparateOverlappingLink", {o, x, o, o, o, o}, true},
    {"CommandSetDigitMode",            {x, x, x, x, o, x}, false},
    {"CommandSetEditAndMoveMode",      {x, x, x, x, o, x}, false},
    {"CommandSetPanMode",              {x, x, x, x, o, x}, false},
    {"CommandSetPropertyState",        {x, x, x, x, o, o}, true},
    {"CommandSetSelectMode",           {x, x, x, x, o, x}, false},
    {"CommandSetZoomInMode",           {x, x, x, x, o, x}, false},
    {"CommandSetZoomOutMode",          {x, x, x, x, o, x}, false},
    {"CommandSymmetry",                {o, x, x, o, o, o}, true},
    {"CommandTileWindows",             {x, x, x, x, o, x}, true},
    {"CommandTogglePropertyState",     {x, x, x, x, o, o}, true},
    {"CommandUndisplayElement",        {x, o, o, o, o, o}, false},
    {"CommandUnselectAll",             {x, x, x, x, o, x}, false},
    {"CommandUser",                    {x, x, x, x, o, x}, true},
    {"CommandVerticalAlignment",       {o, x, x, o, o, o}, false},
};
// clang-format on

using Label = std::string (VXConst::*)() const;

// The meta types with their numbers, labels and keywords, in the order in which labels and
// keywords are compared: the element first, then the view.
struct MetaType {
  // Found by comparison, not used as an index: View stands second in kMetaTypes but has number 3.
  int32_t number;
  Label label;
  std::string_view keyword;
};
// Element must stay first, as kElementMetaType refers to entry 0 and is the fallback of the
// lookups by label and by keyword. Where two labels read the same, the earlier entry wins.
constexpr MetaType kMetaTypes[] = {
    {0, &VXConst::Element, "ovraVxMetaTypeElement"},
    {3, &VXConst::View, "ovraVxMetaTypeView"},
    {1, &VXConst::Diagram, "ovraVxMetaTypeDiagram"},
    {2, &VXConst::LegendGroup, "ovraVxMetaTypeLegendGroup"},
    {4, &VXConst::LegendProperty, "ovraVxMetaTypeLegendProperty"},
    {5, &VXConst::LegendPropertyFitler, "ovraVxMetaTypeLegendPropertyFilter"},
    {6, &VXConst::Undefined, "ovraVxMetaTypeUndefined"},
};
// What a text that names no meta type stands for.
constexpr const MetaType& kElementMetaType = kMetaTypes[0];

std::string LabelText(const VXConst& labels, Label label) {
  return (labels.*label)();
}

// DisplayModeFromLabel puts these 13 characters in front and DisplayModeLabel cuts off the same
// number, so both depend on this one text.
constexpr std::string_view kDisplayPrefix = "ovraVxDisplay";
constexpr std::string_view kEmptyField = "##";

// Finds the first of "##" and `keywords` at or after `position`; see NextStateKeyword.
template <size_t N>
std::string NextKeyword(const std::string& text, int16_t& position,
                        const std::array<std::string_view, N>& keywords) {
  ParameterTextScan::CheckTextLength(text);
  // Positions count from 1. A negative one would turn into a huge size_t in the cast below, so it
  // is refused here.
  if (position < 1) throw com::VbError(com::kVbInvalidProcedureCall);
  const auto start = static_cast<size_t>(position);
  // What is not found counts as found past every place a string can be found.
  const size_t notFound = win::CodePointCount(text) + start;
  // win::InStr answers 0 for no match, which would beat each real place in the search for the
  // smallest one. Replacing it by notFound makes a miss lose the comparison.
  const auto placeOf = [&](std::string_view needle) {
    const size_t place = win::InStr(start, text, needle);
    return place == 0 ? notFound : place;
  };
  const size_t emptyField = placeOf(kEmptyField);
  size_t first = emptyField;
  std::string_view keyword;
  for (std::string_view candidate : keywords) {
    // Strictly smaller, so a keyword wins only when it starts before the "##", and a candidate
    // that is not found replaces nothing.
    if (const size_t place = placeOf(candidate); place < first) {
      first = place;
      keyword = candidate;
    }
  }
  // Nothing found: position stays as it was. The result is "" here and for an empty field alike,
  // so a caller tells the two apart by whether position moved.
  if (first == notFound) return {};
  // After an empty field the scan goes on at its second "#", so "###" counts as two empty fields.
  // For "a##ovraVxEnabled" from position 1, "##" is found at 2 and position becomes 3 with ""; the
  // next call finds the keyword at 4 and sets position to 4 + 13 = 17.
  const size_t next = keyword.empty() ? emptyField + 1 : first + keyword.size();
  // Tested before the assignment, so a throw leaves the caller's position unchanged.
  if (next > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
    throw com::VbError(com::kVbOverflow);
  position = static_cast<int16_t>(next);
  return std::string(keyword);
}

}  // namespace

// Adds the names, in catalogue order, that are offered in the column chosen by `listText`. A meta
// type label picks its column, the empty text picks kNoMetaType and "AllParameters" takes the
// whole catalogue. Other text leaves the combo empty, because it is cleared first.
void InfoBehavior::FillCommandList(std::string& listText, ui::ComboBox& combo, int32_t metaType,
                                   bool topLevel) const {
  combo.Clear();
  // "Number" asks for the list by `metaType`, and the label found is written back to the caller's
  // text. A number outside 0 to 6 gives "", which then selects the kNoMetaType column.
  if (listText == "Number") listText = MetaTypeLabel(metaType);
  const VXConst& labels = Labels();
  const std::pair<Label, List> labelled[] = {
      {&VXConst::View, kView},
      {&VXConst::Element, kElement},
      {&VXConst::Diagram, kDiagram},
      {&VXConst::LegendGroup, kLegend},
      {&VXConst::LegendProperty, kLegend},
      {&VXConst::LegendPropertyFitler, kLegend},
      {&VXConst::Undefined, kUndefined},
  };
  std::optional<List> list;
  for (const auto& [label, column] : labelled) {
    if (listText == LabelText(labels, label)) {
      list = column;
      break;
    }
  }
  if (!list && listText.empty()) list = kNoMetaType;
  const bool all = !list && listText == "AllParameters";
  if (!list && !all) return;
  for (const CatalogueEntry& entry : kCatalogue) {
    // With "AllParameters" there is no column to read, so a command counts as composite as soon as
    // one of its columns holds Top. CommandContainer and CommandPopupMenu thus still depend on
    // topLevel.
    const bool composite =
        std::find(entry.offered.begin(), entry.offered.end(), Offer::Top) != entry.offered.end();
    const Offer offer = all ? (composite ? Offer::Top : Offer::Yes) : entry.offered[*list];
    if (offer == Offer::Yes || (offer == Offer::Top && topLevel))
      combo.AddItem(std::string(entry.name));
  }
}

// The comparison is exact, so an unknown name or other letter case gives false. CommandPopupMenu
// gives false too, although it has a layout of its own.
bool InfoBehavior::CommandHasParameters(const std::string& commandName) {
  return std::any_of(std::begin(kCatalogue), std::end(kCatalogue), [&](const CatalogueEntry& e) {
    return e.parameters && e.name == commandName;
  });
}

// Not the opposite of CommandHasParameters: an unknown name gives false in both. "CommandCopy"
// gives true here, "CommandRotate" false.
bool InfoBehavior::ShowsNameRowOnly(const std::string& commandName) {
  // The popup menu has no fields but shows its items.
  if (commandName == "CommandPopupMenu") return false;
  return std::any_of(std::begin(kCatalogue), std::end(kCatalogue), [&](const CatalogueEntry& e) {
    return !e.parameters && e.name == commandName;
  });
}

// An unknown number gives "", whereas the two lookups below fall back to the element.
std::string InfoBehavior::MetaTypeLabel(int32_t metaType) const {
  for (const MetaType& type : kMetaTypes) {
    if (type.number == metaType) return LabelText(Labels(), type.label);
  }
  return {};
}

// Text that matches no label becomes the element keyword, so the caller gets no sign of a wrong
// label.
std::string InfoBehavior::MetaTypeFromLabel(const std::string& label) const {
  const VXConst& labels = Labels();
  for (const MetaType& type : kMetaTypes) {
    if (label == LabelText(labels, type.label)) return std::string(type.keyword);
  }
  return std::string(kElementMetaType.keyword);
}

// The way back from MetaTypeFromLabel, with the same fallback: an unknown keyword is displayed as
// the element's label.
std::string InfoBehavior::MetaTypeLabelFromKeyword(const std::string& keyword) const {
  const VXConst& labels = Labels();
  for (const MetaType& type : kMetaTypes) {
    if (keyword == type.keyword) return LabelText(labels, type.label);
  }
  return LabelText(labels, kElementMetaType.label);
}

// "Filter Name" becomes "ovraVxDisplayFilterName". Only the first blank is removed; a label
// without one is just prefixed.
std::string InfoBehavior::DisplayModeFromLabel(const std::string& label) {
  std::string mode = label;
  if (const size_t blank = mode.find(' '); blank != std::string::npos) mode.erase(blank, 1);
  return std::string(kDisplayPrefix) + mode;
}

// Cuts by length without comparing the prefix: Mid starts at character 14, so
// "ovraVxDisplayFilterName" gives "FilterName". The blank that DisplayModeFromLabel removed does
// not come back.
std::string InfoBehavior::DisplayModeLabel(const std::string& keyword) {
  return win::Mid(keyword, kDisplayPrefix.size() + 1);
}

std::string InfoBehavior::NextDisplayModeKeyword(const std::string& text, int16_t& position) {
  static constexpr std::array<std::string_view, 3> kModes = {
      "ovraVxDisplayDisabled", "ovraVxDisplayFilterName", "ovraVxDisplayPropertyValue"};
  return NextKeyword(text, position, kModes);
}

// Display modes are not mistaken for states: "ovraVxDisplayDisabled" parts from "ovraVxDisabled"
// after "ovraVxDis", so both sorts of keyword can stand in one text.
std::string InfoBehavior::NextStateKeyword(const std::string& text, int16_t& position) {
  static constexpr std::array<std::string_view, 2> kStates = {"ovraVxEnabled", "ovraVxDisabled"};
  return NextKeyword(text, position, kStates);
}

// Exact comparison, entry by entry; an empty combo gives true. PropertyTogglingRowEditor uses it
// to list a property name once.
bool InfoBehavior::IsNotInCombo(const ui::ComboBox& combo, const std::string& text) {
  for (int32_t i = 0; i < combo.ListCount(); ++i) {
    if (combo.List(i) == text) return false;
  }
  return true;
}

}  // namespace designer
