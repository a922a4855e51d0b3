// The command catalogue and the behaviour keywords.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "com/VbError.h"
#include "panels/testing/InfoBehaviorPeer.h"
#include "panels/testing/PanelTest.h"

namespace designer::testing {
namespace {

// The lists of the command table, typed from the table itself; "*" marks the names offered
// only at the top level.
const char* const kElementList =
    "CommandCenterElement CommandCloseProject CommandContainer* CommandDelegate "
    "CommandDelegateSubType CommandDigitConnectedLink CommandDigitLink CommandDigitNode "
    "CommandExecuteProcedure CommandLoadAndDisplayObject CommandOnAllViews "
    "CommandOnLegendEntry CommandOpenDiagramForm CommandPopupMenu* CommandRefreshDiagram "
    "CommandRefreshElement CommandRemoveElement CommandRotate CommandSaveSession "
    "CommandSelectElement CommandSelectFromSchematic CommandSelectInSchematic "
    "CommandSetDigitMode CommandSetEditAndMoveMode CommandSetPanMode CommandSetPropertyState "
    "CommandSetSelectMode CommandSetZoomInMode CommandSetZoomOutMode CommandTileWindows "
    "CommandTogglePropertyState CommandUndisplayElement CommandUnselectAll CommandUser";
// This is the longest single list, with 54 names. The six element names it lacks, such as
// CommandRotate and CommandCenterElement, bring the union of all lists to the 60 expected for
// "AllParameters".
const char* const kDiagramList =
    "CommandByPassNode CommandCloseDiagram CommandCloseProject CommandCollapse "
    "CommandCollapseTree CommandContainer* CommandCopy CommandDecreaseSymbolSize "
    "CommandDecreaseTextSize CommandDelegate CommandDelegateSubType CommandDigitConnectedLink "
    "CommandDigitLink CommandDigitNode CommandExecuteProcedure CommandExpand CommandExpandAll "
    "CommandFit CommandFitAll CommandHorizontalAlignment CommandIncreaseSymbolSize "
    "CommandIncreaseTextSize CommandInitialPosition CommandLegend CommandLoadAndDisplayObject "
    "CommandNewView CommandOnAllViews CommandOnLegendEntry CommandOpenDiagram "
    "CommandOpenDiagramForm CommandPopupMenu* CommandPrint CommandRefreshDiagram "
    "CommandRemoveLinkPoints CommandRepaint CommandSaveDiagram CommandSaveSession "
    "CommandSelectFromSchematic CommandSelectInSchematic CommandSelectTree "
    "CommandSeparateOverlappingLink CommandSetDigitMode CommandSetEditAndMoveMode "
    "CommandSetPanMode CommandSetPropertyState CommandSetSelectMode CommandSetZoomInMode "
    "CommandSetZoomOutMode CommandSymmetry CommandTileWindows CommandTogglePropertyState "
    "CommandUnselectAll CommandUser CommandVerticalAlignment";
// All 46 names here also stand in kDiagramList; the eight left out, CommandNewView and
// CommandDelegateSubType among them, make up the difference to 54.
const char* const kViewList =
    "CommandByPassNode CommandCloseProject CommandCollapse CommandCollapseTree "
    "CommandContainer* CommandCopy CommandDecreaseSymbolSize CommandDecreaseTextSize "
    "CommandDelegate CommandDigitConnectedLink CommandDigitLink CommandDigitNode "
    "CommandExecuteProcedure CommandExpand CommandExpandAll CommandFit CommandFitAll "
    "CommandHorizontalAlignment CommandIncreaseSymbolSize CommandIncreaseTextSize "
    "CommandInitialPosition CommandLegend CommandOnAllViews CommandOnLegendEntry "
    "CommandOpenDiagramForm CommandPopupMenu* CommandPrint CommandRemoveLinkPoints "
    "CommandRepaint CommandSaveSession CommandSelectFromSchematic CommandSelectInSchematic "
    "CommandSelectTree CommandSetDigitMode CommandSetEditAndMoveMode CommandSetPanMode "
    "CommandSetPropertyState CommandSetSelectMode CommandSetZoomInMode CommandSetZoomOutMode "
    "CommandSymmetry CommandTileWindows CommandTogglePropertyState CommandUnselectAll "
    "CommandUser CommandVerticalAlignment";
// Three labels share this list: "Legend Group", "Legend Property" and "Legend Property Filter". It
// holds the 18 names of kNoMetaTypeList plus six more, two of them marked "*", which gives 24 at
// the top level and 22 below it.
const char* const kLegendList =
    "CommandCloseProject CommandContainer* CommandDelegate CommandDigitConnectedLink "
    "CommandDigitLink CommandDigitNode CommandExecuteProcedure CommandOnLegendEntry "
    "CommandOpenDiagramForm CommandPopupMenu* CommandSaveSession CommandSelectFromSchematic "
    "CommandSelectInSchematic CommandSetDigitMode CommandSetEditAndMoveMode CommandSetPanMode "
    "CommandSetPropertyState CommandSetSelectMode CommandSetZoomInMode CommandSetZoomOutMode "
    "CommandTileWindows CommandTogglePropertyState CommandUnselectAll CommandUser";
const char* const kUndefinedList = "CommandContainer* CommandExecuteProcedure";
// No name is marked here, so the empty label must offer the same 18 commands at both levels. The
// "Number" test relies on this when it compares both levels with one set.
const char* const kNoMetaTypeList =
    "CommandCloseProject CommandDigitConnectedLink CommandDigitLink CommandDigitNode "
    "CommandExecuteProcedure CommandOpenDiagramForm CommandSaveSession "
    "CommandSelectFromSchematic CommandSelectInSchematic CommandSetDigitMode "
    "CommandSetEditAndMoveMode CommandSetPanMode CommandSetSelectMode CommandSetZoomInMode "
    "CommandSetZoomOutMode CommandTileWindows CommandUnselectAll CommandUser";
// These 18 names, the 41 that show their name only and CommandPopupMenu add up to the 60 commands
// of the whole catalogue.
const char* const kWithParameters =
    "CommandContainer CommandDelegate CommandDelegateSubType CommandDigitConnectedLink "
    "CommandDigitLink CommandDigitNode CommandExecuteProcedure CommandInitialPosition "
    "CommandOnAllViews CommandOnLegendEntry CommandRepaint CommandRotate "
    "CommandSeparateOverlappingLink CommandSetPropertyState CommandSymmetry "
    "CommandTileWindows CommandTogglePropertyState CommandUser";

// The names of a typed list, those marked "*" only at the top level.
std::set<std::string> Names(const std::string& list, bool topLevel) {
  // For kUndefinedList the result is {CommandContainer, CommandExecuteProcedure} at the top level
  // and {CommandExecuteProcedure} below it. Being a set, it also merges the repeats that arise
  // when several lists are joined.
  std::set<std::string> names;
  std::istringstream words(list);
  for (std::string word; words >> word;) {
    // The stream extraction yields no empty words, so back() has a character to read. The mark has
    // to come off before the insert, or the name would not match the combo's entry.
    const bool topOnly = word.back() == '*';
    if (topOnly) word.pop_back();
    if (topLevel || !topOnly) names.insert(word);
  }
  return names;
}

// A set forgets order and repeats. Comparing its size with ListCount therefore reveals a name
// added twice, which the set comparisons in the tests could not show.
std::set<std::string> ComboEntries(const ui::ComboBox& combo) {
  std::set<std::string> entries;
  for (int32_t i = 0; i < combo.ListCount(); ++i) entries.insert(combo.List(i));
  EXPECT_EQ(static_cast<size_t>(combo.ListCount()), entries.size()) << "a name twice";
  return entries;
}

class InfoBehaviorCatalogueTest : public PanelTest {
 protected:
  // The peer's container must point at the host before a label is asked for: labels_need_a_host
  // shows that MetaTypeLabel raises an error without it.
  void SetUp() override {
    PanelTest::SetUp();
    peer.Container() = host.get();
  }

  // The label comes in by value because FillCommandList takes it by reference and may rewrite it,
  // as it does for "Number". Tests that check the rewritten text call the peer directly instead.
  std::set<std::string> Fill(std::string listText, bool topLevel, int32_t metaType = 0) {
    peer.FillCommandList(listText, host->m_infCombo, metaType, topLevel);
    return ComboEntries(host->m_infCombo);
  }

  // The panel is declared before the peer because members are built in that order and the peer is
  // constructed from the panel.
  InfoBehavior panel;
  InfoBehaviorPeer peer{panel};
};

// Names and counts are checked separately on purpose. A name missing from both the table and the
// typed list would still compare equal as a set, but the count would then be off by one.
TEST_F(InfoBehaviorCatalogueTest, each_list_offers_the_names_of_its_column) {
  // The joined text repeats many names and Names merges them. A composite carries its "*" in each
  // list that has it, so the nested set loses both composites: 60 - 2 = 58.
  const std::string all = std::string(kElementList) + " " + kDiagramList + " " + kViewList + " " +
                          kLegendList + " " + kUndefinedList + " " + kNoMetaTypeList;
  const struct {
    const char* label;
    std::string list;
    size_t top;
    size_t nested;
  } cases[] = {
      {"Schematic Element", kElementList, 34, 32},
      {"Schematic Diagram", kDiagramList, 54, 52},
      {"View", kViewList, 46, 44},
      {"Legend Group", kLegendList, 24, 22},
      {"Legend Property", kLegendList, 24, 22},
      {"Legend Property Filter", kLegendList, 24, 22},
      {"Undefined", kUndefinedList, 2, 1},
      {"", kNoMetaTypeList, 18, 18},
      {"AllParameters", all, 60, 58},
  };
  // Both fills use the same combo, the nested one second. It can match only if filling discards
  // the entries of the top-level one, CommandContainer for instance.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Names(c.list, true), Fill(c.label, true));
    EXPECT_EQ(c.top, host->m_infCombo.ListCount());
    EXPECT_EQ(Names(c.list, false), Fill(c.label, false));
    EXPECT_EQ(c.nested, host->m_infCombo.ListCount());
  }
}

// The expected names are written out here, so this case does not depend on how Names treats the
// "*" mark.
TEST_F(InfoBehaviorCatalogueTest, undefined_offers_the_procedure_and_the_container_at_top_level) {
  EXPECT_EQ((std::set<std::string>{"CommandExecuteProcedure"}), Fill("Undefined", false));
  EXPECT_EQ((std::set<std::string>{"CommandContainer", "CommandExecuteProcedure"}),
            Fill("Undefined", true));
}

// With the text "Number" the meta type argument picks the list, and the text is replaced by that
// meta type's label. The numbers 7 and -1 lie just outside 0 to 6, so the label becomes empty and
// the empty label's 18 commands are offered.
TEST_F(InfoBehaviorCatalogueTest, number_takes_the_label_of_the_meta_type) {
  for (bool topLevel : {true, false}) {
    for (int32_t metaType : {7, -1}) {
      std::string listText = "Number";
      peer.FillCommandList(listText, host->m_infCombo, metaType, topLevel);
      EXPECT_EQ("", listText);
      EXPECT_EQ(Names(kNoMetaTypeList, true), ComboEntries(host->m_infCombo));
    }
  }
  // Meta type 3 turns "Number" into "View"; at the nested level that means 44 names, without the
  // two composites.
  std::string listText = "Number";
  peer.FillCommandList(listText, host->m_infCombo, 3, false);
  EXPECT_EQ("View", listText);
  EXPECT_EQ(Names(kViewList, false), ComboEntries(host->m_infCombo));
}

// Labels are compared with case: "VIEW" and "number" match nothing although "View" and "Number"
// do. No list and no error follow, just an empty combo.
TEST_F(InfoBehaviorCatalogueTest, an_unknown_or_wrongly_cased_label_leaves_the_combo_empty) {
  for (const char* label : {"schematic element", "VIEW", "allparameters", "number", "Bogus"}) {
    // The stray entry makes the check meaningful: the combo has to be cleared even when no list
    // belongs to the label.
    host->m_infCombo.AddItem("left over");
    EXPECT_TRUE(Fill(label, true).empty()) << label;
  }
}

// The check runs both ways over the 60 names: each listed command must report parameters and each
// other one must not.
TEST_F(InfoBehaviorCatalogueTest, exactly_the_commands_with_fields_have_parameters) {
  const std::set<std::string> withParameters = Names(kWithParameters, true);
  for (const std::string& name : Fill("AllParameters", true))
    EXPECT_EQ(withParameters.count(name) == 1, peer.CommandHasParameters(name)) << name;
  // CommandPopupMenu has rows for its items, yet it does not count as a command with parameters.
  // The lookup also respects case and answers false for an empty name.
  EXPECT_FALSE(peer.CommandHasParameters("CommandPopupMenu"));
  EXPECT_FALSE(peer.CommandHasParameters("commanduser"));
  EXPECT_FALSE(peer.CommandHasParameters(""));
}

// The figure follows from the other lists: 60 commands less the 18 with parameters and the popup
// menu leave 41.
TEST_F(InfoBehaviorCatalogueTest, the_other_41_commands_but_the_popup_menu_show_their_name_only) {
  std::set<std::string> nameOnly;
  for (const std::string& name : Fill("AllParameters", true)) {
    if (peer.ShowsNameRowOnly(name)) nameOnly.insert(name);
    // No command may be in both groups. CommandPopupMenu is in neither, so one answer cannot be
    // derived by negating the other.
    EXPECT_FALSE(peer.ShowsNameRowOnly(name) && peer.CommandHasParameters(name)) << name;
  }
  EXPECT_EQ(41u, nameOnly.size());
  EXPECT_EQ(0u, nameOnly.count("CommandPopupMenu"));
  EXPECT_FALSE(peer.ShowsNameRowOnly("commandfitall"));
  EXPECT_FALSE(peer.ShowsNameRowOnly(""));
}

// Each row is tested in three directions: number to label, label to keyword and keyword to label.
// Number 3, for example, gives "View", "View" gives "ovraVxMetaTypeView", and that keyword gives
// "View" again.
TEST_F(InfoBehaviorCatalogueTest, meta_types_convert_between_numbers_labels_and_keywords) {
  const struct {
    int32_t number;
    const char* label;
    const char* keyword;
  } metaTypes[] = {
      {0, "Schematic Element", "ovraVxMetaTypeElement"},
      {1, "Schematic Diagram", "ovraVxMetaTypeDiagram"},
      {2, "Legend Group", "ovraVxMetaTypeLegendGroup"},
      {3, "View", "ovraVxMetaTypeView"},
      {4, "Legend Property", "ovraVxMetaTypeLegendProperty"},
      {5, "Legend Property Filter", "ovraVxMetaTypeLegendPropertyFilter"},
      {6, "Undefined", "ovraVxMetaTypeUndefined"},
  };
  for (const auto& m : metaTypes) {
    EXPECT_EQ(m.label, peer.MetaTypeLabel(m.number));
    EXPECT_EQ(m.keyword, peer.MetaTypeFromLabel(m.label));
    EXPECT_EQ(m.label, peer.MetaTypeLabelFromKeyword(m.keyword));
  }
  // The fallbacks differ by direction. A number outside 0 to 6 gives an empty label, while an
  // unknown, wrongly cased or empty label or keyword is read as the element meta type. Number 7
  // sent through label and keyword therefore ends as "ovraVxMetaTypeElement".
  EXPECT_EQ("", peer.MetaTypeLabel(7));
  EXPECT_EQ("", peer.MetaTypeLabel(-1));
  EXPECT_EQ("ovraVxMetaTypeElement", peer.MetaTypeFromLabel(""));
  EXPECT_EQ("ovraVxMetaTypeElement", peer.MetaTypeFromLabel("view"));
  EXPECT_EQ("Schematic Element", peer.MetaTypeLabelFromKeyword("ovraVxMetaTypeview"));
  EXPECT_EQ("Schematic Element", peer.MetaTypeLabelFromKeyword(""));
}

TEST_F(InfoBehaviorCatalogueTest, display_modes_drop_and_take_their_prefix) {
  // The first 13 characters are cut whatever they are, so a text of 13 or fewer, such as "short",
  // leaves nothing.
  EXPECT_EQ("FilterName", peer.DisplayModeLabel("ovraVxDisplayFilterName"));
  EXPECT_EQ("", peer.DisplayModeLabel("ovraVxDisplay"));
  EXPECT_EQ("", peer.DisplayModeLabel("short"));
  // Characters, not bytes: the prefix counts 13 of them.
  EXPECT_EQ("Modé", peer.DisplayModeLabel("ovraVxDisplåyModé"));
  // The way back puts the prefix in front and closes the space inside "Filter Name" or "Property
  // Value". Other spaces stay, as the one before "x" shows, and an empty label yields the bare
  // prefix.
  EXPECT_EQ("ovraVxDisplayFilterName", peer.DisplayModeFromLabel("FilterName"));
  EXPECT_EQ("ovraVxDisplayFilterName", peer.DisplayModeFromLabel("Filter Name"));
  EXPECT_EQ("ovraVxDisplayPropertyValue x", peer.DisplayModeFromLabel("Property Value x"));
  EXPECT_EQ("ovraVxDisplay", peer.DisplayModeFromLabel(""));
}

// Positions count characters from 1. A call returns one field and leaves the position on the "#"
// that ends it, or one past the text at the end, so the same variable can be passed again for the
// next field.
TEST_F(InfoBehaviorCatalogueTest, the_scanners_walk_keywords_and_empty_fields) {
  const std::string states = "ovraVxDisabled##ovraVxEnabled";
  // The size fixes the end value used below: 29 characters put the end position at 30.
  ASSERT_EQ(29u, states.size());
  const std::pair<const char*, int16_t> stateSteps[] = {
      {"ovraVxDisabled", 15}, {"", 16}, {"ovraVxEnabled", 30}, {"", 30}};
  // "ovraVxDisabled" fills 1 to 14, so the position stops on the "#" at 15. The next call steps
  // over it, meets the second "#" at 16 and returns an empty field. The third reads 17 to 29, and
  // further calls stay at 30.
  int16_t position = 1;
  for (const auto& [keyword, next] : stateSteps) {
    EXPECT_EQ(keyword, peer.NextStateKeyword(states, position));
    EXPECT_EQ(next, position);
  }

  // This scanner does not return the text before the first "#": the "é" is passed over and the
  // first result is the empty field that ends at 3. That 3 also shows characters being counted,
  // since "é" takes two bytes in UTF-8 and a byte count would give 4.
  const std::string modes = "é##ovraVxDisplayFilterName#ovraVxDisplayPropertyValue";
  const std::pair<const char*, int16_t> modeSteps[] = {
      {"", 3}, {"ovraVxDisplayFilterName", 27}, {"ovraVxDisplayPropertyValue", 54}, {"", 54}};
  position = 1;
  for (const auto& [keyword, next] : modeSteps) {
    EXPECT_EQ(keyword, peer.NextDisplayModeKeyword(modes, position));
    EXPECT_EQ(next, position);
  }
}

// Position 1 is the first character, so 0 lies before the text. It raises the invalid procedure
// call error and is not moved up to 1.
TEST_F(InfoBehaviorCatalogueTest, a_scanner_refuses_a_position_before_the_text) {
  int16_t position = 0;
  EXPECT_EQ(com::VbErrorNumber(com::kVbInvalidProcedureCall),
            ErrorNumberOf([&] { peer.NextStateKeyword("ovraVxEnabled", position); }));
}

// An empty string is treated like any other entry: it is found while the combo holds an empty item
// and missing once the combo is cleared.
TEST_F(InfoBehaviorCatalogueTest, is_not_in_combo_compares_exactly) {
  host->m_infCombo.AddItem("");
  host->m_infCombo.AddItem("View");
  EXPECT_FALSE(peer.IsNotInCombo(host->m_infCombo, ""));
  EXPECT_FALSE(peer.IsNotInCombo(host->m_infCombo, "View"));
  EXPECT_TRUE(peer.IsNotInCombo(host->m_infCombo, "view"));
  host->m_infCombo.Clear();
  EXPECT_TRUE(peer.IsNotInCombo(host->m_infCombo, ""));
}

TEST_F(InfoBehaviorCatalogueTest, labels_need_a_host) {
  // This undoes what SetUp did. Even meta type 0, which has a label, then fails with the
  // object-not-set error.
  peer.Container() = nullptr;
  EXPECT_EQ(com::VbErrorNumber(com::kVbObjectNotSet),
            ErrorNumberOf([&] { peer.MetaTypeLabel(0); }));
}

}  // namespace
}  // namespace designer::testing
