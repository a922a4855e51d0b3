/*
 * Reads a file in blocks and hands it out line by line, without the line endings, into a buffer of
 * the caller. Open comes first; ReadLine then takes bytes from the block and calls LoadBlock
 * whenever position_ has reached filled_. Copies of a reader share one descriptor through file_,
 * so Close on one closes it for all, and the last copy to go closes what is still open.
 */
#include "survey/sdr/TextLineReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "survey/converters/WordScan.h"
#include "win/Clock.h"
#include "win/ErrorCodes.h"
#include "win/FileToOpen.h"

namespace survey::sdr {

struct TextLineReader::OpenFile {
  int descriptor = -1;
  ~OpenFile() {
    if (descriptor >= 0) ::close(descriptor);
  }
};

HRESULT TextLineReader::Open(const std::string& fileName, int mode) {
  const int access = mode == 1 ? O_WRONLY : mode == 2 ? O_RDWR : O_RDONLY;
  // A book read is opened as every file a person names: a FIFO or a device is refused at once.
  const int descriptor = access == O_RDONLY ? win::FileToRead(fileName).Release()
                                            : ::open(fileName.c_str(), access | O_CLOEXEC);
  if (descriptor < 0) return E_FAIL;
  file_ = std::make_shared<OpenFile>();
  file_->descriptor = descriptor;
  block_.resize(kBlockSize);
  filled_ = position_ = 0;
  loaded_ = 0;
  return S_OK;
}

// Called only when the block is used up, since it overwrites it. At the end or on an error
// position_ and filled_ stay equal, so a later call reads again.
HRESULT TextLineReader::LoadBlock() {
  if (!file_ || file_->descriptor < 0) return E_FAIL;
  ssize_t read = -1;
  do {
    read = ::read(file_->descriptor, block_.data(), block_.size());
  } while (read < 0 && errno == EINTR);
  if (read < 0) return HRESULT_FROM_WIN32(static_cast<uint32_t>(win::Win32ErrorFromErrno(errno)));
  if (read == 0) return kEndOfFile;
  filled_ = static_cast<size_t>(read);
  position_ = 0;
  loaded_ += filled_;
  return S_OK;
}

// Takes the LF of a CR LF pair even when a block ends between them, and any further LFs:
// "a\r\n\n\nb" gives "a" and "b". A failed load is left for the next ReadLine to meet.
void TextLineReader::SkipLineFeeds() {
  for (;;) {
    if (position_ == filled_ && LoadBlock() != S_OK) return;
    if (block_[position_] != '\n') return;
    ++position_;
  }
}

HRESULT TextLineReader::ReadLine(char* buffer, size_t capacity, size_t* length) {
  if (!buffer) return E_POINTER;
  const HRESULT tooLong = HRESULT_FROM_WIN32(static_cast<uint32_t>(win::ERROR_INSUFFICIENT_BUFFER));
  if (capacity == 0) return tooLong;  // not even the NUL fits
  size_t taken = 0;
  for (;;) {
    if (position_ == filled_) {
      const HRESULT hr = LoadBlock();
      if (hr == kEndOfFile && taken > 0) break;  // a last line without an ending
      if (hr != S_OK) return hr;
    }
    // The run of the line in the block, up to its ending or the block's end.
    const char* first = block_.data() + position_;
    const char* const stop = block_.data() + filled_;
    // A tab also stops the word loop; the byte loop then walks on to the ending.
    const char* last = first;
    // A word without a byte below 14 holds no CR or LF.
    while (stop - last >= static_cast<ptrdiff_t>(converters::kWordSize) &&
           !converters::HasByteBelow(converters::LoadWord(last), 14))
      last += converters::kWordSize;
    while (last != stop && *last != '\r' && *last != '\n') ++last;
    const auto run = static_cast<size_t>(last - first);
    // The NUL needs a place too. With a capacity of 5 and "abcdef", "abcd" is copied and the next
    // read starts at "f"; neither NUL nor length is written.
    if (taken + run >= capacity) {
      // What fits is taken, and the character that does not.
      std::memcpy(buffer + taken, first, capacity - 1 - taken);
      position_ += capacity - taken;
      return tooLong;
    }
    std::memcpy(buffer + taken, first, run);
    taken += run;
    position_ += run;
    if (last != stop) {
      ++position_;
      SkipLineFeeds();
      break;
    }
  }
  buffer[taken] = '\0';
  if (length) *length = taken;
  return S_OK;
}

HRESULT TextLineReader::Close() {
  if (!file_ || file_->descriptor < 0) return E_FAIL;
  // The descriptor is forgotten before it is closed, so neither a second Close nor the destructor
  // can close a number that has since been given to another file.
  const int descriptor = std::exchange(file_->descriptor, -1);
  return ::close(descriptor) == 0 ? S_OK : E_FAIL;
}

uint64_t TextLineReader::Size() const {
  struct stat information {};
  if (!file_ || file_->descriptor < 0 || ::fstat(file_->descriptor, &information) != 0) return 0;
  return static_cast<uint64_t>(information.st_size);
}

double TextLineReader::GetCreationTime() const {
  if (!file_ || file_->descriptor < 0) return 0.0;
  struct statx information {};
  if (::statx(file_->descriptor, "", AT_EMPTY_PATH, STATX_BTIME | STATX_MTIME, &information) != 0)
    return 0.0;
  // Some file systems record no birth time; the mask tells whether it was filled in, and the
  // modification time stands in otherwise.
  const struct statx_timestamp& time =
      (information.stx_mask & STATX_BTIME) ? information.stx_btime : information.stx_mtime;
  const int64_t milliseconds = time.tv_sec * 1000 + time.tv_nsec / 1'000'000;
  return win::SystemTimeToOleDate(win::UtcFromUnixMilliseconds(milliseconds)).value_or(0.0);
}

}  // namespace survey::sdr
