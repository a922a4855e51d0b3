// ServerPassword: where a server login's password comes from when the client library finds none
// (neither PGPASSWORD nor the password file holds one for it): a person asked, where the program
// can ask one. An answer that logs in is kept in the program's memory for its further connections
// as that login (a dataset opens several), and never written anywhere.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gdb {

// Asked with whom the login is for (the server, database and user, as refusals name them); the
// password, or nullopt when the person gave none.
using ServerPasswordSource = std::function<std::optional<std::string>(const std::string& whom)>;

// Sets the program's source and forgets the passwords kept; an empty one (the default) asks no
// one, and a login the server wants a password for is refused as the client library refuses it.
void SetServerPasswordSource(ServerPasswordSource source);
bool HasServerPasswordSource();

// The password kept for `whom`, else the source's answer (none without a source).
std::optional<std::string> ServerPasswordFor(const std::string& whom);
// Keeps a password that logged in as `whom`; forgets the one kept when it did not.
void KeepServerPassword(const std::string& whom, const std::string& password, bool loggedIn);

}  // namespace gdb
