// CatalogPathResolver: the COM face of ResolveCatalogPath.
#pragma once

#include "com/Object.h"
#include "gdb/Catalog.h"

namespace gdb {

// Holds no state between calls: each ResolvePath resolves its path anew, so Close has nothing to
// release and succeeds however often it is called.
class CatalogPathResolver : public com::ComObject<ICatalogPathResolver> {
 public:
  static constexpr GUID kClsid = kClsidCatalogPathResolver;
  static constexpr const char* kDescription = "CatalogPathResolver Class";

  HRESULT ResolvePath(const com::Bstr& path, int32_t* count, ICatalogObject** object,
                      IEnumGxObject** objects) override;
  HRESULT Close() override { return S_OK; }
};

}  // namespace gdb
