// Registry persistence: hive files, what another process sees, and concurrent writers.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "win/RegistryKey.h"
#include "win/RegistryStore.h"
#include "win/testing/NoFileKinds.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

namespace win {
namespace {

// Reads the whole file unchanged, binary mode keeping its bytes as they are. A file that cannot be
// opened yields an empty string, so a search in the result fails.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `body` in a child process and returns its exit status.
template <class Body>
int InChildProcess(Body body) {
  const pid_t pid = ::fork();
  // _exit ends the child at once. A normal return would carry on with the test run in the child
  // and run the fixture's destructors a second time.
  if (pid == 0) ::_exit(body());
  int status = -1;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1, which no body here returns, so a
  // crash cannot pass for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RegistryPersistenceTest : public ::testing::Test {
 protected:
  // The hive files lie directly under this root's path, where the tests read, replace or look for
  // them.
  testing::ScopedRegistryRoot root_;
};

TEST_F(RegistryPersistenceTest, hive_file_is_readable_text) {
  {
    auto key = RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Corvane\\Designer");
    ASSERT_EQ(key.SetString("Main Window Position", "10,20,300,400"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword("Verify On Save", 1), ERROR_SUCCESS);
    // SetValue stores these three bytes as given, without a NUL, whereas SetString adds one. That
    // is why only the first value below ends in %00.
    ASSERT_EQ(key.SetValue("Odd \"name\"", REG_SZ, std::string("\xFF%\n", 3)), ERROR_SUCCESS);
  }
  const std::string text = ReadFile(root_.Path() + "/HKEY_CURRENT_USER.hive");
  // Each value line holds the name, the type number and the data. REG_SZ is 1 and REG_DWORD is 4.
  // The DWORD 1 appears as its little-endian bytes 01000000. Quotes, percent signs and bytes
  // outside plain text become % and two hex digits, so a quote turns into %22 and a name cannot
  // end its own quoting.
  EXPECT_NE(text.find("key \"Software\\Corvane\\Designer\"\n"
                      "value \"Main Window Position\" 1 \"10,20,300,400%00\"\n"
                      "value \"Verify On Save\" 4 hex:01000000\n"
                      "value \"Odd %22name%22\" 1 \"%ff%25%0a\"\n"),
            std::string::npos)
      << text;
  for (const auto& entry : std::filesystem::directory_iterator(root_.Path()))
    EXPECT_EQ(entry.path().string().find(".new."), std::string::npos) << "no temporary left";
  const auto permissions =
      std::filesystem::status(root_.Path() + "/HKEY_CURRENT_USER.hive").permissions();
  // Only the owner may read and write the hive, mode 0600.
  EXPECT_EQ(permissions & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RegistryPersistenceTest, any_name_survives_the_file) {
  // The names hold what could upset a line-based, quoted format: its quote and escape characters,
  // line breaks, UTF-8, a byte that is not valid UTF-8, and text that looks like a hive line.
  const std::vector<std::string> names = {"quote\"percent%", "tab\tnew\nline",
                                          "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5", "bad\xFFutf8",
                                          "key \"x\" value"};
  {
    auto parent = RegistryKey::Create(HKEY_CURRENT_USER, "Names");
    for (const auto& name : names) {
      ASSERT_TRUE(RegistryKey::Create(parent.Handle(), name).IsOpen()) << name;
      // Each name serves as sub-key, value name and value data, so all three places are tested for
      // escaping.
      ASSERT_EQ(parent.SetString(name, name), ERROR_SUCCESS);
    }
  }
  // Without this the reads below could be answered from memory and would say nothing about the
  // file.
  DropRegistryCache();
  auto parent = RegistryKey::Open(HKEY_CURRENT_USER, "Names");
  EXPECT_EQ(parent.ValueNames(), names);
  // Only the number of sub-keys is compared, because keys are listed in name order and not in the
  // order they were created.
  EXPECT_EQ(parent.SubKeyNames().size(), names.size());
  for (const auto& name : names) {
    EXPECT_TRUE(RegistryKeyExists(parent.Handle(), name)) << name;
    EXPECT_EQ(parent.GetString(name), name);
  }
}

TEST_F(RegistryPersistenceTest, another_process_sees_the_changes) {
  auto key = RegistryKey::Create(HKEY_LOCAL_MACHINE, "Software\\Corvane");
  ASSERT_EQ(key.SetString("Owner", "parent"), ERROR_SUCCESS);
  ASSERT_EQ(key.GetString("Owner"), "parent");  // cached here

  const int status = InChildProcess([] {
    auto child = RegistryKey::Open(HKEY_LOCAL_MACHINE, "Software\\Corvane", KEY_ALL_ACCESS);
    // The different exit codes tell a wrong first read, 1, from a failed write, 2.
    if (child.GetString("Owner") != "parent") return 1;
    if (child.SetString("Owner", "child") != ERROR_SUCCESS) return 2;
    RegistryKey::Create(HKEY_LOCAL_MACHINE, "Software\\Corvane\\Added");
    return 0;
  });
  ASSERT_EQ(status, 0);
  // The parent's handle was opened and read before the child wrote, yet it must return the new
  // value and not the cached one.
  EXPECT_EQ(key.GetString("Owner"), "child");
  EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, "Software\\Corvane\\Added"));
}

TEST_F(RegistryPersistenceTest, an_operation_looks_at_the_file_once_and_the_next_sees_the_changes) {
  auto key = RegistryKey::Create(HKEY_LOCAL_MACHINE, "Software\\Corvane");
  ASSERT_EQ(key.SetString("Owner", "parent"), ERROR_SUCCESS);
  // Each call writes from a new process and waits for it, so the change is on disk before the
  // parent goes on.
  auto childWrites = [](const char* owner) {
    return InChildProcess([owner] {
      auto child = RegistryKey::Open(HKEY_LOCAL_MACHINE, "Software\\Corvane", KEY_ALL_ACCESS);
      return child.SetString("Owner", owner) == ERROR_SUCCESS ? 0 : 1;
    });
  };
  {
    RegistryOperation operation;
    EXPECT_EQ(key.GetString("Owner"), "parent");
    // The version is taken after the first read, so it stands for the state that this operation
    // holds on to.
    const uint64_t version = RegistryHiveVersion(HKEY_LOCAL_MACHINE);
    ASSERT_EQ(childWrites("child"), 0);
    EXPECT_EQ(key.GetString("Owner"), "parent") << "read once in the operation";
    EXPECT_EQ(RegistryHiveVersion(HKEY_LOCAL_MACHINE), version);
    // A write sees every change before it, so that it loses none.
    ASSERT_EQ(key.SetString("Writer", "parent"), ERROR_SUCCESS);
    // The write to another value made the parent take in the child's change first. Had it written
    // its older copy back, "child" would have been lost.
    EXPECT_EQ(key.GetString("Owner"), "child");
    EXPECT_NE(RegistryHiveVersion(HKEY_LOCAL_MACHINE), version);
  }
  ASSERT_EQ(childWrites("again"), 0);
  EXPECT_EQ(key.GetString("Owner"), "again") << "outside an operation every call looks";
  {
    RegistryOperation operation;
    ASSERT_EQ(childWrites("later"), 0);
    // The child wrote after this operation began but before its first read, so an operation looks
    // at the file on first use and not when it is constructed.
    EXPECT_EQ(key.GetString("Owner"), "later") << "the next operation sees it";
  }
}

TEST_F(RegistryPersistenceTest, the_hive_version_in_an_operation_moves_with_the_process_changes) {
  ASSERT_EQ(RegistryKey::Create(HKEY_CLASSES_ROOT, "CLSID").SetString("", "classes"),
            ERROR_SUCCESS);
  testing::ScopedTempDir elsewhere;
  const struct {
    const char* change;
    // A plain function pointer takes only lambdas without captures, so the path of the other root
    // comes in as a parameter.
    void (*make)(const std::string& elsewhere);
  } cases[] = {
      {"a write",
       [](const std::string&) {
         RegistryKey::Create(HKEY_CLASSES_ROOT, "CLSID").SetString("Value", "written");
       }},
      {"a dropped cache", [](const std::string&) { DropRegistryCache(); }},
      {"a moved root", [](const std::string& path) { SetRegistryRoot(path); }},
  };
  for (const auto& c : cases) {
    // Each case gets its own operation. Two queries in a row must agree first, so that the
    // difference after the change can only come from the change.
    RegistryOperation operation;
    const uint64_t version = RegistryHiveVersion(HKEY_CLASSES_ROOT);
    EXPECT_EQ(RegistryHiveVersion(HKEY_CLASSES_ROOT), version) << c.change;
    c.make(elsewhere.Path());
    EXPECT_NE(RegistryHiveVersion(HKEY_CLASSES_ROOT), version) << c.change;
  }
  // A handle that names no hive has version 0.
  EXPECT_EQ(RegistryHiveVersion(HKEY(nullptr)), 0u);
}

TEST_F(RegistryPersistenceTest, concurrent_writers_in_two_processes_lose_nothing) {
  constexpr int kWrites = 40;
  auto writeValues = [](const std::string& prefix) {
    for (int i = 0; i < kWrites; ++i) {
      // The key is opened anew for each write, so both processes go through the full create and
      // write path 40 times while the other is at work.
      auto key = RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Shared");
      if (key.SetDword(prefix + std::to_string(i), static_cast<DWORD>(i)) != ERROR_SUCCESS)
        return 1;
    }
    return 0;
  };
  // A write before the fork, so that the child starts from the parent's registry state.
  RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Shared");
  // InChildProcess would wait for the child before returning. Forking here lets both loops run at
  // the same time.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(writeValues("child"));
  // EXPECT lets the test go on to waitpid after a failure, where ASSERT would return and leave the
  // child behind.
  EXPECT_EQ(writeValues("parent"), 0);
  int status = -1;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  DropRegistryCache();
  auto key = RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Shared");
  // The prefixes keep the names apart, so 40 writes from each side must leave 80 values. Fewer
  // would mean that one process overwrote the other's changes.
  EXPECT_EQ(key.ValueNames().size(), 2u * kWrites);
  EXPECT_EQ(key.GetDword("child39"), 39u);
  EXPECT_EQ(key.GetDword("parent39"), 39u);
}

TEST_F(RegistryPersistenceTest, a_batch_writes_its_changes_when_it_ends) {
  const std::string file = root_.Path() + "/HKEY_CLASSES_ROOT.hive";
  {
    RegistryBatch outer;
    {
      // The end of the inner batch must not write anything, as the outer one is still open.
      RegistryBatch inner;
      auto key = RegistryKey::Create(HKEY_CLASSES_ROOT, "Batched.Class\\CLSID");
      ASSERT_EQ(key.SetString("", "{00000000-0000-0000-0000-000000000001}"), ERROR_SUCCESS);
      EXPECT_EQ(key.GetString(""), "{00000000-0000-0000-0000-000000000001}") << "seen here";
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "not before the outermost batch ends";
    // Commit reports the result of the write, which the calls inside the batch could not yet know.
    EXPECT_EQ(outer.Commit(), ERROR_SUCCESS);
  }
  EXPECT_NE(ReadFile(file).find("key \"Batched.Class\\CLSID\""), std::string::npos);
  DropRegistryCache();
  EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, "Batched.Class\\CLSID"));
}

TEST_F(RegistryPersistenceTest, hives_live_under_the_root_and_a_corrupt_file_is_reported) {
  RegistryKey::Create(HKEY_CLASSES_ROOT, "CLSID");
  EXPECT_TRUE(std::filesystem::exists(root_.Path() + "/HKEY_CLASSES_ROOT.hive"));
  EXPECT_FALSE(std::filesystem::exists(root_.Path() + "/HKEY_USERS.hive"))
      << "reading alone writes nothing";
  EXPECT_FALSE(RegistryKeyExists(HKEY_USERS, "x"));

  // The temporary stream is closed at the end of this statement, so the text is in the file before
  // the next open. The cache is not dropped: the registry has to notice the change itself.
  std::ofstream(root_.Path() + "/HKEY_CLASSES_ROOT.hive") << "not a hive\n";
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &key), ERROR_BADDB);
}

// Every program reads the registry at start: a FIFO under a hive's name held it waiting for a
// writer, and a device was read without end.
TEST_F(RegistryPersistenceTest, a_hive_that_is_no_file_is_reported_at_once) {
  testing::ForEachNoFileKind(root_.Path() + "/HKEY_USERS.hive", [](const std::string&) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_USERS, "x", 0, KEY_READ, &key), ERROR_BADDB);
  });
}

TEST_F(RegistryPersistenceTest, root_follows_the_environment_unless_set) {
  const std::string scoped = RegistryRoot();
  EXPECT_EQ(scoped, root_.Path());
  // nullopt removes the explicit root, and the call returns the earlier setting, which is kept to
  // put it back below.
  const auto previous = SetRegistryRoot(std::nullopt);
  EXPECT_EQ(previous, root_.Path());
  const char* env = std::getenv("CORVANE_REGISTRY_ROOT");
  if (env) {
    EXPECT_EQ(RegistryRoot(), env);
  } else {
    EXPECT_NE(RegistryRoot().find("corvane/registry"), std::string::npos);
  }
  // The checks above are all EXPECT, so this line is reached even when one fails and the scoped
  // root is in force again.
  SetRegistryRoot(previous);
}

}  // namespace
}  // namespace win
