// The map servers' capability pages in their frame: edits written back on OK only, clicks
// and typing in their boxes.
#include <gtest/gtest.h>

#include "PagesHostFixture.h"
#include "serverpages/kml/KmlPageIds.h"
#include "serverpages/wms/WmsPageIds.h"

namespace pagehost {
namespace pages_host_test {
namespace {

TEST_F(PagesHostTest, the_capability_pages_write_a_real_edit_back_to_the_file_on_ok_only) {
  const std::string original = "# the map server's KML settings\nFeatureLimit=1000\n";
  const struct {
    const char* command;
    const char* screenshot;
    std::function<void()> edit;
    // Only what the person set: no key of what the page showed the file lacking.
    const char* stored;
  } cases[] = {
      {"kml", "globara-kml-page",
       [this] { TypeAtEnd(Item("Dialog102", serverpages::kml::kEditFeatureLimit), "5"); },
       "# the map server's KML settings\nFeatureLimit=10005\n"},
      {"wms", "tilora-wms-page",
       [this] { Click(Item("Dialog102", serverpages::wms::kRadioCapabilitiesFiles)); },
       "# the map server's KML settings\nFeatureLimit=1000\nCustomGetCapabilities=true\n"},
  };
  for (const auto& c : cases) {
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(std::string(c.command) + (ok ? " OK" : " Cancel"));
      const std::string path = WriteFile("capability.txt", original);
      bool edited = false;
      const Run run = RunWithPerson({c.command, path}, "frmPropertyPage", [&](ui::Form& frame) {
        if (!edited) {
          c.edit();
          edited = true;
          return false;
        }
        Grab(frame, c.screenshot);
        Click(ok ? static_cast<ui::Control&>(*frame.FindControl("cmdOK"))
                 : *frame.FindControl("cmdCancel"));
        return true;
      });
      ASSERT_EQ(run.status, 0) << run.err;
      const std::string stored = ReadFile(path);
      if (!ok) {
        EXPECT_EQ(stored, original);
        continue;
      }
      EXPECT_EQ(stored, c.stored);
    }
  }
}

TEST_F(PagesHostTest, a_capability_page_sits_in_its_frame_and_a_clicked_box_takes_the_typing) {
  const std::string original = "FeatureLimit=1000\n";
  for (const char* command : {"kml", "wms"}) {
    SCOPED_TRACE(command);
    const std::string path = WriteFile("capability.txt", original);
    int step = 0;
    const Run run = RunWithPerson({command, path}, "frmPropertyPage", [&](ui::Form& frame) {
      ui::Form* page = ui::App().FindForm("Dialog102");
      QWidget* pageWidget = page ? WidgetOf(*page) : nullptr;
      if (!pageWidget) return false;
      if (step == 0) {
        // The page shows inside its frame at once, not as a window of its own.
        EXPECT_FALSE(pageWidget->isWindow());
        EXPECT_EQ(pageWidget->window(), WidgetOf(frame));
        EXPECT_TRUE(pageWidget->isVisible());
        // OK on a page left as it was stores nothing.
        if (std::string(command) != "kml") {
          // The service properties list shows, not the capabilities files' field under it.
          EXPECT_FALSE(WidgetOf(Item("Dialog102", serverpages::wms::kEditCapabilitiesLocation))
                           ->isVisible());
          Click(*frame.FindControl("cmdOK"));
          return true;
        }
        // A click in the box, then keys: the click gives it the focus the keys go to.
        auto* edit = qobject_cast<QLineEdit*>(
            WidgetOf(Item("Dialog102", serverpages::kml::kEditFeatureLimit)));
        EXPECT_NE(edit, nullptr);
        if (!edit) return true;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, "5");
        step = 1;
        return false;
      }
      Click(*frame.FindControl("cmdOK"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    if (std::string(command) == "kml") {
      EXPECT_NE(ReadFile(path).find("FeatureLimit=10005\n"), std::string::npos) << ReadFile(path);
      EXPECT_NE(run.out.find("stored: "), std::string::npos) << run.out;
    } else {
      EXPECT_EQ(ReadFile(path), original);
      EXPECT_EQ(run.out.find("stored: "), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("unchanged: "), std::string::npos) << run.out;
    }
  }
}

TEST_F(PagesHostTest, the_kml_pages_network_link_boxes_take_clicks_typing_ok_and_enter) {
  using namespace serverpages::kml;
  const std::string original = "FeatureLimit=1000\n";
  for (const bool byEnter : {false, true}) {
    SCOPED_TRACE(byEnter ? "Enter" : "OK");
    const std::string path = WriteFile("kml.txt", original);
    int step = 0;
    // A person's click: the press, the model's turn (it takes the focus the press gave), then
    // the release.
    const auto pressThenRelease = [&](QWidget* widget) {
      if (step % 2 == 0) {
        QTest::mousePress(widget, Qt::LeftButton, {}, widget->rect().center());
      } else {
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
      }
      ++step;
    };
    const Run run = RunWithPerson({"kml", path}, "frmPropertyPage", [&](ui::Form& frame) {
      auto* name = qobject_cast<QLineEdit*>(WidgetOf(Item("Dialog102", kEditLinkName)));
      auto* description =
          qobject_cast<QLineEdit*>(WidgetOf(Item("Dialog102", kEditLinkDescription)));
      EXPECT_TRUE(name && description);
      if (!name || !description) return true;
      if (step < 2) {
        pressThenRelease(WidgetOf(Item("Dialog102", kCheckNetworkLinkControlTag)));
        return false;
      }
      if (step < 4) {
        EXPECT_TRUE(name->isEnabled());
        pressThenRelease(name);
        if (step == 4) QTest::keyClicks(name, "Parcels");
        return false;
      }
      if (step < 6) {
        pressThenRelease(description);
        if (step == 6) QTest::keyClicks(description, "City parcels");
        return false;
      }
      if (step == 6) {
        // What the person typed shows in the boxes.
        EXPECT_EQ(name->text().toStdString(), "Parcels");
        EXPECT_EQ(description->text().toStdString(), "City parcels");
        Grab(frame, byEnter ? "globara-kml-link-enter" : "globara-kml-link-ok");
        if (byEnter) {
          QTest::keyClick(description, Qt::Key_Return);
          step = 100;
          return false;
        }
      }
      if (step < 8) {
        pressThenRelease(WidgetOf(*frame.FindControl("cmdOK")));
        if (step == 8) step = 100;
        return false;
      }
      // Enter, or the click on OK, ends the window once the model has taken it.
      if (++step < 150) return false;
      ADD_FAILURE() << "the window stayed open";
      Click(*frame.FindControl("cmdCancel"));
      return true;
    });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("stored: "), std::string::npos) << run.out;
    const std::string stored = ReadFile(path);
    EXPECT_NE(stored.find("UseNetworkLinkControlTag=true\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("LinkName=Parcels\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("LinkDescription=City parcels\n"), std::string::npos) << stored;
  }
}

}  // namespace
}  // namespace pages_host_test
}  // namespace pagehost
