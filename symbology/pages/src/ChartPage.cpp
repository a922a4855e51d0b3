// The chart pages' outside objects: a new line, a new leader and the leader's property sheet.
#include "ChartPage.h"

#include "com/ClassIdentifier.h"
#include "com/Guid.h"
#include "display/Lines.h"
#include "display/Texts.h"
#include "symbology/framework/PageCategories.h"
#include "symbology/framework/RunningObject.h"
#include "ui/PageInterfaces.h"
#include "ui/PropertySheet.h"

namespace symbology {

// Returns null when the object cannot be created; the pages test the line before using it.
com::ComPtr<ILineSymbol> NewChartLine() {
  com::ComPtr<ILineSymbol> line;
  CreateRunningAs(display::CartographicLineSymbolClass::kClsid, &line);
  return line;
}

// A page asks for a bare leader when its switch is on and the chart has none; the property sheet
// below starts from a full one.
com::ComPtr<ChartLeader> NewChartLeader(bool bare) {
  com::ComPtr<ChartLeader> leader;
  CreateRunningAs(display::LineCalloutClass::kClsid, &leader);
  if (bare && leader) {
    if (auto callout = leader.As<LineCallout>()) {
      callout->SetBorder(nullptr);
      callout->SetAccentBar(nullptr);
    }
  }
  return leader;
}

bool EditChartLeader(com::ComPtr<ChartLeader>& leader, win::HWND parent) {
  com::ComPtr<IPropertySheet> sheet;
  com::ComPtr<IClassIdentifier> category;
  com::ComPtr<IObjectSet> objects;
  // Sheet, category and object set are all needed; if one cannot be made, `leader` is left
  // untouched.
  if (FAILED(CreateRunningAs(ui::kClsidPropertySheet, &sheet)) || !sheet ||
      FAILED(CreateRunningAs(com::ClassIdentifier::kClsid, &category)) || !category ||
      FAILED(CreateRunningAs(ui::kClsidObjectSet, &objects)) || !objects)
    return false;
  // The category goes in as the text form of its GUID and decides which pages the sheet gathers.
  category->SetValue(com::Variant(com::GuidToString(kTextBackgroundPropertyPagesCategory)));
  sheet->AddCategoryID(category.Get());
  sheet->SetFirstDisplayOption(VARIANT_TRUE);
  if (!leader) leader = NewChartLeader(false);
  if (!leader) return false;
  objects->Add(leader.Get());
  VARIANT_BOOL accepted = VARIANT_FALSE;
  sheet->EditProperties(objects.Get(), static_cast<LONG>(parent), &accepted);
  // Only acceptance goes on to replace the leader and report an edit.
  if (accepted == VARIANT_FALSE) return false;
  com::ComPtr<ISet> set = objects.As<ISet>();
  com::ComPtr<IUnknown> first;
  if (!set) return false;
  // Rewinds the set so that Next yields its first object.
  set->Reset();
  set->Next(first.ReleaseAndGetAddressOf());
  // If that object is not a ChartLeader, `leader` stays the one put in, and the edit still counts.
  if (auto chosen = first.As<ChartLeader>()) leader = chosen;
  return true;
}

}  // namespace symbology
