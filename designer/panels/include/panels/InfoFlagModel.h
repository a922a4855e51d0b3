// InfoFlagModel: the property panel of one flag model, a named symbol of the project whose look
// is given by its effects.
//
// Tabs General (name and symbol), Effects, Frame, Others and All, each where the application's
// policy shows its label. The panel keeps only the model and its host: Display reads the model
// afresh and previews it, Save writes the one committed row back at once and previews again. It
// checks only that a new name is not taken; the model refuses what else it cannot take.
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

class InfoFlagModel final : public IInformation, public IInformationSymbol {
 public:
  // Keeps the host and the flag model (null allowed) and rebuilds the tabs, keeping the key of
  // the host's selected tab. Never displays by itself.
  void Init(IContainer& container, com::ComPtr<IVxFlagModel> flagModel);

  // Writes the grid's selected row into the model. A name another flag model has (in any case)
  // is refused under "Try again"; a failure shows its description under
  // "Unable to update (InfoFlagModel.Save)" and what was written before stays.
  void Save() override;
  // Fills the grid for the selected tab and previews the model. Showing a symbol name set to ""
  // removes it. Failures reach the caller.
  void Display() override;
  // The controller's editor for the row's label, none where the policy refuses the row.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // The font dialog on Text Font; nothing on other rows.
  void ClickOnExtBtn(int32_t rowSel) override;
  std::string InfoName() override { return "InfoFlagModel"; }
  void InitTab(const std::string& keyString = {}) override;

  // IInformationSymbol: no symbol of its own; the model's text font (1011), else the project's.
  std::string SymbolName() override { return {}; }
  int16_t FontNumber() override;

 private:
  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // Renames the model when the text box holds another name no flag model has.
  void SaveName(int32_t row);
  // Whether a flag model of the project, this one included, has `name` ignoring case; `holder`
  // takes its name as stored.
  bool NameTaken(const std::string& name, std::string& holder);
  void ShowPreview();

  ControlManager& Cm() const;
  const VXConst& Labels() const;
  // The key of the host tab strip's selected tab, "" when none is selected.
  std::string SelectedTabKey() const;

  IContainer* m_container = nullptr;
  com::ComPtr<IVxFlagModel> m_flagModel;
};

}  // namespace designer
