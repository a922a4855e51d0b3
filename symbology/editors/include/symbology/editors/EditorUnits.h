// EditorUnits: an editor's "Units:" list and the units choice it keeps under its own profile
// section (key "Units", points by default).
#pragma once

#include <string>

#include "morrow/UnitCombo.h"
#include "ui/Dialog.h"

namespace symbology {

class EditorUnits {
 public:
  explicit EditorUnits(std::string profileSection) : section_(std::move(profileSection)) {}

  // Fills the dialog's list `controlId` with points, inches, centimetres and millimetres and
  // selects the units: the profile's when `fromProfile`, else points.
  void InitUnits(ui::Dialog& dialog, int controlId, bool fromProfile);
  // The units chosen in the list.
  int32_t Units() const { return combo_.GetUnits(); }
  // Keeps the units in the profile.
  void WriteUnits() const;

 private:
  std::string section_;
  morrow::CUnitCombo combo_;
};

}  // namespace symbology
