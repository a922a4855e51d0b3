// TdsLineReader: the lines of a TDS raw file, read in one pass through one reused buffer.
//
// A line is handed out as a view without its end (LF after any run of CRs; the last line may
// have none) and is valid until the next call. A line that is not text of the format is corrupt:
// more than kMaxLineLength characters before its end, a CR not before LF or a byte below 32 other
// than a tab. A UTF-8 byte-order mark at the start is skipped and tells that the file's texts are
// UTF-8; a file that starts with a UTF-16 byte-order mark is read whole and turned into UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace survey::tds {

class TdsLineReader {
 public:
  // The longest line the format allows, its end not counted.
  static constexpr size_t kMaxLineLength = 498;

  enum class Result { Line, End, Corrupt };

  // Reads from `file`, which stays the caller's.
  explicit TdsLineReader(std::FILE* file);

  // The next physical line into `line`.
  Result Next(std::string_view* line);

  // Bytes of the file taken up to the end of the last line handed out.
  uint64_t BytesConsumed() const {
    return textBytes_ ? consumed_ * sourceBytes_ / textBytes_ : consumed_;
  }
  // The bytes read behind the last line handed out, valid until the next call: what comes next,
  // as far as it was read, for a caller that looks ahead.
  std::string_view Ahead() const { return {buffer_.data() + begin_, end_ - begin_}; }
  // Whether the file began with a UTF-8 byte-order mark.
  bool IsUtf8() const { return utf8_; }

 private:
  // Moves what is left to the front and reads more behind it; false at the end of the file.
  bool Fill();
  // Checks the start of the file for byte-order marks.
  void TakeByteOrderMark();
  // Reads the rest of a UTF-16 file and puts it into the buffer as UTF-8.
  void TakeUtf16(bool littleEndian);

  std::FILE* file_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  uint64_t consumed_ = 0;
  // A UTF-16 file's bytes and those of its text as UTF-8 (0: read as it is).
  uint64_t sourceBytes_ = 0, textBytes_ = 0;
  bool atStart_ = true, eof_ = false, utf8_ = false;
};

// Whether `line` (without its end) holds only characters the format allows.
bool IsTextOfFormat(std::string_view line);

}  // namespace survey::tds
