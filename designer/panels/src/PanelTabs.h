// How the project and pattern model panels reach their host's grid controller and rebuild and
// read its tab strip. Private to designer/panels.
#pragma once

#include <initializer_list>
#include <string>

namespace designer {
class ControlManager;
class IContainer;
}  // namespace designer

namespace designer::panels {

// The host's grid controller; error 91 without a host or controller.
ControlManager& ControllerOf(IContainer* host);
// The key of the controller's selected tab, "" when none is selected.
std::string SelectedTabKey(ControlManager& cm);
// Clears the tabs, adds those of `labels` the policy shows for the panel `infoName` (key and
// caption the label) and selects the one keyed `key`, else the first. Selecting raises the
// strip's Click, which displays the tab; the key is looked up rather than tried, so a failing
// Display is not taken for a missing tab.
void RebuildTabs(ControlManager& cm, const std::string& infoName,
                 std::initializer_list<std::string> labels, const std::string& key);

}  // namespace designer::panels
