// InfoProject: the property panel of the schematic project itself: its paths and default
// symbols and fit margins (General), its default graphic effects (Effects), the selection style
// and its highlight effects (Highlighting), and the General and Effects rows with the selection
// style sorted by label (All), each tab where the application's policy shows its label.
//
// Every value is a project parameter or highlight effect by code. The panel keeps only the
// project and its host: Display reads the project afresh, Save writes the one committed row.
// A project parameter cannot be removed here: an empty text leaves it as it is, except the
// default flag and node symbols, set to ""; an empty text removes a highlight effect.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationSymbol.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

namespace testing {
class InfoProjectPeer;
}

class InfoProject final : public IInformation, public IInformationSymbol {
 public:
  // Keeps the host and the project (null allowed) and rebuilds the tabs, keeping the key of the
  // host's selected tab. Never displays by itself: selecting a tab makes the controller do it.
  void Init(IContainer& container, com::ComPtr<IVxProject> project);

  // Writes the grid's selected row of the selected tab into the project. A failure shows its
  // description under "Unable to update (InfoProject.Save)" and leaves the cell as it was.
  void Save() override;
  // Fills the grid for the selected tab. Failures reach the caller.
  void Display() override;
  // The controller's editor for the row's label, none where the policy refuses the row.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // The font dialog on Text Font; the folder browser on the three path rows, whose chosen
  // folder is stored relative to the current directory and marks the project modified.
  void ClickOnExtBtn(int32_t rowSel) override;
  std::string InfoName() override { return "InfoProject"; }
  void InitTab(const std::string& keyString = {}) override;

  // IInformationSymbol: the project names no symbol of its own; its text font is parameter 1011.
  std::string SymbolName() override { return {}; }
  int16_t FontNumber() override;

 private:
  friend class testing::InfoProjectPeer;

  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // `path` from the process's current directory, compared by whole folder names: "." and the
  // rest below it, or one "..\" per folder to climb; another root gives `path` unchanged.
  static std::string MakeRelativePath(const std::string& path);

  // Save without its failure box: false when the project refused the row (the box is shown).
  bool SaveRow();
  void ChooseFolder(int32_t row, const std::string& label);

  ControlManager& Cm() const;
  const VXConst& Labels() const;
  // The key of the host tab strip's selected tab, "" when none is selected.
  std::string SelectedTabKey() const;

  com::ComPtr<IVxProject> m_project;
  IContainer* m_container = nullptr;
};

}  // namespace designer
