// Connection texts and files of server geodatabases.
#include "gdb/ServerConnection.h"

#include <gtest/gtest.h>

#include <fstream>

#include "com/ComError.h"
#include "gdb/Engines.h"
#include "gdb/ResultCodes.h"
#include "win/testing/ScopedTempDir.h"

namespace {

struct TextCase {
  const char* text;
  gdb::ServerConnection expected;
};

TEST(ServerConnectionTest, ReadsTexts) {
  const TextCase cases[] = {
      {"HOST=db.office;PORT=5433;DATABASE=survey;USER=crew;SCHEMA=field",
       {"db.office", 5433, "survey", "crew", "field"}},
      {"host = db.office ; database=survey", {"db.office", 5432, "survey", "", ""}},
      {"Host=/run/postgresql;Database=\"a;b \"\"c\"\"\";User='o''hara'",
       {"/run/postgresql", 5432, "a;b \"c\"", "o'hara", ""}},
      // A value holding ";" in braces; blank pieces are none.
      {"HOST=db;;DATABASE=gis;SCHEMA={semi;colon};\n", {"db", 5432, "gis", "", "semi;colon"}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(gdb::EngineOf(c.text).namesFile);
    const gdb::ServerConnection read = gdb::ReadServerConnection(c.text);
    EXPECT_EQ(read, c.expected);
    EXPECT_EQ(gdb::ReadServerConnection(gdb::ServerConnectionText(read)), read);
  }
}

struct RefusalCase {
  const char* text;
  const char* named;  // what the message names
};

TEST(ServerConnectionTest, RefusesTextsNamingTheKeyNeverTheValue) {
  const RefusalCase cases[] = {
      {"PORT=5432;DATABASE=survey", "no HOST"},
      {"HOST=db", "no DATABASE"},
      {"HOST=db;DATABASE=survey;PORT=0", "PORT"},
      {"HOST=db;DATABASE=survey;PORT=65536", "PORT"},
      {"HOST=db;DATABASE=survey;PORT=54x", "PORT"},
      {"HOST=db;host=other;DATABASE=survey", "HOST twice"},
      // An unknown key is named by its place too: it may be a password holding "=".
      {"HOST=db;DATABASE=survey;SSLROOT=/etc", "piece 3, after DATABASE, is no entry of a"},
      {"HOST=db;DATABASE=survey;Password=s3cret", "password (Password)"},
      {"PWD=s3cret;HOST=db;HOST=x", "password (PWD)"},
      {"HOST=db;DATABASE=\"sur\nvey\"", "line break"},
      // A piece without "=" is named by its place, as it may be a password typed bare.
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA=semi;colon",
       "piece 5, after SCHEMA, is no KEY=value entry; a value that holds \";\" goes in braces"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA=sc'h\"q;x", "piece 5, after SCHEMA,"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;s3cret;SCHEMA=x", "piece 4, after USER,"},
      {"s3cret;HOST=db;DATABASE=gis", "piece 1 is no"},
      {"HOST=db;DATABASE=gis;=s3cret", "piece 3, after DATABASE,"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      gdb::ReadServerConnection(c.text);
      ADD_FAILURE() << "read";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), E_INVALIDARG);
      EXPECT_NE(e.Description().find(c.named), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find("s3cret"), std::string::npos) << e.Description();
    }
  }
}

// A text with a server's key anywhere in it, whole or not, is a connection text: never a file's
// name, and refused by its place where it is not whole. Paths stay files'.
TEST(ServerConnectionTest, a_text_with_a_servers_key_anywhere_is_never_a_files_name) {
  const RefusalCase servers[] = {
      {"HOST='127.0.0.1;PWD=Tr0ub4dor;DATABASE=gis", "piece 1 is no whole entry"},
      {"HOST={db;PWD=Tr0ub4dor;DATABASE=gis", "piece 1 is no whole entry"},
      {"HOST=\"db\"x;PWD=Tr0ub4dor;DATABASE=gis", "password (PWD)"},
      {"DATABASE=C:\\data\\survey.gdb", "no HOST"},
      {"SERVER=gis01;DATABASE=gis", "piece 1 is no entry of a connection"},
      {"user=ann", "no HOST"},
      {"SCHEMA='x;Password=Tr0ub4dor", "piece 1 is no whole entry"},
      {"A={x;B=\"y;host=db\"}", "piece 1 is no entry of a connection"},
      // A whole value holding a password is refused too: shown as read, it would show it.
      {"HOST={db;PWD=Tr0ub4dor};DATABASE=gis", "HOST holds a password entry"},
  };
  for (const RefusalCase& c : servers) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(gdb::EngineOf(c.text).namesFile);
    try {
      gdb::GeodatabaseOf(c.text);
      ADD_FAILURE() << "named";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), E_INVALIDARG);
      EXPECT_NE(e.Description().find(c.named), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find("Tr0ub4dor"), std::string::npos) << e.Description();
    }
  }
  for (const char* path : {"/data/survey.gpkg", "/data/a=b.gpkg", "C:\\Users\\ann\\field.gpkg",
                           "/data/user/x=1;y.gpkg", "survey;host.gpkg"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(gdb::EngineOf(path).namesFile);
  }
}

// A connection file names a server by a HOST or a password; without either it is a catalog's
// database connection, its DATABASE naming a geodatabase file.
TEST(ServerConnectionTest, a_connection_file_without_host_or_password_names_a_file) {
  EXPECT_TRUE(gdb::GeodatabaseOfConnection("SERVER=gis01;INSTANCE=5151;DATABASE=/data/a.gpkg")
                  .engine.namesFile);
  EXPECT_FALSE(gdb::GeodatabaseOfConnection("HOST=db;DATABASE=gis").engine.namesFile);
  for (const char* text : {"SERVER=gis01;DATABASE=/data/a.gpkg;PWD=Tr0ub4dor",
                           "SERVER=gis01;DATABASE='/data/a.gpkg;HOST=db"}) {
    SCOPED_TRACE(text);
    try {
      gdb::GeodatabaseOfConnection(text);
      ADD_FAILURE() << "named";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Description().find("Tr0ub4dor"), std::string::npos) << e.Description();
    }
  }
}

// A piece that is no whole, known entry may hold a password: a stray "key=value" whose key is
// the password's head, a value whose quote or brace never closes (taking the rest of the text),
// or one with text after its closing quote or brace. Each is refused by its place, naming none
// of its text, and is never read in part as a value.
TEST(ServerConnectionTest, RefusesAPieceThatIsNoWholeKnownEntryByItsPlaceAlone) {
  const RefusalCase cases[] = {
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;Tr0ub4dor=Tail;SCHEMA=x",
       "piece 4, after USER, is no entry of a connection"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;Tr0ub4dor=a;Tr0ub4dor=b", "piece 4, after USER,"},
      {"Tr0ub4dor=\"a\nb\";HOST=db;DATABASE=gis", "piece 1 is no entry"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA={open;Tr0ub4dor",
       "piece 4, after USER, is no whole entry"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA=\"open;Tr0ub4dor", "piece 4, after USER,"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA='open;Tr0ub4dor", "piece 4, after USER,"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA={semi}Tr0ub4dor", "piece 4, after USER,"},
      {"HOST=127.0.0.1;DATABASE=gis;USER=ann;SCHEMA=\"ab\"Tr0ub4dor;PORT=1",
       "piece 4, after USER,"},
      {"HOST={Tr0ub4dor;DATABASE=gis", "piece 1 is no whole entry"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      const gdb::ServerConnection read = gdb::ReadServerConnection(c.text);
      ADD_FAILURE() << "read, schema " << read.schema;
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), E_INVALIDARG);
      EXPECT_NE(e.Description().find(c.named), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find("Tr0ub4dor"), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find("TR0UB4DOR"), std::string::npos) << e.Description();
    }
  }
  // Blanks after a closing quote or brace are no text.
  EXPECT_EQ(gdb::ReadServerConnection("HOST=db;DATABASE={gis} \t;SCHEMA=\"a;b\" ").schema, "a;b");
}

// A schema the server would cut to 63 bytes would be another's, or none it could find again.
TEST(ServerConnectionTest, RefusesASchemaNameTheServerWouldCut) {
  const std::string longest(63, 's');
  EXPECT_EQ(gdb::ReadServerConnection("HOST=db;DATABASE=gis;SCHEMA=" + longest).schema, longest);
  std::string accented;  // 32 letters, 64 bytes
  for (int i = 0; i < 32; ++i) accented += "\xC3\xA9";
  for (const std::string& name : {std::string(64, 's'), accented}) {
    try {
      gdb::ReadServerConnection("HOST=db;DATABASE=gis;SCHEMA=" + name);
      ADD_FAILURE() << "read";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), gdb::kInvalidName);
      EXPECT_EQ(e.Description(), "The schema name '" + name +
                                     "' is 64 bytes long, and the server keeps at most 63 bytes "
                                     "of a name");
    }
  }
}

TEST(ServerConnectionTest, FilesHoldTheTextWithoutAPassword) {
  win::testing::ScopedTempDir dir;
  const gdb::ServerConnection connection{"db.office", 6543, "survey; \"main\"", "crew", "field"};
  const std::string written = dir.File("written.sde");
  gdb::WriteServerConnectionFile(written, connection);
  EXPECT_EQ(gdb::ReadServerConnectionFile(written), connection);

  // Comment lines and section headers are skipped, as in any connection file.
  const std::string byHand = dir.File("by-hand.sde");
  std::ofstream(byHand) << "[Connection]\n; the office server\nHOST=db.office\nDATABASE=survey\n";
  EXPECT_EQ(gdb::ReadServerConnectionFile(byHand),
            (gdb::ServerConnection{"db.office", 5432, "survey", "", ""}));

  const std::string withPassword = dir.File("with-password.sde");
  std::ofstream(withPassword) << "HOST=db.office\nDATABASE=survey\nPASSWORD=s3cret\n";
  const std::string withBareLine = dir.File("with-bare-line.sde");
  std::ofstream(withBareLine) << "HOST=db.office\nDATABASE=survey\ns3cret\n";
  for (const std::string& path : {withPassword, withBareLine, dir.File("missing.sde")}) {
    try {
      gdb::ReadServerConnectionFile(path);
      ADD_FAILURE() << path << " read";
    } catch (const com::ComError& e) {
      EXPECT_NE(e.Description().find(path), std::string::npos) << e.Description();
      EXPECT_EQ(e.Description().find("s3cret"), std::string::npos) << e.Description();
    }
  }
}

}  // namespace
