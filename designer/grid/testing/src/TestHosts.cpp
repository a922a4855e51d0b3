/*
 * Builds the two forms that host a ControlManager in the grid tests, one with a full set of
 * controls and one with a smaller set. Each constructor creates the controls as children of the
 * form, places the grid and the buttons and hooks OnLoad. The controller is made only when the
 * form loads, and it then receives pointers to the form's own controls. A host must therefore be
 * loaded before its controller is used, and must outlive that use.
 */
#include "grid/testing/TestHosts.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "foundation/IVxObjApp.h"
#include "grid/IInformation.h"
#include "ui/Constants.h"

namespace designer::testing {

namespace {

// Both hosts share this rectangle, so a test can work out cell positions from the same constants.
void PlaceGrid(ui::HFlexGrid& grid) {
  grid.Move(kGridLeft, kGridTop, kGridWidth, kGridHeight);
}

// Buttons start hidden, so one that shows in a test was shown later. The place and the height are
// provisional: the editing tests expect a height of 240 once a button has been placed, not 255.
void PlaceButton(ui::CommandButton& button) {
  button.Move(0, 0, kButtonWidth, 255);
  button.SetVisible(false);
}

}  // namespace

// m_infPreview takes m_infFramePreview as its parent, so the frame must be declared before it in
// the class: members are built in declaration order, whatever the order of this list.
ProjectEditorHost::ProjectEditorHost(std::shared_ptr<IVxObjApp> vxo,
                                     com::ComPtr<IVxProject> project)
    : ui::Form("frmTestTree"),
      m_infTabStrip(*this, "m_infTabStrip"),
      m_infHFGrid(*this, "m_infHFGrid"),
      m_infListView(*this, "m_infListView"),
      m_infCombo(*this, "m_infCombo", ui::vbComboDropDownList),
      m_infEditableCombo(*this, "m_infEditableCombo", ui::vbComboDropDown),
      m_infTxtBox(*this, "m_infTxtBox"),
      m_infTxtBoxU(*this, "m_infTxtBoxU"),
      m_infExtensionBtn(*this, "m_infExtensionBtn"),
      m_infEditorBtn(*this, "m_infEditorBtn"),
      m_infBrowserBtn(*this, "m_infBrowserBtn"),
      m_infColorBtn(*this, "m_infColorBtn"),
      m_infFramePreview(*this, "m_infFramePreview"),
      m_infPreview(m_infFramePreview, "m_infPreview"),
      m_btnAdd(*this, "m_btnAdd"),
      m_btnDelete(*this, "m_btnDelete"),
      m_btnEdit(*this, "m_btnEdit"),
      m_btnAddFlag(*this, "m_btnAddFlag"),
      m_btnUp(*this, "m_btnUp"),
      m_btnDown(*this, "m_btnDown"),
      m_btnSave(*this, "m_btnSave"),
      m_ilsSmall(*this, "m_ilsSmall"),
      vxo_(std::move(vxo)),
      project_(std::move(project)) {
  // Leaves room for the tallest grid of the editing tests: 480 + 21000 = 21480 of 24000.
  Move(0, 0, 9000, 24000);
  PlaceGrid(m_infHFGrid);
  for (ui::CommandButton* button :
       {&m_infExtensionBtn, &m_infEditorBtn, &m_infBrowserBtn, &m_infColorBtn})
    PlaceButton(*button);
  // Entries are indexed in sorted order here. PoleHost leaves its list unsorted, and its font test
  // relies on the blank entry coming last.
  m_infCombo.SetSorted(true);
  m_btnSave.SetEnabled(false);
  m_ilsSmall.Add(0, "DiagramType", "DiagramType");
  m_infListView.SetSmallIcons(&m_ilsSmall);
  OnLoad = [this] { Form_Load(); };
}

// A failure to create or bind the preview throws and leaves the controller without project, form
// and Changed handler, as those are set afterwards.
void ProjectEditorHost::Form_Load() {
  m_cm = std::make_shared<ControlManager>();
  m_cm->SetTabStrip(&m_infTabStrip);
  m_cm->SetCmbList(&m_infCombo);
  m_cm->SetBtnBrw(&m_infBrowserBtn);
  m_cm->SetBtnEdt(&m_infEditorBtn);
  m_cm->SetBtnExt(&m_infExtensionBtn);
  m_cm->SetCmbEdit(&m_infEditableCombo);
  m_cm->SetGrid(&m_infHFGrid);
  m_cm->SetListView(&m_infListView);
  com::ComPtr<IVxSymbolPreview> preview;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxSymbolPreview, &preview));
  com::ThrowIfFailed(preview->BindToWindow(m_infPreview.hWnd()));
  m_cm->SetVxPreview(preview);
  m_cm->SetVxProject(project_);
  m_cm->SetPicColor(&m_infColorBtn);
  m_cm->SetTxtAscii(&m_infTxtBox);
  m_cm->SetTxtUnicode(&m_infTxtBoxU);
  m_cm->SetFrame(&m_infFramePreview);
  m_cm->SetPicturePreview(&m_infPreview);
  m_cm->SetVxVxo(vxo_);
  m_cm->SetCurrentForm(this);
  // The handler holds the host by bare pointer while m_cm is shared, so a controller kept beyond
  // its host must not raise Changed.
  m_cm->Changed = [this] {
    ++changes;
    m_btnSave.SetEnabled(true);
  };
}

PoleHost::PoleHost(std::shared_ptr<IVxObjApp> vxo, com::ComPtr<IVxProject> project,
                   std::shared_ptr<IInformation> opener)
    : ui::Form("frmTestPole"),
      m_tabStrip(*this, "m_tabStrip"),
      m_grid(*this, "m_grid"),
      m_cmbList(*this, "m_cmbList", ui::vbComboDropDownList),
      m_cmbEdit(*this, "m_cmbEdit", ui::vbComboDropDown),
      m_txtAscii(*this, "m_txtAscii"),
      m_txtUnicode(*this, "m_txtUnicode"),
      m_btnExt(*this, "m_btnExt"),
      m_btnEdt(*this, "m_btnEdt"),
      m_btnBrw(*this, "m_btnBrw"),
      m_btnColor(*this, "m_btnColor"),
      vxo_(std::move(vxo)),
      project_(std::move(project)),
      opener_(std::move(opener)) {
  Move(0, 0, 9000, 24000);
  PlaceGrid(m_grid);
  for (ui::CommandButton* button : {&m_btnExt, &m_btnEdt, &m_btnBrw, &m_btnColor})
    PlaceButton(*button);
  OnLoad = [this] { Form_Load(); };
}

// Unlike the other host, this one sets no list view, preview, frame or Changed handler.
void PoleHost::Form_Load() {
  m_cm = std::make_shared<ControlManager>();
  m_cm->SetGrid(&m_grid);
  m_cm->SetTabStrip(&m_tabStrip);
  m_cm->SetCmbList(&m_cmbList);
  m_cm->SetCmbEdit(&m_cmbEdit);
  m_cm->SetTxtAscii(&m_txtAscii);
  m_cm->SetTxtUnicode(&m_txtUnicode);
  m_cm->SetBtnExt(&m_btnExt);
  m_cm->SetBtnEdt(&m_btnEdt);
  m_cm->SetBtnBrw(&m_btnBrw);
  m_cm->SetPicColor(&m_btnColor);
  m_cm->SetVxProject(project_);
  m_cm->SetVxVxo(vxo_);
  m_cm->SetCurrentForm(this);
}

// The name is ignored: whatever was stored, the whole opener is displayed again. Without an opener
// this does nothing.
void PoleHost::Refresh(const std::string&) {
  if (opener_) opener_->Display();
}

}  // namespace designer::testing
