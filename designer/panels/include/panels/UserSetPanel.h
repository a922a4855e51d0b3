// UserSetPanel: what the user attribute set panel and the user procedure set panel share. Both
// show a set of the project's environment read-only: one General tab with the set's name, left
// aligned as on the All tab, each where the application's policy shows its label.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;

// `Set`: IVxUserAttributeSet or IVxUserProcedureSet.
template <class Set>
class UserSetPanel : public IInformation {
 public:
  // Keeps the host and the set (null allowed: no tab) and rebuilds the tabs, keeping the key of
  // the host's selected tab.
  void Init(IContainer& container, com::ComPtr<Set> set);

  void Save() override {}
  // Fills the General tab. Failures reach the caller.
  void Display() override;
  // No row is edited, whatever the policy says.
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t rowSel) override;
  void ClickOnExtBtn(int32_t) override {}
  void InitTab(const std::string& keyString = {}) override;

 protected:
  UserSetPanel() = default;
  ~UserSetPanel() override = default;

 private:
  ControlManager& Cm() const;

  IContainer* m_container = nullptr;
  com::ComPtr<Set> m_set;
};

extern template class UserSetPanel<IVxUserAttributeSet>;
extern template class UserSetPanel<IVxUserProcedureSet>;

}  // namespace designer
