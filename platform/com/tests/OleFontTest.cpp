/*
 * Tests the font object behind OleCreateFontIndirect: a FONTDESC goes in and its properties are
 * read back through IFont. Two helpers build the description and the font for the tests. The tests
 * check the rules that tie properties together, such as bold being derived from the weight, and
 * that a clone changes apart from its original. They also check that IFont and IFontDisp belong to
 * one object, and what bad arguments leave behind.
 */
#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "com/OleFont.h"

namespace {

constexpr int16_t kGreekCharset = 161;

// The size is a CY, which counts in ten-thousandths, so 102500 means 10.25 points. Fields not set
// here, such as the structure size and the style flags, keep the defaults of FONTDESC.
FONTDESC Description(const char* name, int64_t size, int16_t weight, int16_t charset) {
  FONTDESC description;
  description.lpstrName = name;
  description.cySize = CY{size};
  description.sWeight = weight;
  description.sCharset = charset;
  return description;
}

com::ComPtr<IFont> MakeFont(const FONTDESC& description) {
  com::ComPtr<IFont> font;
  EXPECT_EQ(OleCreateFontIndirect(&description, IFont::kIid, font.ReleaseAndGetVoidAddress()),
            S_OK);
  return font;
}

TEST(OleFontTest, font_reads_back_its_description_also_after_set_ratio) {
  FONTDESC description = Description("Arial", 102500, 700, kGreekCharset);
  description.fUnderline = 1;
  com::ComPtr<IFont> font = MakeFont(description);
  ASSERT_TRUE(font);

  CY size{0};
  // A ratio of 1 to 1 must leave the size as it was given.
  ASSERT_EQ(font->SetRatio(1, 1), S_OK);
  ASSERT_EQ(font->get_Size(&size), S_OK);
  EXPECT_EQ(size.int64, 102500);
  int16_t weight = 0, charset = 0;
  ASSERT_EQ(font->get_Weight(&weight), S_OK);
  ASSERT_EQ(font->get_Charset(&charset), S_OK);
  EXPECT_EQ(weight, 700);
  EXPECT_EQ(charset, kGreekCharset);
  com::Bstr name;
  ASSERT_EQ(font->get_Name(&name), S_OK);
  EXPECT_EQ(name, "Arial");
  // Each flag starts at a value other than the expected one, so a getter that writes nothing
  // cannot pass.
  BOOL bold = 0, italic = 9, underline = 0, strikethrough = 9;
  ASSERT_EQ(font->get_Bold(&bold), S_OK);
  ASSERT_EQ(font->get_Italic(&italic), S_OK);
  ASSERT_EQ(font->get_Underline(&underline), S_OK);
  ASSERT_EQ(font->get_Strikethrough(&strikethrough), S_OK);
  // The description never asked for bold; the flag follows from the weight of 700.
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(italic, 0);
  EXPECT_EQ(underline, 1);
  EXPECT_EQ(strikethrough, 0);
}

TEST(OleFontTest, the_same_object_answers_ifontdisp) {
  com::ComPtr<IFont> font = MakeFont(Description("Arial", 100000, 400, 0));
  com::ComPtr<IFontDisp> disp;
  ASSERT_EQ(font->QueryInterface(IFontDisp::kIid, disp.ReleaseAndGetVoidAddress()), S_OK);
  com::ComPtr<IFont> back;
  ASSERT_EQ(disp->QueryInterface(IFont::kIid, back.ReleaseAndGetVoidAddress()), S_OK);
  // COM identity: an object has to answer IUnknown with the same pointer whichever of its
  // interfaces is asked, so equal pointers here mean one object.
  com::ComPtr<IUnknown> a, b;
  ASSERT_EQ(font->QueryInterface(IUnknown::kIid, a.ReleaseAndGetVoidAddress()), S_OK);
  ASSERT_EQ(disp->QueryInterface(IUnknown::kIid, b.ReleaseAndGetVoidAddress()), S_OK);
  EXPECT_EQ(a.Get(), b.Get());

  com::ComPtr<IFontDisp> made;
  FONTDESC description = Description("Arial", 100000, 400, 0);
  EXPECT_EQ(OleCreateFontIndirect(&description, IFontDisp::kIid, made.ReleaseAndGetVoidAddress()),
            S_OK);
  EXPECT_TRUE(made);
}

TEST(OleFontTest, a_copy_changes_apart_from_the_original) {
  com::ComPtr<IFont> font = MakeFont(Description("Arial", 102500, 700, kGreekCharset));
  com::ComPtr<IFont> copy;
  ASSERT_EQ(font->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), font.Get());
  // S_OK means equal and S_FALSE means different. Both are success codes, so a test for success
  // alone cannot tell them apart.
  EXPECT_EQ(font->IsEqual(copy.Get()), S_OK);

  // These three calls change the copy; the checks after them read the original, which must keep
  // its values.
  ASSERT_EQ(copy->put_Size(CY{120000}), S_OK);
  ASSERT_EQ(copy->put_Name("Courier New"), S_OK);
  ASSERT_EQ(copy->put_Italic(1), S_OK);
  EXPECT_EQ(font->IsEqual(copy.Get()), S_FALSE);
  CY size{0};
  ASSERT_EQ(font->get_Size(&size), S_OK);
  EXPECT_EQ(size.int64, 102500);
  com::Bstr name;
  ASSERT_EQ(font->get_Name(&name), S_OK);
  EXPECT_EQ(name, "Arial");
  BOOL italic = 1;
  ASSERT_EQ(font->get_Italic(&italic), S_OK);
  EXPECT_EQ(italic, 0);
}

TEST(OleFontTest, bold_is_the_weight_seen_as_a_flag) {
  com::ComPtr<IFont> font = MakeFont(Description("Arial", 100000, 400, 0));
  struct Case {
    int16_t weight;
    BOOL bold;
  };
  // The flag turns on between 599 and 600, so both sides of that border are tried.
  for (const Case& c : {Case{400, 0}, Case{599, 0}, Case{600, 1}, Case{900, 1}}) {
    ASSERT_EQ(font->put_Weight(c.weight), S_OK);
    BOOL bold = -1;
    ASSERT_EQ(font->get_Bold(&bold), S_OK);
    EXPECT_EQ(bold, c.bold) << c.weight;
  }
  int16_t weight = 0;
  // Setting the flag overwrites the weight: the 900 left by the loop becomes 700, and clearing the
  // flag gives 400 and not the earlier weight.
  ASSERT_EQ(font->put_Bold(5), S_OK);
  ASSERT_EQ(font->get_Weight(&weight), S_OK);
  EXPECT_EQ(weight, 700);
  ASSERT_EQ(font->put_Bold(0), S_OK);
  ASSERT_EQ(font->get_Weight(&weight), S_OK);
  EXPECT_EQ(weight, 400);
  // Flags read 0 or 1 whatever non-zero value was put.
  BOOL strikethrough = 0;
  ASSERT_EQ(font->put_Strikethrough(-1), S_OK);
  ASSERT_EQ(font->get_Strikethrough(&strikethrough), S_OK);
  EXPECT_EQ(strikethrough, 1);
}

TEST(OleFontTest, bad_arguments_fail_and_change_nothing) {
  FONTDESC description = Description("Arial", 100000, 400, 0);
  // Points at something real, so finding null after the failed call proves that the call cleared
  // it.
  void* out = &description;
  // The structure carries its own size, and a size that does not match is refused.
  description.cbSizeofstruct = 40;
  EXPECT_EQ(OleCreateFontIndirect(&description, IFont::kIid, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(OleCreateFontIndirect(nullptr, IFont::kIid, &out), E_POINTER);

  com::ComPtr<IFont> font = MakeFont(Description("Arial", 100000, 400, 0));
  // Zero is refused on either side of the ratio.
  EXPECT_EQ(font->SetRatio(0, 1), E_FAIL);
  EXPECT_EQ(font->SetRatio(1, 0), E_FAIL);
  // A Bstr without text is no valid name; the font must keep "Arial".
  EXPECT_EQ(font->put_Name(com::Bstr()), E_INVALIDARG);
  com::Bstr name;
  ASSERT_EQ(font->get_Name(&name), S_OK);
  EXPECT_EQ(name, "Arial");
  EXPECT_EQ(font->get_Size(nullptr), E_POINTER);
  EXPECT_EQ(font->IsEqual(nullptr), E_POINTER);
}

}  // namespace
