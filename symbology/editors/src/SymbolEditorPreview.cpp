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

// The pictures of the image buttons, by control.
constexpr std::pair<int, int32_t> kEditorImageKinds[] = {
    {ids::kZoomIn, 29},        {ids::kZoomOut, 30},      {ids::kZoomFull, 13},
    {ids::kAddLayer, 11},      {ids::kRemoveLayer, 8},   {ids::kLayerUp, 0},
    {ids::kLayerDown, 1},      {ids::kCopyLayer, 9},     {ids::kPasteLayer, 10},
    {ids::kUnusedButton1, 27}, {ids::kUnusedButton2, 28}};

}  // namespace

void CSymbolEditor::InitButtons() {
  for (size_t i = 0; i < imageButtons_.size(); ++i) {
    imageButtons_[i].Attach(*Item(kEditorImageKinds[i].first));
    imageButtons_[i].SetButtonType(kEditorImageKinds[i].second);
  }
  Item(ids::kUnusedButton1)->SetEnabled(false);
  Item(ids::kUnusedButton2)->SetEnabled(false);
  if (!showUnits_) Item(ids::kUnitsList)->SetVisible(false);
  quiet_ = true;
  if (marker_) {
    Item(ids::kCrosshair)->SetVisible(true);
    ItemAs<ui::CheckBox>(ids::kCrosshair).SetValue(1);
  }
  if (line_) {
    Item(ids::kStraightLine)->SetVisible(true);
    Item(ids::kJaggedLine)->SetVisible(true);
    ItemAs<ui::OptionButton>(ids::kStraightLine).SetValue(true);
  }
  auto& zoom = ItemAs<ui::ComboBox>(ids::kZoomList);
  for (const char* text : EditorZoom::kEntryTexts) zoom.AddItem(text);
  zoom.SetListIndex(EditorZoom::kFullSize);
  quiet_ = false;
}

void CSymbolEditor::SetZoom(int32_t index) {
  if (!zoom_.SetZoom(index)) return;
  SelectEntry(ItemAs<ui::ComboBox>(ids::kZoomList), index);
  RedrawPreview();
}

void CSymbolEditor::RedrawPreview() {
  ui::InvalidateRect(Item(ids::kPreview)->hWnd(), nullptr, true);
  ui::InvalidateRect(layers_.hWnd(), nullptr, true);
}

void CSymbolEditor::DrawPreview(const win::DRAWITEMSTRUCT& item) {
  const win::RECT& rect = item.rcItem;
  if (ItemAs<ui::CheckBox>(ids::kCrosshair).Value() == 1 && marker_) {
    if (!crosshairPen_) crosshairPen_ = win::CreatePen(win::PS_DOT, 1, win::RGB(100, 0, 100));
    const win::HGDIOBJ previous = win::SelectObject(item.hDC, crosshairPen_);
    const int middleY = rect.top + (rect.bottom - rect.top) / 2;
    const int middleX = rect.left + (rect.right - rect.left) / 2;
    win::MoveToEx(item.hDC, rect.left, middleY);
    win::LineTo(item.hDC, rect.right, middleY);
    win::MoveToEx(item.hDC, middleX, rect.top);
    win::LineTo(item.hDC, middleX, rect.bottom);
    win::SelectObject(item.hDC, previous);
  }
  if (line_)
    jagged_ ? glimra::DrawJaggedLineSymbol(symbol_.Get(), item.hDC, rect)
            : glimra::DrawStraightLineSymbol(symbol_.Get(), item.hDC, rect);
  else
    glimra::DrawSymbol(symbol_.Get(), item.hDC, rect, kPreviewDrawingOption, transformation_.Get());
}

bool CSymbolEditor::InPageHost(win::POINT screenPoint) const {
  const win::RECT area = ui::GetWindowRect(host_.Window());
  return screenPoint.x >= area.left && screenPoint.x < area.right && screenPoint.y >= area.top &&
         screenPoint.y < area.bottom;
}

void CSymbolEditor::OnHelpInfo(const win::HELPINFO& info) {
  if (InPageHost(info.MousePos))
    host_.OnHelpInfo(info);
  else
    CHelpDialog::OnHelpInfo(info);
}

void CSymbolEditor::OnContextMenu(win::HWND window, win::POINT point) {
  if (!ContextHelp()) return;
  if (InPageHost(point))
    host_.OnContextMenu(point);
  else
    CHelpDialog::OnContextMenu(window, point);
}

}  // namespace symbology
