/*
 * Reaches the tab strip through a host's grid controller, reads its selected key and refills it,
 * each label serving as both key and caption.
 */
#include "PanelTabs.h"

#include <memory>

#include "PanelCalls.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "ui/TabStrip.h"

namespace designer::panels {

ControlManager& ControllerOf(IContainer* host) {
  std::shared_ptr<ControlManager> controller = Present(host).CtrlManager();
  // The host keeps its controller for its whole life.
  return Present(controller.get());
}

std::string SelectedTabKey(ControlManager& cm) {
  const ui::Tab* selected = Present(cm.TabStrip()).SelectedItem();
  return selected ? selected->Key() : std::string();
}

void RebuildTabs(ControlManager& cm, const std::string& infoName,
                 std::initializer_list<std::string> labels, const std::string& key) {
  ui::TabStrip& tabStrip = Present(cm.TabStrip());
  ui::Tabs& tabs = tabStrip.TabList();
  tabs.Clear();
  int32_t index = 1;
  for (const std::string& label : labels) {
    // The index advances only for a shown label, so positions have no gaps: with the second of
    // three labels hidden, the others stand at 1 and 2.
    if (cm.IsVisible(infoName, label)) tabs.Add(index++, label, label);
  }
  if (ui::Tab* keyed = tabs.Find(key)) {
    tabStrip.SetSelectedItem(*keyed);
  } else if (!tabs.Empty()) {
    tabStrip.SelectIndex(1);
  }
}

}  // namespace designer::panels
