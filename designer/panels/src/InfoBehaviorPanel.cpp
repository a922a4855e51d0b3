// InfoBehavior: the panel's face to its host.
#include "grid/IContainer.h"
#include "panels/InfoBehavior.h"

namespace designer {

void InfoBehavior::Init(IContainer& host, com::ComPtr<IVxBehavior> behavior) {
  m_Container = &host;
  m_Behavior = std::move(behavior);
}

}  // namespace designer
