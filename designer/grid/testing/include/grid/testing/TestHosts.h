// Host windows for the controller's tests, setting on their controller exactly what the
// project editor and the pole window set: the project editor everything, list view and
// preview included, with a sorted list editor and six list buttons; the pole window no list
// view, preview frame, preview picture or preview object, and no list buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

class IInformation;
class IVxObjApp;

namespace testing {

// Where the hosts put their grid: 6000 twips wide, tall enough for 70 rows without a scroll
// bar (70 x 289 = 20230).
inline constexpr int32_t kGridLeft = 120;
inline constexpr int32_t kGridTop = 480;
inline constexpr int32_t kGridWidth = 6000;
inline constexpr int32_t kGridHeight = 21000;
inline constexpr int32_t kButtonWidth = 300;

class ProjectEditorHost : public ui::Form, public IContainer {
 public:
  ProjectEditorHost(std::shared_ptr<IVxObjApp> vxo, com::ComPtr<IVxProject> project);

  // Shows a panel as the editor does for a tree node: Info first, then the panel's Init.
  template <class Panel>
  void ShowPanel(const std::shared_ptr<Panel>& panel) {
    m_cm->SetInfo(panel);
    panel->Init(*this);
  }

  void Refresh(const std::string& caption = {}) override { refreshes.push_back(caption); }
  std::shared_ptr<ControlManager> CtrlManager() override { return m_cm; }
  ui::CommandButton* BtnAdd() override { return &m_btnAdd; }
  ui::CommandButton* BtnDelete() override { return &m_btnDelete; }
  ui::CommandButton* BtnEdit() override { return &m_btnEdit; }
  ui::CommandButton* BtnAddFlag() override { return &m_btnAddFlag; }
  ui::CommandButton* BtnUp() override { return &m_btnUp; }
  ui::CommandButton* BtnDown() override { return &m_btnDown; }
  void Resize() override { ++resizes; }

  ui::TabStrip m_infTabStrip;
  ui::HFlexGrid m_infHFGrid;
  ui::ListView m_infListView;
  ui::ComboBox m_infCombo;
  ui::ComboBox m_infEditableCombo;
  ui::TextBox m_infTxtBox;
  ui::UnicodeTextBox m_infTxtBoxU;
  ui::CommandButton m_infExtensionBtn;
  ui::CommandButton m_infEditorBtn;
  ui::CommandButton m_infBrowserBtn;
  ui::CommandButton m_infColorBtn;
  ui::Frame m_infFramePreview;
  ui::PictureBox m_infPreview;
  ui::CommandButton m_btnAdd;
  ui::CommandButton m_btnDelete;
  ui::CommandButton m_btnEdit;
  ui::CommandButton m_btnAddFlag;
  ui::CommandButton m_btnUp;
  ui::CommandButton m_btnDown;
  ui::CommandButton m_btnSave;
  // The list view's small pictures: "DiagramType".
  ui::ImageList m_ilsSmall;

  std::vector<std::string> refreshes;
  int resizes = 0;
  int changes = 0;

 private:
  void Form_Load();

  std::shared_ptr<IVxObjApp> vxo_;
  com::ComPtr<IVxProject> project_;
  // After the controls, so that it goes first and can disconnect them.
  std::shared_ptr<ControlManager> m_cm;
};

class PoleHost : public ui::Form, public IContainer {
 public:
  // `opener`: the panel that opened the window, shown again on Refresh.
  PoleHost(std::shared_ptr<IVxObjApp> vxo, com::ComPtr<IVxProject> project,
           std::shared_ptr<IInformation> opener = nullptr);

  template <class Panel>
  void ShowPanel(const std::shared_ptr<Panel>& panel) {
    m_cm->SetInfo(panel);
    panel->Init(*this);
  }

  void Refresh(const std::string& caption = {}) override;
  std::shared_ptr<ControlManager> CtrlManager() override { return m_cm; }
  ui::CommandButton* BtnAdd() override { return nullptr; }
  ui::CommandButton* BtnDelete() override { return nullptr; }
  ui::CommandButton* BtnEdit() override { return nullptr; }
  ui::CommandButton* BtnAddFlag() override { return nullptr; }
  ui::CommandButton* BtnUp() override { return nullptr; }
  ui::CommandButton* BtnDown() override { return nullptr; }
  void Resize() override {}

  ui::TabStrip m_tabStrip;
  ui::HFlexGrid m_grid;
  ui::ComboBox m_cmbList;
  ui::ComboBox m_cmbEdit;
  ui::TextBox m_txtAscii;
  ui::UnicodeTextBox m_txtUnicode;
  ui::CommandButton m_btnExt;
  ui::CommandButton m_btnEdt;
  ui::CommandButton m_btnBrw;
  ui::CommandButton m_btnColor;

 private:
  void Form_Load();

  std::shared_ptr<IVxObjApp> vxo_;
  com::ComPtr<IVxProject> project_;
  std::shared_ptr<IInformation> opener_;
  std::shared_ptr<ControlManager> m_cm;
};

}  // namespace testing
}  // namespace designer
