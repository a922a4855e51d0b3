// PropertyFilterPanel: the grid of each tab. The rows of the ordinary tabs are one table per
// group, visited twice: the label pass appends the rows that apply, the value pass finds each
// again by its label and writes its value, so the All tab's sort cannot mix them. The Sub
// Symbols and Pattern Model tabs list names, the Synthesis tab the sub-symbol effects.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "PanelCalls.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"
#include "panels/PropertyFilterPanel.h"
#include "schematic/UserInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

using FilterCode = GraphicParameterCode;

// What the value pass writes into a row's value cell.
enum class FilterRowValue {
  // Section rows carry this. DisplayValues skips them before it looks at their value, so no cell
  // is written for them.
  None,
  // The filter's name, always.
  Name,
  // The stored value as text, when set.
  Text,
  // The label of the stored number in the code's value list.
  ValueLabel,
  // The name of the stored font number.
  FontName,
};

// Which twin shows a row.
enum class FilterRowTwin { Both, Bounded, Discrete };

// One line of a tab's table. Both passes read the same tables, so a row added here appears in the
// grid and gets its value without further code in either pass, as long as one of the value rules
// fits it.
struct FilterPanelRow {
  // A member pointer, called on the panel's VXConst when the grid is laid out, so the tables can
  // be constexpr while the text comes from the labels. The same text is the key by which
  // DisplayValues and Save find the row again.
  std::string (VXConst::*label)() const;
  // A section row governs the rows after it, up to the next section.
  bool section = false;
  // Tells DisplayValues how to turn the filter's data into text. The code below is read for the
  // Text, ValueLabel and FontName rules.
  FilterRowValue value = FilterRowValue::None;
  // The default is a mere filler for section rows and the Name row, which do not read it. Such a
  // row has nothing to do with the line colour.
  FilterCode code = FilterCode::LineColor;
  // Left out for a link's or sub-link's filter.
  bool notForLink = false;
  // Compared with twin_.bounded in FilterRowShown: a Bounded row belongs to a filter with a lower
  // and an upper value, a Discrete row to one with a single value.
  FilterRowTwin twin = FilterRowTwin::Both;
};

using FRV = FilterRowValue;
using FRT = FilterRowTwin;

// Table order is the order on the tab. A bounded filter gets the lower and upper value rows where
// a discrete one gets the single Value row, so the rows below stand one line lower for a bounded
// filter.
constexpr FilterPanelRow kFilterGeneralRows[] = {
    {&VXConst::Definition, true},
    {&VXConst::Name, false, FRV::Name},
    {&VXConst::LowerValue, false, FRV::Text, FilterCode::LowerValue, false, FRT::Bounded},
    {&VXConst::UpperValue, false, FRV::Text, FilterCode::UpperValue, false, FRT::Bounded},
    {&VXConst::Value, false, FRV::Text, FilterCode::FilterValue, false, FRT::Discrete},
    {&VXConst::SymbolName, false, FRV::Text, FilterCode::SymbolName, true},
    {&VXConst::Status, false, FRV::ValueLabel, FilterCode::FilterStatus},
    {&VXConst::Legend, true},
    {&VXConst::LegendVisibility, false, FRV::ValueLabel, FilterCode::LegendVisibility},
    {&VXConst::LegendNotes, false, FRV::Text, FilterCode::LegendNotes},
};

// Each section can be switched off as a whole: if IsRowVisible refuses Fill Effects, then the fill
// colour, fill style and hatch style go with it, and Text Effects starts afresh.
constexpr FilterPanelRow kFilterEffectsRows[] = {
    {&VXConst::LineEffects, true},
    {&VXConst::LineColor, false, FRV::Text, FilterCode::LineColor},
    {&VXConst::LineStyle, false, FRV::ValueLabel, FilterCode::LineStyle},
    {&VXConst::LineWidth, false, FRV::Text, FilterCode::LineWidth},
    {&VXConst::FillEffects, true},
    {&VXConst::FillColor, false, FRV::Text, FilterCode::FillColor},
    {&VXConst::FillStyle, false, FRV::ValueLabel, FilterCode::FillStyle},
    {&VXConst::HatchStyle, false, FRV::ValueLabel, FilterCode::HatchStyle},
    {&VXConst::TextEffects, true},
    {&VXConst::TextAlignment, false, FRV::ValueLabel, FilterCode::TextAlignment},
    {&VXConst::TextAngle, false, FRV::Text, FilterCode::TextAngle},
    {&VXConst::TextColor, false, FRV::Text, FilterCode::TextColor},
    {&VXConst::TextFont, false, FRV::FontName, FilterCode::TextFont},
    {&VXConst::TextSize, false, FRV::Text, FilterCode::TextSize},
};

// The twins order the frame line rows differently.
constexpr FilterPanelRow kFilterFrameRows[] = {
    {&VXConst::Vizualisation, true},
    {&VXConst::FrameVisibility, false, FRV::ValueLabel, FilterCode::FrameVisibility},
    {&VXConst::FrameLineEffect, true},
    {&VXConst::FrameLineColor, false, FRV::Text, FilterCode::FrameLineColor},
    {&VXConst::FrameLineWidth, false, FRV::Text, FilterCode::FrameLineWidth, false, FRT::Bounded},
    {&VXConst::FrameLineStyle, false, FRV::ValueLabel, FilterCode::FrameLineStyle},
    {&VXConst::FrameLineWidth, false, FRV::Text, FilterCode::FrameLineWidth, false, FRT::Discrete},
    {&VXConst::FrameFillEffect, true},
    {&VXConst::FrameFillColor, false, FRV::Text, FilterCode::FrameFillColor},
    {&VXConst::FrameFillStyle, false, FRV::ValueLabel, FilterCode::FrameFillStyle},
    {&VXConst::FrameHatchStyle, false, FRV::ValueLabel, FilterCode::FrameHatchStyle},
};

// Symbol Geometry is left out for a link, and its five rows go with it although they do not carry
// the flag themselves. For a link the tab then begins with the Vizualisation section and its
// Visibility row.
constexpr FilterPanelRow kFilterOthersRows[] = {
    {&VXConst::SymbolGeometry, true, FRV::None, FilterCode::LineColor, true},
    {&VXConst::Scaling, false, FRV::Text, FilterCode::Scaling},
    {&VXConst::XScaling, false, FRV::Text, FilterCode::XScaling},
    {&VXConst::YScaling, false, FRV::Text, FilterCode::YScaling},
    {&VXConst::Symmetry, false, FRV::ValueLabel, FilterCode::Symmetry},
    {&VXConst::Rotation, false, FRV::Text, FilterCode::Rotation},
    {&VXConst::Vizualisation, true},
    {&VXConst::Visibility, false, FRV::ValueLabel, FilterCode::Visibility},
};

// A table together with the answer whether the selected tab shows it, so both passes make the same
// choice of tables.
struct FilterPanelGroup {
  // A view, not a copy. It may outlive FilterPanelGroups because the tables are constants at
  // namespace scope.
  std::span<const FilterPanelRow> rows;
  bool takesPart;
};

// The groups in table order, each taking part on its own tab and on All (the frame groups not
// for a link's filter).
std::vector<FilterPanelGroup> FilterPanelGroups(const VXConst& labels, const std::string& key,
                                                bool link) {
  // The key is compared with label text, since the tabs are known by their labels here. On the
  // list tabs and the Synthesis tab no group takes part. The Frame tab itself shows its rows for a
  // link too; the link test counts on All alone.
  const bool all = key == labels.All();
  return {
      {kFilterGeneralRows, key == labels.General() || all},
      {kFilterEffectsRows, key == labels.Effects() || all},
      {kFilterFrameRows, key == labels.Frame() || (all && !link)},
      {kFilterOthersRows, key == labels.Others() || all},
  };
}

// Both passes ask this, so they agree on the rows. It also keeps the label Frame Line Width
// single: the frame table holds it twice, once for each twin, and exactly one of the two passes
// here. Two rows with the same label could not be told apart by GetRow.
bool FilterRowShown(const FilterPanelRow& row, bool bounded, bool link) {
  if (row.notForLink && link) return false;
  if (row.twin == FRT::Bounded) return bounded;
  if (row.twin == FRT::Discrete) return !bounded;
  return true;
}

}  // namespace

// Lays out the selected tab from scratch. The order matters: reset the grid, write the labels, fix
// the row count, sort on All, and write the values last, because they are placed by searching for
// labels that must already be in their final rows.
void PropertyFilterPanel::Display() {
  ControlManager& cm = Cm();
  IVxFilter& filter = Filter();
  // Laying the grid out moves its current cell; that is no user entering a row.
  ControlManager::QuietCells quiet(cm);
  const VXConst& labels = Labels();
  // A filter with a symbol of its own takes no additions from the Add button. Either button may be
  // absent from the container, hence the null tests.
  if (ui::CommandButton* add = m_container->BtnAdd())
    add->SetEnabled(!panels::EffectIfSet(filter, static_cast<LONG>(FilterCode::SymbolName)));
  const std::string key = SelectedTabKey();
  const bool all = key == labels.All();
  const bool link = ForLink();
  // Delete starts enabled on the Pattern Model tab alone. On the Sub Symbols tab it is switched
  // off below, and SetEdtControl then decides for each row that is entered.
  if (ui::CommandButton* remove = m_container->BtnDelete()) {
    remove->SetVisible(true);
    remove->SetEnabled(key == labels.PatternModel());
  }
  cm.HideInformation();
  cm.ResetGrid(all, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());

  // Counts the lines written. It stays 0 on the Synthesis and list tabs, where the table pass
  // finds no group, and is replaced there by the count their own method returns.
  int32_t rowCount = 0;
  DisplayLabelRows(key, link, rowCount);
  if (key == labels.Synthesis()) {
    rowCount = DisplaySynthesisGrid();
  } else if (key == labels.SubElement()) {
    if (ui::CommandButton* remove = m_container->BtnDelete()) remove->SetEnabled(false);
    rowCount = DisplaySubSymbols();
  } else if (key == labels.PatternModel()) {
    rowCount = DisplayPatternModels();
  }

  // Done before the sort, so that the rows to be sorted are exactly those that were written.
  grid.SetRows(rowCount);
  // Only the All tab mixes the groups into one alphabetical list. The sort runs on the label
  // column while the value cells are still to be written.
  if (all) {
    grid.SetCol(0);
    grid.Sort(ui::flexSortGenericAscending);
  }
  // Puts the current column on the first one that is not fixed, after the layout and the sort have
  // moved it.
  grid.SetCol(grid.FixedCols());

  // Comes after the sort, since each value goes to the row where its label now stands. The heading
  // and lines of the Synthesis tab follow in a pass of their own, as they have no fixed labels to
  // search for.
  DisplayValues(key, link);
  if (key == labels.Synthesis()) DisplaySynthesisValues();

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Refresh(std::string());
  m_container->Resize();
}

// Appends the labels that apply, starting at rowCount and leaving it one past the last line. With
// every row visible, a discrete filter that is not a link's gets 8 lines on General: two sections
// and six rows. On All the same table adds 6, because the section lines are dropped there.
void PropertyFilterPanel::DisplayLabelRows(const std::string& key, bool link, int32_t& rowCount) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  const bool all = key == labels.All();
  for (const FilterPanelGroup& group : FilterPanelGroups(labels, key, link)) {
    if (!group.takesPart) continue;
    bool sectionHolds = true;
    for (const FilterPanelRow& row : group.rows) {
      const bool shown = FilterRowShown(row, twin_.bounded, link);
      if (row.section) {
        // A hidden section hides its rows up to the next section, so the flag is set anew at each
        // one.
        sectionHolds = shown && IsRowVisible((labels.*row.label)());
        // On All the section still decides about its rows but gets no line of its own, as a sorted
        // list has no place for headings.
        if (!sectionHolds || all) continue;
        cm.SetSectionRow(rowCount);
      } else if (!sectionHolds || !shown || !IsRowVisible((labels.*row.label)())) {
        continue;
      }
      // The text goes into the line numbered by the old count, then the count moves on.
      grid.SetTextMatrix(rowCount++, 0, (labels.*row.label)());
    }
  }
}

// Second pass over the tables, after the labels stand in their final rows. Values that are not set
// write nothing and leave the cell as the reset left it.
void PropertyFilterPanel::DisplayValues(const std::string& key, bool link) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();
  IVxFilter& filter = Filter();
  for (const FilterPanelGroup& group : FilterPanelGroups(labels, key, link)) {
    if (!group.takesPart) continue;
    for (const FilterPanelRow& row : group.rows) {
      if (row.section || !FilterRowShown(row, twin_.bounded, link)) continue;
      // Hidden sections and IsRowVisible are not tested again here. A row that the label pass left
      // out has no label in the grid, so the search gives a negative row and it is skipped.
      const int32_t found = cm.GetRow((labels.*row.label)());
      if (found < 0) continue;
      const auto code = static_cast<LONG>(row.code);
      switch (row.value) {
        case FRV::None:
          break;
        case FRV::Name:
          grid.SetTextMatrix(found, 1, panels::NameOf(filter));
          break;
        case FRV::Text:
          if (auto value = panels::EffectIfSet(filter, code))
            grid.SetTextMatrix(found, 1, com::ToText(*value));
          break;
        case FRV::ValueLabel:
          VexloUtils::DisplayEnumObjectEffect(grid, found, row.code, m_filter.Get(), 1);
          break;
        case FRV::FontName:
          // The filter stores a number for the font, which the font service has to turn into a
          // name for the user.
          if (auto value = panels::EffectIfSet(filter, code)) {
            com::Bstr font;
            com::ThrowIfFailed(
                panels::Present(cm.VxFont().Get()).FontName(com::ToInt32(*value), &font));
            grid.SetTextMatrix(found, 1, font.str());
          }
          break;
      }
    }
  }
}

// Sizes and formats the Synthesis grid; DisplaySynthesisValues fills it later. There is one
// heading line plus one line for each entry that is not a bare marker: five entries of which two
// are markers give 1 + 3 = 4 rows.
int32_t PropertyFilterPanel::DisplaySynthesisGrid() {
  ui::HFlexGrid& grid = panels::Present(Cm().Grid());
  const std::vector<SubSymbolEntry> entries = SubSymbolEntries();
  const auto rows = static_cast<int32_t>(
      1 + std::count_if(entries.begin(), entries.end(),
                        [](const SubSymbolEntry& entry) { return entry.code != kMarkerCode; }));
  grid.SetFixedCols(0);
  grid.SetRows(rows);
  // A grid needs at least one row that is not fixed, so the heading is fixed only when an effect
  // follows it. The row count has to be set before this for the same reason.
  grid.SetFixedRows(rows > 1 ? 1 : 0);
  grid.SetCols(3);
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < 3; ++col) {
      // Font and alignment act on the current cell, so the loop has to move it through the whole
      // grid. Display's QuietCells covers these moves.
      grid.SetRow(row);
      grid.SetCol(col);
      grid.SetCellFontBold(row == 0);
      grid.SetCellAlignment(ui::flexAlignLeftCenter);
    }
  }
  return rows;
}

// Lists the names of the base symbol first and the added ones after them. SetEdtControl relies on
// this order: it compares the row with the number of base sub symbols to tell which may be
// deleted.
int32_t PropertyFilterPanel::DisplaySubSymbols() {
  std::vector<std::string> names;
  if (com::ComPtr<IVxSubSymbolList> base = BaseSubSymbols()) names = SubSymbolNames(*base.Get());
  // Then each name only the effects carry, once.
  for (const SubSymbolEntry& entry : SubSymbolEntries()) {
    // With A and B in the base and effects on B, C and C, the list becomes A, B, C.
    if (entry.name.empty() || std::find(names.begin(), names.end(), entry.name) != names.end())
      continue;
    names.push_back(entry.name);
  }

  ui::HFlexGrid& grid = panels::Present(Cm().Grid());
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetCols(1);
  grid.SetRows(static_cast<int32_t>(names.size()));
  for (size_t row = 0; row < names.size(); ++row)
    grid.SetTextMatrix(static_cast<int32_t>(row), 0, names[row]);
  return static_cast<int32_t>(names.size());
}

int32_t PropertyFilterPanel::DisplayPatternModels() {
  com::ComPtr<IVxPatternModelList> models;
  com::ThrowIfFailed(Filter().PatternModels(models.ReleaseAndGetAddressOf()));
  const LONG count = panels::CountOf(panels::Present(models.Get()));
  ui::HFlexGrid& grid = panels::Present(Cm().Grid());
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetCols(1);
  grid.SetRows(count);
  // The list counts from 1 and the grid from 0, so model 1 stands in row 0.
  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxPatternModel> model;
    com::ThrowIfFailed(models->Item(index, model.ReleaseAndGetAddressOf()));
    grid.SetTextMatrix(index - 1, 0, panels::NameOf(panels::Present(model.Get())));
  }
  return count;
}

void PropertyFilterPanel::DisplaySynthesisValues() {
  ui::HFlexGrid& grid = panels::Present(Cm().Grid());
  const VXConst& labels = Labels();
  grid.SetTextMatrix(0, 0, labels.SubSymbolName());
  grid.SetTextMatrix(0, 1, labels.Effect());
  grid.SetTextMatrix(0, 2, labels.Value());
  int32_t row = 1;
  for (const SubSymbolEntry& entry : SubSymbolEntries()) {
    if (entry.code == kMarkerCode) continue;
    grid.SetTextMatrix(row, 0, entry.name);
    grid.SetTextMatrix(row, 1, VexloUtils::EffectCodeToName(entry.code));
    VexloUtils::DisplayEnumEffectValue(grid, row, static_cast<GraphicParameterCode>(entry.code),
                                       entry.value, 2);
    ++row;
  }
}

}  // namespace designer
