// DataSource: a data source of the project known by its name. Its kinds and
// data access are those of the data source kind classes.
#pragma once

#include <string>

#include "Member.h"
#include "com/Object.h"
#include "schematic/ProjectInterfaces.h"

namespace schematic {

class VxProject;

class DataSource : public com::ComObject<IVxDataSource> {
 public:
  DataSource(VxProject* project, std::string name) : project_(project), name_(std::move(name)) {}

  HRESULT KindName(com::Bstr* kindName) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT AutoOpen(VARIANT_BOOL* autoOpen) override;
  HRESULT SetAutoOpen(VARIANT_BOOL autoOpen) override;
  HRESULT ConnectionString(com::Bstr* text) override;
  HRESULT SetConnectionString(const com::Bstr& text) override;

  void Detach() { project_ = nullptr; }

 private:
  VxProject* project_;
  std::string name_;
  bool autoOpen_ = false;
  std::string connectionString_;
};

}  // namespace schematic
