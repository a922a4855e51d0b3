/*
 * Checks how Resource turns numbers into texts, fonts and pictures. Texts are looked up by number
 * and may have placeholders filled in; LoadResStrings applies the same lookup to a whole form,
 * overwriting captions, tooltips and items that hold a number. SetProperFonts instead goes by the
 * code page of the thread locale and keeps that code page in the object, so tests that change the
 * locale must either use a new Resource or ask for a fresh read.
 */
#include "foundation/Resource.h"

#include "foundation/CursorPicture.h"
#include "win/Text.h"

#include <gtest/gtest.h>

#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/MDIForm.h"
#include "ui/SSTab.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/Toolbar.h"
#include "ui/TreeView.h"
#include "win/testing/ScopedServices.h"

namespace designer {
namespace {

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(com::MakeObject(&resource_), S_OK);
    // Texts of the shapes the real table has, under numbers it does not use.
    win::RegisterStringTable(kStringTableModule,
                             {{90001, "one|two"}, {90002, "one||two"}, {90003, "#1 and #2"}});
  }

  // S_OK is expected even for a number without a text, since the result is then a message naming
  // the number and not a failure.
  std::string Get(LONG id) {
    com::Bstr text;
    EXPECT_EQ(resource_->GetResString(id, &text), S_OK);
    return text.str();
  }

  // `pairs` is a flat list: placeholder, value, placeholder, value.
  std::string Resolve(LONG id, std::vector<com::Variant> pairs) {
    com::Bstr text;
    EXPECT_EQ(resource_->ResolveResString(id, pairs, &text), S_OK);
    return text.str();
  }

  win::testing::ScopedServices services_;
  com::ComPtr<Resource> resource_;
};

// Each bar becomes one line break, so two bars in a row leave an empty line between the parts.
TEST_F(ResourceTest, texts_by_number) {
  struct Case {
    LONG id;
    const char* text;
  } cases[] = {
      {13054, "Unable to start #1"},
      {42, "! Missing string resource ID: 42"},
      {90001, "one\r\ntwo"},
      {90002, "one\r\n\r\ntwo"},
      {13053,
       "#1\r\n\r\nError opening '#2'\r\n\r\nCommand line argument should be in the form: #3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Get(c.id), c.text) << c.id;
}

// Each pair works on the result of the one before: "#1 and #2" becomes "#2 and #2" and then "b and
// b". Numbers are turned into text first. The message for a missing number is returned as it is,
// so its "!" is not replaced.
TEST_F(ResourceTest, placeholders_apply_pair_after_pair) {
  using V = com::Variant;
  struct Case {
    LONG id;
    std::vector<V> pairs;
    const char* text;
  } cases[] = {
      {13054, {V("#1"), V("Corvane Plexis Designer")}, "Unable to start Corvane Plexis Designer"},
      {13054, {V("#5"), V("x")}, "Unable to start #1"},
      // A value holding a later placeholder is replaced again by the later pair.
      {90003, {V("#1"), V("#2"), V("#2"), V("b")}, "b and b"},
      // Values keep their bars; an unpaired last argument is ignored.
      {90003, {V("#1"), V("a|b"), V("#2")}, "a|b and #2"},
      {90003, {V("#1"), V(int32_t{7}), V("#2"), V(2.5)}, "7 and 2.5"},
      {42, {V("!"), V("?")}, "! Missing string resource ID: 42"},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.id, c.pairs), c.text) << c.text;
}

// The error object belongs to the thread, and any COM call may replace it. Looking up a text while
// handling an error must therefore leave it in place, including the lookup of number 42, which has
// no text. GetErrorInfo takes the object away, so it is read once, at the end.
TEST_F(ResourceTest, the_callers_pending_error_survives) {
  com::ComError(E_FAIL, "the caller's failure", "Caller.Op").Report();
  Get(42);
  Resolve(13054, {com::Variant("#1"), com::Variant("x")});
  com::ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr description;
  info->GetDescription(&description);
  EXPECT_EQ(description, "the caller's failure");
}

// A single ampersand goes and a double one becomes single. Outer blanks are trimmed before the
// three dots are cut, so "Wait ..." keeps the blank that stood in front of them. Two dots are no
// ellipsis and stay.
TEST_F(ResourceTest, special_characters_are_removed) {
  struct Case {
    const char* text;
    bool acceptElipsis;
    const char* result;
  } cases[] = {
      {" &Open... ", false, "Open"}, {" &Open... ", true, "Open..."},
      {"R&&D", false, "R&D"},        {"Save && E&xit", false, "Save & Exit"},
      {"Wait ...", false, "Wait "},  {"..", false, ".."},
  };
  for (const Case& c : cases) {
    com::Bstr result;
    resource_->RemoveSpecialCharacters(com::Bstr(c.text),
                                       c.acceptElipsis ? VARIANT_TRUE : VARIANT_FALSE, &result);
    EXPECT_EQ(result, c.result) << c.text;
  }
}

// The three labels cover the possible outcomes: a number with a text, a caption that is no number,
// and a number without a text.
class TestForm : public ui::Form {
 public:
  TestForm() : ui::Form("frmTest") {}
  ui::Label label{*this, "lblNumber", "11599"};
  ui::Label word{*this, "lblWord", "Cancel"};
  ui::Label missing{*this, "lblMissing", "42"};
  ui::TextBox text{*this, "txtName"};
  ui::ListBox list{*this, "lstItems"};
};

TEST_F(ResourceTest, window_texts_are_replaced_by_their_numbers) {
  // Both passes expect the same texts except for the number without one, which turns into the
  // message only when `identify` is set and otherwise stays as "42". The form is built anew each
  // time because loading overwrites the numbers.
  for (bool identify : {false, true}) {
    TestForm form;
    form.SetCaption("11600");
    form.text.SetText("11061");
    form.text.SetToolTipText("2014");
    form.label.SetToolTipText("1012");
    form.list.AddItem("11594");
    // Stands between two numbers to show that an item that is no number is skipped without ending
    // the loop.
    form.list.AddItem("word");
    form.list.AddItem("11595");
    resource_->LoadResStrings(&form, identify ? VARIANT_TRUE : VARIANT_FALSE);
    EXPECT_EQ(form.Caption(), "Cancel");
    EXPECT_EQ(form.label.Caption(), "OK");
    EXPECT_EQ(form.label.ToolTipText(), "Open");  // "&Open..." without its markers
    EXPECT_EQ(form.word.Caption(), "Cancel");
    EXPECT_EQ(form.missing.Caption(), identify ? "! Missing string resource ID: 42" : "42");
    EXPECT_EQ(form.text.Text(), "Name");
    EXPECT_EQ(form.text.ToolTipText(), "Verify On Save");
    EXPECT_EQ(form.list.List(0), "No");
    EXPECT_EQ(form.list.List(1), "word");
    EXPECT_EQ(form.list.List(2), "Yes");
  }
}

class CommonControlsForm : public ui::Form {
 public:
  CommonControlsForm() : ui::Form("frmCommon") {}
  ui::ListView view{*this, "lvwItems"};
  ui::TreeView tree{*this, "tvwItems"};
  ui::Toolbar toolbar{*this, "tbrFile"};
  ui::TabStrip tabs{*this, "tabPages"};
  ui::SSTab pages{*this, "sstPages", 3};
};

// These controls keep texts in items of their own, so replacing a caption is not enough: list
// items, tree nodes, buttons and tabs each have to be walked.
TEST_F(ResourceTest, common_controls_have_their_items_replaced) {
  for (bool identify : {false, true}) {
    CommonControlsForm form;
    ui::ListItem& item = form.view.Items().Add(0, "", "11594");
    item.SetToolTipText("1012");
    form.tree.Nodes().Add(nullptr, ui::tvwLast, "", "2020");
    form.tree.Nodes().Add(nullptr, ui::tvwLast, "", "42");
    ui::ToolbarButton& button = form.toolbar.AddButton("1012", "", "11424");
    // The second entry has no text and stays "42" in both passes, unlike the node and the tab page
    // with that number.
    button.ButtonMenus() = {"11595", "42"};
    for (const char* caption : {"11399", "11398", "11006"}) form.tabs.TabList().Add(0, "", caption);
    for (int16_t i = 0; i < 3; ++i) form.pages.SetTabCaption(i, i == 1 ? "42" : "11008");
    resource_->LoadResStrings(&form, identify ? VARIANT_TRUE : VARIANT_FALSE);

    const std::string missing = identify ? "! Missing string resource ID: 42" : "42";
    EXPECT_EQ(item.Text(), "No");
    EXPECT_EQ(item.ToolTipText(), "Open");
    EXPECT_EQ(form.tree.Nodes().Item(1).Text(), "Diagram Types");
    EXPECT_EQ(form.tree.Nodes().Item(2).Text(), missing);
    EXPECT_EQ(button.Caption(), "Close");
    EXPECT_EQ(button.ToolTipText(), "Open");
    // Button menus are always loaded directly.
    EXPECT_EQ(button.ButtonMenus(), (std::vector<std::string>{"Yes", "42"}));
    // Tab lists and tree nodes count from 1, while the captions of the tabbed pages below count
    // from 0.
    EXPECT_EQ(form.tabs.TabList().Item(1).Caption(), "Definition");
    EXPECT_EQ(form.tabs.TabList().Item(3).Caption(), "All");
    EXPECT_EQ(form.pages.TabCaption(0), "General");
    EXPECT_EQ(form.pages.TabCaption(1), missing);
    EXPECT_EQ(form.pages.TabCaption(2), "General");
  }
}

TEST_F(ResourceTest, fonts_follow_the_code_page_of_the_locale) {
  // Written as escapes so that the name does not depend on the encoding of the source file.
  const std::string gothic = "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
  // Locales 1033 and 2057 keep their font untouched. For the others the face is replaced, by an
  // empty name for 1031 and 1049. Size 8 grows to 9 for 1041 and 2052, but 10 stays 10.
  struct Case {
    win::LCID locale;
    bool force;
    double sizeBefore;
    double sizeAfter;
    int16_t charset;
    std::string face;
  } cases[] = {
      {1033, false, 8, 8, 0, "MS Sans Serif"},  // English: unchanged
      {2057, false, 8, 8, 0, "MS Sans Serif"},
      {1041, false, 8, 9, 128, gothic},
      {1041, false, 10, 10, 128, gothic},
      {1031, false, 8, 8, 0, ""},
      {1049, false, 8, 8, 204, ""},
      {2052, false, 8, 9, 134, "\u5B8B\u4F53"},
  };
  for (const Case& c : cases) {
    services_->threadLocale = c.locale;
    // A new object for each case, because the code page is kept after its first use and the second
    // locale would otherwise get the fonts of the first.
    com::ComPtr<Resource> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    TestForm form;
    ui::StdFont font;
    font.size = c.sizeBefore;
    form.label.SetFont(font);
    resource->SetProperFonts(&form, c.force ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_FALSE);
    EXPECT_EQ(form.label.Font().size, c.sizeAfter) << c.locale;
    EXPECT_EQ(form.label.Font().charset, c.charset) << c.locale;
    EXPECT_EQ(form.label.Font().name, c.face) << c.locale;
    // The form's own font has to change along with those of its controls.
    EXPECT_EQ(form.Font().charset, c.charset) << c.locale;
  }
}

TEST_F(ResourceTest, forced_fonts_skip_the_locale_test_and_the_code_page_is_cached) {
  services_->threadLocale = 1041;
  TestForm form;
  resource_->SetProperFonts(&form, VARIANT_TRUE, VARIANT_FALSE);
  EXPECT_EQ(form.label.Font().charset, 128);
  // The cached code page stays until a call asks to read it again.
  services_->threadLocale = 1049;
  resource_->SetProperFonts(&form, VARIANT_TRUE, VARIANT_FALSE);
  EXPECT_EQ(form.label.Font().charset, 128);
  resource_->SetProperFonts(&form, VARIANT_TRUE, VARIANT_TRUE);
  EXPECT_EQ(form.label.Font().charset, 204);
}

// The parent window's own font changes to charset 128, but the label on it keeps 0.
TEST_F(ResourceTest, the_multiple_document_parent_is_not_descended_into) {
  services_->threadLocale = 1041;
  ui::MDIForm parent("frmMain");
  ui::Label label(parent, "lblStatus");
  resource_->SetProperFonts(&parent, VARIANT_FALSE, VARIANT_FALSE);
  EXPECT_EQ(parent.Font().charset, 128);
  EXPECT_EQ(label.Font().charset, 0);
}

// One object gives three different answers here, so GetCodePage follows the current locale and
// does not return the code page kept for the fonts.
TEST_F(ResourceTest, code_page_of_the_thread_locale) {
  for (auto [locale, codePage] : {std::pair{1033u, 1252}, {1041u, 932}, {1049u, 1251}}) {
    services_->threadLocale = locale;
    LONG value = 0;
    resource_->GetCodePage(&value);
    EXPECT_EQ(value, codePage) << locale;
  }
}

TEST_F(ResourceTest, cursors_of_the_cursor_tools_ignoring_case) {
  for (const char* name : {"SELECTELEMENTS", "zoomin", "VertexRemove"}) {
    com::ComPtr<IUnknown> picture;
    ASSERT_EQ(resource_->GetResPicture(com::Variant(name), 2, picture.ReleaseAndGetAddressOf()),
              S_OK)
        << name;
    // The picture arrives as a plain IUnknown, so it must be asked for the cursor interface. The
    // name comes back in capitals however it was requested.
    auto cursor = picture.As<ICursorPicture>();
    ASSERT_TRUE(cursor) << name;
    com::Bstr text;
    cursor->Name(&text);
    EXPECT_EQ(text.str(), win::ToUpper(name));
  }
}

TEST_F(ResourceTest, missing_pictures_and_data_fail) {
  com::ComPtr<IUnknown> picture;
  // The first name exists, as the test above shows with kind 2, but not under kind 0. The second
  // has the right kind but no such cursor. Both must fail.
  for (auto [name, kind] : {std::pair{"SELECTELEMENTS", int16_t{0}}, {"CROSSHAIR", int16_t{2}}}) {
    EXPECT_TRUE(FAILED(
        resource_->GetResPicture(com::Variant(name), kind, picture.ReleaseAndGetAddressOf())))
        << name;
  }
  com::Variant data;
  EXPECT_TRUE(
      FAILED(resource_->GetResData(com::Variant(int32_t{101}), com::Variant("CUSTOM"), &data)));
}

}  // namespace
}  // namespace designer
