// The symbol selector: the style item chosen, and its items' thumbnails.
#include <gtest/gtest.h>

#include "PagesHostFixture.h"

namespace pagehost {
namespace pages_host_test {
namespace {

TEST_F(PagesHostTest, the_selector_names_the_style_item_chosen_by_click_or_by_keys) {
  const std::string path = StyleWithRoad(1);
  {
    // A second line, "Rail", in the same file.
    com::ComPtr<ILineSymbol> line;
    ASSERT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
    line->SetWidth(3);
    ASSERT_NO_FATAL_FAILURE(AddToStyle(path, line.Get(), "Rail"));
  }
  for (const bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "keys" : "click");
    bool chose = false;
    const Run run = RunWithPerson({"select", path}, kSelectorDialog, [&](ui::Form& selector) {
      QWidget* list = WidgetOf(*selector.FindControl(std::to_string(kSelectorItemList)));
      if (!list) return false;
      QAbstractItemView* view = nullptr;
      for (auto* candidate : list->findChildren<QAbstractItemView*>())
        if (candidate->isVisible()) view = candidate;
      if (!view || view->model()->rowCount() < 2) return false;
      if (!chose) {
        QModelIndex rail;
        for (int row = 0; row < view->model()->rowCount(); ++row)
          if (view->model()->index(row, 0).data().toString() == "Rail")
            rail = view->model()->index(row, 0);
        EXPECT_TRUE(rail.isValid());
        if (byKeys) {
          // The first row clicked, then the keys down to "Rail".
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                            view->visualRect(view->model()->index(0, 0)).center());
          for (int row = 0; row < rail.row(); ++row) QTest::keyClick(view, Qt::Key_Down);
        } else {
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(rail).center());
        }
        chose = true;
        return false;
      }
      Click(*selector.FindControl("1"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("chosen: Rail"), std::string::npos) << run.out;
  }
}

TEST_F(PagesHostTest, the_selectors_items_show_their_thumbnails_once_painted) {
  const std::string path = StyleWithRoad(3);
  bool seen = false;
  const Run run = RunWithPerson({"select", path}, kSelectorDialog, [&](ui::Form& selector) {
    QWidget* list = WidgetOf(*selector.FindControl(std::to_string(kSelectorItemList)));
    QAbstractItemView* view = nullptr;
    if (!list) return false;
    for (auto* candidate : list->findChildren<QAbstractItemView*>())
      if (candidate->isVisible()) view = candidate;
    if (!view || view->model()->rowCount() < 1) return false;
    const QIcon icon = view->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    if (icon.isNull()) return false;
    // The road, a dark line 3 points wide across the thumbnail's middle; the window's colour
    // above it.
    const QImage thumbnail = icon.pixmap(view->iconSize()).toImage();
    EXPECT_EQ(thumbnail.height(), 47);
    // Until its row is painted and the list asked, the picture is an empty one.
    const QColor middle = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
    if (middle.alpha() < 255) return false;
    EXPECT_LT(middle.lightness(), 100);
    EXPECT_EQ(thumbnail.pixelColor(thumbnail.width() / 2, 4), QColor(255, 255, 255));
    seen = true;
    Click(*selector.FindControl("2"));
    return true;
  });
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace pages_host_test
}  // namespace pagehost
