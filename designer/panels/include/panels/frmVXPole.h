// frmVXPole: the pole effect window, a small fixed grid window in which the effects an element
// type keeps for one of its flag models are edited through the panel InfoPole. The element
// type panel hands it its inputs through Init and shows its default instance modally; each load
// makes a new grid controller and panel, each unload lets them go. Every committed edit is
// written at once; the window keeps no setting.
//
// Close (also Escape) shows the calling panel again through its Display, then unloads; the
// close box only unloads. As the panel's host, Refresh shows the calling panel again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "foundation/Start.h"
#include "grid/IContainer.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

class IInformation;
class InfoPole;

class frmVXPole : public ui::Form, public IContainer {
 public:
  static constexpr int32_t kHelpContextId = 1315;

  // `program`: the program state the window reads its settings and shared objects from.
  explicit frmVXPole(Start::ProgramState& program = Start::Program());
  ~frmVXPole() override;

  // Keeps the inputs for the next load; `fromInfo`: the calling panel, not owned.
  void Init(com::ComPtr<IVxElementType> grType, const std::string& fMdlName,
            IInformation* fromInfo);

  const com::ComPtr<IVxElementType>& GrType() const { return grType_; }
  const std::string& ModelName() const { return mdlName_; }
  IInformation* FromInfo() const { return fromInfo_; }
  // The panel while the window is loaded.
  const std::shared_ptr<InfoPole>& Panel() const { return panel_; }

  // IContainer: no list buttons.
  void Refresh(const std::string& caption = {}) override;
  std::shared_ptr<ControlManager> CtrlManager() override { return m_cm; }
  ui::CommandButton* BtnAdd() override { return nullptr; }
  ui::CommandButton* BtnDelete() override { return nullptr; }
  ui::CommandButton* BtnEdit() override { return nullptr; }
  ui::CommandButton* BtnAddFlag() override { return nullptr; }
  ui::CommandButton* BtnUp() override { return nullptr; }
  ui::CommandButton* BtnDown() override { return nullptr; }
  void Resize() override { Form_Resize(); }

  ui::TabStrip m_tabstrip;
  ui::HFlexGrid m_grid;
  ui::CommandButton m_btnClose;
  ui::ComboBox m_combo;
  ui::TextBox m_textbox;
  ui::UnicodeTextBox m_textboxU;
  ui::ComboBox m_editcombo;
  ui::CommandButton m_ColorBtn;
  ui::CommandButton m_extBtn;
  ui::CommandButton m_brwBtn;
  ui::CommandButton m_edtBtn;

 private:
  Start::ProgramState& program_;
  void Form_Load();
  // Column 0 takes 45 % of the grid, column 1 55 %.
  void Form_Resize();
  void Form_Unload();
  void m_btnClose_Click();

  com::ComPtr<IVxElementType> grType_;
  std::string mdlName_;
  IInformation* fromInfo_ = nullptr;
  std::shared_ptr<InfoPole> panel_;
  // After the controls, so that it goes first and can disconnect them.
  std::shared_ptr<ControlManager> m_cm;
};

}  // namespace designer
