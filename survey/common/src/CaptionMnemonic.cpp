/*
 * Finds a caption's mnemonic from its first run of ampersands, as one UTF-16 unit in upper case
 * where that exists.
 */
#include "survey/common/CaptionMnemonic.h"

#include <string>

#include "win/Text.h"

namespace survey {

uint16_t GetMnemonicChar(const com::Bstr& caption) {
  if (caption.IsNull()) return 0;
  const std::u16string text = win::ToUtf16(caption.str());
  const size_t first = text.find(u'&');
  if (first == std::u16string::npos) return 0;
  size_t after = first;
  while (after < text.size() && text[after] == u'&') ++after;
  // A pair is a literal ampersand, so an odd run marks a letter: "&File" gives F, "A&&B" gives 0.
  if (after == text.size() || (after - first) % 2 == 0) return 0;
  const char16_t candidate = text[after];
  // Half of a surrogate pair has no case of its own.
  if (candidate >= 0xD800 && candidate <= 0xDFFF) return candidate;
  const std::u16string upper =
      win::ToUtf16(win::ToUpper(win::ToUtf8(std::u16string(1, candidate))));
  return upper.size() == 1 ? upper[0] : candidate;
}

}  // namespace survey
