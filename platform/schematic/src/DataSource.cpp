#include "DataSource.h"

#include "VxProject.h"
#include "schematic/Errors.h"

namespace schematic {

HRESULT DataSource::KindName(com::Bstr* kindName) {
  return Member("IVxDataSource.KindName", [&] { PutText(kindName, ""); });
}
HRESULT DataSource::Name(com::Bstr* name) {
  return Member("IVxDataSource.Name", [&] { PutText(name, name_); });
}
HRESULT DataSource::SetName(const com::Bstr& name) {
  return Member("IVxDataSource.SetName", [&] {
    CheckName(name);
    if (project_ && project_->DataSourceNameTaken(name.str(), this))
      Refuse(kVxNameRefused, "A data source named '" + name.str() + "' exists already.");
    name_ = name.str();
  });
}
HRESULT DataSource::AutoOpen(VARIANT_BOOL* autoOpen) {
  return Member("IVxDataSource.AutoOpen", [&] { PutBool(autoOpen, autoOpen_); });
}
HRESULT DataSource::SetAutoOpen(VARIANT_BOOL autoOpen) {
  return Member("IVxDataSource.SetAutoOpen", [&] { autoOpen_ = autoOpen != VARIANT_FALSE; });
}
HRESULT DataSource::ConnectionString(com::Bstr* text) {
  return Member("IVxDataSource.ConnectionString", [&] { PutText(text, connectionString_); });
}
HRESULT DataSource::SetConnectionString(const com::Bstr& text) {
  return Member("IVxDataSource.SetConnectionString", [&] { connectionString_ = text.str(); });
}

}  // namespace schematic
