// Text: UTF-8 code points and simple case mapping.
#include "win/Text.h"

#include <stdexcept>

namespace win {
namespace {

// When `valid` is false, `cp` holds the raw byte and `length` is 1, so a loop that steps by
// `length` still moves on over malformed text.
struct Decoded {
  char32_t cp;
  size_t length;
  bool valid;
};

// One code point at `pos`; an invalid or truncated sequence yields its first byte alone.
Decoded DecodeAt(std::string_view s, size_t pos) {
  // `pos` must lie inside `s`; nothing here checks it, and the loops that call this test it first.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return {b0, 1, true};
  size_t len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return {b0, 1, false};
  }
  // A sequence cut off by the end falls apart into single bytes: for a final E2 82, E2 comes back
  // alone and 82 is then read as a stray byte.
  if (pos + len > s.size()) return {b0, 1, false};
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return {b0, 1, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0,
  // below 0x80, and is refused as overlong; surrogates and values above U+10FFFF are refused too.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {b0, 1, false};
  return {cp, len, true};
}

// Writes `cp` in the shortest UTF-8 form, unchecked, so callers must pass no surrogate and nothing
// above U+10FFFF. U+20AC takes the three-byte branch and becomes E2 82 AC.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Latin Extended-A pairs its letters upper/lower, with the parity changing at U+0139 and again
// at U+014A; U+0130, U+0131, U+0138, U+0149 and U+017F have no simple partner.
bool LatinExtAUpperIsEven(char32_t cp) {
  // Capitals are odd from U+0139 to U+0148 and again from U+0179 to U+017E: U+0179 is the capital
  // of U+017A.
  return cp < 0x139 || (cp >= 0x14A && cp < 0x179);
}
bool LatinExtAHasPair(char32_t cp) {
  // U+0178 is left out because its partner, U+00FF, lies outside the block; UpperOf and LowerOf
  // map that pair themselves.
  return cp >= 0x100 && cp <= 0x17E && cp != 0x130 && cp != 0x131 && cp != 0x138 && cp != 0x149 &&
         cp != 0x178;
}

// Maps one code point to exactly one, so a letter whose capital would take two, such as U+00DF,
// stays as it is. Letters outside the ranges below also come back unchanged.
char32_t UpperOf(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 0x20 : cp;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  if (cp == 0xFF) return 0x178;
  if (LatinExtAHasPair(cp)) {
    // U+0101 is odd where capitals are even, so it is a small letter and gives U+0100; U+013A is
    // even where capitals are odd and gives U+0139.
    const bool isUpper = ((cp % 2) == 0) == LatinExtAUpperIsEven(cp);
    return isUpper ? cp : cp - 1;
  }
  // Final sigma, U+03C2, shares the capital U+03A3 with U+03C3; subtracting 0x20 would give
  // U+03A2, which is no letter.
  if (cp >= 0x3B1 && cp <= 0x3C9) return cp == 0x3C2 ? 0x3A3 : cp - 0x20;
  if (cp == 0x3AC) return 0x386;
  // The accented Greek vowels do not keep the 0x20 distance, hence the offsets of their own:
  // U+03AD less 0x25 is U+0388, U+03CD less 0x3F is U+038E.
  if (cp >= 0x3AD && cp <= 0x3AF) return cp - 0x25;
  if (cp == 0x3CC) return 0x38C;
  if (cp == 0x3CD || cp == 0x3CE) return cp - 0x3F;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
  return cp;
}

// The inverse of UpperOf except for final sigma: U+03A3 gives U+03C3, so lowering a raised U+03C2
// does not bring it back.
char32_t LowerOf(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 0x20 : cp;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  if (cp == 0x178) return 0xFF;
  if (LatinExtAHasPair(cp)) {
    const bool isUpper = ((cp % 2) == 0) == LatinExtAUpperIsEven(cp);
    return isUpper ? cp + 1 : cp;
  }
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 0x20;
  if (cp == 0x386) return 0x3AC;
  if (cp >= 0x388 && cp <= 0x38A) return cp + 0x25;
  if (cp == 0x38C) return 0x3CC;
  if (cp == 0x38E || cp == 0x38F) return cp + 0x3F;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  return cp;
}

// Applies `map` to each valid code point and copies invalid bytes through unchanged, so malformed
// text keeps its bytes. The step is the length read, not the length written.
template <class Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    if (d.valid) {
      Append(out, map(d.cp));
    } else {
      out += text[pos];
    }
    pos += d.length;
  }
  return out;
}

}  // namespace

// Each byte of an invalid sequence counts as one, matching the steps of ByteOffsetOfCodePoint;
// Right and InStr depend on the two agreeing.
size_t CodePointCount(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += DecodeAt(text, pos).length) ++count;
  return count;
}

// An index past the end gives text.size(), which substr accepts, so Left and Mid need no range
// check of their own.
size_t ByteOffsetOfCodePoint(std::string_view text, size_t index) {
  size_t pos = 0;
  for (size_t i = 0; i < index && pos < text.size(); ++i) pos += DecodeAt(text, pos).length;
  return pos;
}

std::string Left(std::string_view text, size_t count) {
  return std::string(text.substr(0, ByteOffsetOfCodePoint(text, count)));
}

// For the four bytes of "aéz" and a count of 2, the total is 3, code point 1 starts at byte 1, and
// "éz" is returned.
std::string Right(std::string_view text, size_t count) {
  const size_t total = CodePointCount(text);
  if (count >= total) return std::string(text);
  return std::string(text.substr(ByteOffsetOfCodePoint(text, total - count)));
}

std::string Mid(std::string_view text, size_t start, size_t count) {
  // Positions are counted from 1; a 0 would wrap round in `start - 1` to the largest size_t.
  if (start == 0) throw std::out_of_range("Mid: start must be 1 or more");
  const size_t from = ByteOffsetOfCodePoint(text, start - 1);
  const std::string_view rest = text.substr(from);
  if (count == std::string::npos) return std::string(rest);
  return std::string(rest.substr(0, ByteOffsetOfCodePoint(rest, count)));
}

size_t InStr(size_t start, std::string_view text, std::string_view needle) {
  if (start == 0) throw std::out_of_range("InStr: start must be 1 or more");
  // A start just past the last code point is still allowed, so an empty needle is found there;
  // anything beyond gives 0, the answer for not found.
  if (start > CodePointCount(text) + 1) return 0;
  const size_t from = ByteOffsetOfCodePoint(text, start - 1);
  const size_t found = text.find(needle, from);
  if (found == std::string_view::npos) return 0;
  // The search runs on bytes and its result is turned back into a position: "z" in "éz" is found
  // at byte 2, after one code point, and gives 2.
  return CodePointCount(text.substr(0, found)) + 1;
}

std::string ToUpper(std::string_view text) {
  return MapCase(text, UpperOf);
}
std::string ToLower(std::string_view text) {
  return MapCase(text, LowerOf);
}

namespace {
// Invalid bytes sort by their byte value, as if each were a code point of its own.
char32_t FoldedOf(const Decoded& d) {
  return d.valid ? UpperOf(d.cp) : d.cp;
}
}  // namespace

// Two keys compare in the same order as CompareNoCase gives for their texts, since both fold with
// FoldedOf; a change to one must be made to the other.
std::u32string CaseFoldedKey(std::string_view text) {
  std::u32string key;
  key.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    key += FoldedOf(d);
    pos += d.length;
  }
  return key;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const Decoded da = DecodeAt(a, i);
    const Decoded db = DecodeAt(b, j);
    const char32_t ca = FoldedOf(da);
    const char32_t cb = FoldedOf(db);
    if (ca != cb) return ca < cb ? -1 : 1;
    i += da.length;
    j += db.length;
  }
  // With one text used up and no difference found, the longer one sorts after its own prefix.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// Valid printable text and tabs pass through; control characters and invalid bytes are written out
// byte by byte, so a newline becomes \x0A and U+0085 becomes \xC2\x85.
std::string EscapedText(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    const bool control = (d.cp < 0x20 && d.cp != '\t') || (d.cp >= 0x7F && d.cp < 0xA0);
    const size_t length = d.valid ? d.length : 1;
    if (d.valid && !control) {
      out.append(text.substr(pos, length));
    } else {
      for (size_t i = pos; i < pos + length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
      }
    }
    pos += length;
  }
  return out;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    // Each invalid byte gives a replacement character of its own, not one for the whole broken
    // sequence.
    const char32_t cp = d.valid ? d.cp : 0xFFFD;
    if (cp >= 0x10000) {
      // U+1D11E less 0x10000 is 0xD11E: its upper bits, 0x34, give D834 and its low ten bits,
      // 0x11E, give DD1E.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    pos += d.length;
  }
  return out;
}

// A surrogate without its partner becomes U+FFFD, which keeps surrogates away from Append.
std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // The low half is used up here; otherwise the next turn would take it for a lone surrogate.
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    Append(out, cp);
  }
  return out;
}

}  // namespace win
