// DaoDatabaseSeam: the data access objects' DBEngine.OpenDatabase, until they are built: the
// file is opened as an Access data source and the database's Name is its path.
// Private to designer/editors.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "gdb/DataAccessInterfaces.h"

namespace designer {

// Throws com::ComError describing why when the file does not open.
com::ComPtr<IDaoDatabase> OpenDaoDatabase(const std::string& path);

}  // namespace designer
