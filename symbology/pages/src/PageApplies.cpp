// ComponentPage::Applies of the page classes: whether the objects a host edits hold one the
// page can edit.
#include "com/SafeArray.h"
#include "display/ObjectInterfaces.h"
#include "symbology/pages/SymbolPropertyPage.h"

namespace symbology {
namespace {

// An object counts only when the query succeeds and also yields a pointer. The reference gained is
// released on return, so asking leaves nothing held.
bool Offers(IUnknown* object, REFIID iid) {
  if (!object) return false;
  com::ComPtr<IUnknown> offered;
  return SUCCEEDED(object->QueryInterface(iid, offered.ReleaseAndGetVoidAddress())) && offered;
}

// The first interface is enough for any page; the second is asked for only when the page accepts
// either.
bool Qualifies(const PageConstants& constants, IUnknown* object) {
  if (Offers(object, constants.appliesTo[0])) return true;
  return constants.applicability == PageApplicability::Either &&
         Offers(object, constants.appliesTo[1]);
}

// Hosts may hand their symbols one by one: the enumeration stands for the whole array then.
bool EnumerationQualifies(const PageConstants& constants, SymbolEnumeration* symbols) {
  // The host may have stepped through the enumeration already, so it is rewound to have each
  // symbol considered.
  symbols->Reset();
  com::ComPtr<IUnknown> symbol;
  while (symbols->Next(symbol.ReleaseAndGetAddressOf()))
    if (Qualifies(constants, symbol.Get())) return true;
  return false;
}

}  // namespace

HRESULT PageApplies(const PageConstants& constants, const com::Variant& objects,
                    VARIANT_BOOL* applies) {
  if (!applies) return E_POINTER;
  // Bad arguments return before the result is touched, so *applies is set only once the array is
  // accepted.
  if (objects.vt != (VT_ARRAY | VT_UNKNOWN) || !objects.parray) return E_INVALIDARG;
  *applies = VARIANT_FALSE;
  const com::SafeArray& array = *objects.parray;
  int32_t lower = 0;
  int32_t upper = -1;
  array.GetLBound(1, &lower);
  array.GetUBound(1, &upper);
  // Both bounds are inclusive: 0 and 2 give 3 objects. The starting values 0 and -1 give 0, which
  // means no match rather than an error.
  const uint32_t count = upper >= lower ? static_cast<uint32_t>(upper - lower + 1) : 0;
  if (count == 0) return S_OK;

  com::ComPtr<SymbolEnumeration> enumeration;
  // Only the first element is tried as an enumeration, and never for a background page.
  if (constants.applicability != PageApplicability::Background && array.At(0).punkVal)
    com::QueryTo(array.At(0).punkVal.Get(), &enumeration);
  if (enumeration) {
    if (EnumerationQualifies(constants, enumeration.Get())) *applies = VARIANT_TRUE;
    // The other array elements are not looked at, even when the enumeration held no match.
    return S_OK;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (Qualifies(constants, array.At(i).punkVal.Get())) {
      *applies = VARIANT_TRUE;
      break;
    }
  }
  return S_OK;
}

}  // namespace symbology
