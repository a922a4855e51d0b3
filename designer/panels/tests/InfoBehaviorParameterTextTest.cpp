// The grammar of command parameter texts and its field readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "com/VbError.h"
#include "panels/testing/InfoBehaviorPeer.h"
#include "panels/testing/PanelTest.h"

namespace designer::testing {
namespace {

using Peer = InfoBehaviorPeer;

// An escape is the backslash and the eight characters after it. The eight é take sixteen bytes in
// UTF-8, so counting bytes would leave four of them before the x.
TEST(InfoBehaviorParameterText, strip_escapes_drops_a_backslash_with_eight_characters) {
  const std::pair<std::string, std::string> cases[] = {
      {"ab\\12345678cd", "abcd"},
      // Near the end the escape takes what is left.
      {"ab\\123", "ab"},
      {"ab\\", "ab"},
      // Characters, not bytes.
      {"\\éééééééé"
       "x",
       "x"},
      // A backslash inside an escape belongs to it.
      {"a\\1234\\678b\\12345678", "ab"},
      {"no escape", "no escape"},
      {"", ""},
  };
  for (const auto& [text, stripped] : cases) EXPECT_EQ(stripped, Peer::StripEscapes(text)) << text;
}

TEST(InfoBehaviorParameterText, trim_separator_spaces_normalises_blanks_then_drops_escapes) {
  const std::pair<std::string, std::string> cases[] = {
      {" a # b c ", "a#bc"}, {"a b", "a b"},    {"a\\#b", "ab"}, {"  a  b  ", "a  b"},
      {"a# b", "a#b"},       {"x y\\ z", "xy"}, {"a \\b", "a"},  {"a\\", "a"},
      {"a\\éb", "ab"},       {"\\\\x", "x"},    {"   ", ""},
  };
  for (const auto& [text, trimmed] : cases)
    EXPECT_EQ(trimmed, Peer::TrimSeparatorSpaces(text)) << text;
}

// Numbers outside the items give the last item: 4, 0 and -1 all give C. A separator is matched
// from the left, so A&&&B splits into A and &B, and A&&&&B has an empty second item.
TEST(InfoBehaviorParameterText, get_nth_item_walks_the_item_separators) {
  const struct {
    const char* text;
    int16_t n;
    const char* item;
  } cases[] = {
      {"A&&B&&C", 1, "A"}, {"A&&B&&C", 2, "B"},  {"A&&B&&C", 3, "C"}, {"A&&B&&C", 4, "C"},
      {"A&&B&&C", 0, "C"}, {"A&&B&&C", -1, "C"}, {"A&&&B", 2, "&B"},  {"A&&&&B", 2, ""},
      {"A&&&&B", 3, "B"},  {"", 1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.item, Peer::GetNthItem(c.text, c.n)) << c.text << " " << c.n;
}

// Unlike with the item reader, 0 and numbers past the end give an empty text. A text without the
// separator is one field, so field 1 of a#b by comma is a#b.
TEST(InfoBehaviorParameterText, get_nth_field_gives_nothing_beyond_the_last_field) {
  const struct {
    const char* text;
    int16_t n;
    const char* separator;
    const char* field;
  } cases[] = {
      {"a#b#c", 2, "#", "b"}, {"a#b#c", 3, "#", "c"}, {"a#b#c", 4, "#", ""},  {"a#b#c", 0, "#", ""},
      {"a,,c", 2, ",", ""},   {"a,,c", 3, ",", "c"},  {"a#b", 1, ",", "a#b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.field, Peer::GetNthField(c.text, c.n, c.separator)) << c.text << " " << c.n;
}

// One item text is read in two ways: as a container item it is name and parameters, as a menu item
// caption, name and parameters. Cap#Name#p1#p2 is therefore Cap with Name#p1#p2, or Cap, Name and
// p1#p2. Without a "#" the container reader takes the text as the name, while the menu caption is
// empty.
TEST(InfoBehaviorParameterText, item_readers_take_items_apart) {
  const struct {
    const char* item;
    const char* containerName;
    const char* containerParameters;
    const char* caption;
    const char* menuName;
    const char* menuParameters;
  } cases[] = {
      {"CommandOnLegendEntry#ovraVxSelect", "CommandOnLegendEntry", "ovraVxSelect",
       "CommandOnLegendEntry", "ovraVxSelect", ""},
      {"Cap#Name", "Cap", "Name", "Cap", "Name", ""},
      {"Cap#Name#p1#p2", "Cap", "Name#p1#p2", "Cap", "Name", "p1#p2"},
      {"NoHash", "NoHash", "", "", "", ""},
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(c.containerName, Peer::ContainerItemName(c.item));
    EXPECT_EQ(c.containerParameters, Peer::ContainerItemParameters(c.item));
    EXPECT_EQ(c.caption, Peer::MenuItemCaption(c.item));
    EXPECT_EQ(c.menuName, Peer::MenuItemName(c.item));
    EXPECT_EQ(c.menuParameters, Peer::MenuItemParameters(c.item));
  }
}

// The two pairs treat a missing separator in opposite ways: the general one returns the whole text
// as the part after it, the comma one as the part before it. Swapping them changes the result for
// such texts.
TEST(InfoBehaviorParameterText, text_around_the_first_separator) {
  EXPECT_EQ("S", Peer::TextBefore("S::P::Q", "::"));
  EXPECT_EQ("P::Q", Peer::TextAfter("S::P::Q", "::"));
  EXPECT_EQ("", Peer::TextBefore("P", "::"));
  EXPECT_EQ("P", Peer::TextAfter("P", "::"));
  EXPECT_EQ("a", Peer::TextBeforeComma("a,b,c"));
  EXPECT_EQ("b,c", Peer::TextAfterComma("a,b,c"));
  EXPECT_EQ("ab", Peer::TextBeforeComma("ab"));
  EXPECT_EQ("", Peer::TextAfterComma("ab"));
}

// The last field is open in a#b, so b is not returned; in a#b# it is closed and found.
TEST(InfoBehaviorParameterText, get_closed_field_needs_a_separator_after_the_field) {
  EXPECT_EQ("a", Peer::GetClosedField("a#b", 1));
  EXPECT_EQ("", Peer::GetClosedField("a#b", 2));
  EXPECT_EQ("b", Peer::GetClosedField("a#b#", 2));
  EXPECT_EQ("", Peer::GetClosedField("a#b#", 3));
  EXPECT_EQ("", Peer::GetClosedField("ab", 1));
  EXPECT_EQ("", Peer::GetClosedField("a#b", 0));
}

// The count is the separators plus one, except that an empty text has 0 fields and an empty
// separator gives 1. Matches do not overlap, so a&&&b has 2.
TEST(InfoBehaviorParameterText, counts_of_fields) {
  EXPECT_EQ(0, Peer::CountFields("", "#"));
  EXPECT_EQ(1, Peer::CountFields("abc", "#"));
  EXPECT_EQ(3, Peer::CountFields("a##", "#"));
  EXPECT_EQ(2, Peer::CountFields("a&&&b", "&&"));
  EXPECT_EQ(1, Peer::CountFields("abc", ""));
  // 32,767 separators make 32,768 fields: an overflow, not a negative count.
  EXPECT_EQ(32767, Peer::CountFields(std::string(32766, '#'), "#"));
  EXPECT_EQ(com::VbErrorNumber(com::kVbOverflow),
            ErrorNumberOf([] { Peer::CountFields(std::string(32767, '#'), "#"); }));
}

// Positions are 16-bit: a longer text is an overflow, never a wrap.
TEST(InfoBehaviorParameterText, a_text_longer_than_32767_characters_overflows) {
  const std::string longest(32767, 'a');
  const std::string tooLong = longest + "é";
  EXPECT_EQ(longest, Peer::StripEscapes(longest));
  const std::function<void(const std::string&)> members[] = {
      [](const std::string& t) { Peer::StripEscapes(t); },
      [](const std::string& t) { Peer::TrimSeparatorSpaces(t); },
      [](const std::string& t) { Peer::GetNthItem(t, 1); },
      [](const std::string& t) { Peer::GetNthField(t, 1, "#"); },
      [](const std::string& t) { Peer::MenuItemName(t); },
      [](const std::string& t) { Peer::TextAfter(t, ","); },
      [](const std::string& t) { Peer::GetClosedField(t, 1); },
      [](const std::string& t) { Peer::CountFields(t, "#"); },
      [](const std::string& t) { Peer::ReadToggleText(t); },
      [](const std::string& t) {
        int16_t position = 1;
        Peer::NextStateKeyword(t, position);
      },
  };
  // Each member takes 32,767 characters without an error and fails at 32,768, which pins the limit
  // to one character.
  for (const auto& member : members) {
    EXPECT_EQ(S_OK, ErrorNumberOf([&] { member(longest); }));
    EXPECT_EQ(com::VbErrorNumber(com::kVbOverflow), ErrorNumberOf([&] { member(tooLong); }));
  }
}

// The text itself fits: 32,754 letters plus the 13 of the keyword make 32,767. The position behind
// the keyword would be 32,768, one more than a signed 16-bit number holds, so the call raises the
// overflow and leaves the caller's position at 1.
TEST(InfoBehaviorParameterText, a_position_past_32767_overflows) {
  std::string text(32754, 'a');
  text += "ovraVxEnabled";
  int16_t position = 1;
  EXPECT_EQ(com::VbErrorNumber(com::kVbOverflow),
            ErrorNumberOf([&] { Peer::NextStateKeyword(text, position); }));
  EXPECT_EQ(1, position);
}

}  // namespace
}  // namespace designer::testing
