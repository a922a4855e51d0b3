// InfoProperty: the symbol preview of the property's label, and the redraw of the open diagrams
// that follows every preview so that diagram windows show the label as it is now.
#include <string>

#include "OpenDiagrams.h"
#include "PanelCalls.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"
#include "panels/InfoProperty.h"
#include "schematic/DiagramInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/Frame.h"
#include "ui/HFlexGrid.h"
#include "ui/PictureBox.h"

namespace designer {

namespace {

// The sample a bounded or discrete property's label shows: the value of its filter at
// `index` (lower value or value), "0" when there is no such filter or it has no value.
std::string FilterSampleValue(IVxFilterList& filters, LONG index, bool bounded) {
  LONG count = 0;
  com::ThrowIfFailed(filters.Count(&count));
  if (index < 1 || index > count) return "0";
  com::ComPtr<IVxFilter> filter;
  com::ThrowIfFailed(filters.Item(index, filter.ReleaseAndGetAddressOf()));
  const auto code = static_cast<LONG>(bounded ? GraphicParameterCode::LowerValue
                                              : GraphicParameterCode::FilterValue);
  VARIANT_BOOL isSet = VARIANT_FALSE;
  IVxFilter& shown = panels::Present(filter.Get());
  com::ThrowIfFailed(shown.IsEffectSet(code, &isSet));
  if (isSet != VARIANT_TRUE) return "0";
  com::Variant value;
  com::ThrowIfFailed(shown.GetEffect(code, &value));
  return com::ToText(value);
}

}  // namespace

void InfoProperty::ShowPreview() {
  ControlManager& cm = Cm();
  IVxSymbolPreview* preview = cm.VxPreview().Get();
  if (!preview) return;
  ui::PictureBox& picture = panels::Present(cm.PicturePreview());
  ui::Frame& frame = panels::Present(cm.Frame());
  const LONG kind = PropertyKind();
  if (kind == kVxDirectProperty) {
    picture.SetVisible(false);
    frame.SetVisible(false);
    return;
  }

  std::string value;
  if (kind == kVxTextualProperty) {
    value = "test";
  } else {
    if (SelectedTabKey() == Labels().Filters()) {
      m_selectedFilter = com::ToInt16(com::Variant(panels::Present(cm.Grid()).RowSel()));
    }
    value = "0";
    if (com::ComPtr<IVxFilterList> filters = FiltersOf(*m_property.Get()))
      value = FilterSampleValue(*filters.Get(), m_selectedFilter, kind == kVxBoundedProperty);
  }

  com::ComPtr<IVxElementType> elementType;
  com::ThrowIfFailed(m_property->ElementType(elementType.ReleaseAndGetAddressOf()));
  com::Bstr elementTypeName;
  com::ThrowIfFailed(panels::Present(elementType.Get()).Name(&elementTypeName));
  com::Bstr propertyName;
  com::ThrowIfFailed(m_property->Name(&propertyName));
  com::ThrowIfFailed(preview->ShowPropertyLabel(elementTypeName, propertyName, value));
  picture.SetVisible(true);
  frame.SetVisible(true);

  panels::RedrawOpenDiagrams(panels::Present(cm.VxProject().Get()));
}

}  // namespace designer
