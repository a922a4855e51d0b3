// corvane-pages' windows printed headless, walked through for their layout on the Qt display
// (each window grabbed to a PNG file under the build folder), and its failures said.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "PagesHostFixture.h"
#include "pagehost/PrintingDisplay.h"
#include "win/testing/ScopedWorkingDirectory.h"

namespace pagehost {
namespace pages_host_test {
namespace {

TEST_F(PagesHostTest, headless_the_window_is_printed_and_closes_as_by_escape) {
  const std::string original = "FeatureLimit=1000\n";
  const std::string path = WriteFile("headless.txt", original);
  std::ostringstream out, err;
  {
    PrintingDisplay printing(out);
    ui::ScopedDisplay headless(&printing);
    EXPECT_EQ(RunPages({"kml", path}, out, err), 0) << err.str();
  }
  EXPECT_EQ(out.str().rfind("[window]\nForm frmPropertyPage ", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("text=\"1000\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("unchanged: " + path), std::string::npos) << out.str();
  EXPECT_EQ(ReadFile(path), original);
}

TEST_F(PagesHostTest, the_sample_data_opens_in_every_window_headless) {
  const std::string folder = dir_.File("sample");
  std::ostringstream out, err;
  ASSERT_EQ(RunPages({"sample", folder}, out, err), 0) << err.str();
  PrintingDisplay printing(out);
  ui::ScopedDisplay headless(&printing);
  const std::vector<std::string> commands[] = {
      {"symbol", folder + "/Sample.style", "Well"},
      {"symbol", folder + "/Sample.style", "Land use"},
      {"select", folder + "/Sample.style"},
      {"rules", folder + "/Sample.gdb", "Parcels", "ParcelRep"},
      {"kml", folder + "/kml.txt"},
      {"wms", folder + "/wms.txt"}};
  for (const auto& args : commands) {
    out.str("");
    EXPECT_EQ(RunPages(args, out, err), 0) << args[0] << ": " << err.str();
    EXPECT_EQ(out.str().rfind("[window]\n", 0), 0u) << args[0] << ": " << out.str();
    EXPECT_NE(out.str().find(args[0] == "select" ? "nothing chosen" : "unchanged: "),
              std::string::npos)
        << out.str();
  }
  EXPECT_EQ(RunPages({"sample", folder}, out, err), kExitFailure);
}

// The editors' type lists and page tabs: the symbol property editor's, the editor template's
// (text symbols and text backgrounds) and the line decoration editor's.
constexpr const char* kSymbolTypes = "2671";
constexpr const char* kSymbolPages = "2666";
constexpr const char* kEditorTypes = "2772";
constexpr const char* kEditorPages = "2774";
constexpr const char* kDecorationTypes = "2780";
constexpr const char* kDecorationPages = "2782";
// The pages' buttons that open windows, and the selector's.
constexpr const char* kLinePropertiesPage = "Dialog2050";
constexpr int kDecorationPropertiesButton = 2793;
constexpr const char* kHashLinePage = "Dialog2047";
constexpr int kHashSymbolButton = 2750;
constexpr const char* kAdvancedTextPage = "Dialog2036";
constexpr int kFillPatternCheck = 2588, kFillPatternButton = 2559;
constexpr int kBackgroundCheck = 2586, kBackgroundButton = 2561;
constexpr int kSelectorProperties = 2653, kSelectorSave = 2651;
// The bold, italic, underline and strikethrough buttons of the text page and the selector's text
// panel.
constexpr const char* kSimpleTextPage = "Dialog2064";
constexpr std::array<int, 4> kTextPageStyleButtons = {2892, 2893, 2894, 2895};
// The chart symbols' own pages, shown first.
constexpr const char* kBarChartPage = "Dialog2039";
constexpr const char* kPieChartPage = "Dialog2059";
constexpr const char* kStackedChartPage = "Dialog2067";
constexpr const char* kChartEditorDialog = "Dialog2043";
constexpr const char* kMaskPage = "Dialog2055";
constexpr const char* kSelectorTextPanel = "Dialog2073";
constexpr std::array<int, 4> kSelectorStyleButtons = {2663, 2664, 2665, 2667};

TEST_F(PagesHostTest,
       every_window_and_each_it_opens_shows_its_texts_whole_and_no_control_over_another) {
  // The selector saves only into a style file of the person's own: one whose path names them.
  const std::string folder = dir_.File(win::GetUserName() + "-sample");
  std::ostringstream out, err;
  ASSERT_EQ(RunPages({"sample", folder}, out, err), 0) << err.str();
  const std::string style = folder + "/Sample.style";
  {
    com::ComPtr<ITextSymbol> text;
    ASSERT_EQ(com::CreateObject(display::TextSymbolClass::kClsid, &text), S_OK);
    AddToStyle(style, text.Get(), "Street name");
    for (const auto& [clsid, name] :
         {std::pair{display::BarChartSymbolClass::kClsid, "Population"},
          std::pair{display::StackedChartSymbolClass::kClsid, "Households"}}) {
      com::ComPtr<ISymbol> chart;
      ASSERT_EQ(com::CreateObject(clsid, &chart), S_OK);
      AddToStyle(style, chart.Get(), name);
    }
  }
  const auto openFromSelector = [this](std::string name, int button) {
    return Open(std::move(name),
                [button] { return ui::App().ModalForm()->FindControl(std::to_string(button)); });
  };
  // The rule panel's attribute list, a row's right-end icon clicked.
  const auto rulePanel = []() -> representation::CRulePanel& {
    return static_cast<RulesWindow*>(ui::App().FindForm("frmRepresentationRules"))->rulePanel;
  };
  const auto openFromRow = [this, rulePanel](std::string name, auto wanted) {
    return Open(
        std::move(name), [rulePanel] { return &rulePanel().AttributesList(); },
        [rulePanel, wanted](QWidget&) {
          auto& list = rulePanel().AttributesList();
          for (int row = 0; list.Row(row); ++row) {
            if (!wanted(*list.Row(row))) continue;
            const win::RECT icon = list.GetRightIconRect(row);
            return QPoint((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
          }
          ADD_FAILURE() << "no row to click";
          return QPoint();
        });
  };
  const auto ruleStep = [this, rulePanel](std::string name, int rule, int tab) {
    return Step{std::move(name), [this, rulePanel, rule, tab] {
                  auto& window =
                      static_cast<RulesWindow&>(*ui::App().FindForm("frmRepresentationRules"));
                  auto* rules = qobject_cast<QComboBox*>(WidgetOf(window.cboRules));
                  if (rules && rules->currentIndex() != rule) {
                    rules->setCurrentIndex(rule);
                    emit rules->activated(rule);
                  }
                  if (auto* tabs = WidgetOf(rulePanel().Tabs())->findChild<QTabBar*>())
                    tabs->setCurrentIndex(tab < 0 ? tabs->count() + tab : tab);
                  return true;
                }};
  };
  // Text style buttons show as toggle buttons with their pictures.
  const auto showStylePictures = [this](const char* form, std::array<int, 4> buttons) {
    return Step{{}, [this, form, buttons] {
                  for (int id : buttons) {
                    auto* button = qobject_cast<QToolButton*>(WidgetOf(Item(form, id)));
                    EXPECT_TRUE(button && button->isCheckable() && !button->icon().isNull())
                        << form << " " << id;
                  }
                  return true;
                }};
  };
  // A chooser on top lists classes under its input groups.
  const auto listsClasses = [this](int tree) {
    return Step{{}, [this, tree] {
                  auto* view = OnTop<QAbstractItemView>(std::to_string(tree));
                  int classes = 0;
                  for (int group = 0; view && group < view->model()->rowCount(); ++group)
                    classes += view->model()->rowCount(view->model()->index(group, 0));
                  EXPECT_GT(classes, 0) << tree;
                  return true;
                }};
  };
  const struct {
    std::vector<std::string> args;
    const char* window;
    std::vector<Step> steps;
    // The windows the walk must have shown.
    std::set<std::string> shown;
  } windows[] = {
      // The marker types include the charts.
      {{"symbol", style, "Well"},
       kSymbolEditorDialog,
       {EveryTypeAndPage("palettra-marker", kSymbolTypes, kSymbolPages)},
       {kSymbolEditorDialog, kBarChartPage, kPieChartPage, kStackedChartPage}},
      {{"symbol", style, "Road"},
       kSymbolEditorDialog,
       {EveryTypeAndPage("palettra-line", kSymbolTypes, kSymbolPages),
        ChooseType({}, kSymbolTypes, Entry("Cartographic Line Symbol")),
        ChoosePage({}, kSymbolPages, Tab("Line Properties")),
        Open("palettra-line-decoration-editor", kLinePropertiesPage, kDecorationPropertiesButton),
        EveryTypeAndPage("palettra-line-decoration", kDecorationTypes, kDecorationPages),
        CloseTop(), ChooseType({}, kSymbolTypes, Entry("Hash Line Symbol")),
        ChoosePage({}, kSymbolPages, Tab("Hash Line")),
        Open("palettra-hash-symbol-selector", kHashLinePage, kHashSymbolButton), CloseTop()},
       {kSymbolEditorDialog, "Dialog2048", kSelectorDialog}},
      {{"symbol", style, "Parcel"},
       kSymbolEditorDialog,
       {EveryTypeAndPage("palettra-fill", kSymbolTypes, kSymbolPages)},
       {kSymbolEditorDialog}},
      {{"symbol", style, "Street name"},
       "Dialog2043",
       {showStylePictures(kSimpleTextPage, kTextPageStyleButtons),
        EveryTypeAndPage("palettra-text", kEditorTypes, kEditorPages),
        ChoosePage({}, kEditorPages, Tab("Advanced Text")),
        ClickOn(kAdvancedTextPage, kBackgroundCheck),
        Open("palettra-text-background-editor", kAdvancedTextPage, kBackgroundButton),
        EveryTypeAndPage("palettra-text-background", kEditorTypes, kEditorPages), CloseTop(),
        ClickOn(kAdvancedTextPage, kFillPatternCheck),
        Open("palettra-text-fill-selector", kAdvancedTextPage, kFillPatternButton), CloseTop()},
       {"Dialog2043", kSelectorDialog}},
      // A chart symbol opens in the chart symbol editor; the selector's Properties opens the
      // symbol property editor on it, which names the chart's type.
      {{"symbol", style, "Population"},
       kChartEditorDialog,
       {EveryPage("palettra-bar-chart-editor", kEditorPages)},
       {kChartEditorDialog, kBarChartPage}},
      {{"symbol", style, "Land use"},
       kChartEditorDialog,
       {EveryPage("palettra-pie-chart-editor", kEditorPages)},
       {kPieChartPage}},
      {{"symbol", style, "Households"}, kChartEditorDialog, {}, {kStackedChartPage}},
      {{"select", style, "Land use"},
       kSelectorDialog,
       {openFromSelector("palettra-chart-symbol-properties", kSelectorProperties),
        ShowsType(kSymbolTypes, "Pie Chart Symbol"), EveryPage("palettra-chart", kSymbolPages),
        CloseTop()},
       {kSelectorDialog, kSymbolEditorDialog, kPieChartPage, kMaskPage}},
      {{"select", style, "Road"},
       kSelectorDialog,
       {// Save waits for a change: a width typed first.
        {{},
         [this] {
           TypeAtEnd(Item(kSelectorLinePanel, kSelectorWidthEdit), "5");
           return true;
         }},
        openFromSelector("palettra-selector-save", kSelectorSave),
        CloseTop(),
        openFromSelector("palettra-selector-properties", kSelectorProperties),
        CloseTop()},
       {kSelectorDialog, "Dialog2074", kSymbolEditorDialog}},
      {{"select", style, "Street name"},
       kSelectorDialog,
       {showStylePictures(kSelectorTextPanel, kSelectorStyleButtons)},
       {kSelectorDialog}},
      {{"rules", folder + "/Sample.gdb", "Parcels", "ParcelRep"},
       "frmRepresentationRules",
       {ruleStep("rendula-global-effects", 0, 0),
        openFromRow("rendula-effect-chooser",
                    [](const representation::ItemData& row) {
                      return row.kind == representation::ItemData::kInsertionRow;
                    }),
        listsClasses(representation::kEffectTree), CloseTop(),
        ruleStep("rendula-marker-layer", 1, -1),
        openFromRow("rendula-placement-chooser",
                    [](const representation::ItemData& row) {
                      return row.kind == representation::ItemData::kHeaderRow &&
                             row.owner.As<IMarkerPlacement>();
                    }),
        listsClasses(representation::kPlacementTree), CloseTop()},
       {"frmRepresentationRules", "Dialog7010", "Dialog7011"}},
      {{"kml", folder + "/kml.txt"}, "frmPropertyPage", {}, {"frmPropertyPage"}},
      {{"wms", folder + "/wms.txt"}, "frmPropertyPage", {}, {"frmPropertyPage"}},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.args[0] + " " + w.args.back());
    std::set<std::string> checked;
    std::string grab =
        "walk-" + w.args[0] + "-" + std::filesystem::path(w.args.back()).stem().string();
    std::replace(grab.begin(), grab.end(), ' ', '-');
    EXPECT_EQ(Walk(w.args, w.window, grab, w.steps, checked), std::vector<std::string>{});
    for (const std::string& form : w.shown) EXPECT_EQ(checked.count(form), 1u) << form;
  }
}

TEST_F(PagesHostTest, what_cannot_be_shown_is_said_on_standard_error_with_a_failure_status) {
  const std::string style = StyleWithRoad(1);
  const std::string settings = WriteFile("bad.txt", "FeatureLimit=1\nno equals sign\n");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"symbol", dir_.File("missing.style"), "Road"}, kExitFailure, "no such file"},
      {{"symbol", style, "Railway"}, kExitFailure, "no symbol named \"Railway\""},
      {{"kml", settings}, kExitFailure, "bad.txt:2: not a key=value line"},
      {{"rules", dir_.File("missing.gdb"), "Parcels"}, kExitFailure, "no such file"},
      {{"rules", "HOST=127.0.0.1;DATABASE=gis;PASSWORD=sesame", "Parcels"},
       kExitFailure,
       "holds a password (PASSWORD)"},
      // A piece that is no whole, known entry is named by its place, never by its text.
      {{"rules", "HOST=127.0.0.1;DATABASE=gis;USER=ann;sesame=Tail;SCHEMA=x", "Parcels"},
       kExitFailure,
       "piece 4, after USER, is no entry of a connection"},
      {{"rules", "HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA={open;sesame", "Parcels"},
       kExitFailure,
       "piece 4, after USER, is no whole entry"},
      {{"rules", "HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA={semi}sesame", "Parcels"},
       kExitFailure,
       "piece 4, after USER, is no whole entry"},
      {{"rules", "HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA=\"ab\"sesame", "Parcels"},
       kExitFailure,
       "piece 4, after USER, is no whole entry"},
      // A password under any of its names, its key in quotes of either kind, or in the URI.
      {{"rules", "'PASSWD=sesame'", "Parcels"}, kExitFailure, "holds a password (PASSWD)"},
      {{"rules", "UID=ann;PASS=sesame", "Parcels"}, kExitFailure, "holds a password (PASS)"},
      {{"rules", "'HOST'=db;'PWD'=sesame", "Parcels"}, kExitFailure, "holds a password (PWD)"},
      {{"rules", "'HOST=db;PWD'=sesame", "Parcels"}, kExitFailure, "holds a password (PWD)"},
      {{"rules", "postgresql://ann:sesame@host/gis", "Parcels"},
       kExitFailure,
       "URI holds a password"},
      // A file's name holding "=" is a file where written as a path, and the refusal says so.
      {{"rules", "user=bob.gpkg", "Parcels"}, kExitFailure, "is named as a path, as ./name"},
      {{"rules", dir_.File("Field;USER=me.gpkg"), "Parcels"}, kExitFailure, "no such file"},
      {{"rules", dir_.File("my password=x.gpkg"), "Parcels"}, kExitFailure, "no such file"},
      {{"tiles", style}, kExitUsage, "unknown command"},
      {{"symbol", style}, kExitUsage, "usage:"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPages(c.args, out, err), c.status) << c.args[0];
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("sesame"), std::string::npos) << err.str();  // a password given
    EXPECT_EQ(out.str().find("sesame"), std::string::npos) << out.str();
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunPages({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("corvane-pages [--headless]"), std::string::npos);
  EXPECT_NE(out.str().find("\"postgresql://<user>@<host>:<port>/<database>\""), std::string::npos);
  EXPECT_NE(out.str().find("as a path, ./a=b.gdb"), std::string::npos);
}

// A FIFO was said to be no file at all; a link leading nowhere is said as such, as a style file
// and as a geodatabase.
TEST_F(PagesHostTest, a_file_name_no_opening_could_take_is_said_with_the_reason) {
  const struct {
    const char* command;
    const char* ending;
    const char* kind;
  } commands[] = {{"symbol", ".style", "style file"}, {"rules", ".gdb", "geodatabase"}};
  for (const auto& command : commands) {
    const std::string fifo = dir_.File(std::string("fifo") + command.ending);
    const std::string link = dir_.File(std::string("link") + command.ending);
    const std::string nowhere = dir_.File(std::string("nowhere") + command.ending);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink(nowhere, link);
    const struct {
      std::string path;
      std::string why;
    } cases[] = {
        {fifo, "it is a FIFO, not a file"},
        {link, "it is a link to '" + nowhere + "', which leads nowhere"},
    };
    for (const auto& c : cases) {
      std::ostringstream out, err;
      const std::string second = command.command == std::string("symbol") ? "Road" : "Parcels";
      EXPECT_EQ(RunPages({command.command, c.path, second}, out, err), kExitFailure);
      EXPECT_EQ(err.str(), std::string("corvane-pages: cannot open the ") + command.kind + " " +
                               c.path + ": " + c.why + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(nowhere));
  }
}

// A geodatabase text that names a server is never a file's name: one that is not whole (a stray
// quote or brace, text after the closing quote) is refused as the server reads it, nothing is
// made in the working folder and the password is printed nowhere.
TEST_F(PagesHostTest, a_server_text_not_whole_is_refused_and_makes_no_file) {
  const std::string password = "Tr0ub4dor-K1";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"HOST='127.0.0.1;PWD=" + password + ";DATABASE=gis", "piece 1 is no whole entry"},
      {"HOST={db;PWD=" + password + ";DATABASE=gis", "piece 1 is no whole entry"},
      {"HOST=\"db\"x;PWD=" + password + ";DATABASE=gis", "holds a password (PWD)"},
  };
  const std::string working = dir_.File("working");
  std::filesystem::create_directory(working);
  const win::testing::ScopedWorkingDirectory inWorking(working);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ostringstream out, err;
    EXPECT_EQ(RunPages({"rules", c.text, "Parcels"}, out, err), kExitFailure);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find(password), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find(password), std::string::npos) << out.str();
    EXPECT_TRUE(std::filesystem::is_empty(working));
  }
}

TEST_F(PagesHostTest, a_server_not_registered_names_the_regsvr_to_run) {
  ASSERT_TRUE(servers_.Unregister());
  const std::string style = StyleWithRoad(1);
  std::ostringstream out, err;
  EXPECT_EQ(RunPages({"symbol", style, "Road"}, out, err), kExitFailure);
  EXPECT_NE(err.str().find(std::string("run `regsvr ") + PALETTRA_PATH + "`"), std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace pages_host_test
}  // namespace pagehost
