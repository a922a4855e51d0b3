// The data source kinds: what each kind's class is called, how it reaches its
// data, and whether it lists its tables.
#pragma once

#include "com/Guid.h"
#include "schematic/Classes.h"

namespace schematic {

struct DataSourceKindInfo {
  // How the kind reaches its data from its connection string.
  enum class Access {
    AccessFile,  // the string is the file's path
    OdbcName,    // the string is an ODBC data source name
    DataLink,    // the OLE DB connection put (or the text kept from it) names a data link
    Workspace,   // the string names a geodatabase or a connection file; the connection is its
                 // workspace
  };
  CLSID clsid;
  const char* progId;
  const char* kindName;
  Access access;
  bool listsTables;
};

inline constexpr DataSourceKindInfo kDataSourceKinds[] = {
    {kClsidVxDataSourceKind1, "ovraSchematic.VxDataSourceKind1.1", "Access Database",
     DataSourceKindInfo::Access::AccessFile, true},
    // An ODBC name offers no design interface: its tables are not listed.
    {kClsidVxDataSourceKind2, "ovraSchematic.VxDataSourceKind2.1", "ODBC Data Source",
     DataSourceKindInfo::Access::OdbcName, false},
    {kClsidVxDataSourceKind3, "ovraSchematic.VxDataSourceKind3.1", "OLE DB Data Source",
     DataSourceKindInfo::Access::DataLink, true},
    {kClsidVxDataSourceKind4, "ovraSchematic.VxDataSourceKind4.1", "OLE DB Provider Data Source",
     DataSourceKindInfo::Access::DataLink, true},
    {kClsidVxDataSourceKind5, "ovraSchematic.VxDataSourceKind5.1", "Personal Geodatabase",
     DataSourceKindInfo::Access::Workspace, true},
    {kClsidVxDataSourceKind6, "ovraSchematic.VxDataSourceKind6.1", "File Geodatabase",
     DataSourceKindInfo::Access::Workspace, true},
    {kClsidVxDataSourceKind7, "ovraSchematic.VxDataSourceKind7.1", "Halden Connection",
     DataSourceKindInfo::Access::Workspace, true},
    {kClsidVxDataSourceKind8, "ovraSchematic.VxDataSourceKind8.1", "OLE DB Connection File",
     DataSourceKindInfo::Access::Workspace, true},
};

}  // namespace schematic
