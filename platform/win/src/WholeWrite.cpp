/*
 * Keeps calling write with what remains of the text until all of it is taken or an error other
 * than EINTR ends it.
 */
#include "WholeWrite.h"

#include <unistd.h>

#include <cerrno>

namespace win {

int WriteWhole(int fd, std::string_view text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) return errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace win
