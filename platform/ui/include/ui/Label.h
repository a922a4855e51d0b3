// Label: a caption. With AutoSize the width and height follow the caption in the label's font.
// As a dialog's static it keeps a picture (STM_SETIMAGE) and, with SS_NOTIFY, tells its
// container of a click (STN_CLICKED).
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class Label : public Control {
 public:
  Label(Control& container, std::string name, std::string caption = {});

  std::string_view ClassName() const override { return "Label"; }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  // vbLeftJustify, vbRightJustify or vbCenter.
  int16_t Alignment() const { return alignment_; }
  void SetAlignment(int16_t value) { alignment_ = value; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value) { wordWrap_ = value; }
  // The bitmap STM_SETIMAGE gave, shown in place of the caption; 0 for none.
  win::LPARAM Picture() const { return image_; }

  void Render(WindowTextWriter& out) const override;

 protected:
  void CaptionChanged() override;
  void PerformClick() override;
  win::LRESULT DefaultMessage(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override;
  // The caption, wrapped within the label and aligned.
  void PaintClient(win::HDC dc, const win::RECT& client) override;

 private:
  bool autoSize_ = false;
  int16_t alignment_ = 0;
  bool wordWrap_ = false;
  win::LPARAM image_ = 0;
};

}  // namespace ui
