// GUID as a value type, with the registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <optional>
#include <string>  // std::hash
#include <string_view>

#include "com/Types.h"

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  std::array<uint8_t, 8> Data4{};

  // Every query for an interface compares identifiers: as two words, not field by field. Most
  // compares miss, and the system's identifiers differ in their first word: the second is read
  // only when that matches.
  constexpr bool operator==(const GUID& other) const {
    const auto a = std::bit_cast<std::array<uint64_t, 2>>(*this);
    const auto b = std::bit_cast<std::array<uint64_t, 2>>(other);
    if (a[0] != b[0]) return false;
    return a[1] == b[1];
  }
  constexpr auto operator<=>(const GUID&) const = default;
};
using IID = GUID;
using CLSID = GUID;
using CATID = GUID;
using REFIID = const GUID&;
using REFCLSID = const GUID&;
using REFGUID = const GUID&;
using REFCATID = const GUID&;

inline constexpr GUID GUID_NULL{};

namespace com {

namespace detail {
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses the braced form; braces required. Returns false on any malformed text.
constexpr bool ParseGuid(std::string_view text, GUID& out) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  constexpr int dashes[] = {9, 14, 19, 24};
  for (int d : dashes)
    if (text[d] != '-') return false;
  uint8_t bytes[16] = {};
  int n = 0;
  for (size_t i = 1; i < 37; ++i) {
    if (text[i] == '-') {
      bool expected = false;
      for (int d : dashes) expected = expected || static_cast<int>(i) == d;
      if (!expected) return false;
      continue;
    }
    int hi = HexDigit(text[i]);
    int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0 || text[i + 1] == '-') return false;
    bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
    ++i;
  }
  if (n != 16) return false;
  out.Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
              bytes[3];
  out.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  out.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) out.Data4[i] = bytes[8 + i];
  return true;
}
}  // namespace detail

// A GUID from a literal in registry form; a malformed literal does not compile.
consteval GUID GuidLiteral(const char* text) {
  std::string_view view(text);
  GUID g;
  if (!detail::ParseGuid(view, g)) throw "malformed GUID literal";
  return g;
}

// The registry text form of an identifier at compile time (upper case, with braces), for callers
// that keep and compare identifiers as text; so an identifier is written once, as a GUID.
struct GuidText {
  char text[39] = {};
};

constexpr GuidText GuidTextOf(const GUID& g) {
  constexpr char kHex[] = "0123456789ABCDEF";
  uint8_t bytes[16] = {static_cast<uint8_t>(g.Data1 >> 24), static_cast<uint8_t>(g.Data1 >> 16),
                       static_cast<uint8_t>(g.Data1 >> 8),  static_cast<uint8_t>(g.Data1),
                       static_cast<uint8_t>(g.Data2 >> 8),  static_cast<uint8_t>(g.Data2),
                       static_cast<uint8_t>(g.Data3 >> 8),  static_cast<uint8_t>(g.Data3)};
  for (int i = 0; i < 8; ++i) bytes[8 + i] = g.Data4[i];
  GuidText out;
  int n = 0;
  out.text[n++] = '{';
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.text[n++] = '-';
    out.text[n++] = kHex[bytes[i] >> 4];
    out.text[n++] = kHex[bytes[i] & 15];
  }
  out.text[n++] = '}';
  return out;
}

// kGuidText<kClsidX>.text: the text of a named identifier, made once at compile time.
template <const GUID& kGuid>
inline constexpr GuidText kGuidText = GuidTextOf(kGuid);

// Parses registry text without regard to case; nullopt when malformed.
std::optional<GUID> ParseGuid(std::string_view text);

// Registry text, upper case, with braces (38 characters).
std::string GuidToString(const GUID& g);

}  // namespace com

template <>
struct std::hash<GUID> {
  size_t operator()(const GUID& g) const noexcept {
    uint64_t a = (uint64_t(g.Data1) << 32) | (uint64_t(g.Data2) << 16) | g.Data3;
    uint64_t b = 0;
    for (uint8_t v : g.Data4) b = (b << 8) | v;
    return std::hash<uint64_t>()(a ^ (b * 0x9E3779B97F4A7C15ull));
  }
};
