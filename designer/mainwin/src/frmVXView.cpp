/*
 * Runs the window of one diagram view: it comes forward on a press, writes the mouse position to
 * the main status bar in screen and user-space coordinates, and closes its view when it is
 * unloaded. The project, the main window and the application object are reached through
 * Start::Program(), and each may be absent. Work done inside the mouse and unload events goes
 * through IgnoringFailures, so helpers throw and the event carries on with what it has. The window
 * finds its view first by comparing captions, then by looking itself up in the application
 * object's window list.
 */
#include "mainwin/frmVXView.h"

#include <cmath>
#include <string>

#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "mainwin/VXO.h"
#include "mainwin/frmMain.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Constants.h"

namespace designer {

namespace {

constexpr LONG kScreenCoordinatesText = 14001;
constexpr LONG kUserSpaceCoordinatesText = 14002;
constexpr int16_t kPixels = 3;

// A failed call throws, while a successful call without an active view returns null, which callers
// have to check.
com::ComPtr<IVxDiagramView> ActiveViewOf(IVxProject& project) {
  com::ComPtr<IVxDiagramView> view;
  com::ThrowIfFailed(project.ActiveDiagramView(view.ReleaseAndGetAddressOf()));
  return view;
}

// Takes the getter as a member pointer so that X and Y share one set of checks. A null point
// throws here, which turns an unread extent into a failure that the calling step can ignore.
double CoordinateOf(const com::ComPtr<IVxPoint>& point, HRESULT (IVxPoint::*member)(double*)) {
  if (!point) throw com::VbError(com::kVbObjectNotSet);
  double value = 0;
  com::ThrowIfFailed(((*point.Get()).*member)(&value));
  return value;
}
double XOf(const com::ComPtr<IVxPoint>& point) {
  return CoordinateOf(point, &IVxPoint::X);
}
double YOf(const com::ComPtr<IVxPoint>& point) {
  return CoordinateOf(point, &IVxPoint::Y);
}

// The mouse position as a share of the window's extent; a window of no extent fails.
double ShareOf(float position, int32_t extent) {
  // Floating-point division by zero would give infinity or NaN without throwing, so the zero
  // extent is caught beforehand.
  if (extent == 0) throw com::VbError(com::kVbOverflow);
  return static_cast<double>(position) / extent;
}

// A single-precision result; what does not fit one (a window of no size) fails.
float SingleOf(double value) {
  // A double such as 1e39 is beyond the range of a float and becomes infinity, which the check
  // below turns into an overflow error, as it does NaN.
  const auto single = static_cast<float>(value);
  if (!std::isfinite(single)) throw com::VbError(com::kVbOverflow);
  return single;
}

// Fills the resource text's markers #1 and #2 with x and y, and puts the result in the panel of
// the given key.
void WriteStatusPanel(const char* key, LONG textId, float x, float y) {
  Start::Program().g_frmMain->MainStatusBar().PanelList().Item(key).SetText(ResolveResString(
      textId, {com::Variant("#1"), com::Variant(x), com::Variant("#2"), com::Variant(y)}));
}

}  // namespace

frmVXView::frmVXView() : ui::Form("frmVXView") {
  SetMDIChild(true);
  // Mouse positions are divided by ScaleWidth and ScaleHeight, so the scale has to use the same
  // unit as the mouse events.
  SetScaleMode(kPixels);
  OnLoad = [this] { unloadByVXO_ = false; };
  // A press brings the window to the front, as showing a shown window does.
  OnMouseDown = [this](int16_t, int16_t, int32_t, int32_t) { Show(ui::vbModeless, Owner()); };
  OnMouseMove = [this](int16_t, int16_t, int32_t x, int32_t y) {
    Form_MouseMove(static_cast<float>(x), static_cast<float>(y));
  };
  OnUnload = [this](int16_t&) { Form_Unload(); };
}

void frmVXView::Form_MouseMove(float x, float y) {
  if (!Start::Program().g_frmMain || !Start::Program().g_oProject) return;
  com::ComPtr<IVxDiagramView> view;
  IgnoringFailures("finding the active view",
                   [&] { view = ActiveViewOf(*Start::Program().g_oProject); });
  if (!view) return;

  IgnoringFailures("showing the screen coordinates",
                   [&] { WriteStatusPanel("ScreenCoordinates", kScreenCoordinatesText, x, y); });
  // The window's top-left corner shows the extent's first corner, its bottom-right the second.
  // The extent is the active view's, over any view window; what cannot be worked out stays 0.
  com::ComPtr<IVxPoint> first;
  com::ComPtr<IVxPoint> second;
  IgnoringFailures("reading the visible extent", [&] {
    com::ThrowIfFailed(
        view->VisibleExtent(first.ReleaseAndGetAddressOf(), second.ReleaseAndGetAddressOf()));
  });
  float width = 0;
  float height = 0;
  float userX = 0;
  float userY = 0;
  // User-space y grows upwards while window y grows downwards, hence the swapped operands for the
  // height. With corners (100, 500) and (300, 400) the width is 200 and the height 100; the mouse
  // at (200, 150) in an 800 by 600 window has shares of 0.25, giving x = 0.25 * 200 + 100 = 150
  // and y = -0.25 * 100 + 500 = 475.
  IgnoringFailures("the extent's width", [&] { width = SingleOf(XOf(second) - XOf(first)); });
  IgnoringFailures("the extent's height", [&] { height = SingleOf(YOf(first) - YOf(second)); });
  // Each value is worked out in a step of its own, so one failure leaves the others intact. If
  // only the second corner is missing, the width stays 0 and x is that of the first corner.
  IgnoringFailures("the user-space x",
                   [&] { userX = SingleOf(ShareOf(x, ScaleWidth()) * width + XOf(first)); });
  IgnoringFailures("the user-space y",
                   [&] { userY = SingleOf(-ShareOf(y, ScaleHeight()) * height + YOf(first)); });
  IgnoringFailures("showing the user coordinates", [&] {
    WriteStatusPanel("UserSpaceCoordinates", kUserSpaceCoordinatesText, userX, userY);
  });
}

void frmVXView::Form_Unload() {
  // The application object unloads the window of a view the project closes itself.
  if (unloadByVXO_ || !Start::Program().g_oProject) return;
  IgnoringFailures("closing the view", [&] {
    // The second search runs only when the first returns false; an error thrown by the first
    // leaves the whole block.
    if (!CloseActiveViewOfThisWindow()) CloseListedViewOfThisWindow();
  });
}

// Returns true only after closing the active view, recognised by its caption or, failing that, its
// name being equal to this window's caption.
bool frmVXView::CloseActiveViewOfThisWindow() {
  const com::ComPtr<IVxDiagramView> active = ActiveViewOf(*Start::Program().g_oProject);
  if (!active) return false;
  bool shown = false;
  // An unreadable caption leaves shown false, so the name still gets its turn; an unreadable name
  // throws.
  IgnoringFailures("reading the view's caption", [&] {
    com::Bstr caption;
    com::ThrowIfFailed(active->Caption(&caption));
    shown = caption.str() == Caption();
  });
  if (!shown) {
    com::Bstr name;
    com::ThrowIfFailed(active->Name(&name));
    shown = name.str() == Caption();
  }
  if (!shown) return false;
  com::ThrowIfFailed(active->Close());
  return true;
}

void frmVXView::CloseListedViewOfThisWindow() {
  if (!Start::Program().g_oVXO) return;
  com::ComPtr<IVxDiagramList> diagrams;
  com::ThrowIfFailed(Start::Program().g_oProject->OpenDiagrams(diagrams.ReleaseAndGetAddressOf()));
  LONG diagramCount = 0;
  if (diagrams) com::ThrowIfFailed(diagrams->Count(&diagramCount));
  // Both lists count from 1, and a null list leaves its count at 0 so that its loop is skipped.
  for (LONG d = 1; d <= diagramCount; ++d) {
    com::ComPtr<IVxDiagram> diagram;
    com::ThrowIfFailed(diagrams->Item(d, diagram.ReleaseAndGetAddressOf()));
    if (!diagram) continue;
    com::ComPtr<IVxDiagramViewList> views;
    com::ThrowIfFailed(diagram->Views(views.ReleaseAndGetAddressOf()));
    LONG viewCount = 0;
    if (views) com::ThrowIfFailed(views->Count(&viewCount));
    for (LONG v = 1; v <= viewCount; ++v) {
      com::ComPtr<IVxDiagramView> view;
      com::ThrowIfFailed(views->Item(v, view.ReleaseAndGetAddressOf()));
      // A view whose name cannot be read, or that has no window listed, is skipped.
      com::Bstr name;
      if (!view || FAILED(view->Name(&name))) continue;
      const ViewWindowEntry* entry = ApplicationObject()->mcolViews.Find(name.str());
      // The entry is found by name but accepted only if it holds this very window.
      if (!entry || entry->window.get() != this) continue;
      com::ThrowIfFailed(view->Close());
      // The walk ends with the first close, so counts read beforehand are not used after it.
      return;
    }
  }
}

// The caption set here is what CloseActiveViewOfThisWindow later compares with the view's caption
// and name. The caller shares ownership of the returned window.
std::shared_ptr<frmVXView> OpenViewWindow(const std::string& viewName,
                                          const std::string& /*viewKey*/) {
  auto view = std::make_shared<frmVXView>();
  view->Load();
  view->SetCaption(viewName);
  view->SetTag(viewName);
  view->Show(ui::vbModeless);
  return view;
}

}  // namespace designer
