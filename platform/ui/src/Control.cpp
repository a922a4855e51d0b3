/*
 * Implements the behaviour shared by controls: their place in the container tree, geometry and
 * docking, focus, simulated user input, message handling and painting. The User methods first
 * check that the control can take input, then raise events and pass window messages to
 * HandleMessage, which tries hooks, then OnMessage, then DefaultMessage. Subclasses change the
 * outcome by overriding the empty or trivial methods near the end. A global handle map, filled by
 * the constructor and emptied by the destructor, leads from window handles back to controls. Event
 * handlers can change state midway, so several steps test it again.
 */
#include "ui/Control.h"

#include <algorithm>
#include <map>

#include "OwnerDrawMessages.h"
#include "SubclassHooks.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/Form.h"
#include "ui/MouseTracking.h"
#include "ui/Painting.h"
#include "ui/ToolTip.h"
#include "ui/WindowServices.h"
#include "win/Keyboard.h"
#include "win/Screen.h"
#include "win/ScreenFonts.h"
#include "win/Text.h"

namespace ui {

namespace {

// Never destroyed: controls held by other statics (default form instances)
// unregister themselves at exit, whatever the order of destruction.
std::map<WindowHandle, Control*>& Handles() {
  static auto* handles = new std::map<WindowHandle, Control*>;
  return *handles;
}

WindowHandle NextHandle() {
  static WindowHandle next = 0x10010;
  // Handles rise by 4 and are not reused, so a stale handle finds no newer control; the first one
  // given out is 0x10014.
  next += 4;
  return next;
}

// The key code and shift state that type a character, as far as one key types it.
int16_t KeyCodeOfChar(int32_t ch, int16_t& shift) {
  bool shifted = false;
  const win::WORD key = win::KeyOfChar(ch, shifted);
  shift = shifted ? vbShiftMask : 0;
  return static_cast<int16_t>(key);
}

// The character a key types, 0 for keys that type none.
int32_t CharOfKeyCode(int16_t keyCode, int16_t shift) {
  return win::CharOfKey(static_cast<win::WORD>(keyCode), (shift & vbShiftMask) != 0);
}

// Where a point of the control (twips) is on the screen, in pixels.
win::POINT ScreenPoint(const Control& control, int32_t x, int32_t y) {
  win::POINT point{x / win::TwipsPerPixelX(), y / win::TwipsPerPixelY()};
  ClientToScreen(control.hWnd(), &point);
  return point;
}

// The control's origin in twips from its top-level window's container origin.
win::POINT TwipsOrigin(const Control& control) {
  win::POINT origin;
  // The top-level window's own position is summed in as well; it cancels out when PointIn
  // subtracts two origins under the same window.
  for (const Control* at = &control; at; at = at->Container()) {
    origin.x += at->Left();
    origin.y += at->Top();
  }
  return origin;
}

// The window that holds the mouse capture, when it is another than `control`: while it holds
// it, every mouse event goes to it.
Control* CaptureHolderBesides(const Control& control) {
  Control* holder = ControlFromHandle(GetCapture());
  return holder == &control ? nullptr : holder;
}

// A point of `from` (twips) in the coordinates of `to`.
win::POINT PointIn(const Control& to, const Control& from, int32_t x, int32_t y) {
  const win::POINT fromOrigin = TwipsOrigin(from);
  const win::POINT toOrigin = TwipsOrigin(to);
  // With origins (600, 300) and (200, 100), the point (100, 50) of `from` becomes (500, 250) in
  // `to`.
  return {fromOrigin.x + x - toOrigin.x, fromOrigin.y + y - toOrigin.y};
}

}  // namespace

Control::Control(std::string name)
    : name_(std::move(name)),
      hWnd_(NextHandle()),
      backColor_(vbButtonFace),
      foreColor_(vbButtonText) {
  Handles()[hWnd_] = this;
}

Control::Control(Control& container, std::string name) : Control(std::move(name)) {
  Attach(container);
}

Control::~Control() {
  // Children are not owned here; they lose their link so that they don't point to a destroyed
  // container.
  for (Control* child : children_) child->container_ = nullptr;
  Detach();
  Handles().erase(hWnd_);
  ForgetHooksOf(hWnd_);
}

void Control::Attach(Control& container) {
  container_ = &container;
  form_ = container.form_;
  // New children go to the end of the list, which is the top of the z-order.
  container.children_.push_back(this);
}

void Control::Detach() {
  // The form is told while the control is still linked to it; a form is its own form_ and does not
  // notify itself.
  if (form_ && form_ != this) form_->ControlGone(*this);
  if (container_) {
    auto& siblings = container_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  container_ = nullptr;
}

void Control::SetContainer(Control& container) {
  // Returning early keeps the control's place among its siblings; a real change of container puts
  // it on top of the new ones.
  if (&container == container_) return;
  if (container_) {
    auto& siblings = container_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  Attach(container);
}

void Control::Move(int32_t left, std::optional<int32_t> top, std::optional<int32_t> width,
                   std::optional<int32_t> height) {
  int32_t newWidth = width.value_or(width_);
  int32_t newHeight = height.value_or(height_);
  // Checked before anything is stored, so a rejected move leaves the old geometry whole.
  if (newWidth < 0 || newHeight < 0) ThrowUiError(UiError::InvalidPropertyValue, name_);
  bool sized = newWidth != width_ || newHeight != height_;
  left_ = left;
  top_ = top.value_or(top_);
  width_ = newWidth;
  height_ = newHeight;
  // Docked children depend only on the size, so a pure change of position skips them. They are
  // arranged before GeometryChanged, whose overrides therefore see them in place.
  if (sized) ArrangeDocked();
  GeometryChanged(sized);
}

void Control::SetAlign(int16_t align) {
  if (align < 0 || align > 4) ThrowUiError(UiError::InvalidPropertyValue, name_);
  align_ = align;
  if (container_) container_->ArrangeDocked();
}

// Hands out the client area child by child, each docked one cutting its strip from what is left,
// so list order decides who gets the corners. In an area of 6000 by 4000, a top child 400 high
// gets the full width; a left child 1000 wide after it gets top 400 and height 3600. Hidden and
// undocked children take no space. Moving a child to a new size arranges its own docked children
// in turn.
void Control::ArrangeDocked() {
  const Form* form = dynamic_cast<const Form*>(this);
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = form ? form->ScaleWidth() : width_;
  int32_t bottom = form ? form->ScaleHeight() : height_;
  // In this scale mode the form reports pixels, while children are placed in twips.
  if (form && form->ScaleMode() == 3) {
    right *= win::TwipsPerPixelX();
    bottom *= win::TwipsPerPixelY();
  }
  for (Control* child : children_) {
    if (!child->visible_) continue;
    // Strips that overrun the area would give negative sizes, which Move rejects with an error.
    int32_t width = std::max(0, right - left);
    int32_t height = std::max(0, bottom - top);
    switch (child->align_) {
      case 1:
        child->Move(left, top, width, child->height_);
        top += child->height_;
        break;
      case 2:
        child->Move(left, bottom - child->height_, width, child->height_);
        bottom -= child->height_;
        break;
      case 3:
        child->Move(left, top, child->width_, height);
        left += child->width_;
        break;
      case 4:
        child->Move(right - child->width_, top, child->width_, height);
        right -= child->width_;
        break;
      default:
        break;
    }
  }
}

void Control::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  CaptionChanged();
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
}

int32_t Control::TextWidth(std::string_view text) const {
  return win::MeasureText(text, font_.size, font_.name, font_.bold).widthTwips;
}

int32_t Control::TextHeight(std::string_view text) const {
  return win::MeasureText(text, font_.size, font_.name, font_.bold).heightTwips;
}

void Control::ZOrder(int16_t position) {
  if (!container_) return;
  auto& siblings = container_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Position 0 brings the control to the front, at the end of the list, because Print draws the
  // list in order and later siblings cover earlier ones. Other values send it to the back.
  if (position == 0) {
    siblings.push_back(this);
  } else {
    siblings.insert(siblings.begin(), this);
  }
}

bool Control::IsShown() const {
  if (!visible_) return false;
  // The chain must end at a loaded form; a control without a container that is not a form counts
  // as not shown.
  if (!container_) return form_ == this && form_->IsLoaded();
  // ShowsChild lets a container hide a child without touching the child's own visible flag.
  return container_->ShowsChild(*this) && container_->IsShown();
}

bool Control::IsUsable() const {
  // One disabled ancestor is enough to make the control unusable, though its own enabled flag
  // stays set.
  for (const Control* c = this; c; c = c->container_) {
    if (!c->enabled_) return false;
  }
  return true;
}

bool Control::HasFocus() const {
  return form_ && form_->activeControl_ == this;
}

// Focus requested by code raises an error when it can't be given, whereas UserFocus quietly
// returns false. For a form the request activates it and needs only that it is shown.
bool Control::SetFocus() {
  if (form_ == this) {
    if (!IsShown()) ThrowUiError(UiError::InvalidProcedureCall, name_);
    App().Activate(form_);
    return true;
  }
  if (!CanHaveFocus() || !IsShown() || !IsUsable()) {
    ThrowUiError(UiError::InvalidProcedureCall, name_);
  }
  return form_->MoveFocus(this);
}

bool Control::AcceptsInput() const {
  if (!form_ || !form_->IsLoaded() || !IsShown() || !IsUsable()) return false;
  Form* modal = App().ModalForm();
  if (!modal) return true;
  // A child dialog (a page in an editor) takes input while the form it lives in is modal.
  for (const Form* form = form_; form; form = form->HostForm())
    if (form == modal) return true;
  return false;
}

bool Control::UserFocus() {
  if (!AcceptsInput()) return false;
  // A control that can't hold focus still reports success, so that clicks on it go through while
  // the focus stays where it was.
  if (!CanHaveFocus() || HasFocus()) return true;
  return form_->MoveFocus(this);
}

bool Control::UserClick() {
  if (!UserFocus()) return false;
  PerformClick();
  return true;
}

bool Control::UserDblClick() {
  if (!UserFocus()) return false;
  Raise(OnDblClick);
  return true;
}

namespace {
// The mouse position of a left-button message: client pixels from the control's twips.
win::LPARAM MousePoint(int32_t x, int32_t y) {
  // Each coordinate is cut to 16 bits: at 15 twips per pixel, 300 becomes 20 and -30 becomes
  // 0xFFFE, which a receiver must read as signed.
  return win::MAKELPARAM(static_cast<win::WORD>(x / win::TwipsPerPixelX()),
                         static_cast<win::WORD>(y / win::TwipsPerPixelY()));
}
}  // namespace

bool Control::UserMouseDown(int16_t button, int16_t shift, int32_t x, int32_t y) {
  // The holder gets the event in its own coordinates. In the nested call the holder is the control
  // itself, so the event is not forwarded again.
  if (Control* holder = CaptureHolderBesides(*this)) {
    const win::POINT at = PointIn(*holder, *this, x, y);
    return holder->UserMouseDown(button, shift, at.x, at.y);
  }
  if (!UserFocus()) return false;
  // The cursor is placed before the event is raised, so handlers that ask for its position find
  // the pressed point.
  SetCursorPos(ScreenPoint(*this, x, y));
  Raise(OnMouseDown, button, shift, x, y);
  // Only the left button also produces a button message; other buttons end with the event.
  if (button == vbLeftButton) HandleMessage(win::WM_LBUTTONDOWN, win::MK_LBUTTON, MousePoint(x, y));
  return true;
}

bool Control::UserMouseMove(int16_t button, int16_t shift, int32_t x, int32_t y) {
  if (Control* holder = CaptureHolderBesides(*this)) {
    const win::POINT at = PointIn(*holder, *this, x, y);
    return holder->UserMouseMove(button, shift, at.x, at.y);
  }
  // Moving or releasing the mouse needs a control that accepts input but, unlike pressing, does
  // not move the focus.
  if (!AcceptsInput()) return false;
  SetCursorPos(ScreenPoint(*this, x, y));
  MouseMovedOverWindow(hWnd_);
  ToolTip::MouseMovedOver(*this, {x / win::TwipsPerPixelX(), y / win::TwipsPerPixelY()});
  Raise(OnMouseMove, button, shift, x, y);
  HandleMessage(win::WM_MOUSEMOVE, button == vbLeftButton ? win::MK_LBUTTON : 0, MousePoint(x, y));
  return true;
}

bool Control::UserMouseUp(int16_t button, int16_t shift, int32_t x, int32_t y) {
  if (Control* holder = CaptureHolderBesides(*this)) {
    const win::POINT at = PointIn(*holder, *this, x, y);
    return holder->UserMouseUp(button, shift, at.x, at.y);
  }
  if (!AcceptsInput()) return false;
  // Worked out before the handlers run, so the context menu keeps the released point even if one
  // of them moves the control.
  const win::POINT screen = ScreenPoint(*this, x, y);
  SetCursorPos(screen);
  Raise(OnMouseUp, button, shift, x, y);
  if (button == vbLeftButton) HandleMessage(win::WM_LBUTTONUP, 0, MousePoint(x, y));
  // The right button coming up asks the window under it for its context menu.
  if (button == vbRightButton && form_->IsLoaded()) {
    HandleMessage(
        win::WM_CONTEXTMENU, static_cast<win::WPARAM>(hWnd_),
        win::MAKELPARAM(static_cast<win::WORD>(screen.x), static_cast<win::WORD>(screen.y)));
  }
  return true;
}

bool Control::UserHelpClick(int32_t x, int32_t y) {
  // Asking for help on a control leaves the focus alone.
  if (!AcceptsInput()) return false;
  SetCursorPos(ScreenPoint(*this, x, y));
  AskForHelp();
  return true;
}

void Control::AskForHelp() {
  win::HELPINFO info;
  info.iCtrlId = controlId_;
  info.hItemHandle = hWnd_;
  info.dwContextId = static_cast<uintptr_t>(helpContextId_);
  GetCursorPos(&info.MousePos);
  // The message carries the address of a local structure, so receivers may use it only while the
  // message is being handled.
  HandleMessage(win::WM_HELP, 0, reinterpret_cast<win::LPARAM>(&info));
}

bool Control::UserPressKey(int16_t keyCode, int16_t shift) {
  if (!UserFocus()) return false;
  return PressChar(keyCode, CharOfKeyCode(keyCode, shift), shift);
}

bool Control::UserPressFocusedKey(int16_t keyCode, int16_t shift) {
  // A focused control that is itself hidden on a visible, loaded form gets the key directly,
  // because UserFocus would refuse it. All other cases take the normal path with its checks.
  if (IsShown() || !HasFocus() || !form_->IsLoaded() || !form_->IsShown())
    return UserPressKey(keyCode, shift);
  return PressChar(keyCode, CharOfKeyCode(keyCode, shift), shift);
}

bool Control::UserType(std::string_view text) {
  if (!UserFocus()) return false;
  std::u16string units = win::ToUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) {
    int32_t ch = units[i];
    if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < units.size()) {
      // Joins a surrogate pair into one character: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200
      // = 0x1F600.
      ch = 0x10000 + ((ch - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    if (ch == '\r') continue;  // CR LF and LF both type one Enter
    if (ch == '\n') ch = 13;
    int16_t shift = 0;
    int16_t keyCode = KeyCodeOfChar(ch, shift);
    // Focus is checked once, before the first character; the rest go to this control even if a
    // handler moves the focus.
    PressChar(keyCode, ch, shift);
  }
  return true;
}

// Takes one key through its stages: the default or cancel button, key down, the character or
// default action, then key up. Handlers receive the code and character as variables and swallow
// them by setting them to 0, hence the repeated tests. A character that no single key types
// arrives with code 0 and raises only the key-press events.
bool Control::PressChar(int16_t keyCode, int32_t keyAscii, int16_t shift) {
  Form& form = *form_;
  // Enter and Escape go to a button unless the control claims them, either through WantsKey or by
  // answering WM_GETDLGCODE with DLGC_WANTALLKEYS.
  if ((keyCode == vbKeyReturn || keyCode == vbKeyEscape) && !WantsKey(keyCode) &&
      !(HandleMessage(win::WM_GETDLGCODE, static_cast<win::WPARAM>(keyCode), 0) &
        win::DLGC_WANTALLKEYS)) {
    // A child dialog without such a button (a page) hands the key to the form it lives in.
    CommandButton* button = nullptr;
    for (const Form* at = &form; at && !button; at = at->HostForm())
      button = keyCode == vbKeyReturn ? at->DefaultButton() : at->CancelButton();
    // The search stops at the nearest form that has such a button. If that button can't take
    // input, the key continues as an ordinary one.
    if (button && button->AcceptsInput()) {
      button->SetValue(true);
      return true;
    }
  }
  int16_t code = keyCode;
  if (code != 0) {
    // With key preview the form sees the key first and can keep it from the control.
    if (form.KeyPreview() && &form != this) Raise(form.OnKeyDown, code, shift);
    if (code != 0) Raise(OnKeyDown, code, shift);
    // A key swallowed on the way down ends here, without a character or a key-up event.
    if (code == 0) return true;
    KeyWentDown(code, shift);
  }
  int32_t ascii = keyAscii;
  // An override that has dealt with the key suppresses the character and the default action, but
  // the key still comes up.
  if (code != 0 && KeyDownTaken(code)) {
    Raise(OnKeyUp, code, shift);
    return true;
  }
  if (ascii != 0) {
    if (form.KeyPreview() && &form != this) Raise(form.OnKeyPress, ascii);
    if (ascii != 0) Raise(OnKeyPress, ascii);
    // A window that answers WM_CHAR itself takes the character.
    const bool taken = ascii != 0 && OnMessage &&
                       OnMessage(win::WM_CHAR, static_cast<win::WPARAM>(ascii), 0).has_value();
    // Reached only when neither a key-press handler nor OnMessage took the character.
    if (ascii != 0 && !taken) DefaultCharAction(ascii);
  } else if (code == vbKeyF1) {
    AskForHelp();
  } else if (code != 0) {
    DefaultKeyAction(code, shift);
  }
  if (code != 0) Raise(OnKeyUp, code, shift);
  return true;
}

win::LRESULT Control::HandleMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  // Hooks wrap the whole handling, so one can act before or after the control, or keep the message
  // from it. An empty answer from OnMessage means it did not handle the message and the default
  // follows.
  return RouteThroughHooks(hWnd_, message, wParam, lParam, [&]() -> win::LRESULT {
    if (OnMessage) {
      if (std::optional<win::LRESULT> answer = OnMessage(message, wParam, lParam)) return *answer;
    }
    return DefaultMessage(message, wParam, lParam);
  });
}

win::LRESULT Control::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  switch (message) {
    case win::WM_SETTEXT:
      // A null text pointer sets an empty caption.
      SetCaption(lParam ? reinterpret_cast<const char*>(lParam) : "");
      return 1;
    case win::WM_PAINT:
      OnPaint();
      return 0;
    case win::WM_ERASEBKGND:
      return OnEraseBkgnd(static_cast<win::HDC>(wParam)) ? 1 : 0;
    case win::WM_NCPAINT:
      OnNcPaint();
      return 0;
    case win::WM_SIZE:
      // A loaded form lays itself out again, as the system's size message makes it do.
      if (auto* form = dynamic_cast<Form*>(this); form && form->IsLoaded()) Raise(form->OnResize);
      return 0;
    case win::WM_PRINT:
      Print(static_cast<win::HDC>(wParam), lParam, {});
      return 0;
    case win::WM_HELP:
    case win::WM_CONTEXTMENU:
      // Help and context menus nobody answered go on to the parent.
      return container_ ? container_->HandleMessage(message, wParam, lParam) : 0;
    default:
      // Other messages are offered to the child they concern, and the answer is 0 when none
      // replies.
      return ReflectToChild(*this, message, wParam, lParam).value_or(0);
  }
}

void Control::OnPaint() {
  win::PAINTSTRUCT paint;
  const win::HDC dc = BeginPaint(hWnd_, &paint);
  PaintClient(dc, GetClientRect(hWnd_));
  EndPaint(hWnd_, &paint);
}

bool Control::OnEraseBkgnd(win::HDC dc) {
  FillBackground(dc, GetClientRect(hWnd_));
  return true;
}

void Control::OnNcPaint() {
  if (FrameWidth(*this) == 0) return;
  const win::HDC dc = win::GetDC(hWnd_);
  PaintFrame(dc, {0, 0, width_ / win::TwipsPerPixelX(), height_ / win::TwipsPerPixelY()});
  win::ReleaseDC(hWnd_, dc);
}

// Draws the control and, if asked, its children into any device context, with `origin` as the
// window's top left corner in pixels. The order is frame, background, content, children, so each
// layer covers the one before.
void Control::Print(win::HDC dc, win::LPARAM parts, win::POINT origin) {
  if ((parts & win::PRF_CHECKVISIBLE) && !IsShown()) return;
  const win::RECT window{origin.x, origin.y, origin.x + width_ / win::TwipsPerPixelX(),
                         origin.y + height_ / win::TwipsPerPixelY()};
  if (parts & win::PRF_NONCLIENT) PaintFrame(dc, window);
  const int frame = FrameWidth(*this);
  win::RECT client = GetClientRect(hWnd_);
  // The client area moves by the origin and the frame: with origin (10, 20), frame 1 and a client
  // of 100 by 50, it becomes (11, 21, 111, 71).
  client = {client.left + origin.x + frame, client.top + origin.y + frame,
            client.right + origin.x + frame, client.bottom + origin.y + frame};
  if (parts & win::PRF_ERASEBKGND) FillBackground(dc, client);
  if (parts & win::PRF_CLIENT) PaintClient(dc, client);
  if (!(parts & win::PRF_CHILDREN)) return;
  for (Control* child : children_) {
    if (!child->visible_ || !ShowsChild(*child)) continue;
    // Children get the same parts, and their positions count from the client area, inside this
    // control's frame.
    child->Print(dc, parts,
                 {client.left + child->left_ / win::TwipsPerPixelX(),
                  client.top + child->top_ / win::TwipsPerPixelY()});
  }
}

void Control::PaintClient(win::HDC, const win::RECT&) {}

void Control::PaintFrame(win::HDC dc, const win::RECT& window) {
  if (FrameWidth(*this) > 0)
    win::FrameRect(dc, window, win::GetSysColorBrush(win::COLOR_WINDOWFRAME));
}

void Control::FillBackground(win::HDC dc, const win::RECT& rect) const {
  const auto color = static_cast<win::COLORREF>(backColor_);
  // A set high bit marks a system colour whose index is in the low byte: 0x8000000F means index
  // 15. Other values are plain colours.
  if (color & 0x80000000u) {
    win::FillRect(dc, rect, win::GetSysColorBrush(static_cast<int>(color & 0xFF)));
    return;
  }
  const win::HBRUSH brush = win::CreateSolidBrush(color);
  win::FillRect(dc, rect, brush);
  // The brush made here must be deleted to avoid a leak; the system colour brush above belongs to
  // the system and must not be.
  win::DeleteObject(brush);
}

void Control::NotifyCommand(win::WORD code) {
  // Without a control id the container could not tell the sender, so nothing is sent.
  if (controlId_ == 0 || !container_) return;
  container_->HandleMessage(win::WM_COMMAND,
                            win::MAKEWPARAM(static_cast<win::WORD>(controlId_), code), hWnd_);
}

win::LRESULT Control::NotifyContainer(win::NMHDR& header) {
  if (controlId_ == 0 || !container_) return 0;
  // The sender's fields are filled in here, so callers set only the code and whatever data follows
  // the header. The container receives a pointer that is good only during the call.
  header.hwndFrom = hWnd_;
  header.idFrom = static_cast<uintptr_t>(controlId_);
  return container_->HandleMessage(win::WM_NOTIFY, static_cast<win::WPARAM>(controlId_),
                                   reinterpret_cast<win::LPARAM>(&header));
}

win::LRESULT Control::NotifyContainer(win::UINT code) {
  win::NMHDR header;
  header.code = code;
  return NotifyContainer(header);
}

void Control::PerformClick() {
  Raise(OnClick);
}

void Control::KeyWentDown(int16_t, int16_t) {}

void Control::DefaultKeyAction(int16_t, int16_t) {}

void Control::DefaultCharAction(int32_t) {}

bool Control::WantsKey(int16_t) const {
  return false;
}

// Asked after the key-down events; returning true here means the key has been dealt with.
bool Control::KeyDownTaken(int16_t) {
  return false;
}

void Control::GeometryChanged(bool) {}

void Control::CaptionChanged() {}

void Control::Render(WindowTextWriter&) const {}

bool Control::ShowsChild(const Control&) const {
  return true;
}

Control* ControlFromHandle(WindowHandle handle) {
  // Unknown handles and those of destroyed controls give null, so callers must check.
  auto found = Handles().find(handle);
  return found == Handles().end() ? nullptr : found->second;
}

}  // namespace ui
