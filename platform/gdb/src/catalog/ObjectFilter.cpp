/*
 * Decides whether an object may be chosen by looking up its category among the filter's own.
 */
#include "catalog/ObjectFilter.h"

#include <algorithm>
#include "com/OutParam.h"

namespace gdb {

HRESULT ObjectFilter::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(name_));
}

HRESULT ObjectFilter::CanChooseObject(ICatalogObject* object, VARIANT_BOOL* canChoose) {
  if (HRESULT hr = com::CheckOut(canChoose); FAILED(hr)) return hr;
  *canChoose = VARIANT_FALSE;
  if (!object) return E_INVALIDARG;
  com::Bstr category;
  if (HRESULT hr = object->Category(&category); FAILED(hr)) return hr;
  // The match is exact, case included. A refusal is still S_OK, so callers must read `canChoose`
  // too.
  if (std::find(categories_.begin(), categories_.end(), category.str()) != categories_.end())
    *canChoose = VARIANT_TRUE;
  return S_OK;
}

}  // namespace gdb
