// DialogSeam: a modal dialog of the designer whose own window comes later. It keeps what its
// caller sets, records each input in the order set, and knows only its confirm and cancel
// buttons: Canceled is true from its activation until the confirm button is pressed, and
// either button unloads it. The close box leaves Canceled as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/CommandButton.h"
#include "ui/Form.h"

namespace designer {

class DialogSeam : public ui::Form {
 public:
  // `confirmName`, `cancelName`: the names of the window's two buttons.
  DialogSeam(std::string name, std::string confirmName, std::string cancelName);

  bool Canceled() const { return canceled_; }
  // "<input>" for an object, "<input>=<value>" for a text, flag or picture, and "Load" when
  // the window was built, in order.
  const std::vector<std::string>& InputsSet() const { return inputs_; }

  ui::CommandButton confirmButton;
  ui::CommandButton cancelButton;

 protected:
  void Record(const std::string& input) { inputs_.push_back(input); }
  void RecordText(const std::string& input, const std::string& value) {
    inputs_.push_back(input + "=" + value);
  }
  void RecordFlag(const std::string& input, bool value) {
    RecordText(input, value ? "True" : "False");
  }
  void RecordPicture(const std::string& input, int32_t value) {
    RecordText(input, std::to_string(value));
  }
  // Builds the window when it is not built yet.
  void BuildWindow() {
    if (!IsLoaded()) Load();
  }

 private:
  std::vector<std::string> inputs_;
  bool canceled_ = true;
};

}  // namespace designer
