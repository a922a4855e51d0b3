// GeodatabaseFileHold: an import's hold on its geodatabase file, so that a failing import
// removes only a file it made and no other import writes into.
//
// A missing file is made exclusively, so of two imports into one new path exactly one makes it;
// the maker holds the file alone until its schema is written (Share), and every import then holds
// it shared for its whole run. A file the import made goes on failure only while no other
// import holds it. The hold (a flock) is apart from SQLite's own locks.
#pragma once

#include <string>

namespace hosts {

class GeodatabaseFileHold {
 public:
  // Makes the file when missing, else holds the existing one (waiting while its maker writes
  // its schema). Throws std::system_error when the file can be neither made nor opened, and
  // at once for a link that leads nowhere or a name that is no regular file (a FIFO).
  explicit GeodatabaseFileHold(std::string path);
  // Closes the hold: only once nothing in the process has the file open through SQLite, as
  // closing a descriptor of the file drops the process's locks on it.
  ~GeodatabaseFileHold();
  GeodatabaseFileHold(const GeodatabaseFileHold&) = delete;
  GeodatabaseFileHold& operator=(const GeodatabaseFileHold&) = delete;

  // Whether this import made the file.
  bool Made() const { return made_; }
  // Lets other imports into the file made here, its schema written.
  void Share();
  // Removes the file made here unless another import holds it; whether it was removed.
  bool RemoveMade();

 private:
  std::string path_;
  int fd_ = -1;
  bool made_ = false;
};

}  // namespace hosts
