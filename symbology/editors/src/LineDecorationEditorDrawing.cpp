// The line decoration editor's preview line, its element entries and its buttons.
#include <utility>

#include "LineDecorationEditorIds.h"
#include "geometry/Codes.h"
#include "glimra/SymbolDraw.h"
#include "sheda/Transformation.h"
#include "symbology/editors/LineDecorationEditor.h"
#include "symbology/framework/RunningObject.h"
#include "ui/OptionButton.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"

namespace symbology {
namespace {

namespace decoration_ids = line_decoration_editor_ids;

constexpr int32_t kDecorationPreviewOption = 5;
// The sample line keeps this many pixels from each side of an entry.
constexpr int32_t kElementSampleMargin = 3;

// The pictures of the element buttons, by control.
constexpr std::pair<int, int32_t> kDecorationButtonKinds[] = {
    {decoration_ids::kAddElement, 11},    {decoration_ids::kRemoveElement, 8},
    {decoration_ids::kElementUp, 0},      {decoration_ids::kElementDown, 1},
    {decoration_ids::kCopyElement, 9},    {decoration_ids::kPasteElement, 10},
    {decoration_ids::kUnusedButton1, 27}, {decoration_ids::kUnusedButton2, 28}};

}  // namespace

void CLineDecorationEditor::InitButtons() {
  // The size of imageButtons_ sets the bound, so the table above needs at least that many rows. A
  // button added to the array needs its row there as well.
  for (size_t i = 0; i < imageButtons_.size(); ++i) {
    imageButtons_[i].Attach(*Item(kDecorationButtonKinds[i].first));
    imageButtons_[i].SetButtonType(kDecorationButtonKinds[i].second);
  }
  Item(decoration_ids::kUnusedButton1)->SetEnabled(false);
  Item(decoration_ids::kUnusedButton2)->SetEnabled(false);
  samplePictures_.Show(hWnd(),
                       {{decoration_ids::kStraightLine, decoration_ids::kStraightLineBitmap},
                        {decoration_ids::kJaggedLine, decoration_ids::kJaggedLineBitmap}});
  Item(decoration_ids::kStraightLine)->SetVisible(true);
  Item(decoration_ids::kJaggedLine)->SetVisible(true);
  quiet_ = true;
  ItemAs<ui::OptionButton>(decoration_ids::kStraightLine).SetValue(true);
  quiet_ = false;
  InitZoomAndUnitsList();
}

// The list entries are painted from the same elements as the preview, so a change to an element
// has to refresh both. Passing true erases the list's background first, otherwise new samples
// would be painted over the old ones.
void CLineDecorationEditor::RedrawPreview() {
  CEditorDialog::RedrawPreview();
  ui::InvalidateRect(Elements().hWnd(), nullptr, true);
}

// Answers true for the two controls painted here and false for any other, which tells the caller
// that the item is still undrawn.
bool CLineDecorationEditor::DrawEditorItem(const win::DRAWITEMSTRUCT& item) {
  if (item.CtlID == static_cast<win::UINT>(decoration_ids::kPreview)) {
    DrawPreviewLine(item);
    return true;
  }
  if (item.CtlID == static_cast<win::UINT>(decoration_ids::kElementList)) {
    DrawElementEntry(item);
    return true;
  }
  return false;
}

void CLineDecorationEditor::DrawPreviewLine(const win::DRAWITEMSTRUCT& item) {
  if (straight_)
    glimra::DrawStraightLineSymbol(line_.Get(), item.hDC, item.rcItem, kDecorationPreviewOption,
                                   transformation_.Get());
  else
    glimra::DrawJaggedLineSymbol(line_.Get(), item.hDC, item.rcItem, kDecorationPreviewOption,
                                 transformation_.Get());
}

// Paints only what the item action asks for. A full draw paints the sample and, on the selected
// entry, the frame on top of it. Gaining the selection adds just the frame. Losing it repaints
// background and sample, because a frame already drawn can only be painted over.
void CLineDecorationEditor::DrawElementEntry(const win::DRAWITEMSTRUCT& item) {
  // Windows sends the item ID -1 for a list box without entries, for instance when it gets the
  // focus, and no element belongs to it.
  if (item.itemID == static_cast<win::UINT>(-1)) return;
  const auto element = ElementAt(static_cast<int32_t>(item.itemID));
  // This has to run before either sample call below, as DrawElementSample draws through
  // listTransformation_ and the previous entry left its own rectangle there.
  if (listTransformation_) sheda::InitTransformation(listTransformation_.Get(), item.rcItem);
  if (item.itemAction & win::ODA_DRAWENTIRE)
    DrawElementSample(element.Get(), item.hDC, item.rcItem);
  if (item.itemState & win::ODS_SELECTED) {
    if (item.itemAction & (win::ODA_DRAWENTIRE | win::ODA_SELECT))
      win::FrameRect(item.hDC, item.rcItem, frameBrush_);
    return;
  }
  // Selected entries have returned above, so a selection change seen here means that the entry has
  // just lost its selection.
  if (item.itemAction & win::ODA_SELECT) {
    win::FillRect(item.hDC, item.rcItem, win::GetSysColorBrush(win::COLOR_WINDOW));
    DrawElementSample(element.Get(), item.hDC, item.rcItem);
  }
}

void CLineDecorationEditor::DrawElementSample(LineDecorationElement* element, win::HDC dc,
                                              const win::RECT& rect) {
  // ElementAt answers a null pointer when the decoration has no such element, and the entry then
  // stays without a sample.
  if (!element) return;
  com::ComPtr<IPointCollection> line;
  if (FAILED(CreateRunningAs(geometry::kClsidPolyline, &line)) || !line) return;
  // The sample is a horizontal line at half height. An entry with left 0, top 24, right 100 and
  // bottom 48 gets the middle 24 + 24 / 2 = 36 and the vertices (3, 36) and (97, 36).
  const int32_t middle = rect.top + (rect.bottom - rect.top) / 2;
  for (const int32_t x : {rect.left + kElementSampleMargin, rect.right - kElementSampleMargin}) {
    com::ComPtr<IPoint> vertex;
    if (FAILED(CreateRunningAs(geometry::kClsidPoint, &vertex)) || !vertex) return;
    vertex->PutCoords(x, middle);
    line->AddPoint(vertex.Get());
  }
  com::ComPtr<IGeometry> geometry;
  if (SUCCEEDED(com::QueryTo(line.Get(), &geometry)) && geometry)
    element->Draw(dc, listTransformation_.Get(), geometry.Get());
}

}  // namespace symbology
