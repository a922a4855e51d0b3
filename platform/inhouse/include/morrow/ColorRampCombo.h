// CColorRampCombo: an owner-drawn drop-down list of colour ramps bound to a dialog's combo box.
// Each entry is a text with a ramp object held as its data (one reference each, given back when
// the entry goes); the list keeps the order entries were added in. Each entry is drawn as the
// run of its ramp's colours, side by side across the item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "ui/ComboBox.h"
#include "ui/Dialog.h"
#include "win/Painting.h"

namespace morrow {

class CColorRampCombo {
 public:
  // `showNames` is the callers' false: entries are shown by their ramps alone; true writes each
  // entry's text over its ramp.
  explicit CColorRampCombo(bool showNames = false) : showNames_(showNames) {}
  CColorRampCombo(const CColorRampCombo&) = delete;
  CColorRampCombo& operator=(const CColorRampCombo&) = delete;
  // Binds the dialog's combo `controlId` (std::invalid_argument when it has none), makes it
  // owner-drawn and answers the dialog's WM_DRAWITEM for it from then on, ahead of the dialog's
  // own message handling (the class library's reflection of a subclassed control).
  void Attach(int controlId, ui::Dialog& dialog);
  ui::ComboBox* Combo() const { return combo_; }
  bool ShowNames() const { return showNames_; }

  // Appends an entry; its index, or -1 without a list.
  int32_t AddRamp(const std::string& text, IUnknown* ramp);
  // The ramp of an entry (null outside the list or for an entry without one).
  com::ComPtr<IUnknown> GetRamp(int32_t index) const;
  int32_t Count() const { return static_cast<int32_t>(ramps_.size()); }
  // Empties the list, giving back every ramp.
  void ResetContent();

  // Draws an item (the field or an entry of the dropped list): the background (highlighted when
  // selected), the ramp's colours inside a margin of two pixels, the focus frame. A ramp that
  // makes no colours, an entry without one and the empty field show the background only.
  void DrawItem(const win::DRAWITEMSTRUCT& item) const;

 private:
  bool showNames_;
  ui::ComboBox* combo_ = nullptr;
  std::vector<com::ComPtr<IUnknown>> ramps_;
  // What the dialog's message hook reaches this list through; it goes with the list, so that
  // the dialog draws the combo's items itself again.
  std::shared_ptr<CColorRampCombo*> self_ = std::make_shared<CColorRampCombo*>(this);
};

}  // namespace morrow
