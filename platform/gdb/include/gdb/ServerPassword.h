// ServerPassword: where a server login's password comes from when the client library finds none
// (neither PGPASSWORD nor the password file holds one for it): a person asked, where the program
// can ask one. The answer serves the connection being made and is kept nowhere else.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gdb {

// Asked with whom the login is for (the server, database and user, as refusals name them); the
// password, or nullopt when the person gave none.
using ServerPasswordSource = std::function<std::optional<std::string>(const std::string& whom)>;

// Sets the program's source; an empty one (the default) asks no one, and a login the server
// wants a password for is refused as the client library refuses it.
void SetServerPasswordSource(ServerPasswordSource source);
const ServerPasswordSource& CurrentServerPasswordSource();

}  // namespace gdb
