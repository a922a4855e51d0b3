// InfoProject: initialization, tabs, the grid of each tab and the symbol interface. Display
// visits the selected tab's tables twice: the label pass appends the rows the policy shows, the
// value pass finds each row again by its label, so the All tab's sort cannot mix them.
#include "panels/InfoProject.h"

#include <span>
#include <string>

#include "PanelCalls.h"
#include "PanelTabs.h"
#include "ProjectRows.h"
#include "RowTableLabels.h"
#include "com/Bstr.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsEffects.h"
#include "schematic/UserInterfaces.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

// A failing call throws, so false means only that the project holds no such parameter.
bool ProjectParameterIsSet(IVxProject& project, GraphicParameterCode code) {
  VARIANT_BOOL isSet = VARIANT_FALSE;
  com::ThrowIfFailed(project.IsParameterSet(CodeNumber(code), &isSet));
  return isSet == VARIANT_TRUE;
}

// Reads without asking whether the parameter is set. ProjectRowText asks first; FontNumber does
// not.
com::Variant ProjectParameter(IVxProject& project, GraphicParameterCode code) {
  com::Variant value;
  com::ThrowIfFailed(project.GetParameter(CodeNumber(code), &value));
  return value;
}

// The text of a row's value that is not a label of a value list; "" leaves the cell empty.
std::string ProjectRowText(const ProjectPanel::Row& row, IVxProject& project, ControlManager& cm) {
  switch (row.value) {
    case ProjectPanel::Value::Text:
    case ProjectPanel::Value::Symbol:
      if (!ProjectParameterIsSet(project, row.code)) return {};
      return com::ToText(ProjectParameter(project, row.code));
    // The project stores a font as a number, while the cell shows the name that the controller's
    // font list gives for it. Save goes the opposite way, from the name to the index.
    case ProjectPanel::Value::Font: {
      if (!ProjectParameterIsSet(project, row.code)) return {};
      com::Bstr font;
      com::ThrowIfFailed(panels::Present(cm.VxFont().Get())
                             .FontName(com::ToInt32(ProjectParameter(project, row.code)), &font));
      return font.str();
    }
    // Highlight effects have their own pair of calls in the project. Asking ProjectParameterIsSet
    // here would test the parameter of that code and not the highlight effect.
    case ProjectPanel::Value::HighlightText: {
      VARIANT_BOOL isSet = VARIANT_FALSE;
      com::ThrowIfFailed(project.IsHighlightEffectSet(CodeNumber(row.code), &isSet));
      if (isSet != VARIANT_TRUE) return {};
      com::Variant value;
      com::ThrowIfFailed(project.GetHighlightEffect(CodeNumber(row.code), &value));
      return com::ToText(value);
    }
    // Display skips sections and hands both kinds of list rows to VexloUtils, so these cases only
    // complete the switch.
    case ProjectPanel::Value::Section:
    case ProjectPanel::Value::List:
    case ProjectPanel::Value::HighlightList:
      return {};
  }
  return {};
}

}  // namespace

// The project and the container have to be in place before InitTab, since the controller is
// reached through m_container. The container must outlive its use here.
void InfoProject::Init(IContainer& container, com::ComPtr<IVxProject> project) {
  m_project = std::move(project);
  m_container = &container;
  InitTab(SelectedTabKey());
}

// The four tabs are requested whether or not there is a project; it is Display that stops when
// there is none.
void InfoProject::InitTab(const std::string& keyString) {
  const VXConst& labels = Labels();
  panels::RebuildTabs(Cm(), InfoName(),
                      {labels.General(), labels.Effects(), labels.Highlight(), labels.All()},
                      keyString);
}

void InfoProject::Display() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  if (!m_project) return;

  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool all = key == labels.All();
  cm.ResetGrid(all, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const auto tables = ProjectPanel::TablesOf(key, labels);

  // The policy callback goes through IsRowVisible, and the returned count sizes the grid. The sort
  // follows once the labels stand, and the values come last.
  grid.SetRows(panels::WriteRowTableLabels(
      cm, grid, labels, tables, all,
      [this](const std::string& label) { return IsRowVisible(label); }));
  if (all) {
    grid.SetCol(0);
    grid.Sort(ui::flexSortGenericAscending);
  }
  grid.SetCol(1);

  for (std::span<const ProjectPanel::Row> table : tables) {
    for (const ProjectPanel::Row& row : table) {
      if (row.value == ProjectPanel::Value::Section) continue;
      const int32_t found = cm.GetRow((labels.*row.label)());
      // A label the policy kept out has no row, and its value is not even read.
      if (found < 0) continue;
      if (row.value == ProjectPanel::Value::List) {
        VexloUtils::DisplayEnumObjectEffect(grid, found, row.code, m_project.Get(), 1);
      } else if (row.value == ProjectPanel::Value::HighlightList) {
        VexloUtils::DisplayEnumHighlightEffect(grid, found, row.code, m_project.Get());
      } else {
        // Unlike the list rows, this cell is written in every case: a value that is not set puts
        // "" into it.
        grid.SetTextMatrix(found, 1, ProjectRowText(row, *m_project.Get(), cm));
      }
    }
  }

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  // The container is resized last, when the row count is final and both the strip and the grid are
  // visible.
  m_container->Resize();
}

// Expects a project, and passes on the exception if the parameter cannot be read or does not
// convert to 16 bits.
int16_t InfoProject::FontNumber() {
  return com::ToInt16(
      ProjectParameter(panels::Present(m_project.Get()), GraphicParameterCode::TextFont));
}

// The policy is keyed by the panel's name and the row's label, so the label must be the dictionary
// text that is also written into column 0.
bool InfoProject::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

// SetEdtControl asks this with the label read back from the grid and gives no editor for a row
// that may not be edited.
bool InfoProject::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

std::string InfoProject::SelectedTabKey() const {
  return panels::SelectedTabKey(Cm());
}

ControlManager& InfoProject::Cm() const {
  return panels::ControllerOf(m_container);
}

const VXConst& InfoProject::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

}  // namespace designer
