// Saving the General rows of a behaviour and replacing its command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviorPanelTest.h"
#include "ui/ComboBox.h"
#include "ui/MessageBox.h"

namespace designer::testing {
namespace {

// The tests commit a row, then compare the model, the grid cell and the refresh keys the host
// recorded. Restore puts the model back between the cases of a table, so that one case does not
// build on another.
class InfoBehaviorSaveTest : public BehaviorPanelTest {
 protected:
  // Commits `text` on the General row `label`, as the grid controller does: the row
  // selected, the editor's text set, then Save.
  void Commit(const std::string& label, const std::string& text) {
    // ASSERT_GE returns from Commit, not from the calling test: for a missing row nothing is
    // saved, and the test's own checks still run.
    const int32_t row = host->CtrlManager()->GetRow(label);
    ASSERT_GE(row, 0) << label;
    Grid().SetRowSel(row);
    if (label == "Event Name") {
      host->m_infEditableCombo.SetText(text);
    } else {
      // These rows use a list, so the text is made its one entry before it is set.
      host->m_infCombo.Clear();
      host->m_infCombo.AddItem(text);
      host->m_infCombo.SetText(text);
    }
    panel->Save();
  }
  std::string Cell(const std::string& label) {
    return Grid().TextMatrix(host->CtrlManager()->GetRow(label), 1);
  }
  struct Stored {
    std::string eventName;
    LONG metaType;
    std::string objectTypeName;
    // Compares the three fields exactly, letter case included, which the test on changes of letter
    // case relies on.
    bool operator==(const Stored&) const = default;
  };
  static Stored StoredIn(IVxBehavior& of) {
    // -1 is none of the meta types used in these tests, so a getter that writes nothing cannot
    // look like a stored 0.
    Stored stored{EventOf(of), -1, {}};
    com::Bstr objectTypeName;
    EXPECT_EQ(S_OK, of.MetaType(&stored.metaType));
    EXPECT_EQ(S_OK, of.ObjectTypeName(&objectTypeName));
    stored.objectTypeName = objectTypeName.str();
    return stored;
  }
  void Restore(const Stored& stored) {
    ASSERT_EQ(S_OK, behavior->SetEventName(stored.eventName));
    ASSERT_EQ(S_OK, behavior->SetMetaType(stored.metaType));
    ASSERT_EQ(S_OK, behavior->SetObjectTypeName(stored.objectTypeName));
    Show(behavior);
    // Cleared last, so that the keys found later come from the commit and not from showing the
    // behaviour.
    host->refreshes.clear();
  }
};

// A known event is matched in any letters and stored in its full form, onloaddiagram as
// VXGOnLoadDiagram, yet the cell keeps what was typed. An unknown one such as Loaded is stored as
// it is. The refresh key uses the stored values: event, hyphen, object type, then ++ and the meta
// type; an empty object type takes its hyphen with it, giving LeftClick++3.
TEST_F(InfoBehaviorSaveTest, an_accepted_change_is_stored_shown_as_typed_and_refreshed) {
  const Stored before{"LeftClick", 3, "Pipes"};
  const struct {
    const char* row;
    const char* text;
    Stored stored;
    const char* refreshKey;
  } cases[] = {
      {"Event Name",
       "onloaddiagram",
       {"VXGOnLoadDiagram", 3, "Pipes"},
       "VXGOnLoadDiagram-Pipes++3"},
      {"Event Name", "Loaded", {"Loaded", 3, "Pipes"}, "Loaded-Pipes++3"},
      {"MetaType", "Schematic Element", {"LeftClick", 0, "Pipes"}, "LeftClick-Pipes++0"},
      {"Object Type Name", "", {"LeftClick", 3, ""}, "LeftClick++3"},
      {"Object Type Name", "Valves", {"LeftClick", 3, "Valves"}, "LeftClick-Valves++3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row + std::string(" ") + c.text);
    Restore(before);
    Commit(c.row, c.text);
    EXPECT_EQ(c.stored, StoredIn(*behavior));
    EXPECT_EQ(c.text, Cell(c.row));
    EXPECT_EQ((std::vector<std::string>{c.refreshKey}), host->refreshes);
    EXPECT_TRUE(Boxes().empty());
  }
}

// Both onLoadDiagram and vxgonloaddiagram mean the stored VXGOnLoadDiagram, so there is nothing to
// write, and the cell keeps its old text. The command must stay the very same object, since a
// replacement would start with an empty parameter.
TEST_F(InfoBehaviorSaveTest, a_change_of_letter_case_only_writes_and_refreshes_nothing) {
  GiveCommand(*behavior, "CommandFitAll");
  const com::ComPtr<IVxCommand> command = CommandOf(*behavior);
  const Stored before{"VXGOnLoadDiagram", 0, "Pipes"};
  const struct {
    const char* row;
    const char* text;
  } cases[] = {
      {"Event Name", "onLoadDiagram"},   {"Event Name", "vxgonloaddiagram"},
      {"MetaType", "Schematic Element"}, {"Object Type Name", "PIPES"},
      {"Command", "commandfitall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row + std::string(" ") + c.text);
    Restore(before);
    const std::string shown = Cell(c.row);
    Commit(c.row, c.text);
    EXPECT_EQ(before, StoredIn(*behavior));
    EXPECT_EQ(shown, Cell(c.row));
    EXPECT_TRUE(host->refreshes.empty());
    EXPECT_TRUE(com::IsSameObject(command.Get(), CommandOf(*behavior).Get()));
  }
}

// A duplicate has the same event, meta type and object type together, letter case ignored. Setting
// MetaType to View, for example, would give LeftClick, 3, Pipes, which LEFTCLICK, 3, pipes already
// holds.
TEST_F(InfoBehaviorSaveTest, a_duplicate_in_any_letters_is_refused_on_each_row) {
  NewBehavior("RightClick", 0, "PIPES");
  NewBehavior("LEFTCLICK", 3, "pipes");
  NewBehavior("leftclick", 0, "Valves");
  NewBehavior("VXGOnLoadDiagram", 0, "pipes");
  const Stored before{"LeftClick", 0, "Pipes"};
  const struct {
    const char* row;
    const char* text;
  } cases[] = {
      {"Event Name", "rightclick"},
      {"Event Name", "OnLoadDiagram"},
      {"MetaType", "View"},
      {"Object Type Name", "valves"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row + std::string(" ") + c.text);
    Restore(before);
    // The records pile up over the cases, and the check wants exactly one box per refusal.
    ui::Records().messageBoxes.clear();
    const std::string shown = Cell(c.row);
    Commit(c.row, c.text);
    EXPECT_EQ(before, StoredIn(*behavior));
    EXPECT_EQ(shown, Cell(c.row));
    EXPECT_TRUE(host->refreshes.empty());
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("This behavior already exists", Boxes()[0].prompt);
    EXPECT_EQ("Try again", Boxes()[0].title);
    EXPECT_EQ(ui::vbExclamation, Boxes()[0].icon);
  }
}

// The neighbours share the new value but differ in another part. RightClick exists under meta type
// 1, so RightClick under 0 is still free.
TEST_F(InfoBehaviorSaveTest, the_same_values_under_another_meta_type_or_object_type_pass) {
  NewBehavior("RightClick", 1, "Pipes");
  NewBehavior("Pressed", 0, "Valves");
  NewBehavior("VXGOnLoadDiagram", 3, "Pipes");
  NewBehavior("LeftClick", 4, "Tanks");
  const Stored before{"LeftClick", 0, "Pipes"};
  const struct {
    const char* row;
    const char* text;
    Stored stored;
  } cases[] = {
      {"Event Name", "RightClick", {"RightClick", 0, "Pipes"}},
      {"Event Name", "Pressed", {"Pressed", 0, "Pipes"}},
      {"Event Name", "OnLoadDiagram", {"VXGOnLoadDiagram", 0, "Pipes"}},
      {"MetaType", "Legend Property", {"LeftClick", 4, "Pipes"}},
      {"Object Type Name", "Tanks", {"LeftClick", 0, "Tanks"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row + std::string(" ") + c.text);
    Restore(before);
    Commit(c.row, c.text);
    EXPECT_EQ(c.stored, StoredIn(*behavior));
    EXPECT_EQ(1u, host->refreshes.size());
  }
  EXPECT_TRUE(Boxes().empty());
}

// A new name makes a new command object with an empty parameter, so the sub-command tabs close and
// the index returns to 0; it is set to 2 first so that this shows. Unlike the other General rows,
// a command change asks for no refresh of the host.
TEST_F(InfoBehaviorSaveTest, a_new_command_replaces_a_container_and_its_sub_command_tabs) {
  GiveCommand(*behavior, "CommandContainer", "CommandFitAll&&CommandRotate#45");
  const com::ComPtr<IVxCommand> old = CommandOf(*behavior);
  Show(behavior);
  AddSubCommandTabs();
  peer.CurrentIndex() = 2;
  Commit("Command", "CommandFitAll");
  const com::ComPtr<IVxCommand> command = CommandOf(*behavior);
  ASSERT_TRUE(command);
  EXPECT_FALSE(com::IsSameObject(old.Get(), command.Get()));
  EXPECT_EQ("CommandFitAll", NameOf(*command));
  EXPECT_EQ("", ParameterOf(*command));
  EXPECT_EQ((std::vector<std::string>{"General", "Command"}), TabKeys());
  EXPECT_EQ("General", SelectedTab());
  EXPECT_EQ(0, peer.CurrentIndex());
  EXPECT_EQ("CommandFitAll", Cell("Command"));
  EXPECT_TRUE(host->refreshes.empty());

  // A new container starts with no item.
  Commit("Command", "CommandContainer");
  ASSERT_TRUE(peer.Items());
  EXPECT_EQ(0, peer.Items()->Count());
}

TEST_F(InfoBehaviorSaveTest, a_command_for_a_behaviour_without_one_adds_no_tab) {
  // An empty name creates no command object while the behaviour has none.
  Show(behavior);
  Commit("Command", "");
  EXPECT_FALSE(CommandOf(*behavior));
  EXPECT_EQ("", Cell("Command"));

  Commit("Command", "CommandCopy");
  ASSERT_TRUE(CommandOf(*behavior));
  EXPECT_EQ("CommandCopy", NameOf(*CommandOf(*behavior)));
  EXPECT_EQ((std::vector<std::string>{"General", "Command"}), TabKeys());

  // An empty name leaves the command.
  const com::ComPtr<IVxCommand> command = CommandOf(*behavior);
  Commit("Command", "");
  EXPECT_TRUE(com::IsSameObject(command.Get(), CommandOf(*behavior).Get()));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorSaveTest, a_refused_put_shows_its_description_once_and_earlier_writes_stay) {
  GiveCommand(*behavior, "CommandFitAll");
  Show(behavior);
  // The put fails inside Save, which turns the error into one message box; the model and the cell
  // keep CommandFitAll.
  com::testing::FailCall("IVxBehavior.SetCommand", E_FAIL, 1, 1, "No command today");
  Commit("Command", "CommandCopy");
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("No command today", Boxes()[0].prompt);
  EXPECT_EQ("Unable to update (InfoBehavior.Save)", Boxes()[0].title);
  EXPECT_EQ(ui::vbExclamation, Boxes()[0].icon);
  EXPECT_EQ("CommandFitAll", NameOf(*CommandOf(*behavior)));
  EXPECT_EQ("CommandFitAll", Cell("Command"));

  // The refresh reads the event after its put (the third read): the new event stays stored.
  ui::Records().messageBoxes.clear();
  com::testing::FailCall("IVxBehavior.EventName", S_OK, 1, 2);
  com::testing::FailCall("IVxBehavior.EventName", E_FAIL, 1, 1, "Lost the event");
  Commit("Event Name", "Pressed");
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("Lost the event", Boxes()[0].prompt);
  // A late failure does not undo the put, and the host is not asked to refresh.
  EXPECT_EQ("Pressed", EventOf(*behavior));
  EXPECT_TRUE(host->refreshes.empty());
}

TEST_F(InfoBehaviorSaveTest, the_procedure_set_row_ends_with_a_refresh_of_the_tree) {
  GiveCommand(*behavior, "CommandExecuteProcedure", "Tools::Run");
  Show(behavior);
  Strip().SelectKey("Command");
  host->refreshes.clear();
  // Row 1 holds the procedure set, the part of Tools::Run before the "::". Committing the same set
  // leaves the parameter as it was but still refreshes twice, with empty keys.
  Grid().SetRowSel(1);
  host->m_infEditableCombo.SetText("Tools");
  panel->Save();
  // Once for the new set, once at the end of every save of that row.
  EXPECT_EQ((std::vector<std::string>{"", ""}), host->refreshes);
  EXPECT_EQ("Tools::Run", ParameterOf(*CommandOf(*behavior)));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoBehaviorSaveTest, without_a_behaviour_save_does_nothing) {
  // Init was not called, so Save has no behaviour to work on and must return without a message.
  InfoBehavior empty;
  empty.Save();
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer::testing
