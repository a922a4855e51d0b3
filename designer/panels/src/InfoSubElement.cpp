// InfoSubElement: initialization, tabs, the grid of each tab, the row editors and the preview.
// Display visits the selected tab's tables twice: the label pass appends the rows the policy
// shows, the value pass finds each row again by its label.
#include "panels/InfoSubElement.h"

#include <span>
#include <string>

#include "OpenDiagrams.h"
#include "PanelCalls.h"
#include "PanelTabs.h"
#include "RowTableLabels.h"
#include "SubElementPanel.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/QueryMember.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"
#include "schematic/ByName.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

// The kind code of a bounded filter.
constexpr LONG kSubElementBoundedKind = 2061;

// Works on any object that offers INameMember; the preview uses it for the edited object, an
// element type and a property alike.
std::string SubElementNameOf(IUnknown* object) {
  return panels::NameOf(*com::QueryMember<INameMember>(object).Get());
}

}  // namespace

// The container must be stored before InitTab, because the selected tab, the labels and the
// controller are all reached through it. Passing the selected key on keeps the same tab when
// another object is loaded.
void InfoSubElement::Init(IContainer& container, com::ComPtr<IUnknown> objet,
                          const std::string& symbName, int16_t forW) {
  m_container = &container;
  m_objet = std::move(objet);
  m_symbName = symbName;
  m_forW = forW;
  InitTab(SelectedTabKey());
}

void InfoSubElement::InitTab(const std::string& keyString) {
  const VXConst& labels = Labels();
  panels::RebuildTabs(Cm(), InfoName(), {labels.Effects(), labels.Others(), labels.All()},
                      keyString);
}

void InfoSubElement::Display() {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool all = key == labels.All();
  cm.HideInformation();
  // Two columns, the first one fixed for the labels, and no fixed row: unlike a filter grid, this
  // one has no header.
  cm.ResetGrid(all, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const auto tables = SubElementPanel::TablesOf(key, labels);

  grid.SetRows(panels::WriteRowTableLabels(
      cm, grid, labels, tables, all,
      [this](const std::string& label) { return IsRowVisible(label); }));
  if (all) {
    // Sorting must happen between the two passes: the value cells are still empty, and the value
    // pass looks up each row's position afterwards.
    grid.SetCol(0);
    grid.Sort(ui::flexSortGenericAscending);
  }
  grid.SetCol(1);

  SubElementPanel::Effects effects(m_objet.Get(), m_symbName);
  for (std::span<const SubElementPanel::Row> table : tables) {
    for (const SubElementPanel::Row& row : table) {
      // A section row is only a heading and has no effect to read.
      if (row.value == SubElementPanel::Value::Section) continue;
      const int32_t found = cm.GetRow((labels.*row.label)());
      // Rows the policy hides were never written, so their label is not found.
      if (found < 0) continue;
      const LONG code = CodeNumber(row.code);
      // Symmetry is a list too, but it takes the path below, which reads the effect through the
      // shared reader and turns the number into a label there.
      if (row.value == SubElementPanel::Value::List && row.code != GraphicParameterCode::Symmetry) {
        VexloUtils::DisplayEnumSubSymbolEffect(grid, found, row.code, m_objet.Get(), m_symbName);
        continue;
      }
      const auto value = panels::EffectIfSet(effects, code);
      // An effect that is not set leaves its value cell empty.
      if (!value) continue;
      // Only Symmetry arrives here, as every other list row has been handled above.
      if (row.value == SubElementPanel::Value::List) {
        VexloUtils::DisplayEnumEffectValue(grid, found, row.code, *value, 1);
      } else if (row.value == SubElementPanel::Value::Font) {
        // The effect stores a font number; the grid shows the name the font list gives for it.
        com::Bstr font;
        com::ThrowIfFailed(
            panels::Present(cm.VxFont().Get()).FontName(com::ToInt32(*value), &font));
        grid.SetTextMatrix(found, 1, font.str());
      } else {
        grid.SetTextMatrix(found, 1, com::ToText(*value));
      }
    }
  }
  RefreshPreview(m_objet.Get());

  // The tab strip and grid are shown only once they are filled, and the container is resized last.
  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Resize();
}

// Gives the row its editor, or null when the policy does not allow editing. Visibility is the one
// row whose list is filled here; the controller serves the others.
ui::Control* InfoSubElement::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  const std::string label = panels::Present(cm.Grid()).TextMatrix(rowSel, 0);
  if (!IsRowEditable(label)) return nullptr;
  if (label != Labels().Visibility()) return cm.SetEdtControl(rowSel);
  // The controller's own list has no empty entry; here the empty entry removes the effect.
  cm.MoveCmbList();
  VexloUtils::FillEffectCombo("Visibility", panels::Present(cm.cmbList()), true);
  return GetEdtControl(rowSel);
}

ui::Control* InfoSubElement::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

// The button acts on the Text Font row alone; on other rows a click does nothing.
void InfoSubElement::ClickOnExtBtn(int32_t rowSel) {
  ControlManager& cm = Cm();
  if (panels::Present(cm.Grid()).TextMatrix(rowSel, 0) == Labels().TextFont()) cm.EditFont();
}

// m_forW selects the preview: 0 shows the object as an element type, 1 shows the label of the
// property the object belongs to. Any other value shows no symbol, yet the open diagrams are still
// redrawn.
void InfoSubElement::RefreshPreview(IUnknown* objet) {
  ControlManager& cm = Cm();
  if (m_forW == 0) {
    com::ThrowIfFailed(
        panels::Present(cm.VxPreview().Get()).ShowElementType(SubElementNameOf(objet)));
  } else if (m_forW == 1) {
    LONG kind = 0;
    com::ThrowIfFailed(panels::ViewedAs<IVxSubElementKind>(panels::Present(objet))->Kind(&kind));
    // The sample text comes from the filter itself: kind 2061 gives its lower value, any other
    // kind its single filter value.
    const auto valueCode =
        CodeNumber(kind == kSubElementBoundedKind ? GraphicParameterCode::LowerValue
                                                  : GraphicParameterCode::FilterValue);
    com::Variant value;
    com::ThrowIfFailed(com::QueryMember<IEffectOwner>(objet)->GetEffect(valueCode, &value));
    com::ComPtr<IVxProperty> property;
    // The label preview needs two names, reached by going up from the object to its property and
    // from there to the element type.
    com::ThrowIfFailed(
        com::QueryMember<IPropertyMember>(objet)->Property(property.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(com::QueryMember<IElementTypeMember>(property.Get())
                           ->ElementType(elementType.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(panels::Present(cm.VxPreview().Get())
                           .ShowPropertyLabel(SubElementNameOf(elementType.Get()),
                                              SubElementNameOf(property.Get()),
                                              com::ToText(value)));
  }
  // Runs for each value of m_forW, so every Display also redraws the open diagrams.
  panels::RedrawOpenDiagrams(panels::Present(cm.VxProject().Get()));
}

// Visibility and editability are asked of the controller under this panel's InfoName, so the same
// label can be treated differently in another panel.
bool InfoSubElement::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

bool InfoSubElement::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

std::string InfoSubElement::SelectedTabKey() const {
  return panels::SelectedTabKey(Cm());
}

// Depends on the container that Init stores, as do the methods that go through it.
ControlManager& InfoSubElement::Cm() const {
  return panels::ControllerOf(m_container);
}

const VXConst& InfoSubElement::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

}  // namespace designer
