// The survey host's progress window on the Qt display (offscreen): it follows the progress, and
// its Cancel button stops the import through the tracker.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "hosts/survey/ProgressWindow.h"
#include "ui/testing/ScopedToolkit.h"
#include "uiqt/testing/LayoutCheck.h"
#include "uiqt/testing/OnQtDisplay.h"
#include "win/testing/ScopedServices.h"

namespace progress_window {

// The registry and toolkit of the test's own, under the Qt display.
class ProgressWindowToolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit_.emplace();
    ASSERT_EQ(com::MakeObject(&tracker), S_OK);
  }
  void TearDown() override { toolkit_.reset(); }
  void AdvanceClock(double milliseconds) { toolkit_->AdvanceClock(milliseconds); }

  com::ComPtr<hosts::HostTracker> tracker;

 private:
  win::testing::ScopedServices services_;
  std::optional<ui::testing::ScopedToolkit> toolkit_;
};

using ProgressWindowTest = uiqt::testing::OnQtDisplay<ProgressWindowToolkit>;

TEST_F(ProgressWindowTest, shows_the_progress_and_cancels_the_import_from_its_button) {
  hosts::ProgressWindow window("Importing book.raw", tracker.Get());
  window.ShowProgress("Merging survey points", 40);
  QWidget* shown = WidgetOf(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), "Importing book.raw");
  EXPECT_EQ(qobject_cast<QLabel*>(WidgetOf(window.message))->text(), "Merging survey points");
  EXPECT_EQ(qobject_cast<QProgressBar*>(WidgetOf(window.bar))->value(), 40);

  // The grab, for a person to look at and for the documentation.
  Grab(window, "survey-import", "survey-import");

  VARIANT_BOOL goOn = VARIANT_FALSE;
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_TRUE);
  QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(window.cancel)), Qt::LeftButton);
  window.Poll();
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

TEST_F(ProgressWindowTest, redraws_at_most_ten_times_a_second_but_shows_each_new_step_at_once) {
  hosts::ProgressWindow window("Importing book.raw", tracker.Get());
  tracker->SetPoll([&window] { window.PollWhenDue(); });
  window.ShowProgress("Analyzing File", 1);
  auto* bar = qobject_cast<QProgressBar*>(WidgetOf(window.bar));
  auto* message = qobject_cast<QLabel*>(WidgetOf(window.message));
  ASSERT_TRUE(bar && message);
  // Within 100 ms of the last redraw, the percents and the tracker's checks go by the display.
  VARIANT_BOOL goOn = VARIANT_FALSE;
  for (int32_t percent = 2; percent <= 40; ++percent) {
    window.ShowProgress("Analyzing File", percent);
    tracker->Continue(&goOn);
  }
  EXPECT_EQ(bar->value(), 1);
  // A new step is shown whenever it comes.
  window.ShowProgress("Merging Survey Features", 41);
  EXPECT_EQ(message->text(), "Merging Survey Features");
  EXPECT_EQ(bar->value(), 41);
  AdvanceClock(60);
  window.ShowProgress("Merging Survey Features", 42);
  EXPECT_EQ(bar->value(), 41);
  QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(window.cancel)), Qt::LeftButton);
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_TRUE);
  // Past 100 ms, the next check takes the click on Cancel and shows the last percent.
  AdvanceClock(50);
  tracker->Continue(&goOn);
  EXPECT_EQ(goOn, VARIANT_FALSE);
  EXPECT_EQ(bar->value(), 42);
  window.EndProgress();
  EXPECT_FALSE(WidgetOf(window)->isVisible());
}

TEST_F(ProgressWindowTest, shows_each_step_of_the_import_whole) {
  // The steps' messages the importers show, the longest ones first, and the window's own.
  const char* const steps[] = {"Merging QMX Instrument Setups", "Compute Provisional Coordinates",
                               "Merging Survey Features", "Analyzing File", "Cancelling..."};
  hosts::ProgressWindow window("Importing fieldbook-2026-12-15.raw", tracker.Get());
  for (const char* step : steps) {
    window.ShowProgress(step, 50);
    ASSERT_TRUE(WidgetOf(window)->isVisible());
    EXPECT_EQ(uiqt::testing::LayoutFindings(window, *display_), std::vector<std::string>{}) << step;
    if (step == steps[0]) Grab(window, "survey-import-longest-step");
  }
  window.EndProgress();
}

}  // namespace progress_window
