/*
 * Holds the list view, tab strip, tabbed dialog, status bar and image combo of the model against
 * the Qt widgets that show them. One form carries one of each, and its handlers write what they
 * hear into a shared list. A test changes the model, runs DoEvents so the widgets catch up, and
 * reads the widgets; or it sends input to a widget, runs DoEvents and reads the model and the
 * list. Skipping DoEvents would compare one side with the old state of the other. The model mostly
 * counts from 1 and Qt from 0, so the same item has two numbers.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "QtDisplayTest.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/MessagePump.h"
#include "ui/Pictures.h"
#include "ui/SSTab.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/WindowServices.h"
#include "win/ImageFiles.h"
#include "win/Resources.h"
#include "win/Screen.h"
#include "win/WindowMessages.h"

namespace list_view_kinds {

// A form with a list view, a tab strip, a tabbed dialog, a status bar and an image combo, each
// handler writing what it heard.
struct ListKindsForm : ui::Form {
  // Fills the controls first and sets the handlers last, so the filling is not written to heard.
  // The handlers keep a pointer to this form, so it must stay where it was built.
  ListKindsForm() : ui::Form("frmListKinds") {
    Move(0, 0, 9000, 7000);
    images.Add(0, "green", "GreenPicture");
    images.Add(0, "blue", "BluePicture");
    list.Move(120, 120, 5000, 2400);
    list.SetSmallIcons(&images);
    list.SetCheckboxes(true);
    list.Columns().Add(0, "name", "Name", 1800);
    list.Columns().Add(0, "size", "Size", 1200, 1);
    for (const char* name : {"beta", "alpha", "gamma"}) {
      // Index 0 adds at the end: the items become beta, alpha and gamma, numbered 1 to 3.
      ui::ListItem& item = list.Items().Add(0, name, name, {}, "green");
      // The size column gets the item's number times ten, so alpha, the second, shows 20.
      item.SetSubItems(1, std::to_string(item.Index() * 10));
    }
    tabs.Move(5400, 120, 3300, 1500);
    tabs.TabList().Add(0, "one", "One");
    tabs.TabList().Add(0, "two", "Two");
    tabs.TabList().Add(0, "three", "Three");
    pages.Move(120, 2700, 5000, 2400);
    pages.SetTabCaption(0, "General");
    pages.SetTabCaption(1, "Details");
    // The general frame is not placed, and so belongs to the first tab; details goes to the
    // second.
    pages.PlaceOnTab(details, 1);
    general.Move(240, 600, 2000, 900);
    details.Move(240, 600, 2000, 900);
    combo.Move(5400, 1800, 2400, 330);
    combo.SetImageList(&images);
    combo.Add(0, "g", "Green", "green");
    // Names its image by position, where the line above uses the key, so both ways of finding one
    // are covered.
    combo.Add(0, "b", "Blue", "2");
    status.PanelList().Add(0, "msg", "Ready");
    status.PanelList().Add(0, "count", "3 rows").SetAutoSize(1);
    list.OnItemClick = [this](ui::ListItem& item) { heard.push_back("item " + item.Text()); };
    list.OnItemCheck = [this](ui::ListItem& item) { heard.push_back("check " + item.Text()); };
    // A click on a column turns the sort order.
    list.OnColumnClick = [this](ui::ColumnHeader& column) {
      heard.push_back("column " + column.Text());
      // Changes the order between 0 and 1, so a click on a header has an effect on the rows that a
      // test can see.
      list.SetSortOrder(list.SortOrder() == 0 ? 1 : 0);
    };
    list.OnKeyDown = [this](int16_t& keyCode, int16_t) {
      heard.push_back("key " + std::to_string(keyCode));
    };
    list.OnScroll = [this](bool vertical) { heard.push_back(vertical ? "scroll" : "hscroll"); };
    list.OnAfterLabelEdit = [this](int16_t&, std::string& text) {
      heard.push_back("label " + text);
    };
    tabs.OnClick = [this] { heard.push_back("tab " + tabs.SelectedItem()->Caption()); };
    pages.OnTabClick = [this](int16_t previous) {
      heard.push_back("page from " + std::to_string(previous));
    };
    combo.OnClick = [this] { heard.push_back("combo " + combo.Text()); };
  }
  // Members are built in this order and destroyed in reverse. The image list comes first, so it is
  // there as long as the list and the combo that point to it.
  ui::ImageList images{*this, "ilsSmall"};
  ui::ListView list{*this, "lvwRows"};
  ui::TabStrip tabs{*this, "tabMain"};
  // Must stay ahead of the two frames, which take it as their parent.
  ui::SSTab pages{*this, "sstPages", 2};
  ui::Frame general{pages, "fraGeneral", "General"};
  ui::Frame details{pages, "fraDetails", "Details"};
  ui::ImageCombo combo{*this, "imcColour"};
  ui::StatusBar status{*this, "sbrMain"};
  // What the handlers heard, oldest first. Tests compare the whole list, so an event too many
  // fails like one that is missing.
  std::vector<std::string> heard;
};

class ListViewKindsTest : public QtDisplayTest {
 protected:
  // The form is a member and is built before this runs, so its image list already holds picture
  // names that are registered only here. The registration has to come before Show, when the
  // widgets need the pictures.
  void SetUp() override {
    QtDisplayTest::SetUp();
    win::ModuleResources resources;
    // A plain picture of 16 by 16 pixels, hence the 256 values; one colour throughout lets a test
    // tell pictures apart by a single pixel. The 8 and the 9 below are the numbers RegisterPicture
    // looks them up by.
    resources.bitmaps.push_back({8, 16, 16, 24, std::vector<uint32_t>(256, 0x00FF00)});
    resources.bitmaps.push_back({9, 16, 16, 24, std::vector<uint32_t>(256, 0x0000FF)});
    win::RegisterResources("UiQtListPictures", 0, resources);
    ui::RegisterPicture("GreenPicture", "UiQtListPictures", 8, win::IMAGE_BITMAP);
    ui::RegisterPicture("BluePicture", "UiQtListPictures", 9, win::IMAGE_BITMAP);
    form.Show();
    ui::DoEvents();
  }

 public:
  // Public, since the table of cases calls these helpers through a ListViewKindsTest reference,
  // which C++ does not allow a TEST_F's derived class for protected members. The list's widget is
  // a stack of views, so the report is found by its object name.
  QTreeView* Report() { return WidgetOf(form.list)->findChild<QTreeView*>("report"); }
  // Gives the first bar found, which is the whole strip as long as the tabs fit one row.
  QTabBar* BarOf(const ui::Control& control) { return WidgetOf(control)->findChild<QTabBar*>(); }
  // Clicks the middle of the row's first column. visualRect is in the viewport's coordinates, so
  // the event goes to the viewport and not to the view around it.
  void ClickRow(QAbstractItemView* view, int row) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
  }
  void ClickTab(QTabBar* bar, int tab) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
  }
  ListKindsForm form;
};

// Each kind: shown; a change in the model seen in its widget; a real Qt event seen in the model
// with the form's handler run.
struct ListKindCase {
  // Names the case in the trace of a failure.
  const char* kind;
  // Works on the model alone; the loop syncs afterwards.
  std::function<void(ListKindsForm&)> changeModel;
  std::function<void(ListViewKindsTest&, ListKindsForm&)> expectWidget;
  // May be null for a control that takes no input. The case then ends after expectWidget, and
  // heard is not compared.
  std::function<void(ListViewKindsTest&, ListKindsForm&)> actInQt;
  std::function<void(ListKindsForm&)> expectModel;
  // All that is heard during the case, including what changeModel itself sets off.
  std::vector<std::string> heard;
};

// The cases run in order on one form, and each starts from what the earlier ones left: the name
// "alef" set by the first is expected by the keys and sort cases. Moving or removing a case can
// break those after it.
TEST_F(ListViewKindsTest, each_kind_follows_the_model_and_takes_real_input) {
  const std::vector<ListKindCase> cases = {
      {"ListView item",
       [](ListKindsForm& f) {
         // Item 2 is alpha, which Qt shows in row 1. The third column is added while rows exist,
         // so the widget has to take on a new column as well as new texts.
         f.list.Items().Item(2).SetText("alef");
         f.list.Items().Item(3).SetSubItems(1, "99");
         f.list.Columns().Add(0, "kind", "Kind");
         f.list.Items().Item(1).SetSubItems(2, "file");
       },
       [](ListViewKindsTest& t, ListKindsForm&) {
         QAbstractItemModel* rows = t.Report()->model();
         EXPECT_EQ(rows->index(1, 0).data().toString(), "alef");
         EXPECT_EQ(rows->index(2, 1).data().toString(), "99");
         EXPECT_EQ(rows->index(0, 2).data().toString(), "file");
         EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "Size");
         // The picture comes from the small image list by the key "green"; an unresolved key would
         // leave the icon null.
         EXPECT_FALSE(rows->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
       },
       [](ListViewKindsTest& t, ListKindsForm&) { t.ClickRow(t.Report(), 1); },
       [](ListKindsForm& f) { EXPECT_EQ(f.list.SelectedItem(), &f.list.Items().Item(2)); },
       {"item alef"}},
      {"ListView keys",
       [](ListKindsForm& f) { f.list.SetSelectedItem(&f.list.Items().Item(1)); },
       [](ListViewKindsTest& t, ListKindsForm&) { EXPECT_EQ(t.Report()->currentIndex().row(), 0); },
       [](ListViewKindsTest& t, ListKindsForm&) {
         t.Report()->setFocus();
         // The handler gets the Windows key code, 40 for the down arrow, and hears it before the
         // selection moves. Selecting item 1 by code in the step before is not reported as a
         // click.
         QTest::keyClick(t.Report(), Qt::Key_Down);
       },
       [](ListKindsForm& f) { EXPECT_EQ(f.list.SelectedItem(), &f.list.Items().Item(2)); },
       {"key 40", "item alef"}},
      {"ListView check",
       [](ListKindsForm& f) { f.list.Items().Item(1).SetChecked(true); },
       [](ListViewKindsTest& t, ListKindsForm&) {
         EXPECT_EQ(t.Report()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
       },
       [](ListViewKindsTest& t, ListKindsForm&) {
         QTreeView* view = t.Report();
         // The place of the check box depends on the style, so the style is asked for it instead
         // of guessing at pixels.
         QStyleOptionViewItem option;
         option.initFrom(view);
         option.rect = view->visualRect(view->model()->index(2, 0));
         // The features must describe the row as it is, with check box, picture and text, because
         // the style divides the row's rectangle among them.
         option.features = QStyleOptionViewItem::HasCheckIndicator |
                           QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
         const QRect box =
             view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
       },
       [](ListKindsForm& f) { EXPECT_TRUE(f.list.Items().Item(3).Checked()); },
       // Qt's press on a check box leaves the selection alone.
       {"check gamma"}},
      {"ListView sort",
       [](ListKindsForm& f) {
         // Order 1 is descending: gamma, beta, alef. The header click that follows makes the
         // handler change it to 0, so alef becomes item 1; sorting renumbers the items themselves
         // and not just the rows shown.
         f.list.SetSortOrder(1);
         f.list.SetSorted(true);
       },
       [](ListViewKindsTest& t, ListKindsForm&) {
         QTreeView* view = t.Report();
         EXPECT_EQ(view->model()->index(0, 0).data().toString(), "gamma");
         EXPECT_EQ(view->model()->index(2, 0).data().toString(), "alef");
         EXPECT_TRUE(view->header()->isSortIndicatorShown());
         EXPECT_EQ(view->header()->sortIndicatorOrder(), Qt::DescendingOrder);
       },
       [](ListViewKindsTest& t, ListKindsForm&) {
         QHeaderView* header = t.Report()->header();
         // A little to the right of the section's left edge, so that the press falls on the Size
         // column and not on the border used for resizing.
         QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
       },
       [](ListKindsForm& f) { EXPECT_EQ(f.list.Items().Item(1).Text(), "alef"); },
       {"column Size"}},
      {"TabStrip",
       [](ListKindsForm& f) { f.tabs.SelectIndex(2); },
       [](ListViewKindsTest& t, ListKindsForm& f) {
         // The model counts tabs from 1, the bar from 0. Choosing the tab by code runs OnClick
         // too, which is why "tab Two" is expected ahead of the clicked "tab Three".
         EXPECT_EQ(t.BarOf(f.tabs)->currentIndex(), 1);
         EXPECT_EQ(t.BarOf(f.tabs)->tabText(2), "Three");
       },
       [](ListViewKindsTest& t, ListKindsForm& f) { t.ClickTab(t.BarOf(f.tabs), 2); },
       [](ListKindsForm& f) { EXPECT_EQ(f.tabs.SelectedItem()->Key(), "three"); },
       {"tab Two", "tab Three"}},
      {"SSTab",
       [](ListKindsForm& f) {
         // Unlike the tab strip, this control counts its tabs from 0. The handler is given the tab
         // being left: 0 when code moves to 1, then 1 when the click goes back.
         f.pages.SetTab(1);
         f.pages.SetTabPicture(1, "BluePicture");
       },
       [](ListViewKindsTest& t, ListKindsForm& f) {
         EXPECT_EQ(t.BarOf(f.pages)->currentIndex(), 1);
         EXPECT_FALSE(t.BarOf(f.pages)->tabIcon(1).isNull());
         // Changing the tab must swap the frames as well as the bar, so the frame of the other tab
         // is checked to be hidden.
         EXPECT_TRUE(t.WidgetOf(f.details)->isVisible());
         EXPECT_FALSE(t.WidgetOf(f.general)->isVisible());
       },
       [](ListViewKindsTest& t, ListKindsForm& f) { t.ClickTab(t.BarOf(f.pages), 0); },
       [](ListKindsForm& f) { EXPECT_EQ(f.pages.Tab(), 0); },
       {"page from 0", "page from 1"}},
      {"StatusBar",
       [](ListKindsForm& f) { f.status.PanelList().Item("msg").SetText("Saved"); },
       [](ListViewKindsTest& t, ListKindsForm& f) {
         const auto labels = t.WidgetOf(f.status)->findChildren<QLabel*>();
         // The two panels have the labels at 1 and 2; one more label comes before them. The count
         // is asserted because the next lines index the list.
         ASSERT_EQ(labels.size(), 3);
         EXPECT_EQ(labels[1]->text(), "Saved");
         EXPECT_EQ(labels[2]->text(), "3 rows");
       },
       nullptr,
       nullptr,
       {}},
      {"ImageCombo",
       [](ListKindsForm& f) { f.combo.SelectKey("g"); },
       [](ListViewKindsTest& t, ListKindsForm& f) {
         QComboBox* combo = t.WidgetOf<QComboBox>(f.combo);
         EXPECT_EQ(combo->currentText(), "Green");
         // Item 1 is Blue, whose image was named by position.
         EXPECT_FALSE(combo->itemIcon(1).isNull());
       },
       [](ListViewKindsTest& t, ListKindsForm& f) {
         QComboBox* combo = t.WidgetOf<QComboBox>(f.combo);
         combo->setFocus();
         // The arrow moves from Green to the next entry, Blue. The choice by code and the one by
         // key are both heard.
         QTest::keyClick(combo, Qt::Key_Down);
       },
       [](ListKindsForm& f) { EXPECT_EQ(f.combo.SelectedItem()->Key(), "b"); },
       {"combo Green", "combo Blue"}},
  };
  for (const ListKindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // Cleared before the model changes, so each case answers for its own events alone.
    form.heard.clear();
    c.changeModel(form);
    // Brings the change to the widgets before they are read.
    ui::DoEvents();
    c.expectWidget(*this, form);
    if (!c.actInQt) continue;
    c.actInQt(*this, form);
    // Lets the input reach the model and its handlers before either is compared.
    ui::DoEvents();
    if (c.expectModel) c.expectModel(form);
    EXPECT_EQ(form.heard, c.heard);
  }
}

TEST_F(ListViewKindsTest, every_view_shows_the_items_with_their_pictures) {
  auto* stack = WidgetOf<QStackedWidget>(form.list);
  auto* icons = stack->findChild<QListView*>("icons");
  // Views 0, 1 and 2 share one Qt list view that changes its mode; view 3 is the report, a
  // separate widget in the stack.
  const std::vector<std::pair<int16_t, QListView::ViewMode>> views = {
      {0, QListView::IconMode}, {1, QListView::ListMode}, {2, QListView::ListMode}};
  for (const auto& [view, mode] : views) {
    SCOPED_TRACE(view);
    form.list.SetView(view);
    ui::DoEvents();
    EXPECT_EQ(stack->currentWidget(), icons);
    EXPECT_EQ(icons->viewMode(), mode);
  }
  // The icon view's pictures come from the large image list.
  ui::ImageList large{form, "ilsLarge"};
  large.SetImageSize(32, 32);
  large.Add(0, "big", "BluePicture");
  form.list.SetIcons(&large);
  form.list.SetView(0);
  form.list.Items().Item(1).SetIcon("big");
  ui::DoEvents();
  const QIcon icon = icons->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
  // A pixel near the corner must be blue too, so the picture has to cover the icon there and not
  // be just a dot in the middle.
  EXPECT_EQ(icon.pixmap(32, 32).toImage().pixelColor(4, 4), QColor(0, 0, 255));
  // Item 2 was given no large icon. Its small one, green, must not step in for it.
  EXPECT_TRUE(icons->model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
  // Back to the report, since its header and rows are measured next.
  form.list.SetView(3);
  ui::DoEvents();
  EXPECT_EQ(stack->currentWidget(), Report());
  // The report's header and rows are as high as the model's, so what the program places over a
  // row (by the model's rows) stands on that row.
  EXPECT_EQ(Report()->header()->height(), ui::ListView::kHeaderHeight / win::TwipsPerPixelY());
  // The model's heights are in twips and the widget's in pixels, so they are divided by the twips
  // per pixel.
  for (int row : {0, 1})
    EXPECT_EQ(Report()->visualRect(Report()->model()->index(row, 0)).height(),
              ui::ListView::kRowHeight / win::TwipsPerPixelY());
  SaveGrab(*WidgetOf(form), "list_kinds");
}

TEST_F(ListViewKindsTest, extended_styles_show_and_a_dragged_column_moves_in_the_model) {
  form.list.SetView(3);
  ui::DoEvents();
  QHeaderView* header = Report()->header();
  // The state before the message, so that the checks after it show the message made the
  // difference.
  EXPECT_FALSE(header->sectionsMovable());
  EXPECT_TRUE(Report()->styleSheet().isEmpty());
  // The messages a program sends: grid lines and header drag and drop.
  ui::SendMessage(form.list.hWnd(), win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                  win::LVS_EX_GRIDLINES | win::LVS_EX_HEADERDRAGDROP);
  ui::DoEvents();
  EXPECT_TRUE(header->sectionsMovable());
  // The grid lines are drawn by a style sheet on the view, so a sheet that is not empty stands for
  // lines being on.
  EXPECT_FALSE(Report()->styleSheet().isEmpty());
  // The person drags the second column to the front; code then puts it back.
  header->moveSection(1, 0);
  ui::DoEvents();
  // Positions count from 1 and belong to the column, whose own number does not change: Name, still
  // item 1, now stands second.
  EXPECT_EQ(form.list.Columns().Item(1).Position(), 2);
  EXPECT_EQ(form.list.Columns().Item(2).Position(), 1);
  form.list.Columns().Item(1).SetPosition(1);
  form.list.Columns().Item(2).SetPosition(2);
  ui::DoEvents();
  // visualIndex takes the column's own number and gives its place, so 0 at 0 and 1 at 1 is the
  // first order restored.
  EXPECT_EQ(header->visualIndex(0), 0);
  EXPECT_EQ(header->visualIndex(1), 1);
}

TEST_F(ListViewKindsTest, scrolling_goes_both_ways_and_survives_a_sync) {
  // With the three from the form this makes 203 rows, far more than the list's height holds, so
  // there is something to scroll.
  for (int i = 0; i < 200; ++i) form.list.Items().Add(0, {}, "row " + std::to_string(i));
  ui::DoEvents();
  QScrollBar* bar = Report()->verticalScrollBar();
  // Moves the bar as a person's page step would, so the change starts on the Qt side.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ui::DoEvents();
  const int top = bar->value();
  EXPECT_GT(top, 0);
  EXPECT_EQ(form.list.TopIndex(), top);
  // One step is heard once; the sync that follows must not send the scroll round again.
  EXPECT_EQ(form.heard, std::vector<std::string>{"scroll"});
  // A changed text and a new row both make the widget take up the model's rows again, which must
  // not throw the view back to the top.
  form.list.Items().Item(150).SetText("changed");
  form.list.Items().Add(0, {}, "added");
  ui::DoEvents();
  EXPECT_EQ(bar->value(), top);
  // The other direction: the model sets the first row and the bar follows.
  form.list.SetTopIndex(40);
  ui::DoEvents();
  EXPECT_EQ(bar->value(), 40);
}

TEST_F(ListViewKindsTest, a_label_edited_by_the_person_goes_to_the_model) {
  form.list.SetCheckboxes(false);
  form.list.SetLabelEdit(1);
  // The edit starts on the selected item, so it has to be chosen first.
  form.list.SetSelectedItem(&form.list.Items().Item(2));
  form.list.StartLabelEdit();
  ui::DoEvents();
  // The editor is a child of the viewport while a label is being edited, so it is looked for after
  // DoEvents has opened it.
  auto* editor = Report()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // Selects the old text so that typing replaces it; otherwise "omega" could be added to "alpha".
  editor->selectAll();
  QTest::keyClicks(editor, "omega");
  // Return ends the edit and hands the text over to the model.
  QTest::keyClick(editor, Qt::Key_Return);
  ui::DoEvents();
  EXPECT_EQ(form.list.Items().Item(2).Text(), "omega");
  EXPECT_EQ(Report()->model()->index(1, 0).data().toString(), "omega");
  // Just the label is heard, as the selection was made by code.
  EXPECT_EQ(form.heard, std::vector<std::string>{"label omega"});
}

// Whether the cell shows text: dark pixels inside its borders (the text is drawn dark on the
// plain background, light on the selection's).
bool CellShowsText(QTreeView& report, int row, int column) {
  // Right of the first column's picture.
  const int left = column == 0 ? report.iconSize().width() + 6 : 3;
  // Cut in by 3 pixels at the top, right and bottom, so that grid lines and the selection's border
  // are not taken for text.
  const QRect cell =
      report.visualRect(report.model()->index(row, column)).adjusted(left, 3, -3, -3);
  const QImage shown = report.viewport()->grab(cell).toImage();
  // The corner pixel stands for the background, whatever colour the row has. This works because
  // the cut leaves room between the corner and the letters.
  const int background = QColor(shown.pixel(0, 0)).lightness();
  // Lightness runs from 0 to 255. Black text on white differs by 255 and counts; a grey of 200 on
  // white differs by 55 and does not. Taking the absolute difference covers light text on a dark
  // selection as well.
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (std::abs(QColor(shown.pixel(x, y)).lightness() - background) > 100) return true;
  return false;
}

TEST_F(ListViewKindsTest, a_selected_row_with_grid_lines_shows_its_texts_while_and_after_editing) {
  form.list.SetCheckboxes(false);
  form.list.SetLabelEdit(1);
  form.list.SetView(3);
  // Grid lines bring in the style sheet, which could also change how a selected row's text is
  // painted; the rest of the test looks at that pairing.
  ui::SendMessage(form.list.hWnd(), win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0, win::LVS_EX_GRIDLINES);
  form.list.SetSelectedItem(&form.list.Items().Item(2));
  ui::DoEvents();
  EXPECT_TRUE(CellShowsText(*Report(), 1, 0));
  EXPECT_TRUE(CellShowsText(*Report(), 1, 1));
  form.list.StartLabelEdit();
  ui::DoEvents();
  auto* editor = Report()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // Looks at the second column alone, because the editor lies over the first.
  EXPECT_TRUE(CellShowsText(*Report(), 1, 1));
  editor->selectAll();
  QTest::keyClicks(editor, "omega");
  QTest::keyClick(editor, Qt::Key_Return);
  ui::DoEvents();
  SaveGrab(*Report(), "list-view-edited-row");
  EXPECT_EQ(form.list.Items().Item(2).Text(), "omega");
  // The first column must show its text again once the editor has closed.
  EXPECT_TRUE(CellShowsText(*Report(), 1, 0));
  EXPECT_TRUE(CellShowsText(*Report(), 1, 1));
}

TEST_F(ListViewKindsTest, a_refused_tab_or_pick_shows_the_models_choice_again) {
  // A value other than 0 refuses the click before the model takes the new tab.
  form.tabs.OnBeforeClick = [](int16_t& cancel) { cancel = 1; };
  form.combo.SetLocked(true);
  ClickTab(BarOf(form.tabs), 1);
  QComboBox* combo = WidgetOf<QComboBox>(form.combo);
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
  ui::DoEvents();
  // Qt's own bar moves when it is clicked, before the model has its say, so the sync has to put it
  // back to the first tab.
  EXPECT_EQ(BarOf(form.tabs)->currentIndex(), 0);
  // Nothing was chosen in the combo before, which Qt shows as index -1, and the locked combo must
  // return to that.
  EXPECT_EQ(combo->currentIndex(), -1);
  // A refused choice is no click, so neither OnClick may have run.
  EXPECT_TRUE(form.heard.empty());
}

TEST_F(ListViewKindsTest, a_tab_shows_the_picture_its_image_names_in_the_strips_image_list) {
  form.tabs.SetImageList(&form.images);
  form.tabs.TabList().Item(1).SetImage("blue");  // by key
  form.tabs.TabList().Item(2).SetImage("1");     // by position
  form.tabs.TabList().Item(3).SetImage("absent");
  ui::DoEvents();
  QTabBar* bar = BarOf(form.tabs);
  // Reads the middle pixel of a tab's icon. The registered pictures have one colour each, so that
  // pixel tells which of them is shown.
  const auto centre = [bar](int tab) {
    return bar->tabIcon(tab).pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
  };
  EXPECT_EQ(centre(0), QColor(Qt::blue));
  EXPECT_EQ(centre(1), QColor(Qt::green));
  // A name the image list does not have leaves the tab without a picture, instead of with some
  // other one.
  EXPECT_TRUE(bar->tabIcon(2).isNull());
}

TEST_F(ListViewKindsTest, a_tabbed_dialog_with_more_tabs_than_a_row_holds_shows_them_in_rows) {
  form.pages.SetTabs(5);
  // Five tabs at two a row need three rows, holding 2, 2 and 1.
  form.pages.SetTabsPerRow(2);
  for (int16_t tab = 0; tab < 5; ++tab)
    form.pages.SetTabCaption(tab, "Page " + std::to_string(tab));
  ui::DoEvents();
  const QList<QTabBar*> rows = WidgetOf(form.pages)->findChildren<QTabBar*>();
  ASSERT_EQ(rows.size(), 3);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    ASSERT_EQ(rows[row]->count(), row < 2 ? 2 : 1);
    // The first tab of a row is the row number times two, so the rows begin with Page 0, Page 2
    // and Page 4.
    EXPECT_EQ(rows[row]->tabText(0).toStdString(), "Page " + std::to_string(row * 2));
    // Rows stack from the top, each tab half of its row.
    if (row > 0) {
      EXPECT_GE(rows[row]->y(), rows[row - 1]->geometry().bottom());
    }
    // Also true of the last row, whose single tab keeps to half the width and does not fill it.
    // One pixel is allowed for an odd width.
    EXPECT_NEAR(rows[row]->tabRect(0).width(), rows[row]->width() / 2, 1);
  }
  // A tab of the second row clicked: the model's tab; the same tab clicked again is no change.
  ClickTab(rows[1], 1);
  ui::DoEvents();
  // Second row, second tab: 1 * 2 + 1 = 3.
  EXPECT_EQ(form.pages.Tab(), 3);
  ClickTab(rows[1], 1);
  ui::DoEvents();
  // The first click leaves tab 0 and is heard; the second finds tab 3 already chosen and adds
  // nothing.
  EXPECT_EQ(form.heard, std::vector<std::string>{"page from 0"});
  // The model's tab set by code shows in its own row.
  form.pages.SetTab(4);
  ui::DoEvents();
  // Tab 4 is the first in the third row, so that row's own index is 0.
  EXPECT_EQ(rows[2]->currentIndex(), 0);

  // Tabs that fit one row show in one bar again.
  form.pages.SetTabsPerRow(5);
  ui::DoEvents();
  // findChildren also finds hidden bars, so a count of one means the others are really gone. The
  // pointers in rows must not be used from here on.
  EXPECT_EQ(WidgetOf(form.pages)->findChildren<QTabBar*>().size(), 1);
  EXPECT_EQ(BarOf(form.pages)->count(), 5);
  // The chosen tab survives the change of rows: the model's 4 is now the index in the one bar.
  EXPECT_EQ(BarOf(form.pages)->currentIndex(), 4);
}

}  // namespace list_view_kinds
