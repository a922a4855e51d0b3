/*
 * Runs the window that edits the effects of a discrete or bounded property filter beside a symbol
 * preview. Form_Load needs the property set beforehand: its kind decides which panel is made, and
 * a ControlManager is then wired to the form's controls and the program's project before the panel
 * starts. Clicks on Add and Delete go on to that panel, and Form_Resize keeps the layout and any
 * open cell editor in step with the window. Form_Unload redisplays the previous panel and drops
 * the references that the window held.
 */
#include "panels/frmVXFilterEffect.h"

#include <initializer_list>
#include <utility>

#include "EffectWindowLayout.h"
#include "PanelCalls.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "foundation/IStringService.h"
#include "foundation/IVxObjApp.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"
#include "foundation/StatusBarRoom.h"
#include "foundation/StringService.h"
#include "foundation/WindowPlacement.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "grid/PlexisUtil.h"
#include "panels/InfoBoundedFilter.h"
#include "panels/InfoDiscreteFilter.h"
#include "schematic/Classes.h"
#include "ui/Constants.h"
#include "ui/EventDispatch.h"

namespace designer {
namespace {

// Left and centred vertically.
constexpr int16_t kFilterEffectColumnAlignment = 1;

// Widths are worked out in double and become whole twips only here, so fractions are not lost
// halfway through a calculation.
int32_t FilterEffectTwips(double value) {
  return com::ToInt32(com::Variant(value));
}

}  // namespace

frmVXFilterEffect::frmVXFilterEffect(Start::ProgramState& program)
    : ui::Form("frmVXFilterEffect"),
      m_TabStrip(*this, "m_TabStrip"),
      m_FilterEffectGrid(*this, "m_FilterEffectGrid"),
      m_framePreview(*this, "m_framePreview", "11425"),
      m_preview(m_framePreview, "m_preview"),
      m_btnAdd(*this, "m_btnAdd"),
      m_btnDelete(*this, "m_btnDelete"),
      m_btnClose(*this, "m_btnClose"),
      m_Combo(*this, "m_Combo", ui::vbComboDropDownList),
      m_editcombo(*this, "m_editcombo", ui::vbComboDropDown),
      m_TextBox(*this, "m_TextBox"),
      m_TextBoxU(*this, "m_TextBoxU"),
      m_infExtensionBtn(*this, "m_infExtensionBtn"),
      m_infBrowserBtn(*this, "m_infBrowserBtn"),
      m_infEditorBtn(*this, "m_infEditorBtn"),
      m_infColorBtn(*this, "m_infColorBtn"),
      StatusBar1(*this, "StatusBar1"),
      program_(program) {
  SetCaption("11426");
  SetBorderStyle(ui::vbSizable);
  SetMinButton(false);
  SetShowInTaskbar(false);
  Font().name = "Arial";
  Font().size = 9;
  Move(0, 0, 6750, 6255);
  m_TabStrip.Move(240, 240, 6255, 3015);
  m_FilterEffectGrid.Move(360, 600, 6015, 2535);
  m_framePreview.Move(240, 3360, 2895, 2655);
  m_preview.Move(120, 240, 2655, 2295);
  // The picture takes no input; it only lends its window to the symbol preview bound in Form_Load.
  m_preview.SetEnabled(false);
  m_btnAdd.Move(4200, 4680, 2295, 375);
  m_btnAdd.SetCaption("11502");
  m_btnDelete.Move(4200, 5160, 2295, 375);
  m_btnDelete.SetCaption("11503");
  m_btnClose.Move(4200, 5640, 2295, 375);
  m_btnClose.SetCaption("11424");
  // Makes Esc act like a click on Close.
  m_btnClose.SetCancel(true);
  m_TextBox.SetBorderStyle(0);
  const struct {
    ui::CommandButton* button;
    const char* toolTip;
  } graphical[] = {{&m_infExtensionBtn, "11800"},
                   {&m_infBrowserBtn, "11801"},
                   {&m_infEditorBtn, "11802"},
                   {&m_infColorBtn, "11803"}};
  for (const auto& g : graphical) {
    g.button->Move(0, 0, 375, 255);
    g.button->SetStyle(1);
    g.button->SetToolTipText(g.toolTip);
  }
  m_infColorBtn.SetBackColor(0x0000FF);
  StatusBar1.SetAlign(ui::vbAlignBottom);
  // Has to follow the form's font settings and the control setup above, as it copies the form's
  // font to each control.
  for (ui::Control* control : Controls()) control->SetFont(Font());

  // The handlers are connected last, so the Move calls above find no resize handler yet.
  OnLoad = [this] { Form_Load(); };
  OnResize = [this] { Form_Resize(); };
  OnUnload = [this](int16_t&) { Form_Unload(); };
  m_btnAdd.OnClick = [this] { m_btnAdd_Click(); };
  m_btnDelete.OnClick = [this] { m_btnDelete_Click(); };
  m_btnClose.OnClick = [this] { Unload(); };
}

frmVXFilterEffect::~frmVXFilterEffect() = default;

void frmVXFilterEffect::Form_Load() {
  const com::ComPtr<IStringService> strings = StringService();
  com::ThrowIfFailed(strings->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
  com::ThrowIfFailed(strings->LoadResStrings(this, VARIANT_FALSE));
  PlexisUtil::SetHelpContextIdOnForm(*this, kHelpContextId);

  LONG kind = 0;
  com::ThrowIfFailed(panels::Present(propertyF_.Get()).Kind(&kind));
  std::shared_ptr<InfoDiscreteFilter> discrete;
  std::shared_ptr<InfoBoundedFilter> bounded;
  // The typed pointers are kept beside panel_ because the two Init calls below take different
  // filters. Any other kind leaves all three null, and then neither Init runs.
  if (kind == kVxDiscreteProperty) {
    panel_ = discrete = std::make_shared<InfoDiscreteFilter>();
  } else if (kind == kVxBoundedProperty) {
    panel_ = bounded = std::make_shared<InfoBoundedFilter>();
  }

  ui::HFlexGrid& grid = m_FilterEffectGrid;
  // Starting widths, for example at a grid width of 6000: two columns get 2400 and 3600, three get
  // 2400, 800 and 800 (1800 less 1000). Form_Resize uses other shares, which replace these as soon
  // as it lays out the grid.
  const double width = grid.Width();
  if (grid.Cols() == 2) {
    grid.SetColWidth(0, FilterEffectTwips(width * 2 / 5));
    grid.SetColWidth(1, FilterEffectTwips(width * 3 / 5));
  } else if (grid.Cols() == 3) {
    grid.SetColWidth(0, FilterEffectTwips(width * 2 / 5));
    grid.SetColWidth(1, FilterEffectTwips(width * 3 / 10 - 1000));
    grid.SetColWidth(2, FilterEffectTwips(width * 3 / 10 - 1000));
  }
  grid.SetColAlignment(0, kFilterEffectColumnAlignment);
  grid.SetColAlignment(1, kFilterEffectColumnAlignment);

  // The manager gets plain pointers to controls that the form owns, so it must not be used after
  // the form is gone; Form_Unload lets go of it.
  m_cm = std::make_shared<ControlManager>();
  m_cm->SetTabStrip(&m_TabStrip);
  m_cm->SetBtnBrw(&m_infBrowserBtn);
  m_cm->SetBtnEdt(&m_infEditorBtn);
  m_cm->SetBtnExt(&m_infExtensionBtn);
  m_cm->SetTxtAscii(&m_TextBox);
  m_cm->SetTxtUnicode(&m_TextBoxU);
  m_cm->SetGrid(&grid);
  m_cm->SetCmbList(&m_Combo);
  m_cm->SetCurrentForm(this);
  m_cm->SetVxVxo(program_.g_oVXO);
  m_cm->SetCmbEdit(&m_editcombo);
  m_cm->SetVxProject(program_.g_oProject);
  m_cm->SetPicColor(&m_infColorBtn);
  m_cm->SetFrame(&m_framePreview);
  m_cm->SetPicturePreview(&m_preview);

  for (ui::Control* hidden : std::initializer_list<ui::Control*>{
           &m_Combo, &m_TextBox, &m_TextBoxU, &m_infExtensionBtn, &m_infBrowserBtn, &m_infColorBtn})
    hidden->SetVisible(false);
  m_btnDelete.SetEnabled(false);

  // Created only when none is held. Binding needs the picture's window handle, and both steps must
  // be done before the manager receives the preview.
  if (!preview_) {
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxSymbolPreview, &preview_));
    com::ThrowIfFailed(preview_->BindToWindow(m_preview.hWnd()));
  }
  m_cm->SetVxPreview(preview_);

  // The panel is started only after the wiring, because Init is handed this form and with it the
  // manager and its controls.
  m_cm->SetInfo(panel_);
  if (discrete) discrete->Init(*this, discreteF_);
  if (bounded) bounded->Init(*this, boundedF_);

  // Without a registry the window keeps the size and place from the constructor. Otherwise
  // Form_Resize is passed along so that the layout can follow the restored placement.
  if (!program_.g_oRegistry) return;
  WindowPlacement::RestorePlacement(*program_.g_oRegistry, *this, kPositionValue, kStateValue,
                                    [this] { Form_Resize(); });
}

void frmVXFilterEffect::Form_Resize() {
  if (WindowState() == ui::vbMinimized) return;
  // A true answer ends this pass before any control is moved.
  if (panels::GrowToEffectWindowMinimum(*this)) return;
  panels::LayOutTabsOverPreview(*this, HeightAboveStatusBar(*this, StatusBar1), m_TabStrip,
                                m_FilterEffectGrid, m_framePreview);

  // The buttons are stacked upwards from the bottom edge of the preview frame, so the order
  // matters: each one reads the Top just given to the one below it. With a frame at 3360 and 2655
  // high, Close (375 high) lands at 5640, Delete at 5145 and Add at 4650, with 120 between them.
  const int32_t left = ScaleWidth() - m_btnClose.Width() - 120;
  m_btnClose.Move(left, m_framePreview.Top() + m_framePreview.Height() - m_btnClose.Height());
  m_btnDelete.Move(left, m_btnClose.Top() - m_btnDelete.Height() - 120);
  m_btnAdd.Move(left, m_btnDelete.Top() - m_btnAdd.Height() - 120);

  ui::HFlexGrid& grid = m_FilterEffectGrid;
  const double width = grid.Width();
  // Runs after the layout, which may have changed the grid's width. One column leaves 72 twips
  // free, and three leave 24 each, the same 72 in all: a width of 6000 gives three columns of
  // 1976. Other column counts keep their widths.
  switch (grid.Cols()) {
    case 1:
      grid.SetColWidth(0, FilterEffectTwips(width - 72));
      break;
    case 2:
      grid.SetColWidth(0, FilterEffectTwips(width * 0.35));
      grid.SetColWidth(1, FilterEffectTwips(width * 0.65));
      break;
    case 3:
      for (int32_t col = 0; col < 3; ++col)
        grid.SetColWidth(col, FilterEffectTwips(width / 3 - 24));
      break;
    default:
      break;
  }

  // There is no manager before Form_Load makes it or after Form_Unload drops it, yet a resize can
  // come at either time.
  if (!m_cm) return;
  // An editor that is showing sits over a grid cell, so it is moved once the columns have their
  // new widths; hidden ones are left alone.
  if (m_Combo.Visible()) m_cm->MoveCmbList();
  if (m_TextBox.Visible()) m_cm->MoveTxtAscii();
  if (m_TextBoxU.Visible()) m_cm->MoveTxtUnicode();
  if (m_infEditorBtn.Visible()) m_cm->MoveBtnEdt();
  if (m_infExtensionBtn.Visible()) m_cm->MoveBtnExt();
  if (m_infBrowserBtn.Visible()) m_cm->MoveBtnBrw();
  if (m_infColorBtn.Visible()) m_cm->MoveBtnClr();
}

void frmVXFilterEffect::m_btnAdd_Click() {
  // The cast gives null both for a panel without the add and delete interface and for no panel at
  // all, and the click then does nothing.
  if (auto* lists = dynamic_cast<IInformationExt*>(panel_.get())) lists->ClickOnAdd();
}

void frmVXFilterEffect::m_btnDelete_Click() {
  auto* lists = dynamic_cast<IInformationExt*>(panel_.get());
  if (!lists) return;
  lists->ClickOnDelete();
  // Whatever the panel removed, or nothing.
  panels::Present(panels::Present(m_cm.get()).VxVxo().get()).SetModified(true);
}

void frmVXFilterEffect::Form_Unload() {
  // Stored first, before the panels get a chance to fail.
  if (program_.g_oRegistry)
    WindowPlacement::StorePlacement(*program_.g_oRegistry, *this, kPositionValue, kStateValue);
  {
    // An event of its own: the toolkit reports the panels' failures and the unload goes on, so
    // that the window still lets go.
    ui::DispatchChain panelsChain;
    ui::Dispatch([this] {
      // The panel lets go of its sub symbol before the previous panel draws itself again.
      if (panel_) panel_->EraseSubsymbol();
      if (m_PreviousInfo) m_PreviousInfo->Display();
    });
  }
  // Released here and not left to the destructor, so a closed form object that lives on holds no
  // schematic objects. The preview must end up null for the next Form_Load to create and bind a
  // new one.
  preview_ = nullptr;
  m_cm.reset();
  panel_.reset();
  propertyF_ = nullptr;
  boundedF_ = nullptr;
  discreteF_ = nullptr;
  m_PreviousInfo = nullptr;
}

}  // namespace designer
