/*
 * Lets a catalog object be chosen when its category exactly equals one of the filter's categories,
 * so an empty category list accepts nothing.
 */
#include "ObjectFilter.h"

#include <algorithm>

namespace gdb {

HRESULT ObjectFilter::Name(com::Bstr* name) {
  if (!name) return E_POINTER;
  *name = com::Bstr(name_);
  return S_OK;
}

HRESULT ObjectFilter::CanChooseObject(ICatalogObject* object, VARIANT_BOOL* canChoose) {
  if (!canChoose) return E_POINTER;
  *canChoose = VARIANT_FALSE;
  // The answer is already false here, so a failure below leaves it that way.
  if (!object) return E_INVALIDARG;
  com::Bstr category;
  if (HRESULT hr = object->Category(&category); FAILED(hr)) return hr;
  if (std::find(categories_.begin(), categories_.end(), category.str()) != categories_.end())
    *canChoose = VARIANT_TRUE;
  return S_OK;
}

}  // namespace gdb
