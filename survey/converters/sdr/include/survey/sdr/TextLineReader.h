// TextLineReader: reads a single-byte text file line by line through a fixed block buffer.
//
// A line is handed out as its bytes (one per column) followed by a NUL. It ends at the first CR
// or LF; the ending takes every LF that follows directly, also across blocks, so CR LF, LF and
// CR end lines alike and a blank line shows only between CR endings. A last line without an
// ending is handed out before the end of the file. Copies share the open file: the first Close
// of any of them closes it, and the file is closed when the last copy goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/HResult.h"

namespace survey::sdr {

// The end of the file, as ReadLine answers it.
inline constexpr HRESULT kEndOfFile = E_FAIL;

class TextLineReader {
 public:
  // Large enough that a book is read in few calls to the system.
  static constexpr size_t kBlockSize = 64 * 1024;

  // Mode 1 opens for writing, 2 for reading and writing, any other for reading. E_FAIL when the
  // file cannot be opened.
  HRESULT Open(const std::string& fileName, int mode);
  // The next line without its ending into `buffer` (NUL-terminated), its length into `length`
  // when one is given. E_POINTER for a null buffer; kEndOfFile at the end of the file;
  // HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER) for a line of `capacity` bytes or more; the
  // system's error as an HRESULT when a read fails.
  HRESULT ReadLine(char* buffer, size_t capacity, size_t* length = nullptr);
  // E_FAIL when no file is open or a copy closed it already.
  HRESULT Close();
  // The file's birth time, where the file system keeps one, else its last modification, as a
  // UTC OLE date; 0.0 when the file's information cannot be read.
  double GetCreationTime() const;
  // The file's size in bytes; 0 when no file is open or its size cannot be read.
  uint64_t Size() const;
  // Bytes of the file taken up to the end of the last line handed out, its ending included.
  uint64_t BytesConsumed() const { return loaded_ - (filled_ - position_); }

 private:
  struct OpenFile;
  // S_OK with new bytes in the block, kEndOfFile, or the read's failure.
  HRESULT LoadBlock();
  // Takes the LFs that directly follow a line ending.
  void SkipLineFeeds();

  std::shared_ptr<OpenFile> file_;
  std::vector<char> block_;  // kBlockSize bytes once a file is open
  size_t filled_ = 0;
  size_t position_ = 0;
  uint64_t loaded_ = 0;  // bytes read from the file into the block so far
};

}  // namespace survey::sdr
