// InfoBehavior: saving the edited row: the frame every tab shares, the General rows and the
// replacement of the behaviour's command.
#include <string>

#include "BehaviorCalls.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "panels/InfoBehavior.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/TabStrip.h"
#include "win/Text.h"

namespace designer {

namespace {

// "Unable to update", the title of a failure a save caught.
constexpr LONG kSaveFailureTitle = 15001;

ui::ComboBox& RequiredCombo(ui::ComboBox* combo) {
  if (!combo) throw com::VbError(com::kVbObjectNotSet);
  return *combo;
}

// The event name a typed one is stored as: the diagram-load event in any letters gets its
// stored name.
std::string StoredEventName(const std::string& typed) {
  return win::EqualsNoCase(typed, BehaviorCalls::kShownLoadDiagramEvent)
             ? BehaviorCalls::kStoredLoadDiagramEvent
             : typed;
}

}  // namespace

void InfoBehavior::Save() {
  try {
    if (!m_Behavior) return;
    const int32_t row = Grid().RowSel();
    const std::string key = SelectedTabKey();
    if (key == Labels().General()) {
      SaveGeneralRow(row);
      // The items follow the behaviour's command, which the row may have replaced.
      LoadSubCommands();
    } else if (key == Labels().CCommand()) {
      SaveCommandRow(row);
    } else if (key == Labels().CurrentCommand()) {
      SaveCurrentCommandRow(row);
    } else if (key == Labels().CurrentCommand2()) {
      SaveCurrentCommand2Row(row);
    }
    if (row == Controller().GetRow(Labels().Procedureset())) Host().Refresh("");
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(kSaveFailureTitle, "InfoBehavior.Save"));
  }
}

void InfoBehavior::SaveGeneralRow(int32_t row) {
  const ControlManager& controller = Controller();
  const VXConst& labels = Labels();
  if (row == controller.GetRow(labels.EventName())) {
    SaveEventName(row);
  } else if (row == controller.GetRow(labels.MetaType())) {
    SaveMetaType(row);
  } else if (row == controller.GetRow(labels.ObjectTypeName())) {
    SaveObjectTypeName(row);
  } else if (row == controller.GetRow(labels.CCommand())) {
    SaveCommandName(row);
  }
}

void InfoBehavior::SaveEventName(int32_t row) {
  const std::string typed = RequiredCombo(Controller().CmbEdit()).Text();
  // Both tests look at the name as it will be stored, so that the diagram-load event typed
  // in any letters meets the stored one of another behaviour.
  const std::string stored = StoredEventName(typed);
  const BehaviorCalls::Identity now = BehaviorCalls::IdentityOf(*m_Behavior);
  if (win::EqualsNoCase(stored, now.eventName)) return;
  if (RefuseDuplicate(stored, now.objectTypeName, now.metaType)) return;
  com::ThrowIfFailed(m_Behavior->SetEventName(stored));
  Grid().SetTextMatrix(row, 1, typed);
  RefreshBehaviorNode();
}

void InfoBehavior::SaveMetaType(int32_t row) {
  const std::string label = RequiredCombo(Controller().cmbList()).Text();
  const int32_t metaType = VexloUtils::LabelToEffectValue(label);
  const BehaviorCalls::Identity now = BehaviorCalls::IdentityOf(*m_Behavior);
  if (metaType == now.metaType) return;
  if (RefuseDuplicate(now.eventName, now.objectTypeName, metaType)) return;
  com::ThrowIfFailed(m_Behavior->SetMetaType(metaType));
  Grid().SetTextMatrix(row, 1, label);
  RefreshBehaviorNode();
}

void InfoBehavior::SaveObjectTypeName(int32_t row) {
  const std::string name = RequiredCombo(Controller().cmbList()).Text();
  const BehaviorCalls::Identity now = BehaviorCalls::IdentityOf(*m_Behavior);
  if (win::EqualsNoCase(name, now.objectTypeName)) return;
  if (RefuseDuplicate(now.eventName, name, now.metaType)) return;
  com::ThrowIfFailed(m_Behavior->SetObjectTypeName(name));
  Grid().SetTextMatrix(row, 1, name);
  RefreshBehaviorNode();
}

void InfoBehavior::SaveCommandName(int32_t row) {
  const std::string name = RequiredCombo(Controller().cmbList()).Text();
  if (name.empty()) return;
  const com::ComPtr<IVxCommand> command = BehaviorCommand();
  if (command && win::EqualsNoCase(name, panels::NameOf(*command))) return;
  // The old command's parameters are not carried over.
  com::ThrowIfFailed(m_Behavior->SetCommand(BehaviorCalls::NewCommand(name, {}).Get()));
  m_CurrentIndex = 0;
  Grid().SetTextMatrix(row, 1, name);
  if (!command) return;
  // The sub-command tabs showed items of the command replaced.
  ui::Tabs& tabs = Tabs().TabList();
  while (tabs.Count() > 2) tabs.Remove(tabs.Count());
}

bool InfoBehavior::RefuseDuplicate(const std::string& eventName, const std::string& objectTypeName,
                                   int32_t metaType) const {
  for (const com::ComPtr<IVxBehavior>& behavior : ProjectBehaviors()) {
    const BehaviorCalls::Identity other = BehaviorCalls::IdentityOf(*behavior);
    if (other.metaType == metaType && win::EqualsNoCase(other.eventName, eventName) &&
        win::EqualsNoCase(other.objectTypeName, objectTypeName)) {
      const VXConst& labels = Labels();
      ui::MsgBox(labels.ThisBehaviorAlreadyExists(), ui::vbExclamation, labels.TryAgain());
      return true;
    }
  }
  return false;
}

void InfoBehavior::RefreshBehaviorNode() {
  const BehaviorCalls::Identity now = BehaviorCalls::IdentityOf(*m_Behavior);
  std::string key = now.eventName;
  if (!now.objectTypeName.empty()) key += "-" + now.objectTypeName;
  key += "++" + std::to_string(now.metaType);
  Host().Refresh(key);
}

}  // namespace designer
