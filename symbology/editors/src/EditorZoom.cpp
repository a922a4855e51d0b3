/*
 * Keeps the preview's zoom step and scales the bound resolution: with a base of 96, index 1 sets
 * 2.0 * 96 = 192.
 */
#include "symbology/editors/EditorZoom.h"

namespace symbology {
namespace {

constexpr double kZoomFactors[EditorZoom::kEntries] = {4.0, 2.0, 1.0, 0.75, 0.5};

}  // namespace

bool EditorZoom::SetZoom(int32_t index) {
  if (index < 0 || index >= kEntries) return false;
  index_ = index;
  if (transformation_) transformation_->SetResolution(kZoomFactors[index] * baseResolution_);
  return true;
}

double EditorZoom::Factor() const {
  return kZoomFactors[index_];
}

}  // namespace symbology
