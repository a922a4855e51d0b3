// UiTest: a fresh toolkit for each test, with the timers' clock in the test's hands.
#pragma once

#include <gtest/gtest.h>

#include "ui/Application.h"
#include "win/testing/ScopedServices.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    services_->monotonicSeconds = [this] { return clockSeconds_; };
  }
  void TearDown() override { ui::App().Reset(); }

  void AdvanceClock(double milliseconds) { clockSeconds_ += milliseconds / 1000.0; }

 private:
  win::testing::ScopedServices services_;
  double clockSeconds_ = 1000.0;
};
