#include "TdsLineReader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "survey/converters/WordScan.h"
#include "win/Text.h"

namespace survey::tds {
namespace {

// Large enough that a compacted buffer always has room for a line of the longest length.
constexpr size_t kBufferSize = 64 * 1024;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// A tab or any byte from 32 on: a CR here is one not before LF.
bool IsTextByte(char c) {
  return static_cast<unsigned char>(c) >= 32 || c == '\t';
}

// The first byte of `text` from `from` on that is not text, or its size. A word without a byte
// below 32 is text.
size_t FirstNonText(std::string_view text, size_t from) {
  while (from + converters::kWordSize <= text.size()) {
    const uint64_t word = converters::LoadWord(text.data() + from);
    if (!converters::HasByteBelow(word, 32)) {
      from += converters::kWordSize;
      continue;
    }
    from += converters::FirstByteBelow(word, 32);
    if (text[from] != '\t') return from;
    ++from;
  }
  while (from < text.size() && IsTextByte(text[from])) ++from;
  return from;
}

}  // namespace

bool IsTextOfFormat(std::string_view line) {
  return line.size() <= TdsLineReader::kMaxLineLength && FirstNonText(line, 0) == line.size();
}

TdsLineReader::TdsLineReader(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

bool TdsLineReader::Fill() {
  if (eof_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += read;
  if (read == 0) eof_ = true;
  return read > 0;
}

void TdsLineReader::TakeByteOrderMark() {
  atStart_ = false;
  while (end_ - begin_ < 3 && Fill()) {
  }
  const std::string_view head(buffer_.data() + begin_, end_ - begin_);
  const bool littleEndian = StartsWith(head, "\xFF\xFE");
  if (littleEndian || StartsWith(head, "\xFE\xFF")) {
    TakeUtf16(littleEndian);
    return;
  }
  if (StartsWith(head, "\xEF\xBB\xBF")) {
    utf8_ = true;
    begin_ += 3;
    consumed_ += 3;
  }
}

void TdsLineReader::TakeUtf16(bool littleEndian) {
  std::string bytes(buffer_.data() + begin_ + 2, end_ - begin_ - 2);
  for (size_t read = 0; (read = std::fread(buffer_.data(), 1, buffer_.size(), file_)) > 0;)
    bytes.append(buffer_.data(), read);
  eof_ = true;
  // An odd last byte is no unit and goes.
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    const unsigned first = static_cast<unsigned char>(bytes[2 * i]);
    const unsigned second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(littleEndian ? first | second << 8 : first << 8 | second);
  }
  sourceBytes_ = bytes.size() + 2;
  const std::string text = win::ToUtf8(units);
  buffer_.assign(text.begin(), text.end());
  begin_ = 0;
  end_ = buffer_.size();
  textBytes_ = std::max<uint64_t>(end_, 1);
  utf8_ = true;
}

TdsLineReader::Result TdsLineReader::Next(std::string_view* line) {
  if (atStart_) TakeByteOrderMark();
  // One walk finds the line's end and checks its text: the line ends at the first byte that is
  // not text when that is LF, or a run of CRs before LF (instruments end lines with CR CR CR LF).
  size_t length = 0;  // the bytes of the line known to be text
  for (;;) {
    const std::string_view available(buffer_.data() + begin_, end_ - begin_);
    length = FirstNonText(available, length);
    // A line already too long needs no more reading; CRs behind the longest line may still be
    // its end.
    if (length > kMaxLineLength) return Result::Corrupt;
    if (length < available.size()) {
      size_t stop = length;
      while (stop < available.size() && available[stop] == '\r') ++stop;
      if (stop < available.size()) {
        if (available[stop] != '\n') return Result::Corrupt;
        *line = available.substr(0, length);
        begin_ += stop + 1;
        consumed_ += stop + 1;
        return Result::Line;
      }
      // CRs up to the end of what was read: whether LF follows them is still to be read.
    }
    if (!Fill()) {
      if (end_ == begin_) return Result::End;
      // The last line, without an end.
      *line = std::string_view(buffer_.data() + begin_, end_ - begin_);
      consumed_ += end_ - begin_;
      begin_ = end_;
      return IsTextOfFormat(*line) ? Result::Line : Result::Corrupt;
    }
  }
}

}  // namespace survey::tds
