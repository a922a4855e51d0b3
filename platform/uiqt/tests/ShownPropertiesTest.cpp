/*
 * Sets properties on the model's controls and checks how the Qt widgets show them. Each test
 * builds a form with its controls, shows it and calls Display().Sync(), and only then asks
 * WidgetOf for the widget. A later change to the model needs another sync before the widget is
 * read. The tests keep the first widget pointer across those syncs, so a sync has to update the
 * widget in place and not replace it.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "QtDisplayTest.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/MessagePump.h"
#include "ui/Pictures.h"
#include "ui/TextBox.h"
#include "ui/Trackbar.h"
#include "ui/WindowServices.h"
#include "win/Gdi.h"
#include "win/ImageFiles.h"
#include "win/Screen.h"

namespace qt_shown_properties {

class ShownPropertiesTest : public QtDisplayTest {};

TEST_F(ShownPropertiesTest, a_multi_line_box_shows_the_scroll_bars_it_asks_for) {
  ui::Form form{"frmScroll"};
  ui::TextBox text{form, "txtNotes"};
  form.Move(0, 0, 4000, 3000);
  text.Move(100, 100, 2000, 600);
  text.SetMultiLine(true);
  text.SetScrollBars(ui::vbVertical);
  text.SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix");
  form.Show();
  Display().Sync();
  auto* edit = WidgetOf<QPlainTextEdit>(text);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  // Without a horizontal bar, long lines have to wrap at the widget's width or their ends would be
  // out of reach.
  EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);

  text.SetScrollBars(ui::vbBoth);
  Display().Sync();
  EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(ShownPropertiesTest, a_combo_list_is_as_wide_as_the_model_asks) {
  ui::Form form{"frmCombo"};
  ui::ComboBox combo{form, "cboChoices", ui::vbComboDropDownList};
  form.Move(0, 0, 4000, 3000);
  combo.Move(100, 100, 1200);
  combo.AddItem("Bold");
  form.Show();
  // The message counts in pixels, unlike Move with its twips, so 240 reaches the list unscaled.
  ui::SendMessage(combo.hWnd(), win::CB_SETDROPPEDWIDTH, 240);
  Display().Sync();
  auto* widget = WidgetOf<QComboBox>(combo);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->view()->minimumWidth(), 240);
}

TEST_F(ShownPropertiesTest, a_check_box_shows_the_picture_it_was_given) {
  ui::Form form{"frmPicture"};
  ui::CheckBox box{form, "chkCrosshair"};
  form.Move(0, 0, 4000, 3000);
  box.Move(100, 100, 1200, 300);
  form.Show();
  Display().Sync();
  auto* widget = WidgetOf<QCheckBox>(box);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->icon().isNull());
  const win::HBITMAP bitmap = win::CreateBitmap(16, 16);
  ui::SendMessage(box.hWnd(), win::BM_SETIMAGE, win::IMAGE_BITMAP,
                  static_cast<win::LPARAM>(bitmap));
  Display().Sync();
  EXPECT_FALSE(widget->icon().isNull());
  EXPECT_EQ(widget->iconSize(), QSize(16, 16));
  // A zero handle takes the picture off again.
  ui::SendMessage(box.hWnd(), win::BM_SETIMAGE, win::IMAGE_BITMAP, 0);
  Display().Sync();
  EXPECT_TRUE(widget->icon().isNull());
  // The test made the bitmap and deletes it itself, once the box no longer shows it.
  win::DeleteObject(bitmap);
}

TEST_F(ShownPropertiesTest, a_push_like_check_box_is_a_toggle_button_with_its_picture) {
  ui::RegisterPictureArtwork("PushLikeBold", {"format-text-bold", {}});
  ui::Form form{"frmStyle"};
  ui::CheckBox box{form, "chkBold"};
  int clicks = 0;
  box.OnClick = [&] { ++clicks; };
  // The push-like style, set before the form is first shown, is what makes the widget a
  // QToolButton; the plain box in the test above is a QCheckBox.
  box.SetWindowStyle(win::BS_AUTOCHECKBOX | win::BS_PUSHLIKE);
  box.SetNamedPicture("PushLikeBold");
  form.Move(0, 0, 4000, 3000);
  box.Move(100, 100, 360, 360);
  form.Show();
  Display().Sync();
  auto* button = WidgetOf<QToolButton>(box);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isCheckable());
  EXPECT_FALSE(button->icon().isNull());
  EXPECT_FALSE(button->isChecked());

  // The model's value pressed on screen, and released.
  box.SetValue(ui::vbChecked);
  Display().Sync();
  EXPECT_TRUE(button->isChecked());
  box.SetValue(ui::vbUnchecked);
  Display().Sync();
  EXPECT_FALSE(button->isChecked());

  // The person's click toggles the model, which the button then shows.
  QTest::mouseClick(button, Qt::LeftButton);
  ui::DoEvents();
  EXPECT_EQ(box.Value(), ui::vbChecked);
  EXPECT_TRUE(button->isChecked());
  QTest::mouseClick(button, Qt::LeftButton);
  ui::DoEvents();
  EXPECT_EQ(box.Value(), ui::vbUnchecked);
  EXPECT_FALSE(button->isChecked());
  // Two calls of SetValue and two mouse clicks, each heard once: 2 + 2 = 4. A higher count would
  // mean that showing the model's value on the button came back as another click.
  EXPECT_EQ(clicks, 4);
}

TEST_F(ShownPropertiesTest, a_picture_static_shows_its_bitmap_and_without_one_its_caption) {
  ui::Form form{"frmPicture"};
  ui::Label label{form, "lblBars", "Bars"};
  form.Move(0, 0, 4000, 3000);
  label.Move(100, 100, 1200, 300);
  form.Show();
  Display().Sync();
  auto* widget = WidgetOf<QLabel>(label);
  ASSERT_NE(widget, nullptr);
  const win::HBITMAP bitmap = win::CreateBitmap(16, 16);
  ui::SendMessage(label.hWnd(), win::STM_SETIMAGE, win::IMAGE_BITMAP,
                  static_cast<win::LPARAM>(bitmap));
  Display().Sync();
  ASSERT_FALSE(widget->pixmap().isNull());
  EXPECT_EQ(widget->pixmap().size(), QSize(16, 16));
  ui::SendMessage(label.hWnd(), win::STM_SETIMAGE, win::IMAGE_BITMAP, 0);
  Display().Sync();
  EXPECT_TRUE(widget->pixmap().isNull());
  // A QLabel holds either a pixmap or a text, and setting one clears the other, so the caption has
  // to come from the model again once the bitmap is gone.
  EXPECT_EQ(widget->text(), "Bars");
  win::DeleteObject(bitmap);
}

TEST_F(ShownPropertiesTest, a_vertical_trackbar_stands_with_its_minimum_at_the_top) {
  ui::Form form{"frmSlider"};
  ui::Trackbar across{form, "trkAcross"};
  ui::Trackbar upright{form, "trkUpright"};
  upright.SetWindowStyle(win::TBS_VERT);
  form.Move(0, 0, 4000, 3000);
  across.Move(100, 100, 1500, 400);
  upright.Move(100, 600, 400, 1500);
  form.Show();
  Display().Sync();
  auto* horizontal = WidgetOf<QSlider>(across);
  auto* vertical = WidgetOf<QSlider>(upright);
  ASSERT_TRUE(horizontal && vertical);
  EXPECT_EQ(horizontal->orientation(), Qt::Horizontal);
  EXPECT_FALSE(horizontal->invertedAppearance());
  EXPECT_EQ(vertical->orientation(), Qt::Vertical);
  // A vertical QSlider has its minimum at the bottom by default, a Windows trackbar at the top,
  // hence the inversion. A horizontal one starts at the left in both and needs none.
  EXPECT_TRUE(vertical->invertedAppearance());
}

TEST_F(ShownPropertiesTest, a_label_too_narrow_for_its_text_widens_on_screen_only) {
  struct Case {
    bool autoSize;
    int16_t alignment;
    const char* caption;
  };
  // The model's width is a tenth of what the text needs; an unbreakable word cannot wrap.
  for (const Case& c : {Case{true, 0, "www.ovra.com"}, Case{false, 0, "www.ovra.com"},
                        Case{true, 1, "www.ovra.com"}, Case{false, 2, "https://help.ovra.com/"}}) {
    SCOPED_TRACE(c.caption);
    ui::Form form{"frmLabel"};
    ui::Label label{form, "lblURL"};
    form.Move(0, 0, 6000, 3000);
    label.SetAutoSize(c.autoSize);
    label.SetAlignment(c.alignment);
    label.SetCaption(c.caption);
    // Move comes after the caption and the auto-size flag, so that 150 is the last width the model
    // was given.
    label.Move(2000, 100, 150, 300);
    form.Show();
    Display().Sync();
    auto* widget = WidgetOf<QLabel>(label);
    ASSERT_NE(widget, nullptr);
    EXPECT_GE(widget->width(), widget->sizeHint().width());
    // Only the widget grew; code that lays out controls by the model's Width still reads what it
    // set.
    EXPECT_EQ(label.Width(), 150);
    // Right-aligned text keeps its right edge, centred text its centre.
    const int right = (2000 + 150) / win::TwipsPerPixelX();
    // QRect::right() is the last pixel inside, so 1 is added to compare it with the edge. At 15
    // twips a pixel, for example, the edge is 2150 / 15 = 143, rounded down.
    if (c.alignment == 1) {
      EXPECT_EQ(widget->geometry().right() + 1, right);
    }
    if (c.alignment == 0) {
      EXPECT_EQ(widget->x(), 2000 / win::TwipsPerPixelX());
    }
  }
}

}  // namespace qt_shown_properties
