// A server that takes the connection and never answers: making the connection gives up, naming
// the server and the user, never the password, rather than waiting without end.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/ServerConnection.h"

namespace {

// A loopback port whose connections the kernel takes and no one ever reads.
class SilentListener {
 public:
  SilentListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(socket_, 8) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { close(socket_); }
  int Port() const { return port_; }

 private:
  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
  int port_ = 0;
};

// The words a child process says through `pipe` before it ends; "" when it has not ended within
// `seconds`, which it is then made to.
std::string ChildWords(pid_t child, int pipe, int seconds) {
  std::string words;
  pollfd readable{pipe, POLLIN, 0};
  char chunk[512];
  while (poll(&readable, 1, seconds * 1000) > 0) {
    const ssize_t got = read(pipe, chunk, sizeof chunk);
    if (got <= 0) break;
    words.append(chunk, static_cast<size_t>(got));
  }
  if (words.empty()) kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(pipe);
  return words;
}

TEST(ServerUnreachableTest, a_connection_no_one_answers_gives_up_naming_the_server) {
  const SilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  gdb::ServerConnection connection;
  connection.host = "127.0.0.1";
  connection.port = listener.Port();
  connection.database = "field";
  connection.user = "surveyor";
  const std::string password = "not-to-be-shown-4711";

  int words[2];
  ASSERT_EQ(pipe(words), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(words[0]);
    unsetenv("PGCONNECT_TIMEOUT");
    setenv("PGPASSWORD", password.c_str(), 1);
    std::string said = "connected";
    try {
      gdb::Database::Open(connection);
    } catch (const com::ComError& e) {
      said = e.Description();
    }
    const ssize_t written = write(words[1], said.data(), said.size());
    _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  close(words[1]);
  // Far beyond the limit: only a connection waited for without end takes this long.
  const std::string said = ChildWords(child, words[0], 120);
  ASSERT_FALSE(said.empty()) << "making the connection did not give up";
  EXPECT_NE(said.find("127.0.0.1:" + std::to_string(listener.Port())), std::string::npos) << said;
  EXPECT_NE(said.find("user 'surveyor'"), std::string::npos) << said;
  EXPECT_NE(said.find("timeout"), std::string::npos) << said;
  EXPECT_EQ(said.find(password), std::string::npos) << said;
}

}  // namespace
