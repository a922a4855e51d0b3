// CSymbolizationsCombo: the owner-drawn combo from which the user picks the rule of a
// representation: a preview with name and id per rule of its class, and a "No rule" item; the
// selection field shows the rule as text. Previews are drawn once per rule id and kept.
// CSymbolPreviewToolTipCtrl draws a rule (or one of its layers) on a sample point, line or
// polygon; the combo draws its previews with one.
#pragma once

#include <map>
#include <string>

#include "com/ComPtr.h"
#include "display/RepresentationInterfaces.h"
#include "rendula/Export.h"
#include "rendula/RuleEditContext.h"
#include "ui/ComboBox.h"
#include "ui/ToolTip.h"
#include "win/Gdi.h"

namespace representation {

class RENDULA_EXPORT CSymbolPreviewToolTipCtrl : public ui::ToolTip {
 public:
  CSymbolPreviewToolTipCtrl(ui::Control& container, std::string name);
  ~CSymbolPreviewToolTipCtrl() override;

  // `layerIndex` -1 draws every layer.
  void InitForPreview(IRepresentationRule* rule, LONG layerIndex, ovraGeometryType type);
  // Draws into `rect` of the device context; smooth draws four times as large and reduces.
  void DrawPreview(win::HDC dc, const win::RECT* rect, double scale, bool smooth);
  void OnPaint() override;

 private:
  LONG layerIndex_ = -1;
  com::ComPtr<IRepresentationRule> previewRule_;
  ovraGeometryType geometryType_ = 0;
  com::ComPtr<IGeometry> sampleLine_;
  com::ComPtr<IGeometry> samplePolygon_;
  com::ComPtr<IGeometry> samplePoint_;
  com::ComPtr<IPoint> anchor_;
};

class RENDULA_EXPORT CSymbolizationsCombo : public ui::ComboBox {
 public:
  CSymbolizationsCombo(ui::Control& container, std::string name);
  ~CSymbolizationsCombo() override;

  // Lists the rules of the representation's class and selects its rule.
  void Init(IRepresentation* representation);
  // Lists the rules of a class alone (no "No rule" item) and selects the first: a list of the
  // rules to edit.
  void InitRules(IRepresentationClass* repClass);
  // Draws the rule's preview anew (its rule changed), from `edited` where given: the copy of the
  // rule that is edited in its place, which it then shows from on.
  void RedrawPreview(LONG ruleId, IRepresentationRule* edited = nullptr);
  // The rule id of the selected item; -1 without selection.
  LONG GetSelectedSymbolId() const;

  void DrawItem(const win::DRAWITEMSTRUCT& item) override;
  void MeasureItem(win::MEASUREITEMSTRUCT& item) override;
  int OnCreate() { return 0; }

 private:
  // The rule's preview, made on first use (null without class).
  win::HBITMAP GetPreview(LONG ruleId, win::HDC dc, const win::RECT& item);
  void SelectSymbol(LONG ruleId);
  void EraseCache();
  // Empties the list and lists the class's rules; their rules.
  com::ComPtr<IRepresentationRules> ListRules(IRepresentationClass* repClass);

  com::ComPtr<IRepresentationClass> repClass_;
  std::map<LONG, win::HBITMAP> previewCache_;
  // The copies shown in place of the class's rules, by rule id.
  std::map<LONG, com::ComPtr<IRepresentationRule>> editedRules_;
  std::map<LONG, int32_t> itemOfRule_;
  CSymbolPreviewToolTipCtrl renderer_;
  bool freeRepresentation_ = false;
  bool invalidRule_ = true;
};

}  // namespace representation
