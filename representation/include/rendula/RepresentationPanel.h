// CRepresentationPanel: what an editing host shows for the representations selected in its
// editor: the rule combo, the class attributes, and a rule panel that edits the values of the
// common rule for the selection; selections without a common class or rule, free
// representations and shape overrides get their own labels and buttons.
#pragma once

#include <memory>
#include <string>

#include "rendula/AttributesListBox.h"
#include "rendula/Export.h"
#include "rendula/RuleEditContext.h"
#include "rendula/RulePanel.h"
#include "rendula/SymbolizationsCombo.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"
#include "ui/UserControl.h"

namespace representation {

class RENDULA_EXPORT CRepresentationPanel : public ui::UserControl {
 public:
  static constexpr int kRuleComboId = 10012;
  static constexpr int kEraseShapeOverrideId = 10013;
  static constexpr int kClassAttributesId = 10014;
  static constexpr int kRulePanelId = 1;
  static constexpr int kEditFreeRepresentationId = 10009;

  // The class list and the rule panel are made with true and the frame colour whatever
  // `reserveIconColumn` says.
  CRepresentationPanel(ui::Control& container, std::string name, bool reserveIconColumn,
                       win::COLORREF frameColour);
  ~CRepresentationPanel() override;

  std::string_view ClassName() const override { return "RepresentationPanel"; }

  // Places the panel as its owner's child at the rectangle (pixels), then OnCreate.
  void Create(win::DWORD style, const win::RECT& rect, int id);

  // Keeps the context (not owned) and shows its selection.
  void Init(RuleEditContext* context);
  void SetUnits(LONG units);
  void SetFont(const ui::StdFont& font, bool redraw);
  void OnHelp(const win::HELPINFO& info);
  void OnContextMenu(win::HWND window, win::POINT point);

  ui::Label& RuleLabel() { return *ruleLabel_; }
  CSymbolizationsCombo& RuleCombo() { return *ruleCombo_; }
  ui::CommandButton& EraseShapeOverrideButton() { return *eraseShapeOverrideButton_; }
  CAttributesListBox& ClassAttributesList() { return *classAttributesList_; }
  ui::Label& NoCommonPropertiesLabel() { return *noCommonPropertiesLabel_; }
  CRulePanel& RulePanel() { return *rulePanel_; }
  ui::Label& NoCommonClassLabel1() { return *noCommonClassLabel1_; }
  ui::Label& NoCommonClassLabel2() { return *noCommonClassLabel2_; }
  ui::Label& FreeRepresentationText() { return *freeRepresentationText_; }
  ui::CommandButton& EditFreeRepresentationButton() { return *editFreeRepresentationButton_; }

 protected:
  void ShowHideComponents();
  void MoveComponents(bool repaint);
  int OnCreate();
  void OnSize(win::UINT type, int cx, int cy);
  bool OnEraseBkgnd(win::HDC dc) override;
  void OnSelchangeSymbolCombo();
  void OnClickEraseShapeOverride();
  void OnEditFreeRepBtn();
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  RuleEditContext* context_ = nullptr;
  std::unique_ptr<ui::Label> ruleLabel_;
  std::unique_ptr<CSymbolizationsCombo> ruleCombo_;
  std::unique_ptr<ui::CommandButton> eraseShapeOverrideButton_;
  std::unique_ptr<CAttributesListBox> classAttributesList_;
  std::unique_ptr<ui::Label> noCommonPropertiesLabel_;
  std::unique_ptr<CRulePanel> rulePanel_;
  std::unique_ptr<ui::Label> noCommonClassLabel1_;
  std::unique_ptr<ui::Label> noCommonClassLabel2_;
  std::unique_ptr<ui::Label> freeRepresentationText_;
  std::unique_ptr<ui::CommandButton> editFreeRepresentationButton_;
  int rowHeight_ = 16;
  // The toolkit's combo tells selections made by code too: those of Init are not the user's.
  bool fillingCombo_ = false;
  win::HBRUSH backgroundBrush_ = 0;
};

}  // namespace representation
