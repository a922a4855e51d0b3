// DataAccessObjects: the data access objects, made directly: DAO's DBEngine, the data access
// components' Connection and the OLE DB Data Links dialog.
//
// A Connection opens "File Name=<link file>" by reading the link file (UTF-16 with a byte order
// mark, or UTF-8; "[oledb]" and ";" lines skipped), and then holds that file's text as its
// ConnectionString; other texts open as the data link kind reads them. The failure switch's
// "IAdoConnection.Open" makes Open fail after the store opened, the connection left open.
//
// The Data Links dialog asks the toolkit's user script for the outside editor "DataLinks", the
// subject being the connection's string; an accepted answer's value becomes its string.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "gdb/DataAccessInterfaces.h"

namespace gdb {

inline constexpr const char* kDataLinksEditor = "DataLinks";
// The connection property "Prompt" and its values.
inline constexpr const char* kAdoPromptProperty = "Prompt";
inline constexpr int32_t kAdoPromptNever = 4;

class DaoEngine {
 public:
  // The database of an Access file, open while held; its Name is the path. Throws
  // com::ComError describing why when the file is missing or no database.
  com::ComPtr<IDaoDatabase> OpenDatabase(const std::string& path) const;
};

com::ComPtr<IAdoConnection> NewAdoConnection();
com::ComPtr<IDataSourceLocator> NewDataLinks();

}  // namespace gdb
