/*
 * Carries font sizes and styles between OLE fonts, LOGFONTW and plain points. The functions that
 * take a font first ask it for IFont through OleFontOf and do nothing, or answer 0, when there is
 * none. Sizes enter a font as currency through PointsAsCurrency, and both creating and measuring a
 * font go through SetFontSize or GetFontSize, so the same scaling applies throughout.
 */
#include "symbology/pages/FontRoutines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "com/ComPtr.h"
#include "win/Screen.h"
#include "win/Text.h"

namespace symbology {
namespace {

// Empty for a null font or one without IFont; callers test the pointer, not a result code.
com::ComPtr<IFont> OleFontOf(IUnknown* font) {
  com::ComPtr<IFont> oleFont;
  if (font) com::QueryTo(font, &oleFont);
  return oleFont;
}

// Points as currency: ten-thousandths rounded half away from zero, computed in 32 bits as the
// font routines always did (a size beyond them stops at their ends).
CY PointsAsCurrency(double points) {
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  // 8.25 points become 82500. The 32-bit ends stop sizes at about 214748 points either way.
  const double tenThousandths = std::round(points * 10000);
  // NaN passes through std::clamp unchanged and its conversion to an integer is undefined, so it
  // is turned into 0 first.
  if (std::isnan(tenThousandths)) return CY{0};
  return CY{
      static_cast<int64_t>(static_cast<int32_t>(std::clamp(tenThousandths, kLowest, kHighest)))};
}

}  // namespace

void SetFontSize(IUnknown* font, double points) {
  const com::ComPtr<IFont> oleFont = OleFontOf(font);
  if (!oleFont) return;
  // The 1:1 ratio undoes any scaling set on the font earlier, so that the size put next counts as
  // plain points.
  oleFont->SetRatio(1, 1);
  oleFont->put_Size(PointsAsCurrency(points));
}

double GetFontSize(IUnknown* font) {
  const com::ComPtr<IFont> oleFont = OleFontOf(font);
  if (!oleFont) return 0;
  oleFont->SetRatio(1, 1);
  CY size{0};
  oleFont->get_Size(&size);
  return static_cast<double>(size.int64) * 0.0001;
}

// Writes only the charset, weight, style flags, height and face name; other members keep what the
// caller put there. Without IFont the whole structure stays as it was.
void FontToLogFont(IUnknown* font, win::LOGFONTW& logFont) {
  const com::ComPtr<IFont> oleFont = OleFontOf(font);
  if (!oleFont) return;
  int16_t charset = 0;
  int16_t weight = 0;
  BOOL italic = 0;
  BOOL underline = 0;
  BOOL strikethrough = 0;
  oleFont->get_Charset(&charset);
  oleFont->get_Weight(&weight);
  oleFont->get_Italic(&italic);
  oleFont->get_Underline(&underline);
  oleFont->get_Strikethrough(&strikethrough);
  logFont.lfCharSet = static_cast<win::BYTE>(charset);
  logFont.lfWeight = weight;
  logFont.lfItalic = static_cast<win::BYTE>(italic);
  logFont.lfUnderline = static_cast<win::BYTE>(underline);
  logFont.lfStrikeOut = static_cast<win::BYTE>(strikethrough);
  // Negative heights ask for a character height rather than a cell height. At 96 dpi, 12 points
  // give -16, and 10 points give -13.33, cut to -13.
  const auto height =
      static_cast<win::LONG>(std::trunc(win::ScreenDpi() * GetFontSize(font) * (-1.0 / 72)));
  // A height of 0 would mean the default size, so tiny fonts get -1.
  logFont.lfHeight = height == 0 ? -1 : height;

  com::Bstr name;
  oleFont->get_Name(&name);
  // The face name holds 31 characters; a longer one keeps its first 31.
  const std::u16string face = win::ToUtf16(name.str());
  // Clearing the array first leaves a terminator after any name and removes the rest of a longer
  // earlier one.
  std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), u'\0');
  std::copy_n(face.begin(), std::min<size_t>(face.size(), win::LF_FACESIZE - 1),
              logFont.lfFaceName);
}

// The size comes from `points`; lfHeight is not looked at. On success the caller owns the
// reference in *font.
HRESULT CreateFontFromLogFont(const win::LOGFONTW& logFont, double points, IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  // Must outlive the create call, because the description only points at its characters.
  const std::string face = win::ToUtf8(logFont.lfFaceName);
  FONTDESC description;
  description.lpstrName = face.c_str();
  description.cySize = PointsAsCurrency(points);
  description.sWeight = static_cast<int16_t>(logFont.lfWeight);
  description.sCharset = logFont.lfCharSet;
  description.fItalic = logFont.lfItalic;
  description.fUnderline = logFont.lfUnderline;
  description.fStrikethrough = logFont.lfStrikeOut;
  const HRESULT hr =
      OleCreateFontIndirect(&description, IFontDisp::kIid, reinterpret_cast<void**>(font));
  if (SUCCEEDED(hr)) SetFontSize(*font, points);
  return hr;
}

}  // namespace symbology
