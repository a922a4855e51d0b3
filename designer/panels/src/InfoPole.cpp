// InfoPole: tabs, the grid of each tab, the row editors and Save. The element type is reached
// for its pole effects by member name, as the effect readers reach it.
#include "panels/InfoPole.h"

#include <exception>
#include <span>
#include <string>
#include <vector>

#include "EffectRows.h"
#include "PanelCalls.h"
#include "PanelTabs.h"
#include "RowTableLabels.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/QueryMember.h"
#include "com/Variant.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsEffects.h"
#include "schematic/ByName.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"

namespace designer {
namespace {

// String 15001 "Unable to update".
constexpr LONG kPoleSaveFailureTitle = 15001;

using PoleRow = EffectRows::Row;
using PoleValue = EffectRows::Value;

// The Others tab; Effects is the shared line table.
constexpr PoleRow kPoleOthersRows[] = {
    {&VXConst::Vizualisation},
    {&VXConst::Highlighting, PoleValue::List, EffectRows::Code::Highlighting},
    {&VXConst::Priority, PoleValue::Text, EffectRows::Code::Priority},
    {&VXConst::Visibility, PoleValue::List, EffectRows::Code::Visibility},
    {&VXConst::InteractiveBehavior},
    {&VXConst::Detectability, PoleValue::List, EffectRows::Code::Detectability},
    {&VXConst::Selectability, PoleValue::List, EffectRows::Code::Selectability},
};

// A key that is none of the three labels gives an empty list, over which the loops of Display and
// Save do nothing. Both methods take their rows from here, so a row added to a table is shown and
// stored without further change.
std::vector<std::span<const PoleRow>> PoleTablesOf(const std::string& tabKey,
                                                   const VXConst& labels) {
  if (tabKey == labels.Effects()) return {EffectRows::kLineRows};
  if (tabKey == labels.Others()) return {kPoleOthersRows};
  // The spans refer to the tables and copy no rows; on this tab Save searches both tables for the
  // selected row.
  if (tabKey == labels.All()) return {EffectRows::kLineRows, kPoleOthersRows};
  return {};
}

// Display asks this before it reads an effect and Save before it removes one. A failing call
// throws, so a failure is not mistaken for an effect that is not set.
bool PoleEffectSet(IPoleEffectOwner& owner, const com::Bstr& pole, LONG code) {
  VARIANT_BOOL isSet = VARIANT_FALSE;
  com::ThrowIfFailed(owner.IsPoleEffectSet(pole, code, &isSet));
  return isSet == VARIANT_TRUE;
}

}  // namespace

// The members are set before InitTab, which tests m_grType and reaches the controller through
// m_container. The container is kept as a bare pointer and must outlive its use by the panel.
void InfoPole::Init(IContainer& container, com::ComPtr<IVxElementType> grType,
                    const std::string& fMdlName) {
  m_container = &container;
  m_grType = std::move(grType);
  m_poleName = fMdlName;
  // The key is read as an argument, that is, before InitTab clears or rebuilds the strip.
  InitTab(SelectedTabKey());
}

void InfoPole::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  if (!m_grType) {
    panels::Present(cm.TabStrip()).TabList().Clear();
    return;
  }
  const VXConst& labels = Labels();
  panels::RebuildTabs(cm, InfoName(), {labels.Effects(), labels.Others(), labels.All()}, keyString);
}

void InfoPole::Display() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  // HideInformation has already run at this point, so a panel without an element type hides the
  // former information too and stops before the strip and grid are made visible.
  if (!m_grType) return;

  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool all = key == labels.All();
  cm.ResetGrid(all, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const auto tables = PoleTablesOf(key, labels);

  // The label pass returns the number of rows, which becomes the size of the grid; labels the
  // policy hides are kept out through the callback.
  grid.SetRows(panels::WriteRowTableLabels(
      cm, grid, labels, tables, all,
      [&](const std::string& label) { return cm.IsVisible(InfoName(), label); }));
  // The sort has to come after the labels and before the values: the value pass asks for each
  // label's row as it stands then, so an earlier or later position does not matter to it.
  if (all) {
    grid.SetCol(0);
    grid.Sort(ui::flexSortGenericAscending);
  }
  grid.SetCol(1);

  const auto owner = com::QueryMember<IPoleEffectOwner>(m_grType.Get());
  const com::Bstr pole(m_poleName);
  for (std::span<const PoleRow> table : tables) {
    for (const PoleRow& row : table) {
      if (row.value == PoleValue::Section) continue;
      const int32_t found = cm.GetRow((labels.*row.label)());
      // A negative row means that the label is not in the grid, as when the policy hides it.
      if (found < 0) continue;
      if (row.value == PoleValue::List) {
        VexloUtils::DisplayEnumPoleEffect(grid, found, row.code, m_grType.Get(), m_poleName);
      } else if (PoleEffectSet(*owner.Get(), pole, CodeNumber(row.code))) {
        com::Variant value;
        com::ThrowIfFailed(owner->GetPoleEffect(pole, CodeNumber(row.code), &value));
        grid.SetTextMatrix(found, 1, com::ToText(value));
      }
    }
  }

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
}

void InfoPole::Save() {
  if (!m_grType) return;
  // Whatever standard exception is thrown below, by a failed COM call for example, ends in the
  // failure box and does not reach the caller.
  try {
    ControlManager& cm = Cm();
    ui::HFlexGrid& grid = panels::Present(cm.Grid());
    const int32_t row = grid.RowSel();
    const VXConst& labels = Labels();
    const auto owner = com::QueryMember<IPoleEffectOwner>(m_grType.Get());
    const com::Bstr pole(m_poleName);

    for (std::span<const PoleRow> table : PoleTablesOf(SelectedTabKey(), labels)) {
      for (const PoleRow& saved : table) {
        // The selected row is traced back to its table entry by label. If row 3 is selected on the
        // sorted All tab, the entry whose label GetRow now finds at 3 is stored, wherever it
        // stands in its table.
        if (saved.value == PoleValue::Section || cm.GetRow((labels.*saved.label)()) != row)
          continue;
        const LONG code = CodeNumber(saved.code);
        const bool list = saved.value == PoleValue::List;
        const std::string text =
            list ? panels::Present(cm.cmbList()).Text() : panels::Present(cm.TxtAscii()).Text();
        // The editor's text decides between three outcomes: a text sets the effect, an empty text
        // removes an effect that is set, and an empty text on an unset effect changes neither the
        // pole nor the cell.
        if (!text.empty()) {
          const com::Variant value =
              list ? com::Variant(VexloUtils::LabelToEffectValue(text)) : com::Variant(text);
          com::ThrowIfFailed(owner->SetPoleEffect(pole, code, value));
          // The cell is written only after the call has succeeded, so a refused value leaves the
          // old text in place. For a list row the cell takes the label, while the pole got the
          // value behind it.
          grid.SetTextMatrix(row, 1, text);
        } else if (PoleEffectSet(*owner.Get(), pole, code)) {
          com::ThrowIfFailed(owner->RemovePoleEffect(pole, code));
          grid.SetTextMatrix(row, 1, text);
        }
      }
    }
    cm.SavePictureColor();
    m_container->Refresh(std::string());
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kPoleSaveFailureTitle, "InfoPole.Save"));
  }
}

ui::Control* InfoPole::SetEdtControl(int32_t rowSel) {
  return Cm().SetEdtControl(rowSel);
}

ui::Control* InfoPole::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

std::string InfoPole::SelectedTabKey() const {
  return panels::SelectedTabKey(Cm());
}

ControlManager& InfoPole::Cm() const {
  return panels::ControllerOf(m_container);
}

const VXConst& InfoPole::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

}  // namespace designer
