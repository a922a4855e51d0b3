// frmVXSubElement: the sub symbol effect window, a small sizable grid window with a preview in
// which the effects one sub symbol carries on an element type or property filter are edited
// through the panel InfoSubElement. The opener sets Objet, SymbName, ForW and CurInfo on the
// default instance and shows it modally; each load makes a new panel, preview and grid
// controller, each unload lets them go with the inputs. Every committed edit is written at once.
//
// The window keeps its placement in the settings ("Sub Symbol Effect Window Position" and
// "... State") and is never smaller than 5700 x 6000 twips. Unloading (OK, Escape or the close
// box) makes the calling panel save its row and display again, then stores the placement; a
// failure of the calling panel is reported by the toolkit and the window still stores and
// releases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "foundation/Start.h"
#include "grid/IContainer.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/PictureBox.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

class IInformation;
class InfoSubElement;

class frmVXSubElement : public ui::Form, public IContainer {
 public:
  static constexpr int32_t kHelpContextId = 1318;
  static constexpr const char* kPositionValue = "Sub Symbol Effect Window Position";
  static constexpr const char* kStateValue = "Sub Symbol Effect Window State";
  // What `Objet` is.
  static constexpr int16_t kForElementType = 0;
  static constexpr int16_t kForFilter = 1;

  // `program`: the program state the window reads its settings and shared objects from.
  explicit frmVXSubElement(Start::ProgramState& program = Start::Program());
  ~frmVXSubElement() override;

  // The element type or filter whose sub symbol's effects the window edits.
  const com::ComPtr<IUnknown>& Objet() const { return objet_; }
  void SetObjet(com::ComPtr<IUnknown> object) { objet_ = std::move(object); }
  const std::string& SymbName() const { return symbName_; }
  void SetSymbName(const std::string& name) { symbName_ = name; }
  int16_t ForW() const { return forW_; }
  void SetForW(int16_t forWhat) { forW_ = forWhat; }
  // The calling panel, not owned.
  IInformation* CurInfo() const { return curInfo_; }
  void SetCurInfo(IInformation* panel) { curInfo_ = panel; }
  // The panel and the preview while the window is loaded.
  const std::shared_ptr<InfoSubElement>& Panel() const { return panel_; }
  const com::ComPtr<IVxSymbolPreview>& Preview() const { return preview_; }

  // IContainer: no list buttons; Refresh has nothing to do.
  void Refresh(const std::string& = {}) override {}
  std::shared_ptr<ControlManager> CtrlManager() override { return m_cm; }
  ui::CommandButton* BtnAdd() override { return nullptr; }
  ui::CommandButton* BtnDelete() override { return nullptr; }
  ui::CommandButton* BtnEdit() override { return nullptr; }
  ui::CommandButton* BtnAddFlag() override { return nullptr; }
  ui::CommandButton* BtnUp() override { return nullptr; }
  ui::CommandButton* BtnDown() override { return nullptr; }
  void Resize() override { Form_Resize(); }

  ui::TabStrip m_tabstrip;
  ui::HFlexGrid m_Grid;
  ui::Frame m_framePreview;
  ui::PictureBox m_preview;
  ui::CommandButton m_btnOK;
  ui::TextBox m_TextBox;
  ui::UnicodeTextBox m_TextBoxU;
  ui::ComboBox m_combo;
  ui::ComboBox m_EditCombo;
  ui::CommandButton m_extbtn;
  ui::CommandButton m_edtBtn;
  ui::CommandButton m_brwBtn;
  ui::CommandButton m_ColorBtn;

 private:
  Start::ProgramState& program_;
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void m_btnOK_Click();

  com::ComPtr<IUnknown> objet_;
  std::string symbName_;
  int16_t forW_ = kForElementType;
  IInformation* curInfo_ = nullptr;
  std::shared_ptr<InfoSubElement> panel_;
  com::ComPtr<IVxSymbolPreview> preview_;
  // After the controls, so that it goes first and can disconnect them.
  std::shared_ptr<ControlManager> m_cm;
};

}  // namespace designer
