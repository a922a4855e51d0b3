#include "survey/converters/FileText.h"

#include "win/CodePage.h"

namespace survey::converters {
namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::optional<std::string_view> FileTextAsUtf8(std::string_view text, bool utf8, win::UINT codePage,
                                               std::string& converted) {
  if (utf8) return text;
  if (IsAscii(text) && win::IsSupportedCodePage(codePage)) return text;
  std::optional<std::string> made = win::CodePageToUtf8(text, codePage);
  if (!made) return std::nullopt;
  converted = std::move(*made);
  return std::string_view(converted);
}

}  // namespace survey::converters
