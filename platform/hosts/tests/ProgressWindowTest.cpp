// The survey host's progress window on the Qt display (offscreen): it follows the progress, and
// its Cancel button stops the import through the tracker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>

#include "hosts/survey/ProgressWindow.h"
#include "ui/Display.h"
#include "ui/testing/ScopedToolkit.h"
#include "uiqt/QtDisplay.h"
#include "win/testing/ScopedServices.h"

namespace progress_window {

class ProgressWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argumentCount = 1;
    static char name[] = "platform_hosts_tests";
    static char* arguments[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argumentCount, arguments);
  }
  void SetUp() override {
    toolkit_.emplace();
    display_.emplace();
    ui::SetDisplay(&*display_);
    ASSERT_EQ(com::MakeObject(&tracker), S_OK);
  }
  void TearDown() override {
    ui::SetDisplay(nullptr);
    display_.reset();
    toolkit_.reset();
  }
  template <class T = QWidget>
  T* WidgetOf(const ui::Control& control) {
    return qobject_cast<T*>(display_->WidgetFor(control.hWnd()));
  }

  com::ComPtr<hosts::HostTracker> tracker;

 private:
  win::testing::ScopedServices services_;
  std::optional<ui::testing::ScopedToolkit> toolkit_;
  std::optional<uiqt::QtDisplay> display_;
};

TEST_F(ProgressWindowTest, shows_the_progress_and_cancels_the_import_from_its_button) {
  hosts::ProgressWindow window("Importing book.raw", tracker.Get());
  window.ShowProgress("Merging survey points", 40);
  QWidget* shown = WidgetOf(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), "Importing book.raw");
  EXPECT_EQ(WidgetOf<QLabel>(window.message)->text(), "Merging survey points");
  EXPECT_EQ(WidgetOf<QProgressBar>(window.bar)->value(), 40);

  // The grab, for a person to look at and for the documentation.
  const char* root = std::getenv("CORVANE_TEST_BINARY_DIR");
  const std::string folder = std::string(root ? root : ".") + "/screenshots";
  QDir().mkpath(QString::fromStdString(folder));
  EXPECT_TRUE(shown->grab().save(QString::fromStdString(folder + "/survey-import.png")));

  VARIANT_BOOL goOn = VARIANT_FALSE;
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_TRUE);
  QTest::mouseClick(WidgetOf<QPushButton>(window.cancel), Qt::LeftButton);
  hosts::ProgressWindow::Poll();
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_FALSE);
  EXPECT_FALSE(window.cancel.Enabled());

  // The close box cancels too, and leaves the window until the import has wound down.
  tracker->Reset();
  EXPECT_FALSE(window.UserClose());
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_FALSE);
  window.EndProgress();
  EXPECT_FALSE(window.Visible());
}

}  // namespace progress_window
