// frmAbout: the about window, shown modally over the main window by the File menu's "About":
// the program's title, version, copyright, description, acknowledgements and legal notice, and
// the home-page link, which the shell opens.
#pragma once

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Timer.h"

namespace designer {

class frmAbout : public ui::Form {
 public:
  // The room between the "Visit" text and the link, in twips.
  static constexpr int32_t kLinkGap = 60;
  // How long the hourglass shows after a click on the link, in milliseconds.
  static constexpr int32_t kPointerResetInterval = 2000;

  frmAbout();

  ui::Image imgIcon{*this, "imgIcon"};
  ui::Label lblTitle{*this, "lblTitle"};
  ui::Label lblVersion{*this, "lblVersion"};
  ui::Label lblCopyright{*this, "lblCopyright"};
  ui::Label lblDescription{*this, "lblDescription"};
  ui::Line linTop{*this, "linTop"};
  ui::Label lbl3rdPartyBlurb{*this, "lbl3rdPartyBlurb"};
  ui::Label lblDisclaimer{*this, "lblDisclaimer", "203"};
  ui::Line linBottom{*this, "linBottom"};
  ui::Label lblVisit{*this, "lblVisit", "204"};
  ui::Label lblURL{*this, "lblURL"};
  ui::CommandButton cmdOK{*this, "cmdOK"};
  ui::Timer tmrResetMousePointer{*this, "tmrResetMousePointer"};

 private:
  void Form_Load();
  void lblURL_Click();
  void tmrResetMousePointer_Timer();
};

}  // namespace designer
