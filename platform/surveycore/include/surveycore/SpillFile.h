// SpillFile: bytes set aside in a temporary file rather than in memory, for what waits by the
// million (a book's values, an import's rows) while only a window of it is at work. The file
// has no name: it is gone with the object, or with the process, whatever ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace surveycore {

class SpillFile {
 public:
  // Throws std::system_error when no temporary file can be made.
  SpillFile();
  ~SpillFile();
  SpillFile(const SpillFile&) = delete;
  SpillFile& operator=(const SpillFile&) = delete;

  // Adds the bytes at the end; answers where they begin. Appends are gathered in a small
  // buffer, so that many small ones cost one write.
  uint64_t Append(const void* data, size_t size);
  // Writes over bytes already in the file (or appended and still gathered).
  void Write(uint64_t offset, const void* data, size_t size);
  // Reads bytes of the file, appended or written before. Throws std::system_error when the
  // range is not in the file or cannot be read.
  void Read(uint64_t offset, void* data, size_t size) const;
  // Reads `count` runs of `size` bytes from `offset` on, one after another, each into its own
  // place: in one call where the file holds them all.
  void ReadScattered(uint64_t offset, void* const* places, size_t count, size_t size) const;
  // Writes `count` runs of `size` bytes, each from its own place, over the file from `offset` on,
  // one after another: in one call where the file holds them all.
  void WriteScattered(uint64_t offset, const void* const* places, size_t count, size_t size);
  // How many bytes the file holds, those gathered included.
  uint64_t Size() const { return written_ + buffer_.size(); }

 private:
  void Flush();

  int fd_ = -1;
  uint64_t written_ = 0;  // bytes in the file itself; the buffer follows them
  std::vector<unsigned char> buffer_;
};

}  // namespace surveycore
