// VxDataset: a schematic dataset of a geodatabase (a file, or a server's schema): its identity,
// name, edit lock, stored data sources and element classes. Its rows live in the geodatabase's
// VX_ tables, written through the workspace's connection.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "com/Object.h"
#include "gdb/WorkspaceInterfaces.h"
#include "schematic/DatasetInterfaces.h"

namespace gdb {
class Database;
}

namespace schematic {

class VxDataset
    : public com::ComObject<IVxDatasetIdentity, IDatasetItem, IVxDatasetLock, IVxDatasetContent,
                            IVxSchematicDataset, IVxDatasetComponent> {
 public:
  VxDataset(com::ComPtr<IDataWorkspace> workspace, std::shared_ptr<gdb::Database> db, LONG number,
            std::string name);

  HRESULT DatasetNumber(LONG* number) override;
  HRESULT Component(IVxDatasetComponent** component) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT Holder(com::Bstr* holder) override;
  HRESULT SetHolder(const com::Bstr& holder) override;
  HRESULT StoredDataSources(IVxEnumStoredItems** items) override;
  HRESULT GetStoredDataSource(const com::Bstr& name, IVxStoredDataSource** item) override;
  HRESULT CreateStoredDataSource(const com::Bstr& name, IVxStoredDataSource** item) override;
  HRESULT GetElementClass(const com::Bstr& elementTypeName, IVxElementClass** item) override;
  HRESULT Workspace(IDataWorkspace** workspace) override;

  gdb::Database& Db() const { return *db_; }
  const std::shared_ptr<gdb::Database>& DbPtr() const { return db_; }
  LONG Number() const { return number_; }
  const std::string& NameText() const { return name_; }
  // Identifies the dataset within the process: its file and number.
  std::string Key() const;

 private:
  com::ComPtr<IDataWorkspace> workspace_;
  std::shared_ptr<gdb::Database> db_;
  LONG number_;
  std::string name_;
  // The holder record this object last read or wrote; none before its first read.
  std::optional<std::string> seenHolder_;

  std::string StoredHolder();
  [[noreturn]] void RefuseChangedHolder();
};

}  // namespace schematic
