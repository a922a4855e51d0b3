#include "symbology/editors/ChartSymbolEditor.h"

#include <algorithm>

#include "EditorDialogIds.h"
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
  // A chart a few points high would be a speck in the preview: at 100% it spans three quarters
  // of the preview's smaller side, the zoom scaling from there.
  double resolution = 0;
  double size = 0;
  const auto marker = symbol_.As<MarkerSymbol>();
  const bool fitted = transformation_ && marker && SUCCEEDED(marker->Size(&size)) && size > 0 &&
                      SUCCEEDED(transformation_->Resolution(&resolution));
  if (fitted) {
    const win::RECT& rect = item.rcItem;
    const double side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    transformation_->SetResolution(zoom_.Factor() * kChartPreviewShare * side * 72.0 / size);
  }
  glimra::DrawSymbol(symbol_.Get(), item.hDC, item.rcItem, kChartPreviewDrawingOption,
                     transformation_.Get());
  if (fitted) transformation_->SetResolution(resolution);
  return true;
}

}  // namespace symbology
