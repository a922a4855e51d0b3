// QwFontSizesListCombo: an editable combo of font sizes bound to a dialog's combo box. Sizes
// lie between a smallest and a largest size (1 and 1638 at first), are shown with at most the
// set number of decimals (2 at first), ascending, and come from the default sizes (the list's
// own, 8 to 72, unless the caller gives others).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/ComboBox.h"
#include "ui/Dialog.h"

namespace morrow {

class QwFontSizesListCombo {
 public:
  // Binds the dialog's combo `controlId` (std::invalid_argument when it has none) and fills
  // it with the default sizes.
  void Attach(int controlId, ui::Dialog& dialog);
  ui::ComboBox* Combo() const { return combo_; }

  // The sizes offered for a face (every face offers the default sizes).
  void SetFontFaceName(const std::string& faceName);
  const std::string& FontFaceName() const { return faceName_; }

  void GetMinMaxSizes(double* minimum, double* maximum) const;
  // Refills the list within the new bounds.
  void SetMinMaxSizes(double minimum, double maximum);
  void SetSizesPrecision(int decimals);
  // The sizes to offer; nullopt: the list's own.
  void SetDefaultSizes(std::optional<std::vector<double>> sizes);

  // The index of the entry showing `size` (rounded to the precision), inserted at its place
  // when missing; -1 for a size outside the bounds or without a list.
  int32_t AddSize(double size);
  // The size in the field: the selected entry's, else a typed number within the bounds; false
  // when there is none.
  bool GetSelectedSize(double* size) const;

 private:
  void Refill();
  std::string SizeText(double size) const;
  double Rounded(double size) const;

  ui::ComboBox* combo_ = nullptr;
  std::string faceName_;
  double minimum_ = 1.0;
  double maximum_ = 1638.0;
  int decimals_ = 2;
  std::optional<std::vector<double>> defaultSizes_;
  std::vector<double> sizes_;  // what the entries show, ascending
};

}  // namespace morrow
