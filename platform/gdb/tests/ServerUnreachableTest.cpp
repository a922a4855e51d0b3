// A server that takes the connection and never answers: making the connection, and making it
// again after the server went away, gives up, naming the server and the user, never the password,
// rather than waiting without end.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/ServerConnection.h"
#include "gdb/testing/ServerCluster.h"

namespace {

// Far beyond the limit: only a connection waited for without end takes this long.
constexpr int kHangSeconds = 120;

// A loopback port (a free one for 0) whose connections the kernel takes and no one ever reads.
class SilentListener {
 public:
  explicit SilentListener(int port = 0) {
    const int reuse = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    if (socket_ < 0 || setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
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

// A process of its own that runs `body` and says back what it returns; `body` may pause until
// this process lets it go on. Each wait here is bounded, and a child still running at the end
// is killed.
class Child {
 public:
  explicit Child(const std::function<std::string(Child&)>& body) {
    int words[2], go[2];
    if (pipe(words) != 0 || pipe(go) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(words[0]);
      close(go[1]);
      words_ = words[1];
      go_ = go[0];
      const std::string said = body(*this);
      _exit(write(words_, said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(words[1]);
    close(go[0]);
    words_ = words[0];
    go_ = go[1];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(words_);
    close(go_);
  }

  // In the child: says it paused, and waits until it is let go on.
  void Pause() {
    char byte = 'p';
    if (write(words_, &byte, 1) == 1) (void)!read(go_, &byte, 1);
  }
  // Here: whether the child paused within `seconds`, and letting it go on.
  bool Paused(int seconds) { return Read(seconds, 1) == "p"; }
  void GoOn() { (void)!write(go_, "g", 1); }
  // Here: what the child said at its end; "" when it did not end within `seconds`.
  std::string Words(int seconds) { return Read(seconds, std::string::npos); }

 private:
  std::string Read(int seconds, size_t most) {
    std::string words;
    pollfd readable{words_, POLLIN, 0};
    char chunk[512];
    while (words.size() < most && poll(&readable, 1, seconds * 1000) > 0) {
      const ssize_t got = read(words_, chunk, std::min(sizeof chunk, most - words.size()));
      if (got <= 0) break;
      words.append(chunk, static_cast<size_t>(got));
    }
    return words;
  }

  pid_t pid_ = -1;
  int words_ = -1;
  int go_ = -1;
};

// What a call that makes a connection says when it fails; "connected" when it does not.
std::string Refusal(const std::function<void()>& connect) {
  unsetenv("PGCONNECT_TIMEOUT");
  try {
    connect();
  } catch (const com::ComError& e) {
    return e.Description();
  }
  return "connected";
}

void ExpectGaveUp(const std::string& said, const gdb::ServerConnection& server,
                  const std::string& password) {
  ASSERT_FALSE(said.empty()) << "making the connection did not give up";
  EXPECT_NE(said.find(server.host + ":" + std::to_string(server.port)), std::string::npos) << said;
  EXPECT_NE(said.find("user '" + server.user + "'"), std::string::npos) << said;
  EXPECT_NE(said.find("timeout"), std::string::npos) << said;
  EXPECT_EQ(said.find(password), std::string::npos) << said;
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
  Child child([&](Child&) {
    setenv("PGPASSWORD", password.c_str(), 1);
    return Refusal([&] { gdb::Database::Open(connection); });
  });
  ExpectGaveUp(child.Words(kHangSeconds), connection, password);
}

TEST(ServerUnreachableTest, a_connection_made_again_to_a_server_that_does_not_answer_gives_up) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  const gdb::ServerConnection& server = cluster->Connection();
  Child child([&](Child& self) {
    const std::shared_ptr<gdb::Database> db = gdb::Database::Open(server);
    self.Pause();
    return Refusal([&] { db->Execute("SELECT 1"); });
  });
  ASSERT_TRUE(child.Paused(kHangSeconds));
  // The server goes away, and what answers on its port in its place says nothing.
  cluster->StopServer();
  struct StartAgain {
    gdb::testing::ServerCluster* cluster;
    ~StartAgain() { cluster->StartServer(); }
  } startAgain{cluster};
  const SilentListener listener(server.port);
  ASSERT_EQ(listener.Port(), server.port);
  child.GoOn();
  const std::string said = child.Words(kHangSeconds);
  ExpectGaveUp(said, server, cluster->Password());
  EXPECT_NE(said.find("could not be made again"), std::string::npos) << said;
}

}  // namespace
