/*
 * Draws a symbol's layers as list rows, each with a thumbnail and a lock icon, and turns clicks
 * into changes of the layers' visibility and lock flags. Bind picks which of marker_, line_ and
 * fill_ is set, and the layer methods branch on that choice. The flags live in the symbol, not
 * here: the check boxes are a copy that RefreshChecks writes and OnLButtonDown compares with the
 * symbol. Bind has to come before drawing, since it creates the transformation, icons and brush
 * that DrawItem uses.
 */
#include "symbology/editors/SymbolLayerList.h"

#include "display/ClassIds.h"
#include "glimra/SymbolDraw.h"
#include "modulestartup/ModuleApp.h"
#include "sheda/Transformation.h"
#include "symbology/framework/RunningObject.h"
#include "ui/Painting.h"
#include "win/ResourceImages.h"

namespace symbology {
namespace {

constexpr CLSID kLayerListTransformationClass = display::kClsidDisplayTransformation;
constexpr win::UINT kLockedIcon = 2077;
constexpr win::UINT kUnlockedIcon = 2078;
constexpr int kLockIconSize = 16;
constexpr int32_t kThumbnailDrawingOption = 5;

}  // namespace

CSymbolLayerList::CSymbolLayerList(ui::Control& container, std::string name)
    : CheckListBox(container, std::move(name)) {}

CSymbolLayerList::~CSymbolLayerList() {
  FreeDrawingObjects();
}

// Each handle is set to 0 after its call, so Bind and later the destructor can both run this
// without passing one handle twice.
void CSymbolLayerList::FreeDrawingObjects() {
  for (win::HGDIOBJ* object : {&lockedIcon_, &unlockedIcon_, &frameBrush_}) {
    if (*object) win::DeleteObject(*object);
    *object = 0;
  }
}

// Can be called again for another symbol: the old pointers and drawing objects go before new ones
// are made. Returns false for a null symbol or one that is neither marker, line nor fill; the list
// then has no layers to ask about.
bool CSymbolLayerList::Bind(IUnknown* symbol, win::HWND preview) {
  marker_.Reset();
  line_.Reset();
  fill_.Reset();
  // The interfaces are tried in turn and the first that answers wins, so at most one of the three
  // pointers is set.
  if (symbol && FAILED(com::QueryTo(symbol, &marker_)))
    if (FAILED(com::QueryTo(symbol, &line_))) com::QueryTo(symbol, &fill_);
  CreateRunningAs(kLayerListTransformationClass, &transformation_);
  // Needs the pointers set above, because the layer count and the visible flags are read through
  // them.
  RefreshChecks();
  FreeDrawingObjects();
  const win::HMODULE module = TheModuleApp().ResourceInstance();
  lockedIcon_ = win::LoadImage(module, kLockedIcon, win::IMAGE_ICON, kLockIconSize, kLockIconSize,
                               win::LR_DEFAULTSIZE);
  unlockedIcon_ = win::LoadImage(module, kUnlockedIcon, win::IMAGE_ICON, kLockIconSize,
                                 kLockIconSize, win::LR_DEFAULTSIZE);
  frameBrush_ = win::CreateSolidBrush(win::RGB(0, 0, 0));
  preview_ = preview;
  return marker_ || line_ || fill_;
}

// Asks whichever symbol is bound for a per-layer flag interface. The result is null when nothing
// is bound or the symbol lacks that interface, so callers test it before use.
template <class Flags>
com::ComPtr<Flags> CSymbolLayerList::LayerFlags() const {
  com::ComPtr<Flags> flags;
  if (marker_)
    com::QueryTo(marker_.Get(), &flags);
  else if (line_)
    com::QueryTo(line_.Get(), &flags);
  else if (fill_)
    com::QueryTo(fill_.Get(), &flags);
  return flags;
}

void CSymbolLayerList::RefreshChecks() {
  LONG count = 0;
  if (marker_)
    marker_->LayerCount(&count);
  else if (line_)
    line_->LayerCount(&count);
  else if (fill_)
    fill_->LayerCount(&count);
  // Stops at the shorter of the two counts: with 3 layers and 2 rows, rows 0 and 1 are set.
  for (int32_t i = 0; i < count && i < ListCount(); ++i) SetCheck(i, IsVisible(i) ? 1 : 0);
}

// Fetches the layer through the bound symbol's own interface and then asks it for ISymbol. The
// result is null when no symbol is bound or no layer comes back, and DrawItem then leaves the
// thumbnail out.
com::ComPtr<ISymbol> CSymbolLayerList::GetLayer(int32_t index) const {
  com::ComPtr<IUnknown> layer;
  if (marker_) {
    com::ComPtr<MarkerSymbol> markerLayer;
    marker_->Layer(index, markerLayer.ReleaseAndGetAddressOf());
    layer = markerLayer;
  } else if (line_) {
    com::ComPtr<ILineSymbol> lineLayer;
    line_->Layer(index, lineLayer.ReleaseAndGetAddressOf());
    layer = lineLayer;
  } else if (fill_) {
    com::ComPtr<FillSymbol> fillLayer;
    fill_->Layer(index, fillLayer.ReleaseAndGetAddressOf());
    layer = fillLayer;
  }
  com::ComPtr<ISymbol> symbol;
  if (layer) com::QueryTo(layer.Get(), &symbol);
  return symbol;
}

bool CSymbolLayerList::IsVisible(int32_t index) const {
  // The starting value is also the answer when the symbol has no visibility interface.
  VARIANT_BOOL visible = VARIANT_FALSE;
  if (auto flags = LayerFlags<LayerVisibility>()) flags->LayerVisible(index, &visible);
  return visible != VARIANT_FALSE;
}

bool CSymbolLayerList::IsLocked(int32_t index) const {
  VARIANT_BOOL locked = VARIANT_FALSE;
  if (auto flags = LayerFlags<LayerLock>()) flags->LayerLocked(index, &locked);
  return locked != VARIANT_FALSE;
}

// Writes the opposite of what the symbol reports now. Neither the check box nor a window is
// touched here; the caller repaints.
void CSymbolLayerList::ToggleVisible(int32_t index) {
  if (auto flags = LayerFlags<LayerVisibility>())
    flags->SetLayerVisible(index, IsVisible(index) ? VARIANT_FALSE : VARIANT_TRUE);
}

void CSymbolLayerList::ToggleLock(int32_t index) {
  if (auto flags = LayerFlags<LayerLock>())
    flags->SetLayerLocked(index, IsLocked(index) ? VARIANT_FALSE : VARIANT_TRUE);
}

void CSymbolLayerList::DrawItem(const win::DRAWITEMSTRUCT& item) {
  // Windows sends an item ID of -1 for an empty list box, where there is no layer to draw.
  if (item.itemID == static_cast<win::UINT>(-1)) return;
  // The one transformation is shared by the rows, so it is set to this row's rectangle before the
  // thumbnail is drawn with it.
  sheda::InitTransformation(transformation_.Get(), item.rcItem);
  win::RECT symbolRect = item.rcItem;
  symbolRect.right -= kLockColumnWidth;
  const auto index = static_cast<int32_t>(item.itemID);
  const auto drawThumbnail = [&] {
    if (auto layer = GetLayer(index))
      glimra::DrawSymbol(layer.Get(), item.hDC, symbolRect, kThumbnailDrawingOption,
                         transformation_.Get());
  };
  if (item.itemAction & win::ODA_DRAWENTIRE) {
    DrawLockColumn(item);
    drawThumbnail();
  }
  if (item.itemState & win::ODS_SELECTED) {
    // A selected row gets a frame around the thumbnail, drawn after it so that it stays on top.
    // The lock column is painted again because its background depends on the selection.
    if (item.itemAction & (win::ODA_DRAWENTIRE | win::ODA_SELECT)) {
      win::FrameRect(item.hDC, symbolRect, frameBrush_);
      DrawLockColumn(item);
    }
    return;
  }
  // The row has just lost its selection. Filling it wipes out the old frame, so the column and the
  // thumbnail have to be drawn anew.
  if (item.itemAction & win::ODA_SELECT) {
    win::FillRect(item.hDC, item.rcItem, win::GetSysColorBrush(win::COLOR_WINDOW));
    DrawLockColumn(item);
    drawThumbnail();
  }
}

void CSymbolLayerList::DrawLockColumn(const win::DRAWITEMSTRUCT& item) {
  const win::RECT column{item.rcItem.right - kLockColumnWidth, item.rcItem.top, item.rcItem.right,
                         item.rcItem.bottom};
  const bool highlighted = (item.itemState & win::ODS_SELECTED) && IsUsable();
  win::FillRect(item.hDC, column,
                win::GetSysColorBrush(highlighted ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
  // Centres the icon in the row: for top 20 and bottom 60 this is 20 + 20 - 8 = 32, and the 16
  // pixel icon ends at 48.
  const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top) / 2 - kLockIconSize / 2;
  win::DrawIconEx(item.hDC, column.left + 4, top,
                  IsLocked(static_cast<int32_t>(item.itemID)) ? lockedIcon_ : unlockedIcon_,
                  kLockIconSize, kLockIconSize);
}

void CSymbolLayerList::OnLButtonDown(win::UINT flags, win::POINT point) {
  const win::RECT client = ui::GetClientRect(hWnd());
  const int32_t height = ItemHeight(0);
  // The test for a positive height guards the division below, and the test against the height of
  // the rows leaves out clicks under the last one.
  if (point.x >= client.left && point.x < client.right && point.y >= client.top &&
      point.y < client.bottom && point.y < height * ListCount() &&
      point.x > client.right - kLockColumnWidth && height > 0) {
    // Counts from the first row in view: with TopIndex 3, height 40 and y 95, row 3 + 2 = 5 is
    // toggled.
    ToggleLock(TopIndex() + point.y / height);
    ui::InvalidateRect(hWnd(), nullptr, false);
  }
  // The base class handles clicks in the lock column too, and runs before the check state is read
  // below.
  CheckListBox::OnLButtonDown(flags, point);
  const int32_t selected = ListIndex();
  if (selected < 0) return;
  // The symbol is changed only where the row's check no longer agrees with it, so a click that
  // leaves the check alone does not repaint the preview.
  if ((GetCheck(selected) != 0) != IsVisible(selected)) {
    ToggleVisible(selected);
    ui::InvalidateRect(preview_, nullptr, true);
  }
}

}  // namespace symbology
