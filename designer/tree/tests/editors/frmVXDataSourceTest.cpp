/*
 * Plays scripted user actions against the data source editor and checks its controls, its messages
 * and what reaches the project. A test first adds the sources it needs, then hands Open the source
 * to edit, or null for a new one, with a list of actions. Open returns whether the dialog was
 * canceled and the name it ended with. After that the recorded message boxes, the project's
 * sources and its list of entries show what was saved. Actions run only inside Open, so whatever
 * they refer to must live until it returns, and project state must be set up before the call.
 */
#include "editors/frmVXDataSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataSourceEditorTest.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "com/PropertySet.h"
#include "gdb/Database.h"
#include "gdb/WorkspaceInterfaces.h"
#include "grid/ControlManager.h"
#include "schematic/Classes.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {
namespace {

using ui::act::Click;
using ui::act::Type;

// A workspace offering only its connection properties.
class PropertiesWorkspace : public com::ComObject<IDataWorkspace> {
 public:
  // Supplies fixed values for the five Halden rows, which the test expects back unchanged,
  // including the colon in "sde:5151".
  HRESULT ConnectionProperties(IPropertySet** properties) override {
    com::ComPtr<IPropertySet> set;
    com::ThrowIfFailed(com::CreateObject(com::PropertySet::kClsid, &set));
    const char* values[][2] = {{"SERVER", "north"},
                               {"INSTANCE", "sde:5151"},
                               {"USER", "gis"},
                               {"VERSION", "DEFAULT"},
                               {"DATABASE", "grid"}};
    for (const auto& [key, value] : values) set->SetValue(key, com::Variant(value));
    return com::Out(properties, set);
  }
  // The remaining methods refuse, so the editor can fill its rows only from the connection
  // properties, not from a path or a dataset list.
  HRESULT Type(int32_t*) override { return E_NOTIMPL; }
  HRESULT PathName(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT DatasetNames(int32_t, IEnumDatasetNames**) override { return E_NOTIMPL; }
  HRESULT Datasets(int32_t, IEnumDataset**) override { return E_NOTIMPL; }
};

// Typing a name is not enough to enable OK for an OLE DB kind, as it also needs a connection.
TEST_F(frmVXDataSourceTest, a_new_data_source_opens_on_the_first_ole_db_kind) {
  const Result result =
      Open(nullptr, {Check([](frmVXDataSource& dialog) {
                       EXPECT_EQ(dialog.Caption(), "New Data Source");
                       EXPECT_EQ(dialog.HelpContextID(), 1312);
                       EXPECT_EQ(dialog.m_cmbType.ListCount(), 9);
                       EXPECT_EQ(dialog.m_cmbType.Text(), "OLE DB Data Source");
                       // The list counts from zero, so index 8 is the last of the nine entries.
                       EXPECT_EQ(dialog.m_cmbType.List(8), "Custom Data Source");
                       EXPECT_EQ(dialog.m_labelFile.Caption(), "UDL File");
                       EXPECT_FALSE(dialog.m_textFile.Enabled());
                       EXPECT_EQ(dialog.m_textFile.Text(), "");
                       EXPECT_EQ(dialog.m_checkOpenByVxo.Value(), 1);
                       EXPECT_FALSE(dialog.m_btnADOString.Enabled());
                       EXPECT_FALSE(dialog.m_btnOK.Enabled());
                       EXPECT_FALSE(dialog.m_textCLSID.Visible());
                     }),
                     Type("m_textName", "Pipes"), Check([](frmVXDataSource& dialog) {
                       EXPECT_EQ(dialog.DataSourceName(), "Pipes");
                       EXPECT_FALSE(dialog.m_btnOK.Enabled());
                     }),
                     Click("m_btnCancel")});
  EXPECT_TRUE(result.canceled);
  // Cancel returns an empty name although "Pipes" was typed. The close box, tested at the end,
  // returns the typed one.
  EXPECT_EQ(result.name, "");
}

// One dialog goes through all the kinds in turn, so each row also checks that the layout of the
// kind before it was undone. Kind 8 after kind 7 is the telling pair: the rows must move back
// down.
TEST_F(frmVXDataSourceTest, each_kind_shows_its_file_row) {
  struct Case {
    int kind;
    const char* label;
    bool fileEnabled;
    bool browseEnabled;
    bool okEnabled;
    bool progIdShown;
  };
  // With a name typed, kinds 3, 4 and 1 still leave OK disabled, because their connection has to
  // be tested first. The others enable it as soon as they are chosen.
  const std::vector<Case> cases = {
      {3, "UDL File", false, true, false, false},
      {4, "UDL File", false, true, false, false},
      {1, "MDB File", true, true, false, false},
      {2, "Data Source Name", true, false, true, false},
      {5, "MDB File", true, true, true, false},
      {6, "GDB File", true, true, true, false},
      {7, "Halden File", true, true, true, false},
      {8, "ODC File", true, true, true, false},
      {frmVXDataSource::kCustomKind, "Initialization String", true, false, true, true},
  };
  std::vector<ui::FormAction> actions = {Type("m_textName", "Pipes")};
  for (const Case& c : cases) {
    // Disabled before each choice, so that an enabled OK comes from this kind and not from the
    // last one.
    actions.push_back(Check([](frmVXDataSource& dialog) { dialog.m_btnOK.SetEnabled(false); }));
    actions.push_back(Kind(c.kind));
    // The case is copied into the action, and the trace is set inside it, because the checks run
    // only after this loop has finished.
    actions.push_back(Check([c](frmVXDataSource& dialog) {
      SCOPED_TRACE(c.kind);
      EXPECT_EQ(dialog.m_labelFile.Caption(), c.label);
      EXPECT_EQ(dialog.m_textFile.Enabled(), c.fileEnabled);
      EXPECT_EQ(dialog.m_btnBrowse.Enabled(), c.browseEnabled);
      EXPECT_EQ(dialog.m_btnOK.Enabled(), c.okEnabled);
      EXPECT_EQ(dialog.m_textCLSID.Visible(), c.progIdShown);
      EXPECT_EQ(dialog.m_textServer.Visible(), c.kind == 7);
      EXPECT_EQ(dialog.m_btnADOEdit.Visible(), c.kind == 3 || c.kind == 4);
      // Kind 7 moves the file row up by 1300 to make room for its server rows: the label goes from
      // 2640 to 1340 and the box from 2880 to 1580. The check box moves the other way, from 3400
      // to 3550.
      const int32_t shift = c.kind == 7 ? -1300 : 0;
      EXPECT_EQ(dialog.m_labelFile.Top(), 2640 + shift);
      EXPECT_EQ(dialog.m_textFile.Top(), 2880 + shift);
      EXPECT_EQ(dialog.m_btnBrowse.Top(), 2880 + shift);
      EXPECT_EQ(dialog.m_checkOpenByVxo.Top(), c.kind == 7 ? 3550 : 3400);
      EXPECT_EQ(dialog.m_labelFile.Left(), 240);
    }));
  }
  actions.push_back(Click("m_btnCancel"));
  Open(nullptr, actions);
}

// The stored paths are made up, so opening a source for editing has to show its text without
// needing the file. OK stays disabled until something changes.
TEST_F(frmVXDataSourceTest, an_edited_source_shows_its_kind_and_stored_text) {
  struct Case {
    CLSID kind;
    const char* label;
    bool autoOpen;
  };
  const std::vector<Case> cases = {
      {schematic::kClsidVxDataSourceKind1, "MDB File", true},
      {schematic::kClsidVxDataSourceKind2, "Data Source Name", false},
      {schematic::kClsidVxDataSourceKind5, "MDB File", true},
      {schematic::kClsidVxDataSourceKind6, "GDB File", false},
      {schematic::kClsidVxDataSourceKind8, "ODC File", true},
  };
  int made = 0;
  for (const Case& c : cases) {
    // Each source gets its own name, Source1 to Source5, because all of them stay in the same
    // project.
    const std::string name = "Source" + std::to_string(++made);
    SCOPED_TRACE(name);
    auto source = Added(c.kind, name.c_str(), "C:\\data\\" + name, c.autoOpen);
    // Capturing by reference is fine here: Open plays the actions before this pass ends.
    Open(source.Get(), {Check([&](frmVXDataSource& dialog) {
                          EXPECT_EQ(dialog.Caption(), "Edit Data Source");
                          EXPECT_EQ(dialog.m_textName.Text(), name);
                          EXPECT_EQ(dialog.m_checkOpenByVxo.Value(), c.autoOpen ? 1 : 0);
                          EXPECT_EQ(dialog.m_labelFile.Caption(), c.label);
                          EXPECT_EQ(dialog.m_textFile.Text(), "C:\\data\\" + name);
                          EXPECT_FALSE(dialog.m_btnOK.Enabled());
                        }),
                        Click("m_btnCancel")});
  }
  // Kind 1 shows the file of kind 5: the two share it.
  auto mdbFile = Added(schematic::kClsidVxDataSourceKind5, "Catalog", "C:\\data\\catalog.mdb");
  // Starts on a kind 5 source and switches to kind 1 without typing anything, so the path shown
  // can only be carried over.
  Open(mdbFile.Get(), {Kind(1), Check([](frmVXDataSource& dialog) {
                         EXPECT_EQ(dialog.m_textFile.Text(), "C:\\data\\catalog.mdb");
                       }),
                       Click("m_btnCancel")});
}

TEST_F(frmVXDataSourceTest, an_unknown_kind_is_the_custom_entry_and_halden_fills_its_rows) {
  // The class is none of the built-in kinds, so the editor falls back to the custom entry. The
  // ProgID box is shown but empty; the stored text goes to the initialization string.
  auto own = Added(OwnDataSource::kClsid, "Own", "init text");
  Open(own.Get(), {Check([](frmVXDataSource& dialog) {
                     EXPECT_EQ(dialog.m_cmbType.Text(), "Custom Data Source");
                     EXPECT_EQ(dialog.m_labelFile.Caption(), "Initialization String");
                     EXPECT_EQ(dialog.m_textFile.Text(), "init text");
                     EXPECT_TRUE(dialog.m_textCLSID.Visible());
                     EXPECT_EQ(dialog.m_textCLSID.Text(), "");
                   }),
                   Click("m_btnCancel")});

  // The same class now reports the Halden kind name and hands out a workspace. The editor then
  // shows the Halden rows, so it picks the kind by this name and not by the class id. Both statics
  // are set before the dialog opens, as it reads them through the source.
  OwnDataSource::kindName = "Halden Connection";
  com::ComPtr<PropertiesWorkspace> workspace;
  ASSERT_EQ(com::MakeObject(&workspace), S_OK);
  OwnDataSource::workspace = workspace;
  auto halden = Added(OwnDataSource::kClsid, "Grid", "grid.sde");
  Open(halden.Get(), {Check([](frmVXDataSource& dialog) {
                        EXPECT_EQ(dialog.m_labelFile.Caption(), "Halden File");
                        EXPECT_EQ(dialog.m_textServer.Text(), "north");
                        EXPECT_EQ(dialog.m_textInstance.Text(), "sde:5151");
                        EXPECT_EQ(dialog.m_textUserName.Text(), "gis");
                        EXPECT_EQ(dialog.m_textVersion.Text(), "DEFAULT");
                        EXPECT_EQ(dialog.m_textDatabase.Text(), "grid");
                      }),
                      Click("m_btnCancel")});
}

// Each case ends with OK pressed and the dialog still loaded. One source, "Roads", exists
// beforehand, to clash with and to show that the entries stay as they were.
TEST_F(frmVXDataSourceTest, ok_refusals_keep_the_dialog_open_and_save_nothing) {
  Added(schematic::kClsidVxDataSourceKind1, "Roads", mdb_);
  struct Case {
    const char* name;
    int kind;
    std::string file;
    std::string prompt;
    const char* title;
  };
  // "roads" clashes with "Roads", so names are compared without regard to case. For the missing
  // file, kind 5 puts the source's name in the message while kind 1 puts the path. The blank name
  // is trimmed, which is why its message has empty quotes.
  const std::vector<Case> cases = {
      {"A,B", 5, mdb_, "Invalid character: ','", "Try again"},
      {"roads", 5, mdb_, "Data source 'roads' already exists", "Try again"},
      {"Pipes", 5, dir_.File("missing.mdb"), "Unable to access data source 'Pipes'\r\n\r\n",
       "Unable to access"},
      // A file box change enables OK whatever the name: the model refuses a blank one.
      {"   ", 5, mdb_, "Unable to access data source ''\r\n\r\n", "Unable to access"},
      {"Pipes", 1, dir_.File("missing.mdb"),
       "Unable to access data source '" + dir_.File("missing.mdb") + "'\r\n\r\n",
       "Unable to access"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.kind));
    // Cleared on each pass, so that the single box expected below belongs to this case.
    ui::Records().messageBoxes.clear();
    const Result result =
        Open(nullptr, {Type("m_textName", c.name), Kind(c.kind), Type("m_textFile", c.file),
                       Click("m_btnOK"),
                       Check([](frmVXDataSource& dialog) { EXPECT_TRUE(dialog.IsLoaded()); })});
    ASSERT_EQ(Boxes().size(), 1u);
    // Compares only the expected length, since an access error is followed by a description that
    // is not fixed here.
    EXPECT_EQ(Boxes()[0].prompt.substr(0, c.prompt.size()), c.prompt);
    EXPECT_EQ(Boxes()[0].title, c.title);
    EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
    EXPECT_TRUE(result.canceled);
    EXPECT_FALSE(Source("Pipes"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"Roads"});
  }
}

// Open's last two arguments are both set to the loop's flag, and the modified mark and the
// selected node follow it. As they change together, the test does not tell which argument governs
// which effect. The tree gets its node in both passes.
TEST_F(frmVXDataSourceTest, a_create_adds_files_marks_refreshes_and_selects) {
  for (bool flags : {true, false}) {
    SCOPED_TRACE(flags);
    const char* name = flags ? "Pipes" : "Ducts";
    // Adding the first source leaves the project modified, so the mark is cleared before each
    // create.
    Start::Program().g_oVXO->SetModified(false);
    // The blanks around the name must be trimmed: " Pipes " is saved, returned and looked up as
    // "Pipes".
    std::vector<ui::FormAction> actions = {Type("m_textName", std::string(" ") + name + " "),
                                           Kind(1), Type("m_textFile", mdb_)};
    // The box starts checked, so only the pass that expects no automatic opening has to touch it.
    if (!flags) {
      actions.push_back(
          Check([](frmVXDataSource& dialog) { dialog.m_checkOpenByVxo.SetValue(0); }));
    }
    actions.push_back(Click("m_btnOK"));
    const Result result = Open(nullptr, actions, flags, flags);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(result.canceled);
    EXPECT_EQ(result.name, name);
    auto saved = Source(name);
    ASSERT_TRUE(saved);
    VARIANT_BOOL autoOpen = VARIANT_FALSE;
    ASSERT_EQ(saved->AutoOpen(&autoOpen), S_OK);
    EXPECT_EQ(autoOpen != VARIANT_FALSE, flags);
    EXPECT_EQ(Start::Program().g_oVXO->Modified(), flags);
    EXPECT_NE(Tree().GetDataSourceNode(name), nullptr);
    EXPECT_EQ(Editor().CurrentNode() == Tree().GetDataSourceNode(name), flags);
  }
  // Both sources are in one project by now, and the second is appended after the first.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Pipes", "Ducts"}));
}

// The save comes before the refresh, so a failing refresh cannot undo it. The dialog stays open
// with Canceled already false, and closing it by the box still returns the saved name.
TEST_F(frmVXDataSourceTest, a_failing_tree_refresh_is_shown_after_the_source_is_saved) {
  com::testing::FailCall("IVxProject.ElementTypes", E_FAIL, 1, -1, "The tree cannot be read");
  const Result result =
      Open(nullptr, {Type("m_textName", "Pipes"), Kind(1), Type("m_textFile", mdb_),
                     Click("m_btnOK"), Check([](frmVXDataSource& dialog) {
                       EXPECT_TRUE(dialog.IsLoaded());
                       EXPECT_FALSE(dialog.Canceled());
                     }),
                     ui::act::CloseBox()});
  // Disarmed before the checks, so that looking up the source does not run into the injected
  // failure.
  com::testing::ClearFailures();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "The tree cannot be read");
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_FALSE(result.canceled);
  EXPECT_EQ(result.name, "Pipes");
  EXPECT_TRUE(Source("Pipes"));
}

// Goes through three renames in one project: to a name taken by another source, to a free one, and
// to the same name in other letters. A diagram type uses the source, to show that its reference
// follows the replacement.
TEST_F(frmVXDataSourceTest, a_rename_replaces_the_source_in_place_and_moves_its_entry) {
  auto roads = Added(schematic::kClsidVxDataSourceKind1, "Roads", mdb_);
  auto feeders = DiagramType("Feeders");
  ASSERT_EQ(feeders->SetDataSource(roads.Get()), S_OK);
  Added(schematic::kClsidVxDataSourceKind1, "Canals", mdb_);
  // An Access source's OK waits for its file to be given again.
  const auto rename = [this](const char* name) {
    return std::vector<ui::FormAction>{Type("m_textName", name), Type("m_textFile", mdb_),
                                       Click("m_btnOK")};
  };

  // A name another source bears: the model refuses it, nothing changes.
  Result result = Open(roads.Get(), rename("canals"));
  // "canals" meets "Canals" without regard to case. The refusal comes with the title "Unable to
  // access", unlike the "Try again" a new source gets for a name in use.
  EXPECT_TRUE(result.canceled);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to access");
  // Compares object identity, so a source that was removed and added again under its old name
  // would fail here.
  EXPECT_TRUE(com::IsSameObject(Source("Roads").Get(), roads.Get()));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Roads", "Canals"}));

  result = Open(roads.Get(), rename("Streets"));
  EXPECT_FALSE(result.canceled);
  EXPECT_EQ(result.name, "Streets");
  auto streets = Source("Streets");
  ASSERT_TRUE(streets);
  EXPECT_FALSE(Source("Roads"));
  com::ComPtr<IVxDataSource> used;
  // The diagram type was never touched, yet it must now return the new source. A rename that only
  // added and removed would leave it pointing at the old one.
  ASSERT_EQ(feeders->DataSource(used.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(used.Get(), streets.Get()));
  // The renamed entry goes to the end: Roads, Canals becomes Canals, Streets.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Canals", "Streets"}));

  // Another letter case of its own name is saved.
  result = Open(streets.Get(), rename("STREETS"));
  // "STREETS" equals only the name of the source being edited, so it does not count as a
  // duplicate.
  EXPECT_FALSE(result.canceled);
  EXPECT_TRUE(Source("STREETS"));
}

TEST_F(frmVXDataSourceTest, a_custom_class_follows_the_built_in_road) {
  // The kind is chosen before the ProgID is typed, because that box is shown only for the custom
  // kind.
  const auto custom = [](const char* progId, const char* text) {
    return std::vector<ui::FormAction>{
        Type("m_textName", "Own"), Kind(frmVXDataSource::kCustomKind), Type("m_textCLSID", progId),
        Type("m_textFile", text), Click("m_btnOK")};
  };
  // An unknown ProgID: no message, the dialog open.
  Result result = Open(nullptr, custom("ovraTest.Nothing.1", "x"));
  // An unknown ProgID fails silently: the canceled result is the only sign that nothing was saved.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(result.canceled);
  // A source that cannot be opened is not added.
  result = Open(nullptr, custom(OwnDataSource::kProgId, "unreachable"));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt,
            "Unable to access data source 'Own'\r\n\r\nThe source cannot be reached");
  EXPECT_TRUE(result.canceled);
  EXPECT_FALSE(Source("Own"));
  // One that opens is saved.
  result = Open(nullptr, custom(OwnDataSource::kProgId, "reachable"));
  // The failed attempt before it left nothing behind, so the name "Own" is still free.
  EXPECT_FALSE(result.canceled);
  EXPECT_TRUE(Source("Own"));
}

// The close box counts as a cancel and saves nothing, but the typed name is still returned.
// Callers must look at the canceled flag before they use the name.
TEST_F(frmVXDataSourceTest, the_close_box_keeps_the_results) {
  auto roads = Added(schematic::kClsidVxDataSourceKind1, "Roads", mdb_);
  const Result result = Open(roads.Get(), {Type("m_textName", "Streets"), ui::act::CloseBox()});
  EXPECT_TRUE(result.canceled);
  EXPECT_EQ(result.name, "Streets");
  EXPECT_TRUE(Source("Roads"));
}

}  // namespace
}  // namespace designer::testing
