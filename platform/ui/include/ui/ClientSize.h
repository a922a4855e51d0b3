// SetClientSize: sizes a form so that its client area (inside its borders and caption, as its
// border style gives them) is that many pixels, as a dialog template or a host's layout gives it.
#pragma once

#include <cstdint>

namespace ui {

class Form;

void SetClientSize(Form& form, int32_t widthPixels, int32_t heightPixels);

}  // namespace ui
