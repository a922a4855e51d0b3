// ControlEditStr: the edit-string helper that pages make over their window (character marker
// and text pages, the text symbol editor) and delete when the window goes. The callers rely on
// nothing it does; it keeps its window and flag, and its life is recorded so that tests see
// that a page made and deleted it.
#pragma once

#include <cstdint>
#include <vector>

#include "win/WindowMessages.h"

namespace tavik {

class ControlEditStr {
 public:
  ControlEditStr(win::HWND window, int32_t flag);
  ~ControlEditStr();
  ControlEditStr(const ControlEditStr&) = delete;
  ControlEditStr& operator=(const ControlEditStr&) = delete;

  win::HWND Window() const { return window_; }
  int32_t Flag() const { return flag_; }

 private:
  win::HWND window_;
  int32_t flag_;
};

struct EditStrRecord {
  win::HWND window = 0;
  int32_t flag = 0;
  bool alive = true;  // false once deleted
};

// Every ControlEditStr made, in order.
std::vector<EditStrRecord>& EditStrRecords();

}  // namespace tavik
