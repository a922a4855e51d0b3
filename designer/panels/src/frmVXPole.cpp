/*
 * Runs a small window of fixed size that edits an element type through an InfoPole panel. Init
 * stores the element type, the model name and the calling panel, and has to be called before the
 * form loads, because Form_Load passes the first two on to the panel. The calling panel is
 * displayed again on Refresh and on Close, and Form_Unload drops the references.
 */
#include "panels/frmVXPole.h"

#include <initializer_list>
#include <utility>

#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/IStringService.h"
#include "foundation/IVxObjApp.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "grid/PlexisUtil.h"
#include "panels/InfoPole.h"
#include "ui/Constants.h"

namespace designer {
namespace {

// Left and centred vertically.
constexpr int16_t kPoleColumnAlignment = 1;

// Takes the share of the grid width as a double and rounds off to whole twips in this one place.
int32_t PoleTwips(double value) {
  return com::ToInt32(com::Variant(value));
}

}  // namespace

frmVXPole::frmVXPole(Start::ProgramState& program)
    : ui::Form("frmVXPole"),
      m_tabstrip(*this, "m_tabstrip"),
      m_grid(*this, "m_grid"),
      m_btnClose(*this, "m_btnClose"),
      m_combo(*this, "m_combo", ui::vbComboDropDownList),
      m_textbox(*this, "m_textbox"),
      m_textboxU(*this, "m_textboxU"),
      m_editcombo(*this, "m_editcombo"),
      m_ColorBtn(*this, "m_ColorBtn"),
      m_extBtn(*this, "m_extBtn"),
      m_brwBtn(*this, "m_brwBtn"),
      m_edtBtn(*this, "m_edtBtn"),
      program_(program) {
  SetCaption("11428");
  SetBorderStyle(ui::vbFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(1);
  // Room for the Close button under the caption and borders.
  Move(0, 0, 6510, 4335);
  m_tabstrip.Move(240, 240, 6015, 2895);
  m_grid.Move(360, 615, 5775, 2400);
  m_btnClose.Move(5160, 3360, 1095, 375);
  m_btnClose.SetCaption("11424");
  // Esc closes the window the same way as the button, including the redisplay of the calling
  // panel.
  m_btnClose.SetCancel(true);
  m_combo.Move(600, 1800, 1095, 345);
  m_textbox.Move(1800, 1800, 975, 345);
  m_textbox.SetBorderStyle(0);
  m_textboxU.Move(3000, 1800, 975, 345);
  m_editcombo.Move(3000, 2280, 735, 345);
  m_ColorBtn.Move(2520, 2280, 375, 255);
  m_ColorBtn.SetStyle(1);
  m_ColorBtn.SetBackColor(0x0000FF);
  m_ColorBtn.SetToolTipText("11803");
  m_extBtn.Move(2040, 2280, 375, 255);
  m_extBtn.SetStyle(1);
  m_brwBtn.Move(1080, 2280, 375, 255);
  m_brwBtn.SetCaption("brw");
  m_edtBtn.Move(1560, 2280, 375, 255);
  m_edtBtn.SetCaption("edt");
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{&m_btnClose, &m_combo, &m_textbox, &m_editcombo,
                                           &m_ColorBtn, &m_extBtn, &m_brwBtn, &m_edtBtn}) {
    control->Font().name = "Arial";
    control->Font().size = 9;
  }
  // The cell editors show only over the cell being edited.
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{&m_combo, &m_textbox, &m_textboxU, &m_editcombo,
                                           &m_ColorBtn, &m_extBtn, &m_brwBtn, &m_edtBtn})
    control->SetVisible(false);

  // Connected at the end, so the sizing above runs without reaching Form_Resize.
  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { Form_Resize(); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  m_btnClose.OnClick = [this] { m_btnClose_Click(); };
}

frmVXPole::~frmVXPole() = default;

// Only stores its arguments; nothing is shown or checked here. The calling panel comes as a plain
// pointer, so it has to stay alive until the window is unloaded. It may be null, in which case
// nothing is redisplayed.
void frmVXPole::Init(com::ComPtr<IVxElementType> grType, const std::string& fMdlName,
                     IInformation* fromInfo) {
  grType_ = std::move(grType);
  mdlName_ = fMdlName;
  fromInfo_ = fromInfo;
}

void frmVXPole::Form_Load() {
  const com::ComPtr<IStringService> strings = StringService();
  com::ThrowIfFailed(strings->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
  com::ThrowIfFailed(strings->LoadResStrings(this, VARIANT_FALSE));
  PlexisUtil::SetHelpContextIdOnForm(*this, kHelpContextId);

  m_combo.SetVisible(false);
  m_textbox.SetVisible(false);
  m_ColorBtn.SetVisible(false);
  m_grid.SetColAlignment(0, kPoleColumnAlignment);
  m_grid.SetColAlignment(1, kPoleColumnAlignment);

  // The manager works on the form's own controls through plain pointers, so the form must outlive
  // its use of them.
  m_cm = std::make_shared<ControlManager>();
  m_cm->SetCmbList(&m_combo);
  m_cm->SetTxtAscii(&m_textbox);
  m_cm->SetPicColor(&m_ColorBtn);
  m_cm->SetBtnExt(&m_extBtn);
  m_cm->SetBtnEdt(&m_edtBtn);
  m_cm->SetBtnBrw(&m_brwBtn);
  m_cm->SetCmbEdit(&m_editcombo);
  m_cm->SetTxtUnicode(&m_textboxU);
  m_cm->SetGrid(&m_grid);
  m_cm->SetTabStrip(&m_tabstrip);
  m_cm->SetVxVxo(program_.g_oVXO);
  m_cm->SetVxProject(program_.g_oProject);
  m_cm->SetCurrentForm(this);

  panel_ = std::make_shared<InfoPole>();
  // The manager knows its controls and its panel before Init runs, as Init receives the form that
  // carries them.
  m_cm->SetInfo(panel_);
  panel_->Init(*this, grType_, mdlName_);
}

void frmVXPole::Form_Resize() {
  // A minimized window has no useful width to share out, so the columns keep theirs. At a grid
  // width of 6000 they get 2700 and 3300.
  if (WindowState() == ui::vbMinimized) return;
  const double width = m_grid.Width();
  m_grid.SetColWidth(0, PoleTwips(width * 0.45));
  m_grid.SetColWidth(1, PoleTwips(width * 0.55));
}

// The argument is ignored, and it is the calling panel that is drawn again, not this window's
// grid.
void frmVXPole::Refresh(const std::string&) {
  if (fromInfo_) fromInfo_->Display();
}

void frmVXPole::m_btnClose_Click() {
  // Must come before Unload: Form_Unload clears fromInfo_, and after that the caller could no
  // longer be redisplayed.
  if (fromInfo_) fromInfo_->Display();
  Unload();
}

// The model name is plain text and stays; the next Init overwrites it.
void frmVXPole::Form_Unload() {
  grType_ = nullptr;
  fromInfo_ = nullptr;
  panel_.reset();
  m_cm.reset();
}

}  // namespace designer
