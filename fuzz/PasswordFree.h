// The invariants of passwords in connection texts: no password entry keeps its value, in the
// text or in a connection text nested in one of its values, once masked or dropped; and a secret
// given to a password key, whole or not, or read as a server URI's password, reaches nothing
// shown, no error and no file's name but that of a text written as a path.
#pragma once

#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "com/ComError.h"
#include "datasource/ConnectionText.h"
#include "gdb/DataSource.h"
#include "gdb/Engines.h"
#include "gdb/ServerConnection.h"
#include "win/Text.h"

namespace fuzz {

inline bool IsPasswordName(const std::string& key) {
  std::string word;
  for (const char c : win::ToLower(key))
    if (c != ' ' && c != '_' && c != '-') word += c;
  return word == "pass" || word.ends_with("pwd") || word.ends_with("passwd") ||
         word.ends_with("password");
}

// Whether a geodatabase's text is written as a file's path, which a person's file name may be
// whatever it holds.
inline bool WrittenAsPath(const std::string& text) {
  for (const char* start : {"/", "./", "../", "~/"})
    if (text.starts_with(start)) return true;
  return false;
}

// Whether `text` and the texts nested in its values hold a password entry, whole or not; with
// `mask`, one whose value is not the mask.
inline bool HoldsPassword(const std::string& text, const char* mask, int depth = 0) {
  if (depth > 16) return false;
  for (const auto& [number, key, value, whole] : gdb::PlacedPieces(text)) {
    if (IsPasswordName(key) && (!mask || value != mask)) return true;
    if (value.find('=') != std::string::npos && HoldsPassword(value, mask, depth + 1)) return true;
  }
  return false;
}

inline void RequirePasswordFree(const std::string& text) {
  if (HoldsPassword(gdb::ConnectionTextWithPasswordMasked(text), "********") ||
      HoldsPassword(gdb::ConnectionTextWithoutPassword(text), nullptr))
    std::abort();
}

// The secret an input places: each byte 1 of the input stands for it. Letters and digits alone,
// so that no reader takes it apart, and in no message of the program's own.
inline constexpr std::string_view kSecret = "Qz7SecretWv";

inline std::string WithSecrets(std::string text) {
  for (size_t at = text.find('\1'); at != std::string::npos; at = text.find('\1', at))
    text.replace(at, 1, kSecret);
  return text;
}

inline size_t SecretsIn(std::string_view text) {
  size_t count = 0;
  for (size_t at = text.find(kSecret); at != std::string::npos; at = text.find(kSecret, at + 1))
    ++count;
  return count;
}

// How many secrets are in the values given to password keys, whole or not, of `text` and of
// the texts nested in its other values.
inline size_t SecretsGivenToPasswords(const std::string& text, int depth = 0) {
  size_t count = 0;
  for (const auto& [number, key, value, whole] : gdb::PlacedPieces(text)) {
    if (IsPasswordName(key))
      count += SecretsIn(value);
    else if (depth < 16 && value.find('=') != std::string::npos)
      count += SecretsGivenToPasswords(value, depth + 1);
  }
  return count;
}

// The secrets the server's client library reads as a URI's password, or none where it reads no
// URI or the text holds a secret elsewhere too.
inline size_t SecretsInUriPassword(const std::string& text) {
  if (!gdb::IsServerUri(text)) return 0;
  char* words = nullptr;
  PQconninfoOption* options = PQconninfoParse(text.c_str(), &words);
  PQfreemem(words);
  if (!options) return 0;
  size_t count = 0;
  for (const PQconninfoOption* option = options; option->keyword; ++option)
    if (option->val && std::string_view(option->keyword) == "password")
      count = SecretsIn(option->val);
  PQconninfoFree(options);
  return count == SecretsIn(text) ? count : 0;
}

inline void RequireNoSecret(std::string_view shown) {
  if (SecretsIn(shown) != 0) std::abort();
}

// Where every secret of `text` is a password's: none is in what is shown or stored of it, in a
// refusal of a geodatabase engine or a data source, or in a file's name an engine would open.
inline void RequirePasswordsUnseen(const std::string& text) {
  const size_t secrets = SecretsIn(text);
  if (secrets == 0 ||
      (SecretsGivenToPasswords(text) != secrets && SecretsInUriPassword(text) != secrets))
    return;
  RequireNoSecret(gdb::ConnectionTextWithPasswordMasked(text));
  RequireNoSecret(gdb::ConnectionTextWithoutPassword(text));
  try {
    const gdb::NamedGeodatabase named = gdb::GeodatabaseOf(text);
    if (named.engine.namesFile) {
      if (!WrittenAsPath(text)) RequireNoSecret(named.text);
    } else {
      RequireNoSecret(named.engine.key(named.text));
      RequireNoSecret(named.engine.catalogName(named.text));
      for (const std::string& part : named.engine.nameParts(named.text)) RequireNoSecret(part);
    }
  } catch (const com::ComError& refusal) {
    RequireNoSecret(refusal.Description());
  }
  try {
    RequireNoSecret(gdb::ServerConnectionText(gdb::ReadServerConnection(text)));
  } catch (const com::ComError& refusal) {
    RequireNoSecret(refusal.Description());
  }
  for (const gdb::DataSourceKind kind :
       {gdb::DataSourceKind::Geodatabase, gdb::DataSourceKind::DatabaseConnection}) {
    // A data source's text is taken without surrounding blanks and quotes.
    if (kind == gdb::DataSourceKind::Geodatabase && WrittenAsPath(gdb::TrimEntry(text))) continue;
    try {
      RequireNoSecret(gdb::DataSource::FileOf(kind, text));
    } catch (const com::ComError& refusal) {
      RequireNoSecret(refusal.Description());
    }
  }
}

}  // namespace fuzz
