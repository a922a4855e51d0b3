// The data source editor's Browse, Edit Connection and Connection String buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataSourceEditorTest.h"
#include "com/FailureInjection.h"
#include "gdb/DataAccessObjects.h"
#include "gdb/Workspaces.h"
#include "schematic/Classes.h"
#include "schematic/DataAccessInterfaces.h"
#include "win/CurrentDirectory.h"
#include "win/testing/ScopedServices.h"

namespace designer::testing {
namespace data_source_browse_test {

using ui::act::Click;
using ui::act::Type;

// Adds a recorded directory and drive, link files on disk and button helpers to the editor
// fixture. The static helpers return form actions instead of acting at once, so they take effect
// when Open plays its list against the live dialog.
class frmVXDataSourceBrowseTest : public frmVXDataSourceTest {
 protected:
  void SetUp() override {
    frmVXDataSourceTest::SetUp();
    // Directory changes are recorded, never made in the test process.
    win::GetServices().currentDirectory = "/start";
    // Zero stands for no drive chosen. The project folder test expects it back for paths that have
    // no drive letter.
    win::GetServices().currentDrive = 0;
  }
  void TearDown() override {
    // Injected failures go first, so that one armed by a test cannot hit a call made in the base
    // class's teardown.
    com::testing::ClearFailures();
    win::GetServices().currentDirectory.reset();
    frmVXDataSourceTest::TearDown();
  }
  // A UTF-16 link file naming `text`, as the Data Links dialog writes one.
  static void WriteLinkFile(const std::string& path, const std::string& text) {
    // Binary mode keeps "\r\n" as written. A newline translated on output would add a lone byte
    // and shift every two-byte unit after it.
    std::ofstream out(path, std::ios::binary);
    // These two bytes are the little-endian byte order mark, so the low byte of each character has
    // to come first below.
    out << '\xFF' << '\xFE';
    // Each char is followed by a zero byte, so 'P' goes out as 50 00. This is right for ASCII text
    // only.
    for (char c :
         "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" + text + "\r\n")
      out << c << '\0';
  }
  // Tests compare this exact string with message prompts and with the subject given to the Data
  // Links editor, so changing its form changes those expectations too.
  std::string LinkText() const { return "Provider=SQLite;Data Source=" + mdb_; }
  // The pointer to member lets one helper serve all three buttons. It is captured by value because
  // the action runs after this function has returned.
  static ui::FormAction Press(ui::CommandButton frmVXDataSource::*button) {
    return Check([button](frmVXDataSource& dialog) { (dialog.*button).OnClick(); });
  }
  static ui::FormAction Browse() { return Press(&frmVXDataSource::m_btnBrowse); }
  static ui::FormAction EditConnection() { return Press(&frmVXDataSource::m_btnADOEdit); }
  static ui::FormAction ShowString() { return Press(&frmVXDataSource::m_btnADOString); }
  // Checks the OK button and the file box together, since a browse or an edit settles both. The
  // file name is copied into the action, so callers may pass a temporary.
  static ui::FormAction Expect(bool ok, const std::string& file) {
    return Check([ok, file](frmVXDataSource& dialog) {
      EXPECT_EQ(dialog.m_btnOK.Enabled(), ok);
      EXPECT_EQ(dialog.m_textFile.Text(), file);
    });
  }
};

// No answer is queued, so each file dialog or catalog request comes back as a cancel. The case
// table then tells which of the two a kind asks for: kinds 3, 4 and 1 use a file dialog, 5 to 8
// the catalog, and 2 and the custom kind neither.
TEST_F(frmVXDataSourceBrowseTest, browse_asks_by_kind_and_a_cancel_changes_no_control) {
  const std::vector<ui::FileFilter> access = {{"Access Files (*.mdb)", "*.mdb"},
                                              {"All Files (*.*)", "*.*"}};
  const std::vector<ui::FileFilter> udl = {{"UDL Files (*.udl)", "*.udl"}};
  const std::string files =
      "Title: Select a connection\nButton: Select\nStart: \n"
      "Filters: Geodatabases\nMultiple: No\nGeodatabase: Yes\nNew: No";
  const std::string connections =
      "Title: Select a connection\nButton: Select\n"
      "Start: DataBase Connections\n"
      "Filters: Database Connections\nMultiple: No\nGeodatabase: No\nNew: No";
  const struct {
    int kind;
    const char* title;  // of the open-file dialog, or none
    std::vector<ui::FileFilter> filters;
    std::string catalogSubject;  // or none
  } cases[] = {
      {3, "ADO", udl, ""},
      {4, "ADO", udl, ""},
      {1, "DAO", access, ""},
      {2, nullptr, {}, ""},
      {5, nullptr, {}, files},
      {6, nullptr, {}, files},
      {7, nullptr, {}, connections},
      {8, nullptr, {}, connections},
      {frmVXDataSource::kCustomKind, nullptr, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The counts below are for one case, so what earlier passes recorded has to go first.
    ui::Records().Clear();
    // Choosing a kind can itself change the file box and OK, so both are set by hand after Kind.
    // Any change seen after Browse then comes from Browse.
    Open(nullptr, {Type("m_textName", "Pipes"), Kind(c.kind), Check([](frmVXDataSource& dialog) {
                     dialog.m_textFile.SetText("kept");
                     dialog.m_btnOK.SetEnabled(false);
                   }),
                   Browse(), Expect(false, "kept"), Click("m_btnCancel")});
    const auto& asked = ui::Records().openFileDialogs;
    // An ASSERT, because asked[0] is read next and must exist when a title is expected.
    ASSERT_EQ(asked.size(), c.title ? 1u : 0u);
    if (c.title) {
      EXPECT_EQ(asked[0].request.title, c.title);
      EXPECT_EQ(asked[0].request.filters, c.filters);
    }
    const auto& editors = ui::Records().editors;
    ASSERT_EQ(editors.size(), c.catalogSubject.empty() ? 0u : 1u);
    if (!editors.empty()) {
      EXPECT_EQ(editors[0].subject, c.catalogSubject);
    }
  }
  // Checked once after all nine kinds, as nothing in the loop resets the directory.
  EXPECT_EQ(win::GetCurrentDirectory(), "/start") << "a cancel does not set the directory back";
}

TEST_F(frmVXDataSourceBrowseTest, an_access_file_is_tested_at_once) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the dialog opens it.
  std::ofstream(dir_.File("notes.txt")) << "just words, no database here at all\n";
  // Answers are used in the order they are queued: the good database first, then the text file.
  // The two trailing blanks must be gone from the file box, which is expected to hold mdb_ alone.
  ui::Script().QueueOpenFileAnswer(mdb_ + "  ");
  ui::Script().QueueOpenFileAnswer(dir_.File("notes.txt"));
  // The first browse enables OK with no OK click needed for the test. The second starts from that
  // good state, so its failure has to both disable OK and empty the box.
  Open(nullptr, {Type("m_textName", "Pipes"), Kind(1),
                 Check([](frmVXDataSource&) { win::SetCurrentDirectory("/start"); }), Browse(),
                 Expect(true, mdb_),
                 Check([](frmVXDataSource&) { EXPECT_EQ(win::GetCurrentDirectory(), "/start"); }),
                 Browse(), Expect(false, ""), Click("m_btnCancel")});
  // One box for two browses: the good file raises no message.
  ASSERT_EQ(Boxes().size(), 1u);
  const std::string prompt = Boxes()[0].prompt;
  const std::string head = "Unable to access data source '" + dir_.File("notes.txt") + "'\r\n\r\n";
  // Only the start of the prompt is fixed, because the rest is the database engine's own
  // description. The next check makes sure that there is some.
  EXPECT_EQ(prompt.substr(0, head.size()), head);
  EXPECT_GT(prompt.size(), head.size()) << "the DAO description follows";
  EXPECT_EQ(Boxes()[0].title, "Unable to access");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
}

// The source gets a connection but no connection string, so the path in the file box can come only
// from the open database.
TEST_F(frmVXDataSourceBrowseTest, an_edited_access_source_without_text_shows_its_databases_name) {
  com::ComPtr<IVxDataSource> made;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxDataSourceKind1, &made), S_OK);
  ASSERT_EQ(made->SetName("Pipes"), S_OK);
  ASSERT_EQ(made->SetConnection(gdb::DaoEngine().OpenDatabase(mdb_).Get()), S_OK);
  ASSERT_EQ(edit_->AddDataSource(made.Get()), S_OK);
  Open(made.Get(),
       {Check([this](frmVXDataSource& dialog) { EXPECT_EQ(dialog.m_textFile.Text(), mdb_); }),
        Click("m_btnCancel")});
}

// Follows one link file from Browse to the saved source. Showing the connection string before OK
// proves that the dialog already holds an open connection by then.
TEST_F(frmVXDataSourceBrowseTest, a_link_file_opens_its_store_and_ok_saves_the_connection) {
  const std::string link = dir_.File("pipes.udl");
  WriteLinkFile(link, LinkText());
  ui::Script().QueueOpenFileAnswer(link);
  const Result result =
      Open(nullptr,
           {Kind(3), Type("m_textName", "Pipes"), Browse(), Expect(true, link),
            Check([](frmVXDataSource& dialog) { EXPECT_TRUE(dialog.m_btnADOString.Enabled()); }),
            ShowString(), Click("m_btnOK")});
  EXPECT_FALSE(result.canceled);
  // The only box is the one from ShowString, so neither Browse nor OK reported an error.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, LinkText());
  EXPECT_EQ(Boxes()[0].title, "Connection String");
  EXPECT_EQ(Boxes()[0].icon, ui::vbInformation);
  auto saved = Source("Pipes");
  ASSERT_TRUE(saved);
  com::Bstr text;
  ASSERT_EQ(saved->ConnectionString(&text), S_OK);
  // The stored string is the source's name, not the link's path or its initstring. Reopening by
  // this text alone would not lead back to the file.
  EXPECT_EQ(text.str(), "Pipes");
  com::ComPtr<IVxFieldNameList> tables;
  // Listing tables goes through the saved connection, so a count of one shows that it reaches the
  // store and is not merely set.
  ASSERT_EQ(saved.As<IVxDataSourceTables>()->GetTableNames(VARIANT_FALSE,
                                                           tables.ReleaseAndGetAddressOf()),
            S_OK);
  int32_t count = 0;
  ASSERT_EQ(tables->Count(&count), S_OK);
  EXPECT_EQ(count, 1);
}

// No name is typed here. The first link opens but OK stays disabled; the second fails, which
// empties the box and drops the connection. Switching to kind 4 brings the failed path back, so
// kinds 3 and 4 share a remembered path that the failure did not erase.
TEST_F(frmVXDataSourceBrowseTest, a_link_test_needs_a_name_for_ok_and_a_failed_one_keeps_the_path) {
  const std::string link = dir_.File("pipes.udl");
  WriteLinkFile(link, LinkText());
  const std::string gone = dir_.File("gone.udl");
  WriteLinkFile(gone, "Provider=SQLite;Data Source=" + dir_.File("gone.mdb"));
  for (const std::string& path : {link, gone}) ui::Script().QueueOpenFileAnswer(path);
  Open(nullptr,
       {Kind(3), Browse(), Expect(false, link), Browse(), Expect(false, ""),
        Check([](frmVXDataSource& dialog) { EXPECT_FALSE(dialog.m_btnADOString.Enabled()); }),
        Kind(4), Expect(false, gone), Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Boxes()[0].prompt.rfind("Unable to access data source '" + gone + "'\r\n\r\n", 0), 0u);
}

TEST_F(frmVXDataSourceBrowseTest, an_open_that_raises_with_the_connection_open_counts_as_success) {
  const std::string link = dir_.File("pipes.udl");
  WriteLinkFile(link, LinkText());
  ui::Script().QueueOpenFileAnswer(link);
  // Open now reports E_FAIL, yet the test expects the path kept, OK enabled and no message. The
  // editor must therefore go by the connection's state and not by the returned code alone.
  // TearDown disarms the failure.
  com::testing::FailCall("IAdoConnection.Open", E_FAIL);
  Open(nullptr,
       {Kind(3), Type("m_textName", "Pipes"), Browse(), Expect(true, link), Click("m_btnCancel")});
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmVXDataSourceBrowseTest, a_link_in_a_folder_with_a_semicolon_and_a_quote_opens_its_store) {
  // A semicolon separates the pairs of a connection string and a double quote encloses a value. A
  // path pasted in unquoted would be cut after "a". The file system must allow a quote in names.
  const std::string folder = dir_.File("a;b\"c");
  std::filesystem::create_directory(folder);
  const std::string link = folder + "/pipes.udl";
  WriteLinkFile(link, LinkText());
  ui::Script().QueueOpenFileAnswer(link);
  Open(nullptr,
       {Kind(3), Type("m_textName", "Pipes"), Browse(), Expect(true, link), Click("m_btnCancel")});
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmVXDataSourceBrowseTest, data_links_edits_the_connection) {
  const std::string link = dir_.File("pipes.udl");
  WriteLinkFile(link, LinkText());
  ui::Script().QueueOpenFileAnswer(link);
  // Three answers for three edits: a cancel, a store that does not exist, and a good store with a
  // password.
  ui::Script().QueueEditorAnswer({false, "", {}});
  ui::Script().QueueEditorAnswer({true, "Data Source=" + dir_.File("gone.mdb"), {}});
  ui::Script().QueueEditorAnswer({true, "Data Source=" + mdb_ + ";Password=secret", {}});
  // After the cancel all stays as Browse left it. The failed edit clears the file box and the
  // connection. The last edit enables OK again with the box still empty, because the connection no
  // longer comes from a link file.
  const Result result =
      Open(nullptr,
           {Kind(3), Type("m_textName", "Pipes"), Browse(), EditConnection(), Expect(true, link),
            Check([](frmVXDataSource& dialog) { EXPECT_TRUE(dialog.m_btnADOString.Enabled()); }),
            EditConnection(), Expect(false, ""),
            Check([](frmVXDataSource& dialog) { EXPECT_FALSE(dialog.m_btnADOString.Enabled()); }),
            EditConnection(), Expect(true, ""), ShowString(), Click("m_btnOK")});
  EXPECT_FALSE(result.canceled);
  const auto& editors = ui::Records().editors;
  ASSERT_EQ(editors.size(), 3u);
  EXPECT_EQ(editors[0].editor, gdb::kDataLinksEditor);
  EXPECT_EQ(editors[0].subject, LinkText()) << "the current connection's string";
  EXPECT_EQ(editors[1].subject, LinkText()) << "a cancel kept the connection";
  EXPECT_EQ(editors[2].subject, "") << "a failed connection was dropped";
  // Box 0 is the failed second edit and box 1 is ShowString after the third; the cancel shows
  // none.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_NE(Boxes()[0].prompt.find("gone.mdb"), std::string::npos);
  // The mask has eight asterisks for the six letters of "secret", so it does not give away the
  // length.
  EXPECT_EQ(Boxes()[1].prompt, "Data Source=" + mdb_ + ";Password=********");
  com::ComPtr<IUnknown> connection;
  ASSERT_EQ(Source("Pipes")->Connection(connection.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IAdoProperty> prompt;
  ASSERT_EQ(connection.As<IAdoConnection>()->Property(com::Bstr("Prompt"),
                                                      prompt.ReleaseAndGetAddressOf()),
            S_OK);
  com::Variant value;
  ASSERT_EQ(prompt->Value(&value), S_OK);
  // lVal reads the variant's 32-bit integer member without checking its type, so the property has
  // to hold a long for this to mean anything.
  EXPECT_EQ(value.lVal, 3);
}

// The folder is what precedes the last separator of either sort: "C:/p\q/x.prj" gives "C:/p\q" and
// drive C. A bare "x.prj" has no folder, so the directory stays at "/start".
TEST_F(frmVXDataSourceBrowseTest, the_project_folder_is_made_current_before_data_links_asks) {
  const struct {
    const char* projectPath;
    char drive;
    const char* directory;
  } cases[] = {
      {"C:\\p\\x.prj", 'C', "C:\\p"},
      {"C:/p\\q/x.prj", 'C', "C:/p\\q"},
      {"/home/u/proj/x.vxp", 0, "/home/u/proj"},
      {"x.prj", 0, "/start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.projectPath);
    // Reset on each pass, or the last case would see the folder left by the one before it.
    win::GetServices().currentDirectory = "/start";
    win::GetServices().currentDrive = 0;
    ASSERT_EQ(Start::Program().g_oProject->SetPath(com::Bstr(c.projectPath)), S_OK);
    std::string directory;
    char drive = 0;
    // The callback runs while the editor is asking, so it records the directory at that moment and
    // not after the dialog closes. It writes to locals by reference, which holds because Open
    // plays the script within this pass.
    ui::Script().QueueEditorAnswer({false, "", [&] {
                                      directory = win::GetCurrentDirectory();
                                      drive = win::GetCurrentDrive();
                                    }});
    Open(nullptr, {Kind(3), EditConnection(), Click("m_btnCancel")});
    EXPECT_EQ(directory, c.directory);
    EXPECT_EQ(drive, c.drive);
  }
}

// The connection file's DATABASE line names a workspace that really exists, so the connection can
// open. Its five values must then appear in the five boxes, with OK enabled although no name was
// typed.
TEST_F(frmVXDataSourceBrowseTest, a_halden_connection_fills_its_rows_without_a_name) {
  const std::string gpkg = dir_.File("plant.gpkg");
  gdb::CreateWorkspace(gpkg);
  const std::string sde = dir_.File("plant.sde");
  std::ofstream(sde) << "SERVER=gis01\nINSTANCE=5151\nUSER=editor\nVERSION=SDE.DEFAULT\nDATABASE="
                     << gpkg << "\n";
  ui::Script().QueueEditorAnswer({true, sde, {}});
  // Choosing kind 7 enables OK by itself, so it is disabled here to show that Browse enables it.
  Open(nullptr, {Kind(7), Check([](frmVXDataSource& dialog) { dialog.m_btnOK.SetEnabled(false); }),
                 Browse(), Expect(true, sde), Check([gpkg](frmVXDataSource& dialog) {
                   EXPECT_EQ(dialog.m_textServer.Text(), "gis01");
                   EXPECT_EQ(dialog.m_textInstance.Text(), "5151");
                   EXPECT_EQ(dialog.m_textUserName.Text(), "editor");
                   EXPECT_EQ(dialog.m_textVersion.Text(), "SDE.DEFAULT");
                   EXPECT_EQ(dialog.m_textDatabase.Text(), gpkg);
                 }),
                 Click("m_btnCancel")});
}

}  // namespace data_source_browse_test
}  // namespace designer::testing
