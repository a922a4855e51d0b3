#include "PackedTexts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace surveycore {
namespace {

// A length below kLongText takes a byte; a longer one that byte and four more.
constexpr unsigned char kLongText = 0xff;
constexpr size_t kLongestLength = 1 + sizeof(uint32_t);

}  // namespace

uint32_t PackedTexts::Add(std::string_view text) {
  if (text.size() > UINT32_MAX)
    throw std::system_error(EOVERFLOW, std::generic_category(), "A point name is too long");
  const size_t size = kLongestLength + text.size();
  if (size > kBlock - used_) {
    // A text longer than a block has one of its own.
    if (blocks_.size() > UINT32_MAX >> kBlockBits)
      throw std::system_error(EOVERFLOW, std::generic_category(), "Too many point names");
    // Not zeroed: only the bytes of the texts added are read.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(std::max<size_t>(size, kBlock)));
    used_ = 0;
  }
  const auto at = static_cast<uint32_t>((blocks_.size() - 1) << kBlockBits | used_);
  char* to = blocks_.back().get() + used_;
  if (text.size() < kLongText) {
    *to++ = static_cast<char>(text.size());
  } else {
    *to++ = static_cast<char>(kLongText);
    const auto length = static_cast<uint32_t>(text.size());
    std::memcpy(to, &length, sizeof length);
    to += sizeof length;
  }
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  used_ = static_cast<uint32_t>(
      std::min(to + text.size() - blocks_.back().get(), static_cast<std::ptrdiff_t>(kBlock)));
  return at;
}

std::string_view PackedTexts::At(uint32_t at) const {
  const char* text = blocks_[at >> kBlockBits].get() + (at & (kBlock - 1));
  const auto head = static_cast<unsigned char>(*text++);
  if (head < kLongText) return {text, head};
  uint32_t length = 0;
  std::memcpy(&length, text, sizeof length);
  return {text + sizeof length, length};
}

}  // namespace surveycore
