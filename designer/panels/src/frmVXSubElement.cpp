/*
 * Runs the resizable window that edits the effects of one sub symbol, with a symbol preview below
 * the grid. The owner object, the symbol name and forW_ have to be set before loading, since
 * Form_Load passes them to a new InfoSubElement panel once the preview and the ControlManager are
 * ready. Form_Resize keeps the layout and some open cell editors in step with the window.
 * Form_Unload is where the calling panel saves and redisplays, after which the placement is stored
 * and the references are dropped.
 */
#include "panels/frmVXSubElement.h"

#include <initializer_list>
#include <utility>

#include "EffectWindowLayout.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/IStringService.h"
#include "foundation/IVxObjApp.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "foundation/WindowPlacement.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "grid/PlexisUtil.h"
#include "panels/InfoSubElement.h"
#include "schematic/Classes.h"
#include "ui/Constants.h"
#include "ui/EventDispatch.h"

namespace designer {
namespace {

// Left and centred vertically.
constexpr int16_t kSubElementColumnAlignment = 1;

// Column 0 takes two fifths of the grid, column 1 three.
void SpreadSubElementColumns(ui::HFlexGrid& grid) {
  // Held as a double so that the division keeps its fraction: a width of 5001 gives 2000.4 and
  // 3000.6 before the conversion to whole twips.
  const double width = grid.Width();
  grid.SetColWidth(0, com::ToInt32(com::Variant(width * 2 / 5)));
  grid.SetColWidth(1, com::ToInt32(com::Variant(width * 3 / 5)));
}

}  // namespace

frmVXSubElement::frmVXSubElement(Start::ProgramState& program)
    : ui::Form("frmVXSubElement"),
      m_tabstrip(*this, "m_tabstrip"),
      m_Grid(*this, "m_Grid"),
      m_framePreview(*this, "m_framePreview", "11425"),
      m_preview(m_framePreview, "m_preview"),
      m_btnOK(*this, "m_btnOK"),
      m_TextBox(*this, "m_TextBox"),
      m_TextBoxU(*this, "m_TextBoxU"),
      m_combo(*this, "m_combo", ui::vbComboDropDown),
      m_EditCombo(*this, "m_EditCombo", ui::vbComboDropDown),
      m_extbtn(*this, "m_extbtn"),
      m_edtBtn(*this, "m_edtBtn"),
      m_brwBtn(*this, "m_brwBtn"),
      m_ColorBtn(*this, "m_ColorBtn"),
      program_(program) {
  SetCaption("11429");
  SetBorderStyle(ui::vbSizable);
  SetMinButton(false);
  SetShowInTaskbar(false);
  Font().name = "Arial";
  Font().size = 9;
  Move(0, 0, 6390, 6960);
  m_tabstrip.Move(240, 120, 5895, 3255);
  m_framePreview.Move(240, 3600, 3375, 3135);
  m_preview.Move(120, 240, 3135, 2775);
  // Takes no input, as the picture only provides the window that the preview draws in.
  m_preview.SetEnabled(false);
  m_btnOK.SetCaption("11599");
  // Only the size counts here; Form_Resize gives the button its place.
  m_btnOK.Move(0, 0, 975, 375);
  m_btnOK.SetCancel(true);
  for (ui::Control* box :
       std::initializer_list<ui::Control*>{&m_TextBox, &m_TextBoxU, &m_combo, &m_EditCombo}) {
    // Parked in the corner and hidden; the manager moves an editor to its cell when needed.
    box->Move(0, 0, 975, 345);
    box->SetVisible(false);
  }
  m_TextBox.SetBorderStyle(0);
  for (ui::CommandButton* button : {&m_extbtn, &m_edtBtn, &m_brwBtn, &m_ColorBtn}) {
    button->Move(0, 0, 375, 255);
    button->SetStyle(1);
    button->SetVisible(false);
  }
  // Comes after the form's font is set, because each control receives a copy of that setting.
  for (ui::Control* control : Controls()) control->SetFont(Font());

  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { Form_Resize(); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
}

frmVXSubElement::~frmVXSubElement() = default;

void frmVXSubElement::Form_Load() {
  const com::ComPtr<IStringService> strings = StringService();
  com::ThrowIfFailed(strings->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
  com::ThrowIfFailed(strings->LoadResStrings(this, VARIANT_FALSE));
  PlexisUtil::SetHelpContextIdOnForm(*this, kHelpContextId);

  panel_ = std::make_shared<InfoSubElement>();
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxSymbolPreview, &preview_));
  // Binding needs the picture's window handle, so the preview is made at load and not in the
  // constructor.
  com::ThrowIfFailed(preview_->BindToWindow(m_preview.hWnd()));

  // The column count goes first, since the widths and alignments below address column 1.
  m_Grid.SetCols(2);
  SpreadSubElementColumns(m_Grid);
  m_Grid.SetColAlignment(0, kSubElementColumnAlignment);
  m_Grid.SetColAlignment(1, kSubElementColumnAlignment);

  m_cm = std::make_shared<ControlManager>();
  m_cm->SetTabStrip(&m_tabstrip);
  m_cm->SetBtnBrw(&m_brwBtn);
  m_cm->SetBtnEdt(&m_edtBtn);
  m_cm->SetBtnExt(&m_extbtn);
  m_cm->SetTxtAscii(&m_TextBox);
  m_cm->SetTxtUnicode(&m_TextBoxU);
  m_cm->SetGrid(&m_Grid);
  m_cm->SetCmbList(&m_combo);
  m_cm->SetCurrentForm(this);
  m_cm->SetVxVxo(program_.g_oVXO);
  m_cm->SetCmbEdit(&m_EditCombo);
  m_cm->SetVxProject(program_.g_oProject);
  m_cm->SetPicColor(&m_ColorBtn);
  m_cm->SetFrame(&m_framePreview);
  m_cm->SetPicturePreview(&m_preview);
  m_cm->SetVxPreview(preview_);

  // Needs the controls wired above, and clears what they show before the new panel fills them.
  m_cm->HideInformation();
  m_cm->SetInfo(panel_);
  panel_->Init(*this, objet_, symbName_, forW_);

  // With no registry the window stays as the constructor placed it.
  if (!program_.g_oRegistry) return;
  WindowPlacement::RestorePlacement(*program_.g_oRegistry, *this, kPositionValue, kStateValue,
                                    [this] { Form_Resize(); });
}

void frmVXSubElement::Form_Resize() {
  if (WindowState() == ui::vbMinimized) return;
  // When this answers true, nothing is laid out in this pass.
  if (panels::GrowToEffectWindowMinimum(*this)) return;
  panels::LayOutTabsOverPreview(*this, ScaleHeight(), m_tabstrip, m_Grid, m_framePreview);
  // The layout above may have changed the grid's width, so the columns are shared out afterwards.
  SpreadSubElementColumns(m_Grid);
  // Lines the button up with the bottom of the preview frame, 120 from the right edge. A frame at
  // 3600 that is 3135 high ends at 6735, so a button 375 high goes to 6360.
  m_btnOK.Move(ScaleWidth() - m_btnOK.Width() - 120,
               m_framePreview.Top() + m_framePreview.Height() - m_btnOK.Height());
  // A resize can arrive before Form_Load has made the manager or after Form_Unload has dropped it.
  if (!m_cm) return;
  if (m_combo.Visible()) m_cm->MoveCmbList();
  if (m_TextBox.Visible()) m_cm->MoveTxtAscii();
  if (m_ColorBtn.Visible()) m_cm->MoveBtnClr();
}

// Saves nothing itself. The saving is part of Form_Unload, so closing the window by other means
// has the same effect as OK, and there is no way here to discard the changes.
void frmVXSubElement::m_btnOK_Click() {
  Unload();
}

void frmVXSubElement::Form_Unload() {
  if (curInfo_) {
    // An event of its own: the toolkit reports the calling panel's failure and the unload goes
    // on, so that the window still stores its placement and lets go.
    ui::DispatchChain callerChain;
    ui::Dispatch([this] {
      // Save goes before Display so that the calling panel draws what it has just stored. If Save
      // fails, Display is skipped, but the steps after the dispatch still run.
      curInfo_->Save();
      curInfo_->Display();
    });
  }
  if (program_.g_oRegistry)
    WindowPlacement::StorePlacement(*program_.g_oRegistry, *this, kPositionValue, kStateValue);
  // Has to stay below the dispatch, which still uses curInfo_ while this window's panel and
  // manager exist.
  preview_ = nullptr;
  panel_.reset();
  objet_ = nullptr;
  curInfo_ = nullptr;
  m_cm.reset();
}

}  // namespace designer
