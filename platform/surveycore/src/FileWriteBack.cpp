#include "FileWriteBack.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace surveycore {
namespace {

void WriteBackNow(const std::string& path) {
#ifdef SYNC_FILE_RANGE_WRITE
  // The pages belong to the file, not to a descriptor: one of our own reaches SQLite's.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
#else
  (void)path;
#endif
}

}  // namespace

FileWriteBack::FileWriteBack(std::string path)
    : path_(std::move(path)), worker_([this] { Serve(); }) {}

FileWriteBack::~FileWriteBack() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void FileWriteBack::Start() {
  {
    std::lock_guard lock(mutex_);
    asked_ = true;
  }
  wake_.notify_one();
}

void FileWriteBack::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return asked_ || stopping_; });
    if (stopping_) return;
    asked_ = false;
    lock.unlock();
    WriteBackNow(path_);
    lock.lock();
  }
}

}  // namespace surveycore
