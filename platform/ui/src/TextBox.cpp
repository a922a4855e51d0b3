/*
 * Holds the text of an edit box with its selection and turns characters and keys into edits.
 * Positions and lengths count code points while the text is stored as UTF-8, so they are converted
 * to byte offsets before cutting. Typing, deleting and SetSelText go through Replace, which
 * applies the length limit. Replace and SetText raise OnChange and send EN_CHANGE only when the
 * text really differs.
 */
#include "ui/TextBox.h"

#include <algorithm>

#include "ui/Constants.h"
#include "ui/Errors.h"
#include "ui/EventDispatch.h"
#include "ui/WindowTextWriter.h"
#include "win/Text.h"

namespace ui {

TextBox::TextBox(Control& container, std::string name) : Control(container, std::move(name)) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
  Move(0, 0, 1215, 315);
}

int32_t TextBox::Length() const {
  return static_cast<int32_t>(win::CodePointCount(text_));
}

// Resets the selection even when the text is the same. maxLength_ is not applied here.
void TextBox::SetText(std::string text) {
  bool changed = text != text_;
  text_ = std::move(text);
  selStart_ = 0;
  selLength_ = 0;
  if (changed) {
    Raise(OnChange);
    NotifyCommand(win::EN_CHANGE);
  }
}

void TextBox::SetSelStart(int32_t start) {
  if (start < 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
  selStart_ = std::min(start, Length());
  // Clearing the length keeps start plus length within the text, so callers set the start first
  // and the length second.
  selLength_ = 0;
}

void TextBox::SetSelLength(int32_t length) {
  if (length < 0) ThrowUiError(UiError::InvalidPropertyValue, Name());
  selLength_ = std::min(length, Length() - selStart_);
}

std::string TextBox::SelText() const {
  // In "aéb" position 2 is byte 3, because é takes two bytes.
  size_t from = win::ByteOffsetOfCodePoint(text_, static_cast<size_t>(selStart_));
  size_t to = win::ByteOffsetOfCodePoint(text_, static_cast<size_t>(selStart_ + selLength_));
  return text_.substr(from, to - from);
}

void TextBox::SetSelText(std::string_view text) {
  Replace(selStart_, selLength_, text);
}

// The range must lie within the text; the callers here pass the clamped selection or one existing
// code point beside the caret.
void TextBox::Replace(int32_t start, int32_t length, std::string_view text) {
  size_t from = win::ByteOffsetOfCodePoint(text_, static_cast<size_t>(start));
  size_t to = win::ByteOffsetOfCodePoint(text_, static_cast<size_t>(start + length));
  std::string inserted(text);
  if (maxLength_ > 0) {
    // Room is what remains once the replaced part is gone: limit 10, length 8, replacing 3 gives
    // 10 - (8 - 3) = 5. With no room left the range is still deleted.
    int32_t room = maxLength_ - (Length() - length);
    if (room <= 0) {
      inserted.clear();
    } else {
      inserted = win::Left(inserted, static_cast<size_t>(room));
    }
  }
  std::string updated = text_.substr(0, from) + inserted + text_.substr(to);
  bool changed = updated != text_;
  text_ = std::move(updated);
  // The caret moves behind the insertion before the event, so handlers see the finished state.
  selStart_ = start + static_cast<int32_t>(win::CodePointCount(inserted));
  selLength_ = 0;
  if (changed) {
    Raise(OnChange);
    NotifyCommand(win::EN_CHANGE);
  }
}

win::LRESULT TextBox::DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
  if (message == win::WM_SETTEXT) {
    // A null pointer sets an empty text.
    SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
    return 1;
  }
  return Control::DefaultMessage(message, wParam, lParam);
}

void TextBox::FocusLeft() {
  NotifyCommand(win::EN_KILLFOCUS);
}

bool TextBox::WantsKey(int16_t keyCode) const {
  // Matches DefaultCharAction, where Return adds a line break only in a multi-line box.
  return multiLine_ && keyCode == vbKeyReturn;
}

void TextBox::DefaultCharAction(int32_t keyAscii) {
  if (locked_) return;
  if (keyAscii == vbKeyBack) {
    if (selLength_ > 0) {
      Replace(selStart_, selLength_, "");
    } else if (selStart_ > 0) {
      Replace(selStart_ - 1, 1, "");
    }
    return;
  }
  if (keyAscii == vbKeyReturn) {
    if (multiLine_) Replace(selStart_, selLength_, "\r\n");
    return;
  }
  // Drops the remaining control characters; Back (8) and Return (13) have to be handled above this
  // test.
  if (keyAscii < 32) return;
  std::u16string unit;
  if (keyAscii > 0xFFFF) {
    // Values above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    unit += static_cast<char16_t>(0xD800 + ((keyAscii - 0x10000) >> 10));
    unit += static_cast<char16_t>(0xDC00 + ((keyAscii - 0x10000) & 0x3FF));
  } else {
    unit += static_cast<char16_t>(keyAscii);
  }
  Replace(selStart_, selLength_, win::ToUtf8(unit));
}

void TextBox::DefaultKeyAction(int16_t keyCode, int16_t) {
  switch (keyCode) {
    case vbKeyDelete:
      // Locking blocks the deletion alone; the caret keys still work.
      if (locked_) return;
      if (selLength_ > 0) {
        Replace(selStart_, selLength_, "");
      } else if (selStart_ < Length()) {
        Replace(selStart_, 1, "");
      }
      break;
    case vbKeyLeft:
      // Held at 0 because SetSelStart throws on a negative start; a start past the end it clamps
      // itself, so vbKeyRight needs no test.
      SetSelStart(std::max(0, selStart_ - 1));
      break;
    case vbKeyRight:
      SetSelStart(selStart_ + 1);
      break;
    case vbKeyHome:
      SetSelStart(0);
      break;
    case vbKeyEnd:
      SetSelStart(Length());
      break;
    default:
      break;
  }
}

void TextBox::Render(WindowTextWriter& out) const {
  if (passwordChar_.empty()) {
    out.Text("text", text_);
  } else {
    std::string masked;
    // One mask per code point, not per byte, so the masked text has the length the user typed.
    for (int32_t i = 0; i < Length(); ++i) masked += passwordChar_;
    out.Text("text", masked);
  }
  if (HasFocus()) out.Value("sel", std::to_string(selStart_) + "+" + std::to_string(selLength_));
  if (locked_) out.Flag("locked");
  if (multiLine_) out.Flag("multiline");
}

void TextBox::PaintClient(win::HDC dc, const win::RECT& client) {
  std::string shown = text_;
  if (!passwordChar_.empty()) {
    shown.clear();
    for (int32_t i = 0; i < Length(); ++i) shown += passwordChar_;
  }
  win::UINT format = multiLine_ ? win::DT_WORDBREAK : win::DT_SINGLELINE;
  if (alignment_ == vbRightJustify) format |= win::DT_RIGHT;
  if (alignment_ == vbCenter) format |= win::DT_CENTER;
  win::DrawText(dc, shown, client, format);
}

}  // namespace ui
