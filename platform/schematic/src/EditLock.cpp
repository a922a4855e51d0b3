/*
 * Decides whether a write made at once may go ahead against a dataset's edit lock. Wrote
 * remembers, per connection and dataset, the holder record this process put in the database, and
 * WriteAtOnce compares the record now stored with it. A match means the lock is our own.
 */
#include "EditLock.h"

#include <map>
#include <mutex>

#include "DatasetTables.h"
#include "Member.h"

namespace schematic::edit_lock {

namespace {
// Guards the map returned by Written, which is shared by the whole process.
std::mutex mutex;
// The holder record written last, by dataset key (DatasetTables::Key).
std::map<std::string, std::string>& Written() {
  static std::map<std::string, std::string> written;
  return written;
}
}  // namespace

void Wrote(const gdb::Database& db, LONG dataset, const std::string& holder) {
  std::lock_guard<std::mutex> lock(mutex);
  if (holder.empty())
    Written().erase(DatasetTables::Key(db, dataset));
  else
    Written()[DatasetTables::Key(db, dataset)] = holder;
}

std::string HolderText(const std::string& holder) {
  const size_t tab = holder.find('\t');
  // A record without a tab is quoted whole; otherwise the tab parts the user from the computer.
  if (tab == std::string::npos) return "'" + holder + "'";
  return "'" + holder.substr(0, tab) + "' on computer '" + holder.substr(tab + 1) + "'";
}

void WriteAtOnce(gdb::Database& db, LONG dataset, const std::function<void()>& write) {
  DatasetTables::CheckWritable(db);
  InSavepoint(db, [&] {
    // Waits before reading the lock, so that the record read below is not one that a save under
    // way is about to change.
    DatasetTables::WaitForOtherSaves(db, dataset);
    auto select = db.Prepare("SELECT lock_holder, name FROM VX_DATASETS WHERE number = ?");
    select.Bind(1, com::Variant(static_cast<int32_t>(dataset)));
    if (select.Step() && !select.Text(0).empty()) {
      const std::string holder = select.Text(0);
      std::string mine;
      {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = Written().find(DatasetTables::Key(db, dataset));
        if (found != Written().end()) mine = found->second;
      }
      // With nothing noted for this connection `mine` is empty, so any stored holder refuses.
      if (holder != mine)
        Refuse(E_ACCESSDENIED, "The schematic dataset '" + select.Text(1) + "' is held by " +
                                   HolderText(holder) +
                                   ", who edits it: nothing was written. Open it again once "
                                   "the lock is given back.");
    }
    write();
  });
}

}  // namespace schematic::edit_lock
