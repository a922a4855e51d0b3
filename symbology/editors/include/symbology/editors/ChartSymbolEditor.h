// CChartSymbolEditor: the modal chart symbol editor (dialog 2043, its "Type:" list hidden) that
// edits a bar, pie or stacked bar chart on a clone: a preview with its zoom, the "Units:" list
// and a tab for each page that applies to the chart. OK hands the clone back.
#pragma once

#include "com/ComPtr.h"
#include "display/ChartInterfaces.h"
#include "symbology/editors/EditorDialog.h"

namespace symbology {

class CChartSymbolEditor : public CEditorDialog {
 public:
  static constexpr win::UINT kDialog = 2043;

  // The template comes from the current module's resources.
  explicit CChartSymbolEditor(win::HWND parent);

  // Edits a clone of `*symbol`; on OK `*symbol` is replaced by the edited clone and `*changed`
  // is VARIANT_TRUE. The caller's object is never changed.
  HRESULT EditSymbol(ChartSymbol** symbol, VARIANT_BOOL* changed, VARIANT_BOOL showUnits);

  bool OnInitDialog() override;
  void OnOK() override;

  ChartSymbol* EditedSymbol() const { return symbol_.Get(); }

 protected:
  bool DrawEditorItem(const win::DRAWITEMSTRUCT& item) override;

 private:
  void RebuildPages();

  com::ComPtr<ChartSymbol> symbol_;
};

}  // namespace symbology
