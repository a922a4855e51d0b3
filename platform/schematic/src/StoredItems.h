// The small objects of a dataset's stored content: stored data sources, the
// snapshot enumeration over them, and element classes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/Object.h"
#include "schematic/DatasetInterfaces.h"

namespace gdb {
class Database;
}

namespace schematic {

// Keeps only the keys of a row, not its name, so it can outlive the row it stands for; Name then
// refuses. The shared pointer keeps the database object alive meanwhile.
class StoredDataSource : public com::ComObject<IVxStoredDataSource> {
 public:
  StoredDataSource(std::shared_ptr<gdb::Database> db, LONG dataset, int64_t id)
      : db_(std::move(db)), dataset_(dataset), id_(id) {}
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;

 private:
  std::shared_ptr<gdb::Database> db_;
  // Limits the check for a taken name: the same name may occur in another dataset.
  LONG dataset_;
  int64_t id_;
};

// The items are fixed at construction and held by reference, so later additions to the dataset do
// not appear.
class EnumStoredItems : public com::ComObject<IVxEnumStoredItems> {
 public:
  explicit EnumStoredItems(std::vector<com::ComPtr<IUnknown>> items) : items_(std::move(items)) {}
  HRESULT Reset() override;
  HRESULT Count(LONG* count) override;
  HRESULT Next(IUnknown** item) override;

 private:
  std::vector<com::ComPtr<IUnknown>> items_;
  // Index of the item the following Next hands out; it runs from 0 to the number of items, where
  // the enumeration is at its end.
  size_t next_ = 0;
};

class ElementClass : public com::ComObject<IVxElementClass> {
 public:
  ElementClass(std::string name, com::ComPtr<IUnknown> dataset)
      : name_(std::move(name)), dataset_(std::move(dataset)) {}
  HRESULT Name(com::Bstr* name) override;
  HRESULT Dataset(IUnknown** dataset) override;

 private:
  std::string name_;
  // A counted reference, which keeps the dataset alive as long as the element class.
  com::ComPtr<IUnknown> dataset_;
};

}  // namespace schematic
