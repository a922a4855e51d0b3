// OdbcConnectionText: the ODBC provider's link entries under their ODBC keys.
#include "datasource/OdbcConnectionText.h"

#include <utility>

#include "datasource/ConnectionText.h"
#include "win/Text.h"

namespace gdb {

namespace {

bool KeyIs(const std::string& key, const char* name) {
  return win::EqualsNoCase(key, name);
}

// "key=value;", the value in braces where it would otherwise be read apart.
std::string OdbcEntry(const std::string& key, const std::string& value) {
  const bool plain = value.find_first_of(";{}") == std::string::npos &&
                     (value.empty() || (value.front() != ' ' && value.back() != ' '));
  return key + "=" + (plain ? value : Enclosed(value, '{')) + ";";
}

// The ODBC key of an entry of the ODBC provider; "" for the provider's own entries.
std::string OdbcKeyOfLinkEntry(const std::string& key) {
  static const std::pair<const char*, const char*> kRenamed[] = {{"Data Source", "DSN"},
                                                                 {"User ID", "UID"},
                                                                 {"Password", "PWD"},
                                                                 {"Initial Catalog", "DATABASE"}};
  for (const auto& [link, odbc] : kRenamed)
    if (KeyIs(key, link)) return odbc;
  // OLE DB properties ("Persist Security Info", "Mode", ...) have blanks in their names, ODBC
  // keys none.
  return key.find(' ') != std::string::npos || KeyIs(key, "Provider") ? "" : key;
}
}  // namespace

std::string OdbcTextOfDataLink(const std::string& linkText) {
  const auto entries = ConnectionEntries(linkText);
  std::string provider;
  bool namesOdbc = false;
  for (const auto& [key, value] : entries) {
    if (KeyIs(key, "Provider")) provider = win::ToLower(value);
    namesOdbc = namesOdbc || KeyIs(key, "DSN") || KeyIs(key, "FILEDSN") || KeyIs(key, "Driver");
  }
  if (provider.empty() ? !namesOdbc : provider.rfind("msdasql", 0) != 0) return {};
  std::string text;
  for (const auto& [key, value] : entries) {
    if (KeyIs(key, "Extended Properties")) {
      text += value + (value.empty() || value.back() == ';' ? "" : ";");
      continue;
    }
    if (std::string odbcKey = OdbcKeyOfLinkEntry(key); !odbcKey.empty())
      text += OdbcEntry(odbcKey, value);
  }
  return text;
}

std::string OdbcTextOfName(const std::string& name) {
  if (name.empty() || name.find_first_of("[]{}(),;?*=!@\\") != std::string::npos) return {};
  return "DSN=" + name + ";";
}

}  // namespace gdb
