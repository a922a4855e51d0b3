// InfoProperty: the editor of each row and the row button "...": the font dialog on Text Font,
// the filter effects window on a filter row of the Filters tab.
#include <string>

#include "PanelCalls.h"
#include "com/Variant.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoProperty.h"
#include "panels/frmVXFilterEffect.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/HFlexGrid.h"

namespace designer {

ui::Control* InfoProperty::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  const ui::HFlexGrid& grid = panels::Present(cm.Grid());
  // Display moves the current cell while the grid is hidden: no one entered a cell there. Asked
  // before the preview, or every cell the Filters tab formats would redraw the open diagrams.
  if (!grid.Visible()) return nullptr;
  // A failed graphic effect change can leave the panel without a property: nothing to edit.
  if (!m_property) return nullptr;
  ShowPreview();
  const std::string label = grid.TextMatrix(rowSel, 0);
  if (!IsRowEditable(label)) return nullptr;

  const VXConst& labels = Labels();
  if (label == labels.ElementEffect()) {
    ui::ComboBox& list = panels::Present(cm.cmbList());
    // Only a link gets the short list; a sub-link gets them all.
    VexloUtils::FillEffectNameCombo(list, ElementTypeKind() == kVxLink);
    cm.MoveCmbList();
    return &list;
  }
  if (SelectedTabKey() != labels.Filters()) {
    if (label == labels.AttributeName()) {
      ui::ComboBox& list = panels::Present(cm.cmbList());
      list.Clear();
      Utilitaires::FillAttributeNameCombo(list, PropertyElementType().Get(), "");
      list.AddItem("", 0);
      cm.MoveCmbList();
      return &list;
    }
    if (label == labels.LabelDisplayMode()) {
      ui::ComboBox& list = panels::Present(cm.cmbList());
      const LONG kind = PropertyKind();
      const bool filtered = kind == kVxDiscreteProperty || kind == kVxBoundedProperty;
      VexloUtils::FillEffectCombo(
          filtered ? "LabelDisplayMode" : "LabelDisplayModeWithoutFilterName", list, false);
      cm.MoveCmbList();
      return &list;
    }
  } else if (rowSel > 0) {
    cm.MoveBtnExt();
  }
  // A filter row's label is no row of the controller's table: "..." gets the filter effects
  // tool tip and the row no editor.
  return cm.SetEdtControl(rowSel);
}

ui::Control* InfoProperty::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

void InfoProperty::ClickOnExtBtn(int32_t rowSel) {
  ControlManager& cm = Cm();
  const std::string label = panels::Present(cm.Grid()).TextMatrix(rowSel, 0);
  const VXConst& labels = Labels();
  if (label == labels.TextFont()) {
    cm.EditFont();
  } else if (SelectedTabKey() == labels.Filters()) {
    EditFilterOfRow(rowSel);
  }
  panels::Present(m_container).Refresh(std::string());
}

void InfoProperty::EditFilterOfRow(int32_t row) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  // Column 0 holds the filter's position.
  const int16_t position = com::ToInt16(com::Variant(grid.TextMatrix(row, 0)));
  com::ComPtr<IVxFilter> filter;
  if (com::ComPtr<IVxFilterList> filters = FiltersOf(*m_property.Get())) {
    const LONG count = panels::CountOf(*filters.Get());
    for (LONG index = 1; index <= count; ++index) {
      com::ComPtr<IVxFilter> candidate;
      com::ThrowIfFailed(filters->Item(index, candidate.ReleaseAndGetAddressOf()));
      LONG candidatePosition = 0;
      com::ThrowIfFailed(panels::Present(candidate.Get()).Position(&candidatePosition));
      if (candidatePosition == position) filter = candidate;
    }
  }

  auto& window = ui::App().DefaultInstance<frmVXFilterEffect>();
  const LONG kind = PropertyKind();
  if (kind == kVxBoundedProperty) {
    window.SetBoundedF(filter ? panels::ViewedAs<IVxBoundedFilter>(*filter.Get()) : nullptr);
  } else if (kind == kVxDiscreteProperty) {
    window.SetDiscreteF(filter ? panels::ViewedAs<IVxDiscreteFilter>(*filter.Get()) : nullptr);
  }
  const int32_t column = grid.Col();
  window.SetPropertyF(m_property);
  window.m_PreviousInfo = this;
  window.Show(ui::vbModal, cm.CurrentForm());
  ui::App().DiscardDefaultInstance<frmVXFilterEffect>();

  grid.SetCol(column);
  grid.SetRow(row);
  grid.SetFocus();
  grid.SetTopRow(row);
  ShowPreview();
}

}  // namespace designer
