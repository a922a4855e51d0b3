#include "panels/InfoBehavior.h"

#include "com/ComError.h"
#include "com/VbError.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"

namespace designer {

const VXConst& InfoBehavior::Labels() const {
  if (!m_Container) throw com::VbError(com::kVbObjectNotSet);
  const std::shared_ptr<ControlManager> controller = m_Container->CtrlManager();
  if (!controller || !controller->Dictionary()) throw com::VbError(com::kVbObjectNotSet);
  return *controller->Dictionary();
}

com::ComPtr<IVxCommand> InfoBehavior::BehaviorCommand() const {
  if (!m_Behavior) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxCommand> command;
  com::ThrowIfFailed(m_Behavior->Command(command.ReleaseAndGetAddressOf()));
  return command;
}

CommandCollection& InfoBehavior::Items() {
  if (!m_Items) throw com::VbError(com::kVbObjectNotSet);
  return *m_Items;
}

std::vector<std::string>& InfoBehavior::Captions() {
  if (!m_Captions) throw com::VbError(com::kVbObjectNotSet);
  return *m_Captions;
}

}  // namespace designer
