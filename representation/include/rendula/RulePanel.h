// CRulePanel: the structure of one representation rule: a vertical tab per part (the global
// effects first, then the symbol layers from the highest index down), the attribute list of the
// selected part, and a toolbar that adds, moves and removes layers and switches the list
// between values and field overrides. CHelpToolBar answers context help for its buttons.
#pragma once

#include <memory>
#include <string>

#include "rendula/AttributesListBox.h"
#include "rendula/Export.h"
#include "rendula/RuleEditContext.h"
#include "ui/ImageList.h"
#include "ui/Label.h"
#include "ui/TabStrip.h"
#include "ui/ToolTip.h"
#include "ui/Toolbar.h"
#include "ui/UserControl.h"

namespace representation {

class RENDULA_EXPORT CHelpToolBar : public ui::Toolbar {
 public:
  CHelpToolBar(ui::Control& container, std::string name);
  ~CHelpToolBar() override;

  // Over a button: the help menu of (toolbar id, command id); elsewhere the default.
  void OnContextMenu(win::HWND window, win::POINT point);
  // Over a button: the command's help topic, answered 1; elsewhere the default.
  win::LRESULT OnHelp(const win::HELPINFO& info);

 protected:
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  // The button under a point of the screen, or null.
  ui::ToolbarButton* ButtonAt(win::POINT screen) const;
};

class RENDULA_EXPORT CRulePanel : public ui::UserControl {
 public:
  enum RulePanelView : LONG {
    kValues = 0,
    kFieldOverrides = 1,
    kValuesWithoutButtons = 2,
  };

  static constexpr int kToolbarId = 10016;
  static constexpr int kTabsId = 10015;
  static constexpr int kAttributesListId = 10020;

  // The attribute list is made with the same arguments.
  CRulePanel(ui::Control& container, std::string name, bool reserveIconColumn,
             win::COLORREF frameColour);
  ~CRulePanel() override;

  std::string_view ClassName() const override { return "RulePanel"; }

  // Places the panel as its owner's child at the rectangle (pixels), then OnCreate.
  void Create(win::DWORD style, const win::RECT& rect, int id);

  // Keeps the context (not owned) and shows its current rule part.
  void Init(RuleEditContext* context);
  void SetView(RulePanelView view);
  void SetReadOnly(bool readOnly);
  void SetCanModifyStructure(bool canModify);
  void SetUnits(LONG units);
  void SetFont(const ui::StdFont& font, bool redraw);
  // The screen rectangle of the last toolbar button shown: 1, or 0 without one (and while the
  // structure cannot change, when the toolbar is hidden).
  int GetLastToolbarButtonRect(win::RECT* rect) const;

  int OnCreate();
  void OnHelp(const win::HELPINFO& info);
  void OnContextMenu(win::HWND window, win::POINT point);

  CAttributesListBox& AttributesList() { return *attributesList_; }
  ui::TabStrip& Tabs() { return *tabs_; }
  CHelpToolBar& ToolBar() { return *toolbar_; }
  ui::Label& NoGlobalEffectLabel() { return *noGlobalEffectLabel_; }
  RulePanelView View() const { return view_; }

 protected:
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;

 private:
  // Tabs for the rule's parts, `part` selected (layer 0 when it is past the last layer).
  void FillTabAndList(int part);
  int LayerTab(int part) const;
  // The rule part of the selected tab.
  int LayerIndex() const;
  void ShowHideComponents();
  void MoveComponents();
  void UpdateToolBar();

  void OnAddMarkerLayer();
  void OnAddStrokeLayer();
  void OnAddFillLayer();
  void OnMoveSymbolLayerUp();
  void OnMoveSymbolLayerDown();
  void OnRemoveSymbolLayer();
  void OnShowDefaultValues();
  void OnShowFieldOverrides();
  void OnSelchangeTab();

  // The pictures of the tabs and of the toolbar's buttons; they outlive both.
  std::unique_ptr<ui::ImageList> tabImages_;
  std::unique_ptr<ui::ImageList> toolbarImages_;
  std::unique_ptr<CHelpToolBar> toolbar_;
  std::unique_ptr<ui::ToolTip> toolTips_;
  std::unique_ptr<ui::TabStrip> tabs_;
  std::unique_ptr<CAttributesListBox> attributesList_;
  std::unique_ptr<ui::Label> noGlobalEffectLabel_;
  RuleEditContext* context_ = nullptr;
  bool canModifyStructure_ = true;
  bool readOnly_ = false;
  RulePanelView view_ = kValuesWithoutButtons;
};

}  // namespace representation
