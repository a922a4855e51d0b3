/*
 * Fills an editor's units list, preselects the stored unit, or points when the profile is not used
 * or has no entry, and writes the selection back.
 */
#include "symbology/editors/EditorUnits.h"

#include "morrow/Profile.h"

namespace symbology {
namespace {

constexpr int32_t kPoints = 2;

}  // namespace

void EditorUnits::InitUnits(ui::Dialog& dialog, int controlId, bool fromProfile) {
  combo_.Init(controlId, dialog, {2, 1, 8, 7});
  combo_.SetUnits(fromProfile ? morrow::QwGetProfileInt(section_, "Units", kPoints) : kPoints);
}

void EditorUnits::WriteUnits() const {
  morrow::QwWriteProfileInt(section_, "Units", combo_.GetUnits());
}

}  // namespace symbology
