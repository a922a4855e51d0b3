// The data access objects: DAO's database, the Connection with its link files, the Data Links
// dialog, and the connection texts they read.
#include "gdb/DataAccessObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/FailureInjection.h"
#include "datasource/ConnectionText.h"
#include "datasource/OdbcConnectionText.h"
#include "gdb/DataSource.h"
#include "gdb/Database.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace data_access_objects_test {

using com::Bstr;
using com::ComPtr;

// A UTF-16 link file with its byte order mark, as the Data Links dialog writes one.
void WriteUtf16LinkFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << '\xFF' << '\xFE';
  for (char c :
       "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" + text + "\r\n")
    out << c << '\0';
}

std::string DescriptionOfLastError() {
  ComPtr<IErrorInfo> info;
  if (::GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info) return {};
  Bstr description;
  info->GetDescription(&description);
  return description.str();
}

class DataAccessObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Script().Clear();
    ui::Records().Clear();
    store_ = dir_.File("pipes.mdb");
    gdb::Database::Open(store_, true)->Execute("CREATE TABLE pipes (id INTEGER PRIMARY KEY)");
  }
  void TearDown() override { com::testing::ClearFailures(); }

  win::testing::ScopedTempDir dir_;
  std::string store_;
};

TEST_F(DataAccessObjectsTest, dao_opens_a_store_by_path_and_raises_for_missing_or_foreign_files) {
  Bstr name;
  ASSERT_EQ(S_OK, gdb::DaoEngine().OpenDatabase(store_)->Name(&name));
  EXPECT_EQ(name.str(), store_);
  std::ofstream(dir_.File("notes.txt")) << "not a database at all, just some words in a file\n";
  for (const std::string& path : {dir_.File("missing.mdb"), dir_.File("notes.txt")}) {
    SCOPED_TRACE(path);
    try {
      gdb::DaoEngine().OpenDatabase(path);
      ADD_FAILURE() << "opened";
    } catch (const com::ComError& failure) {
      EXPECT_FALSE(std::string(failure.what()).empty());
    }
  }
}

TEST_F(DataAccessObjectsTest, a_link_file_opens_its_store_and_becomes_the_connection_string) {
  const std::string linkText = "Provider=SQLite;Data Source=" + store_;
  // A folder whose name holds ";" and a quote, the path quoted as the designer writes it.
  const std::string folder = dir_.File("a;b'\"c");
  std::filesystem::create_directory(folder);
  const struct {
    std::string link;
    std::string text;
  } cases[] = {
      {dir_.File("utf16.udl"), "File Name=" + dir_.File("utf16.udl")},
      {folder + "/q.udl", "File Name=\"" + folder.substr(0, folder.size() - 2) + "\"\"c/q.udl\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteUtf16LinkFile(c.link, linkText);
    auto connection = gdb::NewAdoConnection();
    ASSERT_EQ(S_OK, connection->Open(Bstr(c.text), Bstr(), Bstr(), -1)) << DescriptionOfLastError();
    int32_t state = 0;
    ASSERT_EQ(S_OK, connection->State(&state));
    EXPECT_EQ(state, 1);
    Bstr text;
    ASSERT_EQ(S_OK, connection->ConnectionString(&text));
    EXPECT_EQ(text.str(), linkText);
  }
  // UTF-8, opened through ConnectionString.
  std::ofstream(dir_.File("utf8.udl")) << "[oledb]\n; comment=not an entry\n" << linkText << "\n";
  auto connection = gdb::NewAdoConnection();
  ASSERT_EQ(S_OK, connection->SetConnectionString(Bstr("File Name=" + dir_.File("utf8.udl"))));
  ASSERT_EQ(S_OK, connection->Open(Bstr(), Bstr(), Bstr(), -1)) << DescriptionOfLastError();
  Bstr text;
  ASSERT_EQ(S_OK, connection->ConnectionString(&text));
  EXPECT_EQ(text.str(), linkText);
}

TEST_F(DataAccessObjectsTest, a_store_that_does_not_open_raises_and_leaves_the_connection_closed) {
  auto connection = gdb::NewAdoConnection();
  EXPECT_EQ(E_FAIL,
            connection->Open(Bstr("Data Source=" + dir_.File("gone.mdb")), Bstr(), Bstr(), -1));
  EXPECT_NE(DescriptionOfLastError().find("gone.mdb"), std::string::npos);
  int32_t state = 1;
  ASSERT_EQ(S_OK, connection->State(&state));
  EXPECT_EQ(state, 0);
}

TEST_F(DataAccessObjectsTest, an_injected_open_failure_leaves_the_connection_open) {
  com::testing::FailCall("IAdoConnection.Open", E_FAIL, 1, 1, "Multiple-step operation");
  auto connection = gdb::NewAdoConnection();
  EXPECT_EQ(E_FAIL, connection->Open(Bstr("Data Source=" + store_), Bstr(), Bstr(), -1));
  int32_t state = 0;
  ASSERT_EQ(S_OK, connection->State(&state));
  EXPECT_EQ(state, 1);
}

TEST_F(DataAccessObjectsTest, prompt_is_a_property_and_other_names_are_not) {
  auto connection = gdb::NewAdoConnection();
  ComPtr<IAdoProperty> prompt;
  ASSERT_EQ(S_OK, connection->Property(Bstr("prompt"), prompt.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, prompt->SetValue(com::Variant(int32_t{3})));
  ComPtr<IAdoProperty> again;
  ASSERT_EQ(S_OK, connection->Property(Bstr("Prompt"), again.ReleaseAndGetAddressOf()));
  com::Variant value;
  ASSERT_EQ(S_OK, again->Value(&value));
  EXPECT_EQ(value.lVal, 3);
  ComPtr<IAdoProperty> none;
  EXPECT_EQ(E_INVALIDARG, connection->Property(Bstr("Timeout"), none.ReleaseAndGetAddressOf()));
}

TEST_F(DataAccessObjectsTest, data_links_edits_the_connection_string_when_accepted_only) {
  auto connection = gdb::NewAdoConnection();
  ASSERT_EQ(S_OK, connection->SetConnectionString(Bstr("Data Source=old.mdb")));
  auto links = gdb::NewDataLinks();
  ASSERT_EQ(S_OK, links->SetHWnd(42));
  ui::Script().QueueEditorAnswer({true, "Data Source=" + store_, {}});
  for (const std::string& expected : {"Data Source=" + store_, "Data Source=" + store_}) {
    IUnknown* edited = connection.Get();
    VARIANT_BOOL accepted = VARIANT_FALSE;
    ASSERT_EQ(S_OK, links->PromptEdit(&edited, &accepted));
    EXPECT_EQ(accepted, ui::Records().editors.size() == 1 ? VARIANT_TRUE : VARIANT_FALSE);
    Bstr text;
    ASSERT_EQ(S_OK, connection->ConnectionString(&text));
    EXPECT_EQ(text.str(), expected) << "a cancel leaves it";
  }
  ASSERT_EQ(ui::Records().editors.size(), 2u);
  EXPECT_EQ(ui::Records().editors[0].editor, gdb::kDataLinksEditor);
  EXPECT_EQ(ui::Records().editors[0].subject, "Data Source=old.mdb");
}

TEST(ConnectionText, quoted_values_are_read_whole_and_passwords_masked_for_showing) {
  EXPECT_EQ(gdb::ValueOfKey("File Name=\"C:\\a;b\\x \"\"q\"\".udl\";Mode=Read", "file name"),
            "C:\\a;b\\x \"q\".udl");
  EXPECT_EQ(gdb::ValueOfKey("File Name='C:\\a;b.udl'", "File Name"), "C:\\a;b.udl");
  EXPECT_EQ(gdb::ValueOfKey("Data Source= x.mdb ;Mode=Read", "Mode"), "Read");
  const struct {
    std::string text, shown;
  } cases[] = {
      {"Data Source=s.mdb;Password=secret", "Data Source=s.mdb;Password=********"},
      {"PWD=x;User ID=u;Jet OLEDB:Database Password=y",
       "PWD=********;User ID=u;Jet OLEDB:Database Password=********"},
      {"Data Source=s.mdb", "Data Source=s.mdb"},
      {"C:\\folder\\plain.mdb", "C:\\folder\\plain.mdb"},
  };
  for (const auto& c : cases) EXPECT_EQ(gdb::ConnectionTextWithPasswordMasked(c.text), c.shown);
}

// Quotes and braces hold a ";" inside a value: it used to end the entry there, so the
// password's tail was stored and shown as an entry of its own.
TEST(ConnectionText, a_quoted_or_braced_password_is_masked_and_dropped_whole) {
  const struct {
    std::string text, shown, stored;
  } cases[] = {
      {"Data Source=s.mdb;Password=\"s3cr;etSECRET\";Mode=Read",
       "Data Source=s.mdb;Password=********;Mode=Read", "Data Source=s.mdb;Mode=Read"},
      {"Password='it''s;SECRET';User ID=u", "Password=********;User ID=u", "User ID=u"},
      {"DSN=x;PWD={a;b}}SECRET};UID=u", "DSN=x;PWD=********;UID=u", "DSN=x;UID=u"},
      {"Provider=J;Jet OLEDB:Database Password=\"x;SECRET\"",
       "Provider=J;Jet OLEDB:Database Password=********", "Provider=J;"},
      {"Password=\"never closed;SECRET", "Password=********", ""},
      // Nested connection texts, texts that look like a file's comment lines, line breaks.
      {"Provider=MSDASQL;Extended Properties=\"DSN=x;UID=u;PWD=SECRET\"",
       "Provider=MSDASQL;Extended Properties=\"DSN=x;UID=u;PWD=********\"",
       "Provider=MSDASQL;Extended Properties=\"DSN=x;UID=u;\""},
      {"X={A='B=\"pwd=SECRET\"'}", "X={A='B=\"pwd=********\"'}", "X={A='B=\"\"'}"},
      {"; Password=SECRET;Data Source=s", "; Password=********;Data Source=s", ";Data Source=s"},
      {"[x]Password=SECRET", "[x]Password=********", ""},
      {"A=1\rPassword=SECRET\r;PWD=SECRET", "A=1\rPassword=********\r;PWD=********", "A=1\r;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(gdb::ConnectionTextWithPasswordMasked(c.text), c.shown);
    EXPECT_EQ(gdb::ConnectionTextWithoutPassword(c.text), c.stored);
  }
  EXPECT_EQ(gdb::ValueOfKey("DBQ={C:\\a;b}}.mdb};Mode=Read", "DBQ"), "C:\\a;b}.mdb");
  EXPECT_EQ(gdb::ValueOfKey("DBQ={C:\\a;b}}.mdb};Mode=Read", "Mode"), "Read");
}

// A piece that is no whole entry may be a password typed without its key, or hold one after a
// quote or brace that never closes: shown masked whole, stored nowhere (but for a data
// source's name leading the text, shown and stored), read as no entry. A text without entries is a
// path, kept whole.
TEST(ConnectionText, a_piece_that_is_no_whole_entry_is_masked_dropped_and_read_as_none) {
  const struct {
    std::string text, shown, stored;
  } cases[] = {
      {"DSN=x;SECRET;UID=u", "DSN=x;********;UID=u", "DSN=x;UID=u"},
      {"DSN=x;DBQ={open;SECRET", "DSN=x;********", "DSN=x;"},
      {"DSN=x;DBQ='open;SECRET", "DSN=x;********", "DSN=x;"},
      {"DSN=x;DBQ={a}SECRET;UID=u", "DSN=x;********;UID=u", "DSN=x;UID=u"},
      {"DSN=x;DBQ=\"a\"SECRET;UID=u", "DSN=x;********;UID=u", "DSN=x;UID=u"},
      {"DSN=x;=SECRET", "DSN=x;********", "DSN=x;"},
      {"DSN=x;;DBQ={a} ;", "DSN=x;;DBQ={a} ;", "DSN=x;;DBQ={a} ;"},
      {"/data/a;b.mdb", "/data/a;b.mdb", "/data/a;b.mdb"},
      // An ODBC data source's name leads its text without "=": shown as it is stored.
      {"Parcels;SECRET;PWD=p", "Parcels;********;PWD=********", "Parcels;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(gdb::ConnectionTextWithPasswordMasked(c.text), c.shown);
    EXPECT_EQ(gdb::ConnectionTextWithoutPassword(c.text), c.stored);
    for (const auto& [key, value] : gdb::ConnectionEntries(c.text))
      EXPECT_EQ(value.find("SECRET"), std::string::npos) << key;
    EXPECT_EQ(gdb::OdbcTextOfDataLink("Provider=MSDASQL;" + c.text).find("SECRET"),
              std::string::npos);
  }
  EXPECT_EQ(gdb::ValueOfKey("DBQ={a}b;Mode=Read", "DBQ"), "");
  EXPECT_EQ(gdb::WithPasswordValuesMasked("bad PWD SECRET", "DSN=x;PWD={SECRET"),
            "bad PWD ********");
}

// The data source's error is shown in message boxes; for the path kinds the file named is the
// whole text, but for a geodatabase's not written as a path: a text with a password is a server's
// connection, refused.
TEST(ConnectionText, a_data_source_that_cannot_be_reached_names_no_password) {
  const struct {
    gdb::DataSourceKind kind;
    std::string text;
    const char* says;
  } cases[] = {
      {gdb::DataSourceKind::DataLink, "Data Source=/nowhere/x.mdb;Password=\"Top;Secret42\"",
       "Password=********"},
      {gdb::DataSourceKind::AccessFile, "/nowhere/x.mdb;Password=\"Top;Secret42\"",
       "Password=********"},
      {gdb::DataSourceKind::Geodatabase, "nowhere/x.gpkg;Password=\"Top;Secret42\"",
       "holds a password (Password)"},
      // Written as a path, it is a file's name, shown masked.
      {gdb::DataSourceKind::Geodatabase, "/nowhere/x.gpkg;Password=\"Top;Secret42\"",
       "no file '/nowhere/x.gpkg;Password=********'"},
  };
  for (const auto& c : cases) {
    try {
      gdb::DataSource::Open(c.kind, c.text);
      ADD_FAILURE() << "opened " << c.text;
    } catch (const com::ComError& failure) {
      const std::string message = failure.what();
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      EXPECT_EQ(message.find("Secret42"), std::string::npos) << message;
      EXPECT_EQ(message.find("Top"), std::string::npos) << message;
    }
  }
}

}  // namespace data_access_objects_test
