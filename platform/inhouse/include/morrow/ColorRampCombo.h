// CColorRampCombo: a drop-down list of colour ramps bound to a dialog's combo box. Each entry
// is a text with a ramp object held as its data (one reference each, given back when the entry
// goes). The list keeps the order entries were added in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "ui/ComboBox.h"
#include "ui/Dialog.h"

namespace morrow {

class CColorRampCombo {
 public:
  // `showNames` is the callers' false: entries are shown by their ramps, not their texts.
  explicit CColorRampCombo(bool showNames = false) : showNames_(showNames) {}

  // Binds the dialog's combo `controlId` (std::invalid_argument when it has none).
  void Attach(int controlId, ui::Dialog& dialog);
  ui::ComboBox* Combo() const { return combo_; }
  bool ShowNames() const { return showNames_; }

  // Appends an entry; its index, or -1 without a list.
  int32_t AddRamp(const std::string& text, IUnknown* ramp);
  // The ramp of an entry (null outside the list or for an entry without one).
  com::ComPtr<IUnknown> GetRamp(int32_t index) const;
  int32_t Count() const { return static_cast<int32_t>(ramps_.size()); }
  // Empties the list, giving back every ramp.
  void ResetContent();

 private:
  bool showNames_;
  ui::ComboBox* combo_ = nullptr;
  std::vector<com::ComPtr<IUnknown>> ramps_;
};

}  // namespace morrow
