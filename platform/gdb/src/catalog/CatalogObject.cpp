/*
 * Passes catalog objects to COM callers, putting off the opening of what they name until it is
 * asked for. One opener function serves both ways in: Dataset runs it and keeps the result, while
 * InternalObjectName gives a copy of it to a new CatalogName, whose Open runs it anew at each
 * call. EnumGxObject walks a list fixed at construction with a cursor of its own.
 */
#include "catalog/CatalogObject.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/ResultCodes.h"

namespace gdb {

HRESULT CatalogName::Open(IUnknown** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    com::ComPtr<IUnknown> opened = open_();
    if (!opened)
      return com::ComError(kObjectNotFound, "'" + fullName_ + "' cannot be opened", "Catalog")
          .Report();
    *object = opened.Detach();
    return S_OK;
  });
}

HRESULT CatalogName::NameString(com::Bstr* text) {
  return com::Out(text, fullName_);
}

CatalogObject::CatalogObject(std::string name, std::string fullName, std::string category,
                             CatalogName::Opener open)
    : name_(std::move(name)),
      fullName_(std::move(fullName)),
      category_(std::move(category)),
      open_(std::move(open)) {}

HRESULT CatalogObject::Name(com::Bstr* name) {
  return com::Out(name, name_);
}
HRESULT CatalogObject::FullName(com::Bstr* fullName) {
  return com::Out(fullName, fullName_);
}
HRESULT CatalogObject::Category(com::Bstr* category) {
  return com::Out(category, category_);
}

HRESULT CatalogObject::InternalObjectName(IName** name) {
  if (HRESULT hr = com::CheckOut(name); FAILED(hr)) return hr;
  com::ComPtr<CatalogName> made;
  if (HRESULT hr = com::MakeObject(&made, fullName_, open_); FAILED(hr)) return hr;
  *name = static_cast<IName*>(made.Detach());
  return S_OK;
}

HRESULT CatalogObject::Dataset(IDataset** dataset) {
  if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
  return com::ComCall([&]() -> HRESULT {
    // An opener that gave null leaves `opened_` null, so the next call tries again. Something
    // opened that is no IDataset stays kept, and later calls fail without opening it again.
    if (!opened_) opened_ = open_();
    com::ComPtr<IDataset> found;
    if (opened_) found = opened_.As<IDataset>();
    if (!found)
      return com::ComError(kObjectNotFound, "'" + fullName_ + "' is not a dataset", "Catalog")
          .Report();
    *dataset = found.Detach();
    return S_OK;
  });
}

HRESULT EnumGxObject::Reset() {
  next_ = 0;
  return S_OK;
}

HRESULT EnumGxObject::Next(ICatalogObject** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  // At the end the cursor stays put, so further calls keep answering S_FALSE until Reset.
  if (next_ >= objects_.size()) return S_FALSE;
  return objects_[next_++].CopyTo(object);
}

}  // namespace gdb
