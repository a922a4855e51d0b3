/*
 * Checks that list boxes and combos whose items are drawn by their owner appear in their Qt
 * widgets with the owner's pixels, and that mouse input on those widgets reaches the model. The
 * form gives three items red, green and yellow item data, and one fill routine paints that colour,
 * or blue for a selected item, so a grabbed pixel tells both which item was drawn and in which
 * state. Tests change the model or send Qt mouse events, pump events so that each side catches up,
 * then compare pixels, list indexes and the log of handlers heard.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/ComboBox.h"
#include "ui/Constants.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/MessagePump.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Gdi.h"

namespace owner_draw_kinds {

// Fills each item with its item data's colour, the selected one blue.
void FillItem(const win::DRAWITEMSTRUCT& item) {
  // The selected state wins over the item data: item 1 is green until it is selected, then blue.
  const win::COLORREF colour =
      (item.itemState & win::ODS_SELECTED) ? win::RGB(0, 0, 255) : win::COLORREF(item.itemData);
  const win::HBRUSH brush = win::CreateSolidBrush(colour);
  win::FillRect(item.hDC, item.rcItem, brush);
  // Each call makes its own brush, so it has to be deleted here or every drawn item would leak
  // one.
  win::DeleteObject(brush);
}

struct SwatchList : ui::ListBox {
  SwatchList(ui::Control& container, std::string name) : ui::ListBox(container, std::move(name)) {
    SetWindowStyle(win::LBS_OWNERDRAWFIXED);
  }
  // With rows 20 pixels high, y 10, 30 and 50 fall in the middle of items 0, 1 and 2.
  void MeasureItem(win::MEASUREITEMSTRUCT& item) override { item.itemHeight = 20; }
  void DrawItem(const win::DRAWITEMSTRUCT& item) override { FillItem(item); }
};

struct SwatchCombo : ui::ComboBox {
  SwatchCombo(ui::Control& container, std::string name)
      : ui::ComboBox(container, std::move(name), ui::vbComboDropDownList) {
    SetWindowStyle(win::CBS_DROPDOWNLIST | win::CBS_OWNERDRAWFIXED);
  }
  void MeasureItem(win::MEASUREITEMSTRUCT& item) override { item.itemHeight = 18; }
  void DrawItem(const win::DRAWITEMSTRUCT& item) override { FillItem(item); }
};

struct SwatchForm : ui::Form {
  SwatchForm() : ui::Form("frmSwatches") {
    Move(0, 0, 6000, 4000);
    list.Move(120, 120, 1500, 1200);
    combo.Move(2000, 120, 1500, 300);
    // Item data holds the colour itself, which FillItem casts back to a COLORREF.
    for (win::COLORREF colour : {win::RGB(255, 0, 0), win::RGB(0, 255, 0), win::RGB(255, 255, 0)}) {
      list.AddItem("swatch");
      list.SetItemData(list.NewIndex(), static_cast<int32_t>(colour));
      combo.AddItem("swatch");
      combo.SetItemData(combo.NewIndex(), static_cast<int32_t>(colour));
    }
    combo.SetListIndex(1);
    list.OnClick = [this] { heard.push_back("click " + std::to_string(list.ListIndex())); };
    list.OnMouseDown = [this](int16_t button, int16_t, int32_t, int32_t) {
      heard.push_back("down " + std::to_string(button));
      // Capture taken on the press is what the test later sees as Qt's mouse grabber; the up
      // handler gives it back.
      ui::SetCapture(list.hWnd());
    };
    list.OnMouseMove = [this](int16_t button, int16_t, int32_t, int32_t y) {
      // Moves with no button down are left out, so the log holds just the drag. The y arrives in
      // twips, 15 to a pixel: 2250 is logged as 150.
      if (button != 0) heard.push_back("drag " + std::to_string(y / 15));
    };
    list.OnMouseUp = [this](int16_t, int16_t, int32_t, int32_t) {
      heard.push_back("up");
      ui::ReleaseCapture();
    };
  }
  SwatchList list{*this, "lstSwatches"};
  SwatchCombo combo{*this, "cboSwatches"};
  std::vector<std::string> heard;
};

class OwnerDrawKindsTest : public QtDisplayTest {
 protected:
  void SetUp() override {
    QtDisplayTest::SetUp();
    form.Show();
    ui::DoEvents();
  }
  // Column 10 lies inside the rows; y is in the widget's pixels.
  QColor ListPixel(int y) { return WidgetOf(form.list)->grab().toImage().pixelColor(10, y); }
  SwatchForm form;
};

TEST_F(OwnerDrawKindsTest, an_owner_drawn_list_shows_what_its_owner_drew_and_takes_the_mouse) {
  EXPECT_EQ(ListPixel(10), QColor(255, 0, 0));
  EXPECT_EQ(ListPixel(30), QColor(0, 255, 0));
  SaveGrab(*WidgetOf(form), "owner-drawn-list");
  // The selection is drawn outside a painting: the widget still follows it.
  form.list.SetListIndex(1);
  ui::DoEvents();
  EXPECT_EQ(ListPixel(30), QColor(0, 0, 255));
  QWidget* list = WidgetOf(form.list);
  form.heard.clear();
  QTest::mousePress(list, Qt::LeftButton, {}, QPoint(10, 50));
  ui::DoEvents();
  EXPECT_EQ(QWidget::mouseGrabber(), list);
  // The list is 1200 twips high, or 80 pixels, so y 150 is well below it and the drag is still
  // expected to reach it.
  QTest::mouseMove(list, QPoint(10, 150));
  QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(10, 150));
  ui::DoEvents();
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(form.list.ListIndex(), 2);
  EXPECT_EQ(ListPixel(50), QColor(0, 0, 255));
  // The click is expected between the press and the drag, not after the release.
  EXPECT_EQ(form.heard, (std::vector<std::string>{"down 1", "click 2", "drag 150", "up"}));
}

// Counts the paintings Qt gives a widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the paint event go on to the widget.
    return false;
  }
};

TEST_F(OwnerDrawKindsTest, the_widget_repaints_when_the_model_invalidates_its_window) {
  PaintCounter counter;
  QWidget* list = WidgetOf(form.list);
  // Paintings still pending from showing the form are used up before the counter is installed.
  QApplication::processEvents();
  list->installEventFilter(&counter);
  ui::DoEvents();
  QApplication::processEvents();
  // Pumping events alone must not repaint an unchanged list.
  EXPECT_EQ(counter.paints, 0);
  ui::InvalidateRect(form.list.hWnd(), nullptr, true);
  ui::DoEvents();
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
}

TEST_F(OwnerDrawKindsTest, an_owner_drawn_combo_shows_its_field_and_list_as_drawn) {
  auto* combo = WidgetOf<QComboBox>(form.combo);
  ASSERT_NE(combo, nullptr);
  // The constructor selected item 1, so the closed field is green.
  EXPECT_EQ(combo->grab().toImage().pixelColor(8, 8), QColor(0, 255, 0));
  combo->showPopup();
  QWidget* popup = combo->view()->viewport();
  EXPECT_EQ(popup->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
  QTest::mouseClick(popup, Qt::LeftButton, {},
                    combo->view()->visualRect(combo->model()->index(2, 0)).center());
  ui::DoEvents();
  EXPECT_EQ(form.combo.ListIndex(), 2);
  // The click gave the combo the focus, and its owner draws a focused field as selected.
  ASSERT_TRUE(form.combo.HasFocus());
  // Item 2's own colour is yellow, so blue here can come only from the selected state.
  EXPECT_EQ(combo->grab().toImage().pixelColor(8, 8), QColor(0, 0, 255));
}

}  // namespace owner_draw_kinds
