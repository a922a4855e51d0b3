// InfoPole: the panel of the pole effect window, the effects an element type keeps for one of
// its flag models (a pole): the line's colour, style and width on Effects; highlighting,
// priority, visibility, detectability and selectability on Others.
//
// It keeps the host, the element type and the pole's name only: Display reads the effects
// afresh, Save writes the one committed row at once and shows the calling panel again through
// the host. Nothing is checked here; the element type refuses what it cannot take.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

class InfoPole final : public IInformation {
 public:
  // Keeps the host, the element type (null allowed) and the pole's name and rebuilds the tabs
  // on the key of the host's selected tab.
  void Init(IContainer& container, com::ComPtr<IVxElementType> grType, const std::string& fMdlName);

  // Writes the grid's selected row into the pole's effects, then refreshes the host. A failure
  // shows its description under "Unable to update (InfoPole.Save)"; the cell keeps its text.
  void Save() override;
  void Display() override;
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // No row has a dialog.
  void ClickOnExtBtn(int32_t) override {}
  std::string InfoName() override { return "InfoPole"; }
  // Without an element type the tabs are only cleared.
  void InitTab(const std::string& keyString = {}) override;

 private:
  ControlManager& Cm() const;
  const VXConst& Labels() const;
  std::string SelectedTabKey() const;

  IContainer* m_container = nullptr;
  com::ComPtr<IVxElementType> m_grType;
  std::string m_poleName;
};

}  // namespace designer
