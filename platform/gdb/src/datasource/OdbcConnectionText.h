// OdbcConnectionText: the ODBC connection texts the data source kinds that reach a driver
// hand to it.
#pragma once

#include <string>

namespace gdb {

// The ODBC text of a data link's connection text: a link to the ODBC provider
// ("Provider=MSDASQL;Data Source=<name>;User ID=...", or its Extended Properties) or an ODBC
// text itself ("DSN=...", "FILEDSN=...", "Driver=..."). "" for a link to another provider,
// which names a file.
std::string OdbcTextOfDataLink(const std::string& linkText);

// The ODBC text of a data source name; "" for a text that cannot be one (it holds a
// character that ODBC keeps out of names, so nothing can be added to the text through it).
std::string OdbcTextOfName(const std::string& name);

}  // namespace gdb
