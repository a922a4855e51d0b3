// CRepresentationPanel: the rule combo, class attributes and rule panel of a selection.
#include "rendula/RepresentationPanel.h"

#include "PixelPlacement.h"
#include "RendulaApp.h"
#include "RepresentationWalk.h"
#include "display/ClassIds.h"
#include "display/EditorInterfaces.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"
#include "win/Shell.h"
#include "win/StringTable.h"

namespace representation {
namespace {

// Drives a panel of child controls whose visibility and contents follow a RuleEditContext.
// OnCreate makes the controls, Init attaches the context and then shows, places and fills them,
// and later clicks and selection changes arrive through DefaultMessage and go back to the context.
// ShowHideComponents has to run before MoveComponents, because the layout leaves room for the
// erase button only while that button is visible. The attribute list and the rule panel work on
// the same context pointer, and the handlers that need it do nothing while it is null.
constexpr const char* kPanelHelpFile = "ovra_csEditor.hlp";
constexpr win::UINT kNoCommonPropertiesText = 7102;
constexpr win::UINT kFreeRepresentationExplanation = 7103;
constexpr win::UINT kEditFreeRepresentationText = 7104;
constexpr win::UINT kRepresentationRuleText = 7105;
constexpr win::UINT kEraseShapeOverrideText = 7106;
constexpr win::UINT kNoCommonClassText = 7107;
// One id shared by all the labels here, since no code in the panel tells them apart by id.
constexpr int kPanelStaticId = 0xFFFF;
// Pixels added to the combo's height for its list: the window height of a drop-down combo includes
// the opened list.
constexpr int kComboListRoom = 256;
constexpr int kClassListHeight = 30;
constexpr int kPanelGap = 4;
constexpr int kEditButtonHeight = 28;
constexpr int kParentBand = 28;

std::string PanelText(win::UINT id) {
  return win::LoadString(RendulaApp().ResourceInstance(), id);
}

std::unique_ptr<ui::Label> CentredLabel(ui::Control& panel, const char* name, win::UINT text) {
  auto label = std::make_unique<ui::Label>(panel, name, PanelText(text));
  label->SetControlId(kPanelStaticId);
  label->SetAlignment(ui::vbCenter);
  return label;
}

std::unique_ptr<ui::CommandButton> PanelButton(ui::Control& panel, const char* name, int id,
                                               win::UINT text) {
  auto button = std::make_unique<ui::CommandButton>(panel, name);
  button->SetControlId(id);
  button->SetCaption(PanelText(text));
  return button;
}

}  // namespace

// The attribute list and the rule panel exist from construction on, so SetUnits and SetFont use
// them without a null test; the other children are null until OnCreate. The unnamed bool is
// ignored.
CRepresentationPanel::CRepresentationPanel(ui::Control& container, std::string name, bool,
                                           win::COLORREF frameColour)
    : ui::UserControl(container, std::move(name)),
      classAttributesList_(
          std::make_unique<CAttributesListBox>(*this, "classAttributesList", true, frameColour)),
      rulePanel_(std::make_unique<CRulePanel>(*this, "Symbol", true, frameColour)) {
  classAttributesList_->SetCanModifyStructure(false);
  classAttributesList_->SetDisplayClassAttributes(true);
  // Structure editing starts switched off; Init turns it on when the selection allows it.
  rulePanel_->SetCanModifyStructure(false);
  rulePanel_->SetView(CRulePanel::kValuesWithoutButtons);
  rulePanel_->SetReadOnly(false);
}

// The brush is made on the first background erase, so it is still null if the panel was never
// painted.
CRepresentationPanel::~CRepresentationPanel() {
  if (backgroundBrush_) win::DeleteObject(backgroundBrush_);
}

// Takes pixels as edges, while the placement wants a size: {10, 20, 210, 120} becomes 200 by 100
// at (10, 20). OnCreate is called directly, so the children exist on return.
void CRepresentationPanel::Create(win::DWORD style, const win::RECT& rect, int id) {
  SetWindowStyle(style);
  SetControlId(id);
  PlaceInPixels(*this, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  OnCreate();
}

int CRepresentationPanel::OnCreate() {
  ruleLabel_ = std::make_unique<ui::Label>(*this, "ruleLabel", PanelText(kRepresentationRuleText));
  ruleLabel_->SetControlId(kPanelStaticId);
  ruleCombo_ = std::make_unique<CSymbolizationsCombo>(*this, "ruleCombo");
  ruleCombo_->SetControlId(kRuleComboId);
  ruleCombo_->SetWindowStyle(win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED | win::WS_VSCROLL);
  eraseShapeOverrideButton_ =
      PanelButton(*this, "eraseShapeOverride", kEraseShapeOverrideId, kEraseShapeOverrideText);
  // An empty rectangle is enough here, as MoveComponents gives the control its place later.
  classAttributesList_->Create(win::WS_CHILD, {0, 0, 0, 0}, kClassAttributesId);
  noCommonPropertiesLabel_ = CentredLabel(*this, "noCommonProperties", kNoCommonPropertiesText);
  rulePanel_->Create(win::WS_CHILD, {0, 0, 0, 0}, kRulePanelId);
  // Two labels with the same text: the first takes the place of the class attribute list, the
  // second that of the combo, when the selection mixes classes.
  noCommonClassLabel1_ = CentredLabel(*this, "noCommonClass1", kNoCommonClassText);
  noCommonClassLabel2_ = CentredLabel(*this, "noCommonClass2", kNoCommonClassText);
  freeRepresentationText_ =
      CentredLabel(*this, "freeRepresentationText", kFreeRepresentationExplanation);
  editFreeRepresentationButton_ = PanelButton(
      *this, "editFreeRepresentation", kEditFreeRepresentationId, kEditFreeRepresentationText);
  return 0;
}

// Before OnCreate, or with a null context, only the pointer is stored and nothing is shown or
// filled.
void CRepresentationPanel::Init(RuleEditContext* context) {
  context_ = context;
  if (!ruleCombo_ || !context_) return;
  ShowHideComponents();
  MoveComponents(false);
  classAttributesList_->Init(context_);
  // The structure may change only if the whole selection shares rule id -1. Ids -1 and -1 allow
  // it, 5 and 5 do not, and -1 and 5 make the query fail. An empty selection leaves -2, which does
  // not pass either.
  LONG ruleId = -2;
  rulePanel_->SetCanModifyStructure(context_->AllSelectedRepsHaveSameRule(&ruleId) && ruleId == -1);
  rulePanel_->Init(context_);
  if (Container()) {
    // The strip of the container to repaint, in pixels: with the panel's bottom at 300 it runs
    // from 272 to 300, and it reaches 4 pixels past the right edge.
    win::RECT band{PixelsOfTwipsX(Left()), PixelsOfTwipsY(Top() + Height()) - kParentBand,
                   PixelsOfTwipsX(Left() + Width()) + 4, PixelsOfTwipsY(Top() + Height())};
    ui::InvalidateRect(Container()->hWnd(), &band, true);
  }
}

void CRepresentationPanel::SetUnits(LONG units) {
  classAttributesList_->SetUnits(units);
  rulePanel_->AttributesList().SetUnits(units);
}

void CRepresentationPanel::SetFont(const ui::StdFont& font, bool redraw) {
  for (ui::Control* child : std::initializer_list<ui::Control*>{
           ruleLabel_.get(), ruleCombo_.get(), eraseShapeOverrideButton_.get(),
           noCommonPropertiesLabel_.get(), noCommonClassLabel1_.get(), noCommonClassLabel2_.get(),
           freeRepresentationText_.get(), editFreeRepresentationButton_.get()})
    if (child) child->SetFont(font);
  classAttributesList_->SetFont(font, redraw);
  rulePanel_->SetFont(font, redraw);
  ui::Control::SetFont(font);
  // Measured after the base class has taken the font, so the row height belongs to the new font.
  // MoveComponents derives its rows from it.
  rowHeight_ = PixelsOfTwipsY(TextHeight("ABC")) - 2;
}

// Chooses between controls that share a place: combo or label, attribute list or label, rule panel
// or message. It then refills the combo from the first selected representation.
void CRepresentationPanel::ShowHideComponents() {
  if (!ruleCombo_ || !context_) return;
  ui::Control* const all[] = {ruleLabel_.get(),
                              ruleCombo_.get(),
                              eraseShapeOverrideButton_.get(),
                              classAttributesList_.get(),
                              noCommonPropertiesLabel_.get(),
                              rulePanel_.get(),
                              noCommonClassLabel1_.get(),
                              noCommonClassLabel2_.get(),
                              freeRepresentationText_.get(),
                              editFreeRepresentationButton_.get()};
  const LONG count = context_->GetSelectedCount();
  if (count == 0) {
    for (ui::Control* control : all) control->SetVisible(false);
    return;
  }
  LONG ruleId = -2;
  const bool sameRule = context_->AllSelectedRepsHaveSameRule(&ruleId);
  // Differing rules are passed as -2, which is looked up among the class's rules; a shared -1 is
  // accepted without a lookup.
  const bool validRule = context_->IsValidRule(sameRule ? ruleId : -2);
  const bool shapeOverride = context_->SelectedRepsHaveShapeOverride();
  const bool sameClass = context_->AllSelectedRepsHaveSameClass();
  ruleLabel_->SetVisible(true);
  eraseShapeOverrideButton_->SetVisible(shapeOverride);
  if (count == 1) {
    // Null asks for the kind alone. A free graphic without a rule gets the explanation and the
    // edit button in place of the rule panel; kNoRule shows neither.
    const RuleEditContext::RuleKind kind = context_->GetRule(nullptr);
    ruleCombo_->SetVisible(true);
    classAttributesList_->SetVisible(true);
    noCommonPropertiesLabel_->SetVisible(false);
    rulePanel_->SetVisible(kind == RuleEditContext::kRule ||
                           kind == RuleEditContext::kFreeGraphicsRule);
    freeRepresentationText_->SetVisible(kind == RuleEditContext::kFreeGraphicsNoRule);
    editFreeRepresentationButton_->SetVisible(kind == RuleEditContext::kFreeGraphicsNoRule);
    noCommonClassLabel1_->SetVisible(false);
    noCommonClassLabel2_->SetVisible(false);
  } else {
    // With several representations the combo and the class attributes make sense only for a common
    // class; otherwise the two labels stand in for them.
    ruleCombo_->SetVisible(sameClass);
    classAttributesList_->SetVisible(sameClass);
    noCommonPropertiesLabel_->SetVisible(!validRule);
    rulePanel_->SetVisible(validRule);
    noCommonClassLabel1_->SetVisible(!sameClass);
    noCommonClassLabel2_->SetVisible(!sameClass);
    freeRepresentationText_->SetVisible(false);
    editFreeRepresentationButton_->SetVisible(false);
  }
  com::ComPtr<IRepresentation> first;
  context_->GetFirstSelectedRep(first.ReleaseAndGetAddressOf());
  // Guards the refill: a selection change reported meanwhile would reach OnSelchangeSymbolCombo
  // and write a rule id back to the selection.
  fillingCombo_ = true;
  ruleCombo_->Init(first.Get());
  // The combo was filled from the first representation, whose rule must not appear as that of all
  // when the rules differ.
  if (!sameRule) ruleCombo_->SetListIndex(-1);
  fillingCombo_ = false;
}

// Stacks the controls from the top, in pixels. With a row height of 16 and a combo of 21, the
// combo sits at 18 and y becomes 39. A visible erase button goes to 43 and moves y to 65, so the
// attribute list starts at 69 and the rule panel at 103. Without the button these are 43 and 77.
void CRepresentationPanel::MoveComponents(bool) {
  if (!context_ || !ruleCombo_) return;
  const int width = PixelsOfTwipsX(Width());
  const int height = PixelsOfTwipsY(Height());
  const int h = rowHeight_;
  PlaceInPixels(*ruleLabel_, 0, 0, width, h);
  const int comboHeight = PixelsOfTwipsY(ruleCombo_->Height());
  PlaceInPixels(*ruleCombo_, 0, h + 2, width, comboHeight + kComboListRoom);
  PlaceInPixels(*noCommonClassLabel2_, 0, h + 2, width, comboHeight);
  int y = h + 2 + comboHeight;
  if (eraseShapeOverrideButton_->Visible()) {
    PlaceInPixels(*eraseShapeOverrideButton_, 8, y + kPanelGap, width - 16, h + 6);
    y += kPanelGap + h + 6;
  }
  PlaceInPixels(*classAttributesList_, 0, y + kPanelGap, width, kClassListHeight);
  PlaceInPixels(*noCommonClassLabel1_, 0, y + kPanelGap, width, kClassListHeight);
  const int panelTop = y + kPanelGap + kClassListHeight + kPanelGap;
  PlaceInPixels(*rulePanel_, 0, panelTop, width, height - panelTop);
  PlaceInPixels(*noCommonPropertiesLabel_, 0, panelTop, width, height - panelTop);
  // Overlaps the rule panel's area, which works because ShowHideComponents does not show both at
  // once. The explanation follows below, at 135 if the panel area starts at 103.
  PlaceInPixels(*editFreeRepresentationButton_, 0, panelTop, width, kEditButtonHeight);
  const int textTop = panelTop + kEditButtonHeight + kPanelGap;
  PlaceInPixels(*freeRepresentationText_, 0, textTop, width, height - textTop);
  ui::InvalidateRect(hWnd(), nullptr, true);
}

// The message's sizes are not used; MoveComponents reads the control's own width and height.
void CRepresentationPanel::OnSize(win::UINT, int, int) {
  MoveComponents(true);
}

bool CRepresentationPanel::OnEraseBkgnd(win::HDC dc) {
  if (!backgroundBrush_)
    backgroundBrush_ = win::CreateSolidBrush(win::GetSysColor(win::COLOR_BTNFACE));
  win::FillRect(dc, ui::GetClientRect(hWnd()), backgroundBrush_);
  // True tells Windows that the background is done, so it does not erase it again.
  return true;
}

void CRepresentationPanel::OnSelchangeSymbolCombo() {
  if (context_ && !fillingCombo_) context_->PutRuleId(ruleCombo_->GetSelectedSymbolId());
}

// Without an override the button disappears, so visibility is worked out anew first and the
// controls below then close the gap.
void CRepresentationPanel::OnClickEraseShapeOverride() {
  if (!context_) return;
  context_->RemoveOverride(nullptr, nullptr);
  ShowHideComponents();
  MoveComponents(false);
}

void CRepresentationPanel::OnEditFreeRepBtn() {
  com::ComPtr<IApplication> application;
  if (!context_) return;
  context_->GetApplication(application.ReleaseAndGetAddressOf());
  // GetApplication succeeds even without an editor, so the pointer is what has to be tested.
  if (!application) return;
  const auto command = CreateRunning<ICommand>(display::kClsidFreeRepresentationCommand);
  if (!command) return;
  // The command receives the application before the click, which acts on it.
  command->OnCreate(application.Get());
  command->OnClick();
}

void CRepresentationPanel::OnHelp(const win::HELPINFO& info) {
  // An id of -1 names no control, so there is no topic to look up.
  if (info.iCtrlId == -1) return;
  win::WinHelp(kPanelHelpFile, win::HELP_CONTEXTPOPUP, static_cast<uint64_t>(info.iCtrlId));
}

void CRepresentationPanel::OnContextMenu(win::HWND window, win::POINT) {
  if (const ui::Control* control = ui::ControlFromHandle(window))
    win::WinHelp(kPanelHelpFile, win::HELP_CONTEXTMENU,
                 static_cast<uint64_t>(control->ControlId()));
}

win::LRESULT CRepresentationPanel::DefaultMessage(win::UINT message, win::WPARAM wParam,
                                                  win::LPARAM lParam) {
  switch (message) {
    case RuleModifiedMessage:
      // Passed on to the rule panel's window, and afterwards still to the base class.
      if (rulePanel_) ui::SendMessage(rulePanel_->hWnd(), message, wParam, lParam);
      break;
    case win::WM_SIZE:
      OnSize(static_cast<win::UINT>(wParam), win::LOWORD(static_cast<uintptr_t>(lParam)),
             win::HIWORD(static_cast<uintptr_t>(lParam)));
      return 0;
    case win::WM_HELP:
      if (const auto* info = reinterpret_cast<const win::HELPINFO*>(lParam)) OnHelp(*info);
      return 1;
    case win::WM_COMMAND: {
      // The low word holds the control id and the high word the notification. For id 5, a button
      // click (0) arrives as 0x00000005 and a combo selection change (1) as 0x00010005. Commands
      // not matched here fall through to the base class.
      const int id = win::LOWORD(static_cast<uintptr_t>(wParam));
      const win::WORD code = win::HIWORD(static_cast<uintptr_t>(wParam));
      if (id == kRuleComboId && code == win::CBN_SELCHANGE) {
        OnSelchangeSymbolCombo();
        return 0;
      }
      if (id == kEraseShapeOverrideId && code == win::BN_CLICKED) {
        OnClickEraseShapeOverride();
        return 0;
      }
      if (id == kEditFreeRepresentationId && code == win::BN_CLICKED) {
        OnEditFreeRepBtn();
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return ui::UserControl::DefaultMessage(message, wParam, lParam);
}

}  // namespace representation
