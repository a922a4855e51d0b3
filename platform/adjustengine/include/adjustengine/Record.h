// Record: a fixed-size, packed, little-endian byte record as the adjustment engine exchanges
// with its caller. Fields stand at byte offsets without alignment (doubles at odd offsets), so
// every access copies bytes; text fields are UTF-16 with a terminating zero unit inside the
// field. A record is zero-filled when constructed.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "win/Text.h"

namespace adjustengine {

// A scalar field (int16_t, int32_t, uint32_t, float or double) at a byte offset.
template <typename T>
struct Field {
  std::size_t offset;
};

// `count` scalars one after the other from a byte offset.
template <typename T>
struct ArrayField {
  std::size_t offset;
  std::size_t count;
  constexpr Field<T> operator[](std::size_t index) const {
    return Field<T>{offset + index * sizeof(T)};
  }
};

// UTF-16 text of at most `units` - 1 code units and a terminating zero unit.
struct TextField {
  std::size_t offset;
  std::size_t units;
};

template <std::size_t Size>
class Record {
 public:
  static constexpr std::size_t kSize = Size;

  template <typename T>
  T Get(Field<T> field) const {
    static_assert(std::is_arithmetic_v<T>);
    std::array<unsigned char, sizeof(T)> raw;
    std::memcpy(raw.data(), bytes_.data() + field.offset, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
    return std::bit_cast<T>(raw);
  }

  template <typename T>
  void Set(Field<T> field, std::type_identity_t<T> value) {
    static_assert(std::is_arithmetic_v<T>);
    auto raw = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
    std::memcpy(bytes_.data() + field.offset, raw.data(), sizeof(T));
  }

  // The text up to the first zero unit (or the field's end), as UTF-8.
  std::string Get(TextField field) const {
    std::u16string units;
    for (std::size_t i = 0; i < field.units; ++i) {
      char16_t unit = Get(Field<uint16_t>{field.offset + 2 * i});
      if (unit == 0) break;
      units.push_back(unit);
    }
    return win::ToUtf8(units);
  }

  // Writes UTF-8 text, cut to the field without splitting a surrogate pair; the rest of the
  // field is zeroed.
  void Set(TextField field, std::string_view text) {
    std::u16string units = win::ToUtf16(text);
    std::size_t count = std::min(units.size(), field.units - 1);
    if (count > 0 && count < units.size() && units[count - 1] >= 0xD800 &&
        units[count - 1] <= 0xDBFF) {
      --count;
    }
    for (std::size_t i = 0; i < field.units; ++i) {
      Set(Field<uint16_t>{field.offset + 2 * i}, i < count ? uint16_t(units[i]) : uint16_t(0));
    }
  }

  void Clear() { bytes_.fill(0); }
  void ClearBytes(std::size_t offset, std::size_t count) {
    std::memset(bytes_.data() + offset, 0, count);
  }
  const unsigned char* Bytes() const { return bytes_.data(); }
  unsigned char* Bytes() { return bytes_.data(); }

  bool operator==(const Record&) const = default;

 private:
  std::array<unsigned char, Size> bytes_{};
};

}  // namespace adjustengine
