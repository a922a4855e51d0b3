// The rule panel on a class's representation rules, in a file and on a server: changes stored
// on OK only.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "PagesHostFixture.h"
#include "display/testing/RepresentationGeodatabase.h"
#include "gdb/Database.h"
#include "gdb/ServerConnection.h"
#include "gdb/testing/ServerCluster.h"

namespace pagehost {
namespace pages_host_test {
namespace {

// The stored definitions of the representation rules, straight from the file.
std::vector<std::string> StoredRuleDefinitions(const std::string& path) {
  sqlite3* db = nullptr;
  std::vector<std::string> definitions;
  // A file that can't be opened leaves the list empty, which the callers' check for exactly one
  // definition then catches.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // The fixed order lets two readings be compared as whole vectors.
    sqlite3_prepare_v2(db, "SELECT definition FROM rep_rules ORDER BY class_id, rule_id", -1,
                       &statement, nullptr);
    // A failed prepare leaves the statement null, so the loop is skipped and the finalize below
    // does nothing.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
      // The byte count is passed along because a definition may hold zero bytes. SQLite gives a
      // null pointer for a NULL or zero-length blob, which becomes an empty string.
      definitions.emplace_back(bytes ? bytes : "", sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  // Closed even when opening failed, since SQLite can hand back a handle then too. The statement
  // has to be finalized first, or the close is refused.
  sqlite3_close(db);
  return definitions;
}

TEST_F(PagesHostTest, the_rule_panel_stores_an_added_layer_on_ok_and_nothing_on_cancel) {
  const std::string path = dir_.File("parcels.gdb");
  {
    // The block ends this object before the program opens the same file.
    display::testing::RepresentationGeodatabase gdb(path);
    gdb.AddMarkerRule("Boundary stone");
  }
  // Cancel goes first, and the stored rules are read again on each pass, so OK starts from the
  // untouched rule.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const std::vector<std::string> before = StoredRuleDefinitions(path);
    ASSERT_EQ(before.size(), 1u);
    bool clicked = false;
    QImage listedBefore;
    const Run run =
        RunWithPerson({"rules", path, "Parcels"}, "frmRepresentationRules", [&](ui::Form& form) {
          auto& window = static_cast<RulesWindow&>(form);
          // The picture has to be taken before FillLayerAdded is first called, as the later
          // comparison needs the list without the new layer.
          if (!clicked) {
            // The rule list shows the rule's preview: ink beside its name's black and white.
            listedBefore = ListedRule(window);
            bool coloured = false;
            for (int y = 0; y < listedBefore.height() && !coloured; ++y)
              for (int x = 0; x < listedBefore.width() && !coloured; ++x) {
                const QColor c = listedBefore.pixelColor(x, y);
                // Black, white and grey have saturation 0, so the name's text can't pass for the
                // preview. An empty picture skips the loops and fails the check.
                coloured = c.saturation() > 60;
              }
            EXPECT_TRUE(coloured) << "no preview in the rule list";
          }
          // Returning false has the callback called again on a later turn, until the added layer
          // is in place.
          if (!FillLayerAdded(window, clicked)) return false;
          // The preview follows the rule's change.
          EXPECT_NE(ListedRule(window), listedBefore);
          // The global effects' and each layer's tab, and every command button, show a picture.
          const QTabBar* tabs = WidgetOf(window.rulePanel.Tabs())->findChild<QTabBar*>();
          // Three tabs: one for the global effects, one for the rule's first layer and one for the
          // layer just added.
          EXPECT_TRUE(tabs && tabs->count() == 3);
          for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
            EXPECT_FALSE(tabs->tabIcon(tab).isNull()) << tab;
          }
          for (auto* button : WidgetOf(window.rulePanel.ToolBar())->findChildren<QToolButton*>()) {
            if (!button->toolTip().isEmpty()) {
              EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
            }
          }
          Grab(form, "rendula-rule-panel");
          Click(ok ? window.cmdOK : window.cmdCancel);
          return true;
        });
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> after = StoredRuleDefinitions(path);
    ASSERT_EQ(after.size(), 1u);
    if (ok)
      EXPECT_NE(after, before);
    else
      EXPECT_EQ(after, before);
  }
}

// The panel edits a copy of the rule: the class's own rule takes the edit on OK only.
TEST_F(PagesHostTest, the_rule_panel_changes_the_classs_rule_on_ok_only) {
  display::testing::RepresentationGeodatabase gdb(dir_.File("copies.gdb"));
  const LONG id = gdb.AddMarkerRule("Boundary stone");
  // Asks the class for its rule afresh on each call, so the count never comes from the window's
  // copy. A missing rule gives -1: OK would then expect 0, get -1 and fail.
  const auto layersOfRule = [&] {
    com::ComPtr<IRepresentationRules> rules;
    gdb.RepClass()->Rules(rules.ReleaseAndGetAddressOf());
    com::ComPtr<IRepresentationRule> rule;
    rules->Rule(id, rule.ReleaseAndGetAddressOf());
    LONG count = -1;
    if (rule) rule->LayerCount(&count);
    return count;
  };
  const LONG before = layersOfRule();
  // Both passes share one geodatabase, so Cancel must come first: after OK the count stays one
  // higher than before.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    RulesWindow window(gdb.RepClass());
    bool clicked = false;
    LONG whileEditing = -1;
    // A std::function, so that the lambda can post itself again by name until the window is
    // visible and the layer added.
    std::function<void()> act = [&] {
      QWidget* shown = WidgetOf(window);
      if (!shown || !shown->isVisible() || !FillLayerAdded(window, clicked)) {
        QTimer::singleShot(0, &tries_, act);
        return;
      }
      // Read while the panel already holds the new layer but nothing has been confirmed.
      whileEditing = layersOfRule();
      Click(ok ? window.cmdOK : window.cmdCancel);
    };
    // Posted ahead of ShowModal, which returns only once the window is closed; the timer fires
    // inside its event loop.
    QTimer::singleShot(0, &tries_, act);
    EXPECT_EQ(window.ShowModal(), ok);
    EXPECT_EQ(whileEditing, before);
    // From one layer, Cancel leaves 1 and OK makes 2.
    EXPECT_EQ(layersOfRule(), ok ? before + 1 : before);
  }
}

// The stored definitions of the representation rules in a server's schema.
std::vector<std::vector<uint8_t>> StoredRuleDefinitions(const gdb::ServerConnection& server) {
  gdb::Statement rules = gdb::Database::Open(server)->Prepare(
      "SELECT definition FROM rep_rules ORDER BY class_id, rule_id");
  std::vector<std::vector<uint8_t>> definitions;
  while (rules.Step()) definitions.push_back(rules.Blob(0));
  return definitions;
}

TEST_F(PagesHostTest, the_rule_panel_stores_the_rules_of_a_geodatabase_on_a_server) {
  const gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  // Without a cluster the test ends here, before any check.
  if (!cluster) return;
  const gdb::testing::ServerSchema schema(*cluster);
  // This text takes the place of a file path, both for the geodatabase and as the program's
  // argument.
  const std::string connection = gdb::ServerConnectionText(schema.Connection());
  {
    display::testing::RepresentationGeodatabase gdb(connection);
    gdb.AddMarkerRule("Boundary stone");
  }
  const auto before = StoredRuleDefinitions(schema.Connection());
  ASSERT_EQ(before.size(), 1u);
  bool clicked = false;
  const Run run = RunWithPerson({"rules", connection, "Parcels"}, "frmRepresentationRules",
                                [&](ui::Form& form) {
                                  auto& window = static_cast<RulesWindow&>(form);
                                  if (!FillLayerAdded(window, clicked)) return false;
                                  Click(window.cmdOK);
                                  return true;
                                });
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole output is compared, so any additional line fails too.
  EXPECT_EQ(run.out, "stored: the rules of Parcels in " + connection + "\n");
  const auto after = StoredRuleDefinitions(schema.Connection());
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after, before);
}

}  // namespace
}  // namespace pages_host_test
}  // namespace pagehost
