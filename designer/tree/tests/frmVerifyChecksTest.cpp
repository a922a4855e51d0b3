/*
 * Runs the project verification on small purpose-built projects and checks what each of the six
 * tabs reports. A test builds element types and diagram types, then calls Verified(), which leaves
 * the outcome in result_ and returns the form to inspect. The fixture maps a tab number to that
 * tab's text, picture and list, so one test can compare all tabs at once. Each tab shows go,
 * caution or stop, and the form opens on the lowest stop, else on the lowest caution, else on tab
 * 0.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "VerifyTest.h"
#include "ui/Application.h"
#include "ui/Constants.h"

namespace designer::testing {
namespace {

// Colours hold red in the lowest byte, as Windows colour values do, so this is pure red and not
// blue.
constexpr int32_t kRed = 0x0000FF;

class frmVerifyChecksTest : public VerifyTest {
 protected:
  // Refers to controls owned by the form, so a Page must not be used after its form is gone. The
  // list is null on the tab that has none, and callers have to test it first.
  struct Page {
    const ui::TextBox& text;
    const ui::Image& picture;
    const ui::ListView* list;
  };
  // The case numbers are the tab order of the form. If tabs are reordered there, this mapping and
  // the tab numbers in the tests have to follow.
  Page PageOf(frmVerify& c, int16_t tab) {
    switch (tab) {
      case 0:
        return {c.txtAssociationsDiagramTypes, c.imgAssociationsDiagramTypes,
                &c.lvwAssociationsDiagramTypes};
      case 1:
        return {c.txtAssociationsElementTypes, c.imgAssociationsElementTypes,
                &c.lvwAssociationsElementTypes};
      case 2:
        return {c.txtElementTypeAttributesLinkTypes, c.imgElementTypeAttributesLinkTypes,
                &c.lvwElementTypeAttributesLinkTypes};
      case 3:
        return {c.txtElementTypeAttributesNodeTypes, c.imgElementTypeAttributesNodeTypes,
                &c.lvwElementTypeAttributesNodeTypes};
      case 4:
        return {c.txtElementTypeIdentifierCheck, c.imgElementTypeIdentifierCheck,
                &c.lvwElementTypeIdentifierCheck};
      // Serves tab 5, the check for missing kinds, which has only a text and a picture. Any other
      // number would land here too, so callers keep to 0 up to kChecks - 1.
      default:
        return {c.txtMissingElementTypes, c.imgMissingElementTypes, nullptr};
    }
  }
  // The status a tab shows: both its pictures name the same light.
  std::string Light(frmVerify& c, int16_t tab) {
    // A non-fatal check, because GoogleTest's fatal ones can only be used in functions returning
    // void. The tab number in the message tells which tab disagrees when Lights() goes through all
    // of them.
    EXPECT_EQ(c.Tabs.TabPicture(tab), PageOf(c, tab).picture.Picture()) << "tab " << tab;
    return c.Tabs.TabPicture(tab);
  }
  std::vector<std::string> Lights(frmVerify& c) {
    std::vector<std::string> lights;
    for (int16_t tab = 0; tab < frmVerify::kChecks; ++tab) lights.push_back(Light(c, tab));
    return lights;
  }
  std::vector<std::string> Texts(frmVerify& c) {
    std::vector<std::string> texts;
    for (int16_t tab = 0; tab < frmVerify::kChecks; ++tab)
      texts.push_back(PageOf(c, tab).text.Text());
    return texts;
  }
};

// One entry for each tab. As whole vectors are compared, a seventh check would make these
// comparisons fail until the lists are extended.
const std::vector<std::string> kAllStop(6, "TrafficStop");
const std::vector<std::string> kAllCaution(6, "TrafficCaution");
const std::vector<std::string> kAllGo(6, "TrafficGo");

// With neither diagram types nor element types, all tabs stop. Every light is equal here, so the
// lowest tab, 0, is the one that opens.
TEST_F(frmVerifyChecksTest, an_empty_project_stops_every_check) {
  frmVerify& c = Verified();
  EXPECT_EQ(result_, frmVerify::kSomeFailed);
  EXPECT_EQ(c.SelectedTab(), 0);
  EXPECT_EQ(Lights(c), kAllStop);
  EXPECT_EQ(Texts(c), (std::vector<std::string>{
                          "This project contains no diagram types.",
                          "This project contains no element types.",
                          "This project contains no Link element types.",
                          "This project contains no Node element types.",
                          "This project contains no element types.",
                          "This project contains no Node or Link element types.",
                      }));
  for (int16_t tab = 0; tab < frmVerify::kChecks; ++tab) {
    Page page = PageOf(c, tab);
    EXPECT_EQ(page.text.ForeColor(), kRed) << tab;
    // Tab 5 has no list. The other lists must be hidden because there is nothing to put in them.
    if (page.list) {
      EXPECT_FALSE(page.list->Visible()) << tab;
    }
  }
  // Findings appear on the form only. A message box is kept for a verification that could not be
  // carried out, as in the last test.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ui::App().MousePointer(), ui::vbDefault);
}

// The same lack of element types only cautions once the diagram types create theirs automatically.
// Compared with the empty project, each text gains the note, and tab 0 speaks of missing element
// types because diagram types now exist.
TEST_F(frmVerifyChecksTest, auto_creating_diagram_types_without_element_types_give_cautions) {
  AutoCreating(DiagramType("Feeders").Get());
  AutoCreating(DiagramType("Mains").Get());
  frmVerify& c = Verified();
  EXPECT_EQ(result_, frmVerify::kSomeFailed);
  EXPECT_EQ(c.SelectedTab(), 0);
  EXPECT_EQ(Lights(c), kAllCaution);
  const std::string note = AutoCreationNote();
  EXPECT_EQ(Texts(c),
            (std::vector<std::string>{
                "This project contains no element types to associate with diagram types." + note,
                "This project contains no element types." + note,
                "This project contains no Link element types." + note,
                "This project contains no Node element types." + note,
                "This project contains no element types." + note,
                "This project contains no Node or Link element types." + note,
            }));
  // Red text goes with a stop, so a caution keeps the normal window text colour.
  EXPECT_EQ(c.txtAssociationsDiagramTypes.ForeColor(), ui::vbWindowText);
}

// The reference case for the tests that follow: they start from the same sound project and add one
// flaw, so a changed light can be put down to what they added.
TEST_F(frmVerifyChecksTest, a_sound_project_passes_every_check) {
  SoundProject();
  frmVerify& c = Verified();
  EXPECT_EQ(result_, frmVerify::kAllPassed);
  EXPECT_EQ(c.SelectedTab(), 0);
  EXPECT_EQ(Lights(c), kAllGo);
  EXPECT_EQ(
      Texts(c),
      (std::vector<std::string>{
          "All diagram types are associated with both Node and Link element types.",
          "All element types are associated with diagram types.",
          "All Link element types have both OriginNode and ExtremityNode attributes.",
          "All Node element types have both InitialXPosition and InitialYPosition attributes.",
          Lines("All element types and attributes have defined Identifier field names.||This "
                "verifies that there are no blank identifier field names but does not guarantee "
                "that all queries are good.  If there are problems with an element type in a "
                "diagram, you should verify that queries for questionable element types are "
                "valid with the Query Editor."),
          "This project contains both Node and Link element types.",
      }));
  EXPECT_FALSE(c.lvwAssociationsDiagramTypes.Visible());
}

TEST_F(frmVerifyChecksTest, diagram_types_without_both_kinds_are_listed_and_link_only_stops) {
  SoundProject();
  auto station = Type("Pole", kVxNode, {"InitialXPosition", "InitialYPosition"});
  // A sub-link counts as a link. The diagram type that later holds only Wire therefore stops the
  // check, while one with neither kind, such as Empty, merely cautions.
  auto cable = Type("Wire", kVxSubLink, {"OriginNode", "ExtremityNode"});
  Associated("Nodes", {station.Get()});
  Associated("Empty", {});
  {
    frmVerify& c = Verified();
    // Rows come in the order the diagram types were added, and the sound project's own diagram
    // type is not among them. Both listed types are cautions: Nodes lacks links, and Empty lacks
    // both kinds.
    EXPECT_EQ(Rows(c.lvwAssociationsDiagramTypes),
              (std::vector<std::string>{"Nodes:DiagramType", "Empty:DiagramType"}));
    EXPECT_TRUE(c.lvwAssociationsDiagramTypes.Visible());
    EXPECT_EQ(Light(c, 0), "TrafficCaution");
    EXPECT_EQ(c.SelectedTab(), 0);
    EXPECT_EQ(c.txtAssociationsDiagramTypes.Text(),
              Lines("The following diagram types do not have associations with both Node and "
                    "Link element types.||In order to create diagrams in most cases, both Node "
                    "and Link element types should be associated with each diagram type.  This "
                    "is not necessarily an error.  For example, a rack diagram type for telecom "
                    "development contains only drawings.||Diagrams associated with Links but "
                    "not Nodes are not possible.  Diagrams associated with Nodes but not Links "
                    "are possible, but cautioned.||Please verify that the diagram types listed "
                    "below have the expected associations.  Click an item for more "
                    "information."));
    EXPECT_EQ(c.txtAssociationsDiagramTypes.ForeColor(), ui::vbWindowText);
  }
  // One diagram type with links but no nodes is enough to turn the whole tab to stop, although the
  // other two rows are still only cautions. The worst finding decides the light.
  Associated("Links", {cable.Get()});
  // Verifies again after the change. The first run's reference ended with its block, so no later
  // check can read the earlier form by mistake.
  frmVerify& c = Verified();
  EXPECT_EQ(
      Rows(c.lvwAssociationsDiagramTypes),
      (std::vector<std::string>{"Nodes:DiagramType", "Empty:DiagramType", "Links:DiagramType"}));
  EXPECT_EQ(Light(c, 0), "TrafficStop");
  EXPECT_EQ(c.txtAssociationsDiagramTypes.ForeColor(), kRed);
}

TEST_F(frmVerifyChecksTest, an_element_type_no_diagram_type_holds_is_listed_with_caution) {
  SoundProject();
  // Spare has both position attributes and an identifier, so its only flaw is that no diagram type
  // holds it.
  Type("Spare", kVxNode, {"InitialXPosition", "InitialYPosition"});
  frmVerify& c = Verified();
  // The number after the colon goes with the element type's kind: 6 for this node, and in later
  // tests 7 for a kVxNodeOnLink type and 10 for a kVxLink type.
  EXPECT_EQ(Rows(c.lvwAssociationsElementTypes), (std::vector<std::string>{"Spare:6"}));
  EXPECT_EQ(Light(c, 1), "TrafficCaution");
  EXPECT_EQ(c.txtAssociationsElementTypes.Text(),
            "The following element types are not associated with any diagram type.  This may "
            "not cause diagram errors, but the element types listed below are currentlly "
            "unused.");
  EXPECT_EQ(result_, frmVerify::kSomeFailed);
  // No tab stops here, so the form opens on the lowest caution instead of tab 0.
  EXPECT_EQ(c.SelectedTab(), 1);
}

TEST_F(frmVerifyChecksTest, link_end_attributes_are_inherited_and_a_missing_one_stops) {
  auto station = Type("Station", kVxNode, {"InitialXPosition", "InitialYPosition"});
  auto line = Type("Line", kVxLink, {"OriginNode", "ExtremityNode"});
  // Cable has no attributes of its own and takes both link ends from its parent Line. The check
  // must look up the parent chain, or Cable would be listed and tab 2 would stop.
  auto cable = Type("Cable", kVxLink, {}, line.Get());
  auto feeders = Associated("Feeders", {station.Get(), line.Get(), cable.Get()});
  {
    frmVerify& c = Verified();
    EXPECT_EQ(Light(c, 2), "TrafficGo");
    EXPECT_EQ(c.txtElementTypeAttributesLinkTypes.Text(),
              "All Link element types have both OriginNode and ExtremityNode attributes.");
    EXPECT_EQ(result_, frmVerify::kAllPassed);
  }
  auto half = Type("Half", kVxLink, {"OriginNode"});
  // Half is added to the diagram type so that the association check on tab 1 stays quiet. Tab 2 is
  // then the one that stops, because Half has an origin but no extremity.
  ASSERT_EQ(feeders->Associate(half.Get()), S_OK);
  frmVerify& c = Verified();
  EXPECT_EQ(Rows(c.lvwElementTypeAttributesLinkTypes), (std::vector<std::string>{"Half:10"}));
  EXPECT_EQ(Light(c, 2), "TrafficStop");
  EXPECT_EQ(c.txtElementTypeAttributesLinkTypes.Text(),
            Lines("The following Link element types do not have both OriginNode and "
                  "ExtremityNode attributes.||Click an item below for more information."));
  EXPECT_EQ(c.SelectedTab(), 2);
}

// The counterpart to the link test: positions are not inherited. Pole is listed although its
// parent Station has both, and Station itself is not. The finding is a caution, since a node type
// without positions may be intended.
TEST_F(frmVerifyChecksTest, node_positions_count_on_the_element_type_itself_only) {
  auto station = Type("Station", kVxNode, {"InitialXPosition", "InitialYPosition"});
  auto pole = Type("Pole", kVxNodeOnLink, {}, station.Get());
  auto cable = Type("Cable", kVxLink, {"OriginNode", "ExtremityNode"});
  Associated("Feeders", {station.Get(), pole.Get(), cable.Get()});
  frmVerify& c = Verified();
  EXPECT_EQ(Rows(c.lvwElementTypeAttributesNodeTypes), (std::vector<std::string>{"Pole:7"}));
  EXPECT_EQ(Light(c, 3), "TrafficCaution");
  EXPECT_EQ(c.txtElementTypeAttributesNodeTypes.Text(),
            Lines("The following Node element types do not have both InitialXPosition and "
                  "InitialYPosition attributes.  This is not necessarily an error, but you "
                  "should verify this is what is intended.||Click an item below for more "
                  "information."));
  EXPECT_EQ(c.SelectedTab(), 3);
}

TEST_F(frmVerifyChecksTest, an_attribute_naming_no_field_lists_its_element_type_and_stops) {
  SoundProject();
  auto pump = Type("Pump", kVxNode, {"InitialXPosition", "InitialYPosition"});
  Constant(pump.Get(), "Label", "");
  // The last argument leaves Valve itself without an identifier, whereas Pump is listed on account
  // of one of its attributes. Either flaw puts the element type in the list, once, under its own
  // name.
  auto valve = Type("Valve", kVxNode, {"InitialXPosition", "InitialYPosition"}, nullptr, false);
  // Keeps both types off the list of unassociated ones. Plant holds nodes but no links, so tab 0
  // cautions as well, which is why this test looks at tab 4 alone.
  Associated("Plant", {pump.Get(), valve.Get()});
  frmVerify& c = Verified();
  EXPECT_EQ(Rows(c.lvwElementTypeIdentifierCheck), (std::vector<std::string>{"Pump:6", "Valve:6"}));
  EXPECT_EQ(Light(c, 4), "TrafficStop");
  EXPECT_EQ(c.txtElementTypeIdentifierCheck.Text(),
            Lines("The following element types and/or their attributes require an Identifier "
                  "field to query against.  Please use the Identifier Editor to select "
                  "Identifier fields for the element types listed below.  Click an item below "
                  "for more information.||To edit Identifier fields, first select the element "
                  "type or one of its attributes in the project editor dialog's left pane.  In "
                  "the grid at the right, click the 'Identifier' field, then click the "
                  "'Identifier Editor' button."));
}

// Builds a project with one element type of a single kind per row. Nodes without links caution,
// links without nodes stop, and a drawing counts as neither, so it gives the text for a project
// that has neither kind.
TEST_F(frmVerifyChecksTest, the_kind_checks_name_the_missing_kind) {
  const struct {
    const char* name;
    LONG kind;
    // Null where the row leaves the link tab's text unchecked.
    const char* linkText;
    const char* missingText;
    const char* missingLight;
  } cases[] = {
      {"nodes only", kVxNode,
       "This project contains no Link element types.  This is not necessarily an error as some "
       "diagrams are possible without Link element types, but you should verify this is what "
       "is intended.||You may find more information on the Diagram Type Associations tab.  If "
       "there are diagram types listed there, you can click on an item in the list to see what "
       "element types the diagram type is associated with.",
       "This project contains Node but not Link element types.  This is not necessarily an "
       "error as some diagrams are possible without Link element types, but you should verify "
       "this is what is intended.||You may find more information on the Diagram Type "
       "Associations tab.  If there are diagram types listed there, you can click on an item "
       "in the list to see what element types the diagram type is associated with.",
       "TrafficCaution"},
      {"links only", kVxLink, nullptr, "This project contains Link but not Node element types.",
       "TrafficStop"},
      {"drawings only", kVxDrawing, "This project contains no Link element types.",
       "This project contains no Node or Link element types.", "TrafficStop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row with an empty project. Otherwise the type from the row before would remain,
    // and in the second row nodes and links would both be present.
    ASSERT_EQ(edit_->NewProject(), S_OK);
    Type("Only", c.kind, {"OriginNode", "ExtremityNode"});
    frmVerify& checklist = Verified();
    if (c.linkText) {
      EXPECT_EQ(checklist.txtElementTypeAttributesLinkTypes.Text(), Lines(c.linkText));
    }
    EXPECT_EQ(checklist.txtMissingElementTypes.Text(), Lines(c.missingText));
    EXPECT_EQ(Light(checklist, 5), c.missingLight);
  }
}

// Severity comes before tab order when the opening tab is chosen. Taking the lowest tab that is
// not green would open tab 1 here, and the stop on tab 4 could be overlooked.
TEST_F(frmVerifyChecksTest, the_lowest_stop_tab_opens_first_even_above_a_caution) {
  SoundProject();
  // Tab 1 cautions (unassociated), tab 4 stops (no identifier).
  Type("Spare", kVxNode, {"InitialXPosition", "InitialYPosition"}, nullptr, false);
  frmVerify& c = Verified();
  EXPECT_EQ(Light(c, 1), "TrafficCaution");
  EXPECT_EQ(Light(c, 4), "TrafficStop");
  EXPECT_EQ(c.SelectedTab(), 4);
  EXPECT_EQ(result_, frmVerify::kSomeFailed);
}

TEST_F(frmVerifyChecksTest, a_failing_model_call_shows_verify_save_and_gives_3) {
  SoundProject();
  // Set up after the project is built, so that the failure strikes the verification and not the
  // construction of the test data.
  com::testing::FailCall("IVxElementType.Kind", E_FAIL, 1, -1, "Kind unreadable");
  Verified();
  // A result of its own, distinct from kSomeFailed, lets a caller tell a run that broke off from
  // one that finished with findings.
  EXPECT_EQ(result_, frmVerify::kVerificationFailed);
  ASSERT_EQ(Boxes().size(), 1u);
  // The failing call's own description reaches the user unchanged, and exactly one box is shown.
  EXPECT_EQ(Boxes()[0].prompt, "Kind unreadable");
  EXPECT_EQ(Boxes()[0].title, "Verify Save");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  // The pointer must be set back on the failing path too, or the application would keep showing a
  // busy pointer after the box is closed.
  EXPECT_EQ(ui::App().MousePointer(), ui::vbDefault);
}

}  // namespace
}  // namespace designer::testing
