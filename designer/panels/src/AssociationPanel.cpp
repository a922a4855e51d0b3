/*
 * Shows one item of an element type beside the attribute it is mapped to, and lets the user pick
 * another attribute from a list. Keep takes the host and the element type and builds the tab,
 * Display lays out the grid, SetEdtControl puts the list over the attribute cell, and Save reads
 * that list back and moves the mapping. InfoAssociatedProperty and InfoAssociatedUserData supply
 * the item through ItemName, MappedAttribute, Associate and Dissociate, and both store it before
 * they call Keep.
 */
#include "panels/AssociationPanel.h"

#include <exception>
#include <optional>

#include "PanelCalls.h"
#include "PanelTabs.h"
#include "foundation/FailureBox.h"
#include "foundation/Utilitaires.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsCoupleName.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

// String 15001, "Unable to update".
constexpr LONG kAssociationSaveFailureTitle = 15001;

}  // namespace

// The host is held as a bare pointer, so it must outlive the panel's use of it. InitTab asks
// HasItem at once, which is why the item has to be in place already.
void AssociationPanel::Keep(IContainer& container, com::ComPtr<IVxElementType> elementType) {
  m_container = &container;
  m_elementType = std::move(elementType);
  InitTab(panels::SelectedTabKey(Cm()));
}

void AssociationPanel::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  if (!HasItem()) {
    panels::Present(cm.TabStrip()).TabList().Clear();
    return;
  }
  panels::RebuildTabs(cm, InfoName(), {Labels().General()}, keyString);
}

void AssociationPanel::Display() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  if (!HasItem()) return;
  cm.ResetGrid(false, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();

  // Counts the rows really written. With everything visible it ends at 4; hiding the name label
  // alone gives 3, and hiding the attribute section drops its value row too, giving 2.
  int32_t rowCount = 0;
  // A value row stands under its section only.
  auto addSection = [&](const std::string& section, const std::string& value) {
    if (!IsRowVisible(section)) return;
    cm.SetSectionRow(rowCount);
    grid.SetTextMatrix(rowCount++, 0, section);
    if (IsRowVisible(value)) grid.SetTextMatrix(rowCount++, 0, value);
  };
  addSection(labels.Definition(), labels.Name());
  addSection(labels.AAttribute(), labels.AttributeName());
  grid.SetRows(rowCount);
  grid.SetCol(1);

  // Hidden labels shift the rows below them, so values are placed by looking the label up; a
  // negative row is skipped.
  if (const int32_t row = cm.GetRow(labels.Name()); row >= 0)
    grid.SetTextMatrix(row, 1, ItemName());
  if (const int32_t row = cm.GetRow(labels.AttributeName()); row >= 0) {
    // An item mapped to no attribute shows an empty cell.
    const com::ComPtr<IVxAttribute> attribute = MappedAttribute();
    grid.SetTextMatrix(row, 1, attribute ? panels::NameOf(*attribute.Get()) : std::string());
  }

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Resize();
}

ui::Control* AssociationPanel::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  const std::string label = panels::Present(cm.Grid()).TextMatrix(rowSel, 0);
  if (!IsRowEditable(label)) return nullptr;
  const VXConst& labels = Labels();
  if (label == labels.AttributeName()) {
    // The list belongs to the grid controller, not to this panel, so earlier entries are cleared
    // before it is filled for this element type.
    ui::ComboBox& list = panels::Present(cm.cmbList());
    list.Clear();
    Utilitaires::FillAttributeNameCombo(list, m_elementType.Get(), "");
    cm.MoveCmbList();
    return &list;
  }
  // The item's name is read-only here.
  if (label == labels.Name()) return nullptr;
  return cm.SetEdtControl(rowSel);
}

ui::Control* AssociationPanel::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

// Commits the attribute row only. An empty list text leaves the mapping as it is, so a mapping
// cannot be removed from here. Standard exceptions, including one rethrown by MoveMapping, end in
// the failure box.
void AssociationPanel::Save() {
  try {
    ControlManager& cm = Cm();
    const int32_t row = panels::Present(cm.Grid()).RowSel();
    if (row != cm.GetRow(Labels().AttributeName())) return;
    const std::string attributeName = panels::Present(cm.cmbList()).Text();
    if (attributeName.empty()) return;
    MoveMapping(row, attributeName);
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kAssociationSaveFailureTitle, InfoName() + ".Save"));
  }
}

void AssociationPanel::MoveMapping(int32_t row, const std::string& attributeName) {
  // Read first, so that a refused move can put the mapping back.
  std::optional<std::string> before;
  if (const com::ComPtr<IVxAttribute> attribute = MappedAttribute())
    before = panels::NameOf(*attribute.Get());
  // Stands outside the try, so a failed Dissociate does not set off the restoring Associate. If an
  // item mapped to A is refused B, A is associated again and the refusal goes on to Save.
  Dissociate();
  try {
    Associate(attributeName);
  } catch (...) {
    if (before) Associate(*before);
    throw;
  }
  ControlManager& cm = Cm();
  // Written only after Associate has succeeded, so a refused move leaves the old name in the cell.
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, attributeName);
  // A name the element type does not resolve (an attribute of a descendant) is stored, but the
  // tree has no node to select for it.
  if (!MappedAttribute()) return;
  m_container->Refresh(VexloUtils::MakeCoupleName(ItemName(), attributeName));
}

IVxElementType& AssociationPanel::ElementType() const {
  return panels::Present(m_elementType.Get());
}

bool AssociationPanel::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

bool AssociationPanel::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

ControlManager& AssociationPanel::Cm() const {
  return panels::ControllerOf(m_container);
}

const VXConst& AssociationPanel::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

}  // namespace designer
