// frmVXFilterEffect: the filter effects window, a sizable grid window with a preview and list
// buttons in which one filter of a discrete or bounded property is edited through the filter
// panel of the property's kind (InfoDiscreteFilter, InfoBoundedFilter). The property panel sets
// the filter, PropertyF and m_PreviousInfo on the default instance and shows it modally; the
// filter panels read PropertyF back from it. Each load makes a new panel and grid controller
// (and a preview when the window holds none), each unload lets them go with the inputs.
//
// The window keeps its placement in the settings ("Filter Effect Window Position" and "...
// State") and is never smaller than 5700 x 6000 twips. Unloading stores the placement, removes
// the filter's sub-symbol markers and shows the property panel again; a failure of the panels
// there is reported by the toolkit and the window still lets go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "com/ComPtr.h"
#include "foundation/Start.h"
#include "grid/IContainer.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/PictureBox.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

class IInformation;
class PropertyFilterPanel;

class frmVXFilterEffect : public ui::Form, public IContainer {
 public:
  static constexpr int32_t kHelpContextId = 1313;
  static constexpr const char* kPositionValue = "Filter Effect Window Position";
  static constexpr const char* kStateValue = "Filter Effect Window State";

  // `program`: the program state the window reads its settings and shared objects from.
  explicit frmVXFilterEffect(Start::ProgramState& program = Start::Program());
  ~frmVXFilterEffect() override;

  // The property whose filter the window edits; its kind chooses the panel.
  const com::ComPtr<IVxProperty>& PropertyF() const { return propertyF_; }
  void SetPropertyF(com::ComPtr<IVxProperty> property) { propertyF_ = std::move(property); }
  const com::ComPtr<IVxBoundedFilter>& BoundedF() const { return boundedF_; }
  void SetBoundedF(com::ComPtr<IVxBoundedFilter> filter) { boundedF_ = std::move(filter); }
  const com::ComPtr<IVxDiscreteFilter>& DiscreteF() const { return discreteF_; }
  void SetDiscreteF(com::ComPtr<IVxDiscreteFilter> filter) { discreteF_ = std::move(filter); }
  // The panel while the window is loaded; none for a property of another kind.
  const std::shared_ptr<PropertyFilterPanel>& Panel() const { return panel_; }
  const com::ComPtr<IVxSymbolPreview>& Preview() const { return preview_; }
  // Lets the preview go; the next load makes a new one.
  void Destroy_VxPreview() { preview_ = nullptr; }

  // The panel the window shows again when it unloads; set by the caller, not owned.
  IInformation* m_PreviousInfo = nullptr;

  // IContainer: Add and Delete only; Refresh lays the window out.
  void Refresh(const std::string& = {}) override { Form_Resize(); }
  std::shared_ptr<ControlManager> CtrlManager() override { return m_cm; }
  ui::CommandButton* BtnAdd() override { return &m_btnAdd; }
  ui::CommandButton* BtnDelete() override { return &m_btnDelete; }
  ui::CommandButton* BtnEdit() override { return nullptr; }
  ui::CommandButton* BtnAddFlag() override { return nullptr; }
  ui::CommandButton* BtnUp() override { return nullptr; }
  ui::CommandButton* BtnDown() override { return nullptr; }
  void Resize() override { Form_Resize(); }

  ui::TabStrip m_TabStrip;
  ui::HFlexGrid m_FilterEffectGrid;
  ui::Frame m_framePreview;
  ui::PictureBox m_preview;
  ui::CommandButton m_btnAdd;
  ui::CommandButton m_btnDelete;
  ui::CommandButton m_btnClose;
  ui::ComboBox m_Combo;
  ui::ComboBox m_editcombo;
  ui::TextBox m_TextBox;
  ui::UnicodeTextBox m_TextBoxU;
  ui::CommandButton m_infExtensionBtn;
  ui::CommandButton m_infBrowserBtn;
  ui::CommandButton m_infEditorBtn;
  ui::CommandButton m_infColorBtn;
  ui::StatusBar StatusBar1;

 private:
  Start::ProgramState& program_;
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void m_btnAdd_Click();
  void m_btnDelete_Click();

  com::ComPtr<IVxProperty> propertyF_;
  com::ComPtr<IVxBoundedFilter> boundedF_;
  com::ComPtr<IVxDiscreteFilter> discreteF_;
  std::shared_ptr<PropertyFilterPanel> panel_;
  com::ComPtr<IVxSymbolPreview> preview_;
  // After the controls, so that it goes first and can disconnect them.
  std::shared_ptr<ControlManager> m_cm;
};

}  // namespace designer
