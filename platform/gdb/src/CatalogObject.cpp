/*
 * Gives catalog objects to callers through HRESULT calls: an object answers its texts and makes a
 * name, and an enumerator walks a list of objects. The opener a CatalogObject is built with is
 * handed to each name it makes and runs in that name's Open, not before. Out pointers are checked
 * for null before anything is written.
 */
#include "CatalogObject.h"

#include "com/ComError.h"
#include "gdb/ResultCodes.h"

namespace gdb {

namespace {
HRESULT PutText(const std::string& text, com::Bstr* out) {
  if (!out) return E_POINTER;
  *out = com::Bstr(text);
  return S_OK;
}
}  // namespace

HRESULT CatalogName::Open(IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return com::ComCall([&]() -> HRESULT {
    // An opener that gives null is reported as kObjectNotFound, so S_OK comes only with an object,
    // whose reference Detach hands to the caller.
    com::ComPtr<IUnknown> opened = open_();
    if (!opened)
      return com::ComError(kObjectNotFound, "'" + fullName_ + "' cannot be opened", "Catalog")
          .Report();
    *object = opened.Detach();
    return S_OK;
  });
}

HRESULT CatalogName::NameString(com::Bstr* text) {
  return PutText(fullName_, text);
}

CatalogObject::CatalogObject(std::string name, std::string fullName, std::string category,
                             CatalogName::Opener open)
    : name_(std::move(name)),
      fullName_(std::move(fullName)),
      category_(std::move(category)),
      open_(std::move(open)) {}

HRESULT CatalogObject::Name(com::Bstr* name) {
  return PutText(name_, name);
}
HRESULT CatalogObject::FullName(com::Bstr* fullName) {
  return PutText(fullName_, fullName);
}
HRESULT CatalogObject::Category(com::Bstr* category) {
  return PutText(category_, category);
}

HRESULT CatalogObject::InternalObjectName(IName** name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  com::ComPtr<CatalogName> made;
  if (HRESULT hr = com::MakeObject(&made, fullName_, open_); FAILED(hr)) return hr;
  *name = static_cast<IName*>(made.Detach());
  return S_OK;
}

HRESULT EnumGxObject::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT EnumGxObject::Next(ICatalogObject** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // With two objects the third call finds next_ at 2 and gives S_FALSE and null, as do later calls
  // until Reset.
  if (next_ >= objects_.size()) return S_FALSE;
  return objects_[next_++].CopyTo(object);
}

}  // namespace gdb
