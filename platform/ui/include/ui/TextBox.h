// TextBox: editable text. Positions and lengths (SelStart, SelLength, MaxLength) count code
// points. Change is raised whenever the text changes, by the user or by code. A locked box
// takes the focus but not the user's edits; a multi-line box takes Enter as a line break
// (CR LF) instead of pressing the default button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Control.h"

namespace ui {

class TextBox : public Control {
 public:
  TextBox(Control& container, std::string name);

  std::string_view ClassName() const override { return "TextBox"; }
  bool CanHaveFocus() const override { return true; }

  const std::string& Text() const { return text_; }
  // Replaces the text; the caret goes to the start.
  void SetText(std::string text);
  int32_t SelStart() const { return selStart_; }
  // Past the end moves to the end; negative is refused (error 380). Clears the selection.
  void SetSelStart(int32_t start);
  int32_t SelLength() const { return selLength_; }
  // Limited to the end of the text; negative is refused (error 380).
  void SetSelLength(int32_t length);
  std::string SelText() const;
  // Replaces the selection; the caret follows the inserted text.
  void SetSelText(std::string_view text);

  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool value) { multiLine_ = value; }
  int32_t MaxLength() const { return maxLength_; }
  void SetMaxLength(int32_t value) { maxLength_ = value; }
  const std::string& PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(std::string value) { passwordChar_ = std::move(value); }
  int16_t Alignment() const { return alignment_; }
  void SetAlignment(int16_t value) { alignment_ = value; }
  int16_t BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int16_t value) { borderStyle_ = value; }
  // vbSBNone, vbHorizontal, vbVertical or vbBoth; a multi-line box without a horizontal bar
  // wraps its lines.
  int16_t ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int16_t value) { scrollBars_ = value; }

  std::function<void()> OnChange;

  void Render(WindowTextWriter& out) const override;

 protected:
  bool WantsKey(int16_t keyCode) const override;
  void DefaultCharAction(int32_t keyAscii) override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
  // EN_KILLFOCUS to the container.
  void FocusLeft() override;
  void DefaultKeyAction(int16_t keyCode, int16_t shift) override;
  // The text (masked by the password character), aligned; one line unless multi-line.
  void PaintClient(win::HDC dc, const win::RECT& client) override;

 private:
  void Replace(int32_t start, int32_t length, std::string_view text);
  int32_t Length() const;

  std::string text_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  int32_t maxLength_ = 0;
  std::string passwordChar_;
  int16_t alignment_ = 0;
  int16_t borderStyle_ = 1;
  int16_t scrollBars_ = 0;
};

}  // namespace ui
