/*
 * Runs a private PostgreSQL server with PostGIS for the test program: it finds the installed
 * programs, makes a data folder, starts the server on a loopback port and a socket, and creates
 * the test database. A forked shell reads from a pipe whose write end this process keeps; when
 * that end closes, the shell stops the server and deletes the folder. Shared() tries to start one
 * cluster per process and remembers the outcome, so later tests reuse it or get the same failure
 * at once. Schemas and logins get numbered names and are dropped by their destructors, which lets
 * tests share the one database.
 */
#include "gdb/testing/ServerCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "com/ComError.h"
#include "gdb/Database.h"

extern char** environ;

namespace gdb::testing {

namespace {

namespace fs = std::filesystem;

// Given to initdb as the first role, so it is the cluster's superuser; creating extensions and
// roles and ALTER SYSTEM depend on that.
constexpr const char* kLogin = "corvane";
constexpr const char* kDatabase = "corvane_test";
constexpr int kPortAttempts = 4;

// The server's programs, and who runs them.
struct Programs {
  std::string bin;                 // /usr/lib/postgresql/<version>/bin
  // Empty unless this process is root. Callers also read empty as "no change of owner needed", and
  // test it before they use uid and gid.
  std::vector<std::string> runAs;  // runuser and its arguments, before each program, as root
  uid_t uid = 0;
  gid_t gid = 0;
};

// The newest server Debian installed with PostGIS for it. The client's pg_config names the
// client's programs, which have no initdb.
Programs FindPrograms() {
  Programs programs;
  int newest = -1;
  bool anyServer = false;
  std::error_code ec;
  // With an error code, a missing directory gives an iterator already at its end: the loop is
  // skipped and the reason below is thrown instead of a filesystem error.
  for (const fs::directory_entry& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    const std::string name = entry.path().filename().string();
    int version = 0;
    // The whole name must be a number: "16" is taken, while "16beta" stops the parse early and is
    // skipped. Comparing numbers also ranks 10 above 9, which text order would reverse.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), version);
    const fs::path bin = entry.path() / "bin";
    if (error != std::errc() || end != name.data() + name.size() ||
        !fs::exists(bin / "initdb", ec) || !fs::exists(bin / "pg_ctl", ec))
      continue;
    // Noted before the PostGIS check, so that "no server" and "a server without PostGIS" give
    // different reasons.
    anyServer = true;
    // A newer server without PostGIS does not displace an older one that has it: with 15 complete
    // and 16 lacking the extension, 15 is chosen.
    if (version > newest &&
        fs::exists("/usr/share/postgresql/" + name + "/extension/postgis.control", ec)) {
      newest = version;
      programs.bin = bin.string();
    }
  }
  if (!anyServer)
    throw ServerUnavailable("no server programs in /usr/lib/postgresql/<version>/bin");
  if (newest < 0)
    throw ServerUnavailable("PostGIS is not installed for the PostgreSQL server here");
  // PostgreSQL's initdb and server refuse to run as root, so root must hand them to another user.
  if (geteuid() == 0) {
    const passwd* user = getpwnam("postgres");
    const char* runuser = fs::exists("/usr/sbin/runuser", ec) ? "/usr/sbin/runuser"
                          : fs::exists("/sbin/runuser", ec)   ? "/sbin/runuser"
                                                              : nullptr;
    if (!user || !runuser)
      throw ServerUnavailable(
          "running as root without a postgres user and runuser to run the "
          "server as someone else");
    // The "--" ends runuser's own options, so that a following -D or -w goes to the program it
    // runs.
    programs.runAs = {runuser, "-u", "postgres", "--"};
    programs.uid = user->pw_uid;
    programs.gid = user->pw_gid;
  }
  return programs;
}

// The pointers reach into the strings given, so `arguments` must outlive the result and stay
// unchanged while it is used. The closing null is the end mark that exec and spawn need.
std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs a server program, as the server's user, in `folder`, its output appended to `log`;
// gives its exit code. Nothing of the test's own output reaches it, so the server it may
// leave running holds no pipe of the test runner's.
int RunProgram(const Programs& programs, const std::vector<std::string>& command,
               const std::string& folder, const std::string& log) {
  // As root the first word becomes runuser's path, otherwise the program's own. Either is a full
  // path, which posix_spawn needs since it does not search PATH.
  std::vector<std::string> arguments = programs.runAs;
  arguments.insert(arguments.end(), command.begin(), command.end());
  std::vector<char*> pointers = ArgumentPointers(arguments);
  // Opened here, before any change of user, so the program can write through the descriptor even
  // where the file itself belongs to root. Close-on-exec drops this descriptor in the child, while
  // the copies made on 1 and 2 stay open.
  const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (logFile < 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, logFile, 1);
  posix_spawn_file_actions_adddup2(&actions, logFile, 2);
  // The test's current folder may be one that the server's user cannot enter.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(logFile);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
  // Callers only compare with 0, so -1 covers a program that was not started, one that could not
  // be waited for and one ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The last lines of a log, for the reason of a failed start.
std::string Tail(const std::string& path) {
  std::ifstream in(path);
  std::deque<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
    // The thirteenth line pushes out the first, so twelve remain at most. A log that cannot be
    // opened gives an empty tail.
    if (lines.size() > 12) lines.pop_front();
  }
  std::string tail;
  for (const std::string& line : lines) tail += "\n  " + line;
  return tail;
}

// Binding to port 0, as the zeroed address asks, makes the kernel pick a free port, and
// getsockname tells which. The probe is closed before the return, so the port is free for the
// server but not reserved for it.
int FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = -1;
  if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (probe >= 0) close(probe);
  if (port < 0) throw std::runtime_error("no free loopback port");
  return port;
}

// Gives 24 hexadecimal digits, 96 bits. None of them is a colon or backslash, which would need
// escaping in the password file.
std::string RandomPassword() {
  std::random_device random;
  std::string password;
  for (int i = 0; i < 24; ++i) password += "0123456789abcdef"[random() % 16];
  return password;
}

// A file only its owner reads: the server's user where it is to read it.
void WritePrivateFile(const std::string& path, const std::string& text, const Programs& owner) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const bool written =
      file >= 0 && write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // With an empty runAs the file stays with this process's user; otherwise it passes to the
  // server's user, who could not read it at mode 0600 while root owned it.
  const bool owned = file >= 0 && (owner.runAs.empty() || fchown(file, owner.uid, owner.gid) == 0);
  if (file >= 0) close(file);
  if (!written || !owned) throw std::runtime_error("cannot write " + path);
}

// PostgreSQL takes the last line for a setting that appears twice, so what is appended overrides
// what initdb wrote or an earlier call added.
void AppendTo(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::app);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A setting's text in the server's configuration file.
std::string QuotedSetting(const std::string& value) {
  // A quote within the value is doubled: /tmp/o'b becomes '/tmp/o''b'.
  std::string quoted = "'";
  for (const char c : value) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// Stops the server and removes the folder once its standard input closes: when the cluster
// ends, or the test program dies without ending it. A session of its own keeps it out of the
// signals a terminal or test runner sends the program.
constexpr const char* kWatcherScript =
    "read line; cd /; pg_ctl=$1; folder=$2; shift 2; "
    "if [ -f \"$folder/data/postmaster.pid\" ]; then "
    "\"$@\" \"$pg_ctl\" stop -D \"$folder/data\" -m fast -w; fi; rm -rf \"$folder\"";

}  // namespace

// Starts the watcher before anything is put in the folder, so that an exception from a later step
// destroys `cluster` and thereby has the server stopped and the folder removed. Throws
// ServerUnavailable where the programs are lacking, and std::runtime_error where a step fails.
std::unique_ptr<ServerCluster> ServerCluster::Start() {
  const Programs programs = FindPrograms();
  std::unique_ptr<ServerCluster> cluster(new ServerCluster);

  // mkdtemp replaces the X's in place, so `folder` then holds the real path; it makes the folder
  // with access for its owner only.
  std::string folder = (fs::temp_directory_path() / "corvane-pg-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the server");
  cluster->folder_ = folder;

  // After the script come its parameters: "sh" is $0, pg_ctl $1 and the folder $2. The script
  // shifts those two away, which leaves the runuser words, or nothing, as "$@" in front of its
  // stop command.
  std::vector<std::string> watcher{"/bin/sh", "-c", kWatcherScript, "sh", programs.bin + "/pg_ctl",
                                   folder};
  watcher.insert(watcher.end(), programs.runAs.begin(), programs.runAs.end());
  // Built before the fork, so that the child allocates nothing between fork and exec.
  std::vector<char*> watcherArguments = ArgumentPointers(watcher);
  int watcherPipe[2];
  // The watcher's read ends only once every copy of the write end is closed. Close-on-exec keeps
  // copies out of the server, other programs started later and the watcher itself; the duplicate
  // on the watcher's input does not carry the flag.
  if (pipe2(watcherPipe, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(watcherPipe[0], 0);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(watcherArguments[0], watcherArguments.data());
    // Leaves without running the test program's exit handlers or writing out its buffered output a
    // second time.
    _exit(127);
  }
  close(watcherPipe[0]);
  cluster->watcherPipe_ = watcherPipe[1];
  // Checked only after the pipe's ends are dealt with: one is closed and the other belongs to the
  // cluster, whose destructor closes it.
  if (pid < 0) throw std::runtime_error("cannot start the server's watcher");
  cluster->watcherPid_ = pid;

  // The server's user has to create the data folder in here, which a folder owned by root would
  // not allow.
  if (!programs.runAs.empty() && chown(folder.c_str(), programs.uid, programs.gid) != 0)
    throw std::runtime_error("cannot hand " + folder + " to the postgres user");
  const std::string data = folder + "/data";
  const std::string setupLog = folder + "/setup.log";
  const std::string serverLog = folder + "/server.log";

  cluster->password_ = RandomPassword();
  const std::string initialPassword = folder + "/initdb-password";
  WritePrivateFile(initialPassword, cluster->password_ + "\n", programs);
  // Socket logins are let in without a password and TCP logins must give one, so tests can have
  // either. The C locale makes sorting the same on every machine.
  const int initialized =
      RunProgram(programs,
                 {programs.bin + "/initdb", "-D", data, "-U", kLogin, "--pwfile=" + initialPassword,
                  "--auth-local=trust", "--auth-host=scram-sha-256", "-E", "UTF8", "--locale=C",
                  "--no-sync", "--no-instructions"},
                 folder, setupLog);
  // Removed before the result is looked at, so a failed initdb leaves no password file behind
  // either.
  fs::remove(initialPassword);
  if (initialized != 0) throw std::runtime_error("initdb failed:" + Tail(setupLog));

  // A throwaway cluster: durability buys nothing, but to tests of it (DurableCommits).
  AppendTo(data + "/postgresql.conf",
           "listen_addresses = '127.0.0.1'\nunix_socket_directories = " + QuotedSetting(folder) +
               "\nfsync = off\nsynchronous_commit = off\n"
               "full_page_writes = off\n");
  // Another program may take the free port found before the server binds it: try another.
  int port = -1;
  // Each try adds another port line, and the last one counts, so after a success the file names
  // the port in use. With -w, pg_ctl returns 0 only once the server is ready.
  for (int attempt = 0; attempt < kPortAttempts && port < 0; ++attempt) {
    const int candidate = FreeLoopbackPort();
    AppendTo(data + "/postgresql.conf", "port = " + std::to_string(candidate) + "\n");
    if (RunProgram(programs, {programs.bin + "/pg_ctl", "start", "-w", "-D", data, "-l", serverLog},
                   folder, setupLog) == 0)
      port = candidate;
  }
  if (port < 0) throw std::runtime_error("the server did not start:" + Tail(serverLog));

  // CREATE DATABASE needs a connection to a database that already exists, hence "postgres" first.
  // An extension belongs to one database, hence the second connection, to the new one.
  try {
    // Through the socket, where the login needs no password.
    Database::Open(ServerConnection{folder, port, "postgres", kLogin, ""})
        ->Execute("CREATE DATABASE " + Database::QuoteIdentifier(kDatabase));
    Database::Open(ServerConnection{folder, port, kDatabase, kLogin, ""})
        ->Execute("CREATE EXTENSION postgis");
  } catch (const com::ComError& e) {
    throw std::runtime_error("the test database was not made: " + e.Description());
  }

  cluster->passwordFile_ = folder + "/pgpass";
  // Kept by the test's own user, as the client library reads it in this process. Its fields are
  // host, port, database (* for any), login and password.
  WritePrivateFile(
      cluster->passwordFile_,
      "127.0.0.1:" + std::to_string(port) + ":*:" + kLogin + ":" + cluster->password_ + "\n",
      Programs{});
  // Holds no password: connections over it depend on the PGPASSFILE that Shared() sets. The empty
  // last field is the schema.
  cluster->connection_ = {"127.0.0.1", port, kDatabase, kLogin, ""};
  return cluster;
}

// A fast stop disconnects the sessions and shuts down in order, so the next start has nothing to
// recover.
void ServerCluster::StopServer() {
  Stop("fast");
}

// An immediate stop skips the final checkpoint, so the next start replays the log. With
// synchronous_commit off, the latest commits may be missing then; DurableCommits is for tests that
// need them.
void ServerCluster::CrashServer() {
  Stop("immediate");
}

void ServerCluster::Stop(const std::string& mode) {
  const Programs programs = FindPrograms();
  if (RunProgram(programs,
                 {programs.bin + "/pg_ctl", "stop", "-w", "-m", mode, "-D", folder_ + "/data"},
                 folder_, folder_ + "/setup.log") != 0)
    throw std::runtime_error("the server did not stop:" + Tail(folder_ + "/setup.log"));
}

// Has no second port to try, unlike Start(): connection_ and the password file already name the
// port, and the configuration file still gives it.
void ServerCluster::StartServer() {
  const Programs programs = FindPrograms();
  const std::string serverLog = folder_ + "/server.log";
  if (RunProgram(
          programs,
          {programs.bin + "/pg_ctl", "start", "-w", "-D", folder_ + "/data", "-l", serverLog},
          folder_, folder_ + "/setup.log") != 0)
    throw std::runtime_error("the server did not start again:" + Tail(serverLog));
}

// The close must come first, since the watcher waits for it and waitpid would otherwise never
// return. The wait then lasts until the server is stopped and the folder gone.
ServerCluster::~ServerCluster() {
  if (watcherPipe_ >= 0) close(watcherPipe_);
  if (watcherPid_ > 0) waitpid(watcherPid_, nullptr, 0);
}

namespace {

// After a try, either `cluster` is set or `failure` holds the reason. `unavailable` marks a
// machine that lacks the programs, where tests are skipped rather than failed.
struct SharedCluster {
  std::unique_ptr<ServerCluster> cluster;
  std::string failure;
  bool unavailable = false;
  bool tried = false;
};

// A static within the function is made at first use and destroyed at normal exit, which ends the
// cluster.
SharedCluster& TheShared() {
  static SharedCluster shared;
  return shared;
}

}  // namespace

ServerCluster* ServerCluster::Shared() {
  SharedCluster& shared = TheShared();
  if (shared.tried) return shared.cluster.get();
  // Set before the start, so that a failed start is not repeated for each test; later calls return
  // null at once.
  shared.tried = true;
  try {
    shared.cluster = Start();
    // Connections find the password as the PostgreSQL client does; one from the environment
    // would come first.
    setenv("PGPASSFILE", shared.cluster->PasswordFile().c_str(), 1);
    unsetenv("PGPASSWORD");
  } catch (const ServerUnavailable& e) {
    shared.failure = e.what();
    shared.unavailable = true;
  } catch (const std::exception& e) {
    shared.failure = e.what();
  }
  return shared.cluster.get();
}

// Empty until Shared() has tried, and after a success.
const std::string& ServerCluster::Failure() {
  return TheShared().failure;
}

bool ServerCluster::FailureIsUnavailability() {
  return TheShared().unavailable;
}

// On null the current test is already marked skipped or failed, but the caller must still return
// by itself, since the macros only leave the lambdas.
ServerCluster* SharedClusterForTest() {
  ServerCluster* cluster = ServerCluster::Shared();
  if (cluster) return cluster;
  // In functions of their own, since both return from the function they are written in.
  if (ServerCluster::FailureIsUnavailability())
    [] { GTEST_SKIP() << "No PostgreSQL server here: " << ServerCluster::Failure(); }();
  else
    [] { FAIL() << "The PostgreSQL test server did not start: " << ServerCluster::Failure(); }();
  return nullptr;
}

namespace {

// Sets the cluster's synchronous_commit, over its configuration file's, for the sessions of the
// server started again.
void SetSynchronousCommit(ServerCluster& cluster, const char* value) {
  // ALTER SYSTEM writes a file that the server reads after postgresql.conf, so its value wins over
  // the "off" there; DEFAULT removes the entry and lets "off" apply again.
  Database::Open(cluster.Connection())
      ->Execute(std::string("ALTER SYSTEM SET synchronous_commit = ") + value);
  // The stop cuts the connections that are open, so a workspace opened earlier has to be opened
  // again.
  cluster.StopServer();
  cluster.StartServer();
}

}  // namespace

DurableCommits::DurableCommits(ServerCluster& cluster) : cluster_(cluster) {
  SetSynchronousCommit(cluster_, "on");
}

DurableCommits::~DurableCommits() {
  // An exception must not leave a destructor, so a failure is reported on the running test
  // instead.
  try {
    SetSynchronousCommit(cluster_, "DEFAULT");
  } catch (const std::exception& e) {
    ADD_FAILURE() << "The cluster keeps its commits durable: " << e.what();
  }
}

// In process 4711 the second schema made is test_4711_2. The schema is created over the cluster's
// own connection, as connection_ already names the schema that does not exist yet.
ServerSchema::ServerSchema(const ServerCluster& cluster) : connection_(cluster.Connection()) {
  static int made = 0;
  connection_.schema = "test_" + std::to_string(getpid()) + "_" + std::to_string(++made);
  Database::Open(cluster.Connection())
      ->Execute("CREATE SCHEMA " + Database::QuoteIdentifier(connection_.schema));
}

ServerSchema::~ServerSchema() {
  // Connects without naming the schema about to be dropped. CASCADE takes the tables in it along.
  ServerConnection owner = connection_;
  owner.schema.clear();
  try {
    Database::Open(owner)->Execute("DROP SCHEMA " + Database::QuoteIdentifier(connection_.schema) +
                                   " CASCADE");
  } catch (const com::ComError& e) {
    ADD_FAILURE() << "The test schema stays: " << e.Description();
  }
}

// Roles belong to the whole cluster, not to a schema, so the process id and count keep them apart.
// The role gets no password, which is why Connection() goes through the socket.
ServerLogin::ServerLogin(const ServerCluster& cluster, const std::string& prefix)
    : cluster_(cluster) {
  static int made = 0;
  name_ = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++made);
  Database::Open(cluster.Connection())
      ->Execute("CREATE ROLE " + Database::QuoteIdentifier(name_) + " LOGIN");
}

ServerLogin::~ServerLogin() {
  const std::string login = Database::QuoteIdentifier(name_);
  // DROP ROLE refuses while the role owns objects or holds privileges, so DROP OWNED removes those
  // first.
  try {
    Database::Open(cluster_.Connection())
        ->Execute("DROP OWNED BY " + login + " CASCADE; DROP ROLE " + login);
  } catch (const com::ComError& e) {
    ADD_FAILURE() << "The test login stays: " << e.Description();
  }
}

// Covers the tables and sequences that exist at the time of the call; for those made later it must
// be called again.
void ServerLogin::GrantEditing(const std::string& schema) const {
  const std::string in = Database::QuoteIdentifier(schema);
  const std::string to = " TO " + Database::QuoteIdentifier(name_);
  Database::Open(cluster_.Connection())
      ->Execute("GRANT USAGE ON SCHEMA " + in + to +
                "; GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + in + to +
                "; GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA " + in + to);
}

// A host that is a folder path means the socket in it, where this login needs no password; over
// TCP it would be asked for one.
ServerConnection ServerLogin::Connection(const std::string& schema) const {
  const ServerConnection& cluster = cluster_.Connection();
  return {cluster_.Folder(), cluster.port, cluster.database, name_, schema};
}

}  // namespace gdb::testing
