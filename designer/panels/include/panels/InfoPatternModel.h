// InfoPatternModel: the property panel of one pattern model, a named graphic placed repeatedly
// along segments: a text pattern (kind 1109) draws its text 1109, any other kind is a symbol
// pattern drawing the library symbol 1021.
//
// Tabs General (name and content), Effects (fill and line effects of a symbol pattern, text
// effects of both), Others (symbol geometry and visualization) and All, each where the
// application's policy shows its label. The panel keeps only the model and its host: Display
// reads the model afresh and previews it, Save writes the one committed row back at once and
// previews again. It validates nothing: the model refuses what it cannot take.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationSymbol.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

class InfoPatternModel final : public IInformation, public IInformationSymbol {
 public:
  // Keeps the host and the pattern model (null allowed) and rebuilds the tabs, keeping the key
  // of the host's selected tab. Never displays by itself.
  void Init(IContainer& container, com::ComPtr<IVxPatternModel> patternModel);

  // Writes the grid's selected row into the model. A failure shows its description under
  // "Unable to update (InfoPatternModel.Save)"; what was written before stays.
  void Save() override;
  // Fills the grid for the selected tab and previews the model. Failures reach the caller.
  void Display() override;
  // The controller's editor for the row's label, none where the policy refuses the row.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // The font dialog on Text Font; nothing on other rows.
  void ClickOnExtBtn(int32_t rowSel) override;
  std::string InfoName() override { return "InfoPatternModel"; }
  void InitTab(const std::string& keyString = {}) override;

  // IInformationSymbol: no symbol of its own; the model's text font (1011), else the project's.
  std::string SymbolName() override { return {}; }
  int16_t FontNumber() override;

 private:
  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  bool IsTextPattern() const;
  // Renames the model when the text box holds another name; the host shows it under that name.
  void SaveName(int32_t row);
  void ShowPreview();

  ControlManager& Cm() const;
  const VXConst& Labels() const;
  // The key of the host tab strip's selected tab, "" when none is selected.
  std::string SelectedTabKey() const;

  IContainer* m_container = nullptr;
  com::ComPtr<IVxPatternModel> m_patternModel;
};

}  // namespace designer
