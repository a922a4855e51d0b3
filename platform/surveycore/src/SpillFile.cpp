/*
 * Stores bytes in a temporary file that has no name, gathering small appends in memory first. The
 * file holds the offsets below written_ and buffer_ those from written_ on, so reads and
 * overwrites split at that border. Append gives the offset by which the bytes are later reached.
 * The scattered forms try one system call for several runs and finish through Read or Write.
 * Failures are thrown as std::system_error.
 */
#include "surveycore/SpillFile.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "com/FailureInjection.h"

namespace surveycore {
namespace {

constexpr size_t kGathered = 64 * 1024;
// Runs a scattered read or write takes in one call.
constexpr size_t kAtOnce = 16;

// Takes the reason from errno, so it must be called before anything else can change it.
[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(),
                          std::string("The temporary file could not be ") + what);
}

// A disk that gives nothing back, for tests.
void FailReadWhereInjected() {
  if (com::TakeFailure("SpillFile.Read")) {
    errno = EIO;
    Fail("read");
  }
}

int OpenNameless() {
  std::error_code ignored;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ignored);
  if (dir.empty()) dir = "/tmp";
#ifdef O_TMPFILE
  // O_EXCL keeps the file from being given a name later. Whatever the reason for a failure here,
  // the named way is tried next.
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  // Where the file system has no nameless files, a named one is unlinked at once.
  std::string pattern = (dir / "corvane-spill-XXXXXX").string();
  int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  // The folder is named: it comes from TMPDIR, which the user may set.
  if (named < 0) Fail(("made in " + dir.string()).c_str());
  ::unlink(pattern.c_str());
  // The unlinked file lives as long as its descriptor; closing it in the destructor gives the
  // space back.
  return named;
}

void WriteAll(int fd, const unsigned char* data, size_t size, uint64_t offset) {
  while (size > 0) {
    // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("written");
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
}

// Moves `count` runs of `size` bytes between the file from `offset` on and their own places: in
// one call of `move` (preadv or pwritev) where the file's first `inFile` bytes hold them all;
// what that left (a short or interrupted call) through `oneRun` (offset, place) each.
template <class Move, class OneRun>
void Scattered(int fd, uint64_t inFile, Move move, uint64_t offset, void* const* places,
               size_t count, size_t size, OneRun oneRun) {
  size_t done = 0;
  // Runs that reach into the buffer cannot go through the descriptor, so those go one by one.
  if (count > 1 && offset + uint64_t{count} * size <= inFile) {
    iovec runs[kAtOnce];
    const size_t asked = std::min(count, kAtOnce);
    for (size_t i = 0; i < asked; ++i) runs[i] = {places[i], size};
    const ssize_t n = move(fd, runs, static_cast<int>(asked), static_cast<off_t>(offset));
    // Only whole runs count: with runs of 4096 bytes, a call that moved 10000 gives 2, and the
    // third is moved again in full. A failed call leaves 0, and oneRun then meets and reports the
    // error.
    if (n > 0) done = static_cast<size_t>(n) / size;
  }
  for (size_t i = done; i < count; ++i) oneRun(offset + uint64_t{i} * size, places[i]);
}

}  // namespace

SpillFile::SpillFile() : fd_(OpenNameless()) {}

SpillFile::~SpillFile() {
  ::close(fd_);
}

uint64_t SpillFile::Append(const void* data, size_t size) {
  const uint64_t at = Size();
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Flushing first keeps the bytes in order, as a large block is written straight at written_.
  // With 60000 bytes buffered, 10000 more would pass 65536, so the 60000 go to the file and the
  // 10000 start the buffer anew.
  if (buffer_.size() + size > kGathered) Flush();
  if (size >= kGathered) {
    WriteAll(fd_, bytes, size, written_);
    written_ += size;
  } else {
    if (buffer_.capacity() < kGathered) buffer_.reserve(kGathered);
    buffer_.insert(buffer_.end(), bytes, bytes + size);
  }
  return at;
}

// Overwrites bytes already appended and never lengthens the file.
void SpillFile::Write(uint64_t offset, const void* data, size_t size) {
  if (offset + size > Size())
    throw std::system_error(EINVAL, std::generic_category(),
                            "A write past the temporary file's end");
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (offset < written_) {
    // With written_ at 100, 20 bytes for offset 90 put 10 into the file and 10 at the start of the
    // buffer.
    const size_t inFile = static_cast<size_t>(std::min<uint64_t>(size, written_ - offset));
    WriteAll(fd_, bytes, inFile, offset);
    bytes += inFile;
    size -= inFile;
    offset += inFile;
  }
  if (size > 0) std::memcpy(buffer_.data() + (offset - written_), bytes, size);
}

void SpillFile::Read(uint64_t offset, void* data, size_t size) const {
  FailReadWhereInjected();
  if (offset + size > Size())
    throw std::system_error(EINVAL, std::generic_category(),
                            "A read past the temporary file's end");
  auto* bytes = static_cast<unsigned char*>(data);
  while (size > 0 && offset < written_) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(size, written_ - offset));
    ssize_t n = ::pread(fd_, bytes, want, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before written_, which is a failure too.
    if (n <= 0) Fail("read");
    bytes += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  // If the loop ran, offset now equals written_, and the rest comes from the start of the buffer.
  if (size > 0) std::memcpy(bytes, buffer_.data() + (offset - written_), size);
}

void SpillFile::ReadScattered(uint64_t offset, void* const* places, size_t count,
                              size_t size) const {
  // Runs finished through Read ask for an injected failure again, each for itself.
  FailReadWhereInjected();
  Scattered(fd_, written_, ::preadv, offset, places, count, size,
            [&](uint64_t at, void* place) { Read(at, place, size); });
}

void SpillFile::WriteScattered(uint64_t offset, const void* const* places, size_t count,
                               size_t size) {
  // The cast is needed because iovec has no const form; pwritev only reads from the places.
  Scattered(fd_, written_, ::pwritev, offset, const_cast<void* const*>(places), count, size,
            [&](uint64_t at, const void* place) { Write(at, place, size); });
}

void SpillFile::Flush() {
  if (buffer_.empty()) return;
  WriteAll(fd_, buffer_.data(), buffer_.size(), written_);
  // Advanced only after the whole write: if WriteAll throws, the bytes are still in the buffer and
  // keep their offsets.
  written_ += buffer_.size();
  buffer_.clear();
}

}  // namespace surveycore
