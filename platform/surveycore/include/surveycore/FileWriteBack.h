// Starting a file's write-back ahead of its sync.
#pragma once

#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace surveycore {

// Asks the kernel to start writing the changed pages of `file` (its device and inode) through a
// descriptor the process holds on it. It opens none of its own: closing one would drop every lock
// the process holds on the file, a database's among them.
void StartWriteBack(const struct stat& file);

// Asks the kernel to start writing a file's changed pages to disk while a large write goes on,
// so that the sync of its commit waits for little. The request is made on a thread of its own:
// the kernel may hold the caller while it queues the pages, and the write need not wait for
// that. A hint only: where it cannot be given nothing happens.
class FileWriteBack {
 public:
  explicit FileWriteBack(const std::string& path);
  ~FileWriteBack();
  FileWriteBack(const FileWriteBack&) = delete;
  FileWriteBack& operator=(const FileWriteBack&) = delete;

  // Returns at once; a request made while one is being served is served once after it.
  void Start();

 private:
  void Serve();

  struct stat file_ {};  // which file: its device and inode
  bool known_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace surveycore
