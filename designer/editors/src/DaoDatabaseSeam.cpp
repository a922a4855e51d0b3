/*
 * Ties an Access file's open state to the life of a COM object: the returned pointer holds the
 * data source, which the object shares until its last reference goes.
 */
#include "DaoDatabaseSeam.h"

#include <memory>

#include "com/ComError.h"
#include "com/Object.h"
#include "gdb/DataSource.h"

namespace designer {

namespace {

class DaoDatabaseOfAccessFile : public com::ComObject<IDaoDatabase> {
 public:
  DaoDatabaseOfAccessFile(std::string path, std::shared_ptr<gdb::DataSource> data)
      : path_(std::move(path)), data_(std::move(data)) {}
  HRESULT Name(com::Bstr* name) override {
    if (!name) return E_POINTER;
    *name = com::Bstr(path_);
    return S_OK;
  }

 private:
  std::string path_;
  // Open while the database object lives.
  std::shared_ptr<gdb::DataSource> data_;
};

}  // namespace

com::ComPtr<IDaoDatabase> OpenDaoDatabase(const std::string& path) {
  // Opened before the object is made, so a failure throws while there is nothing to undo.
  auto data = gdb::DataSource::Open(gdb::DataSourceKind::AccessFile, path);
  com::ComPtr<DaoDatabaseOfAccessFile> database;
  com::ThrowIfFailed(com::MakeObject(&database, path, std::move(data)));
  return database;
}

}  // namespace designer
