// RulesWindow: the host's modal window around the representation rule panel: the rules of a
// representation class in a list of their previews above the panel, which edits a copy of the
// chosen rule (its preview follows each change); OK copies every rule the person showed back
// into the class's rule and stores it, Cancel leaves the class's rules as they were.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "display/RepresentationInterfaces.h"
#include "rendula/RuleEditContext.h"
#include "rendula/RulePanel.h"
#include "rendula/SymbolizationsCombo.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"

namespace pagehost {

class RulesWindow : public ui::Form {
 public:
  // Throws HostFailure for a class without rules.
  explicit RulesWindow(com::ComPtr<IRepresentationClass> repClass);
  ~RulesWindow() override;

  // Shows the window modally; true when the person pressed OK and the rules were stored.
  bool ShowModal();
  // The rules' names in id order.
  std::vector<std::string> RuleNames() const;

  ui::Label lblRule{*this, "lblRule", "Rule:"};
  representation::CSymbolizationsCombo cboRules{*this, "cboRules"};
  representation::CRulePanel rulePanel{*this, "rulePanel", false, win::RGB(0, 0, 128)};
  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::CommandButton cmdCancel{*this, "cmdCancel"};

 protected:
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  void ShowRule(int32_t index);

  com::ComPtr<IRepresentationClass> repClass_;
  com::ComPtr<IRepresentationRules> rules_;
  std::vector<LONG> ids_;
  // The copies the panel edited, by rule id.
  std::map<LONG, com::ComPtr<IRepresentationRule>> copies_;
  representation::RuleEditContext context_;
  bool accepted_ = false;
};

}  // namespace pagehost
