/*
 * Runs the colour choice in an outside editor and keeps two colours: the current one, which gives
 * the red, green and blue parts, and the last choice, which is -1 after a cancel. Initialize must
 * come before Show; the other members work without it.
 */
#include "VxColorDialog.h"

#include "Member.h"
#include "com/Variant.h"
#include "ui/CommonDialog.h"

namespace schematic {

HRESULT VxColorDialog::Initialize() {
  return Member("IVxColorDialog.Initialize", [&] { initialized_ = true; });
}

HRESULT VxColorDialog::Show(LONG seed, VARIANT_BOOL /*fullOpen*/) {
  return Member("IVxColorDialog.Show", [&] {
    if (!initialized_) Refuse(E_UNEXPECTED, "The colour dialog was not initialized.");
    // Without a seed the dialog starts from the current colour, the one its caller shows.
    ui::EditorAnswer answer =
        ui::RunOutsideEditor(kColorDialogEditor, std::to_string(seed == -1 ? color_ : seed));
    // Cleared before the answer is looked at, so a cancel leaves -1 here and the current colour
    // untouched.
    chosen_ = -1;
    if (!answer.accepted) return;
    chosen_ = com::ToInt32(com::Variant(answer.value));
    color_ = chosen_;
  });
}

HRESULT VxColorDialog::ChosenColor(LONG* color) {
  return Member("IVxColorDialog.ChosenColor", [&] {
    com::RequireOut(color);
    *color = chosen_;
  });
}

HRESULT VxColorDialog::Color(LONG* color) {
  return Member("IVxColorDialog.Color", [&] {
    com::RequireOut(color);
    *color = color_;
  });
}

HRESULT VxColorDialog::SetColor(LONG color) {
  return Member("IVxColorDialog.SetColor", [&] { color_ = color; });
}

// Red is the lowest byte, green the second and blue the third: 0xFF8040 gives red 64, green 128
// and blue 255.
HRESULT VxColorDialog::Red(LONG* red) {
  return Member("IVxColorDialog.Red", [&] {
    com::RequireOut(red);
    *red = color_ & 0xFF;
  });
}

HRESULT VxColorDialog::Green(LONG* green) {
  return Member("IVxColorDialog.Green", [&] {
    com::RequireOut(green);
    *green = (color_ >> 8) & 0xFF;
  });
}

HRESULT VxColorDialog::Blue(LONG* blue) {
  return Member("IVxColorDialog.Blue", [&] {
    com::RequireOut(blue);
    *blue = (color_ >> 16) & 0xFF;
  });
}

}  // namespace schematic
