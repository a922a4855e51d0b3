/*
 * Checks what committing a cell of the diagram type panel stores and what the grid shows
 * afterwards. A test opens a tab, commits an entry with Choose or commits without a selection
 * through CommitUnselected, and then looks at both sides: the diagram type, rule or layout task
 * that was changed, and the text in the cell. The fixture's helpers turn stored objects into plain
 * text, counts or flags for these comparisons. Failing commits are checked for their message box
 * and for what was stored before staying in place.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "foundation/BuilderAlgoProxy.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "grid/PlexisUtilBindings.h"
#include "panels/testing/InfoDiagramTypeTest.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/LayoutInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "testing/FakeDataset.h"
#include "testing/FakeDatasetManager.h"
#include "testing/TestComponents.h"
#include "ui/CommandButton.h"

namespace designer {
namespace {

using testing::InfoDiagramTypeTest;

// Failed commits share this title whichever cell they came from, so the tests tell them apart by
// prompt or by the number of boxes.
constexpr const char* kSaveTitle = "Unable to update (InfoDiagramType.Save)";

class InfoDiagramTypeSaveTest : public InfoDiagramTypeTest {
 protected:
  com::ComPtr<IVxDataSource> NewDataSource(const std::string& name) {
    com::ComPtr<IVxDataSource> made;
    // EXPECT is used because the ASSERT macros of gtest work only in functions that return void.
    EXPECT_EQ(project.As<IVxProjectEdit>()->CreateDataSource(name, made.ReleaseAndGetAddressOf()),
              S_OK);
    return made;
  }
  // Accepts success codes other than S_OK as well. A null result then means that no data source is
  // bound.
  com::ComPtr<IVxDataSource> DataSourceOf(IVxDiagramType* diagramType) {
    com::ComPtr<IVxDataSource> bound;
    EXPECT_TRUE(SUCCEEDED(diagramType->DataSource(bound.ReleaseAndGetAddressOf())));
    return bound;
  }
  std::string QueryOf(IVxDiagramType* diagramType) {
    com::Bstr query;
    EXPECT_EQ(diagramType->Query(&query), S_OK);
    return query.str();
  }
  // The stored class identifier's text, "<none>" without one.
  static std::string StoredText(com::ComPtr<IClassIdentifier> clsid) {
    if (!clsid) return "<none>";
    com::Variant value;
    EXPECT_EQ(clsid->Value(&value), S_OK);
    return com::ToText(value);
  }
  int32_t Row(const std::string& label) { return host->CtrlManager()->GetRow(label); }
  LONG RuleCount() {
    LONG count = 0;
    EXPECT_EQ(PlexisUtil::GetRules(feeders.Get())->Count(&count), S_OK);
    return count;
  }
  // Positions start at 1, in step with the grid, where row 0 holds the headings.
  template <class Entry>
  com::ComPtr<Entry> EntryAt(com::ComPtr<ICollection> list, LONG position) {
    com::Variant item;
    EXPECT_EQ(list->Item(com::Variant(int32_t{position}), &item), S_OK);
    return EntryFrom<Entry>(item);
  }
  // A setting counts as present when reading it succeeds, whatever its value, so an empty or zero
  // value is not mistaken for a missing one.
  static bool HasSetting(BuilderRuleProxy& rule, const char* name) {
    com::Variant value;
    return SUCCEEDED(rule.PropertySet()->GetValue(name, &value));
  }
};

// Covers the two rows where an empty choice is valid: it removes the stored data source or
// algorithm instead of failing.
TEST_F(InfoDiagramTypeSaveTest, data_source_and_default_layout_task_store_the_chosen_entry) {
  auto network = NewDataSource("Network");
  Show(feeders);

  Choose(Row("Data Source"), 1, "Network");
  EXPECT_TRUE(com::IsSameObject(DataSourceOf(feeders.Get()).Get(), network.Get()));
  EXPECT_EQ(Value("Data Source"), "Network");
  EXPECT_TRUE(vxo->modified);
  Choose(Row("Data Source"), 1, "");
  EXPECT_FALSE(DataSourceOf(feeders.Get()));
  EXPECT_EQ(Value("Data Source"), "");
  // A commit without selection acts as the empty entry.
  Choose(Row("Data Source"), 1, "Network");
  // Network was chosen again just before, so this commit has something to clear.
  CommitUnselected(Row("Data Source"), 1);
  EXPECT_FALSE(DataSourceOf(feeders.Get()));
  EXPECT_EQ(Value("Data Source"), "");

  Choose(Row("Layout Task"), 1, "Tree");
  // The diagram type stores the class identifier, while the cell shows the name of the component.
  // Both are checked, since either could be right without the other.
  EXPECT_EQ(StoredText(PlexisUtil::GetAlgorithmCLSID(feeders.Get())),
            com::GuidToString(schematic::kClsidTreeLayout));
  EXPECT_EQ(Value("Layout Task"), "Tree");
  Choose(Row("Layout Task"), 1, "");
  EXPECT_EQ(StoredText(PlexisUtil::GetAlgorithmCLSID(feeders.Get())), "<none>");
  EXPECT_EQ(Value("Layout Task"), "");
  Choose(Row("Layout Task"), 1, "Hierarchical");
  CommitUnselected(Row("Layout Task"), 1);
  EXPECT_EQ(StoredText(PlexisUtil::GetAlgorithmCLSID(feeders.Get())), "<none>");
  EXPECT_TRUE(Boxes().empty());
  // No edit asks the host to refresh.
  EXPECT_TRUE(host->refreshes.empty());
}

TEST_F(InfoDiagramTypeSaveTest, a_standard_builder_sets_up_the_data_and_locks_its_rows) {
  com::ComPtr<testing::FakeDataset> network;
  // The number 12 returns in the query that the builder sets up: dataset 12 and diagram type
  // Feeders give the table SCH12D_Feeders.
  ASSERT_EQ(com::MakeObject(&network, "Network", 12), S_OK);
  Start::Program().g_oSchematicObjectMgr = std::make_shared<testing::FakeDatasetManager>(network);
  // The builder binds the data source of this name, so it has to exist before the choice. The
  // source Other and the query SELECT 1 are there to be replaced.
  auto current = NewDataSource("CURRENTDS");
  ASSERT_EQ(feeders->SetDataSource(NewDataSource("Other").Get()), S_OK);
  ASSERT_EQ(feeders->SetQuery("SELECT 1"), S_OK);
  PlexisUtil::AddRule(feeders.Get(), 99);
  Show(feeders);

  Choose(Row("Schematic Builder"), 1, "Geometric Network Builder");
  EXPECT_EQ(StoredText(PlexisUtil::GetBuilderCLSID(feeders.Get())),
            PlexisUtil::kGeometricNetworkBuilder);
  EXPECT_TRUE(com::IsSameObject(DataSourceOf(feeders.Get()).Get(), current.Get()));
  EXPECT_EQ(PlexisUtil::GetReferencedFields(feeders.Get()), "NAME");
  EXPECT_EQ(QueryOf(feeders.Get()), "SELECT * FROM SCH12D_Feeders");
  for (const char* name : {"DIAGRAMCLASSID", "DIAGRAMOBJECTID"}) {
    com::ComPtr<IVxAttribute> attribute;
    // The pointer is checked apart from the result code, since success alone does not prove that
    // an attribute was found.
    EXPECT_EQ(feeders->FindAttribute(name, attribute.ReleaseAndGetAddressOf()), S_OK) << name;
    EXPECT_TRUE(attribute) << name;
  }
  // The rule added beforehand still makes up the whole list; setting up the data does not change
  // the number of rules.
  EXPECT_EQ(RuleCount(), 1);
  // General shown again, with the stored builder's name and the data rows locked.
  EXPECT_EQ(SelectedKey(), "General");
  EXPECT_EQ(Value("Schematic Builder"), "Geometric Network Builder");
  EXPECT_EQ(Value("Data Source"), "CURRENTDS");
  for (const char* label : {"Data Source", "Query", "Identifier"}) {
    // A null result means the row offers no editor. The extension button must stay hidden too, or
    // the locked data could still be changed through its form.
    EXPECT_EQ(Enter(Row(label)), nullptr) << label;
    EXPECT_FALSE(host->m_infExtensionBtn.Visible()) << label;
  }
  EXPECT_TRUE(Boxes().empty());
  // No edit asks the host to refresh.
  EXPECT_TRUE(host->refreshes.empty());
}

// A source named CURRENTDS exists here too, yet these builders must leave the bound source, the
// query and the rules alone, and the data rows stay open for editing.
TEST_F(InfoDiagramTypeSaveTest, another_builder_changes_only_the_builder) {
  auto other = NewDataSource("Other");
  NewDataSource("CURRENTDS");
  ASSERT_EQ(feeders->SetDataSource(other.Get()), S_OK);
  ASSERT_EQ(feeders->SetQuery("SELECT 1"), S_OK);
  PlexisUtil::AddRule(feeders.Get(), 99);
  testing::RegisterLowerCaseBuilder();
  std::string lowerStandard = PlexisUtil::kStandardBuilder;
  // The cast to unsigned char is needed because tolower is undefined for negative character
  // values.
  for (char& c : lowerStandard) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const struct {
    const char* builder;
    std::string stored;
    const char* shown;  // the name of the component the stored class identifier creates
  } cases[] = {
      {"Standard Builder", PlexisUtil::kStandardBuilder, "Standard Builder"},
      {"Lower Case Builder", lowerStandard, "Standard Builder"},
  };
  // The lower-case identifier is stored in exactly that spelling. It still creates the standard
  // builder, which is why the cell shows that name and not the one chosen.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.builder);
    Show(feeders, "General");
    Choose(Row("Schematic Builder"), 1, c.builder);
    EXPECT_EQ(StoredText(PlexisUtil::GetBuilderCLSID(feeders.Get())), c.stored);
    EXPECT_TRUE(com::IsSameObject(DataSourceOf(feeders.Get()).Get(), other.Get()));
    EXPECT_EQ(QueryOf(feeders.Get()), "SELECT 1");
    EXPECT_EQ(RuleCount(), 1);
    EXPECT_EQ(Value("Schematic Builder"), c.shown);
    EXPECT_NE(Enter(Row("Data Source")), nullptr);
  }
  testing::RevokeLowerCaseBuilder();
  EXPECT_TRUE(Boxes().empty());
  // No edit asks the host to refresh.
  EXPECT_TRUE(host->refreshes.empty());
}

TEST_F(InfoDiagramTypeSaveTest, another_rule_type_drops_the_settings_the_same_one_keeps_them) {
  UseBuilder(feeders.Get(), PlexisUtil::kStandardBuilder);
  auto pumps = AddRule("Pump", true);
  auto bare = AddRule("Valve", false);
  Show(feeders, "Rules");

  // Enter on the type shown keeps the rule object and its settings.
  auto object = pumps->SchematicRule();
  CommitShown(1, 1);
  // Compares the pointers, so replacing the rule object with an equal new one would fail as well.
  EXPECT_EQ(pumps->SchematicRule().Get(), object.Get());
  EXPECT_TRUE(HasSetting(*pumps.Get(), "ElementType"));
  EXPECT_EQ(Grid().TextMatrix(1, 1), "Node Reduction");

  // A rule type that cannot be had keeps them too.
  ClickCell(2, 1);
  // Resetting the lists after the cell was entered leaves an entry in the combo box whose rule
  // type can no longer be found. The commit must then leave the rule without a rule object and its
  // settings untouched.
  PlexisUtil::ResetBuilderLists();
  ASSERT_TRUE(host->m_infCombo.UserSelect(0));
  EXPECT_FALSE(bare->SchematicRule());
  EXPECT_TRUE(HasSetting(*bare.Get(), "ElementType"));

  // Another type: set with empty settings, the list shown again with the row selected.
  Show(feeders, "Rules");
  Choose(2, 1, "Node Reduction");
  ASSERT_TRUE(bare->SchematicRule());
  // The old ElementType of Valve is gone with the other settings, so the description falls back to
  // the text for a rule without an element type.
  EXPECT_FALSE(HasSetting(*bare.Get(), "ElementType"));
  EXPECT_EQ(Grid().TextMatrix(2, 1), "Node Reduction");
  EXPECT_EQ(Grid().TextMatrix(2, 2), "Reduces no element type yet");
  EXPECT_EQ(Grid().RowSel(), 2);
  EXPECT_TRUE(host->m_infExtensionBtn.Visible());
  EXPECT_EQ(host->m_infExtensionBtn.ToolTipText(), "Edit");
  EXPECT_TRUE(Boxes().empty());

  // Without a selected entry: one box, the cell and the rule as they were.
  CommitUnselected(1, 1);
  // A rule has no valid empty type, unlike a data source, so a commit without a selection is an
  // error here.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, kSaveTitle);
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  EXPECT_EQ(Grid().TextMatrix(1, 1), "Node Reduction");
  EXPECT_EQ(pumps->SchematicRule().Get(), object.Get());
  EXPECT_TRUE(HasSetting(*pumps.Get(), "ElementType"));
}

// A rule keeps its active flag itself, while a layout task keeps Enabled and Overridable as
// entries of its property set.
TEST_F(InfoDiagramTypeSaveTest, active_and_layout_task_flags_store_the_chosen_value) {
  auto rule = AddRule("Pump", true);
  Show(feeders, "Rules");
  Choose(1, 3, "False");
  EXPECT_FALSE(rule->IsActive());
  EXPECT_EQ(Grid().TextMatrix(1, 3), "False");
  EXPECT_TRUE(host->m_infExtensionBtn.Visible());
  Choose(1, 3, "True");
  EXPECT_TRUE(rule->IsActive());

  auto task = EntryAt<BuilderAlgoProxy>(PlexisUtil::GetAlgos(feeders.Get()), 1);
  const struct {
    int32_t col;
    const char* setting;
    const char* chosen;
    int16_t stored;
  } cases[] = {
      {2, "Enabled", "False", 0},
      {2, "Enabled", "True", 1},
      {3, "Overridable", "False", 0},
      {3, "Overridable", "True", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.chosen);
    Show(feeders, "Layout Task");
    Choose(1, c.col, c.chosen);
    com::Variant value;
    ASSERT_EQ(task->PropertySet()->GetValue(c.setting, &value), S_OK);
    // The flags are stored as 16-bit integers, with 1 for true. A COM boolean would have the type
    // VT_BOOL and hold -1 instead.
    EXPECT_EQ(value.vt, VT_I2);
    EXPECT_EQ(value.iVal, c.stored);
    // Fills the grid again from the stored settings, so the text proves the round trip and not
    // just what the commit left in the cell.
    panel->Display();
    EXPECT_EQ(Grid().TextMatrix(1, c.col), c.chosen);
  }
  EXPECT_TRUE(Boxes().empty());
  // No edit asks the host to refresh.
  EXPECT_TRUE(host->refreshes.empty());
}

TEST_F(InfoDiagramTypeSaveTest, a_failed_commit_shows_one_box_and_keeps_what_was_stored) {
  UseBuilder(feeders.Get(), PlexisUtil::kStandardBuilder);
  NewDataSource("Network");
  Show(feeders);
  // The builder row rejects a commit without a selection, whereas the data source and layout task
  // rows take it as the empty entry.
  CommitUnselected(Row("Schematic Builder"), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, kSaveTitle);
  EXPECT_EQ(StoredText(PlexisUtil::GetBuilderCLSID(feeders.Get())), PlexisUtil::kStandardBuilder);
  // The empty text was written before the failure.
  EXPECT_EQ(Value("Schematic Builder"), "");

  com::testing::FailCall("IVxObjectType.SetDataSource", E_FAIL, 1, 1, "Data source refused");
  Choose(Row("Data Source"), 1, "Network");
  // The boxes add up over the test, so the second failure is found at index 1. Its prompt must
  // carry the text of the injected error.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].title, kSaveTitle);
  EXPECT_EQ(Boxes()[1].prompt, "Data source refused");
  // No data source was bound before, so keeping the old state means an empty cell and a null
  // source.
  EXPECT_EQ(Value("Data Source"), "");
  EXPECT_FALSE(DataSourceOf(feeders.Get()));
}

}  // namespace
}  // namespace designer
