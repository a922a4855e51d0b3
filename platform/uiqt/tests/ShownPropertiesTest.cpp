#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include "QtDisplayTest.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/TextBox.h"
#include "ui/WindowServices.h"
#include "win/Gdi.h"
#include "win/ImageFiles.h"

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
  ui::SendMessage(box.hWnd(), win::BM_SETIMAGE, win::IMAGE_BITMAP, 0);
  Display().Sync();
  EXPECT_TRUE(widget->icon().isNull());
  win::DeleteObject(bitmap);
}

}  // namespace qt_shown_properties
