// A person's display for the tests: message boxes are seen (and closed by OK); editors get no
// window of it, and a modal form the script does not answer is closed as by Escape.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/Display.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"

namespace schematic::testing {

class SeeingDisplay : public ui::Display {
 public:
  void Sync() override {}
  bool Wait(const ui::WaitPoint&) override { return false; }
  std::optional<int16_t> AskMessageBox(const ui::MessageBoxRecord& box) override {
    seen.push_back(box.title + ": " + box.prompt);
    return ui::vbOK;
  }
  std::vector<std::string> seen;
};

}  // namespace schematic::testing
