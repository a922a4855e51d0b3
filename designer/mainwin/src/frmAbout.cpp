/*
 * Lays out the about window in the constructor and fills in its texts on loading, from the
 * application, the string service and the home page address in Program(). A click on the address
 * opens it through the shell and shows an hourglass until a timer puts the pointers back.
 */
#include "mainwin/frmAbout.h"

#include "com/ComError.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "grid/PictureArtwork.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "win/Shell.h"

namespace designer {

namespace {

// Blue, as a colour number (red in the low byte).
constexpr int32_t kLinkColor = 0xFF0000;
constexpr const char* kHandCursor = "Hand";

}  // namespace

frmAbout::frmAbout() : ui::Form("frmAbout") {
  SetBorderStyle(ui::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(1);
  Move(0, 0, 6780, 5250);

  RegisterPictureArtwork();
  imgIcon.SetPicture("AppIcon");
  imgIcon.Move(240, 240, 480, 480);
  lblTitle.Move(1050, 240, 5400, 300);
  lblTitle.Font().size = 12;
  lblTitle.Font().bold = true;
  lblVersion.Move(1050, 600, 5400, 225);
  lblCopyright.Move(1050, 885, 5400, 225);
  lblDescription.Move(1050, 1200, 5400, 690);
  lblDescription.SetWordWrap(true);
  linTop.SetPoints(120, 2010, 6540, 2010);
  lbl3rdPartyBlurb.Move(240, 2130, 6300, 690);
  lbl3rdPartyBlurb.SetWordWrap(true);
  lblDisclaimer.Move(240, 2910, 6300, 1035);
  lblDisclaimer.SetWordWrap(true);
  linBottom.SetPoints(120, 4050, 6540, 4050);
  lblVisit.Move(240, 4275);
  lblVisit.SetAutoSize(true);
  // A provisional place: Form_Load moves the link once the width of the text before it is known.
  lblURL.Move(2160, 4275);
  lblURL.SetAutoSize(true);
  lblURL.Font().underline = true;
  lblURL.SetForeColor(kLinkColor);
  lblURL.SetMousePointer(ui::vbCustom);
  lblURL.SetMouseIcon(kHandCursor);
  cmdOK.SetCaption("11599");
  cmdOK.Move(5265, 4200, 1260, 375);
  // Enter and Escape both press this button, so either key closes the window.
  cmdOK.SetDefault(true);
  cmdOK.SetCancel(true);
  tmrResetMousePointer.SetEnabled(false);
  tmrResetMousePointer.SetInterval(kPointerResetInterval);

  OnLoad = [this] { Form_Load(); };
  cmdOK.OnClick = [this] { Unload(); };
  lblURL.OnClick = [this] { lblURL_Click(); };
  tmrResetMousePointer.OnTimer = [this] { tmrResetMousePointer_Timer(); };
}

void frmAbout::Form_Load() {
  const com::ComPtr<IStringService> strings = StringService();
  com::ThrowIfFailed(strings->SetProperFonts(this, VARIANT_FALSE, VARIANT_FALSE));
  com::ThrowIfFailed(strings->LoadResStrings(this, VARIANT_FALSE));

  com::Bstr about;
  com::ThrowIfFailed(
      strings->RemoveSpecialCharacters(com::Bstr(GetResString(1096)), VARIANT_FALSE, &about));
  const ui::Application& app = ui::App();
  SetCaption(about.str() + " " + app.Title());
  lblTitle.SetCaption(app.Title());
  // The third number is fixed at 0: major 3, minor 1 and revision 25 fill the text with 3, 1, 0
  // and 25.
  lblVersion.SetCaption(ResolveResString(
      200, {com::Variant("#1"), com::Variant(app.Major()), com::Variant("#2"),
            com::Variant(app.Minor()), com::Variant("#3"), com::Variant(int32_t{0}),
            com::Variant("#4"), com::Variant(app.Revision())}));
  lblCopyright.SetCaption(app.LegalCopyright());
  lblDescription.SetCaption(ResolveResString(201, {com::Variant("#1"), com::Variant(app.Title())}));
  lbl3rdPartyBlurb.SetCaption(GetResString(202));
  lblURL.SetCaption(Start::Program().g_sUrlHomePage);
  // Done last because lblVisit sizes itself to its font and text. With its left at 240 and a width
  // of 900, the link starts at 1140 plus kLinkGap.
  lblURL.SetLeft(lblVisit.Left() + lblVisit.Width() + kLinkGap);
}

void frmAbout::lblURL_Click() {
  SetMousePointer(ui::vbHourglass);
  // The label has a pointer of its own, so the form's hourglass alone would not show over it.
  lblURL.SetMousePointer(ui::vbHourglass);
  // An address the shell refuses is not reported; the pointers still come back.
  win::ShellOpenUrl(lblURL.Caption());
  tmrResetMousePointer.SetEnabled(true);
}

// The timer would go on firing, so it switches itself off first. The label returns to vbCustom,
// which brings back the hand icon, and not to the default arrow.
void frmAbout::tmrResetMousePointer_Timer() {
  tmrResetMousePointer.SetEnabled(false);
  SetMousePointer(ui::vbDefault);
  lblURL.SetMousePointer(ui::vbCustom);
}

}  // namespace designer
