/*
 * Carries a window through its life: load, show, modal run, hide and unload, and handles focus,
 * client size and popup menus on the way. Show loads when needed, places the form, gives a first
 * control the focus and, for a modal form, stays in the message pump. Unloading first asks two
 * handlers, either of which can refuse. Handlers may themselves load, unload or move the focus, so
 * the flags are set before events are raised and checked again after them.
 */
#include "ui/Form.h"

#include <algorithm>
#include <string>

#include "SubclassHooks.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Display.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/Menu.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowServices.h"
#include "ui/WindowTextWriter.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace ui {

namespace {

// Borders and caption of a window with a frame, in pixels.
constexpr int32_t kBorderPixels = 4;
constexpr int32_t kCaptionPixels = 23;

// Each container comes before its children, depth first. This order decides which control gets the
// first focus and which one a search finds first.
void CollectControls(const Control& container, std::vector<Control*>& out) {
  for (Control* child : container.Children()) {
    out.push_back(child);
    CollectControls(*child, out);
  }
}

}  // namespace

// A form is its own form and starts hidden, unlike the controls put on it. It is not loaded yet,
// so the Move here raises no OnResize.
Form::Form(std::string name) : Control(std::move(name)) {
  form_ = this;
  visible_ = false;
  Move(0, 0, 4800, 3600);
}

// Destroying a loaded form only signs it off with the application; the unload events are not
// raised.
Form::~Form() {
  if (loaded_) App().FormUnloaded(*this);
}

void Form::Load() {
  if (loaded_) return;
  // Set before the event, so an OnLoad handler that calls Load or Show does not load the form a
  // second time.
  loaded_ = true;
  App().FormLoaded(*this);
  Raise(OnLoad);
}

bool Form::Unload() {
  return UnloadFor(vbFormCode);
}

// Another form running modally blocks the close. A form that is not loaded counts as closed.
bool Form::UserClose() {
  if (!loaded_) return true;
  Form* modal = App().ModalForm();
  if (modal && modal != this) return false;
  return UnloadFor(vbFormControlMenu);
}

// Returns true when the form ends up unloaded, false when OnQueryUnload or OnUnload set cancel.
// After a refusal the form remains loaded and visible as it was.
bool Form::UnloadFor(int16_t unloadMode) {
  if (!loaded_) return true;
  int16_t cancel = 0;
  Raise(OnQueryUnload, cancel, unloadMode);
  if (cancel != 0) return false;
  Raise(OnUnload, cancel);
  if (cancel != 0) return false;
  if (!loaded_) return true;  // a handler unloaded it already
  // WM_DESTROY goes out while the form still counts as loaded; the state is cleared only
  // afterwards.
  DestroyWindows();
  visible_ = false;
  loaded_ = false;
  activeControl_ = nullptr;
  App().FormUnloaded(*this);
  return true;
}

void Form::DestroyWindows() {
  // The form's window first, then its children, as the system destroys them.
  HandleMessage(win::WM_DESTROY, 0, 0);
  for (Control* control : Controls()) control->HandleMessage(win::WM_DESTROY, 0, 0);
  // Hooks are dropped in a second pass, once the form and all its controls have been sent
  // WM_DESTROY.
  ForgetHooksOf(hWnd());
  for (Control* control : Controls()) ForgetHooksOf(control->hWnd());
}

// A visible form cannot be shown modally, which throws; showing it modelessly again just activates
// it and takes the new owner. A modal call returns when the pump's modal loop ends.
void Form::Show(int16_t modal, Form* owner) {
  if (modal != vbModeless && loaded_ && visible_) {
    ThrowUiError(UiError::FormAlreadyDisplayed, Name());
  }
  Load();
  // An OnLoad handler may have unloaded the form again, and then there is nothing to show.
  if (!loaded_) return;
  owner_ = owner;
  bool wasVisible = visible_;
  visible_ = true;
  if (!wasVisible) {
    PlaceAtStartUp();
    Raise(OnResize);
    VisibilityChanged(true);
    // A form that was only hidden keeps its active control. Otherwise the first usable tab stop
    // gets the focus directly, with no validation because no control is being left.
    if (!activeControl_) {
      for (Control* control : Controls()) {
        if (control->CanHaveFocus() && control->TabStop() && control->IsShown() &&
            control->IsUsable()) {
          activeControl_ = control;
          Raise(control->OnGotFocus);
          break;
        }
      }
    }
  }
  App().Activate(this);
  if (modal != vbModeless) {
    // The destructor clears modal_ even when an exception leaves the modal loop.
    struct ModalFlag {
      bool& flag;
      ~ModalFlag() { flag = false; }
    } modalFlag{modal_};
    modal_ = true;
    Pump().RunModal(*this);
  }
}

// Position 1 places the form over its owner, or over the screen when it has none; 2 always uses
// the screen. With other values the form stays where it is.
void Form::PlaceAtStartUp() {
  if (startUpPosition_ != 1 && startUpPosition_ != 2) return;
  const win::RECT screen = ScreenTwips();
  win::RECT over = screen;
  if (startUpPosition_ == 1 && owner_) {
    // The owner's place on the screen: a form inside another window (an MDI child, a child
    // dialog) counts from that window's place.
    int32_t ownerLeft = owner_->Left();
    int32_t ownerTop = owner_->Top();
    if (GetParent(owner_->hWnd())) {
      const win::RECT onScreen = GetWindowRect(owner_->hWnd());
      ownerLeft = onScreen.left * win::TwipsPerPixelX();
      ownerTop = onScreen.top * win::TwipsPerPixelY();
    }
    over = {ownerLeft, ownerTop, ownerLeft + owner_->Width(), ownerTop + owner_->Height()};
  }
  const win::RECT placed = PlacedOver(over, Width(), Height(), screen);
  Move(placed.left, placed.top);
}

// The form stays loaded and keeps its contents. Activation passes to the owner only if this form
// was the active one.
void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (App().ActiveForm() == this) App().Activate(owner_);
  VisibilityChanged(false);
}

void Form::SetVisible(bool visible) {
  if (visible) {
    Show(vbModeless);
  } else {
    Hide();
  }
}

bool Form::UserResize(int32_t width, int32_t height) {
  if (!loaded_ || !visible_) return false;
  Move(Left(), Top(), width, height);
  return true;
}

void Form::SetWindowState(int16_t state) {
  if (state == windowState_) return;
  windowState_ = state;
  if (loaded_) Raise(OnResize);
}

// A plain move raises nothing, and neither does sizing a form before it is loaded.
void Form::GeometryChanged(bool sized) {
  if (sized && loaded_) Raise(OnResize);
}

// The width inside the borders, never below 0, in twips or, in scale mode 3, in pixels. At 15
// twips a pixel a bordered form 4800 wide loses 2 * 4 * 15 = 120, which leaves 4680 twips or 312
// pixels.
int32_t Form::ScaleWidth() const {
  int32_t frame = borderStyle_ == vbBSNone ? 0 : 2 * kBorderPixels * win::TwipsPerPixelX();
  int32_t width = std::max(0, Width() - frame);
  return scaleMode_ == 3 ? width / win::TwipsPerPixelX() : width;
}

// The caption is taken off as well: at 15 twips a pixel a height of 3600 loses (8 + 23) * 15 =
// 465, which leaves 3135 twips or 209 pixels.
int32_t Form::ScaleHeight() const {
  int32_t frame =
      borderStyle_ == vbBSNone ? 0 : (2 * kBorderPixels + kCaptionPixels) * win::TwipsPerPixelY();
  int32_t height = std::max(0, Height() - frame);
  return scaleMode_ == 3 ? height / win::TwipsPerPixelY() : height;
}

int32_t Form::TextWidth(std::string_view text) const {
  int32_t width = Control::TextWidth(text);
  return scaleMode_ == 3 ? width / win::TwipsPerPixelX() : width;
}

int32_t Form::TextHeight(std::string_view text) const {
  int32_t height = Control::TextHeight(text);
  return scaleMode_ == 3 ? height / win::TwipsPerPixelY() : height;
}

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> controls;
  CollectControls(*this, controls);
  return controls;
}

// Name and index must both match, so controls that share a name are told apart by index.
Control* Form::FindControl(std::string_view name, int32_t index) const {
  for (Control* control : Controls()) {
    if (control->Index() == index && win::EqualsNoCase(control->Name(), name)) return control;
  }
  return nullptr;
}

CommandButton* Form::DefaultButton() const {
  for (Control* control : Controls()) {
    auto* button = dynamic_cast<CommandButton*>(control);
    if (button && button->Default()) return button;
  }
  return nullptr;
}

CommandButton* Form::CancelButton() const {
  for (Control* control : Controls()) {
    auto* button = dynamic_cast<CommandButton*>(control);
    if (button && button->Cancel()) return button;
  }
  return nullptr;
}

// Validates the control being left, then switches the focus and raises the events. False means
// that validation refused and the focus stayed. A null target takes the focus away without
// validation.
bool Form::MoveFocus(Control* target) {
  Control* old = activeControl_;
  if (old == target) return true;
  // A handler may move the focus while its own control is being validated; the test against
  // validating_ keeps that inner call from raising OnValidate for the same control again.
  if (old && target && target->CausesValidation() && old != validating_) {
    bool cancel = false;
    // Validations can nest when a handler moves the focus between other controls, so the outer
    // value is put back on both ways out.
    Control* const outer = validating_;
    validating_ = old;
    try {
      Raise(old->OnValidate, cancel);
    } catch (...) {
      validating_ = outer;
      throw;
    }
    validating_ = outer;
    if (cancel) return false;
    // The handler may have moved the focus itself (an editor handing it back to its grid).
    old = activeControl_;
    if (old == target) return true;
  }
  // Switched before OnLostFocus, so that handler already sees the new active control.
  activeControl_ = target;
  if (old) {
    Raise(old->OnLostFocus);
    old->FocusLeft();
  }
  // The OnLostFocus handler may have sent the focus elsewhere; the target then never had it and
  // gets no OnGotFocus.
  if (target && activeControl_ == target) Raise(target->OnGotFocus);
  return true;
}

// Drops the pointer without raising events, so that no later focus change uses a control that is
// gone.
void Form::ControlGone(Control& control) {
  if (activeControl_ == &control) activeControl_ = nullptr;
}

// Offers the visible items, takes an answer from the script or the display, records the popup and
// then clicks the chosen item. Without an answer, or with one that matches no enabled item,
// nothing is clicked.
void Form::PopupMenu(Menu& menu, int32_t, std::optional<int32_t> x, std::optional<int32_t> y,
                     Menu*) {
  PopupRecord record;
  record.menu = menu.Name();
  record.x = x.value_or(0);
  record.y = y.value_or(0);
  std::vector<Menu*> items;
  for (Control* control : menu.Children()) {
    auto* item = dynamic_cast<Menu*>(control);
    if (item && item->Visible()) items.push_back(item);
  }
  Menu* chosen = nullptr;
  PopupRequest request{record.menu, {}, record.x, record.y, {}};
  for (const Menu* item : items) {
    request.rows.push_back(item->Caption());
    // The caption has just been added, so size() is the row's number counted from 1.
    request.states.push_back(
        {static_cast<int32_t>(request.rows.size()), -1, item->Enabled(), item->Checked(), true});
  }
  if (auto answer = TakePopupAnswer(request)) {
    record.answered = true;
    if (*answer) {
      for (size_t i = 0; i < items.size(); ++i) {
        Menu* item = items[i];
        // Positions count visible items only: with the second of three items hidden, the third is
        // row 2. A disabled match is passed over and the search goes on.
        if (ChoiceMatches(**answer, static_cast<int32_t>(i + 1), item->Name(), item->Caption()) &&
            item->Enabled()) {
          chosen = item;
          record.chosen = static_cast<int32_t>(i + 1);
          record.chosenCaption = item->Caption();
          break;
        }
      }
    }
  }
  // Recorded before the click is raised, so a popup opened by the click handler comes after this
  // one in the records.
  Records().popups.push_back(record);
  if (chosen) Raise(chosen->OnClick);
}

void Form::Render(WindowTextWriter& out) const {
  out.Text("caption", Caption());
  if (windowState_ != vbNormal) out.Value("state", windowState_);
  if (!loaded_) out.Flag("unloaded");
  if (modal_) out.Flag("modal");
}

}  // namespace ui
