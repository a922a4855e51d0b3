#include "surveycore/FileWriteBack.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace surveycore {

// The pages belong to the file, not to a descriptor, so the one SQLite holds serves; without
// the lock it holds, another program would write into the file under the import.
void StartWriteBack(const struct stat& file) {
#ifdef SYNC_FILE_RANGE_WRITE
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return;
  while (const dirent* entry = ::readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    struct stat held {};
    if (end == entry->d_name || *end != '\0' || fd == ::dirfd(fds) ||
        ::fstat(static_cast<int>(fd), &held) != 0 || !S_ISREG(held.st_mode) ||
        held.st_dev != file.st_dev || held.st_ino != file.st_ino)
      continue;
    ::sync_file_range(static_cast<int>(fd), 0, 0, SYNC_FILE_RANGE_WRITE);
    break;
  }
  ::closedir(fds);
#else
  (void)file;
#endif
}

FileWriteBack::FileWriteBack(const std::string& path) : worker_([this] { Serve(); }) {
  known_ = ::stat(path.c_str(), &file_) == 0;
}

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
    if (known_) StartWriteBack(file_);
    lock.lock();
  }
}

}  // namespace surveycore
