// OnQtDisplay: a test fixture over `Base` shown on the Qt display (offscreen), with one
// QApplication for the test program and each window grabbed to a PNG file under the build folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <optional>

#include "ui/Control.h"
#include "ui/Display.h"
#include "uiqt/QtDisplay.h"

namespace uiqt::testing {

template <class Base>
class OnQtDisplay : public Base {
 protected:
  static void SetUpTestSuite() {
    static int argumentCount = 1;
    static char name[] = "qt_display_tests";
    static char* arguments[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argumentCount, arguments);
  }
  void SetUp() override {
    Base::SetUp();
    display_.emplace();
    ui::SetDisplay(&*display_);
  }
  void TearDown() override {
    ui::SetDisplay(nullptr);
    display_.reset();
    Base::TearDown();
  }
  QWidget* WidgetOf(const ui::Control& control) { return display_->WidgetFor(control.hWnd()); }
  // Grabs the window to <build>/screenshots/<name>.png; the image's size. A window the README
  // shows is written as `readmeImage` too where CORVANE_README_IMAGES names a folder (the
  // repository's docs/images), so a run with it set regenerates the README's pictures.
  QSize Grab(const ui::Control& window, const char* name, const char* readmeImage = nullptr) {
    const char* root = std::getenv("CORVANE_TEST_BINARY_DIR");
    const QString folder = QString::fromUtf8(root ? root : ".") + "/screenshots";
    QDir().mkpath(folder);
    const QPixmap pixmap = WidgetOf(window)->grab();
    EXPECT_TRUE(pixmap.save(folder + "/" + name + ".png"));
    const char* readme = std::getenv("CORVANE_README_IMAGES");
    if (readmeImage && readme && *readme) {
      EXPECT_TRUE(pixmap.save(QString::fromUtf8(readme) + "/" + readmeImage + ".png"));
    }
    return pixmap.size();
  }

  std::optional<uiqt::QtDisplay> display_;
};

}  // namespace uiqt::testing
