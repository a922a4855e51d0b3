/*
 * Collects the property pages that apply to an object, ordered by rising priority. CollectPages
 * creates the pages of a category, and AddMaskPage adds the mask page for layered markers. Both
 * insert through InsertPageByPriority and then hand the page its objects. The arrays of pages and
 * priorities run in parallel, so an insertion has to use the same place in both.
 */
#include "symbology/editors/PageEnumeration.h"

#include "com/SafeArray.h"
#include "com/Variant.h"
#include "display/SymbolInterfaces.h"
#include "quenta/CategoryMgr.h"
#include "symbology/editors/PageBinding.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/PageClasses.h"
#include "ui/PropertySheet.h"

namespace symbology {
namespace {

constexpr CLSID kMaskPageClass = kMaskPropertyPage.clsid;

// The page expects an array of objects, so the single object is wrapped in an array of one. A
// failed call counts as not applying.
bool PageApplies(ComponentPage* page, IUnknown* object) {
  auto array = com::SafeArray::Create1D(VT_UNKNOWN, 1);
  array->At(0) = com::Variant(object);
  VARIANT_BOOL applies = VARIANT_FALSE;
  return SUCCEEDED(page->Applies(com::Variant(std::move(array)), &applies)) && applies;
}

void GivePageObjects(IUnknown* page, IUnknown* object, IUnknown* context) {
  const com::ComPtr<ISet> objects = NewPageObjectSet(object, context);
  if (objects) PageBinding(page).SetObjects(objects.Get());
}

// One layer with the MaskBlockingLayer interface is enough. Layers that cannot be read are
// skipped.
bool BlocksMasks(LayeredMarkerSymbol* symbol) {
  LONG count = 0;
  symbol->LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<MarkerSymbol> layer;
    if (FAILED(symbol->Layer(i, layer.ReleaseAndGetAddressOf())) || !layer) continue;
    if (layer.As<MaskBlockingLayer>()) return true;
  }
  return false;
}

}  // namespace

// The array holds bare pointers, so this releases the reference that InsertPageByPriority took for
// each page.
EditorPageArrays::~EditorPageArrays() {
  for (int32_t i = 0; i < pages.Count(); ++i) pages[i]->Release();
}

void InsertPageByPriority(IUnknown* page, LONG priority, EditorPageArrays& arrays) {
  page->AddRef();
  const int32_t count = arrays.priorities.Count();
  // Besides appending, this test guarantees that the loop below stops, since the last priority is
  // then not smaller than the new one. With priorities 1, 3, 3, a new 5 is appended, and a new 3
  // goes in at index 1, ahead of its equals.
  if (count == 0 || arrays.priorities[count - 1] < priority) {
    arrays.pages.InsertAt(page);
    arrays.priorities.InsertAt(priority);
    return;
  }
  int32_t at = 0;
  while (arrays.priorities[at] < priority) ++at;
  arrays.pages.InsertAt(page, at);
  arrays.priorities.InsertAt(priority, at);
}

com::ComPtr<ISet> NewPageObjectSet(IUnknown* first, IUnknown* second) {
  com::ComPtr<ISet> objects;
  if (FAILED(CreateRunningAs(ui::kClsidObjectSet, &objects)) || !objects) return {};
  objects->Add(first);
  if (second) objects->Add(second);
  return objects;
}

void CollectPages(const PageCollectionRequest& request, EditorPageArrays& arrays) {
  quenta::CategoryMgr classes(request.category);
  com::ComPtr<ComponentPage> page;
  while (classes.CreateNext(ComponentPage::kIid, &page)) {
    if (!PageApplies(page.Get(), request.object)) continue;
    // Read-only mode is set before the page receives its objects in GivePageObjects.
    if (request.readOnly)
      if (auto readOnly = page.As<EditorReadOnly>()) readOnly->put_ReadOnly(VARIANT_TRUE);
    // A page that supplies no priority keeps 0 and so sorts ahead of those with positive ones.
    LONG priority = 0;
    page->get_Priority(&priority);
    InsertPageByPriority(page.Get(), priority, arrays);
    GivePageObjects(page.Get(), request.object, request.context);
  }
}

void AddMaskPage(IUnknown* symbol, IUnknown* context, EditorPageArrays& arrays) {
  com::ComPtr<LayeredMarkerSymbol> marker;
  if (!symbol || FAILED(com::QueryTo(symbol, &marker)) || !marker || BlocksMasks(marker.Get()))
    return;
  com::ComPtr<ComponentPage> page;
  if (FAILED(CreateRunningAs(kMaskPageClass, &page)) || !page) return;
  LONG priority = 0;
  page->get_Priority(&priority);
  InsertPageByPriority(page.Get(), priority, arrays);
  GivePageObjects(page.Get(), symbol, context);
}

}  // namespace symbology
