/*
 * Common frame of the editor dialogs, joining a preview and its zoom with a units list and a tab
 * strip of property pages. A page change arrives through the sink made in the constructor, is
 * applied through the tabs and ends in a redraw of the preview. List selections made by code run
 * under quiet_, so their notifications are not taken for user input. The Init, BindPreview and
 * ConnectSite steps are left to the code that uses the frame, and pages report nothing to it until
 * ConnectSite has run.
 */
#include "symbology/editors/EditorDialog.h"

#include <utility>

#include "display/ClassIds.h"
#include "sheda/Transformation.h"
#include "symbology/framework/RunningObject.h"
#include "ui/ComboBox.h"
#include "ui/OwnerDraw.h"
#include "ui/Painting.h"
#include "ui/TabStrip.h"
#include "ui/WindowServices.h"

namespace symbology {
namespace {

constexpr CLSID kEditorDialogTransformationClass = display::kClsidDisplayTransformation;

// The pictures of the zoom buttons: in, out, full size.
constexpr std::pair<int, int32_t> kEditorDialogZoomKinds[] = {
    {CEditorDialog::kZoomIn, 29}, {CEditorDialog::kZoomOut, 30}, {CEditorDialog::kZoomFull, 13}};

}  // namespace

CEditorDialog::CEditorDialog(const Frame& frame, win::HWND parent, bool flag)
    : CHelpDialog(frame.dialog, parent, flag),
      units_(frame.profileSection),
      tabs_(ItemAs<ui::TabStrip>(frame.tabs), host_),
      frame_(frame) {
  SetHelpFile("ovra_csDisplayUI.hlp");
  // A failure leaves transformation_ null, which BindPreview tests before using it.
  CreateRunningAs(kEditorDialogTransformationClass, &transformation_);
  host_.Attach(Item(frame.pageArea)->hWnd());
  site_ = NewEditorPageSink(frame.siteClassName, [this] { OnPageChanged(); });

  ItemAs<ui::TabStrip>(frame.tabs).OnClick = [this] { tabs_.ShowSelectedPage(); };
  HandleCommand(frame.units, win::CBN_SELCHANGE, [this] {
    if (!quiet_) tabs_.SetUnits(units_.Units());
  });
  // The factors fall as the index rises, so zooming in steps down. At index 0 the step to -1 is
  // refused by SetZoom and nothing changes.
  HandleCommand(kZoomIn, win::BN_CLICKED, [this] { SetZoom(zoom_.Index() - 1); });
  HandleCommand(kZoomOut, win::BN_CLICKED, [this] { SetZoom(zoom_.Index() + 1); });
  HandleCommand(kZoomFull, win::BN_CLICKED, [this] { SetZoom(EditorZoom::kFullSize); });
  HandleCommand(kZoomList, win::CBN_SELCHANGE, [this] {
    if (!quiet_) SetZoom(ItemAs<ui::ComboBox>(kZoomList).ListIndex());
  });
  HandleMessageOf(win::WM_DRAWITEM, [this](win::WPARAM wParam, win::LPARAM lParam) {
    const auto* item = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
    // Items that DrawEditorItem does not draw go back to the child control they belong to.
    if (item && DrawEditorItem(*item)) return win::LRESULT{1};
    return ui::ReflectToChild(*this, win::WM_DRAWITEM, wParam, lParam).value_or(0);
  });
  HandleMessageOf(win::WM_DESTROY, [this](win::WPARAM, win::LPARAM) {
    OnDestroy();
    return win::LRESULT{0};
  });
}

CEditorDialog::~CEditorDialog() {
  // The sink's callback captures this dialog, so the host is cut off from it before the dialog
  // goes.
  host_.SetSink(nullptr);
}

void CEditorDialog::InitFrame() {
  CHelpDialog::OnInitDialog();
  if (!title_.empty()) SetCaption(title_);
}

void CEditorDialog::InitUnits(bool fromProfile) {
  quiet_ = true;
  units_.InitUnits(*this, frame_.units, fromProfile);
  quiet_ = false;
}

void CEditorDialog::InitZoomAndUnitsList() {
  for (size_t i = 0; i < zoomButtons_.size(); ++i) {
    zoomButtons_[i].Attach(*Item(kEditorDialogZoomKinds[i].first));
    zoomButtons_[i].SetButtonType(kEditorDialogZoomKinds[i].second);
  }
  if (!showUnits_) Item(frame_.units)->SetVisible(false);
  auto& zoom = ItemAs<ui::ComboBox>(kZoomList);
  quiet_ = true;
  for (const char* text : EditorZoom::kEntryTexts) zoom.AddItem(text);
  zoom.SetListIndex(EditorZoom::kFullSize);
  quiet_ = false;
}

void CEditorDialog::BindPreview() {
  if (!transformation_) return;
  sheda::InitTransformation(transformation_.Get(), Item(frame_.preview)->hWnd());
  // This value stands if Resolution writes none. It becomes the base of the zoom factors: 96 at
  // factor 2 gives 192.
  double resolution = 96.0;
  transformation_->Resolution(&resolution);
  zoom_.Bind(transformation_.Get(), resolution);
}

void CEditorDialog::ConnectSite() {
  host_.SetSink(site_.Get());
}

void CEditorDialog::OnPageChanged() {
  // Stops re-entry when a page reports a change while it is being applied.
  if (applyingPages_) return;
  applyingPages_ = true;
  tabs_.ApplyDirtyPages();
  applyingPages_ = false;
  RedrawPreview();
}

void CEditorDialog::ApplyPagesAndClose() {
  // Dirty pages must be applied before the dialog closes, because OnDestroy drops the tabs.
  tabs_.ApplyDirtyPages();
  EndDialog(win::IDOK);
}

void CEditorDialog::SetZoom(int32_t index) {
  if (!zoom_.SetZoom(index)) return;
  // Keeps the list in step when the change came from a button; SelectEntry silences the
  // notification.
  SelectEntry(ItemAs<ui::ComboBox>(kZoomList), index);
  RedrawPreview();
}

void CEditorDialog::SelectEntry(ui::ListControl& list, int32_t index) {
  quiet_ = true;
  list.SetListIndex(index);
  quiet_ = false;
}

void CEditorDialog::RedrawPreview() {
  ui::InvalidateRect(Item(frame_.preview)->hWnd(), nullptr, true);
}

void CEditorDialog::OnDestroy() {
  // WM_DESTROY reaches a window before its children are destroyed, so the units list can still be
  // read here.
  tabs_.ClearTabs();
  units_.WriteUnits();
}

bool CEditorDialog::InPageHost(win::POINT screenPoint) const {
  // Both sides are in screen coordinates. Right and bottom are exclusive: an area from 100 to 200
  // holds 100 but not 200.
  const win::RECT area = ui::GetWindowRect(host_.Window());
  return screenPoint.x >= area.left && screenPoint.x < area.right && screenPoint.y >= area.top &&
         screenPoint.y < area.bottom;
}

void CEditorDialog::OnHelpInfo(const win::HELPINFO& info) {
  if (InPageHost(info.MousePos))
    host_.OnHelpInfo(info);
  else
    CHelpDialog::OnHelpInfo(info);
}

void CEditorDialog::OnContextMenu(win::HWND window, win::POINT point) {
  if (!ContextHelp()) return;
  if (InPageHost(point))
    host_.OnContextMenu(point);
  else
    CHelpDialog::OnContextMenu(window, point);
}

}  // namespace symbology
