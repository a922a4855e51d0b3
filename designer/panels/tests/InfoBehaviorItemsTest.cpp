// The items of composite commands: loading, parsing and writing them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "com/VbError.h"
#include "panels/testing/InfoBehaviorPeer.h"
#include "panels/testing/PanelTest.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"

namespace designer::testing {
namespace {

// Creates a command that belongs to no behaviour yet. The checks are EXPECT and not ASSERT because
// ASSERT can only be used in functions returning void.
com::ComPtr<IVxCommand> NewCommand(const std::string& name, const std::string& parameter) {
  com::ComPtr<IVxCommand> command;
  EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxCommand, &command));
  EXPECT_EQ(S_OK, command->SetName(name));
  EXPECT_EQ(S_OK, command->SetParameter(parameter));
  return command;
}

std::string NameOf(IVxCommand* command) {
  com::Bstr name;
  EXPECT_EQ(S_OK, command->Name(&name));
  return name.str();
}

std::string ParameterOf(IVxCommand* command) {
  com::Bstr parameter;
  EXPECT_EQ(S_OK, command->Parameter(&parameter));
  return parameter.str();
}

// Items as "name|parameters".
using Shown = std::vector<std::string>;

// These tests work on the panel's collections through the peer, without displaying a tab. Load
// puts a text on the behaviour's command and has it parsed into Items and Captions. A test may
// then change an item or caption, call one of the write methods and compare the stored text.
class InfoBehaviorItemsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateBehavior(
                        "LeftClick", 0, "Pipes", behavior.ReleaseAndGetAddressOf()));
    // Host and behaviour are handed to the panel directly, since no test here displays the
    // behaviour to set them.
    peer.Container() = host.get();
    peer.Behavior() = behavior;
  }
  void TearDown() override {
    // Clears injected refusals first, so that one still armed cannot reach the base class's
    // teardown or the next test.
    com::testing::ClearFailures();
    PanelTest::TearDown();
  }

  // Gives the behaviour a command and loads its items as the panel does for a new behaviour.
  void Load(const std::string& name, const std::string& parameter) {
    // A failed ASSERT leaves only Load; the calling test carries on.
    ASSERT_EQ(S_OK, behavior->SetCommand(NewCommand(name, parameter).Get()));
    // Drops the items of an earlier Load in the same test. LoadSubCommands leaves an existing
    // collection alone for a command such as CommandFitAll, so old items could otherwise be taken
    // for new ones.
    peer.Items().reset();
    peer.LoadSubCommands();
  }
  com::ComPtr<IVxCommand> Command() {
    com::ComPtr<IVxCommand> command;
    EXPECT_EQ(S_OK, behavior->Command(command.ReleaseAndGetAddressOf()));
    return command;
  }
  std::string Stored() { return ParameterOf(Command().Get()); }
  Shown Items() {
    Shown shown;
    // Positions in the collection start at 1. Reading it before anything was loaded or emplaced
    // throws from value().
    const CommandCollection& items = peer.Items().value();
    for (int16_t i = 1; i <= items.Count(); ++i)
      shown.push_back(NameOf(items.Item(i).Get()) + "|" + ParameterOf(items.Item(i).Get()));
    return shown;
  }
  // The pointer holds no reference of its own. A write can replace the items, so fetch it again
  // afterwards rather than keep it for use.
  IVxCommand* Item(int16_t position) { return peer.Items().value().Item(position).Get(); }

  com::ComPtr<IVxBehavior> behavior;
  InfoBehavior panel;
  InfoBehaviorPeer peer{panel};
};

TEST_F(InfoBehaviorItemsTest, a_container_loads_its_items_without_escapes) {
  const std::pair<std::string, Shown> cases[] = {
      {"", {}},
      {"CommandFitAll", {"CommandFitAll|"}},
      {"A&&CommandOnLegendEntry#ovraVxSelect&&C",
       {"A|", "CommandOnLegendEntry|ovraVxSelect", "C|"}},
      {"CommandUser#C:\\x\\util.dll#f&&CommandFitAll", {"CommandUser|C:ll#f", "CommandFitAll|"}},
      // Each search for "&&" goes on after the separator found.
      {"A&&&B", {"A|", "&B|"}},
      {"A&&&&B", {"A|", "|", "B|"}},
  };
  for (const auto& [text, shown] : cases) {
    Load("CommandContainer", text);
    EXPECT_EQ(shown, Items()) << text;
  }
}

TEST_F(InfoBehaviorItemsTest, a_popup_menu_loads_items_and_captions) {
  // The caption ends at the first "#"; an entry without one gives an empty caption and an empty
  // command. Captions lose escapes but keep blanks, hence "Cap 2". The command part loses both,
  // and an escape cut short by the end of the text, like "\x", goes too.
  Load("CommandPopupMenu", "Cap#Name&&NoHash&&Ca\\12345678p 2#CommandUser#my arg # 2\\x");
  EXPECT_EQ((Shown{"Name|", "|", "CommandUser|myarg#2"}), Items());
  EXPECT_EQ((std::vector<std::string>{"Cap", "", "Cap 2"}), peer.Captions().value());
}

TEST_F(InfoBehaviorItemsTest, other_commands_leave_the_collections_as_they_were) {
  peer.Items().emplace();
  peer.Items()->Add(NewCommand("Kept", ""));
  // The "&&" in this parameter must not be read as a list, because the command is neither a
  // container nor a popup menu. Having no command at all is the second case.
  ASSERT_EQ(S_OK, behavior->SetCommand(NewCommand("CommandFitAll", "x&&y").Get()));
  peer.LoadSubCommands();
  ASSERT_EQ(S_OK, behavior->SetCommand(nullptr));
  peer.LoadSubCommands();
  EXPECT_EQ((Shown{"Kept|"}), Items());
}

TEST_F(InfoBehaviorItemsTest, items_are_free_commands_of_their_own) {
  Load("CommandContainer", "CommandRotate#45&&CommandRotate#45");
  // Equal texts still give separate objects, so a change to one item does not show in the other.
  EXPECT_NE(Item(1), Item(2));
  EXPECT_NE(Item(1), Command().Get());
  // A free VxCommand: a behaviour takes it as its command.
  EXPECT_EQ(S_OK, behavior->SetCommand(Item(1)));
}

TEST_F(InfoBehaviorItemsTest, a_rebuilt_item_without_parameters_is_stored_as_its_name) {
  // The stored text is empty and the items are added by hand, so there is no loaded text to reuse
  // and each one is built from its name and parameter.
  ASSERT_EQ(S_OK, behavior->SetCommand(NewCommand("CommandContainer", "").Get()));
  peer.Items().emplace();
  for (const auto& [name, parameter] : std::vector<std::pair<std::string, std::string>>{
           {"CommandFitAll", ""}, {"CommandRotate", "45"}, {"", ""}, {"CommandFit", ""}})
    peer.Items()->Add(NewCommand(name, parameter));
  peer.CurrentCommand() = peer.Items()->Item(2);

  peer.WriteContainerText();

  // Four items need three separators. The nameless third one contributes nothing between its two,
  // which leaves "&&&&".
  EXPECT_EQ("CommandFitAll&&CommandRotate#45&&&&CommandFit", Stored());
  EXPECT_EQ((Shown{"CommandFitAll|", "CommandRotate|45", "|", "CommandFit|"}), Items());
  // New objects; the current sub-command is left as it was.
  EXPECT_NE(peer.CurrentCommand().Get(), Item(2));
  EXPECT_EQ("CommandRotate", NameOf(peer.CurrentCommand().Get()));
}

// A stored text goes back as it was while its items are left as loaded: escapes and all.
TEST_F(InfoBehaviorItemsTest, an_unchanged_container_is_written_back_as_stored) {
  // An escape can also swallow a separator: in "A&&B\12&&C45678&&D" it takes "\12&&C456", so the
  // text reads as "A&&B78&&D", three items. Writing back must still restore every character.
  const char* const texts[] = {
      "CommandUser#C:\\x\\util.dll#f&&CommandFitAll",
      "A\\1234567&&&B",
      "\\12345678&&B",
      "A&&B\\123",
      "A&&B\\12&&C45678&&D",
      "A&&&B",
      "A&&&&B",
  };
  for (const std::string text : texts) {
    SCOPED_TRACE(text);
    Load("CommandContainer", text);
    const Shown loaded = Items();
    peer.WriteContainerText();
    EXPECT_EQ(text, Stored());
    EXPECT_EQ(loaded, Items());
    // The second write checks that the items made by the first one still know their stored text.
    peer.WriteContainerText();
    EXPECT_EQ(text, Stored());
  }
  Load("CommandContainer", "A&&&&B");
  EXPECT_EQ(3, peer.Items()->Count());
  Load("CommandContainer", "A&&&B");
  EXPECT_EQ(2, peer.Items()->Count());
}

TEST_F(InfoBehaviorItemsTest, an_escape_inside_a_separator_stays_with_the_item_before_it) {
  Load("CommandContainer", "A&\\12345678&B");
  EXPECT_EQ((Shown{"A|", "B|"}), Items());
  // Without the escape the text reads "A&&B". Items are joined by a whole "&&", so the escape
  // moves in front of the separator and the text changes although the items do not.
  peer.WriteContainerText();
  EXPECT_EQ("A\\12345678&&B", Stored());
  EXPECT_EQ((Shown{"A|", "B|"}), Items());
}

TEST_F(InfoBehaviorItemsTest, editing_one_item_keeps_the_stored_text_of_the_others) {
  Load("CommandContainer", "CommandUser#C:\\x\\util.dll#f&&CommandFitAll");
  ASSERT_EQ(S_OK, Item(2)->SetName("CommandFit"));
  peer.WriteContainerText();
  EXPECT_EQ("CommandUser#C:\\x\\util.dll#f&&CommandFit", Stored());

  // The edited item itself is rebuilt from what it shows.
  ASSERT_EQ(S_OK, Item(1)->SetParameter("D:ll#g"));
  peer.WriteContainerText();
  EXPECT_EQ("CommandUser#D:ll#g&&CommandFit", Stored());
}

TEST_F(InfoBehaviorItemsTest, a_popup_menu_keeps_the_stored_text_of_items_left_as_loaded) {
  Load("CommandPopupMenu", "Cap 1#CommandUser#my arg # 2&&Ca\\12345678p2#CommandFitAll");
  EXPECT_EQ((std::vector<std::string>{"Cap 1", "Cap2"}), peer.Captions().value());
  (*peer.Captions())[1] = "Other";
  peer.WritePopupMenuText();
  // The changed caption affects its own entry only; the first one keeps the blanks in "my arg #
  // 2".
  EXPECT_EQ("Cap 1#CommandUser#my arg # 2&&Other#CommandFitAll", Stored());
  EXPECT_EQ((Shown{"CommandUser|myarg#2", "CommandFitAll|"}), Items());

  (*peer.Captions())[0] = "New";
  // A new caption causes the whole entry to be rebuilt, command included, so "my arg # 2" is now
  // stored as "myarg#2".
  peer.WritePopupMenuText();
  EXPECT_EQ("New#CommandUser#myarg#2&&Other#CommandFitAll", Stored());
}

TEST_F(InfoBehaviorItemsTest, a_popup_menu_needs_a_caption_for_every_item) {
  Load("CommandPopupMenu", "A#CommandFit&&B#CommandFitAll");
  // Leaves one caption for two items. The error has to come before the put, so the stored text
  // stays complete.
  peer.Captions()->pop_back();
  EXPECT_EQ(com::VbErrorNumber(com::kVbSubscriptOutOfRange),
            ErrorNumberOf([&] { peer.WritePopupMenuText(); }));
  EXPECT_EQ("A#CommandFit&&B#CommandFitAll", Stored());
}

TEST_F(InfoBehaviorItemsTest, a_sub_container_is_read_again_without_stripping) {
  // Stripping here would take everything from the backslash on and leave the single item "X#1".
  // The text of a sub-command must therefore be parsed as it is.
  peer.CurrentCommand() = NewCommand("CommandContainer", "X#1\\2&&Y");
  peer.Items().emplace();
  peer.ParseContainerItems(ParameterOf(peer.CurrentCommand().Get()));
  EXPECT_EQ((Shown{"X|1\\2", "Y|"}), Items());
  ASSERT_EQ(S_OK, Item(2)->SetName("Z"));
  peer.WriteSubContainerText();
  EXPECT_EQ("X#1\\2&&Z", ParameterOf(peer.CurrentCommand().Get()));
  EXPECT_EQ((Shown{"X|1\\2", "Z|"}), Items());
}

TEST_F(InfoBehaviorItemsTest, a_refused_put_keeps_text_and_items) {
  Load("CommandContainer", "A&&B");
  ASSERT_EQ(S_OK, Item(2)->SetName("C"));
  // Kept for its address only: the same object in place afterwards shows that the items were not
  // replaced.
  const IVxCommand* first = Item(1);
  com::testing::FailCall("IVxCommand.SetParameter", E_FAIL, 1, -1, "refused");
  EXPECT_EQ(E_FAIL, ErrorNumberOf([&] { peer.WriteContainerText(); }));
  EXPECT_EQ("A&&B", Stored());
  EXPECT_EQ(first, Item(1));
}

TEST_F(InfoBehaviorItemsTest, a_text_too_long_to_read_again_is_not_stored) {
  Load("CommandContainer", "A&&B");
  // "A&&B#" and 32767 characters make 32772, more than a 16-bit position can reach, so the write
  // must fail before anything is stored.
  ASSERT_EQ(S_OK, Item(2)->SetParameter(std::string(32767, 'p')));
  EXPECT_EQ(com::VbErrorNumber(com::kVbOverflow),
            ErrorNumberOf([&] { peer.WriteContainerText(); }));
  EXPECT_EQ("A&&B", Stored());
}

TEST_F(InfoBehaviorItemsTest, format_container_item_leaves_out_the_marker) {
  EXPECT_EQ("CommandFitAll", peer.FormatContainerItem(NewCommand("CommandFitAll", "").Get(), ""));
  EXPECT_EQ("CommandRotate#45",
            peer.FormatContainerItem(NewCommand("CommandRotate", "45").Get(), ""));
  // The second argument is the parameter text that counts as none. Here it equals the command's
  // parameter, so only the name is returned.
  EXPECT_EQ("CommandRotate",
            peer.FormatContainerItem(NewCommand("CommandRotate", "45").Get(), "45"));
}

}  // namespace
}  // namespace designer::testing
