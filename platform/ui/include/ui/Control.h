// Control: the one model every window part of the toolkit shares: forms, the intrinsic
// controls, the common controls and the command bars.
//
// A control belongs to a container (a form, a frame, a picture box, a tabbed dialog) given at
// construction; a form holds its controls as members, so they live exactly as long as it does.
// Geometry is in whole twips relative to the container. Events are std::function slots the form
// assigns; they run through EventDispatch. Members named User... act as the user would (and
// return false when the user could not reach the control: hidden, disabled, behind a modal
// form); the other members act as code does.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/StdFont.h"
#include "win/Gdi.h"
#include "win/WindowMessages.h"

namespace ui {

class Form;
class WindowTextWriter;

using WindowHandle = int32_t;

class Control {
 public:
  Control(Control& container, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The class name the designer dispatches on ("TextBox", "ListBox", ...).
  virtual std::string_view ClassName() const = 0;
  const std::string& Name() const { return name_; }
  // Position in a control array, -1 outside one.
  int32_t Index() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }
  WindowHandle hWnd() const { return hWnd_; }
  // The window's control id (a dialog template's item id; 0 outside dialogs) and window styles
  // (WS_VISIBLE and WS_DISABLED are Visible and Enabled; GetWindowLong reports them).
  int32_t ControlId() const { return controlId_; }
  void SetControlId(int32_t id) { controlId_ = id; }
  win::DWORD WindowStyle() const { return style_; }
  void SetWindowStyle(win::DWORD style) { style_ = style; }
  win::DWORD ExStyle() const { return exStyle_; }
  void SetExStyle(win::DWORD exStyle) { exStyle_ = exStyle; }

  // A message sent to the window: OnMessage first (a value answers it), then the kind's own
  // handling. Messages are the second face of the events: a control with an id tells its
  // container of changes and clicks by WM_COMMAND or WM_NOTIFY as it raises its events.
  win::LRESULT HandleMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
  std::function<std::optional<win::LRESULT>(win::UINT message, win::WPARAM wParam,
                                            win::LPARAM lParam)>
      OnMessage;

  Form& ParentForm() const { return *form_; }
  Control* Container() const { return container_; }
  // Moves the control into another container (a frame, a picture box, the form).
  void SetContainer(Control& container);
  const std::vector<Control*>& Children() const { return children_; }

  // Geometry in twips. A negative width or height is refused (error 380).
  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t value) { Move(value, top_, width_, height_); }
  void SetTop(int32_t value) { Move(left_, value, width_, height_); }
  void SetWidth(int32_t value) { Move(left_, top_, value, height_); }
  void SetHeight(int32_t value) { Move(left_, top_, width_, value); }
  void Move(int32_t left, std::optional<int32_t> top = {}, std::optional<int32_t> width = {},
            std::optional<int32_t> height = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  bool CausesValidation() const { return causesValidation_; }
  void SetCausesValidation(bool value) { causesValidation_ = value; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(std::string text) { toolTipText_ = std::move(text); }
  int32_t HelpContextID() const { return helpContextId_; }
  void SetHelpContextID(int32_t id) { helpContextId_ = id; }
  StdFont& Font() { return font_; }
  const StdFont& Font() const { return font_; }
  void SetFont(const StdFont& font) { font_ = font; }
  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t color) { backColor_ = color; }
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t color) { foreColor_ = color; }
  int16_t MousePointer() const { return mousePointer_; }
  void SetMousePointer(int16_t pointer) { mousePointer_ = pointer; }
  const std::string& MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(std::string icon) { mouseIcon_ = std::move(icon); }
  // Docking to an edge of the container: 0 none, 1 top, 2 bottom, 3 left, 4 right. A docked
  // control follows the container's size.
  int16_t Align() const { return align_; }
  void SetAlign(int16_t align);
  // 0 brings the control to the front of its container, 1 sends it to the back.
  void ZOrder(int16_t position = 0);

  // Repaints (nothing to draw headless); the count lets tests see that a repaint was asked for.
  void Refresh() { ++refreshCount_; }
  int32_t RefreshCount() const { return refreshCount_; }
  // Width and height of text in the control's font, in twips (deterministic measurement).
  int32_t TextWidth(std::string_view text) const;
  int32_t TextHeight(std::string_view text) const;

  // Painting (the messages' default handling; a kind or a window class of the system overrides
  // them as the class library's handlers). OnPaint paints the face between BeginPaint and
  // EndPaint; OnEraseBkgnd fills the client area with the background colour and answers true;
  // OnNcPaint draws the frame into the window's device context.
  virtual void OnPaint();
  virtual bool OnEraseBkgnd(win::HDC dc);
  virtual void OnNcPaint();

  // Visible here, in every container up to a shown form, and on the selected tab.
  bool IsShown() const;
  // Enabled here and in every container up to the form.
  bool IsUsable() const;
  // Whether this kind of control can hold the focus.
  virtual bool CanHaveFocus() const { return false; }
  bool HasFocus() const;
  // Gives the control the focus (Validate on the control left may keep it there; the result
  // tells). Fails with error 5 when the control is hidden, disabled or cannot hold the focus.
  bool SetFocus();

  // Events.
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnGotFocus;
  std::function<void()> OnLostFocus;
  std::function<void(bool& cancel)> OnValidate;
  std::function<void(int16_t& keyCode, int16_t shift)> OnKeyDown;
  std::function<void(int16_t& keyCode, int16_t shift)> OnKeyUp;
  std::function<void(int32_t& keyAscii)> OnKeyPress;
  std::function<void(int16_t button, int16_t shift, int32_t x, int32_t y)> OnMouseDown;
  std::function<void(int16_t button, int16_t shift, int32_t x, int32_t y)> OnMouseMove;
  std::function<void(int16_t button, int16_t shift, int32_t x, int32_t y)> OnMouseUp;

  // User actions.
  bool UserClick();
  bool UserDblClick();
  bool UserPressKey(int16_t keyCode, int16_t shift = 0);
  // A key pressed while this control has the focus: a control hidden while it had the focus
  // keeps it, and the person's next key goes to it.
  bool UserPressFocusedKey(int16_t keyCode, int16_t shift = 0);
  // Types each code point of `text` as key presses at the caret.
  bool UserType(std::string_view text);
  bool UserMouseDown(int16_t button, int16_t shift, int32_t x, int32_t y);
  bool UserMouseMove(int16_t button, int16_t shift, int32_t x, int32_t y);
  bool UserMouseUp(int16_t button, int16_t shift, int32_t x, int32_t y);
  // Moves the focus here as a click or Tab would; false when Validate kept it elsewhere.
  bool UserFocus();
  // A click at the point in context-help mode: WM_HELP to this window, the mouse at the point.
  // F1 sends the same to the control with the focus, the mouse where it last was. A right
  // button coming up (UserMouseUp) sends WM_CONTEXTMENU. Windows that leave either unanswered
  // pass it to their parent.
  bool UserHelpClick(int32_t x, int32_t y);

  // Whether the user can reach the control now.
  bool AcceptsInput() const;

  // Writes the kind's own state for the window's text rendering.
  virtual void Render(WindowTextWriter& out) const;
  // Whether the rendering shows a position and size (menus have none).
  virtual bool HasGeometry() const { return true; }
  // Whether the container shows this child now (a tabbed dialog shows its selected tab's).
  virtual bool ShowsChild(const Control& child) const;

 protected:
  // A form: a top-level window without a container.
  explicit Control(std::string name);
  // For components whose name is a property set by code (the command bars' popup menu).
  void SetName(std::string name) { name_ = std::move(name); }

  // What a user's click does once the focus is settled; by default it raises Click.
  virtual void PerformClick();
  // A key the handlers did not swallow goes down, before its character or key action.
  virtual void KeyWentDown(int16_t keyCode, int16_t shift);
  // What a key the handlers did not swallow does (caret moves, deletion, list movement).
  virtual void DefaultKeyAction(int16_t keyCode, int16_t shift);
  // What a typed character the handlers did not swallow does (text boxes insert it).
  virtual void DefaultCharAction(int32_t keyAscii);
  // Whether Enter and Escape reach the control instead of the default and cancel buttons.
  virtual bool WantsKey(int16_t keyCode) const;
  // Whether the window's own key-down handling took the key, so that no character or default
  // action follows (a list box whose owner answered WM_VKEYTOITEM with -2).
  virtual bool KeyDownTaken(int16_t keyCode);
  // Draws the kind's face into the device context, whose client area is at `client` (pixels):
  // WM_PAINT's and WM_PRINT's client part. Nothing by default.
  virtual void PaintClient(win::HDC dc, const win::RECT& client);
  // Draws the frame around the window rectangle `window`: WM_NCPAINT's and WM_PRINT's
  // non-client part.
  virtual void PaintFrame(win::HDC dc, const win::RECT& window);
  // Fills the rectangle with the control's background colour.
  void FillBackground(win::HDC dc, const win::RECT& rect) const;
  virtual void GeometryChanged(bool sized);
  virtual void CaptionChanged();
  // After the focus left the control and its LostFocus ran (an edit box tells its container).
  virtual void FocusLeft() {}
  // The kind's own answer to a message OnMessage left (0 by default).
  virtual win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
  // Sends WM_COMMAND with the code to the container, when the control has an id.
  void NotifyCommand(win::WORD code);
  // Sends WM_NOTIFY with the header (filled with the control's handle and id) to the container;
  // 0 without an id.
  win::LRESULT NotifyContainer(win::NMHDR& header);
  // WM_NOTIFY with a bare header of that code.
  win::LRESULT NotifyContainer(win::UINT code);

 private:
  friend class Form;
  void Attach(Control& container);
  void Detach();
  // WM_PRINT: the parts of the window drawn into `dc` with the window's top-left at `origin`.
  void Print(win::HDC dc, win::LPARAM parts, win::POINT origin);
  // Places the docked children inside the client area.
  void ArrangeDocked();
  bool PressChar(int16_t keyCode, int32_t keyAscii, int16_t shift);
  void AskForHelp();

  std::string name_;
  int32_t index_ = -1;
  WindowHandle hWnd_;
  int32_t controlId_ = 0;
  win::DWORD style_ = 0;
  win::DWORD exStyle_ = 0;
  Form* form_ = nullptr;
  Control* container_ = nullptr;
  std::vector<Control*> children_;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  bool tabStop_ = true;
  bool causesValidation_ = true;
  std::string tag_;
  std::string toolTipText_;
  int32_t helpContextId_ = 0;
  StdFont font_;
  int32_t backColor_;
  int32_t foreColor_;
  int16_t mousePointer_ = 0;
  std::string mouseIcon_;
  int16_t align_ = 0;
  int32_t refreshCount_ = 0;
};

// The control with that handle, or null (Windows' IsWindow as a lookup).
Control* ControlFromHandle(WindowHandle handle);

}  // namespace ui
