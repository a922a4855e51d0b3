// InfoPatternModel: initialization, tabs, the grid of each tab with the preview, the row
// editors and the symbol interface. Display visits the selected tab's tables twice: the label
// pass appends the rows the policy and the model's kind allow, the value pass finds each row
// again by its label, so the All tab's sort cannot mix them.
#include "panels/InfoPatternModel.h"

#include <span>
#include <string>

#include "PanelCalls.h"
#include "PanelFonts.h"
#include "PanelTabs.h"
#include "PatternModelRows.h"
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

// The pattern model's kind that draws its text 1109; any other draws the symbol 1021.
constexpr LONG kTextPatternKind = 1109;

bool PatternModelEffectIsSet(IVxPatternModel& model, GraphicParameterCode code) {
  VARIANT_BOOL isSet = VARIANT_FALSE;
  com::ThrowIfFailed(model.IsEffectSet(CodeNumber(code), &isSet));
  // VARIANT_TRUE is -1, not 1, so the flag is compared with the constant and not converted as a
  // number.
  return isSet == VARIANT_TRUE;
}

// PatternModelRowText asks PatternModelEffectIsSet before calling this, so an effect that is not
// set gives an empty cell without being read.
com::Variant PatternModelEffect(IVxPatternModel& model, GraphicParameterCode code) {
  com::Variant value;
  com::ThrowIfFailed(model.GetEffect(CodeNumber(code), &value));
  return value;
}

// The text of a row's value that is not a label of a value list; "" leaves the cell empty.
std::string PatternModelRowText(const PatternModelPanel::Row& row, IVxPatternModel& model,
                                ControlManager& cm) {
  switch (row.value) {
    case PatternModelPanel::Value::Name:
      return panels::NameOf(model);
    // Both kinds are read alike; they differ only in the editor Save takes their text from.
    case PatternModelPanel::Value::Content:
    case PatternModelPanel::Value::Text:
      if (!PatternModelEffectIsSet(model, row.code)) return {};
      return com::ToText(PatternModelEffect(model, row.code));
    // The model keeps a font number, which the font service turns into the name the cell shows.
    case PatternModelPanel::Value::Font: {
      if (!PatternModelEffectIsSet(model, row.code)) return {};
      com::Bstr font;
      com::ThrowIfFailed(panels::Present(cm.VxFont().Get())
                             .FontName(com::ToInt32(PatternModelEffect(model, row.code)), &font));
      return font.str();
    }
    // Display does not send these kinds here: it skips headings and fills list rows through
    // DisplayEnumObjectEffect.
    case PatternModelPanel::Value::Section:
    case PatternModelPanel::Value::List:
      return {};
  }
  return {};
}

}  // namespace

// Keeps the address of the container without owning it, so the container must outlive its use
// here. It is set before InitTab because the controller is reached through it. Passing the
// selected key on asks for the same tab again for the new model.
void InfoPatternModel::Init(IContainer& container, com::ComPtr<IVxPatternModel> patternModel) {
  m_container = &container;
  m_patternModel = std::move(patternModel);
  InitTab(SelectedTabKey());
}

void InfoPatternModel::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  panels::RebuildTabs(cm, InfoName(),
                      {labels.General(), labels.Effects(), labels.Others(), labels.All()},
                      keyString);
  // A host without a preview shows none.
  if (ui::PictureBox* picture = cm.PicturePreview()) picture->SetVisible(true);
  // The frame is optional too, and is tested apart from the picture since a host may have one
  // without the other.
  if (ui::Frame* frame = cm.Frame()) frame->SetVisible(true);
}

// Fills the grid for the selected tab. The order matters: labels, row count, sort, values, and
// only then the controls are made visible and the preview drawn.
void InfoPatternModel::Display() {
  ControlManager& cm = Cm();
  cm.HideInformation();
  // Comes after the hiding, so a panel without a model does not go on showing earlier information,
  // and before IsTextPattern, which needs a model.
  if (!m_patternModel) return;

  const VXConst& labels = Labels();
  const std::string key = SelectedTabKey();
  const bool all = key == labels.All();
  const bool textPattern = IsTextPattern();
  cm.ResetGrid(all, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const auto tables = PatternModelPanel::TablesOf(key, labels);

  int32_t rowCount = 0;
  for (std::span<const PatternModelPanel::Row> table : tables) {
    // Starts as true for each table, so rows ahead of the first heading depend on their own tests,
    // and a hidden section at the end of one table does not hide the start of the next.
    bool sectionShown = true;
    for (const PatternModelPanel::Row& row : table) {
      const std::string label = (labels.*row.label)();
      const bool applies = PatternModelPanel::AppliesTo(row.models, textPattern);
      if (row.value == PatternModelPanel::Value::Section) {
        // A hidden heading takes the rows below it along, up to the next heading. On the All tab
        // this still applies although the heading itself is not shown, as sorting would part it
        // from its rows.
        sectionShown = applies && IsRowVisible(label);
        if (!sectionShown || all) continue;
        // Marks the index the heading is about to take; `rowCount` moves on only when the label is
        // written below.
        cm.SetSectionRow(rowCount);
      } else if (!sectionShown || !applies || !IsRowVisible(label)) {
        continue;
      }
      // A heading and two visible rows take indexes 0, 1 and 2 and leave `rowCount` at 3, the
      // number of rows the grid is then set to.
      grid.SetTextMatrix(rowCount++, 0, label);
    }
  }
  grid.SetRows(rowCount);
  if (all) {
    // The sort works on the current column, so the label column is selected first.
    grid.SetCol(0);
    grid.Sort(ui::flexSortGenericAscending);
  }
  grid.SetCol(1);

  for (std::span<const PatternModelPanel::Row> table : tables) {
    for (const PatternModelPanel::Row& row : table) {
      if (row.value == PatternModelPanel::Value::Section) continue;
      const int32_t found = cm.GetRow((labels.*row.label)());
      // A negative index means the label pass left the row out, so policy and kind need not be
      // tested again.
      if (found < 0) continue;
      if (row.value == PatternModelPanel::Value::List) {
        // List rows are written by the helper straight into column 1, as their stored value has to
        // appear as a label.
        VexloUtils::DisplayEnumObjectEffect(grid, found, row.code, m_patternModel.Get(), 1);
      } else {
        grid.SetTextMatrix(found, 1, PatternModelRowText(row, *m_patternModel.Get(), cm));
      }
    }
  }

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  m_container->Resize();
  ShowPreview();
}

// Returns null for a row the policy locks, which means no editor. The label in column 0 decides,
// so the answer holds after a sort too.
ui::Control* InfoPatternModel::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  if (!IsRowEditable(panels::Present(cm.Grid()).TextMatrix(rowSel, 0))) return nullptr;
  return cm.SetEdtControl(rowSel);
}

ui::Control* InfoPatternModel::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

void InfoPatternModel::ClickOnExtBtn(int32_t rowSel) {
  ControlManager& cm = Cm();
  // Only the text font row reacts to the button; on other rows the click does nothing.
  if (panels::Present(cm.Grid()).TextMatrix(rowSel, 0) == Labels().TextFont()) cm.EditFont();
}

int16_t InfoPatternModel::FontNumber() {
  return panels::FontNumberOf(panels::Present(m_patternModel.Get()),
                              panels::Present(Cm().VxProject().Get()));
}

// The preview is given the model's name, not the object. Needs a model; Display and Save both
// check for one first.
void InfoPatternModel::ShowPreview() {
  com::ThrowIfFailed(panels::Present(Cm().VxPreview().Get())
                         .ShowPatternModel(panels::NameOf(*m_patternModel.Get())));
}

// Asks the model on each call; Display does so once and uses the answer for all rows of that pass.
bool InfoPatternModel::IsTextPattern() const {
  LONG kind = 0;
  com::ThrowIfFailed(panels::Present(m_patternModel.Get()).Kind(&kind));
  return kind == kTextPatternKind;
}

// The policy is looked up by panel name and label, so the same label may be visible in one panel
// and hidden in another.
bool InfoPatternModel::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

bool InfoPatternModel::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

std::string InfoPatternModel::SelectedTabKey() const {
  return panels::SelectedTabKey(Cm());
}

// The controller is fetched through the container at each use and not kept, so Init must have run
// first.
ControlManager& InfoPatternModel::Cm() const {
  return panels::ControllerOf(m_container);
}

const VXConst& InfoPatternModel::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

}  // namespace designer
