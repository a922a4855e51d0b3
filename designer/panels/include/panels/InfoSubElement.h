// InfoSubElement: the panel of the sub symbol effect window, the effects one sub symbol carries
// on its owner, an element type (owner kind 0) or a property filter (owner kind 1): line, fill
// and text effects on Effects; geometry and visibility on Others.
//
// It keeps the host, the owner, the sub symbol's name and the owner kind only: Display reads
// the effects afresh, Save writes the one committed row at once; both end with the owner's
// preview and every open diagram redrawn. A list text that is no label of the row's list is
// refused; other values the owner refuses itself.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "grid/IInformation.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

class InfoSubElement final : public IInformation {
 public:
  // Keeps the host, the owner, the sub symbol's name and the owner kind and rebuilds the tabs on
  // the key of the host's selected tab.
  void Init(IContainer& container, com::ComPtr<IUnknown> objet, const std::string& symbName,
            int16_t forW);

  // Writes the grid's selected row into the sub symbol's effects, then previews. A failure
  // shows its description under "Unable to update (InfoSubElement.Save)"; what was written
  // before stays.
  void Save() override;
  void Display() override;
  // Visibility gets its list with an empty entry, so that the effect can go; other rows the
  // controller's editor; none where the policy refuses the row.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // The font dialog on Text Font; nothing on other rows.
  void ClickOnExtBtn(int32_t rowSel) override;
  std::string InfoName() override { return "InfoSubElement"; }
  void InitTab(const std::string& keyString = {}) override;

 private:
  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // Kind 0: the element type; kind 1: the filter's property with its (lower) value; any other
  // kind no preview. Every open diagram is redrawn whatever the kind.
  void RefreshPreview(IUnknown* objet);

  ControlManager& Cm() const;
  const VXConst& Labels() const;
  std::string SelectedTabKey() const;

  IContainer* m_container = nullptr;
  com::ComPtr<IUnknown> m_objet;
  std::string m_symbName;
  int16_t m_forW = 0;
};

}  // namespace designer
