/*
 * Checks the keyboard layout's table in both directions: a character gives its key and shift
 * state, and these give the character back. A character or key without a counterpart gives 0.
 */
#include "win/Keyboard.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

TEST(KeyboardTest, keys_and_characters_map_both_ways_on_the_one_layout) {
  struct Case {
    int32_t ch;
    WORD key;
    bool shifted;
  };
  for (const Case& c :
       {Case{'a', 'A', false}, Case{'Q', 'Q', true}, Case{'7', '7', false},
        Case{' ', VK_SPACE, false}, Case{',', VK_OEM_COMMA, false}, Case{'<', VK_OEM_COMMA, true},
        Case{'.', VK_OEM_PERIOD, false}, Case{'?', VK_OEM_2, true}, Case{'\'', VK_OEM_7, false},
        Case{13, VK_RETURN, false}}) {
    SCOPED_TRACE(c.ch);
    // Starts as the opposite of the expected value, so the check passes only if KeyOfChar sets it.
    bool shifted = !c.shifted;
    EXPECT_EQ(KeyOfChar(c.ch, shifted), c.key);
    EXPECT_EQ(shifted, c.shifted);
    EXPECT_EQ(CharOfKey(c.key, c.shifted), c.ch);
  }
  bool shifted = true;
  EXPECT_EQ(KeyOfChar(0x00E9, shifted), 0);  // no one key types it
  // A failed lookup also writes the flag: it was true and is cleared.
  EXPECT_FALSE(shifted);
  EXPECT_EQ(CharOfKey(VK_F1, false), 0);
}

TEST(KeyboardTest, map_virtual_key_gives_the_unshifted_character) {
  // Letters come back as capitals here, unlike CharOfKey, which gives 'a' for an unshifted 'A'
  // key.
  EXPECT_EQ(MapVirtualKey('R', MAPVK_VK_TO_CHAR), static_cast<UINT>('R'));
  EXPECT_EQ(MapVirtualKey(VK_OEM_COMMA, MAPVK_VK_TO_CHAR), static_cast<UINT>(','));
  EXPECT_EQ(MapVirtualKey(VK_OEM_PERIOD, MAPVK_VK_TO_CHAR), static_cast<UINT>('.'));
  EXPECT_EQ(MapVirtualKey(VK_F1, MAPVK_VK_TO_CHAR), 0u);
  EXPECT_EQ(MapVirtualKey('R', 0), 0u);  // other map types are not kept
}

}  // namespace
