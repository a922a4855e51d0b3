// ServerConnection: where a geodatabase on a PostgreSQL server is, as a connection text
// ("HOST=db.office;PORT=5432;DATABASE=survey;USER=crew;SCHEMA=field", keys in any letter case,
// or the server's URI, "postgresql://crew@db.office:5432/survey") or a connection file (.sde)
// holding one entry a line.
//
// A connection never holds a password: the client library takes it from PGPASSWORD or the
// user's password file (~/.pgpass, PGPASSFILE), so a text or file with a password entry is
// refused rather than read or kept.
#pragma once

#include <string>

namespace gdb {

struct ServerConnection {
  std::string host;  // a name or address, or the folder of the server's socket ("/...")
  int port = 5432;
  std::string database;
  std::string user;    // "" for the client's default (PGUSER, else the login name)
  std::string schema;  // "" for the database's search path

  bool operator==(const ServerConnection&) const = default;
};

// Whether a text is the server's URI ("postgresql://..." or "postgres://...").
bool IsServerUri(const std::string& text);
// Reads a connection text; a URI as the server's client library reads it, its host, port,
// database and user alone (any other setting is refused by its name, and the library's words on
// a URI it cannot read are not passed on). Throws com::ComError (E_INVALIDARG) naming the key at
// fault, never a value: no HOST or DATABASE, a PORT that is not a number from 1 to 65535, a key
// named twice, a value holding a line break, a password entry, or a value holding one
// ("HOST={db;PWD=x}"); a piece that is no known KEY=value entry by its place alone, as its text may
// be a password (a value cut at a ";" it holds, a password typed without its key or holding "=", an
// unknown key, a quote or brace never closed or text after the closing one); and with kInvalidName
// a SCHEMA longer than the server keeps a name (RequireWholeName).
ServerConnection ReadServerConnection(const std::string& text);
// Reads a connection file; errors name the file as well.
ServerConnection ReadServerConnectionFile(const std::string& path);
// The connection text of a connection, as ReadServerConnection reads it back and as messages
// show it; PORT always, USER and SCHEMA where set.
std::string ServerConnectionText(const ServerConnection& connection);
// Writes a connection file: the entries of ServerConnectionText, one a line.
void WriteServerConnectionFile(const std::string& path, const ServerConnection& connection);

}  // namespace gdb
