// InfoFlagModel: initialization, tabs, the grid of each tab with the preview, the row editors
// and the symbol interface. Display visits the selected tab's tables twice: the label pass
// appends the rows the policy shows, the value pass finds each row again by its label, so the
// All tab's sort cannot mix them.
#include "panels/InfoFlagModel.h"

#include <span>
#include <string>

#include "FlagModelRows.h"
#include "PanelCalls.h"
#include "PanelFonts.h"
#include "PanelTabs.h"
#include "RowTableLabels.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsEffects.h"
#include "schematic/UserInterfaces.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/PictureBox.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

// The text of a row's value that is not a label of a value list; "" leaves the cell empty.
std::string FlagModelRowText(const FlagModelPanel::Row& row, IVxFlagModel& model,
                             ControlManager& cm) {
  if (row.value == FlagModelPanel::Value::Name) return panels::NameOf(model);
  auto value = panels::EffectIfSet(model, CodeNumber(row.code));
  if (!value) return {};
  if (row.value != FlagModelPanel::Value::Font) return com::ToText(*value);
  com::Bstr font;
  com::ThrowIfFailed(panels::Present(cm.VxFont().Get()).FontName(com::ToInt32(*value), &font));
  return font.str();
}

}  // namespace

void InfoFlagModel::Init(IContainer& container, com::ComPtr<IVxFlagModel> flagModel) {
  m_container = &container;
  m_flagModel = std::move(flagModel);
  InitTab(SelectedTabKey());
}

void InfoFlagModel::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  panels::RebuildTabs(
      cm, InfoName(),
      {labels.General(), labels.Effects(), labels.Frame(), labels.Others(), labels.All()},
      keyString);
  // A host without a preview shows none.
  if (ui::PictureBox* picture = cm.PicturePreview()) picture->SetVisible(true);
  if (ui::Frame* frame = cm.Frame()) frame->SetVisible(true);
}

void InfoFlagModel::Display() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  if (!m_flagModel) return;

  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool all = key == labels.All();
  cm.ResetGrid(all, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const auto tables = FlagModelPanel::TablesOf(key, labels);

  grid.SetRows(panels::WriteRowTableLabels(
      cm, grid, labels, tables, all,
      [this](const std::string& label) { return IsRowVisible(label); }));
  if (all) {
    grid.SetCol(0);
    grid.Sort(ui::flexSortGenericAscending);
  }
  grid.SetCol(1);

  IVxFlagModel& model = *m_flagModel.Get();
  for (std::span<const FlagModelPanel::Row> table : tables) {
    for (const FlagModelPanel::Row& row : table) {
      if (row.value == FlagModelPanel::Value::Section) continue;
      const int32_t found = cm.GetRow((labels.*row.label)());
      if (found < 0) continue;
      if (row.value == FlagModelPanel::Value::List) {
        VexloUtils::DisplayEnumObjectEffect(grid, found, row.code, &model, 1);
        continue;
      }
      grid.SetTextMatrix(found, 1, FlagModelRowText(row, model, cm));
      // A symbol name set to "" is no symbol: it goes as soon as it is shown.
      if (row.value == FlagModelPanel::Value::Symbol && grid.TextMatrix(found, 1).empty())
        VexloUtils::PutFlagModelEffect(&model, row.code, "");
    }
  }

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Resize();
  ShowPreview();
}

ui::Control* InfoFlagModel::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  if (!IsRowEditable(panels::Present(cm.Grid()).TextMatrix(rowSel, 0))) return nullptr;
  return cm.SetEdtControl(rowSel);
}

ui::Control* InfoFlagModel::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

void InfoFlagModel::ClickOnExtBtn(int32_t rowSel) {
  ControlManager& cm = Cm();
  if (panels::Present(cm.Grid()).TextMatrix(rowSel, 0) == Labels().TextFont()) cm.EditFont();
}

int16_t InfoFlagModel::FontNumber() {
  return panels::FontNumberOf(panels::Present(m_flagModel.Get()),
                              panels::Present(Cm().VxProject().Get()));
}

void InfoFlagModel::ShowPreview() {
  com::ThrowIfFailed(
      panels::Present(Cm().VxPreview().Get()).ShowFlagModel(panels::NameOf(*m_flagModel.Get())));
}

bool InfoFlagModel::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

bool InfoFlagModel::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

std::string InfoFlagModel::SelectedTabKey() const {
  return panels::SelectedTabKey(Cm());
}

ControlManager& InfoFlagModel::Cm() const {
  return panels::ControllerOf(m_container);
}

const VXConst& InfoFlagModel::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

}  // namespace designer
