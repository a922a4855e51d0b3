// ServerCluster: a throwaway PostgreSQL cluster for the tests of one program, so no server
// need run before them. Started at first use: initdb into a new temporary folder, the server
// on a free loopback port with its socket in that folder, a database with PostGIS, and a
// login with a password of its own, found through a password file the cluster points PGPASSFILE
// at. Stopped and removed with its folder when the program ends; a watcher process does that
// too when the program dies without ending (a crash, a kill).
//
// As root (initdb refuses it) the server's programs run as the `postgres` system user, which
// owns the folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "gdb/ServerConnection.h"

namespace gdb::testing {

// Why no server can be started here: its programs, PostGIS or the user to run them is missing.
class ServerUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerCluster {
 public:
  // Starts a cluster. Throws ServerUnavailable when the packages are missing, and
  // std::runtime_error (with the end of the server's log) when a start fails all the same.
  static std::unique_ptr<ServerCluster> Start();
  // The program's cluster, started at the first call and stopped at the program's end; null
  // when it could not start, with the reason in Failure().
  static ServerCluster* Shared();
  // Why the shared cluster did not start, and whether that is for missing packages.
  static const std::string& Failure();
  static bool FailureIsUnavailability();

  ServerCluster(const ServerCluster&) = delete;
  ServerCluster& operator=(const ServerCluster&) = delete;
  // Stops the server and removes the folder.
  ~ServerCluster();

  // The test database over loopback TCP as the cluster's login.
  const ServerConnection& Connection() const { return connection_; }
  // The login's password, as the password file holds it.
  const std::string& Password() const { return password_; }
  const std::string& PasswordFile() const { return passwordFile_; }
  const std::string& Folder() const { return folder_; }

  // Stops the server, ending every session (as an administrator's fast shutdown does), and
  // starts it again on the same port with the same data, for tests of a server gone away.
  // Both throw std::runtime_error, with the end of the server's log, when they fail.
  void StopServer();
  void StartServer();
  // Ends the server as a crash does (an immediate stop: no checkpoint, the next start replays
  // the write-ahead log), for tests of what a commit keeps.
  void CrashServer();

 private:
  ServerCluster() = default;
  // pg_ctl's stop in `mode` ("fast", "immediate").
  void Stop(const std::string& mode);

  std::string folder_;
  std::string password_;
  std::string passwordFile_;
  ServerConnection connection_;
  int watcherPid_ = -1;
  int watcherPipe_ = -1;  // the watcher stops the server once this closes
};

// The shared cluster for the running test; null with the test skipped, saying why, where the
// packages are missing, and failed where they are present and the server still did not start.
ServerCluster* SharedClusterForTest();

// For its life the cluster answers a commit only once the write-ahead log holds it
// (synchronous_commit on, as a geodatabase server must keep it), for tests of a save that
// outlives the server's stop or crash: the throwaway cluster otherwise answers before, as
// durability buys the other tests nothing. The server is started again both ways, ending every
// session.
class DurableCommits {
 public:
  explicit DurableCommits(ServerCluster& cluster);
  ~DurableCommits();
  DurableCommits(const DurableCommits&) = delete;
  DurableCommits& operator=(const DurableCommits&) = delete;

 private:
  ServerCluster& cluster_;
};

// A schema of its own in the test database, dropped with all it holds at the end.
class ServerSchema {
 public:
  explicit ServerSchema(const ServerCluster& cluster);
  ~ServerSchema();
  ServerSchema(const ServerSchema&) = delete;
  ServerSchema& operator=(const ServerSchema&) = delete;

  // The cluster's connection, naming this schema.
  const ServerConnection& Connection() const { return connection_; }

 private:
  ServerConnection connection_;
};

// A login of its own in the cluster, named after `prefix` and the test program, with no rights
// but those a test grants it; reached through the server's socket, where the cluster's logins
// need no password. Dropped at the end, with what it owns and what it was granted.
class ServerLogin {
 public:
  ServerLogin(const ServerCluster& cluster, const std::string& prefix);
  ~ServerLogin();
  ServerLogin(const ServerLogin&) = delete;
  ServerLogin& operator=(const ServerLogin&) = delete;

  const std::string& Name() const { return name_; }
  // Grants the rights an editor of the geodatabase in `schema` has, and no more: usage of the
  // schema, reading and writing its tables, drawing from its sequences.
  void GrantEditing(const std::string& schema) const;
  // The test database as this login, naming `schema`.
  ServerConnection Connection(const std::string& schema) const;

 private:
  const ServerCluster& cluster_;
  std::string name_;
};

// A test that needs the server (see SharedClusterForTest).
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override { cluster_ = SharedClusterForTest(); }

  ServerCluster* cluster_ = nullptr;
};

}  // namespace gdb::testing
