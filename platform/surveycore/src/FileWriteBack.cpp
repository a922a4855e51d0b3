#include "FileWriteBack.h"

#include <fcntl.h>
#include <unistd.h>

namespace surveycore {

void StartWriteBack(const std::string& path) {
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

}  // namespace surveycore
