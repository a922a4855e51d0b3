/*
 * Sizes a window to the property page it is given, activates the page inside it and turns the
 * person's answer into an apply or nothing. The constructor does all the setup, so ShowModal only
 * runs the window and then questions the page. The buttons do no more than hide the window;
 * `accepted_` carries the choice from the OK handler to ShowModal.
 */
#include "PageFrame.h"

#include "HostFailure.h"
#include "ui/ClientSize.h"
#include "ui/PassivePageSite.h"
#include "win/Screen.h"
#include "win/WindowMessages.h"

namespace pagehost {
namespace {

// Pixels around the page and between the page and the buttons; the buttons' size.
constexpr int kFrameMargin = 8;
constexpr int kFrameButtonWidth = 75;
constexpr int kFrameButtonHeight = 23;

}  // namespace

PageFrame::PageFrame(com::ComPtr<IPropertyPage> page) : Form("frmPropertyPage"), page_(page) {
  PROPPAGEINFO info;
  if (!page_ || FAILED(page_->GetPageInfo(&info)))
    throw HostFailure("the property page has no description");
  SetCaption(info.pszTitle.str());
  SetBorderStyle(3);
  const int tx = win::TwipsPerPixelX();
  const int ty = win::TwipsPerPixelY();
  // A page of 400 by 300 pixels gives a client area of 416 by 347, with the buttons at y 316, OK
  // at x 250 and Cancel at x 333. Move takes twips, hence the factors.
  const int clientWidth = info.size.cx + 2 * kFrameMargin;
  const int buttonsTop = kFrameMargin + info.size.cy + kFrameMargin;
  const int clientHeight = buttonsTop + kFrameButtonHeight + kFrameMargin;
  ui::SetClientSize(*this, clientWidth, clientHeight);
  cmdOK.SetCaption("OK");
  cmdOK.SetDefault(true);
  cmdOK.Move((clientWidth - 2 * (kFrameButtonWidth + kFrameMargin)) * tx, buttonsTop * ty,
             kFrameButtonWidth * tx, kFrameButtonHeight * ty);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.SetCancel(true);
  cmdCancel.Move((clientWidth - kFrameButtonWidth - kFrameMargin) * tx, buttonsTop * ty,
                 kFrameButtonWidth * tx, kFrameButtonHeight * ty);
  cmdOK.OnClick = [this] {
    accepted_ = true;
    Hide();
  };
  cmdCancel.OnClick = [this] { Hide(); };

  // The frame asks the page for its state itself when OK is pressed.
  page_->SetPageSite(ui::MakePassivePageSite().Get());
  const win::RECT area{kFrameMargin, kFrameMargin, kFrameMargin + info.size.cx,
                       kFrameMargin + info.size.cy};
  if (FAILED(page_->Activate(hWnd(), &area, 1))) throw HostFailure("cannot show the property page");
  page_->Show(win::SW_SHOW);
}

PageFrame::~PageFrame() {
  page_->Deactivate();
  page_->SetPageSite(nullptr);
}

bool PageFrame::ShowModal() {
  accepted_ = false;
  Show(1);
  if (IsLoaded()) Unload();
  // The page is asked while it is still active, since only the destructor deactivates it. Any
  // answer but S_OK counts as unchanged, so Apply is not called.
  if (!accepted_ || page_->IsPageDirty() != S_OK) return false;
  if (FAILED(page_->Apply())) throw HostFailure("the property page could not apply the changes");
  return true;
}

}  // namespace pagehost
