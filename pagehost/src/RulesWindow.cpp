/*
 * Lets a person edit copies of a representation's rules and writes them back on OK. The
 * constructor collects the rule ids, fills the list and shows the first rule; choosing another
 * entry goes through ShowRule, which copies a rule the first time it is shown. A position in the
 * list is an index into `ids_`, and the id found there is the key into `copies_`. The panel works
 * on the copy through `context_`, and ShowModal alone writes to the class's own rules.
 */
#include "RulesWindow.h"

#include "HostFailure.h"
#include "geometry/GeometryInterfaces.h"
#include "ui/ClientSize.h"
#include "win/Screen.h"
#include "win/WindowMessages.h"

namespace pagehost {
namespace {

// The window's client area and parts, in pixels.
constexpr int kRulesWidth = 320;
constexpr int kRulesMargin = 8;
constexpr int kRulesComboTop = 8;
constexpr int kRulesPanelTop = 40;
constexpr int kRulesPanelHeight = 420;
constexpr int kRulesButtonWidth = 75;
constexpr int kRulesButtonHeight = 23;

}  // namespace

RulesWindow::RulesWindow(com::ComPtr<IRepresentationClass> repClass)
    : Form("frmRepresentationRules"), repClass_(repClass) {
  if (FAILED(repClass_->Rules(rules_.ReleaseAndGetAddressOf())) || !rules_)
    throw HostFailure("cannot read the representation rules");
  rules_->Reset();
  LONG id = 0;
  com::ComPtr<IRepresentationRule> rule;
  while (rules_->Next(&id, rule.ReleaseAndGetAddressOf()) == S_OK) ids_.push_back(id);
  com::Bstr className;
  repClass_->Name(&className);
  // Checked before the controls are set up, so the ShowRule(0) at the end has a rule to show.
  if (ids_.empty()) throw HostFailure("the representation " + className.str() + " has no rule");

  const int tx = win::TwipsPerPixelX();
  const int ty = win::TwipsPerPixelY();
  // The buttons start at 40 + 420 + 8 = 468 and the client area is 468 + 23 + 8 = 499 pixels high;
  // OK stands at x 154 and Cancel at x 237.
  const int buttonsTop = kRulesPanelTop + kRulesPanelHeight + kRulesMargin;
  const int clientHeight = buttonsTop + kRulesButtonHeight + kRulesMargin;
  SetCaption("Representation Rules - " + className.str());
  SetBorderStyle(3);
  ui::SetClientSize(*this, kRulesWidth, clientHeight);
  lblRule.Move(kRulesMargin * tx, (kRulesComboTop + 4) * ty, 40 * tx, 17 * ty);
  cboRules.SetWindowStyle(win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED | win::WS_VSCROLL);
  cboRules.Move((kRulesMargin + 44) * tx, kRulesComboTop * ty,
                (kRulesWidth - 2 * kRulesMargin - 44) * tx, 315);
  // The list holds the rules in the order the class gives them, as `ids_` does.
  cboRules.InitRules(repClass_.Get());
  rulePanel.Create(win::WS_CHILD | win::WS_VISIBLE,
                   {kRulesMargin, kRulesPanelTop, kRulesWidth - kRulesMargin,
                    kRulesPanelTop + kRulesPanelHeight},
                   1);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move((kRulesWidth - 2 * (kRulesButtonWidth + kRulesMargin)) * tx, buttonsTop * ty,
             kRulesButtonWidth * tx, kRulesButtonHeight * ty);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move((kRulesWidth - kRulesButtonWidth - kRulesMargin) * tx, buttonsTop * ty,
                 kRulesButtonWidth * tx, kRulesButtonHeight * ty);
  cmdOK.OnClick = [this] {
    accepted_ = true;
    Hide();
  };
  cmdCancel.OnClick = [this] { Hide(); };
  cboRules.OnClick = [this] { ShowRule(cboRules.ListIndex()); };
  // The context gets this window's handle before the first rule is shown; the change message is
  // then handled in DefaultMessage.
  context_.SetWindowToWarnAboutChanges(hWnd());
  ShowRule(0);
}

RulesWindow::~RulesWindow() = default;

// Names come from the class's rules, not from the copies, so an edit does not show here before OK.
// A rule that cannot be fetched or has an empty name still takes its place, as "Rule 7" for id 7.
std::vector<std::string> RulesWindow::RuleNames() const {
  std::vector<std::string> names;
  for (const LONG ruleId : ids_) {
    com::ComPtr<IRepresentationRule> rule;
    rules_->Rule(ruleId, rule.ReleaseAndGetAddressOf());
    com::Bstr name;
    if (rule) rule->Name(&name);
    names.push_back(name.str().empty() ? "Rule " + std::to_string(ruleId) : name.str());
  }
  return names;
}

win::LRESULT RulesWindow::DefaultMessage(win::UINT message, win::WPARAM wParam,
                                         win::LPARAM lParam) {
  // The panel changed the shown rule: its preview in the list follows.
  if (message == representation::RuleModifiedMessage) {
    // The index is checked because the list may have no entry chosen, and it is used on `ids_`
    // directly.
    const int32_t index = cboRules.ListIndex();
    if (index >= 0 && index < static_cast<int32_t>(ids_.size()))
      cboRules.RedrawPreview(ids_[index], copies_[ids_[index]].Get());
    return 0;
  }
  return Form::DefaultMessage(message, wParam, lParam);
}

void RulesWindow::ShowRule(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(ids_.size())) return;
  // The reference points into the map, so assigning to it below stores the copy. Keeping it there
  // preserves a rule's edits when the person goes to another rule and comes back.
  com::ComPtr<IRepresentationRule>& copy = copies_[ids_[index]];
  if (!copy) {
    com::ComPtr<IRepresentationRule> rule;
    rules_->Rule(ids_[index], rule.ReleaseAndGetAddressOf());
    com::ComPtr<IClone> original = rule.As<IClone>();
    com::ComPtr<IClone> cloned;
    if (!original || FAILED(original->Clone(cloned.ReleaseAndGetAddressOf())) || !cloned)
      throw HostFailure("cannot copy the representation rule");
    copy = cloned.As<IRepresentationRule>();
  }
  context_.Init(repClass_.Get(), copy.Get());
  rulePanel.Init(&context_);
}

bool RulesWindow::ShowModal() {
  accepted_ = false;
  Show(1);
  if (IsLoaded()) Unload();
  if (!accepted_) return false;
  // Only rules that were shown have a copy, and they are stored whether edited or not; since the
  // constructor shows the first rule, OK stores at least that one. Assign brings the copy's
  // content into the class's rule object, which must happen before Update stores that id.
  for (const auto& [id, copy] : copies_) {
    com::ComPtr<IRepresentationRule> rule;
    rules_->Rule(id, rule.ReleaseAndGetAddressOf());
    const com::ComPtr<IClone> target = rule.As<IClone>();
    if (!target || FAILED(target->Assign(copy.As<IClone>().Get())) || FAILED(rules_->Update(id)))
      throw HostFailure("cannot store the representation rules");
  }
  return true;
}

}  // namespace pagehost
