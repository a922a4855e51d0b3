// CRulePanel: the tabs of a rule's parts, the list of the selected part and the layer toolbar.
#include "rendula/RulePanel.h"

#include "PixelPlacement.h"
#include "RendulaApp.h"
#include "RulePanelPictures.h"
#include "rendula/RendulaResources.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"
#include "win/Shell.h"
#include "win/StringTable.h"

namespace representation {
namespace {

constexpr const char* kRulePanelHelpFile = "ovra_csEditor.hlp";
constexpr win::UINT kNoGlobalEffectText = 1;
constexpr int kStaticId = 0xFFFF;
// TabImageOf and FillTabAndList turn these numbers into strings that must match the keys under
// which FillRuleTabImages adds the pictures.
constexpr int kGlobalEffectsTabImage = 6;
constexpr int kFillLayerTabImage = 0;
constexpr int kStrokeLayerTabImage = 1;
constexpr int kMarkerLayerTabImage = 2;
constexpr int kBottomMargin = 2;
// Half of this goes above the toolbar: the strip is the button height plus 6 pixels, and the
// toolbar starts 3 pixels into it.
constexpr int kToolbarStripExtra = 6;
constexpr int kListShift = 2;
// Taken off at the top and again at the bottom, so the label is 64 pixels shorter than the list
// area it lies on.
constexpr int kLabelInset = 32;
constexpr int kMinTabWidth = 26;

// The tab image of a symbol layer by its kind; none for another kind.
std::string TabImageOf(IBasicSymbol* layer) {
  const com::ComPtr<IBasicSymbol> held(layer);
  // The first interface the layer answers to decides, with marker tried before line and line
  // before fill.
  if (held.As<IBasicMarkerSymbol>()) return std::to_string(kMarkerLayerTabImage);
  if (held.As<IBasicLineSymbol>()) return std::to_string(kStrokeLayerTabImage);
  if (held.As<IBasicFillSymbol>()) return std::to_string(kFillLayerTabImage);
  return {};
}

}  // namespace

// The list exists from construction on, so font, units and read-only state can be set before
// OnCreate. The tabs, toolbar and label are made only in OnCreate, which is why other methods test
// them for null.
CRulePanel::CRulePanel(ui::Control& container, std::string name, bool reserveIconColumn,
                       win::COLORREF frameColour)
    : ui::UserControl(container, std::move(name)),
      attributesList_(std::make_unique<CAttributesListBox>(*this, "attributesList",
                                                           reserveIconColumn, frameColour)) {}

CRulePanel::~CRulePanel() = default;

// Style, id and size are in place before OnCreate builds the children inside the panel.
void CRulePanel::Create(win::DWORD style, const win::RECT& rect, int id) {
  SetWindowStyle(style);
  SetControlId(id);
  PlaceInPixels(*this, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  OnCreate();
}

int CRulePanel::OnCreate() {
  tabs_ = std::make_unique<ui::TabStrip>(*this, "tabs");
  tabs_->SetControlId(kTabsId);
  tabs_->SetWindowStyle(win::WS_CHILD | win::WS_VISIBLE | win::TCS_VERTICAL);
  tabs_->SetPadding(0, 6);
  tabs_->SetMinTabWidth(kMinTabWidth);
  tabs_->SetItemSize(6, 24);
  tabImages_ = std::make_unique<ui::ImageList>(*this, "tabImages");
  FillRuleTabImages(*tabImages_);
  tabs_->SetImageList(tabImages_.get());
  // The empty rectangle is provisional; MoveComponents places the list once the tab strip's client
  // area is known.
  attributesList_->Create(win::WS_CHILD | win::WS_VISIBLE, {0, 0, 0, 0}, kAttributesListId);

  toolbar_ = std::make_unique<CHelpToolBar>(*this, "toolbar");
  toolbar_->SetControlId(kToolbarId);
  // The buttons must be loaded before FillRuleToolbarImages, which walks them to decide which
  // pictures to add.
  toolbar_->LoadToolBar(RendulaApp().ResourceInstance(), kRuleToolbar);
  toolbarImages_ = std::make_unique<ui::ImageList>(*this, "toolbarImages");
  FillRuleToolbarImages(*toolbar_, *toolbarImages_);
  toolbar_->SetImageList(toolbarImages_.get());
  // Check and group styles together make the two display buttons exclude each other, like radio
  // buttons.
  for (const win::UINT command : {kCommandDisplayDefaultValues, kCommandDisplayFieldOverrides})
    if (ui::ToolbarButton* button = toolbar_->ButtonOfCommand(command))
      button->SetStyle(ui::tbrCheck | ui::tbrGroup);
  // Any view other than the field overrides presses the default values button, including the view
  // that hides both buttons.
  if (ui::ToolbarButton* pressed = toolbar_->ButtonOfCommand(
          view_ == kFieldOverrides ? kCommandDisplayFieldOverrides : kCommandDisplayDefaultValues))
    pressed->SetChecked(true);

  toolTips_ = std::make_unique<ui::ToolTip>(*this, "toolTips");
  for (const auto& button : toolbar_->Buttons()) {
    // Buttons with command id 0 get no tip. For the others the command id serves as tool id and as
    // the id of the tip's string.
    if (button->CommandId() == 0) continue;
    // The toolbar measures in twips while tool rectangles are in pixels, hence the conversions.
    const int32_t left = PixelsOfTwipsX(toolbar_->ButtonLeft(*button));
    const win::RECT rect{left, 0, left + PixelsOfTwipsX(toolbar_->ButtonWidth(*button)),
                         PixelsOfTwipsY(toolbar_->ButtonHeight())};
    toolTips_->AddTool(toolbar_->hWnd(), button->CommandId(), rect,
                       win::LoadString(RendulaApp().ResourceInstance(), button->CommandId()));
  }

  noGlobalEffectLabel_ = std::make_unique<ui::Label>(
      *this, "noGlobalEffectLabel",
      win::LoadString(RendulaApp().ResourceInstance(), kNoGlobalEffectText));
  noGlobalEffectLabel_->SetControlId(kStaticId);
  noGlobalEffectLabel_->SetAlignment(ui::vbCenter);
  noGlobalEffectLabel_->SetVisible(false);
  // Attached last, so that building the children cannot trigger a tab change.
  tabs_->OnClick = [this] { OnSelchangeTab(); };
  return 0;
}

// A null context is allowed: FillTabAndList then clears the tabs and returns before its own
// toolbar update, so UpdateToolBar is called here as well.
void CRulePanel::Init(RuleEditContext* context) {
  context_ = context;
  FillTabAndList(context_ ? context_->GetCurrentRulePart() : 0);
  UpdateToolBar();
}

// Only the list switches at once. The visibility of the display buttons follows at the next
// UpdateToolBar, and the pressed button is taken from view_ in OnCreate.
void CRulePanel::SetView(RulePanelView view) {
  view_ = view;
  if (view == kValues || view == kValuesWithoutButtons) attributesList_->SetDisplayFields(false);
  if (view == kFieldOverrides) attributesList_->SetDisplayFields(true);
}

// The list follows at once; the toolbar buttons take the new state at the next UpdateToolBar.
void CRulePanel::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  attributesList_->SetReadOnly(readOnly);
}

// The toolbar and the strip reserved for it follow at the next MoveComponents.
void CRulePanel::SetCanModifyStructure(bool canModify) {
  canModifyStructure_ = canModify;
  attributesList_->SetCanModifyStructure(canModify);
}

void CRulePanel::SetUnits(LONG units) {
  attributesList_->SetUnits(units);
}

void CRulePanel::SetFont(const ui::StdFont& font, bool redraw) {
  attributesList_->SetFont(font, redraw);
  if (noGlobalEffectLabel_) noGlobalEffectLabel_->SetFont(font);
  ui::Control::SetFont(font);
}

// Returns 1 and the screen rectangle of the last visible button. It returns 0 and leaves the
// rectangle untouched if the structure cannot be modified, the toolbar does not exist yet or no
// button is visible.
int CRulePanel::GetLastToolbarButtonRect(win::RECT* rect) const {
  if (!canModifyStructure_ || !toolbar_ || !rect) return 0;
  const auto& buttons = toolbar_->Buttons();
  // The collection counts from 1, and walking backwards makes the first visible button found the
  // last one shown.
  for (int32_t i = buttons.Count(); i >= 1; --i) {
    const ui::ToolbarButton& button = buttons.Item(i);
    if (!button.Visible()) continue;
    const int32_t left = PixelsOfTwipsX(toolbar_->ButtonLeft(button));
    *rect = {left, 0, left + PixelsOfTwipsX(toolbar_->ButtonWidth(button)),
             PixelsOfTwipsY(toolbar_->ButtonHeight())};
    // ClientToScreen converts single points, so the two corners are converted separately.
    win::POINT topLeft{rect->left, rect->top}, bottomRight{rect->right, rect->bottom};
    ui::ClientToScreen(toolbar_->hWnd(), &topLeft);
    ui::ClientToScreen(toolbar_->hWnd(), &bottomRight);
    *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    return 1;
  }
  return 0;
}

void CRulePanel::FillTabAndList(int part) {
  if (!tabs_) return;
  // Clearing and selecting tabs could otherwise call OnSelchangeTab in the middle of the rebuild
  // and overwrite the current part. Both exits below attach the handler again.
  tabs_->OnClick = nullptr;
  tabs_->TabList().Clear();
  com::ComPtr<IRepresentationRule> rule;
  if (!context_ || context_->GetRule(rule.ReleaseAndGetAddressOf()) == RuleEditContext::kNoRule ||
      !rule) {
    tabs_->OnClick = [this] { OnSelchangeTab(); };
    return;
  }
  const int layers = context_->GetRuleLayersCount();
  // An index past the last layer falls back to layer 0, while -1 passes through and selects the
  // global effects.
  if (part >= layers) part = 0;
  tabs_->TabList().Add(0, {}, {}, std::to_string(kGlobalEffectsTabImage));
  // The layers are added from the top down. With three layers, tab 1 is the global effects, tab 2
  // is layer 2, tab 3 is layer 1 and tab 4 is layer 0.
  for (int layer = layers - 1; layer >= 0; --layer) {
    com::ComPtr<IBasicSymbol> symbol;
    rule->Layer(layer, symbol.ReleaseAndGetAddressOf());
    tabs_->TabList().Add(0, {}, {}, TabImageOf(symbol.Get()));
  }
  // The context gets its part before the list is initialised from that context below.
  context_->PutCurrentRulePart(part);
  // LayerTab counts tabs from 0 and SelectIndex from 1.
  tabs_->SelectIndex(LayerTab(part) + 1);
  tabs_->OnClick = [this] { OnSelchangeTab(); };
  attributesList_->Init(context_);
  MoveComponents();
  UpdateToolBar();
}

// Zero-based tab of a part, the reverse of LayerIndex. With three layers, part 2 gives 1, part 0
// gives 3 and part -1 gives 0.
int CRulePanel::LayerTab(int part) const {
  return part == -1 ? 0 : (context_ ? context_->GetRuleLayersCount() : 0) - part;
}

// Part of the selected tab, whose Index counts from 1. With three layers, tab 2 gives 3 - 1 = 2
// and tab 4 gives 0. Tab 1 gives -1, the global effects, and so does having no selection or no
// context.
int CRulePanel::LayerIndex() const {
  const ui::Tab* selected = tabs_ ? tabs_->SelectedItem() : nullptr;
  if (!selected || !context_ || selected->Index() == 1) return -1;
  return context_->GetRuleLayersCount() - (selected->Index() - 1);
}

void CRulePanel::ShowHideComponents() {
  if (toolbar_) toolbar_->SetVisible(canModifyStructure_);
  if (!noGlobalEffectLabel_ || !tabs_) return;
  bool ownerless = tabs_->SelectedItem() && tabs_->SelectedItem()->Index() == 1;
  // The label shows only on the global effects tab and only while no row has an owner. The loop
  // ends at the first null row or the first owned one, so an empty list shows the label too.
  for (int i = 0; ownerless && attributesList_->Row(i); ++i)
    if (attributesList_->Row(i)->owner) ownerless = false;
  noGlobalEffectLabel_->SetVisible(ownerless);
}

// Lays out the tabs, the list with its label, and the toolbar. Works in pixels, though the
// controls report their sizes in twips.
void CRulePanel::MoveComponents() {
  if (!tabs_ || !toolbar_) return;
  ShowHideComponents();
  const win::RECT client = ui::GetClientRect(hWnd());
  int bottom = client.bottom - kBottomMargin;
  const int strip = PixelsOfTwipsY(toolbar_->ButtonHeight()) + kToolbarStripExtra;
  // Without permission to change the structure the toolbar is hidden and the tabs take its strip
  // as well. Otherwise, with a client height of 200 and 22-pixel buttons, the tabs end at 200 - 2
  // - 28 = 170 and the toolbar starts at 173.
  if (canModifyStructure_) bottom -= strip;
  PlaceInPixels(*tabs_, client.left, client.top, client.right - client.left, bottom - client.top);
  // Read only after the tab strip has been placed, because its client area depends on its new
  // size.
  const int listLeft = PixelsOfTwipsX(tabs_->ClientLeft()) + kListShift;
  const int listTop = PixelsOfTwipsY(tabs_->ClientTop());
  const int listWidth = PixelsOfTwipsX(tabs_->ClientWidth());
  const int listHeight = PixelsOfTwipsY(tabs_->ClientHeight());
  PlaceInPixels(*attributesList_, listLeft, listTop, listWidth, listHeight);
  PlaceInPixels(*noGlobalEffectLabel_, listLeft, listTop + kLabelInset, listWidth,
                listHeight - 2 * kLabelInset);
  // The vertical tabs stand in a column at the left, so the toolbar starts one tab width in, or at
  // 0 when there are no tabs.
  int firstTab = 0;
  if (tabs_->TabList().Count() > 0) {
    const win::RECT tab = tabs_->ItemRect(tabs_->TabList().Item(1));
    firstTab = tab.right - tab.left;
  }
  // Span of the visible buttons in twips. From a first left of 300 to a last right edge of 1500 it
  // is 1200, which is 80 pixels at 15 twips each. With no visible button the width comes out as 0.
  int32_t first = -1, last = 0;
  for (const auto& button : toolbar_->Buttons()) {
    if (!button->Visible()) continue;
    const int32_t left = toolbar_->ButtonLeft(*button);
    if (first < 0) first = left;
    last = left + toolbar_->ButtonWidth(*button);
  }
  PlaceInPixels(*toolbar_, firstTab, bottom + kToolbarStripExtra / 2,
                PixelsOfTwipsX(last - std::max(first, 0)),
                PixelsOfTwipsY(toolbar_->ButtonHeight()));
  ui::InvalidateRect(hWnd(), nullptr, true);
}

// Must run after any change of part, layer count or read-only state. Without a context the count
// is 0 and the part -1, which turns off moving and removing.
void CRulePanel::UpdateToolBar() {
  if (!toolbar_) return;
  const int layers = context_ ? context_->GetRuleLayersCount() : 0;
  const int part = context_ ? context_->GetCurrentRulePart() : -1;
  const auto enable = [&](win::UINT command, bool enabled) {
    if (ui::ToolbarButton* button = toolbar_->ButtonOfCommand(command)) button->SetEnabled(enabled);
  };
  // With three layers and part 2, moving down is possible and moving up is not, since 2 + 1 equals
  // the count; for part 0 it is the other way round.
  enable(kCommandMoveLayerDown, !readOnly_ && layers >= 2 && part > 0);
  enable(kCommandMoveLayerUp, !readOnly_ && layers >= 2 && part != -1 && part + 1 != layers);
  // Needs two layers, so the last remaining one cannot be removed from here.
  enable(kCommandRemoveLayer, !readOnly_ && layers >= 2 && part != -1);
  for (const win::UINT add : {kCommandAddMarkerLayer, kCommandAddStrokeLayer, kCommandAddFillLayer})
    enable(add, !readOnly_);
  for (const win::UINT display : {kCommandDisplayDefaultValues, kCommandDisplayFieldOverrides}) {
    // Switching the display changes no rule, so these buttons stay enabled even when the panel is
    // read-only.
    enable(display, true);
    if (ui::ToolbarButton* button = toolbar_->ButtonOfCommand(display))
      button->SetVisible(view_ != kValuesWithoutButtons);
  }
}

// This and the other layer commands use context_ unchecked; DefaultMessage tests it before
// dispatching. The tabs are rebuilt from the part the context ends up with, so a change the
// context declined simply selects the same part again.
void CRulePanel::OnAddMarkerLayer() {
  context_->AddMarkerLayer();
  FillTabAndList(context_->GetCurrentRulePart());
}
void CRulePanel::OnAddStrokeLayer() {
  context_->AddStrokeLayer();
  FillTabAndList(context_->GetCurrentRulePart());
}
void CRulePanel::OnAddFillLayer() {
  context_->AddFillLayer();
  FillTabAndList(context_->GetCurrentRulePart());
}
void CRulePanel::OnMoveSymbolLayerUp() {
  context_->MoveCurrentSymbolLayerUp();
  FillTabAndList(context_->GetCurrentRulePart());
}
void CRulePanel::OnMoveSymbolLayerDown() {
  context_->MoveCurrentSymbolLayerDown();
  FillTabAndList(context_->GetCurrentRulePart());
}
// After layer 0 is removed the context stands at -1, so the refill selects the global effects tab.
void CRulePanel::OnRemoveSymbolLayer() {
  context_->RemoveCurrentSymbolLayer();
  FillTabAndList(context_->GetCurrentRulePart());
}

void CRulePanel::OnShowDefaultValues() {
  view_ = kValues;
  attributesList_->SetDisplayFields(false);
}

void CRulePanel::OnShowFieldOverrides() {
  view_ = kFieldOverrides;
  attributesList_->SetDisplayFields(true);
}

// The layers are unchanged here, so the tabs are kept and only the list, the label and the buttons
// are refreshed.
void CRulePanel::OnSelchangeTab() {
  if (!context_) return;
  // An open edit belongs to the rows of the part being left, so it ends before the context
  // switches parts.
  attributesList_->EndEdit(false);
  context_->PutCurrentRulePart(LayerIndex());
  attributesList_->Init(context_);
  ShowHideComponents();
  UpdateToolBar();
}

void CRulePanel::OnHelp(const win::HELPINFO& info) {
  if (info.iCtrlId == -1) return;
  win::WinHelp(kRulePanelHelpFile, win::HELP_CONTEXTPOPUP, static_cast<uint64_t>(info.iCtrlId));
}

// The pair (control id, control id): its help topic is the control's id.
void CRulePanel::OnContextMenu(win::HWND window, win::POINT) {
  const ui::Control* control = ui::ControlFromHandle(window);
  if (!control) return;
  win::WinHelp(kRulePanelHelpFile, win::HELP_CONTEXTMENU,
               static_cast<uint64_t>(control->ControlId()));
}

win::LRESULT CRulePanel::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_SIZE:
      MoveComponents();
      break;
    // An edit can give the list its first owned row or take away its last, so the label is decided
    // again. The message then goes on to the base class.
    case RuleModifiedMessage:
      ShowHideComponents();
      break;
    case win::WM_HELP:
      if (const auto* info = reinterpret_cast<const win::HELPINFO*>(lParam)) OnHelp(*info);
      return 1;
    case win::WM_CONTEXTMENU:
      // The low and high words are screen coordinates and need their sign: a word of 0xFFF6 is
      // -10, as occurs on a monitor left of the primary one.
      OnContextMenu(
          static_cast<win::HWND>(wParam),
          {static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)});
      return 0;
    case win::WM_COMMAND:
      // The layer handlers need a context; without one the command goes to the base class.
      if (!context_) break;
      // The command id is the low word; the high word of WM_COMMAND carries a notification code.
      switch (win::LOWORD(static_cast<uintptr_t>(wParam))) {
        case kCommandAddMarkerLayer:
          OnAddMarkerLayer();
          return 0;
        case kCommandAddStrokeLayer:
          OnAddStrokeLayer();
          return 0;
        case kCommandAddFillLayer:
          OnAddFillLayer();
          return 0;
        case kCommandMoveLayerUp:
          OnMoveSymbolLayerUp();
          return 0;
        case kCommandMoveLayerDown:
          OnMoveSymbolLayerDown();
          return 0;
        case kCommandRemoveLayer:
          OnRemoveSymbolLayer();
          return 0;
        case kCommandDisplayDefaultValues:
          OnShowDefaultValues();
          return 0;
        case kCommandDisplayFieldOverrides:
          OnShowFieldOverrides();
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return ui::UserControl::DefaultMessage(message, wParam, lParam);
}

CHelpToolBar::CHelpToolBar(ui::Control& container, std::string name)
    : ui::Toolbar(container, std::move(name)) {}

CHelpToolBar::~CHelpToolBar() = default;

// Converts the screen point to client pixels and then to twips, the unit HitTest takes: 20 pixels
// become 300 at 15 twips each. Buttons with command id 0 count as no button.
ui::ToolbarButton* CHelpToolBar::ButtonAt(win::POINT screen) const {
  ui::ScreenToClient(hWnd(), &screen);
  ui::ToolbarButton* button =
      HitTest(screen.x * win::TwipsPerPixelX(), screen.y * win::TwipsPerPixelY());
  return button && button->CommandId() != 0 ? button : nullptr;
}

void CHelpToolBar::OnContextMenu(win::HWND, win::POINT point) {
  if (const ui::ToolbarButton* button = ButtonAt(point))
    win::WinHelp(kRulePanelHelpFile, win::HELP_CONTEXTMENU, button->CommandId());
}

// The 0 returned when no button is hit makes DefaultMessage hand the message on to the base class.
win::LRESULT CHelpToolBar::OnHelp(const win::HELPINFO& info) {
  const ui::ToolbarButton* button = ButtonAt(info.MousePos);
  if (!button) return 0;
  win::WinHelp(kRulePanelHelpFile, win::HELP_CONTEXTPOPUP, button->CommandId());
  return 1;
}

win::LRESULT CHelpToolBar::DefaultMessage(win::UINT message, win::WPARAM wParam,
                                          win::LPARAM lParam) {
  if (message == win::WM_HELP) {
    const auto* info = reinterpret_cast<const win::HELPINFO*>(lParam);
    if (info && OnHelp(*info)) return 1;
  }
  if (message == win::WM_CONTEXTMENU) {
    const win::POINT point{static_cast<int16_t>(lParam & 0xFFFF),
                           static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
    // Only a click on a command button is answered with its own help topic; elsewhere the base
    // class handles the menu message.
    if (ButtonAt(point)) {
      OnContextMenu(static_cast<win::HWND>(wParam), point);
      return 0;
    }
  }
  return ui::Toolbar::DefaultMessage(message, wParam, lParam);
}

}  // namespace representation
