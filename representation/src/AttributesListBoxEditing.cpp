// CAttributesListBox's in-place editing: clicks and keys on value rows open the combo, the edit
// box or an outside chooser over the value, or change a boolean at once; the open editor is
// committed through the context when it closes.
#include "RendulaApp.h"
#include "rendula/AttributesListBox.h"
#include "rendula/RendulaResources.h"
#include "ui/MouseTracking.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Keyboard.h"
#include "win/Screen.h"
#include "win/StringTable.h"

namespace representation {
namespace {

constexpr win::UINT kEditCharEnter = 13;
constexpr win::UINT kEditCharEscape = 27;
constexpr win::UINT kSimpleBeep = 0xFFFFFFFF;  // MessageBeep(-1)
constexpr win::LONG kFieldIconWidening = 32;
constexpr win::UINT kKeyLeft = 0x25;
constexpr win::UINT kKeyUp = 0x26;
constexpr win::UINT kKeyRight = 0x27;
constexpr win::UINT kKeyDown = 0x28;

bool ValueZoneHolds(const win::RECT& zone, win::POINT point) {
  return point.x >= zone.left && point.x < zone.right && point.y >= zone.top &&
         point.y < zone.bottom;
}

com::ComPtr<IGraphicAttributeType> TypeOfRow(const representation::ItemData* row) {
  com::ComPtr<IGraphicAttributeType> type;
  if (row && row->owner) row->owner->Type(row->attributeId, type.ReleaseAndGetAddressOf());
  return type;
}

LONG TypeCode(IGraphicAttributeType* type) {
  // Stays -1 when there is no type, so callers can compare the code without a null check.
  LONG code = -1;
  if (type) type->Type(&code);
  return code;
}

// A value as the type's text, in `units` when the type has units.
std::string ShownText(IGraphicAttributeType* type, com::Variant value, LONG units) {
  if (const auto withUnits =
          com::ComPtr<IGraphicAttributeType>(type).As<IGraphicAttributeUnits>()) {
    com::Variant shown;
    // Mirror image of ReadText: here the value goes to units and then to text, there the text is
    // read and then converted back. Both must get the same units, or closing an untouched editor
    // would change the value.
    if (SUCCEEDED(withUnits->ToUnits(value, units, &shown))) value = shown;
  }
  com::Bstr text;
  type->ValueToString(value, &text);
  return text.str();
}

// The value of a text, from `units` when the type has units; false (after a beep) when the
// type does not read it.
bool ReadText(IGraphicAttributeType* type, const std::string& text, LONG units,
              com::Variant* value) {
  // A missing type takes the same path as unreadable text. After false the callers skip PutValue,
  // so the old value stays.
  if (!type || FAILED(type->StringToValue(com::Bstr(text), value))) {
    ui::MessageBeep(kSimpleBeep);
    return false;
  }
  if (const auto withUnits =
          com::ComPtr<IGraphicAttributeType>(type).As<IGraphicAttributeUnits>()) {
    com::Variant points;
    if (SUCCEEDED(withUnits->FromUnits(*value, units, &points))) *value = points;
  }
  return true;
}

// A boolean value; an empty (mixed) value reads as false, so that it turns true.
bool IsTrue(const com::Variant& value) {
  switch (value.vt) {
    case VT_BOOL:
      return value.boolVal != VARIANT_FALSE;
    case VT_I2:
      return value.iVal != 0;
    case VT_I4:
      return value.lVal != 0;
    case VT_R8:
      return value.dblVal != 0;
    default:
      return false;
  }
}

}  // namespace

CAttributeEdit::~CAttributeEdit() = default;

win::LRESULT CAttributeEdit::OnGetDlgCode() {
  // DLGC_WANTALLKEYS keeps a dialog's keyboard handling from taking Enter and Escape, so that they
  // arrive in OnChar.
  return ui::TextBox::DefaultMessage(win::WM_GETDLGCODE, 0, 0) | win::DLGC_WANTALLKEYS;
}

void CAttributeEdit::OnChar(win::UINT character, win::UINT, win::UINT) {
  if ((character == kEditCharEnter || character == kEditCharEscape) && Container()) {
    // SendMessage returns after the list has handled the message, so the commit or cancel is done
    // by then. The key is not passed on to the text box; without a container both keys are treated
    // like other characters.
    ui::SendMessage(Container()->hWnd(),
                    character == kEditCharEnter ? EditCommitMessage : EditCancelMessage,
                    static_cast<win::WPARAM>(ControlId()), reinterpret_cast<win::LPARAM>(this));
    return;
  }
  ui::TextBox::DefaultCharAction(static_cast<int32_t>(character));
}

void CAttributeEdit::DefaultCharAction(int32_t keyAscii) {
  // Sends characters delivered this way through the same Enter and Escape test. OnChar calls the
  // base class by its qualified name, since calling this override would recurse without end.
  OnChar(static_cast<win::UINT>(keyAscii), 1, 0);
}

win::LRESULT CAttributeEdit::DefaultMessage(win::UINT message, win::WPARAM wParam,
                                            win::LPARAM lParam) {
  if (message == win::WM_GETDLGCODE) return OnGetDlgCode();
  return ui::TextBox::DefaultMessage(message, wParam, lParam);
}

void CAttributesListBox::OnLButtonDown(win::UINT flags, win::POINT point) {
  // The open editor is committed before the list box handles the press, so a click outside the
  // value zones ends the edit as well.
  if (!readOnly_) EndEdit(false);
  ui::ListBox::OnLButtonDown(flags, point);
  if (readOnly_) return;
  // Disarmed at each press, so that a press elsewhere cancels a colour click begun earlier.
  colourArmed_ = false;
  ClickOnValue(&point, true);
}

void CAttributesListBox::OnLButtonUp(win::UINT, win::POINT point) {
  if (readOnly_ || ClickOnValue(&point, false)) return;
  const int index = ItemFromPoint(point);
  representation::ItemData* row = Row(index);
  if (!row || row->rightIcon == representation::ItemData::kNoIcon ||
      row->rightIcon == representation::ItemData::kFieldIcon)
    return;
  // Icons act on release, not on press, and just when the release lies inside the icon; a release
  // in a value zone has already been used up above.
  if (ValueZoneHolds(GetRightIconRect(index), point)) ClickOnRightIcon(index, row);
}

int CAttributesListBox::VKeyToItem(win::UINT key, win::UINT index) {
  const int current = static_cast<int>(index);
  if (key == win::VK_SPACE) {
    representation::ItemData* row = Row(current);
    if (!row || row->kind != representation::ItemData::kValueRow) return -1;
    // ClickOnItemValue copies this index into editedItem_ when it opens an editor, so the key has
    // to set it just as a click does.
    clickedItem_ = current;
    ClickOnItemValue(row, TypeCode(TypeOfRow(row).Get()) != display::kAttributeColor);
    return -2;
  }
  int step = 0;
  if (key == kKeyLeft || key == kKeyUp) step = -1;
  if (key == kKeyRight || key == kKeyDown) step = 1;
  if (step == 0) return -1;
  // Headers, separators and other rows without a value are skipped: with a header at 0, values at
  // 1 and 3 and a header at 2, Down on row 1 selects row 3. The search ends where Row gives null.
  // Returning -2 tells Windows that the key is dealt with, -1 leaves it to the list box.
  for (int i = current + step; Row(i); i += step) {
    if (Row(i)->kind != representation::ItemData::kValueRow) continue;
    SetListIndex(i);
    return -2;
  }
  return -1;
}

// A release commits nothing: the editor its press opened stays open.
bool CAttributesListBox::ClickOnValue(win::POINT* point, bool press) {
  const int index = ItemFromPoint(*point);
  representation::ItemData* row = Row(index);
  // The zone is the one recorded at the row's last drawing, so the test matches what is on the
  // screen.
  if (!row || row->kind != representation::ItemData::kValueRow ||
      !ValueZoneHolds(row->valueZone, *point))
    return false;
  // The previous editor closes first, so that its text goes to the row in editedItem_ before this
  // click opens another editor and overwrites that index.
  if (press) EndEdit(false);
  ui::InvalidateRect(hWnd(), &row->valueZone, true);
  clickPoint_ = *point;
  clickedItem_ = index;
  ClickOnItemValue(row, press);
  return true;
}

void CAttributesListBox::ClickOnItemValue(representation::ItemData* item, bool press) {
  if (!item || !context_) return;
  const win::RECT zone = item->valueZone;
  if (displayFields_) {
    if (press) {
      context_->FillComboBoxWithFieldsNames(item, valueCombo_.get());
      MoveCombo(zone);
      SetComboListWidth();
      valueCombo_->SetVisible(true);
      ui::SendMessage(valueCombo_->hWnd(), win::CB_SHOWDROPDOWN, 1);
      valueCombo_->SetFocus();
      // Set last: while it is -1, DefaultMessage ignores the combo's selection changes, so filling
      // and opening the list cannot pass for the user's pick.
      editedItem_ = clickedItem_;
    }
    ui::InvalidateRect(hWnd(), &zone, true);
    return;
  }
  const com::ComPtr<IGraphicAttributeType> type = TypeOfRow(item);
  if (!type) return;
  com::Variant value;
  context_->GetValue(item, &value);
  switch (TypeCode(type.Get())) {
    case display::kAttributeBoolean:
      // Changes on the press alone. The release comes through here too, and acting on it as well
      // would turn the value back within one click.
      if (press) context_->PutValue(item, com::Variant(!IsTrue(value)), this);
      break;
    case display::kAttributeEnumeration:
      if (press) {
        valueCombo_->Clear();
        std::vector<int32_t> values;
        if (const auto list = type.As<IGraphicAttributeValueList>()) list->Values(&values);
        for (const int32_t each : values) {
          com::Bstr text;
          type->ValueToString(com::Variant(each), &text);
          valueCombo_->AddItem(text.str());
        }
        com::Bstr current;
        type->ValueToString(value, &current);
        // The current entry is found by its text, the same form in which OnCloseupCombo reads the
        // pick back. A value whose text is not among the entries selects nothing.
        for (int32_t i = 0; i < valueCombo_->ListCount(); ++i)
          if (valueCombo_->List(i) == current.str()) valueCombo_->SetListIndex(i);
        MoveCombo(zone);
        SetComboListWidth();
        valueCombo_->SetVisible(true);
        ui::SendMessage(valueCombo_->hWnd(), win::CB_SHOWDROPDOWN, 1);
        valueCombo_->SetFocus();
        editedItem_ = clickedItem_;
      }
      break;
    case display::kAttributeColor:
      if (press) {
        // A colour needs both halves of a click: the press arms, and the release over a colour
        // value opens the chooser. A release whose press began outside a colour value finds the
        // flag cleared and does nothing.
        colourArmed_ = true;
      } else if (colourArmed_) {
        colourArmed_ = false;
        win::POINT below{zone.left, zone.bottom};
        ui::ClientToScreen(hWnd(), &below);
        com::Variant chosen;
        if (ChooseColorValue(static_cast<win::UINT>(hWnd()), value, below.x, below.y, &chosen) == 0)
          context_->PutValue(item, chosen, this);
        // Takes the keyboard focus back after the chooser, whether or not a colour was picked.
        SetFocus();
      }
      break;
    case display::kAttributeMarker:
      if (press) {
        com::Variant chosen;
        // Any result other than 0 leaves the marker as it was, which covers both a cancelled
        // chooser and a failure.
        if (ChooseMarkerValue(static_cast<win::UINT>(hWnd()), value, zone.left, zone.bottom,
                              &chosen) == 0)
          context_->PutValue(item, chosen, this);
        SetFocus();
      }
      break;
    default:
      if (press) {
        const std::string text = ShownText(type.Get(), value, units_);
        valueEdit_->SetText(text);
        MoveEdit(zone);
        valueEdit_->SetVisible(true);
        // The whole text is selected, so the first typed character replaces it.
        valueEdit_->SetSelStart(0);
        valueEdit_->SetSelLength(static_cast<int32_t>(text.size()));
        valueEdit_->SetFocus();
        editedItem_ = clickedItem_;
      }
      break;
  }
  ui::InvalidateRect(hWnd(), &zone, true);
}

void CAttributesListBox::EndEdit(bool cancel) {
  // Cancelling works by forgetting the row first: the closing handler still hides the editor, but
  // it then finds no row to store the text in.
  if (cancel) editedItem_ = -1;
  if (valueEdit_ && valueEdit_->Visible()) {
    OnMaxtextEdit();
  } else if (valueCombo_ && valueCombo_->Visible()) {
    OnCloseupCombo();
  }
}

representation::ItemData* CAttributesListBox::TakeEditedItem() {
  const int index = editedItem_;
  // Cleared before the value is stored, so one edit is committed at most once. Enter, a lost focus
  // and a new click can each lead to a closing handler for the same edit, and the later calls get
  // index -1.
  editedItem_ = -1;
  return context_ ? Row(index) : nullptr;
}

void CAttributesListBox::OnMaxtextEdit() {
  HideEdit();
  representation::ItemData* row = TakeEditedItem();
  if (!row) return;
  const com::ComPtr<IGraphicAttributeType> type = TypeOfRow(row);
  com::Variant value;
  // The hidden box still holds its text, so it can be read after HideEdit. Text that the type does
  // not read is dropped with a beep, and the editor stays closed.
  if (ReadText(type.Get(), valueEdit_->Text(), units_, &value))
    context_->PutValue(row, value, this);
}

void CAttributesListBox::OnKillfocusEdit() {
  OnMaxtextEdit();
}

void CAttributesListBox::OnCloseupCombo() {
  HideCombo();
  representation::ItemData* row = TakeEditedItem();
  if (!row) return;
  const std::string text = valueCombo_->Text();
  if (displayFields_) {
    // The entry with this resource text stands for no field: it removes the row's icon and is
    // passed on as an empty name. Other text becomes the name of the overriding field and gives
    // the row the field icon.
    const bool none = text == win::LoadString(RendulaApp().ResourceInstance(), kOverrideFieldText);
    row->rightIcon =
        none ? representation::ItemData::kNoIcon : representation::ItemData::kFieldIcon;
    context_->SetFieldOverride(row, none ? std::string() : text);
    win::RECT widened = row->valueZone;
    // The icon lies to the right of the value zone and has just changed, so the repaint must reach
    // it. With the zone ending at 216 in a list 240 wide, a level 1 icon ends at 234 and the
    // widened area at 248.
    widened.right += kFieldIconWidening;
    ui::InvalidateRect(hWnd(), &widened, true);
    return;
  }
  com::Variant value;
  // The value comes back from the chosen text through StringToValue, not from the entry's position
  // in the list.
  if (ReadText(TypeOfRow(row).Get(), text, units_, &value)) context_->PutValue(row, value, this);
}

void CAttributesListBox::SetComboListWidth() {
  const win::HDC dc = win::GetDC(valueCombo_->hWnd());
  win::LONG widest = 0;
  // Measures the entries present now, so the combo must be filled before this call.
  for (int32_t i = 0; i < valueCombo_->ListCount(); ++i)
    widest = std::max(widest, win::GetTextExtent(dc, valueCombo_->List(i)).cx);
  win::ReleaseDC(valueCombo_->hWnd(), dc);
  // The widest text gets room for the scroll bar and both borders: 120 + 17 + 2 * 2 = 141 pixels.
  // CB_SETDROPPEDWIDTH sets a minimum, so short entries do not make the list narrower than the
  // combo.
  const int width =
      widest + win::GetSystemMetrics(win::SM_CXVSCROLL) + 2 * win::GetSystemMetrics(win::SM_CXEDGE);
  ui::SendMessage(valueCombo_->hWnd(), win::CB_SETDROPPEDWIDTH, static_cast<win::WPARAM>(width));
}

win::LRESULT CAttributesListBox::DefaultMessage(win::UINT message, win::WPARAM wParam,
                                                win::LPARAM lParam) {
  switch (message) {
    case win::WM_SIZE:
      OnSize(static_cast<win::UINT>(wParam), win::LOWORD(static_cast<uintptr_t>(lParam)),
             win::HIWORD(static_cast<uintptr_t>(lParam)));
      return 0;
    case win::WM_CLOSE:
      OnClose();
      return 0;
    case win::WM_MOUSELEAVE:
      ClearHover();
      return 0;
    case win::WM_LBUTTONUP:
      // The coordinates are read as signed 16-bit words: while the mouse is captured, a release
      // left of or above the list is negative, and 0xFFFB must come out as -5, not 65531.
      OnLButtonUp(static_cast<win::UINT>(wParam),
                  {static_cast<int16_t>(win::LOWORD(static_cast<uintptr_t>(lParam))),
                   static_cast<int16_t>(win::HIWORD(static_cast<uintptr_t>(lParam)))});
      return 0;
    case EditCommitMessage:
      EndEdit(false);
      return 0;
    case EditCancelMessage:
      EndEdit(true);
      return 0;
    case win::WM_COMMAND: {
      const int id = win::LOWORD(static_cast<uintptr_t>(wParam));
      const win::WORD code = win::HIWORD(static_cast<uintptr_t>(wParam));
      // The notification can arrive for an edit that is already closed; TakeEditedItem then gives
      // no row, and nothing is stored twice.
      if (id == kValueEditId && code == win::EN_KILLFOCUS) OnKillfocusEdit();
      if (id == kValueEditId && code == win::EN_MAXTEXT) OnMaxtextEdit();
      // The toolkit's combo says nothing as its list closes: the user's pick while it is open
      // is its close-up.
      if (id == kValueComboId && code == win::CBN_SELCHANGE && editedItem_ != -1 &&
          valueCombo_->Visible())
        OnCloseupCombo();
      return 0;
    }
    default:
      return ui::ListBox::DefaultMessage(message, wParam, lParam);
  }
}

}  // namespace representation
