// ServerPassword: where a server login's password comes from when the client library finds none
// (neither PGPASSWORD nor the password file holds one for it): a person asked, where the program
// can ask one. An answer that logs in is kept in the program's memory for its further connections
// as that login (a dataset opens several), and never written anywhere. An answer the server
// refuses is said as the person is asked again, at most kMostServerPasswordAsks times a
// connection.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gdb {

// Asked with whom the login is for (the server, database and user, as refusals name them) and,
// when asked again, the sentence saying that the server refused the answer before ("" the first
// time); the password, or nullopt when the person gave none.
using ServerPasswordSource =
    std::function<std::optional<std::string>(const std::string& whom, const std::string& refused)>;

inline constexpr int kMostServerPasswordAsks = 3;

// Sets the program's source and forgets the passwords kept; an empty one (the default) asks no
// one, and a login the server wants a password for is refused as the client library refuses it.
void SetServerPasswordSource(ServerPasswordSource source);
bool HasServerPasswordSource();

// The password kept for `whom`, else the source's answer (none without a source, nor where the
// asking for `whom` has ended in the current round).
std::optional<std::string> ServerPasswordFor(const std::string& whom, const std::string& refused);
// Keeps a password that logged in as `whom`; forgets the one kept when it did not.
void KeepServerPassword(const std::string& whom, const std::string& password, bool loggedIn);

// One thing a person asked the program to do (open a dataset), for which a login's password is
// asked at most once over: once the person declines (Cancel) or the server refused the answers
// kMostServerPasswordAsks times, each further connection as that login fails at once, for that
// reason, until the outermost round ends. Outside any round each connection asks anew.
class ServerPasswordRound {
 public:
  ServerPasswordRound();
  ~ServerPasswordRound();
  ServerPasswordRound(const ServerPasswordRound&) = delete;
  ServerPasswordRound& operator=(const ServerPasswordRound&) = delete;
};
// Ends the asking for `whom` in the current round (none outside one), with the reason the
// connection failed.
void EndServerPasswordAsking(const std::string& whom, const std::string& reason);
// The reason the asking for `whom` ended in the current round; nullopt while it goes on.
std::optional<std::string> ServerPasswordAskingEnded(const std::string& whom);
// The person asked anew inside the round (entered a browser's Location again): every login
// whose asking ended in it is asked again.
void RestartServerPasswordAsking();

}  // namespace gdb
