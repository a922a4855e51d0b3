#include "symbology/editors/ChartSymbolEditor.h"

#include <algorithm>

#include "EditorDialogIds.h"
#include "display/ChartInterfaces.h"
#include "glimra/SymbolDraw.h"
#include "symbology/editors/EditorArguments.h"
#include "symbology/editors/PageEnumeration.h"
#include "symbology/framework/PageCategories.h"

namespace symbology {
namespace {

namespace chart_editor_ids = editor_dialog_ids;

constexpr int32_t kChartPreviewDrawingOption = 1;
// The share of the preview's smaller side the chart spans at 100%.
constexpr double kChartPreviewShare = 0.75;

// Multiplies the value a getter gives and puts it back through the setter; a kind the chart is
// not of is left alone.
template <class Kind>
void Scale(IUnknown* chart, double factor, HRESULT (Kind::*get)(double*),
           HRESULT (Kind::*set)(double)) {
  com::ComPtr<Kind> kind;
  double value = 0;
  if (SUCCEEDED(com::QueryTo(chart, &kind)) && kind && SUCCEEDED((kind.Get()->*get)(&value)))
    (kind.Get()->*set)(value * factor);
}

// How high the chart stands, in points: its size, and in 3-D its side below the face (a tilt
// only makes it lower).
double ChartHeight(ChartSymbol* chart) {
  double size = 0;
  const auto marker = com::ComPtr<ChartSymbol>(chart).As<MarkerSymbol>();
  if (!marker || FAILED(marker->Size(&size))) return 0;
  const auto solid = com::ComPtr<ChartSymbol>(chart).As<ThreeDChartSymbol>();
  VARIANT_BOOL shown3D = VARIANT_FALSE;
  double thickness = 0;
  if (solid && SUCCEEDED(solid->Display3D(&shown3D)) && shown3D &&
      SUCCEEDED(solid->Thickness(&thickness)) && thickness > 0)
    size += thickness;
  return size;
}

// A copy of the chart whose bars, slices and side are `factor` times as large; its lines
// (outline, axes) keep their widths.
com::ComPtr<ChartSymbol> ScaledChart(ChartSymbol* chart, double factor) {
  com::ComPtr<ChartSymbol> copy;
  if (FAILED(CloneForEditing(chart, &copy)) || !copy) return nullptr;
  Scale(copy.Get(), factor, &MarkerSymbol::Size, &MarkerSymbol::SetSize);
  Scale(copy.Get(), factor, &ThreeDChartSymbol::Thickness, &ThreeDChartSymbol::SetThickness);
  Scale(copy.Get(), factor, &BarChartSymbol::Width, &BarChartSymbol::SetWidth);
  Scale(copy.Get(), factor, &BarChartSymbol::Spacing, &BarChartSymbol::SetSpacing);
  Scale(copy.Get(), factor, &StackedChartSymbol::Width, &StackedChartSymbol::SetWidth);
  return copy;
}

}  // namespace

CChartSymbolEditor::CChartSymbolEditor(win::HWND parent)
    : CEditorDialog({chart_editor_ids::kDialog, chart_editor_ids::kPreview,
                     chart_editor_ids::kUnitsList, chart_editor_ids::kPageTabs,
                     chart_editor_ids::kPageArea, "CChartSymbolEditor", "ChartSymbolEditor"},
                    parent, false) {}

HRESULT CChartSymbolEditor::EditSymbol(ChartSymbol** symbol, VARIANT_BOOL* changed,
                                       VARIANT_BOOL showUnits) {
  if (HRESULT hr = CheckEditArguments(symbol, changed); FAILED(hr)) return hr;
  com::ComPtr<ChartSymbol> clone;
  if (HRESULT hr = CloneForEditing(*symbol, &clone); FAILED(hr)) return hr;
  // Without a chart there is nothing the dialog can edit or hand back.
  if (!clone) return E_INVALIDARG;
  showUnits_ = showUnits != VARIANT_FALSE;
  symbol_ = clone;
  if (DoModal() == win::IDOK) HandBack(symbol, symbol_, changed);
  return S_OK;
}

bool CChartSymbolEditor::OnInitDialog() {
  InitFrame();
  InitUnits(showUnits_);
  RebuildPages();
  Item(chart_editor_ids::kTypeList)->SetVisible(false);
  Item(chart_editor_ids::kTypeLabel)->SetVisible(false);
  InitZoomAndUnitsList();
  BindPreview();
  ConnectSite();
  return true;
}

void CChartSymbolEditor::RebuildPages() {
  EditorPageArrays arrays;
  CollectPages({kSymbolPropertyPagesCategory, symbol_.Get()}, arrays);
  FillTabs(arrays);
  RedrawPreview();
}

void CChartSymbolEditor::OnOK() {
  ApplyPagesAndClose();
}

bool CChartSymbolEditor::DrawEditorItem(const win::DRAWITEMSTRUCT& item) {
  if (item.CtlID != static_cast<win::UINT>(chart_editor_ids::kPreview)) return false;
  UpdateData(true);
  // A chart a few points high would be a speck in the preview: at 100% it stands three
  // quarters of the preview's smaller side high, its 3-D side included, the zoom scaling from
  // there. It is drawn enlarged at the preview's own scale, so its lines keep their widths.
  com::ComPtr<ChartSymbol> shown = symbol_;
  double resolution = 0;
  const double height = ChartHeight(symbol_.Get());
  if (transformation_ && height > 0 && SUCCEEDED(transformation_->Resolution(&resolution)) &&
      resolution > 0) {
    const win::RECT& rect = item.rcItem;
    const double side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    const double wanted = zoom_.Factor() * kChartPreviewShare * side * 72.0 / resolution;
    if (auto enlarged = ScaledChart(symbol_.Get(), wanted / height)) shown = enlarged;
  }
  glimra::DrawSymbol(shown.Get(), item.hDC, item.rcItem, kChartPreviewDrawingOption,
                     transformation_.Get());
  return true;
}

}  // namespace symbology
