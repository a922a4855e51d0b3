// IInformation: what every property panel offers its host and the host's grid controller.
//
// A panel fills the host's grid for the selected tab (Display), stores the value of the row
// being edited (Save), names the in-place editor of a row (SetEdtControl prepares and returns
// it, GetEdtControl only returns it), answers the extension button of a row, tells its kind
// and rebuilds the host's tabs. Rows are the grid's own rows from 0, section rows included.
// The controller calls these without handling failures, so a panel's Save reports its own.
#pragma once

#include <cstdint>
#include <string>

namespace ui {
class Control;
}

namespace designer {

class IInformation {
 public:
  virtual ~IInformation() = default;

  virtual void Save() = 0;
  virtual void Display() = 0;
  // The editor of row `rowSel` placed and filled, or null when the row is not edited in place.
  virtual ui::Control* SetEdtControl(int32_t rowSel) = 0;
  virtual ui::Control* GetEdtControl(int32_t rowSel) = 0;
  virtual void ClickOnExtBtn(int32_t rowSel) = 0;
  // The panel's class name (both filter panels answer "InfoPropertyFilter"); never empty.
  virtual std::string InfoName() = 0;
  // Rebuilds the tabs and selects the one keyed `keyString`, else the first.
  virtual void InitTab(const std::string& keyString = {}) = 0;
};

}  // namespace designer
