// OnQtDisplay: a test fixture over `Base` shown on the Qt display (offscreen), with one
// QApplication for the test program and each window grabbed to a PNG file under the build folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <initializer_list>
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
    const QPixmap pixmap = WidgetOf(window)->grab();
    EXPECT_TRUE(pixmap.save(ScreenshotFolder() + "/" + name + ".png"));
    const char* readme = std::getenv("CORVANE_README_IMAGES");
    if (readmeImage && readme && *readme) {
      EXPECT_TRUE(pixmap.save(QString::fromUtf8(readme) + "/" + readmeImage + ".png"));
    }
    return pixmap.size();
  }
  // Grabs the screen as the windows lie on it, each window's picture at its place on a grey
  // screen, to <build>/screenshots/<name>.png: where a window opens, to look at.
  void GrabScreen(std::initializer_list<const ui::Control*> windows, const char* name) {
    QRect area(QPoint(0, 0), QApplication::primaryScreen()->size());
    for (const ui::Control* window : windows) area |= WidgetOf(*window)->window()->geometry();
    QImage screen(area.size(), QImage::Format_RGB32);
    screen.fill(Qt::darkGray);
    QPainter painter(&screen);
    for (const ui::Control* window : windows) {
      QWidget* shown = WidgetOf(*window)->window();
      painter.drawPixmap(shown->geometry().topLeft() - area.topLeft(), shown->grab());
    }
    painter.end();
    EXPECT_TRUE(screen.save(ScreenshotFolder() + "/" + name + ".png"));
  }

  std::optional<uiqt::QtDisplay> display_;

 private:
  static QString ScreenshotFolder() {
    const char* root = std::getenv("CORVANE_TEST_BINARY_DIR");
    const QString folder = QString::fromUtf8(root ? root : ".") + "/screenshots";
    QDir().mkpath(folder);
    return folder;
  }
};

}  // namespace uiqt::testing
