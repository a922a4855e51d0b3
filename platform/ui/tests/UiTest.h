// UiTest: a fresh toolkit for each test, with the timers' clock in the test's hands.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedServices.h"

// Twips per pixel of the test screen.
inline constexpr int kPixel = 15;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { toolkit_.emplace(); }
  void TearDown() override { toolkit_.reset(); }

  void AdvanceClock(double milliseconds) { toolkit_->AdvanceClock(milliseconds); }

 private:
  win::testing::ScopedServices services_;
  std::optional<ui::testing::ScopedToolkit> toolkit_;
};
