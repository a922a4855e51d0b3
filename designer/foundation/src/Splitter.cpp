/*
 * Lets the user drag a thin bar across a form. Initialize chains listeners into three of the
 * form's events, and MouseDown, which is not hooked here, must be called to start a drag. Form
 * mouse moves then clamp and place the bar, and releasing the button ends the drag and sends the
 * form a size message. Resizing fits the bar's length to the tracked object. Unbind takes the
 * listeners out again.
 */
#include "foundation/Splitter.h"

#include <cmath>
#include <functional>
#include <utility>

#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"

namespace designer {

namespace {

constexpr int32_t kSplitterBarPixels = 4;

// A form event heard by the splitter after the form's own handler, while the splitter is bound.
template <class... Args>
struct SplitterListener {
  std::function<void(Args...)> formHandler;
  // Weak, so once Unbind drops the shared pointer a listener left in a chain only calls the form's
  // handler.
  std::weak_ptr<Splitter*> binding;
  void (Splitter::*member)(Args...);

  void operator()(Args... args) const {
    if (formHandler) formHandler(args...);
    if (const auto splitter = binding.lock()) ((**splitter).*member)(args...);
  }
};

// Wraps the present handler, so the newest listener is outermost: bars A and B give B(A(form)),
// and the calls run form, A, B.
template <class... Args>
void ListenTo(std::function<void(Args...)>& event, const std::shared_ptr<Splitter*>& binding,
              void (Splitter::*member)(Args...)) {
  event = SplitterListener<Args...>{std::move(event), binding, member};
}

// Takes the splitter's listener out of the event's chain (a form with two bars chains two),
// giving the form its own handler back.
template <class... Args>
void StopListening(std::function<void(Args...)>& event, const std::shared_ptr<Splitter*>& binding) {
  // Walks from the outermost listener inwards. Removing A from B(A(form)) replaces B's inner
  // handler and leaves B(form).
  for (std::function<void(Args...)>* slot = &event;;) {
    auto* listener = slot->template target<SplitterListener<Args...>>();
    // Some other kind of handler ends the walk, as nothing can be looked up inside it.
    if (!listener) return;
    if (listener->binding.lock() == binding) {
      // Moved to a local first, because assigning to the slot destroys the listener that holds
      // this handler.
      std::function<void(Args...)> formHandler = std::move(listener->formHandler);
      *slot = std::move(formHandler);
      return;
    }
    slot = &listener->formHandler;
  }
}

// Twips from a computed position, halves to the even integer.
int32_t SplitterTwips(double value) {
  // With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

Splitter::Splitter() = default;

Splitter::~Splitter() {
  Unbind();
}

void Splitter::Unbind() {
  // The listeners must go before binding_ is reset, since StopListening recognizes them by it.
  if (parent_) {
    StopListening(parent_->OnMouseMove, binding_);
    StopListening(parent_->OnMouseUp, binding_);
    StopListening(parent_->OnResize, binding_);
  }
  binding_.reset();
  bar_ = nullptr;
  parent_ = nullptr;
  tracked_ = nullptr;
}

void Splitter::Initialize(ui::PictureBox& splitter, ui::Form& parentForm, int32_t orientation,
                          ui::Control* trackSizeObject, float moveOffset, int32_t backColor,
                          int32_t hiliteColor) {
  // Without this, a second Initialize would leave the earlier listeners on the old form.
  Unbind();
  bar_ = &splitter;
  parent_ = &parentForm;
  // Holds this object's address and doubles as the listeners' identity, so the splitter must stay
  // in place while bound.
  binding_ = std::make_shared<Splitter*>(this);
  ListenTo(parent_->OnMouseMove, binding_, &Splitter::ParentMouseMove);
  ListenTo(parent_->OnMouseUp, binding_, &Splitter::ParentMouseUp);
  ListenTo(parent_->OnResize, binding_, &Splitter::ParentResize);
  backColor_ = backColor;
  hiliteColor_ = hiliteColor;
  tracked_ = trackSizeObject ? trackSizeObject : &parentForm;
  moveOffset_ = moveOffset;
  bar_->SetBorderStyle(0);
  bar_->SetBackColor(backColor_);
  bar_->SetTabStop(false);
  bar_->SetVisible(true);
  bar_->ZOrder(0);
  SetOrientation(orientation);
  // Border limits start over here, so they have to be set after Initialize.
  minBorder_ = 0;
  maxBorder_ = 0;
}

void Splitter::SetOrientation(int32_t orientation) {
  orientation_ = orientation;
  if (!bar_) return;
  if (Vertical()) {
    // The thickness is fixed in pixels: at 15 twips per pixel, 4 pixels make 60.
    bar_->SetWidth(kSplitterBarPixels * win::TwipsPerPixelX());
  } else {
    bar_->SetHeight(kSplitterBarPixels * win::TwipsPerPixelY());
  }
  if (bar_->MousePointer() != ui::vbCustom)
    bar_->SetMousePointer(Vertical() ? ui::vbSizeWE : ui::vbSizeNS);
}

void Splitter::MouseDown() {
  dragging_ = true;
  if (bar_) bar_->SetBackColor(hiliteColor_);
  // Capture goes to the form, so its mouse events keep coming while the pointer is outside it.
  if (parent_) ui::SetCapture(parent_->hWnd());
}

// Limits the coordinate across the bar and tells whether it had to change. With a 60 wide bar, a
// 6000 wide form and no borders the range is 60 to 5880, so 5990 becomes 5880 and returns true.
// Needs both bar_ and parent_.
bool Splitter::ClampToRange(double& x, double& y) const {
  // A reference, so clamping changes the caller's x or y directly.
  double& position = Vertical() ? x : y;
  const double thickness = Vertical() ? bar_->Width() : bar_->Height();
  const double extent = Vertical() ? parent_->ScaleWidth() : parent_->ScaleHeight();
  const double low = thickness + minBorder_;
  const double high = extent - maxBorder_ - 2 * thickness;
  const bool outOfRange = position < low || position > high;
  // When the limits cross, the high one wins.
  if (position < low) position = low;
  if (position > high) position = high;
  return outOfRange;
}

void Splitter::PlaceBar(double x, double y) {
  if (Vertical()) {
    bar_->SetLeft(SplitterTwips(x - moveOffset_));
  } else {
    bar_->SetTop(SplitterTwips(y - moveOffset_));
  }
}

void Splitter::ParentMouseMove(int16_t, int16_t, int32_t x, int32_t y) {
  if (!dragging_ || !bar_) return;
  double atX = x;
  double atY = y;
  const bool outOfRange = ClampToRange(atX, atY);
  // Past a limit the bar stays at the limit while the pointer shows no-drop.
  ui::App().SetMousePointer(outOfRange ? ui::vbNoDrop : bar_->MousePointer());
  PlaceBar(atX, atY);
}

void Splitter::ParentMouseUp(int16_t, int16_t, int32_t x, int32_t y) {
  if (!dragging_ || !bar_) return;
  ui::ReleaseCapture();
  double atX = x;
  double atY = y;
  ClampToRange(atX, atY);
  PlaceBar(atX, atY);
  bar_->SetBackColor(backColor_);
  dragging_ = false;
  ui::App().SetMousePointer(ui::vbDefault);
  // The form lays its panes out around the bar's new place.
  const int32_t noSize = 0;
  ui::SendMessage(parent_->hWnd(), win::WM_SIZE, static_cast<win::WPARAM>(-1),
                  reinterpret_cast<win::LPARAM>(&noSize));
}

void Splitter::ParentResize() {
  if (!tracked_ || !bar_) return;
  // A form gives its inner scale area; another control gives its own position and size. Only the
  // bar's length and start change, not its place across.
  if (const auto* form = dynamic_cast<const ui::Form*>(tracked_)) {
    if (Vertical()) {
      bar_->Move(bar_->Left(), form->ScaleTop(), bar_->Width(), form->ScaleHeight());
    } else {
      bar_->Move(form->ScaleLeft(), bar_->Top(), form->ScaleWidth(), bar_->Height());
    }
  } else if (Vertical()) {
    bar_->Move(bar_->Left(), tracked_->Top(), bar_->Width(), tracked_->Height());
  } else {
    bar_->Move(tracked_->Left(), bar_->Top(), tracked_->Width(), bar_->Height());
  }
}

}  // namespace designer
