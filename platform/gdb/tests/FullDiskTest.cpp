// A commit that fills the disk part way: SQLite ends the transaction itself, with the file
// partly written beside a hot journal. The savepoint's failure must come with the file whole
// again, so that a reader that may not write (and so cannot play the journal back) reads it.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "com/ComError.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "win/testing/ScopedTempDir.h"

namespace full_disk_test {

struct SmallDiskState {
  sqlite3_vfs* base = nullptr;
  std::string folder;
  uintmax_t capacity = 0;
  bool copyOnWrite = false;  // once full, a write in place fails too (it needs new blocks)
  bool full = false;
};

// A disk of a fixed size under the default file system: a write that would grow the files of
// one folder past it fails as a full disk does, everything else goes through unchanged. On a
// copy-on-write file system even a write in place fails once the disk is full.
class SmallDisk {
 public:
  SmallDisk(std::string folder, uintmax_t capacity, bool copyOnWrite) {
    state_ = SmallDiskState{sqlite3_vfs_find(nullptr), std::move(folder), capacity, copyOnWrite};
    vfs_ = *state_.base;
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + state_.base->szOsFile;
    vfs_.zName = "small_disk";
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SmallDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(state_.base, 1);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

 private:
  struct ShimFile {
    sqlite3_file file;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

  static uintmax_t Used() {
    uintmax_t used = 0;
    for (const auto& entry : std::filesystem::directory_iterator(state_.folder))
      if (entry.is_regular_file()) used += entry.file_size();
    return used;
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->file.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = state_.base->xOpen(state_.base, name, shim->real, flags, out);
    if (rc == SQLITE_OK) shim->file.pMethods = &kMethods;
    return rc;
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    const sqlite3_int64 growth = offset + amount - size;
    if (growth > 0 && Used() + static_cast<uintmax_t>(growth) > state_.capacity) state_.full = true;
    if (state_.full && (growth > 0 || state_.copyOnWrite)) return SQLITE_FULL;
    return real->pMethods->xWrite(real, data, amount, offset);
  }
  static int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
  }

  static inline SmallDiskState state_;
  static inline const sqlite3_io_methods kMethods = {
      1,
      &Close,
      [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), d, n, o);
      },
      &Write,
      [](sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
      },
      [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
      [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  sqlite3_vfs vfs_{};
};

class FullDiskTest : public ::testing::Test {
 protected:
  static constexpr int kRowsBefore = 200;
  static constexpr int kRowsImported = 6000;

  void SetUp() override {
    auto db = gdb::Database::Open(path_, true);
    db->Execute("CREATE TABLE survey_rows (id INTEGER PRIMARY KEY, label TEXT)");
    gdb::InSavepoint(*db, "before", [&] { Insert(*db, kRowsBefore); });
  }
  static void Insert(gdb::Database& db, int rows) {
    for (int i = 0; i < rows; ++i)
      db.Run("INSERT INTO survey_rows (label) VALUES (?)",
             {com::Variant(std::string(100, static_cast<char>('a' + i % 26)))});
  }
  uintmax_t FolderSize() {
    uintmax_t size = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      size += entry.file_size();
    return size;
  }
  // What a reader that may not write finds: the integrity check's answer and the row count.
  std::string ReadOnly(int64_t* rows) {
    sqlite3* db = nullptr;
    std::string answer;
    sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (const char* sql : {"PRAGMA integrity_check", "SELECT COUNT(*) FROM survey_rows"}) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
      if (statement && sqlite3_step(statement) == SQLITE_ROW) {
        if (answer.empty())
          answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
          *rows = sqlite3_column_int64(statement, 0);
      } else if (answer.empty()) {
        answer = sqlite3_errmsg(db);
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
  }

  win::testing::ScopedTempDir dir_;
  const std::string path_ = dir_.File("survey.gpkg");
};

// Where the journal cannot be played back either (a copy-on-write disk stays full), the
// failure must say that the file waits for its recovery, which its next opening for writing
// then makes.
TEST_F(FullDiskTest, a_commit_that_fills_the_disk_leaves_the_file_as_it_was_or_says_so) {
  const uintmax_t before = FolderSize();
  for (bool copyOnWrite : {false, true})
    for (uintmax_t room : {uintmax_t{0}, uintmax_t{4096}, uintmax_t{16384}, uintmax_t{65536},
                           uintmax_t{200000}, uintmax_t{400000}}) {
      SCOPED_TRACE(std::to_string(room) + (copyOnWrite ? " copy-on-write" : ""));
      bool threw = false;
      bool saysRecovery = false;
      {
        SmallDisk disk(dir_.Path(), before + room, copyOnWrite);
        auto db = gdb::Database::Open(path_, false);
        try {
          gdb::InSavepoint(*db, "import", [&] { Insert(*db, kRowsImported); });
        } catch (const com::ComError& error) {
          threw = true;
          saysRecovery =
              error.Description().find("next time it is opened for writing") != std::string::npos;
        }
        EXPECT_FALSE(db->InTransaction());
      }
      ASSERT_TRUE(threw) << "the disk had room for the import";
      // What a reader that may not write finds is what the failure said.
      int64_t rows = -1;
      const bool whole = ReadOnly(&rows) == "ok" && rows == kRowsBefore;
      EXPECT_EQ(saysRecovery, !whole) << "what the failure says of the file is what it is";
      if (!whole) gdb::Database::Open(path_, false);  // the recovery the failure announced
      EXPECT_EQ(ReadOnly(&rows), "ok");
      EXPECT_EQ(rows, kRowsBefore);
      std::filesystem::remove(path_ + "-journal");  // a journal SQLite no longer needs
      EXPECT_EQ(FolderSize(), before);
    }
}

}  // namespace full_disk_test
