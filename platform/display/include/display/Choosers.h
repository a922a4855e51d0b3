// The colour chooser ({14746474-...}) and the marker chooser ({A2B7CA74-...}), answered as
// outside editors by the user script (ui::RunOutsideEditor):
// - "ColorChooser", subject the current colour as an RGB decimal ("" for none); the answer is
//   an RGB decimal;
// - "MarkerChooser", subject the number of markers offered; the answer is the index (from 0)
//   of the marker chosen.
// An answer that does not read so chooses nothing.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/EditorInterfaces.h"

namespace display {

class ColorChooser : public com::ComObject<IColorChooser, IColorChooserOptions> {
 public:
  static constexpr GUID kClsid = kClsidColorChooser;
  static constexpr const char* kDescription = "Color Chooser";

  HRESULT ChooseColor(const win::RECT& below, IUnknown* current, LONG owner, IUnknown** color,
                      VARIANT_BOOL* chosen) override;
  // Every option shows colours only: the chooser offers no "no colour".
  HRESULT SetOption(LONG option) override;
};

class MarkerChooser : public com::ComObject<IMarkerChooser> {
 public:
  static constexpr GUID kClsid = kClsidMarkerChooser;
  static constexpr const char* kDescription = "Marker Chooser";

  HRESULT AddMarker(IUnknown* marker) override;
  HRESULT DoModal(LONG owner, VARIANT_BOOL* confirmed) override;
  HRESULT ChosenMarker(LONG index, IUnknown** marker) override;

 private:
  std::vector<com::ComPtr<IUnknown>> offered_;
  std::vector<com::ComPtr<IUnknown>> chosen_;
};

}  // namespace display
