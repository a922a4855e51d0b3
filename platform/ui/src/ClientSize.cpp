/*
 * Gives a form a client area of the wanted pixel size: it sizes the form, measures what the frame
 * took and adds that once.
 */
#include "ui/ClientSize.h"

#include "ui/Form.h"
#include "win/Screen.h"

namespace ui {

void SetClientSize(Form& form, int32_t widthPixels, int32_t heightPixels) {
  const int32_t tx = win::TwipsPerPixelX();
  const int32_t ty = win::TwipsPerPixelY();
  form.Move(form.Left(), form.Top(), widthPixels * tx, heightPixels * ty);
  // What the borders and caption take of that size, in twips.
  const bool pixels = form.ScaleMode() == 3;
  // At 15 twips a pixel, a width of 4500 with 292 pixels inside leaves 120 for the frame.
  const int32_t frameWidth = form.Width() - form.ScaleWidth() * (pixels ? tx : 1);
  const int32_t frameHeight = form.Height() - form.ScaleHeight() * (pixels ? ty : 1);
  if (frameWidth > 0 || frameHeight > 0)
    form.Move(form.Left(), form.Top(), form.Width() + frameWidth, form.Height() + frameHeight);
}

}  // namespace ui
