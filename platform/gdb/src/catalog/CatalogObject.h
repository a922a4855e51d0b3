// CatalogObject: an object named by a catalog path, its name object (which
// opens it) and enumerations of such objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/Object.h"
#include "gdb/CatalogDataset.h"
#include "gdb/CatalogInterfaces.h"

namespace gdb {

class CatalogName : public com::ComObject<IName, INameText> {
 public:
  using Opener = std::function<com::ComPtr<IUnknown>()>;
  CatalogName(std::string fullName, Opener open)
      : fullName_(std::move(fullName)), open_(std::move(open)) {}

  HRESULT Open(IUnknown** object) override;
  HRESULT NameString(com::Bstr* text) override;

 private:
  std::string fullName_;
  Opener open_;
};

class CatalogObject : public com::ComObject<ICatalogObject, ICatalogObjectName, ICatalogDataset> {
 public:
  CatalogObject(std::string name, std::string fullName, std::string category,
                CatalogName::Opener open);

  HRESULT Name(com::Bstr* name) override;
  HRESULT FullName(com::Bstr* fullName) override;
  HRESULT Category(com::Bstr* category) override;
  HRESULT InternalObjectName(IName** name) override;
  HRESULT Dataset(IDataset** dataset) override;

 private:
  std::string name_;
  std::string fullName_;
  std::string category_;
  CatalogName::Opener open_;
  // Opened at the first ask and kept, so that the object gives one dataset.
  com::ComPtr<IUnknown> opened_;
};

class EnumGxObject : public com::ComObject<IEnumGxObject> {
 public:
  explicit EnumGxObject(std::vector<com::ComPtr<ICatalogObject>> objects)
      : objects_(std::move(objects)) {}
  HRESULT Reset() override;
  HRESULT Next(ICatalogObject** object) override;

 private:
  std::vector<com::ComPtr<ICatalogObject>> objects_;
  size_t next_ = 0;
};

}  // namespace gdb
