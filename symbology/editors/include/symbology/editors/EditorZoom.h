// EditorZoom: the zoom of an editor's preview, five entries from "400%" to "50%" of the
// resolution the preview's transformation had when the dialog opened.
#pragma once

#include <cstdint>

#include "display/ViewInterfaces.h"

namespace symbology {

class EditorZoom {
 public:
  static constexpr int32_t kEntries = 5;
  static constexpr int32_t kFullSize = 2;
  static constexpr const char* kEntryTexts[kEntries] = {"400%", "200%", "100%", "75%", "50%"};

  // The transformation the zoom changes and its resolution at full size.
  void Bind(IDisplayTransformation* transformation, double baseResolution) {
    transformation_ = transformation;
    baseResolution_ = baseResolution;
  }
  // False for an index outside the entries; else the transformation takes that entry's
  // resolution.
  bool SetZoom(int32_t index);
  int32_t Index() const { return index_; }
  // The entry's share of full size (4 for "400%").
  double Factor() const;

 private:
  IDisplayTransformation* transformation_ = nullptr;
  double baseResolution_ = 96.0;
  int32_t index_ = kFullSize;
};

}  // namespace symbology
