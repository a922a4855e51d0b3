/*
 * Builds a form and its controls from a module's dialog template, then runs it modally or as a
 * child of another window. The constructor makes the controls at once; DoModal and CreateChild
 * later load the form, call OnInitDialog and show it, in that order. Values pass between members
 * and controls through UpdateData, which hands a DataExchange to DoDataExchange for either
 * direction. DefaultMessage looks for a registered handler first and falls back to OK, Cancel, the
 * parent window or the form. EndDialog only stores the result and hides the dialog, so DoModal
 * does the unloading.
 */
#include "ui/Dialog.h"

#include <stdexcept>

#include "ui/CheckBox.h"
#include "ui/ClientSize.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Constants.h"
#include "ui/DataExchange.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/Trackbar.h"
#include "ui/TreeView.h"
#include "ui/UpDown.h"
#include "ui/WindowServices.h"
#include "win/ScreenFonts.h"
#include "win/Text.h"

namespace ui {
namespace {

// A missing template throws out of the constructor, so no Dialog exists without the controls its
// template lists.
const win::DialogTemplate& TemplateOf(win::HMODULE module, win::UINT id) {
  const win::DialogTemplate* found = win::FindDialog(module, id);
  if (!found) throw std::invalid_argument("No dialog template " + std::to_string(id) + ".");
  return *found;
}

// Window class names are compared without regard to case, so a template may spell "BUTTON" or
// "Button".
bool IsClass(const win::DialogItem& item, const char* className) {
  return win::CompareNoCase(item.className, className) == 0;
}

// The toolkit's view (0 icons, 1 small icons, 2 list, 3 report) of a list view style.
int16_t ListViewOfStyle(win::DWORD style) {
  // The view is one number within the masked bits, not a set of flags: LVS_LIST (3) contains the
  // bits of both LVS_REPORT (1) and LVS_SMALLICON (2), so testing single bits would confuse them.
  switch (style & win::LVS_TYPEMASK) {
    case win::LVS_REPORT:
      return 3;
    case win::LVS_SMALLICON:
      return 1;
    case win::LVS_LIST:
      return 2;
    default:
      return 0;
  }
}

// Templates and window rectangles count in pixels, Move in twips. At 15 twips a pixel, a rectangle
// from left 10 to right 110 gives a left of 150 and a width of 1500.
void Place(Control& control, const win::RECT& pixels) {
  control.Move(pixels.left * win::TwipsPerPixelX(), pixels.top * win::TwipsPerPixelY(),
               (pixels.right - pixels.left) * win::TwipsPerPixelX(),
               (pixels.bottom - pixels.top) * win::TwipsPerPixelY());
}

}  // namespace

// An empty name is replaced by one made from the template id, so template 130 gives "Dialog130".
Dialog::Dialog(win::HMODULE module, win::UINT templateId, std::string name)
    : Form(name.empty() ? "Dialog" + std::to_string(templateId) : std::move(name)),
      module_(module),
      templateId_(templateId) {
  // The controls exist from here on, so a derived constructor can already find them with Item; no
  // data is exchanged until OnInitDialog.
  Build(TemplateOf(module, templateId));
  // The close box is the dialog's Cancel.
  OnQueryUnload = [this](int16_t& cancel, int16_t unloadMode) {
    // Unload called from code passes vbFormCode and must get through, or DoModal could not unload
    // the dialog after it is hidden.
    if (unloadMode != vbFormControlMenu) return;
    // Refusing the unload keeps the form loaded while OnCancel stores the result and hides it.
    // Assigning another OnQueryUnload handler to a dialog replaces this behaviour.
    cancel = 1;
    OnCancel();
  };
}

Dialog::~Dialog() {
  // The items go before the form's own parts.
  items_.clear();
}

// Applies the template's own settings first and then makes the items in template order. The border
// style is set before the client size, because the space a form's frame takes depends on it.
void Dialog::Build(const win::DialogTemplate& dialogTemplate) {
  SetCaption(dialogTemplate.caption);
  SetWindowStyle(dialogTemplate.style);
  Font().name = dialogTemplate.fontFace;
  Font().size = dialogTemplate.fontSize;
  // The template gives the client area: a dialog of its own has its frame around it, a child
  // dialog (a page) none.
  if (dialogTemplate.style & win::WS_CHILD) SetBorderStyle(vbBSNone);
  // Dialog units become pixels here. With the origin at 0, 0 the right and bottom edges are the
  // width and height.
  const win::RECT size =
      win::MapDialogRect(dialogTemplate, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
  SetClientSize(*this, size.right, size.bottom);
  // Items with IDC_STATIC share one name and are numbered 0, 1, 2 in template order; items with an
  // id of their own get index -1.
  int statics = 0;
  for (const win::DialogItem& item : dialogTemplate.items) {
    std::unique_ptr<Control> control = MakeItem(item, item.id == win::IDC_STATIC ? statics++ : -1);
    // Id 0 marks an item that has no id of its own, and Item never returns a control for it.
    control->SetControlId(item.id == win::IDC_STATIC ? 0 : item.id);
    // Visibility and the enabled state are carried by the control's properties below, so their
    // bits are taken out of the stored style and the state is kept in one place.
    control->SetWindowStyle(item.style & ~(win::WS_VISIBLE | win::WS_DISABLED));
    control->SetExStyle(item.exStyle);
    control->SetVisible((item.style & win::WS_VISIBLE) != 0);
    control->SetEnabled((item.style & win::WS_DISABLED) == 0);
    control->SetTabStop((item.style & win::WS_TABSTOP) != 0);
    Place(*control, win::MapDialogRect(dialogTemplate, item.x, item.y, item.cx, item.cy));
    // An up-down with UDS_AUTOBUDDY belongs to the item just before it in the template. This must
    // run before the push_back below, or back() would be the up-down itself. The buddy pointer
    // does not own; items_ does.
    if (auto* spin = dynamic_cast<UpDown*>(control.get());
        spin && (item.style & win::UDS_AUTOBUDDY) && !items_.empty()) {
      spin->SetBuddy(items_.back().get());
    }
    items_.push_back(std::move(control));
  }
}

// Chooses the control type from the window class and, for some classes, the style, and sets only
// what depends on that type. Build sets the id, styles, state and place afterwards. The name is
// the id in digits, or "static".
std::unique_ptr<Control> Dialog::MakeItem(const win::DialogItem& item, int staticIndex) {
  const std::string name = item.id == win::IDC_STATIC ? "static" : std::to_string(item.id);
  std::unique_ptr<Control> control;
  if (IsClass(item, win::kButtonClass)) {
    // The button kind is a number in the masked bits. Kinds without a case of their own, push
    // buttons among them, become a CommandButton.
    switch (item.style & win::BS_TYPEMASK) {
      case win::BS_CHECKBOX:
      case win::BS_AUTOCHECKBOX:
        control = std::make_unique<CheckBox>(*this, name, item.text);
        break;
      case win::BS_RADIOBUTTON:
      case win::BS_AUTORADIOBUTTON:
        control = std::make_unique<OptionButton>(*this, name, item.text);
        break;
      case win::BS_GROUPBOX:
        control = std::make_unique<Frame>(*this, name, item.text);
        break;
      default: {
        auto button = std::make_unique<CommandButton>(*this, name);
        button->SetCaption(item.text);
        // IDOK makes a button the default even when its style is that of a plain push button.
        if (item.id == win::IDOK || (item.style & win::BS_TYPEMASK) == win::BS_DEFPUSHBUTTON)
          button->SetDefault(true);
        if (item.id == win::IDCANCEL) button->SetCancel(true);
        control = std::move(button);
      }
    }
  } else if (IsClass(item, win::kEditClass)) {
    auto edit = std::make_unique<TextBox>(*this, name);
    edit->SetText(item.text);
    control = std::move(edit);
  } else if (IsClass(item, win::kStaticClass)) {
    control = std::make_unique<Label>(*this, name, item.text);
  } else if (IsClass(item, win::kComboBoxClass)) {
    // Style 2 is the toolkit's drop-down list.
    const bool list = (item.style & 0x3) == win::CBS_DROPDOWNLIST;
    // CBS_SIMPLE and CBS_DROPDOWN both end as style 0; only the full value CBS_DROPDOWNLIST gives
    // 2.
    auto combo = std::make_unique<ComboBox>(*this, name, static_cast<int16_t>(list ? 2 : 0));
    combo->SetSorted((item.style & win::CBS_SORT) != 0);
    control = std::move(combo);
  } else if (IsClass(item, win::kListBoxClass)) {
    control = std::make_unique<ListBox>(*this, name);
  } else if (IsClass(item, win::kListViewClass)) {
    auto list = std::make_unique<ListView>(*this, name);
    list->SetView(ListViewOfStyle(item.style));
    // Without LVS_EDITLABELS only the program opens a label edit.
    list->SetLabelEdit(static_cast<int16_t>((item.style & win::LVS_EDITLABELS) ? 0 : 1));
    control = std::move(list);
  } else if (IsClass(item, win::kTreeViewClass)) {
    control = std::make_unique<TreeView>(*this, name);
  } else if (IsClass(item, win::kTabControlClass)) {
    control = std::make_unique<TabStrip>(*this, name);
  } else if (IsClass(item, win::kUpDownClass)) {
    control = std::make_unique<UpDown>(*this, name);
  } else if (IsClass(item, win::kTrackbarClass)) {
    control = std::make_unique<Trackbar>(*this, name);
  } else {
    // A class with no counterpart stops the construction of the whole dialog, and the items
    // already made are destroyed with it.
    throw std::invalid_argument("Dialog " + std::to_string(templateId_) + ": no control of class " +
                                item.className + ".");
  }
  // Form::FindControl matches name and index together, so "static" with index 1 is the second
  // unnumbered label.
  control->SetIndex(staticIndex);
  return control;
}

// Blocks in Show until the modal loop ends. The form is loaded before OnInitDialog and filled
// before it becomes visible; the result is read only after the unload.
intptr_t Dialog::DoModal(Form* owner) {
  // Set beforehand so that a dialog which goes away without EndDialog reports Cancel, and a second
  // run does not return the first run's result.
  result_ = win::IDCANCEL;
  Load();
  // The position is noted after Load, so only a move made in OnInitDialog counts as placing the
  // dialog; one made by an OnLoad handler does not.
  const int32_t left = Left();
  const int32_t top = Top();
  OnInitDialog();
  // A dialog its initialisation did not place opens centred over its owner.
  if (owner && StartUpPosition() == 0 && Left() == left && Top() == top) SetStartUpPosition(1);
  Show(1, owner);
  // EndDialog leaves the form loaded. A handler may have unloaded it already, hence the test.
  if (IsLoaded()) Unload();
  return result_;
}

// Shows the dialog modelessly inside another window and returns at once. The rectangle is in
// pixels. Caption and system menu are dropped because a page has no frame of its own, whatever its
// template says.
void Dialog::CreateChild(win::HWND parent, const win::RECT& rect) {
  // Stored first, so that HostForm already works in the OnLoad handler and in OnInitDialog.
  parentWindow_ = parent;
  SetWindowStyle((WindowStyle() & ~(win::WS_CAPTION | win::WS_SYSMENU)) | win::WS_CHILD);
  SetBorderStyle(vbBSNone);
  PlaceAt(rect);
  Load();
  OnInitDialog();
  Show();
}

// Gives null for a dialog without a parent window, and also when the parent's handle belongs to no
// control of the toolkit.
Form* Dialog::HostForm() const {
  if (!parentWindow_) return nullptr;
  Control* parent = ControlFromHandle(static_cast<WindowHandle>(parentWindow_));
  return parent ? &parent->ParentForm() : nullptr;
}

void Dialog::PlaceAt(const win::RECT& rect) {
  Place(*this, rect);
}

// Ends what CreateChild began, while the object and its controls live on. The parent is forgotten
// last, so handlers running during the unload can still reach HostForm.
void Dialog::Destroy() {
  if (IsLoaded()) Unload();
  parentWindow_ = 0;
}

void Dialog::EndDialog(intptr_t result) {
  result_ = result;
  Hide();
}

// Fills the controls from the members. DoModal and CreateChild both ignore the returned value.
bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

// When the exchange fails the dialog stays open, so the entry can be corrected.
void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(win::IDOK);
}

// Nothing is read from the controls on this path, so the members keep the values they had.
void Dialog::OnCancel() {
  EndDialog(win::IDCANCEL);
}

// True carries the controls' values into the members, false the members' values into the controls.
// Only DataExchangeFailure becomes a false result, after RestoreMembers; another exception passes
// to the caller without it.
bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange exchange(*this, saveAndValidate);
  try {
    DoDataExchange(exchange);
  } catch (const DataExchangeFailure&) {
    exchange.RestoreMembers();
    return false;
  }
  return true;
}

// With nothing to exchange, UpdateData succeeds and OnOK closes the dialog directly.
void Dialog::DoDataExchange(DataExchange&) {}

// Searches in template order, so the first of several items with the same id is returned. Null
// means that no item has the id.
Control* Dialog::Item(int id) const {
  for (const auto& item : items_)
    if (item->ControlId() == id && id != 0) return item.get();
  return nullptr;
}

void Dialog::ThrowNoItem(int id) {
  throw std::invalid_argument("No dialog control " + std::to_string(id) + " of that kind.");
}

// Handlers are keyed by control id and notification code together. Registering the same pair again
// replaces the earlier handler, and the same holds for HandleNotify and, by message, for
// HandleMessageOf.
void Dialog::HandleCommand(int id, win::WORD code, CommandHandler handler) {
  commands_[{id, code}] = std::move(handler);
}

void Dialog::HandleNotify(int id, win::UINT code, NotifyHandler handler) {
  notifies_[{id, code}] = std::move(handler);
}

void Dialog::HandleMessageOf(win::UINT message, MessageHandler handler) {
  messages_[message] = std::move(handler);
}

// WM_COMMAND is always answered here and never reaches the form or messages_, so a handler set for
// it with HandleMessageOf is not called. WM_NOTIFY with a header is likewise settled here.
win::LRESULT Dialog::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_COMMAND) {
    // The low word is the control id and the high word the code: a click (BN_CLICKED, 0) on OK
    // (IDOK, 1) arrives as wParam 1.
    const int id = win::LOWORD(wParam);
    const auto it = commands_.find({id, win::HIWORD(wParam)});
    if (it != commands_.end()) {
      // The handler is copied because it may register another one for the same key, which would
      // destroy the function object while it runs. The two lookups below copy for the same reason.
      const CommandHandler handler = it->second;
      handler();
      return 0;
    }
    // Reached only without a registered handler, so a handler for a click on IDOK replaces OnOK
    // and must close the dialog itself if it wants that.
    if (win::HIWORD(wParam) == win::BN_CLICKED && id == win::IDOK) OnOK();
    if (win::HIWORD(wParam) == win::BN_CLICKED && id == win::IDCANCEL) OnCancel();
    return 0;
  }
  if (message == win::WM_NOTIFY && lParam) {
    auto& header = *reinterpret_cast<win::NMHDR*>(lParam);
    const auto it = notifies_.find({static_cast<int>(header.idFrom), header.code});
    // A notification nobody registered for is answered with 0.
    if (it == notifies_.end()) return 0;
    const NotifyHandler handler = it->second;
    return handler(header);
  }
  if (const auto it = messages_.find(message); it != messages_.end()) {
    const MessageHandler handler = it->second;
    return handler(wParam, lParam);
  }
  // A child dialog passes what it leaves of help and context menus to its parent window.
  if ((message == win::WM_HELP || message == win::WM_CONTEXTMENU) && parentWindow_ != 0)
    return SendMessage(parentWindow_, message, wParam, lParam);
  return Form::DefaultMessage(message, wParam, lParam);
}

// Form::Show and Form::Hide call this only on a real change, so WM_SHOWWINDOW is not repeated for
// a dialog that is already in that state.
void Dialog::VisibilityChanged(bool visible) {
  HandleMessage(win::WM_SHOWWINDOW, visible ? 1 : 0, 0);
}

}  // namespace ui
