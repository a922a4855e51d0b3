// The symbol property editor's preview with its options and zoom, its buttons and help.
#include <utility>

#include "SymbolEditorIds.h"
#include "glimra/SymbolDraw.h"
#include "symbology/editors/SymbolEditor.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/OptionButton.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"

namespace symbology {
namespace {

namespace ids = symbol_editor_ids;

constexpr int32_t kPreviewDrawingOption = 5;

// The pictures of the layer buttons, by control.
constexpr std::pair<int, int32_t> kEditorImageKinds[] = {
    {ids::kAddLayer, 11},      {ids::kRemoveLayer, 8},   {ids::kLayerUp, 0},
    {ids::kLayerDown, 1},      {ids::kCopyLayer, 9},     {ids::kPasteLayer, 10},
    {ids::kUnusedButton1, 27}, {ids::kUnusedButton2, 28}};

}  // namespace

// Pairs imageButtons_ with kEditorImageKinds by index, so the array may hold no more buttons than
// the table has rows, and the order of the rows decides which control each button attaches to.
void CSymbolEditor::InitButtons() {
  for (size_t i = 0; i < imageButtons_.size(); ++i) {
    imageButtons_[i].Attach(*Item(kEditorImageKinds[i].first));
    imageButtons_[i].SetButtonType(kEditorImageKinds[i].second);
  }
  Item(ids::kUnusedButton1)->SetEnabled(false);
  Item(ids::kUnusedButton2)->SetEnabled(false);
  InitZoomAndUnitsList();
  // quiet_ covers just the setting of the start values below; the zoom and units list is filled
  // before it is raised.
  quiet_ = true;
  if (marker_) {
    samplePictures_.Show(hWnd(), {{ids::kCrosshair, ids::kCrosshairBitmap}});
    Item(ids::kCrosshair)->SetVisible(true);
    ItemAs<ui::CheckBox>(ids::kCrosshair).SetValue(1);
  }
  if (line_) {
    samplePictures_.Show(hWnd(), {{ids::kStraightLine, ids::kStraightLineBitmap},
                                  {ids::kJaggedLine, ids::kJaggedLineBitmap}});
    Item(ids::kStraightLine)->SetVisible(true);
    Item(ids::kJaggedLine)->SetVisible(true);
    ItemAs<ui::OptionButton>(ids::kStraightLine).SetValue(true);
  }
  quiet_ = false;
}

// Repaints the layers_ window together with what the base class redraws, so that the two do not
// show different states of the symbol.
void CSymbolEditor::RedrawPreview() {
  CEditorDialog::RedrawPreview();
  ui::InvalidateRect(layers_.hWnd(), nullptr, true);
}

// Returns false, with nothing drawn, for a control other than the preview. The crosshair goes down
// first, so the symbol is painted over its lines.
bool CSymbolEditor::DrawEditorItem(const win::DRAWITEMSTRUCT& item) {
  if (item.CtlID != static_cast<win::UINT>(ids::kPreview)) return false;
  const win::RECT& rect = item.rcItem;
  if (ItemAs<ui::CheckBox>(ids::kCrosshair).Value() == 1 && marker_) {
    // The pen is made at the first paint that needs it and kept in the member for later ones.
    if (!crosshairPen_) crosshairPen_ = win::CreatePen(win::PS_DOT, 1, win::RGB(100, 0, 100));
    const win::HGDIOBJ previous = win::SelectObject(item.hDC, crosshairPen_);
    // Half the height is added to the top, as the rectangle need not start at 0: top 10 and bottom
    // 110 give 60.
    const int middleY = rect.top + (rect.bottom - rect.top) / 2;
    const int middleX = rect.left + (rect.right - rect.left) / 2;
    win::MoveToEx(item.hDC, rect.left, middleY);
    win::LineTo(item.hDC, rect.right, middleY);
    win::MoveToEx(item.hDC, middleX, rect.top);
    win::LineTo(item.hDC, middleX, rect.bottom);
    // The device context belongs to the caller, so it gets its former pen back.
    win::SelectObject(item.hDC, previous);
  }
  if (line_)
    jagged_ ? glimra::DrawJaggedLineSymbol(symbol_.Get(), item.hDC, rect, kPreviewDrawingOption,
                                           transformation_.Get())
            : glimra::DrawStraightLineSymbol(symbol_.Get(), item.hDC, rect, kPreviewDrawingOption,
                                             transformation_.Get());
  else
    glimra::DrawSymbol(symbol_.Get(), item.hDC, rect, kPreviewDrawingOption, transformation_.Get());
  return true;
}

}  // namespace symbology
