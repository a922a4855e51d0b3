// The font routines: sizes as currency, logical fonts at the screen's resolution and back.
#include <gtest/gtest.h>

#include <string>

#include "com/ComPtr.h"
#include "symbology/pages/FontRoutines.h"
#include "win/Text.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace font_routines_test {

// Checks the routines that move a font's size and description between OLE font objects and Windows
// logical fonts. A size goes in as points and is held as currency, an integer count of
// ten-thousandths, so the tests read the raw integer through CurrencyOf to see the rounding that
// GetFontSize would hide. The height tests put a screen resolution into the scoped services before
// converting, because the conversion depends on it. The last test carries one font to a logical
// font and back again.
com::ComPtr<IFont> NewFont(const char* name = "Arial") {
  FONTDESC description;
  description.lpstrName = name;
  com::ComPtr<IFont> font;
  EXPECT_EQ(OleCreateFontIndirect(&description, IFont::kIid, font.ReleaseAndGetVoidAddress()),
            S_OK);
  return font;
}

int64_t CurrencyOf(IFont* font) {
  CY size{0};
  font->get_Size(&size);
  return size.int64;
}

TEST(FontRoutinesTest, sizes_go_in_as_rounded_ten_thousandths_and_come_back_as_points) {
  // 10.00006 points is 100000.6 ten-thousandths, so 100001 shows rounding where truncation would
  // give 100000. The negative case shows that the rounding is symmetric about zero.
  const struct {
    double points;
    int64_t currency;
  } cases[] = {{10.25, 102500}, {10.00006, 100001}, {-10.00006, -100001}, {0, 0}};
  for (const auto& c : cases) {
    const auto font = NewFont();
    SetFontSize(font.Get(), c.points);
    EXPECT_EQ(CurrencyOf(font.Get()), c.currency) << c.points;
  }
  const auto font = NewFont();
  font->put_Size(CY{102500});
  EXPECT_DOUBLE_EQ(GetFontSize(font.Get()), 10.25);
}

TEST(FontRoutinesTest, the_logical_height_follows_the_screen_and_is_never_zero) {
  win::testing::ScopedServices services;
  // The height is minus points times dpi over 72: 12 at 96 gives -16 and 12 at 120 gives -20. 0.1
  // point works out at 0.13 pixel and must still give -1, since Windows takes a height of 0 as a
  // request for its default height.
  const struct {
    int dpi;
    double points;
    win::LONG height;
  } cases[] = {{96, 0.1, -1}, {96, 12, -16}, {120, 12, -20}, {96, 10.5, -14}};
  for (const auto& c : cases) {
    services->screen.dpi = c.dpi;
    const auto font = NewFont();
    SetFontSize(font.Get(), c.points);
    win::LOGFONTW logFont;
    FontToLogFont(font.Get(), logFont);
    EXPECT_EQ(logFont.lfHeight, c.height) << c.points << " at " << c.dpi;
  }
}

TEST(FontRoutinesTest, a_logical_font_keeps_the_style_and_the_first_31_characters_of_the_name) {
  // A face name has room for 32 characters including the terminator, so 40 are cut to 31.
  const std::string longName(40, 'F');
  const auto font = NewFont(longName.c_str());
  font->put_Weight(700);
  font->put_Charset(2);
  font->put_Italic(1);
  font->put_Strikethrough(1);
  win::LOGFONTW logFont;
  FontToLogFont(font.Get(), logFont);
  EXPECT_EQ(win::ToUtf8(logFont.lfFaceName), std::string(31, 'F'));
  EXPECT_EQ(logFont.lfWeight, 700);
  EXPECT_EQ(logFont.lfCharSet, 2);
  EXPECT_EQ(logFont.lfItalic, 1);
  EXPECT_EQ(logFont.lfUnderline, 0);
  EXPECT_EQ(logFont.lfStrikeOut, 1);

  com::ComPtr<IFontDisp> made;
  // The size is passed separately, and 95000 below shows that it comes from this 9.5 and not from
  // the logical height.
  ASSERT_EQ(CreateFontFromLogFont(logFont, 9.5, made.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IFont> back;
  ASSERT_EQ(com::QueryTo(made.Get(), &back), S_OK);
  com::Bstr name;
  back->get_Name(&name);
  EXPECT_EQ(name.str(), std::string(31, 'F'));
  EXPECT_EQ(CurrencyOf(back.Get()), 95000);
  int16_t weight = 0;
  back->get_Weight(&weight);
  EXPECT_EQ(weight, 700);
  BOOL italic = 0;
  back->get_Italic(&italic);
  EXPECT_EQ(italic, 1);
}

}  // namespace font_routines_test
}  // namespace symbology
