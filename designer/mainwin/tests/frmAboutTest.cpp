#include "mainwin/frmAbout.h"

#include <gtest/gtest.h>

#include "MainWindowTest.h"
#include "foundation/StringService.h"
#include "ui/Constants.h"
#include "ui/MessagePump.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "win/Services.h"

namespace designer::testing {
namespace {

class AboutTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ui::App().SetVersion(2, 5, 17);
    ui::App().SetLegalCopyright("Copyright (c) 2026 Ovra. All rights reserved.");
    Start::LoadWebLinks();
  }
  // Moving the clock alone is not enough: the event pump runs afterwards so that a timer now due
  // can raise its event.
  void Wait(double milliseconds) {
    toolkit_.AdvanceClock(milliseconds);
    ui::Pump().DoEvents();
  }
};

TEST_F(AboutTest, load_fills_the_texts_and_places_the_link_after_its_label) {
  frmAbout about;
  about.Show();
  EXPECT_EQ(about.Caption(), "About Corvane Plexis Designer");
  EXPECT_EQ(about.lblTitle.Caption(), "Corvane Plexis Designer");
  EXPECT_EQ(about.lblVersion.Caption(), "Version 2.5.0.17");
  EXPECT_EQ(about.lblCopyright.Caption(), "Copyright (c) 2026 Ovra. All rights reserved.");
  EXPECT_EQ(about.lblDescription.Caption(),
            "Corvane Plexis Designer is an application for creating and editing Corvane "
            "Schematic Datasets.");
  EXPECT_EQ(about.lbl3rdPartyBlurb.Caption(), GetResString(202));
  EXPECT_EQ(about.lblDisclaimer.Caption(), GetResString(203));
  EXPECT_EQ(about.lblVisit.Caption(), "Visit our web site:");
  EXPECT_EQ(about.cmdOK.Caption(), "OK");
  // No machine value: the built-in home page.
  EXPECT_EQ(about.lblURL.Caption(), "https://www.ovra.com/");
  // The link is placed from the label's actual width, 60 units past its right edge, so a longer
  // label pushes it along.
  EXPECT_EQ(about.lblURL.Left(), about.lblVisit.Left() + about.lblVisit.Width() + 60);
  EXPECT_EQ(about.lblURL.MousePointer(), ui::vbCustom);
  EXPECT_FALSE(about.MinButton());
  EXPECT_FALSE(about.MaxButton());
  EXPECT_FALSE(about.ShowInTaskbar());
}

TEST_F(AboutTest, ok_escape_and_the_close_box_close_the_modal_window) {
  RecordingMain& main = Show();
  // Each way of closing gets a new form. The action is queued before the modal Show, which returns
  // only once the form has closed.
  for (const ui::FormAction& close :
       {ui::act::Click("cmdOK"), ui::act::PressKey(ui::vbKeyEscape), ui::act::CloseBox()}) {
    frmAbout about;
    ui::Script().QueueAction("frmAbout", close);
    about.Show(ui::vbModal, &main);
    EXPECT_FALSE(about.IsLoaded());
    EXPECT_EQ(about.Owner(), &main);
    EXPECT_TRUE(ui::Records().unansweredForms.empty());
  }
}

TEST_F(AboutTest, the_link_shows_the_hourglass_for_two_seconds_and_opens_web_addresses_only) {
  for (const char* address : {"https://www.ovra.com/", "C:\\Windows\\notepad.exe"}) {
    SCOPED_TRACE(address);
    // Shell calls from the round before would otherwise be counted against this address.
    services_->shellCalls.clear();
    Start::Program().g_sUrlHomePage = address;
    frmAbout about;
    about.Show();
    ASSERT_TRUE(about.lblURL.UserClick());
    EXPECT_EQ(about.MousePointer(), ui::vbHourglass);
    EXPECT_EQ(about.lblURL.MousePointer(), ui::vbHourglass);
    // The first letter is enough to tell the two sample addresses apart. Both show the hourglass,
    // but only the web address may reach the shell, and the refused one raises no message box.
    const bool web = address[0] == 'h';
    EXPECT_EQ(services_->shellCalls.size(), web ? 1u : 0u);
    if (web) {
      EXPECT_EQ(services_->shellCalls[0], (win::ShellCall{"open", address, 0, 0}));
    }
    EXPECT_TRUE(ui::Records().messageBoxes.empty());

    // 1999 ms leaves the hourglass up and one more, 2000 in total, takes it down, which pins the
    // interval from both sides.
    Wait(1999);
    EXPECT_EQ(about.MousePointer(), ui::vbHourglass);
    Wait(1);
    EXPECT_EQ(about.MousePointer(), ui::vbDefault);
    EXPECT_EQ(about.lblURL.MousePointer(), ui::vbCustom);
    EXPECT_EQ(about.lblURL.MouseIcon(), "Hand");
    EXPECT_FALSE(about.tmrResetMousePointer.Enabled());
  }
}

}  // namespace
}  // namespace designer::testing
