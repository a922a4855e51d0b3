/*
 * Keeps a combo box of font sizes in ascending order and reads back the size that is picked or
 * typed. The vector sizes_ mirrors the combo rows index for index, so AddSize inserts into both at
 * the same place. Each setter stores its value and calls Refill, which rebuilds the rows from the
 * default sizes and so drops sizes added singly through AddSize. Before Attach the setters only
 * store, and Attach then fills the list.
 */
#include "morrow/FontSizesListCombo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "quenta/Units.h"

namespace morrow {
namespace {

const std::vector<double> kListDefaultFontSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                   20, 22, 24, 26, 28, 36, 48, 72};

}  // namespace

void QwFontSizesListCombo::Attach(int controlId, ui::Dialog& dialog) {
  combo_ = &dialog.ItemAs<ui::ComboBox>(controlId);
  Refill();
}

void QwFontSizesListCombo::SetFontFaceName(const std::string& faceName) {
  faceName_ = faceName;
  Refill();
}

void QwFontSizesListCombo::GetMinMaxSizes(double* minimum, double* maximum) const {
  if (minimum) *minimum = minimum_;
  if (maximum) *maximum = maximum_;
}

void QwFontSizesListCombo::SetMinMaxSizes(double minimum, double maximum) {
  // Written as a negation so that a NaN limit is turned away too; the old limits then stay.
  if (!(minimum <= maximum)) return;
  minimum_ = minimum;
  maximum_ = maximum;
  Refill();
}

void QwFontSizesListCombo::SetSizesPrecision(int decimals) {
  decimals_ = std::clamp(decimals, 0, 6);
  Refill();
}

void QwFontSizesListCombo::SetDefaultSizes(std::optional<std::vector<double>> sizes) {
  defaultSizes_ = std::move(sizes);
  Refill();
}

// With one decimal, 10.26 becomes round(102.6) / 10 = 10.3.
double QwFontSizesListCombo::Rounded(double size) const {
  const double scale = std::pow(10.0, decimals_);
  return std::round(size * scale) / scale;
}

std::string QwFontSizesListCombo::SizeText(double size) const {
  // Fixed notation of the largest double takes 309 digits before the point; with a sign, the point
  // and six decimals it still fits.
  char text[400];
  const auto written =
      std::to_chars(text, text + sizeof text, size, std::chars_format::fixed, decimals_);
  std::string shown(text, written.ptr);
  // Zeros are cut only behind a point: with two decimals 10.50 shows as 10.5 and 8.00 as 8, but 20
  // written without decimals keeps its zero.
  if (shown.find('.') != std::string::npos) {
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
  }
  return shown;
}

void QwFontSizesListCombo::Refill() {
  if (!combo_) return;
  combo_->Clear();
  sizes_.clear();
  for (double size : defaultSizes_ ? *defaultSizes_ : kListDefaultFontSizes) AddSize(size);
}

int32_t QwFontSizesListCombo::AddSize(double size) {
  // The limits are tested on the size as given, before rounding; NaN fails the test.
  if (!combo_ || !(size >= minimum_ && size <= maximum_)) return -1;
  const double shown = Rounded(size);
  const auto place = std::lower_bound(sizes_.begin(), sizes_.end(), shown);
  const auto index = static_cast<int32_t>(place - sizes_.begin());
  // Sizes that round alike share a row: with no decimals, 10.2 and 10.4 both become 10, and the
  // second call returns the row of the first.
  if (place != sizes_.end() && *place == shown) return index;
  sizes_.insert(place, shown);
  combo_->AddItem(SizeText(shown), index);
  return index;
}

bool QwFontSizesListCombo::GetSelectedSize(double* size) const {
  if (!combo_ || !size) return false;
  const int32_t selected = combo_->ListIndex();
  if (selected >= 0 && selected < static_cast<int32_t>(sizes_.size())) {
    *size = sizes_[selected];
    return true;
  }
  const std::string& typed = combo_->Text();
  if (typed.find_first_not_of(" \t") == std::string::npos) return false;
  const double value = quenta::StringToValue(typed, 0, 0);
  // StringToValue gives 0 for text it cannot read, so 0 counts as no size even when the limits
  // include it.
  if (!(value >= minimum_ && value <= maximum_) || value == 0.0) return false;
  *size = value;
  return true;
}

}  // namespace morrow
