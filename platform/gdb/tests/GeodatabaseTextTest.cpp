// What a geodatabase's text is, by its form: a file, a server's text, or a refusal naming no
// password, with a hint where a file's name was likely meant.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "com/ComError.h"
#include "gdb/Catalog.h"
#include "gdb/DataSource.h"
#include "gdb/Engines.h"
#include "gdb/ServerConnection.h"
#include "win/testing/ScopedTempDir.h"
#include "win/testing/ScopedWorkingDirectory.h"

namespace {

constexpr const char* kSecret = "Tr0ub4dor";
constexpr const char* kFileHint = "is named as a path, as ./name";

TEST(GeodatabaseTextTest, texts_written_as_paths_or_without_equals_are_files) {
  for (const char* path :
       {"/d/Field;USER=me.gpkg", "/d/my password=x.gpkg", "./user=bob.gpkg", "../PWD=a.gpkg",
        "~/HOST=db.gpkg", "survey.gpkg", "postgresql:/one-slash.gpkg"}) {
    SCOPED_TRACE(path);
    const gdb::NamedGeodatabase named = gdb::GeodatabaseOf(path);
    EXPECT_TRUE(named.engine.namesFile);
    EXPECT_EQ(named.text, path);
  }
}

TEST(GeodatabaseTextTest, an_existing_file_is_that_file_whatever_its_name_holds) {
  win::testing::ScopedTempDir dir;
  const win::testing::ScopedWorkingDirectory inDir(dir.Path());
  EXPECT_FALSE(gdb::EngineOf("user=bob.gpkg").namesFile);
  std::ofstream("user=bob.gpkg") << "";
  EXPECT_TRUE(gdb::GeodatabaseOf("user=bob.gpkg").engine.namesFile);
  // The system would read a name only up to a NUL in it.
  EXPECT_FALSE(gdb::EngineOf(std::string("user=bob.gpkg\0;PWD=x", 20)).namesFile);
}

TEST(GeodatabaseTextTest, a_server_text_is_read_with_keys_in_quotes_of_either_kind_or_as_a_uri) {
  const struct {
    const char* text;
    gdb::ServerConnection read;
  } cases[] = {
      {"'HOST'=db;\"DATABASE\"=gis", {"db", 5432, "gis", "", ""}},
      {"postgresql://ann@db.office:5433/survey", {"db.office", 5433, "survey", "ann", ""}},
      {"postgres://db/gis?port=6000", {"db", 6000, "gis", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(gdb::EngineOf(c.text).namesFile);
    EXPECT_EQ(gdb::ReadServerConnection(c.text), c.read);
  }
}

// Each refusal names the fault, never the password; the masked text holds none either.
TEST(GeodatabaseTextTest, a_server_or_connection_text_not_whole_and_known_is_refused) {
  const std::string secret = kSecret;
  const struct {
    std::string text;
    const char* refusal;
    bool fileHint;  // whether the refusal says how to name a file
  } cases[] = {
      {"'PASSWD=" + secret + "'", "holds a password (PASSWD)", false},
      {"UID=ann;PASS=" + secret, "holds a password (PASS)", false},
      {"'HOST'=db;'PWD'=" + secret, "holds a password (PWD)", false},
      {"'HOST=db;PWD'=" + secret, "holds a password (PWD)", false},
      {"HOST=db;DATABASE=gis;Pass Word=" + secret, "holds a password (Pass Word)", false},
      {"postgresql://ann:" + secret + "@host/gis", "URI holds a password", false},
      {"postgres://host/gis?pass%77ord=" + secret, "URI holds a password", false},
      {"postgresql://host/gis?sslmode=require", "URI names sslmode, which a connection does not",
       false},
      {"postgresql://host/gis?x=1", "URI is not one the server's client library reads", false},
      {"postgresql://host%zz/gis", "URI is not one", false},
      {"postgresql:///gis", "names no HOST", false},
      {"HOST=db", "names no DATABASE", false},
      {"user=bob.gpkg", "names no HOST", true},
      {"Field;USER=me.gpkg", "piece 1 is no KEY=value entry", true},
      {"d/my notes=x", "piece 1 is no entry of a connection", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(gdb::EngineOf(c.text).namesFile);
    EXPECT_EQ(gdb::ConnectionTextWithPasswordMasked(c.text).find(secret), std::string::npos)
        << gdb::ConnectionTextWithPasswordMasked(c.text);
    try {
      gdb::GeodatabaseOf(c.text);
      ADD_FAILURE() << "named";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), E_INVALIDARG);
      EXPECT_NE(e.Description().find(c.refusal), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find(kFileHint) != std::string::npos, c.fileHint)
          << e.Description();
      EXPECT_EQ(e.Description().find(secret), std::string::npos) << e.Description();
    }
  }
}

TEST(GeodatabaseTextTest, a_catalog_path_without_a_name_is_refused_masked) {
  for (const std::string& text : {"UID=ann;PASS=" + std::string(kSecret),
                                  "postgresql://ann:" + std::string(kSecret) + "@db/gis"}) {
    SCOPED_TRACE(text);
    try {
      gdb::CreateCatalogDataset(text, "Schematic Dataset");
      ADD_FAILURE() << "made";
    } catch (const com::ComError& e) {
      EXPECT_NE(e.Description().find("needs '<geodatabase>\\<name>'"), std::string::npos);
      EXPECT_EQ(e.Description().find(kSecret), std::string::npos) << e.Description();
    }
  }
}

TEST(GeodatabaseTextTest, a_uri_loses_its_passwords_where_the_library_reads_them) {
  const struct {
    const char* uri;
    const char* masked;
    const char* dropped;
  } cases[] = {
      {"postgresql://ann:s3@host/gis", "postgresql://ann:********@host/gis",
       "postgresql://ann@host/gis"},
      {"postgres://host/gis?sslmode=on&port=1&password=s3",
       "postgres://host/gis?sslmode=on&port=1&password=********",
       "postgres://host/gis?sslmode=on&port=1"},
      // Entries after a URI lose theirs as well.
      {"postgres://host/gis;PWD=s3", "postgres://host/gis;PWD=********", "postgres://host/gis;"},
      {"postgres://ann@host/gis?%70assword=s3", "postgres://ann@host/gis?%70assword=********",
       "postgres://ann@host/gis"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(gdb::ConnectionTextWithPasswordMasked(c.uri), c.masked);
    EXPECT_EQ(gdb::ConnectionTextWithoutPassword(c.uri), c.dropped);
  }
}

}  // namespace
