// InfoProperty: the Filters tab, one row per filter in list order under a bold header row, so
// the grid's selected row is a filter's index; column 0 holds the filter's position.
#include <string>
#include <vector>

#include "PanelCalls.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoProperty.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"

namespace designer {

namespace {

// The grid's ScrollBars value of a vertical scroll bar without a horizontal one.
constexpr int16_t kFilterGridVerticalScrollBars = 2;

// The text of a filter effect read without asking whether it is set: an unset one is empty.
std::string FilterEffectText(IVxFilter& filter, GraphicParameterCode code) {
  com::Variant value;
  com::ThrowIfFailed(filter.GetEffect(static_cast<LONG>(code), &value));
  return com::ToText(value);
}

}  // namespace

void InfoProperty::DisplayFilters() {
  m_selectedFilter = FilterCount(m_property.Get());
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  // Nothing sets them back: the grid keeps vertical scroll bars only on every later tab.
  grid.SetScrollBars(kFilterGridVerticalScrollBars);
  if (ui::CommandButton* remove = m_container->BtnDelete()) remove->SetVisible(true);

  const VXConst& labels = Labels();
  const bool bounded = PropertyKind() == kVxBoundedProperty;
  com::ComPtr<IVxFilterList> filters = FiltersOf(*m_property.Get());
  LONG count = 0;
  com::ThrowIfFailed(panels::Present(filters.Get()).Count(&count));

  std::vector<std::string> header = {labels.Number(), labels.Name()};
  if (bounded) {
    header.push_back(labels.LowerValue());
    header.push_back(labels.UpperValue());
  } else {
    header.push_back(labels.Value());
  }
  const auto columns = static_cast<int32_t>(header.size());
  LayoutFilterGrid(count + 1, columns, 1, 1);
  for (int32_t col = 0; col < columns; ++col) grid.SetTextMatrix(0, col, header[col]);

  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxFilter> filter;
    com::ThrowIfFailed(filters->Item(index, filter.ReleaseAndGetAddressOf()));
    IVxFilter& shown = panels::Present(filter.Get());
    LONG position = 0;
    com::ThrowIfFailed(shown.Position(&position));
    com::Bstr name;
    com::ThrowIfFailed(shown.Name(&name));
    grid.SetTextMatrix(index, 0, std::to_string(position));
    grid.SetTextMatrix(index, 1, name.str());
    if (bounded) {
      grid.SetTextMatrix(index, 2, FilterEffectText(shown, GraphicParameterCode::LowerValue));
      grid.SetTextMatrix(index, 3, FilterEffectText(shown, GraphicParameterCode::UpperValue));
    } else {
      grid.SetTextMatrix(index, 2, FilterEffectText(shown, GraphicParameterCode::FilterValue));
    }
  }
}

void InfoProperty::LayoutFilterGrid(int32_t rows, int32_t columns, int32_t fixedColumns,
                                    int32_t fixedRows) {
  ControlManager& cm = Cm();
  cm.ResetGrid(true, columns, fixedColumns, fixedRows);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  grid.SetVisible(false);
  grid.SetRows(rows);
  grid.SetCols(columns);
  grid.SetFixedCols(fixedColumns);
  grid.SetFixedRows(fixedRows);
  grid.Clear();
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t col = 0; col < columns; ++col) {
      grid.SetRow(row);
      grid.SetCol(col);
      grid.SetCellFontBold(col == 0 || row == 0);
      grid.SetCellAlignment(ui::flexAlignLeftCenter);
    }
  }
}

}  // namespace designer
