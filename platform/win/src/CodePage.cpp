// CodePage: Windows-1252 and ISO 8859-1 against UTF-8.
#include "win/CodePage.h"

#include "win/Text.h"

namespace win {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the page equals ISO 8859-1.
constexpr char16_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ToUnicode(unsigned char byte, UINT codePage) {
  if (codePage == CP_WINDOWS_1252 && byte >= 0x80 && byte < 0xA0) return kHigh1252[byte - 0x80];
  return byte;
}

// The byte for a UTF-16 unit, or -1 when the code page lacks it.
int FromUnicode(char16_t unit, UINT codePage) {
  // In Windows-1252, U+0080 to U+009F stand for themselves only at the five unassigned bytes.
  if (codePage == CP_WINDOWS_1252 && (unit > 0xFF || (unit >= 0x80 && unit < 0xA0))) {
    for (int i = 0; i < 32; ++i)
      if (kHigh1252[i] == unit) return 0x80 + i;
    return -1;
  }
  return unit <= 0xFF ? unit : -1;
}

}  // namespace

bool IsSupportedCodePage(UINT codePage) {
  return codePage == CP_WINDOWS_1252 || codePage == CP_ISO_8859_1 || codePage == CP_UTF8;
}

std::optional<std::string> CodePageToUtf8(std::string_view bytes, UINT codePage) {
  if (!IsSupportedCodePage(codePage)) return std::nullopt;
  if (codePage == CP_UTF8) return std::string(bytes);
  // Below 0x80 every supported page is ASCII, which is its own UTF-8: names and numbers mostly.
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(bytes);
  std::u16string units;
  units.reserve(bytes.size());
  for (const char c : bytes) units += ToUnicode(static_cast<unsigned char>(c), codePage);
  return ToUtf8(units);
}

std::optional<std::string> Utf8ToCodePage(std::string_view text, UINT codePage, char replacement) {
  if (!IsSupportedCodePage(codePage)) return std::nullopt;
  if (codePage == CP_UTF8) return std::string(text);
  std::string out;
  const std::u16string units = ToUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) {
    const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const int byte = pair ? -1 : FromUnicode(units[i], codePage);
    out += byte < 0 ? replacement : static_cast<char>(byte);
    if (pair) ++i;  // one replacement for the whole character
  }
  return out;
}

}  // namespace win
