// The connection-text parser: entries of connection strings, link and connection files, the
// ODBC text of a link; no password entry left in a text once masked or dropped, and a password
// given in it, whole or not, in nothing shown, no error and no file's name (PasswordFree.h).
#include <cstdint>
#include <string>

#include "PasswordFree.h"
#include "datasource/ConnectionText.h"
#include "datasource/OdbcConnectionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text =
      fuzz::WithSecrets(std::string(reinterpret_cast<const char*>(data), size));
  gdb::ConnectionEntries(text);
  gdb::OdbcTextOfDataLink(text);
  fuzz::RequirePasswordFree(text);
  fuzz::RequirePasswordsUnseen(text);
  return 0;
}
