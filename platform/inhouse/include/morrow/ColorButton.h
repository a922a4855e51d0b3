// QwColorButton: a dialog button that shows a colour and lets the user pick another. It holds
// an RGB value or "no colour" (the selector's panels show a colour that differs between the
// symbols so). A click opens the colour choice, answered by the user script as the outside
// editor "QwColorButton": an accepted answer's value is the RGB value (red + green * 256 +
// blue * 65536, decimal) or "none"; a cancel keeps the colour. The button then tells its dialog
// (BN_CLICKED) as any button does. The button shows the colour as its face (a graphical
// button); "no colour" shows the plain face captioned "None".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "display/ColorInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/PageInterfaces.h"

namespace morrow {

class QwColorButton {
 public:
  // Binds the dialog's button: its clicks open the colour choice.
  void Attach(ui::CommandButton& button);
  ui::CommandButton* Button() const { return button_; }

  // Takes the colour's RGB value; a null colour is "no colour".
  HRESULT put_Color(IColor* color);
  // A new colour object of the held RGB value each time; S_FALSE and null for "no colour".
  HRESULT get_Color(IColor** color) const;
  // The colours offered besides the defaults, in the set's order; null offers none.
  HRESULT PutColorArray(ISet* colors);

  std::optional<LONG> Rgb() const { return rgb_; }
  const std::vector<LONG>& ColorChoices() const { return choices_; }

  // The user's pick from the script; true when the colour changed.
  bool Choose();

 private:
  // The held colour on the button's face.
  void Show();

  ui::CommandButton* button_ = nullptr;
  std::string caption_;  // the button's own caption, shown with a colour
  std::optional<LONG> rgb_ = 0;
  std::vector<LONG> choices_;
};

}  // namespace morrow
