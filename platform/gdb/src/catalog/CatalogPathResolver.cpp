/*
 * Sorts the result of ResolveCatalogPath into three answers: nothing found leaves both pointers
 * null with a count of 0, a single object goes to `object`, and two or more go to `objects` as an
 * enumeration.
 */
#include "catalog/CatalogPathResolver.h"

#include "catalog/CatalogObject.h"
#include "com/ComError.h"
#include "com/OutParam.h"

namespace gdb {

HRESULT CatalogPathResolver::ResolvePath(const com::Bstr& path, int32_t* count,
                                         ICatalogObject** object, IEnumGxObject** objects) {
  if (HRESULT hr = com::CheckOut(count, object, objects); FAILED(hr)) return hr;
  *count = 0;
  *object = nullptr;
  *objects = nullptr;
  return com::ComCall([&] {
    std::vector<com::ComPtr<ICatalogObject>> found = ResolveCatalogPath(path.str());
    *count = static_cast<int32_t>(found.size());
    if (found.size() == 1) {
      found.front().CopyTo(object);
    } else if (found.size() > 1) {
      com::ComPtr<EnumGxObject> list;
      // The list is moved from here, so `count` must be taken before.
      com::ThrowIfFailed(com::MakeObject(&list, std::move(found)));
      *objects = static_cast<IEnumGxObject*>(list.Detach());
    }
  });
}

}  // namespace gdb
