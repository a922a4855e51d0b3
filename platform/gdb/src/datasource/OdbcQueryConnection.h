// OdbcQueryConnection: a data source's queries through an ODBC driver (unixODBC's driver
// manager), their values bound as parameters.
#pragma once

#include <memory>
#include <string>

#include "datasource/QueryConnection.h"

namespace gdb {

// Connects with an ODBC connection text ("DSN=name;UID=...", "Driver=...;Database=...");
// throws com::ComError naming the data source by `shownText` with the driver's reason, any
// password in either masked.
std::shared_ptr<QueryConnection> OdbcQueryConnection(const std::string& connectionText,
                                                     const std::string& shownText);

// Whether the driver manager knows a data source of this name (the user's or the system's).
bool OdbcKnowsDataSource(const std::string& name);

}  // namespace gdb
