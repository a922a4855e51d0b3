/*
 * Offers a choice of length units in a combo box, keeping each unit's code as item data, so that
 * selection and lookup go by code and not by row or text. Init must run before SetUnits can
 * succeed.
 */
#include "morrow/UnitCombo.h"

#include "quenta/Units.h"

namespace morrow {
namespace {

const char* UnitName(int32_t code) {
  switch (code) {
    case quenta::kUnitInches:
      return "Inches";
    case quenta::kUnitPoints:
      return "Points";
    case quenta::kUnitMillimeters:
      return "Millimeters";
    case quenta::kUnitCentimeters:
      return "Centimeters";
    default:
      return nullptr;
  }
}

}  // namespace

void CUnitCombo::Init(int controlId, ui::Dialog& dialog, const std::vector<int32_t>& codes) {
  combo_ = &dialog.ItemAs<ui::ComboBox>(controlId);
  combo_->Clear();
  for (int32_t code : codes) {
    const char* name = UnitName(code);
    // Codes without a name are left out, so rows need not match positions in codes.
    if (!name) continue;
    // Inserting at the present count appends, which keeps the caller's order.
    combo_->AddItem(name, combo_->ListCount());
    combo_->SetItemData(combo_->NewIndex(), code);
  }
}

bool CUnitCombo::SetUnits(int32_t code) {
  if (!combo_) return false;
  for (int32_t i = 0; i < combo_->ListCount(); ++i) {
    if (combo_->ItemData(i) == code) {
      combo_->SetListIndex(i);
      return true;
    }
  }
  return false;
}

int32_t CUnitCombo::GetUnits() const {
  // Without a combo box or a selection the answer is points.
  if (!combo_ || combo_->ListIndex() < 0) return quenta::kUnitPoints;
  return combo_->ItemData(combo_->ListIndex());
}

}  // namespace morrow
