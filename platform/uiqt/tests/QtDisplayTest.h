// QtDisplayTest: a fresh toolkit with the Qt display set, on Qt's offscreen platform. One
// QApplication serves the whole test program; each test has its own display and mirrors.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>

#include "ui/Display.h"
#include "ui/testing/ScopedToolkit.h"
#include "uiqt/QtDisplay.h"
#include "win/testing/ScopedServices.h"

class QtDisplayTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static int argumentCount = 1;
    static char name[] = "platform_uiqt_tests";
    static char* arguments[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argumentCount, arguments);
  }
  void SetUp() override {
    toolkit_.emplace();
    display_.emplace();
    ui::SetDisplay(&*display_);
  }
  void TearDown() override {
    ui::SetDisplay(nullptr);
    display_.reset();
    toolkit_.reset();
  }

  uiqt::QtDisplay& Display() { return *display_; }
  // The widget of a window, as the kind of widget showing it.
  template <class T = QWidget>
  T* WidgetOf(const ui::Control& control) {
    return qobject_cast<T*>(display_->WidgetFor(control.hWnd()));
  }
  void AdvanceClock(double milliseconds) { toolkit_->AdvanceClock(milliseconds); }
  // The grab of a widget written under the build folder, for a person to look at.
  static std::string SaveGrab(QWidget& widget, const std::string& name);

 private:
  win::testing::ScopedServices services_;
  std::optional<ui::testing::ScopedToolkit> toolkit_;
  std::optional<uiqt::QtDisplay> display_;
};

inline std::string QtDisplayTest::SaveGrab(QWidget& widget, const std::string& name) {
  const char* root = std::getenv("CORVANE_TEST_BINARY_DIR");
  const std::string path = std::string(root ? root : ".") + "/screenshots/" + name + ".png";
  QDir().mkpath(QString::fromStdString(std::string(root ? root : ".") + "/screenshots"));
  widget.grab().save(QString::fromStdString(path));
  return path;
}
