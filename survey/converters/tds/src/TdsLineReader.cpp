#include "TdsLineReader.h"

#include <cstring>

#include "survey/converters/WordScan.h"

namespace survey::tds {
namespace {

// Large enough that a compacted buffer always has room for a line of the longest length.
constexpr size_t kBufferSize = 64 * 1024;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool IsTextOfFormat(std::string_view line) {
  if (line.size() > TdsLineReader::kMaxLineLength) return false;
  // A CR here is one not before LF.
  auto allowed = [](unsigned char c) { return c >= 32 || c == '\t'; };
  // A word without a byte below 32 is text.
  size_t i = 0;
  for (; i + converters::kWordSize <= line.size(); i += converters::kWordSize) {
    if (!converters::HasByteBelow(converters::LoadWord(line.data() + i), 32)) continue;
    for (size_t j = i; j < i + converters::kWordSize; ++j)
      if (!allowed(line[j])) return false;
  }
  for (; i < line.size(); ++i)
    if (!allowed(line[i])) return false;
  return true;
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

bool TdsLineReader::TakeByteOrderMark() {
  atStart_ = false;
  while (end_ - begin_ < 3 && Fill()) {
  }
  const std::string_view head(buffer_.data() + begin_, end_ - begin_);
  if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF")) return false;
  if (StartsWith(head, "\xEF\xBB\xBF")) {
    utf8_ = true;
    begin_ += 3;
    consumed_ += 3;
  }
  return true;
}

TdsLineReader::Result TdsLineReader::Next(std::string_view* line) {
  if (atStart_ && !TakeByteOrderMark()) return Result::Corrupt;
  for (;;) {
    const char* first = buffer_.data() + begin_;
    const size_t available = end_ - begin_;
    if (const void* lf = std::memchr(first, '\n', available)) {
      size_t length = static_cast<const char*>(lf) - first;
      const size_t taken = length + 1;
      // Instruments end lines with CR CR CR LF: a run of CRs before LF is part of the end.
      while (length > 0 && first[length - 1] == '\r') --length;
      *line = std::string_view(first, length);
      begin_ += taken;
      consumed_ += taken;
      return IsTextOfFormat(*line) ? Result::Line : Result::Corrupt;
    }
    // No line end yet: a line already too long needs no more reading; CRs behind the longest
    // line may still be its end.
    if (available > kMaxLineLength &&
        (available == buffer_.size() ||
         std::string_view(first + kMaxLineLength, available - kMaxLineLength)
                 .find_first_not_of('\r') != std::string_view::npos))
      return Result::Corrupt;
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
