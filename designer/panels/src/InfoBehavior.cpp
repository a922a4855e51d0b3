/*
 * Gives the panel's code checked access to the objects it works on, so that callers get a
 * reference or an exception and need no null tests of their own. The accessors form a chain: the
 * host leads to the controller, and the controller to the grid, tab strip, labels and project. No
 * step stores its result, so each call walks the chain again and notices a link that has gone
 * missing. The project's behaviours and the current behaviour's command are read through COM calls
 * whose failures are thrown as well.
 */
#include "panels/InfoBehavior.h"

#include "BehaviorCalls.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {

IContainer& InfoBehavior::Host() const {
  if (!m_Container) throw com::VbError(com::kVbObjectNotSet);
  return *m_Container;
}

ControlManager& InfoBehavior::Controller() const {
  const std::shared_ptr<ControlManager> controller = Host().CtrlManager();
  if (!controller) throw com::VbError(com::kVbObjectNotSet);
  // The host keeps its controller for its whole life.
  return *controller;
}

ui::HFlexGrid& InfoBehavior::Grid() const {
  ui::HFlexGrid* grid = Controller().Grid();
  if (!grid) throw com::VbError(com::kVbObjectNotSet);
  return *grid;
}

ui::TabStrip& InfoBehavior::Tabs() const {
  ui::TabStrip* tabStrip = Controller().TabStrip();
  if (!tabStrip) throw com::VbError(com::kVbObjectNotSet);
  return *tabStrip;
}

// With no tab selected it throws and does not return an empty key, so callers can compare the
// result directly.
std::string InfoBehavior::SelectedTabKey() const {
  const ui::Tab* selected = Tabs().SelectedItem();
  if (!selected) throw com::VbError(com::kVbObjectNotSet);
  return selected->Key();
}

const VXConst& InfoBehavior::Labels() const {
  const std::shared_ptr<VXConst>& labels = Controller().Dictionary();
  if (!labels) throw com::VbError(com::kVbObjectNotSet);
  return *labels;
}

IVxProject& InfoBehavior::Project() const {
  return panels::Present(Controller().VxProject().Get());
}

// Gives all behaviours or none: a single item without the IVxBehavior interface throws, and no
// partial list is returned.
std::vector<com::ComPtr<IVxBehavior>> InfoBehavior::ProjectBehaviors() const {
  const com::ComPtr<IVxProjectEdit> edit = panels::ViewedAs<IVxProjectEdit>(Project());
  com::ComPtr<IVxObjectList> behaviors;
  com::ThrowIfFailed(edit->Behaviors(behaviors.ReleaseAndGetAddressOf()));
  const LONG count = panels::CountOf(panels::Present(behaviors.Get()));
  std::vector<com::ComPtr<IVxBehavior>> found;
  // The list counts from 1, so a count of 3 reads items 1, 2 and 3, and a count of 0 returns an
  // empty vector.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IUnknown> item;
    com::ThrowIfFailed(behaviors->Item(i, item.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxBehavior> behavior = item.As<IVxBehavior>();
    if (!behavior) throw com::ComError(E_NOINTERFACE);
    found.push_back(std::move(behavior));
  }
  return found;
}

// A behaviour without a command is a valid state and gives a null pointer, which callers must
// test; only a missing behaviour throws.
com::ComPtr<IVxCommand> InfoBehavior::BehaviorCommand() const {
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxCommand> command;
  com::ThrowIfFailed(m_Behavior->Command(command.ReleaseAndGetAddressOf()));
  return command;
}

std::string InfoBehavior::BehaviorCommandName() const {
  const com::ComPtr<IVxCommand> command = BehaviorCommand();
  return command ? panels::NameOf(*command) : std::string();
}

// Returns the panel's own collection and not a copy, so changes made by the caller stay.
CommandCollection& InfoBehavior::Items() {
  if (!m_Items) throw com::VbError(com::kVbObjectNotSet);
  return *m_Items;
}

std::vector<std::string>& InfoBehavior::Captions() {
  if (!m_Captions) throw com::VbError(com::kVbObjectNotSet);
  return *m_Captions;
}

}  // namespace designer
