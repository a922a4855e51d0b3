#include "tavik/ControlEditStr.h"

namespace tavik {
namespace {

// The record of a live object: the last one for its window that is still alive.
EditStrRecord* LiveRecordOf(win::HWND window) {
  auto& records = EditStrRecords();
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    if (it->window == window && it->alive) return &*it;
  return nullptr;
}

}  // namespace

std::vector<EditStrRecord>& EditStrRecords() {
  static std::vector<EditStrRecord> records;
  return records;
}

ControlEditStr::ControlEditStr(win::HWND window, int32_t flag) : window_(window), flag_(flag) {
  EditStrRecords().push_back({window, flag, true});
}

ControlEditStr::~ControlEditStr() {
  if (EditStrRecord* record = LiveRecordOf(window_)) record->alive = false;
}

}  // namespace tavik
