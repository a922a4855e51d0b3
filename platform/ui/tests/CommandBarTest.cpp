// The command bars: popup menu, toolbar and rebar.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TestDialogs.h"
#include "UiTest.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ImageList.h"
#include "ui/PictureBox.h"
#include "ui/PopupMenu.h"
#include "ui/Rebar.h"
#include "ui/Recorder.h"
#include "ui/Toolbar.h"
#include "ui/UserScript.h"
#include "ui/WindowText.h"
#include "win/Screen.h"

using namespace ui;

namespace {

// Gives each test a shown form and a popup menu of four rows: 1 "Open", 2 a separator, 3 "Recent"
// and 4 "R1", a child of row 3. Clicks and highlights of the menu are appended to events as text.
// The toolbar and the rebar start empty. The form is declared first because the bars are built on
// it, and so it is also destroyed after them.
class CommandBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form.Show();
    menu.AddItem("&Open", "Opens", 0, 0, -1, false, true, "CommandOpenProject", "Open a project",
                 "Open");
    menu.AddItem("-");
    recent = menu.AddItem("Recent");
    // The index returned for "Recent" is passed as the parent, which makes this row part of its
    // submenu.
    menu.AddItem("network.vxp", "", 0, recent, -1, true, true, 8, "", "R1");
    menu.OnItemClick = [this](int32_t index) {
      events.push_back("Click " + std::to_string(index));
    };
    menu.OnItemHighlight = [this](int32_t index, bool, bool) {
      events.push_back("Highlight " + std::to_string(index));
    };
  }
  Form form{"frmBars"};
  PopupMenu menu{form, "mnuFile"};
  Toolbar toolbar{form, "tbrTools"};
  Rebar rebar{form, "rbrBars"};
  int32_t recent = 0;
  std::vector<std::string> events;
};

// Rows count from 1, which leaves 0 free to mean "not found" in IndexForKey. Keys match whatever
// their case, so "r1" finds "R1". Reading data or setting a state by an unknown key throws instead
// of returning a default.
TEST_F(CommandBarTest, popup_rows_are_found_by_key_and_index) {
  EXPECT_EQ(menu.Count(), 4);
  EXPECT_EQ(recent, 3);
  EXPECT_EQ(menu.IndexForKey("r1"), 4);
  EXPECT_EQ(menu.IndexForKey("none"), 0);
  EXPECT_EQ(com::ToText(menu.ItemDataForKey("Open")), "CommandOpenProject");
  EXPECT_EQ(menu.ItemDataForKey("R1"), com::Variant(8));
  // "Recent" was added without data, and its data reads back as a missing Variant, not as an empty
  // text or 0.
  EXPECT_TRUE(menu.ItemData(recent).IsMissing());
  EXPECT_THROW(menu.ItemDataForKey("none"), com::ComError);
  EXPECT_EQ(menu.ItemParent(4), 3);
  EXPECT_TRUE(menu.Checked(4));
  menu.SetChecked("r1", false);
  menu.SetItemEnabled("Open", false);
  menu.SetItemVisible("R1", false);
  EXPECT_FALSE(menu.Checked("R1"));
  EXPECT_FALSE(menu.ItemEnabled(1));
  EXPECT_FALSE(menu.ItemVisible(4));
  EXPECT_THROW(menu.SetChecked("none", true), com::ComError);
  EXPECT_EQ(menu.ItemStatusText(1), "Open a project");
  // Row 5 is one past the last, so an index out of range throws as an unknown key does.
  EXPECT_THROW(menu.ItemCaption(5), com::ComError);
}

// Each ShowPopupMenu uses up one queued choice and returns the chosen row, or 0 when nothing was
// chosen.
TEST_F(CommandBarTest, showing_a_popup_takes_the_scripted_choice) {
  struct Case {
    std::optional<PopupChoice> choice;
    int32_t chosen;
  };
  // A choice may be a key or a row number. Row 3 opens a submenu and row 2 is a separator, so
  // neither can be chosen and both give 0; nullopt stands for a menu closed without a choice.
  for (const Case& c : {Case{PopupChoice{std::string("open")}, 1}, Case{PopupChoice{4}, 4},
                        Case{PopupChoice{3}, 0}, Case{PopupChoice{2}, 0}, Case{std::nullopt, 0}}) {
    Script().QueuePopupChoice(c.choice);
    EXPECT_EQ(menu.ShowPopupMenu(10, 20), c.chosen);
  }
  // The queue is empty by now. The result is 0 as for a dismissed menu, and only the answered flag
  // of the record tells the two apart: true for the fifth popup, false for this sixth one.
  EXPECT_EQ(menu.ShowPopupMenu(10, 20), 0);
  // A choice that counts raises the highlight before the click; the refused and dismissed ones
  // raise neither.
  EXPECT_EQ(events, (std::vector<std::string>{"Highlight 1", "Click 1", "Highlight 4", "Click 4"}));
  ASSERT_EQ(Records().popups.size(), 6u);
  EXPECT_TRUE(Records().popups[4].answered);
  EXPECT_FALSE(Records().popups[5].answered);
  menu.RaiseClick("R1");
  EXPECT_EQ(events.back(), "Click 4");
}

// Positions and widths are in twips at 15 to the pixel: a plain button takes 23 pixels and a
// separator 8.
TEST_F(CommandBarTest, toolbar_buttons_are_laid_out_and_grouped) {
  toolbar.Move(300, 90);
  toolbar.AddButton("New", "1", "", 0, 0, "", "New");
  toolbar.AddButton("", "", "", tbrSeparator, 0, "", "Sep");
  ToolbarButton& a =
      toolbar.AddButton("A", "2", "", tbrCheck | tbrGroup, com::Variant::Missing(), "", "A");
  ToolbarButton& b = toolbar.AddButton("B", "3", "", tbrCheck | tbrGroup, 0, "", "B");
  ToolbarButton& tools =
      toolbar.AddButton("", "4", "Tools", tbrDropDown, "CommandTools", "More", "Tools");
  // "New" and the separator come before it: 23 + 8 = 31 pixels, or 465 twips.
  EXPECT_EQ(toolbar.ButtonLeft(a), (23 + 8) * 15);
  // "Tools": 5 code points of 8.25 points, plus room, plus the arrow.
  EXPECT_EQ(toolbar.ButtonWidth(tools), (413 / 15 + 16 + 16 + 12) * 15);
  auto [x, y] = toolbar.DropDownPoint(tools);
  // The point includes the toolbar's own position. The four buttons before "Tools" take 77 pixels,
  // so x is 300 + 1155 = 1455, and y is 90 + 330 = 420.
  EXPECT_EQ(x, 300 + (23 + 8 + 23 + 23) * 15);
  EXPECT_EQ(y, 90 + 22 * 15);
  EXPECT_EQ(toolbar.ButtonIndex("tools"), 5);
  EXPECT_EQ(com::ToText(toolbar.Buttons().Item("tools").ItemData()), "CommandTools");
  EXPECT_TRUE(a.ItemData().IsMissing());

  // The second click must not release the button: in a group a pressed button stays down until
  // another one of the group is clicked.
  toolbar.UserClickButton(a);
  toolbar.UserClickButton(a);
  EXPECT_TRUE(a.Checked());
  toolbar.UserClickButton(b);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  tools.SetEnabled(false);
  EXPECT_FALSE(toolbar.UserClickButton(tools));
  EXPECT_FALSE(toolbar.UserPressDropDown(tools));
  // A separator refuses a click just as a disabled button does, and the return value says so.
  EXPECT_FALSE(toolbar.UserClickButton(toolbar.Buttons().Item("Sep")));
}

// Each row is 26 pixels high. The second band asks for a row of its own, so the reported heights
// are 26, then 52, then 26 again once it is hidden. Hiding a band hides the toolbar in it too.
TEST_F(CommandBarTest, rebar_reports_height_changes_and_keeps_its_layout) {
  std::vector<int32_t> heights;
  rebar.OnHeightChanged = [&](int32_t pixels) { heights.push_back(pixels); };
  Toolbar second{form, "tbrSecond"};
  rebar.AddBand(&toolbar, "", true, false, "Main");
  rebar.AddBand(&second, "", true, true, "Second");
  EXPECT_EQ(rebar.BarHeight(), 52);
  rebar.SetBandVisible(rebar.BandIndexForKey("second"), false);
  EXPECT_EQ(heights, (std::vector<int32_t>{26, 52, 26}));
  EXPECT_FALSE(second.Visible());

  std::string layout = rebar.LayoutText();
  // Each entry reads key:visible:new row, and the entries follow the order of the bands.
  // "Second:0:1" is hidden and starts a row.
  EXPECT_EQ(layout, "Main:1:0;Second:0:1");
  // Restoring takes over the order as well as the flags. An entry that cannot be read and one
  // whose key has no band are passed over, and the entries after them still count.
  rebar.RestoreLayout("Second:1:0;bogus;Main:1:1;Unknown:1:1");
  EXPECT_EQ(rebar.BandKey(1), "Second");
  EXPECT_TRUE(rebar.BandVisible(1));
  EXPECT_EQ(rebar.LayoutText(), "Second:1:0;Main:1:1");
  // Identifiers stay with their band when the order changes: "Second" was added second and keeps
  // 2, although it now stands at index 1.
  EXPECT_EQ(rebar.BandIndexForId(2), 1);

  std::vector<int32_t> chevron;
  rebar.OnChevron = [&](int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    chevron = {id, left, top, right, bottom};
  };
  rebar.SetWidth(6000);
  // The argument is the band's index, while the event carries its identifier: "Main" is now at
  // index 2 but has identifier 1. The chevron is 14 pixels wide at the right edge, from 6000 - 210
  // = 5790 to 6000, and its bottom is at 52 pixels, or 780 twips.
  rebar.UserPressChevron(2);
  // In twips, so that a handler dividing by twips per pixel gets pixels.
  EXPECT_EQ(chevron, (std::vector<int32_t>{1, 6000 - 14 * 15, 0, 6000, 52 * 15}));
}

// Buttons beyond the toolbar's width are offered in a popup menu, and choosing one there acts like
// a click on it: it raises OnButtonClick and presses a check button.
TEST_F(CommandBarTest, the_chevron_menu_offers_the_buttons_that_do_not_fit) {
  std::vector<std::string> clicked;
  toolbar.OnButtonClick = [&](ToolbarButton& button) { clicked.push_back(button.Key()); };
  ComboBox tasks{form, "cboTasks"};
  tasks.SetWidth(1500);
  toolbar.AddButton("Zoom In", "1", "", tbrCheck | tbrGroup, {}, "", "ZoomIn");
  ToolbarButton& host = toolbar.AddControl(tasks, "Select a task", "Tasks");
  toolbar.AddButton("", "", "", tbrSeparator);
  ToolbarButton& pan = toolbar.AddButton("Pan", "2", "", tbrCheck | tbrGroup, {}, "", "Pan");
  toolbar.AddButton("Apply", "3", "", 0, {}, "", "Apply");
  // Hosting the combo box changes its container but not its form. It is placed right after the 23
  // pixels of the first button and keeps its own width of 1500 twips.
  EXPECT_EQ(&tasks.ParentForm(), &form);
  EXPECT_EQ(tasks.Container(), &toolbar);
  EXPECT_EQ(tasks.Left(), 23 * 15);
  EXPECT_EQ(toolbar.ButtonWidth(host), 1500);
  EXPECT_EQ(toolbar.Buttons().Item("tasks").Description(), "Select a task");

  // The width ends 10 twips past the separator, at 345 + 1500 + 120 + 10 = 1975, so "Pan" and
  // "Apply" are the two buttons that do not fit.
  toolbar.SetWidth(23 * 15 + 1500 + 8 * 15 + 10);
  EXPECT_EQ(toolbar.OverflowButtons(),
            (std::vector<ToolbarButton*>{&pan, &toolbar.Buttons().Item(5)}));
  Script().QueuePopupChoice(PopupChoice{std::string("pan")});
  // A number counts within the chevron menu, not the toolbar: 2 is "Apply", the second button left
  // over, though it is the fifth on the toolbar.
  Script().QueuePopupChoice(PopupChoice{2});
  Script().QueuePopupChoice(std::nullopt);
  EXPECT_EQ(toolbar.ShowChevronMenu(40, 2), &pan);
  EXPECT_TRUE(pan.Checked());
  EXPECT_EQ(toolbar.ShowChevronMenu(40, 2)->Key(), "Apply");
  // The dismissed menu returns null and clicks nothing, but it is still recorded, which makes
  // three popups for two clicks.
  EXPECT_EQ(toolbar.ShowChevronMenu(40, 2), nullptr);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Pan", "Apply"}));
  ASSERT_EQ(Records().popups.size(), 3u);
  EXPECT_EQ(Records().popups[0].menu, "tbrTools");
  EXPECT_EQ(Records().popups[0].chosenCaption, "Pan");
}

// The fixture built the menu as "mnuFile"; the record must carry the name set later, since that is
// the name in use when the menu is shown.
TEST_F(CommandBarTest, a_popup_menu_goes_by_the_name_its_builder_gives_it) {
  menu.SetOwner(form.hWnd());
  menu.SetAlternateDrawStyle(true);
  menu.SetName("FileMenu");
  EXPECT_EQ(menu.Owner(), form.hWnd());
  EXPECT_TRUE(menu.AlternateDrawStyle());
  Script().QueuePopupChoice(std::nullopt);
  menu.ShowPopupMenu(0, 0);
  ASSERT_EQ(Records().popups.size(), 1u);
  EXPECT_EQ(Records().popups[0].menu, "FileMenu");
}

TEST_F(CommandBarTest, the_command_bars_add_takes_a_picture_position_a_place_and_a_width) {
  ImageList images{form, "ils16"};
  // Picture positions count from 0 in the order of adding: "Open" is 0, "Save" 1 and "Down" 2.
  for (const char* key : {"Open", "Save", "Down"}) images.Add(0, key, key);
  toolbar.SetImageList(&images);
  toolbar.CreateToolbar(16, true, true, true);
  EXPECT_TRUE(toolbar.Created());
  EXPECT_THROW(toolbar.CreateToolbar(0, true, true, true), com::ComError);
  const com::Variant missing = com::Variant::Missing();
  // A missing place appends the button. A key or an index puts the new button before the one it
  // names.
  toolbar.AddButton("", 2, missing, 0, "&File", tbrAutoSize, missing, "Open the menu", "FileMenu");
  ToolbarButton& save =
      toolbar.AddButton("Save", 1, missing, 0, "", tbrAutoSize, "CommandSave", "Saves", "Save");
  ToolbarButton& open =
      toolbar.AddButton("Open", 0, com::Variant("save"), 0, "", tbrAutoSize, missing, "", "Open");
  ToolbarButton& wide =
      toolbar.AddButton("Wide", -1, com::Variant(1), 40, "", tbrAutoSize, missing, "", "Wide");
  // "FileMenu" and "Save" were appended, "Open" went in before "Save" and "Wide" before index 1,
  // so the order is Wide, FileMenu, Open, Save.
  EXPECT_EQ(wide.Index(), 1);
  EXPECT_EQ(open.Index(), 3);
  EXPECT_EQ(save.Index(), 4);
  EXPECT_EQ(save.ImageIndex(), 1);
  // A width above 0 is taken in pixels and overrides the measured one: 40 pixels are 600 twips.
  // Picture position -1 means no picture.
  EXPECT_EQ(toolbar.ButtonWidth(wide), 40 * 15);
  EXPECT_FALSE(wide.HasPicture());
  // A captioned button with a picture: the caption (5 code points of 8.25 points), the room and
  // the picture.
  const ToolbarButton& fileMenu = toolbar.Buttons().Item("FileMenu");
  // The ampersand of "&File" counts as one of the five code points. The sum is 27 + 16 + 16 = 59
  // pixels, or 885 twips.
  EXPECT_EQ(toolbar.ButtonWidth(fileMenu), (413 / 15 + 16 + 16) * 15);
  EXPECT_EQ(com::ToText(save.ItemData()), "CommandSave");
  // A place that names no button throws instead of appending, and so does a negative width.
  EXPECT_THROW(toolbar.AddButton("", 0, com::Variant("none"), 0, "", 0, missing, "", ""),
               com::ComError);
  EXPECT_THROW(toolbar.AddButton("", 0, missing, -1, "", 0, missing, "", ""), com::ComError);
  form.Show();
  // The window text gives the picture by its key: position 2 in the list is "Down".
  EXPECT_NE(WindowText(form).find("FileMenu \"&File\" image=Down"), std::string::npos);
}

TEST_F(CommandBarTest, a_separator_with_the_group_bit_keeps_a_group_and_one_without_ends_it) {
  const com::Variant missing = com::Variant::Missing();
  auto add = [&](const char* key, int32_t style) -> ToolbarButton& {
    return toolbar.AddButton("", -1, missing, 0, "", style, missing, "", key);
  };
  ToolbarButton& zoom = add("Zoom", tbrCheck | tbrGroup | tbrAutoSize);
  ToolbarButton& pan = add("Pan", tbrCheck | tbrGroup | tbrAutoSize);
  add("", tbrSeparator);
  ToolbarButton& select = add("Select", tbrCheck | tbrGroup | tbrAutoSize);
  // This separator ends the group because it lacks the bits of the one before it... so the pairs
  // differ by what stands between them.
  add("", tbrSeparator | tbrCheck | tbrGroup);
  ToolbarButton& vertex = add("Vertex", tbrCheck | tbrGroup | tbrDropDown | tbrAutoSize);
  ToolbarButton& legend = add("Legend", tbrCheck | tbrAutoSize);

  toolbar.UserClickButton(zoom);
  toolbar.UserClickButton(select);
  EXPECT_TRUE(zoom.Checked());
  toolbar.UserClickButton(vertex);
  EXPECT_FALSE(select.Checked());
  EXPECT_TRUE(zoom.Checked());
  toolbar.UserClickButton(select);
  EXPECT_FALSE(vertex.Checked());
  toolbar.UserClickButton(pan);
  EXPECT_FALSE(zoom.Checked());
  EXPECT_TRUE(select.Checked());
  // "Legend" has no group bit, so each click turns it over: down, up, down. The other buttons are
  // not touched by it.
  for (bool pressed : {true, false, true}) {
    toolbar.UserClickButton(legend);
    EXPECT_EQ(legend.Checked(), pressed);
  }
  EXPECT_TRUE(pan.Checked());
}

// Both toolbars get the same six buttons, so the width measured on the first holds for the second
// as well.
TEST_F(CommandBarTest, bands_that_do_not_fit_the_rebars_width_wrap_onto_new_rows) {
  Toolbar first{form, "tbrFirst"};
  Toolbar second{form, "tbrSecond"};
  const com::Variant missing = com::Variant::Missing();
  for (Toolbar* bar : {&first, &second}) {
    bar->CreateToolbar(16, true, true, false);
    for (const char* key : {"A", "B", "C", "D", "E", "F"})
      bar->AddButton("", -1, missing, 0, "", 0, missing, "", key);
  }
  rebar.AddBand(&first, "", true, false, "First");
  rebar.AddBand(&second, "", true, false, "Second");
  // A toolbar's band asks for its buttons, whatever the toolbar's own width.
  const int32_t buttons = first.IdealWidth() / win::TwipsPerPixelX();
  EXPECT_EQ(rebar.BandWidth(rebar.Bands().Item(1)), buttons);
  // The exact width for both bands side by side: two grippers, two sets of buttons and one gap. At
  // this width they still share a row of 26 pixels; one pixel less moves the second band down and
  // makes the bar 52 high.
  const int32_t both = 2 * (Rebar::kGripperPixels + buttons) + Rebar::kBandGapPixels;
  struct Case {
    int32_t widthPixels;
    size_t rows;
  } cases[] = {{both, 1}, {both - 1, 2}};
  for (const Case& c : cases) {
    rebar.SetWidth(c.widthPixels * win::TwipsPerPixelX());
    EXPECT_EQ(rebar.Rows().size(), c.rows) << c.widthPixels;
    EXPECT_EQ(rebar.BarHeight(), static_cast<int32_t>(c.rows) * 26) << c.widthPixels;
  }
}

// Windows are given by handle here. The rebar moves into the window it is created in, and a
// toolbar moves into the rebar when its band is added; a handle that belongs to no window throws.
TEST_F(CommandBarTest, a_rebar_made_in_a_window_fits_it_and_names_bands_by_identifier) {
  PictureBox holder{form, "picHolder"};
  holder.Move(0, 0, 9000, 600);
  rebar.CreateRebar(holder.hWnd());
  EXPECT_EQ(rebar.Container(), &holder);
  EXPECT_THROW(rebar.CreateRebar(-12345), com::ComError);
  EXPECT_EQ(rebar.AddBand(toolbar.hWnd(), "", true, false, "Tools"), 1);
  EXPECT_EQ(toolbar.Container(), &rebar);
  EXPECT_THROW(rebar.AddBand(-12345, "", true, false, "None"), com::ComError);
  EXPECT_EQ(rebar.BandKeyForId(rebar.Bands().Item(1).Id()), "Tools");
  // An unknown identifier gives an empty key and does not throw.
  EXPECT_EQ(rebar.BandKeyForId(99), "");

  const int32_t layouts = rebar.LayoutCount();
  holder.SetWidth(7000);
  // Resizing the holder does not resize the rebar by itself; it takes the new width at the next
  // Relayout. The count goes up by exactly one, so the resize made no layout of its own.
  EXPECT_NE(rebar.Width(), 7000);
  rebar.Relayout();
  EXPECT_EQ(rebar.Width(), 7000);
  EXPECT_EQ(rebar.LayoutCount(), layouts + 1);
}

TEST_F(CommandBarTest, a_toolbar_from_resources_sends_its_commands_to_its_parent) {
  const win::HMODULE module = ui::testing::TestDialogModule();
  // A resource that cannot be loaded is reported by the return value, and the toolbar can still
  // load another one afterwards.
  EXPECT_FALSE(toolbar.LoadToolBar(module, 701));
  ASSERT_TRUE(toolbar.LoadToolBar(module, 700));
  ASSERT_EQ(toolbar.Buttons().Count(), 11);
  EXPECT_TRUE(toolbar.Buttons().Item(4).Style() & tbrSeparator);
  ToolbarButton* up = toolbar.ButtonOfCommand(40005);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->ImageIndex(), 3);  // pictures skip the separators
  EXPECT_EQ(up->ToolTipText(), "Move Layer Up");
  EXPECT_EQ(toolbar.ButtonOfCommand(40099), nullptr);

  std::vector<win::WPARAM> commands;
  // Notes the commands that reach the form and returns nullopt, which leaves every message
  // unanswered.
  form.OnMessage = [&](win::UINT message, win::WPARAM wParam,
                       win::LPARAM) -> std::optional<win::LRESULT> {
    if (message == win::WM_COMMAND) commands.push_back(wParam);
    return std::nullopt;
  };
  ASSERT_TRUE(toolbar.UserClickButton(*up));
  toolbar.ButtonOfCommand(40006)->SetEnabled(false);
  EXPECT_FALSE(toolbar.UserClickButton(*toolbar.ButtonOfCommand(40006)));
  // Only the click on the enabled button arrives; the disabled one sent nothing.
  EXPECT_EQ(commands, (std::vector<win::WPARAM>{40005}));

  // Hit tests follow the layout; a hidden button takes no room.
  const int32_t middle = toolbar.ButtonHeight() / 2;
  // 15 twips are one pixel, so the point lies just inside the button's left edge. The next one
  // lies just past the last button and hits nothing.
  EXPECT_EQ(toolbar.HitTest(toolbar.ButtonLeft(*up) + 15, middle), up);
  EXPECT_EQ(toolbar.HitTest(toolbar.IdealWidth() + 15, middle), nullptr);
  ToolbarButton& values = *toolbar.ButtonOfCommand(40033);
  const int32_t valuesLeft = toolbar.ButtonLeft(values);
  values.SetVisible(false);
  // With its neighbour hidden, the button of command 40032 has moved into the freed place, so the
  // same point now finds it.
  EXPECT_EQ(toolbar.HitTest(valuesLeft + 15, middle), toolbar.ButtonOfCommand(40032));
}

}  // namespace
