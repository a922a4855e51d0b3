#include "gdb/ServerConnection.h"

#include <libpq-fe.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "com/ComError.h"
#include "database/ErrorSources.h"
#include "datasource/ConnectionText.h"
#include "gdb/SchemaDialect.h"
#include "win/Text.h"

namespace gdb {

namespace {

[[noreturn]] void Refuse(const std::string& why) {
  throw com::ComError(E_INVALIDARG, "The connection " + why, kGeodatabaseSource);
}

int PortOf(const std::string& text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
    Refuse("text's PORT is not a number from 1 to 65535");
  return port;
}

// What every connection names, whatever its text's form.
void RequireNamed(const ServerConnection& connection) {
  if (connection.host.empty()) Refuse("text names no HOST");
  if (connection.database.empty()) Refuse("text names no DATABASE");
  // Cut, it would name another schema than the one asked for, perhaps another's.
  RequireWholeName(PostgisDialect(), "schema", connection.schema);
}

// A value as a connection holds it: shown as read, one holding a password entry would show it.
void RequireValue(const std::string& name, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos)
    Refuse("text's " + name + " holds a line break");
  if (!KeyAnywhere(value, IsPasswordKey).empty())
    Refuse("text's " + name +
           " holds a password entry; passwords come from PGPASSWORD or the password file");
}

// Sets the connection's entry `name` (in capitals) to `value`: false for no entry of a
// connection's.
bool Take(ServerConnection& connection, const std::string& name, const std::string& value) {
  std::string* field = name == "HOST"       ? &connection.host
                       : name == "DATABASE" ? &connection.database
                       : name == "USER"     ? &connection.user
                       : name == "SCHEMA"   ? &connection.schema
                                            : nullptr;
  if (!field && name != "PORT") return false;
  RequireValue(name, value);
  if (field)
    *field = value;
  else
    connection.port = PortOf(value);
  return true;
}

// A server's URI, read as its client library reads it. The library's own words on a URI it
// cannot read may quote it, password and all, so they are not passed on.
ServerConnection ReadServerUri(const std::string& text) {
  char* words = nullptr;
  PQconninfoOption* read =
      text.find('\0') == std::string::npos ? PQconninfoParse(text.c_str(), &words) : nullptr;
  PQfreemem(words);
  if (!read) Refuse("URI is not one the server's client library reads");
  const std::unique_ptr<PQconninfoOption, void (*)(PQconninfoOption*)> options(read,
                                                                               PQconninfoFree);
  ServerConnection connection;
  for (const PQconninfoOption* option = read; option->keyword; ++option) {
    if (!option->val) continue;
    const std::string keyword = option->keyword;
    if (keyword == "password")
      Refuse("URI holds a password; passwords come from PGPASSWORD or the password file");
  }
  for (const PQconninfoOption* option = read; option->keyword; ++option) {
    if (!option->val) continue;
    const std::string keyword = option->keyword, value = option->val;
    const std::string name = keyword == "dbname" ? "DATABASE" : win::ToUpper(keyword);
    if (!Take(connection, name, value))
      Refuse("URI names " + keyword +
             ", which a connection does not take: host, port, database and user");
  }
  return connection;
}

// The entries of a connection, in the order a file holds them.
std::vector<std::pair<std::string, std::string>> EntriesOf(const ServerConnection& connection) {
  std::vector<std::pair<std::string, std::string>> entries{
      {"HOST", connection.host},
      {"PORT", std::to_string(connection.port)},
      {"DATABASE", connection.database}};
  if (!connection.user.empty()) entries.emplace_back("USER", connection.user);
  if (!connection.schema.empty()) entries.emplace_back("SCHEMA", connection.schema);
  return entries;
}

}  // namespace

bool IsServerUri(const std::string& text) {
  return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

ServerConnection ReadServerConnection(const std::string& text) {
  if (IsServerUri(text)) {
    ServerConnection connection = ReadServerUri(text);
    RequireNamed(connection);
    return connection;
  }
  const std::vector<PlacedPiece> pieces = PlacedPieces(text);
  // Named before anything else is checked, so no other refusal hides a password given.
  for (const PlacedPiece& piece : pieces)
    if (IsPasswordKey(piece.key))
      Refuse("text holds a password (" + piece.key +
             "); passwords come from PGPASSWORD or the password file");
  ServerConnection connection;
  std::vector<std::string> seen;
  for (const PlacedPiece& piece : pieces) {
    // A piece that is no known entry is named by its place alone: its text may be a password,
    // typed without its key or holding "=", "{" or a quote.
    const std::string place = "text's piece " + std::to_string(piece.number) +
                              (seen.empty() ? std::string() : ", after " + seen.back() + ",");
    if (piece.key.empty())
      Refuse(place +
             " is no KEY=value entry; a value that holds \";\" goes in braces, as KEY={a;b}");
    if (!piece.whole)
      Refuse(place +
             " is no whole entry: a value in braces or quotes ends at its closing one, and the "
             "next \";\" follows it");
    const std::string name = win::ToUpper(piece.key);
    for (const std::string& other : seen)
      if (other == name) Refuse("text names " + name + " twice");
    if (!Take(connection, name, piece.value))
      Refuse(place + " is no entry of a connection: HOST, PORT, DATABASE, USER or SCHEMA");
    seen.push_back(name);
  }
  RequireNamed(connection);
  return connection;
}

ServerConnection ReadServerConnectionFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw com::ComError(E_INVALIDARG, "The connection file '" + path + "' cannot be read",
                        kGeodatabaseSource);
  try {
    return ReadServerConnection(LinkFileText(path));
  } catch (const com::ComError& refusal) {
    throw InConnectionFile(refusal, path);
  }
}

std::string ServerConnectionText(const ServerConnection& connection) {
  std::string text;
  for (const auto& [key, value] : EntriesOf(connection))
    text += (text.empty() ? "" : ";") + ConnectionEntryText(key, value);
  return text;
}

void WriteServerConnectionFile(const std::string& path, const ServerConnection& connection) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& [key, value] : EntriesOf(connection))
    out << ConnectionEntryText(key, value) << "\n";
  out.flush();
  if (!out)
    throw com::ComError(E_FAIL, "The connection file '" + path + "' cannot be written",
                        kGeodatabaseSource);
}

}  // namespace gdb
