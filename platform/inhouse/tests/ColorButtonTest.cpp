/*
 * Checks the colour button through its three ways in: the COM-style colour properties, the list of
 * choices, and a user's click answered by a script. The button works without a window for the
 * property tests. For the click and face tests it is attached to control 103 of a dialog, and the
 * dialog's handler or the control's look shows the result. Holding no colour is a state of its own
 * throughout, distinct from black.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "display/RgbColor.h"
#include "morrow/ColorButton.h"
#include "ui/Constants.h"
#include "ui/Dialog.h"
#include "ui/PropertySheet.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"

namespace morrow {
namespace {

// The returned pointer owns the object. A test may pass Color(x).Get() straight into a call
// because the temporary lives until that full expression ends.
com::ComPtr<IColor> Color(LONG rgb) {
  com::ComPtr<display::RgbColor> color;
  com::MakeObject(&color);
  color->SetRGB(rgb);
  return com::ComPtr<IColor>(color.Get());
}

LONG RgbOf(IColor* color) {
  // Starts at -1, which none of the colours used here equals, so a call that writes nothing can't
  // pass as black.
  LONG rgb = -1;
  color->RGB(&rgb);
  return rgb;
}

TEST(ColorButtonTest, each_get_color_gives_a_new_object_of_the_colour) {
  QwColorButton button;
  ASSERT_EQ(button.put_Color(Color(0x123456).Get()), S_OK);
  com::ComPtr<IColor> first, second;
  ASSERT_EQ(button.get_Color(first.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(button.get_Color(second.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(com::IsSameObject(first.Get(), second.Get()));
  EXPECT_EQ(RgbOf(first.Get()), 0x123456);
  EXPECT_EQ(RgbOf(second.Get()), 0x123456);
  // Changing a colour that was handed out must not reach the button, so the third object still
  // reads 0x123456.
  first->SetRGB(0xFF);
  com::ComPtr<IColor> third;
  button.get_Color(third.ReleaseAndGetAddressOf());
  EXPECT_EQ(RgbOf(third.Get()), 0x123456);
}

TEST(ColorButtonTest, no_colour_gives_no_object) {
  QwColorButton button;
  button.put_Color(nullptr);
  com::ComPtr<IColor> color;
  // Having no colour is S_FALSE with an empty pointer, not an error; only a null out pointer gives
  // E_POINTER.
  EXPECT_EQ(button.get_Color(color.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_FALSE(color);
  EXPECT_EQ(button.get_Color(nullptr), E_POINTER);
}

TEST(ColorButtonTest, colour_choices_are_the_sets_colours_and_none_clears_them) {
  QwColorButton button;
  com::ComPtr<ISet> set;
  ASSERT_EQ(com::CreateObject(ui::kClsidObjectSet, &set), S_OK);
  set->Add(Color(0xFFFFFF).Get());
  set->Add(Color(0x00FF00).Get());
  ASSERT_EQ(button.PutColorArray(set.Get()), S_OK);
  EXPECT_EQ(button.ColorChoices(), (std::vector<LONG>{0xFFFFFF, 0x00FF00}));
  ASSERT_EQ(button.PutColorArray(nullptr), S_OK);
  EXPECT_TRUE(button.ColorChoices().empty());
}

TEST(ColorButtonTest, a_click_takes_the_scripted_colour_and_tells_the_dialog) {
  ui::testing::ScopedToolkit toolkit;
  ui::Dialog dialog(inhouse::testing::TestModule(), inhouse::testing::kHelpDialog);
  QwColorButton button;
  button.Attach(dialog.ItemAs<ui::CommandButton>(103));
  LONG seenByDialog = -1;
  // The handler asks the button itself, so it sees 255 only if the button stores the new colour
  // before the dialog hears of the click.
  dialog.HandleCommand(103, win::BN_CLICKED, [&] {
    com::ComPtr<IColor> color;
    if (button.get_Color(color.ReleaseAndGetAddressOf()) == S_OK) seenByDialog = RgbOf(color.Get());
  });
  // The three answers are used up in order, one per click: 255 is accepted, the next is cancelled
  // and keeps 255, and "none" takes the colour away.
  ui::Script().QueueEditorAnswer({true, "255", {}});
  ui::Script().QueueEditorAnswer({false, "", {}});
  ui::Script().QueueEditorAnswer({true, "none", {}});
  ui::Script().QueueAction(dialog.Name(), ui::act::Click("103"));
  ui::Script().QueueAction(dialog.Name(), ui::act::Click("103"));
  ui::Script().QueueAction(dialog.Name(), [&](ui::Form&) {
    EXPECT_EQ(seenByDialog, 255);
    EXPECT_EQ(button.Rgb(), 255);
    // This third click comes from inside the running dialog and takes the last answer.
    button.Button()->UserClick();
    EXPECT_FALSE(button.Rgb());
  });
  dialog.DoModal();
}

TEST(ColorButtonTest, the_face_shows_the_colour_and_no_colour_as_none) {
  ui::testing::ScopedToolkit toolkit;
  ui::Dialog dialog(inhouse::testing::TestModule(), inhouse::testing::kHelpDialog);
  ui::CommandButton& face = dialog.ItemAs<ui::CommandButton>(103);
  // Read before Attach, so the later comparison shows that a face with a colour keeps the caption
  // it had in the dialog.
  const std::string caption = face.Caption();
  QwColorButton button;
  button.Attach(face);
  // A new button holds black.
  EXPECT_EQ(face.Style(), 1);
  EXPECT_EQ(face.BackColor(), 0);
  ASSERT_EQ(button.put_Color(Color(0x3366CC).Get()), S_OK);
  EXPECT_EQ(face.BackColor(), 0x3366CC);
  EXPECT_EQ(face.Caption(), caption);
  ASSERT_EQ(button.put_Color(nullptr), S_OK);
  // Without a colour the face falls back to the system button colour and its caption says so.
  EXPECT_EQ(face.BackColor(), ui::vbButtonFace);
  EXPECT_EQ(face.Caption(), "None");
}

}  // namespace
}  // namespace morrow
