// InfoBehavior: the grid rows the tabs share, the General rows and the help topics.
#include <initializer_list>
#include <vector>

#include "BehaviorCalls.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/VXConst.h"
#include "panels/InfoBehavior.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/PictureBox.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"

namespace designer {

namespace {

// The help topics of the General tab by the tag of the behaviour's node. An undefined
// behaviour keeps the topic the project editor set for its node.
struct BehaviorHelpTopic {
  // A pointer to a member, so the table can be constant while the tag itself is read from
  // whichever tree is at hand.
  const std::string ModelTree::*tag;
  int16_t helpContextId;
};
const BehaviorHelpTopic kBehaviorHelpTopics[] = {
    {&ModelTree::tagElementTypeBehavior, 1319}, {&ModelTree::tagViewBehavior, 1321},
    {&ModelTree::tagDiagramBehavior, 1323},     {&ModelTree::tagGroupBehavior, 1325},
    {&ModelTree::tagPropertyBehavior, 1327},    {&ModelTree::tagFilterBehavior, 1329},
};

}  // namespace

// A kind outside 1 to 4 moves nothing and raises no error.
void InfoBehavior::MoveEditControl(int32_t kind) {
  ControlManager& controller = Controller();
  switch (kind) {
    case 1:
      controller.MoveCmbEdit();
      break;
    case 2:
      controller.MoveTxtAscii();
      break;
    case 3:
      controller.MoveTxtUnicode();
      break;
    case 4:
      controller.MoveCmbList();
      break;
    default:
      break;
  }
}

bool InfoBehavior::IsRowVisible(const std::string& label) const {
  return Controller().IsVisible(kInfoName, label);
}

bool InfoBehavior::IsRowEditable(const std::string& label) const {
  return Controller().IsEditable(kInfoName, label);
}

// The label must match column 0 exactly. A label that occurs twice can be told apart by starting
// the search past its first row.
int32_t InfoBehavior::FindGridRow(const std::string& label, int32_t firstRow) const {
  const ui::HFlexGrid& grid = Grid();
  for (int32_t row = firstRow; row < grid.Rows(); ++row) {
    if (grid.TextMatrix(row, 0) == label) return row;
  }
  // No valid row: callers must test for it before they use the result as an index.
  return -1;
}

// The count returned is also the next free row: 1 when the name was written, 0 when its label is
// hidden. The name takes row 0, which is why the row writers treat rows below 1 as holding no
// field.
int32_t InfoBehavior::ShowCommandNameRow(const std::string& commandName) {
  int32_t rows = 0;
  ShowLabelledRows({{Labels().Name(), commandName}}, rows);
  return rows;
}

// Goes over the rows twice: first the labels from `row` on, then the values, each placed by
// looking up its label. `row` ends on the first free row, which Display uses as the grid's row
// count.
void InfoBehavior::ShowLabelledRows(const std::vector<LabelledValue>& rows, int32_t& row) {
  ui::HFlexGrid& grid = Grid();
  for (const LabelledValue& shown : rows) {
    // `row` moves on only for a label that is written, so a hidden one leaves no gap: four labels
    // from row 0 with the second hidden fill rows 0 to 2 and leave `row` at 3.
    if (!shown.asked || IsRowVisible(shown.label)) grid.SetTextMatrix(row++, 0, shown.label);
  }
  ControlManager& controller = Controller();
  for (const LabelledValue& shown : rows) {
    // A hidden label may have no row; its value is then dropped instead of being written to a
    // negative index.
    if (const int32_t valueRow = controller.GetRow(shown.label); valueRow >= 0)
      grid.SetTextMatrix(valueRow, 1, shown.value);
  }
}

void InfoBehavior::FormatItemRows() {
  const std::string item = Labels().Item();
  ui::HFlexGrid& grid = Grid();
  // Styling moves the current cell: no cell entry asking for an editor.
  ControlManager::QuietCells quiet(Controller());
  const int32_t rows = grid.Rows();
  for (int32_t row = 0; row < rows; ++row) {
    // A substring test, so a label that has more text around the item word, such as a number,
    // counts as well.
    if (grid.TextMatrix(row, 0).find(item) == std::string::npos) continue;
    grid.SetRow(row);
    for (int32_t col : {0, 1}) {
      grid.SetCol(col);
      grid.SetCellFontBold(true);
    }
    // The last row has no next one to align.
    if (row + 1 >= grid.Rows()) continue;
    // The row below an item heading gets its label aligned to the right. The loop sets the row
    // afresh for each heading, so moving it here doesn't disturb the search.
    grid.SetRow(row + 1);
    grid.SetCol(0);
    grid.SetCellAlignment(ui::flexAlignRightCenter);
  }
}

void InfoBehavior::SetHelpContextIds(int16_t helpContextId) {
  const ControlManager& controller = Controller();
  // The list type is spelled out so that the different control pointers convert to their common
  // base. Controls that are absent are null and are skipped.
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           controller.Grid(), controller.TabStrip(), controller.cmbList(), controller.CmbEdit(),
           controller.BtnExt(), controller.TxtAscii(), controller.PicColor(),
           controller.PicturePreview(), controller.BtnBrw(), controller.BtnEdt()}) {
    if (control) control->SetHelpContextID(helpContextId);
  }
}

void InfoBehavior::SetBehaviorHelpTopic() {
  // The cast gives null both for a host that isn't a project editor and for no host at all; the
  // help topics then stay as they were.
  const auto* editor = dynamic_cast<const IProjectEditor*>(m_Container);
  if (!editor || !editor->CurrentNode() || !editor->MdlTree()) return;
  const std::string& tag = editor->CurrentNode()->Tag();
  const ModelTree& tree = *editor->MdlTree();
  for (const BehaviorHelpTopic& topic : kBehaviorHelpTopics) {
    if (tag == tree.*topic.tag) {
      SetHelpContextIds(topic.helpContextId);
      return;
    }
  }
}

void InfoBehavior::ShowGeneralRows(int32_t& row) {
  SetBehaviorHelpTopic();
  // Display returns before this point when there is no behaviour, so the check serves calls that
  // come another way. The help topic is already set by then.
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  const BehaviorCalls::Identity shown = BehaviorCalls::IdentityOf(*m_Behavior);
  const com::ComPtr<IVxCommand> command = BehaviorCommand();

  const VXConst& labels = Labels();
  // The stored load-diagram event is shown under its other name, which the CommandDelegate writer
  // turns back. A behaviour without a command still gets its command row, with an empty value.
  ShowLabelledRows({{labels.EventName(), shown.eventName == BehaviorCalls::kStoredLoadDiagramEvent
                                             ? BehaviorCalls::kShownLoadDiagramEvent
                                             : shown.eventName},
                    {labels.MetaType(), MetaTypeLabel(shown.metaType)},
                    {labels.ObjectTypeName(), shown.objectTypeName},
                    {labels.CCommand(), command ? panels::NameOf(*command) : std::string()}},
                   row);
}

}  // namespace designer
