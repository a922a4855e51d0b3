// CUnitCombo: a drop-down list of display units bound to a dialog's combo box. Each entry is a
// unit's name with its code as item data.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/ComboBox.h"
#include "ui/Dialog.h"

namespace morrow {

class CUnitCombo {
 public:
  // Binds the dialog's combo `controlId` (std::invalid_argument when it has none) and fills it
  // with `codes` in order; codes other than 1, 2, 7 and 8 are left out. Nothing is selected.
  void Init(int controlId, ui::Dialog& dialog, const std::vector<int32_t>& codes);
  // Selects the entry of `code`; false (and the selection kept) for a code not listed.
  bool SetUnits(int32_t code);
  // The selected entry's code; points (2) while nothing is selected.
  int32_t GetUnits() const;

  ui::ComboBox* Combo() const { return combo_; }

 private:
  ui::ComboBox* combo_ = nullptr;
};

}  // namespace morrow
