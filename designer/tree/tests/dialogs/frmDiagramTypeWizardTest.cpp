/*
 * Runs the diagram type wizard through opening, editing, cancelling and confirming, and checks
 * both the window and the project it leaves behind. A test first builds project objects, then
 * passes OpenFor the actions to play while the modal window is open, and inspects the project
 * after it has closed. The wizard edits a working diagram type, new or copied from the given one,
 * so much of the checking is about which of the two exists and what it carries. The default window
 * outlives a single opening, so tests that open it in a loop discard it between rounds.
 */
#include "dialogs/frmDiagramTypeWizard.h"

#include <gtest/gtest.h>

#include "frmDiagramTypeWizardFixture.h"
#include "grid/PictureArtwork.h"
#include "ui/Pictures.h"

namespace designer::testing {
namespace {

// The window is loaded without a diagram type and is not shown, so these are the values that Load
// alone sets.
TEST_F(frmDiagramTypeWizardTest, load_resolves_the_texts_and_shows_the_name_tab_only) {
  frmDiagramTypeWizard& wizard = Instance();
  wizard.Load();
  EXPECT_EQ(wizard.Caption(), "Diagram Type Assistant");
  EXPECT_EQ(wizard.HelpContextID(), 1300);
  EXPECT_EQ(wizard.lvwElementTypes.HelpContextID(), 1300);
  EXPECT_EQ(wizard.Width(), 9390);
  EXPECT_EQ(wizard.Height(), 8610);
  EXPECT_EQ(wizard.txtQueryString.ToolTipText(),
            "Click the Query Editor button to enter a value here");
  EXPECT_EQ(wizard.txtQueryIdentifier.ToolTipText(),
            "Click the Identifier Editor button to enter a value here");
  for (const char* builder :
       {"Geometric Network Builder", "Network Dataset Builder", "Standard Builder"})
    EXPECT_NE(wizard.txtBuilderInfo.Text().find(builder), std::string::npos) << builder;
  EXPECT_NE(wizard.txtCustomQueryInfo.Text().find("'New Data Source'"), std::string::npos);
  EXPECT_NE(wizard.txtElementTypeAssociationsInfo.Text().find("'Verify element type associations'"),
            std::string::npos);
  EXPECT_EQ(wizard.Tabs.TabCaption(2), "Element Type Associations");
  EXPECT_EQ(wizard.tbrAssociate.Buttons().Item("DeleteElementType").ToolTipText(),
            "Delete Selected Element Type");
  EXPECT_EQ(wizard.tbrAssociate.Buttons().Count(), 8);
  // A picture button without a picture is a blank square on screen.
  RegisterPictureArtwork();
  for (const ui::CommandButton* button :
       {&wizard.btnBuilderPropertyPage, &wizard.btnEditDataSource,
        &wizard.btnDiagramTypeQueryEditor, &wizard.btnQueryIDEditor})
    EXPECT_TRUE(ui::FindPictureArtwork(button->Picture())) << button->Name();
  for (const ui::Image& picture : wizard.imgWizard)
    EXPECT_TRUE(ui::FindPictureArtwork(picture.Picture())) << picture.Index();
  EXPECT_TRUE(wizard.frameContainers[0].Visible());
  EXPECT_FALSE(wizard.frameContainers[1].Visible());
  EXPECT_FALSE(wizard.frameContainers[2].Visible());
  EXPECT_EQ(wizard.Tabs.Tab(), 0);
  // Canceled starts out true and turns false only through an OK that succeeds, so closing the
  // window in another way counts as a cancel.
  EXPECT_TRUE(wizard.Canceled());
  EXPECT_FALSE(wizard.btnOK.Enabled());
  EXPECT_TRUE(wizard.btnCancel.Cancel());

  // Setting the tab from code has to swap the frames just as a user's click does.
  wizard.Tabs.SetTab(2);
  EXPECT_FALSE(wizard.frameContainers[0].Visible());
  EXPECT_TRUE(wizard.frameContainers[2].Visible());
  // The window was not shown, so there is no closing that would unload it.
  wizard.Unload();
}

TEST_F(frmDiagramTypeWizardTest,
       a_new_diagram_type_takes_the_first_free_name_and_the_network_builder) {
  // With the plain name and the one ending in 1 taken, the search goes NewDiagramType,
  // NewDiagramType1, NewDiagramType2 and stops at the third.
  DiagramType("NewDiagramType");
  DiagramType("NewDiagramType1");
  std::string working;
  OpenFor(nullptr, {Check([&](frmDiagramTypeWizard& wizard) {
            ASSERT_TRUE(wizard.DiagramType());
            // The name is read while the window is open, because closing without OK deletes the
            // working type. The expectations after OpenFor rely on both facts.
            working = NameOf(wizard.DiagramType().Get());
            EXPECT_EQ(wizard.txtDiagramTypeName.Text(), "NewDiagramType2");
            EXPECT_FALSE(wizard.txtDiagramTypeName.Locked());
            EXPECT_TRUE(wizard.txtDiagramTypeName.TabStop());
            EXPECT_EQ(wizard.txtDiagramTypeName.BackColor(), ui::vbWindowBackground);
            // The builder is already set on the working type and not merely selected in the list.
            EXPECT_EQ(BuilderOf(wizard.DiagramType().Get()), PlexisUtil::kGeometricNetworkBuilder);
            EXPECT_EQ(wizard.cboSchematicBuilder.Text(), "Geometric Network Builder");
            EXPECT_EQ(ui::testing::ItemTexts(wizard.cboSchematicBuilder),
                      (std::vector<std::string>{"Geometric Network Builder",
                                                "Network Dataset Builder", "Standard Builder"}));
            EXPECT_FALSE(wizard.cboSchematicBuilder.Locked());
            EXPECT_EQ(ui::App().MousePointer(), ui::vbDefault);
          })});
  EXPECT_EQ(working, "NewDiagramType2");
  // No click on OK was queued, so the closing was a cancel and the name is free again.
  EXPECT_FALSE(FindDiagramType("NewDiagramType2"));
  EXPECT_TRUE(Instance().Canceled());
}

TEST_F(frmDiagramTypeWizardTest, editing_works_on_a_copy_named_after_the_given_type) {
  struct Case {
    const char* given;
    const char* copy;
  };
  // The copy's name comes from the given name without its trailing digits, and the plain name is
  // tried first. Net2 gives Net, which is free. Net gives Net too, but the given type holds it, so
  // the copy becomes Net1.
  for (const Case& named : {Case{"Net2", "Net"}, Case{"Net", "Net1"}}) {
    auto given = DiagramTypeOf(named.given, PlexisUtil::kNetworkDatasetBuilder);
    std::string working;
    OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
              working = NameOf(wizard.DiagramType().Get());
              // The box shows the given type's name, although the object being edited carries the
              // copy's name. It is locked, so an existing type cannot be renamed here.
              EXPECT_EQ(wizard.txtDiagramTypeName.Text(), named.given);
              EXPECT_TRUE(wizard.txtDiagramTypeName.Locked());
              EXPECT_FALSE(wizard.txtDiagramTypeName.TabStop());
              EXPECT_EQ(wizard.txtDiagramTypeName.BackColor(), ui::vbButtonFace);
              EXPECT_EQ(wizard.cboSchematicBuilder.Text(), "Network Dataset Builder");
              // The unchanged name of the given type is valid.
              EXPECT_EQ(wizard.Tabs.TabPicture(0), kGo);
            })});
    EXPECT_EQ(working, named.copy) << named.given;
    EXPECT_FALSE(FindDiagramType(named.copy)) << named.given;
    // The wizard has removed its copy by now, but the given type stays in the project and would be
    // carried into the next round.
    EXPECT_EQ(given->Delete(VARIANT_TRUE), S_OK);
    // The next round needs a newly made window, not the one that was just closed.
    ui::App().DiscardDefaultInstance<frmDiagramTypeWizard>();
  }
}

TEST_F(frmDiagramTypeWizardTest, a_copy_that_fails_unloads_the_window_before_it_is_shown) {
  auto given = DiagramTypeOf("Net", PlexisUtil::kGeometricNetworkBuilder);
  // The failure is planted once the given type has been made, so it hits the wizard's copy and not
  // the set-up.
  com::testing::FailCall("IVxProjectEdit.CreateDiagramType", E_FAIL);
  frmDiagramTypeWizard& wizard = OpenFor(given.Get(), {});
  // SetDiagramType unloads the window itself, and OpenFor then skips Show because DiagramType is
  // empty.
  EXPECT_FALSE(wizard.IsLoaded());
  EXPECT_FALSE(wizard.DiagramType());
  ASSERT_EQ(Boxes().size(), 1u);
  // The failing path has to put the mouse pointer back as well.
  EXPECT_EQ(ui::App().MousePointer(), ui::vbDefault);
  EXPECT_FALSE(FindDiagramType("Net1"));
  EXPECT_TRUE(ui::Script().Empty());
}

TEST_F(frmDiagramTypeWizardTest, a_builder_that_is_not_standard_is_kept_and_locked) {
  auto given = DiagramTypeOf("Query", com::GuidToString(schematic::kClsidQueryBuilder));
  OpenFor(given.Get(), {Check([](frmDiagramTypeWizard& wizard) {
            // The list holds the three standard builders plus the one the given type came with,
            // which makes four.
            EXPECT_EQ(wizard.cboSchematicBuilder.ListCount(), 4);
            EXPECT_EQ(wizard.cboSchematicBuilder.Text(), "Query Builder");
            // Locking the list keeps the user from replacing this builder with a standard one.
            EXPECT_TRUE(wizard.cboSchematicBuilder.Locked());
            EXPECT_EQ(wizard.cboSchematicBuilder.BackColor(), ui::vbButtonFace);
            // Neither standard nor custom: no Custom Query tab, the associations tab kept.
            EXPECT_FALSE(wizard.Tabs.TabEnabled(1));
            EXPECT_TRUE(wizard.Tabs.TabEnabled(2));
          })});
}

// The lights of the three tabs and OK for one opening, with what the text beside OK says.
struct WizardLights {
  std::string name;
  std::string custom;
  std::string associations;
  bool ok;
  std::string blocked;
};

// One table covers the rules because OK depends on the lights of the tabs together. The cases
// called custom builder use kStandardBuilder, the builder in this table that brings the Custom
// Query tab into play; the others use a network builder or none.
TEST_F(frmDiagramTypeWizardTest, the_lights_and_ok_follow_the_name_builder_query_and_associations) {
  // This type exists so that typing 'Other' in a case below meets a name that is taken.
  auto other = DiagramType("Other");
  auto node = ElementType("Node", kVxNode);
  auto link = ElementType("Link", kVxLink);
  auto nodeOnLink = ElementType("NodeOnLink", kVxNodeOnLink);
  auto subLink = ElementType("SubLink", kVxSubLink);

  struct Case {
    const char* what;
    // This is a function and not a finished object, because the loop deletes the diagram type
    // after its case and several cases need the name Net or Custom again.
    std::function<com::ComPtr<IVxDiagramType>()> given;
    // This runs inside the open window, before the lights are read.
    std::function<void(frmDiagramTypeWizard&)> act;
    WizardLights expected;
  };
  auto typed = [](const std::string& text) {
    return [text](frmDiagramTypeWizard& wizard) { wizard.txtDiagramTypeName.SetText(text); };
  };
  auto nothing = [](frmDiagramTypeWizard&) {};
  auto none = [] { return com::ComPtr<IVxDiagramType>(); };
  auto network = [&](std::vector<IVxElementType*> associated) {
    // The list is captured by value, since the parameter is gone by the time the loop calls the
    // inner function.
    return [&, associated] {
      auto made = DiagramTypeOf("Net", PlexisUtil::kNetworkDatasetBuilder);
      for (IVxElementType* elementType : associated) Associate(made.Get(), elementType);
      return made;
    };
  };
  auto custom = [&](std::vector<IVxElementType*> associated, const char* query = "") {
    return [&, associated, query] {
      auto made = DiagramTypeOf("Custom", PlexisUtil::kStandardBuilder);
      for (IVxElementType* elementType : associated) Associate(made.Get(), elementType);
      EXPECT_EQ(made->SetQuery(query), S_OK);
      return made;
    };
  };
  // Clearing the check box from code has to refresh the lights too. With only Link associated, the
  // associations light goes from kStop to kGo.
  auto unenforced = [](frmDiagramTypeWizard& wizard) {
    wizard.chkEnforceBothAssociations.SetValue(0);
  };
  // The association cases show an uneven rule. Nodes without links give kCaution and leave OK
  // enabled, while links without nodes give kStop and block it. With the custom builder the
  // element types are looked at even when their row is not checked: Link blocks OK in the case
  // where it has no identifier, although only NodeOnLink is associated.
  const std::vector<Case> cases = {
      {"a free name", none, typed("Mains"), {kGo, "", "", true, ""}},
      {"another type's name",
       none,
       typed("Other"),
       {kStop, "", "", false, "Name / Builder: another diagram type is named 'Other'"}},
      {"a full-width space",
       none,
       typed("Main\xE3\x80\x80Lines"),
       {kStop, "", "", false,
        "Name / Builder: 'Main\xE3\x80\x80Lines' holds a character a name may not hold"}},
      {"no name",
       none,
       typed(""),
       {kStop, "", "", false, "Name / Builder: the diagram type needs a Name"}},
      {"no builder",
       [&] { return DiagramType("Bare"); },
       nothing,
       {kStop, "", kStop, false, "Name / Builder: select a Schematic Builder"}},
      {"only nodes", network({node.Get()}), nothing, {kGo, "", kCaution, true, ""}},
      {"only links",
       network({link.Get()}),
       nothing,
       {kGo, "", kStop, false,
        "Element Type Associations: check a Node element type, or uncheck 'Verify element "
        "type associations'"}},
      {"nodes and links", network({node.Get(), link.Get()}), nothing, {kGo, "", kGo, true, ""}},
      {"only links, unenforced", network({link.Get()}), unenforced, {kGo, "", kGo, true, ""}},
      {"node on link and sub link without query, custom builder",
       custom({nodeOnLink.Get(), subLink.Get()}),
       nothing,
       {kGo, kGo, kGo, true, ""}},
      {"an unchecked link without identifier, custom builder",
       custom({nodeOnLink.Get()}),
       nothing,
       {kGo, kGo, kStop, false,
        "Element Type Associations: 'Link' needs a Query and an Identifier"}},
      {"filtering without identifier or data source, custom builder",
       custom({nodeOnLink.Get(), subLink.Get()}, "SELECT * FROM Diagrams"),
       nothing,
       {kGo, kStop, kGo, false, "Custom Query: select a Data Source"}},
  };
  for (const Case& scenario : cases) {
    // The custom builder's rule reads every Link and Node row: only the one case sees them
    // without their query and identifier.
    const bool bareLinks = std::string(scenario.what).find("unchecked link") != std::string::npos;
    // The element types outlive the rounds, so the state has to be set in each one. The first
    // round gives Node and Link a query and an identifier. The bare round takes back just Link's
    // identifier, its query staying from the rounds before, and the next round sets it again.
    if (!bareLinks) {
      EXPECT_EQ(node->SetQuery("SELECT * FROM Node"), S_OK);
      SetIdentifiers(node.Get(), {"ID"});
      EXPECT_EQ(link->SetQuery("SELECT * FROM Link"), S_OK);
      SetIdentifiers(link.Get(), {"ID"});
    } else {
      SetIdentifiers(link.Get(), {});
    }
    // The diagram type is made after the element types have their state, so the wizard meets them
    // as the case wants them.
    auto given = scenario.given();
    OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
              scenario.act(wizard);
              EXPECT_EQ(wizard.Tabs.TabPicture(0), scenario.expected.name) << scenario.what;
              EXPECT_EQ(wizard.Tabs.TabPicture(1), scenario.expected.custom) << scenario.what;
              EXPECT_EQ(wizard.Tabs.TabPicture(2), scenario.expected.associations) << scenario.what;
              EXPECT_EQ(wizard.btnOK.Enabled(), scenario.expected.ok) << scenario.what;
              EXPECT_EQ(wizard.lblOKBlocked.Caption(), scenario.expected.blocked) << scenario.what;
            })});
    // The cases that start from no diagram type have nothing to delete, because the cancel already
    // removed the wizard's new one.
    if (given) {
      EXPECT_EQ(given->Delete(VARIANT_TRUE), S_OK);
    }
    ui::App().DiscardDefaultInstance<frmDiagramTypeWizard>();
  }
}

TEST_F(frmDiagramTypeWizardTest, a_builder_creating_element_types_disables_the_associations_tab) {
  auto node = ElementType("Node", kVxNode);
  struct Case {
    const char* what;
    std::string clsid;
    std::optional<bool> autoCreate;
    bool tabEnabled;
  };
  // The network dataset builder appears twice because its setting decides: true turns the tab off
  // and false leaves it on. The geometric network builder turns the tab off without a setting, and
  // the standard builder leaves it on without one.
  for (const Case& builder : {
           Case{"through IVxBuilderKindD", PlexisUtil::kGeometricNetworkBuilder, std::nullopt,
                false},
           Case{"through IVxBuilderOptions", PlexisUtil::kNetworkDatasetBuilder, true, false},
           Case{"IVxBuilderOptions saying no", PlexisUtil::kNetworkDatasetBuilder, false, true},
           Case{"IVxBuilderKindC only", PlexisUtil::kStandardBuilder, std::nullopt, true},
       }) {
    auto given = DiagramTypeOf("Net", builder.clsid, builder.autoCreate);
    // Node is associated in the disabled cases too, so zero checked rows there come from the
    // builder and not from a type without associations.
    Associate(given.Get(), node.Get());
    OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
              EXPECT_EQ(wizard.Tabs.TabEnabled(2), builder.tabEnabled) << builder.what;
              // The light is there exactly when the tab is enabled.
              EXPECT_EQ(wizard.Tabs.TabPicture(2).empty(), !builder.tabEnabled) << builder.what;
              EXPECT_EQ(Checked(wizard).size(), builder.tabEnabled ? 1u : 0u) << builder.what;
              // With the tab disabled, the association rules must not hold OK back, since the user
              // could not reach the check marks to satisfy them.
              if (!builder.tabEnabled) {
                EXPECT_TRUE(wizard.btnOK.Enabled()) << builder.what;
              }
            })});
    EXPECT_EQ(given->Delete(VARIANT_TRUE), S_OK);
    ui::App().DiscardDefaultInstance<frmDiagramTypeWizard>();
  }
}

TEST_F(frmDiagramTypeWizardTest, the_list_shows_every_element_type_and_checks_the_associated_ones) {
  auto valves = ElementType("Valves", kVxNode);
  auto pipes = ElementType("Pipes", kVxLink);
  auto poles = ElementType("Poles", kVxNodeOnLink, true);
  EXPECT_EQ(pipes->SetQuery("SELECT * FROM Pipes"), S_OK);
  // Two identifier fields, so that the way the list joins them can be seen.
  SetIdentifiers(pipes.Get(), {"A", "B"});
  auto given = DiagramTypeOf("Net", PlexisUtil::kNetworkDatasetBuilder);
  Associate(given.Get(), pipes.Get());
  Associate(given.Get(), poles.Get());
  // This tree serves as the reference for the icons: the list has to show the same image number
  // for an element type as the tree gives.
  ModelTree pictures(nullptr);

  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            wizard.Tabs.UserClickTab(2);
            const ui::ListItems& rows = wizard.lvwElementTypes.Items();
            ASSERT_EQ(rows.Count(), 3);
            EXPECT_EQ(wizard.lvwElementTypes.Columns().Item(1).Text(), "Name");
            EXPECT_EQ(wizard.lvwElementTypes.Columns().Item("KeyID").Text(), "Identifier");
            EXPECT_EQ(Checked(wizard), (std::vector<std::string>{"Pipes", "Poles"}));
            // Row 2, Pipes, is the first checked row. Row 1, Valves, is not associated, so it is
            // not the one selected.
            EXPECT_EQ(wizard.lvwElementTypes.SelectedItem(), &rows.Item(2));
            // The rows are expected in the order in which the element types were made above. Rows
            // count from 1 and this list from 0, hence the index `i - 1` below.
            const std::vector<std::pair<IVxElementType*, LONG>> kinds = {
                {valves.Get(), kVxNode}, {pipes.Get(), kVxLink}, {poles.Get(), kVxNodeOnLink}};
            for (int32_t i = 1; i <= 3; ++i) {
              const ui::ListItem& row = rows.Item(i);
              const auto [elementType, kind] = kinds[i - 1];
              EXPECT_EQ(row.SmallIcon(), std::to_string(pictures.GetElementTypeImage(elementType)));
              EXPECT_EQ(row.Tag(), std::to_string(kind));
            }
            EXPECT_EQ(rows.Item(2).SubItems(1), "SELECT * FROM Pipes");
            // The field names are joined with a comma and no space.
            EXPECT_EQ(rows.Item(2).SubItems(2), "A,B");
            EXPECT_EQ(rows.Item(1).SubItems(1), "");

            // A check mark is only pending until OK.
            ASSERT_TRUE(wizard.lvwElementTypes.UserCheckItem(Row(wizard, "Valves")));
            EXPECT_FALSE(IsAssociated(wizard.DiagramType().Get(), valves.Get()));
            // Pipes was checked, so this click clears its mark. As with the mark just set on
            // Valves, the working type keeps the association it had.
            ASSERT_TRUE(wizard.lvwElementTypes.UserCheckItem(Row(wizard, "Pipes")));
            EXPECT_TRUE(IsAssociated(wizard.DiagramType().Get(), pipes.Get()));
          })});
  // The window closed without OK, so both pending changes are dropped and the given type is as it
  // was.
  EXPECT_FALSE(IsAssociated(given.Get(), valves.Get()));
  EXPECT_TRUE(IsAssociated(given.Get(), pipes.Get()));
}

TEST_F(frmDiagramTypeWizardTest, cancel_deletes_what_the_opening_added_and_keeps_the_given_type) {
  auto poles = ElementType("Poles", kVxNode);
  auto pipes = ElementType("Pipes", kVxLink);
  auto given = DiagramTypeOf("Net", PlexisUtil::kNetworkDatasetBuilder);
  Associate(given.Get(), poles.Get());

  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
                          // Element types imported or created meanwhile, a query edited and the
                          // builder changed on the working copy.
                          ElementType("Imported", kVxNode);
                          ElementType("Created", kVxLink);
                          // Poles was in the project before the opening. The cancel does not take
                          // back a change to such an element type, which the query check below
                          // confirms.
                          EXPECT_EQ(poles->SetQuery("SELECT * FROM Poles"), S_OK);
                          // Entries count from 0, so 2 is the third one, Standard Builder. The
                          // change reaches the working type at once, unlike a check mark.
                          ASSERT_TRUE(wizard.cboSchematicBuilder.UserSelect(2));
                          EXPECT_EQ(BuilderOf(wizard.DiagramType().Get()),
                                    PlexisUtil::kStandardBuilder);
                          ASSERT_TRUE(wizard.Tabs.UserClickTab(2));
                          ASSERT_TRUE(wizard.lvwElementTypes.UserCheckItem(Row(wizard, "Pipes")));
                        }),
                        ui::act::Click("btnCancel")});
  EXPECT_FALSE(FindElementType("Imported"));
  EXPECT_FALSE(FindElementType("Created"));
  EXPECT_FALSE(FindDiagramType("Net1"));
  EXPECT_EQ(NameOf(given.Get()), "Net");
  EXPECT_EQ(BuilderOf(given.Get()), PlexisUtil::kNetworkDatasetBuilder);
  EXPECT_TRUE(IsAssociated(given.Get(), poles.Get()));
  EXPECT_FALSE(IsAssociated(given.Get(), pipes.Get()));
  com::Bstr query;
  EXPECT_EQ(poles->Query(&query), S_OK);
  // The edited query survives the cancel.
  EXPECT_EQ(query.str(), "SELECT * FROM Poles");
  EXPECT_TRUE(Instance().Canceled());
  // The project is not marked as changed, even though the query of Poles now differs from what it
  // was at the opening.
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmDiagramTypeWizardTest,
       cancel_creating_deletes_the_new_type_and_both_added_element_types) {
  OpenFor(nullptr, {Check([&](frmDiagramTypeWizard&) {
            // Two are added, so that a clean-up which skips an entry after deleting the one before
            // it would be noticed.
            ElementType("First", kVxNode);
            ElementType("Second", kVxLink);
          })});
  EXPECT_FALSE(FindElementType("First"));
  EXPECT_FALSE(FindElementType("Second"));
  EXPECT_FALSE(FindDiagramType("NewDiagramType"));
}

TEST_F(frmDiagramTypeWizardTest, cancel_puts_back_the_set_up_associations_before_the_copy_goes) {
  auto poles = ElementType("Poles", kVxNode);
  auto pipes = ElementType("Pipes", kVxLink);
  auto given = DiagramTypeOf("Net", PlexisUtil::kNetworkDatasetBuilder);
  Associate(given.Get(), poles.Get());
  // The reference is kept outside the check, because the associations of the copy are read after
  // the window has closed.
  com::ComPtr<IVxDiagramType> working;
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            working = wizard.DiagramType();
            // The associations are changed on the working type directly and not through check
            // marks, so the clean-up has real differences to undo: Poles has gone and Pipes has
            // come.
            ASSERT_EQ(working->Dissociate(poles.Get()), S_OK);
            Associate(working.Get(), pipes.Get());
            // The copy stays when its deletion fails, so what the clean-up did to it shows.
            com::testing::FailCall("IVxObjectType.Delete", E_FAIL);
          })});
  // The checks below mean something only if the copy really did survive its deletion.
  ASSERT_TRUE(FindDiagramType("Net1"));
  // The copy again has the associations it had at the opening: Poles is back and Pipes is gone.
  EXPECT_TRUE(IsAssociated(working.Get(), poles.Get()));
  EXPECT_FALSE(IsAssociated(working.Get(), pipes.Get()));
}

TEST_F(frmDiagramTypeWizardTest, ok_creating_keeps_the_new_type_with_the_standard_query) {
  frmDiagramTypeWizard& wizard =
      OpenFor(nullptr, {ui::act::Type("txtDiagramTypeName", "Mains"), ui::act::Click("btnOK")});
  EXPECT_FALSE(wizard.Canceled());
  auto mains = FindDiagramType("Mains");
  ASSERT_TRUE(mains);
  // The working type itself was renamed to Mains, so nothing is left under the proposed name.
  EXPECT_FALSE(FindDiagramType("NewDiagramType"));
  EXPECT_EQ(BuilderOf(mains.Get()), PlexisUtil::kGeometricNetworkBuilder);
  EXPECT_EQ(PlexisUtil::GetReferencedFields(mains.Get()), "NAME");
  com::Bstr query;
  EXPECT_EQ(mains->Query(&query), S_OK);
  // The query is built from the name as typed, not from NewDiagramType, so it has to be set after
  // the renaming or from the final name.
  EXPECT_EQ(query.str(), "SELECT * FROM SCH1D_Mains");
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  // The project editor ends up on the node of the type that was just made.
  ASSERT_TRUE(Editor().CurrentNode());
  EXPECT_EQ(Editor().CurrentNode()->Text(), "Mains");
}

TEST_F(frmDiagramTypeWizardTest, ok_editing_carries_the_copy_back_onto_the_given_type) {
  auto poles = ElementType("Poles", kVxNodeOnLink);
  auto spans = ElementType("Spans", kVxSubLink);
  auto given = DiagramTypeOf("Custom", PlexisUtil::kStandardBuilder);
  Associate(given.Get(), poles.Get());
  frmDiagramTypeWizard& wizard = OpenFor(
      given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
                      ASSERT_TRUE(wizard.Tabs.UserClickTab(2));
                      ASSERT_TRUE(wizard.lvwElementTypes.UserCheckItem(Row(wizard, "Spans")));
                      // Poles, a node on link, and Spans, a sub link, together satisfy the
                      // association rule. The project has no Node or Link element type whose
                      // missing query could block OK.
                      ASSERT_TRUE(wizard.btnOK.Enabled());
                    }),
                    ui::act::Click("btnOK")});
  EXPECT_FALSE(wizard.Canceled());
  // `given` is the same object as before the opening. It takes over the new association and keeps
  // the old one, and the copy named Custom1 is deleted.
  EXPECT_TRUE(IsAssociated(given.Get(), poles.Get()));
  EXPECT_TRUE(IsAssociated(given.Get(), spans.Get()));
  EXPECT_FALSE(FindDiagramType("Custom1"));
  EXPECT_EQ(BuilderOf(given.Get()), PlexisUtil::kStandardBuilder);
  // The custom builder's diagram type gets no standard query.
  EXPECT_EQ(PlexisUtil::GetReferencedFields(given.Get()), "");
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  ASSERT_TRUE(Editor().CurrentNode());
  EXPECT_EQ(Editor().CurrentNode()->Text(), "Custom");
}

TEST_F(frmDiagramTypeWizardTest,
       a_copy_back_that_fails_keeps_the_window_open_and_marks_the_project) {
  auto given = DiagramTypeOf("Net", PlexisUtil::kGeometricNetworkBuilder);
  frmDiagramTypeWizard& wizard =
      OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
                ASSERT_TRUE(wizard.btnOK.Enabled());
                // The failure is planted after the window has opened, so making the copy succeeds
                // and only the way back, which creates the builder again, fails.
                com::testing::FailCreation(schematic::kClsidGeometricNetworkBuilder, E_FAIL);
                // The click is made inside the check and not queued, so that the still open window
                // can be looked at right after it.
                ASSERT_TRUE(wizard.btnOK.UserClick());
                EXPECT_TRUE(wizard.IsLoaded());
                EXPECT_TRUE(wizard.Canceled());
                // The project counts as changed although OK failed.
                EXPECT_TRUE(Start::Program().g_oVXO->Modified());
                ASSERT_EQ(Boxes().size(), 1u);
                // The title names the given type first and the working copy second.
                EXPECT_EQ(Boxes()[0].title, "Unable to set object 'Net' to match object 'Net1'");
                // S_OK lifts the failure before the window closes, so the clean-up of the cancel
                // runs without it.
                com::testing::FailCreation(schematic::kClsidGeometricNetworkBuilder, S_OK);
              })});
  EXPECT_TRUE(wizard.Canceled());
  EXPECT_FALSE(FindDiagramType("Net1"));
}

// The list is not refreshed when an element type goes away, so OK meets a checked row with nothing
// behind it. It has to pass over that row without a message and still carry over Pipes.
TEST_F(frmDiagramTypeWizardTest, a_checked_row_of_a_deleted_element_type_does_not_stop_ok) {
  auto poles = ElementType("Poles", kVxNode);
  auto pipes = ElementType("Pipes", kVxLink);
  auto given = DiagramTypeOf("Net", PlexisUtil::kNetworkDatasetBuilder);
  Associate(given.Get(), poles.Get());
  Associate(given.Get(), pipes.Get());
  frmDiagramTypeWizard& wizard =
      OpenFor(given.Get(),
              {Check([&](frmDiagramTypeWizard&) { ASSERT_EQ(poles->Delete(VARIANT_TRUE), S_OK); }),
               ui::act::Click("btnOK")});
  EXPECT_FALSE(wizard.Canceled());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(IsAssociated(given.Get(), pipes.Get()));
}

TEST_F(frmDiagramTypeWizardTest,
       the_launch_timer_acts_after_the_handler_and_only_on_enabled_buttons) {
  auto given = DiagramTypeOf("Custom", PlexisUtil::kStandardBuilder);
  // Filtering a source, so that the filter attribute list is enabled.
  com::ComPtr<IVxDataSource> source;
  ASSERT_EQ(edit_->CreateDataSource("Pipes", source.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(given->SetDataSource(source.Get()), S_OK);
  ASSERT_EQ(given->SetQuery("SELECT * FROM Pipes"), S_OK);
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            int identifierClicks = 0;
            // The real handlers are replaced by counters, so a launch is seen as a click and no
            // editor opens.
            wizard.btnQueryIDEditor.OnClick = [&] { ++identifierClicks; };
            int toolbarClicks = 0;
            wizard.tbrFilterAttributes.OnButtonClick = [&](ui::ToolbarButton& button) {
              EXPECT_EQ(button.Key(), "IDEditor");
              ++toolbarClicks;
            };
            ui::ToolbarButton& filterIdentifier =
                wizard.tbrFilterAttributes.Buttons().Item("IDEditor");
            // The first round launches against disabled buttons and counts nothing. The second
            // launches against enabled ones and counts one click each, so the totals after both
            // rounds are 1 and 1.
            for (bool enabled : {false, true}) {
              wizard.btnQueryIDEditor.SetEnabled(enabled);
              filterIdentifier.SetEnabled(enabled);
              frmDiagramTypeWizardPeer::Launch(wizard,
                                               frmDiagramTypeWizard::kLaunchQueryIdentifierEditor);
              // The first action has to run before the second launch uses the same timer.
              Pump(10);
              frmDiagramTypeWizardPeer::Launch(
                  wizard, frmDiagramTypeWizard::kLaunchFilterAttributeIdentifierEditor);
              Pump(10);
            }
            EXPECT_EQ(identifierClicks, 1);
            EXPECT_EQ(toolbarClicks, 1);

            // The list can take the focus only while its tab is in front.
            wizard.Tabs.UserClickTab(1);
            ui::ListItem& row = wizard.lvwFilterAttributes.Items().Add(0, {}, "NewAttribute");
            wizard.lvwFilterAttributes.SetSelectedItem(&row);
            frmDiagramTypeWizardPeer::Launch(wizard,
                                             frmDiagramTypeWizard::kLaunchFilterAttributeLabelEdit);
            // Launch returns before the label edit begins, which lets the handler that called it
            // finish first.
            EXPECT_EQ(wizard.lvwFilterAttributes.EditingItem(), nullptr);
            EXPECT_TRUE(wizard.tmrLaunch.Enabled());
            Pump(10);
            // The timer turns itself off after acting, so one launch gives one action.
            EXPECT_FALSE(wizard.tmrLaunch.Enabled());
            EXPECT_EQ(wizard.lvwFilterAttributes.EditingItem(), &row);
            EXPECT_TRUE(wizard.lvwFilterAttributes.HasFocus());
          })});
}

}  // namespace
}  // namespace designer::testing
