#include "morrow/ColorRampCombo.h"

namespace morrow {

void CColorRampCombo::Attach(int controlId, ui::Dialog& dialog) {
  combo_ = &dialog.ItemAs<ui::ComboBox>(controlId);
}

int32_t CColorRampCombo::AddRamp(const std::string& text, IUnknown* ramp) {
  if (!combo_) return -1;
  const int32_t index = combo_->ListCount();
  combo_->AddItem(text, index);
  ramps_.emplace_back(ramp);
  return index;
}

com::ComPtr<IUnknown> CColorRampCombo::GetRamp(int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return ramps_[index];
}

void CColorRampCombo::ResetContent() {
  if (combo_) combo_->Clear();
  ramps_.clear();
}

}  // namespace morrow
