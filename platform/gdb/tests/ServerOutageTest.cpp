// The server gone in the middle of a save: the save fails naming the server, the database keeps
// what was committed before, also through a crash, and once the server is back the same
// connection saves again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "gdb/Database.h"
#include "gdb/Savepoint.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/ServerCluster.h"

namespace {

class ServerOutageTest : public gdb::testing::ServerTest {
 protected:
  // What a save keeps through a stop or a crash: a commit answered is durable, as on a
  // geodatabase server.
  void SetUp() override {
    ServerTest::SetUp();
    if (cluster_) durable_.emplace(*cluster_);
  }
  void TearDown() override {
    if (stopped_) cluster_->StartServer();
    durable_.reset();
  }

  void StopServer() {
    cluster_->StopServer();
    stopped_ = true;
  }
  void StartServer() {
    cluster_->StartServer();
    stopped_ = false;
  }

  // What a failure tells: the server by host and port, never the password.
  void ExpectNamesTheServer(const std::string& message) const {
    const gdb::ServerConnection& server = cluster_->Connection();
    EXPECT_NE(message.find(server.host + ":" + std::to_string(server.port)), std::string::npos)
        << message;
    EXPECT_EQ(message.find(cluster_->Password()), std::string::npos) << message;
  }

  // The ids in the table, as a new connection finds them committed.
  std::string Committed(const gdb::ServerConnection& connection) const {
    gdb::Statement s = gdb::Database::Open(connection)
                           ->Prepare("SELECT string_agg(id::text, ',' ORDER BY id) FROM notes");
    return s.Step() ? s.Text(0) : "";
  }

  // A new table `notes` of a schema, written in a workspace's edit sessions.
  struct Notes {
    explicit Notes(const gdb::testing::ServerSchema& schema)
        : workspace(gdb::CreateWorkspace(gdb::ServerConnectionText(schema.Connection()))),
          db(gdb::ConnectionOf(workspace.Get())),
          edit(workspace.As<IWorkspaceEdit>()) {
      db->Execute("CREATE TABLE notes (id integer)");
    }
    // An edit session begun, writing `id`.
    void Write(int id) {
      EXPECT_EQ(edit->StartEditing(VARIANT_FALSE), S_OK);
      db->Run("INSERT INTO notes VALUES (?)", {com::Variant(id)});
    }
    HRESULT Save(int id) {
      Write(id);
      return edit->StopEditing(VARIANT_TRUE);
    }

    com::ComPtr<IDataWorkspace> workspace;
    std::shared_ptr<gdb::Database> db;
    com::ComPtr<IWorkspaceEdit> edit;
  };

  bool stopped_ = false;
  std::optional<gdb::testing::DurableCommits> durable_;
};

TEST_F(ServerOutageTest,
       a_save_cut_off_fails_keeps_the_last_commit_and_the_next_save_connects_again) {
  gdb::testing::ServerSchema schema(*cluster_);
  // How the connection goes away while the transaction holds a written row.
  const struct Case {
    const char* name;
    std::function<void(gdb::Database&)> cut;
  } cases[] = {
      {"the server stopped before the commit", [this](gdb::Database&) { StopServer(); }},
      {"the session ended by an administrator before the commit",
       [&](gdb::Database& db) {
         gdb::Statement pid = db.Prepare("SELECT pg_backend_pid()");
         ASSERT_TRUE(pid.Step());
         gdb::Database::Open(schema.Connection())
             ->Run("SELECT pg_terminate_backend(CAST(? AS integer))", {pid.Value(0)});
       }},
      {"the connection lost in the middle of a statement",
       [this](gdb::Database& db) {
         try {
           db.Run("SELECT pg_terminate_backend(pg_backend_pid())");
           ADD_FAILURE() << "the statement that lost its connection succeeded";
         } catch (const com::ComError& e) {
           ExpectNamesTheServer(e.Description());
         }
         // Not made again inside the transaction, whose first row the server took back.
         try {
           db.Kept("INSERT INTO notes VALUES (?)").BindInt64(1, 3).Run();
           ADD_FAILURE() << "a write went on after the connection was lost";
         } catch (const com::ComError& e) {
           ExpectNamesTheServer(e.Description());
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<gdb::Database> db = gdb::Database::Open(schema.Connection());
    db->Execute("DROP TABLE IF EXISTS notes; CREATE TABLE notes (id integer)");
    auto write = [&](int64_t id) {
      db->Kept("INSERT INTO notes VALUES (?)").BindInt64(1, id).Run();
    };
    {
      gdb::Savepoint save(*db, "save");
      write(1);
      save.Release();
    }
    {
      gdb::Savepoint save(*db, "save");
      write(2);
      c.cut(*db);
      try {
        save.Release();
        ADD_FAILURE() << "the commit succeeded";
      } catch (const com::ComError& e) {
        ExpectNamesTheServer(e.Description());
      }
    }
    EXPECT_FALSE(db->InTransaction());
    if (stopped_) {
      // While the server is away, the next transaction says so rather than beginning.
      try {
        gdb::Savepoint save(*db, "save");
        ADD_FAILURE() << "a transaction began without a server";
      } catch (const com::ComError& e) {
        ExpectNamesTheServer(e.Description());
      }
      StartServer();
    }
    EXPECT_EQ(Committed(schema.Connection()), "1");
    {
      gdb::Savepoint save(*db, "save");
      write(4);
      save.Release();
    }
    EXPECT_EQ(Committed(schema.Connection()), "1,4");
    // The connection made again keeps the geodatabase's schema first.
    EXPECT_TRUE(db->TableExists("notes"));
  }
}

// A save the workspace answered outlives a crash of the server just after it.
TEST_F(ServerOutageTest, a_save_answered_outlives_a_crash_of_the_server) {
  gdb::testing::ServerSchema schema(*cluster_);
  Notes notes(schema);
  ASSERT_EQ(notes.Save(1), S_OK);
  cluster_->CrashServer();
  stopped_ = true;
  StartServer();
  EXPECT_EQ(Committed(schema.Connection()), "1");
}

TEST_F(ServerOutageTest, the_same_workspace_saves_again_once_the_server_is_back) {
  gdb::testing::ServerSchema schema(*cluster_);
  Notes notes(schema);
  ASSERT_EQ(notes.Save(1), S_OK);

  notes.Write(2);
  StopServer();
  EXPECT_TRUE(FAILED(notes.edit->StopEditing(VARIANT_TRUE)));
  com::ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr description;
  info->GetDescription(&description);
  ExpectNamesTheServer(description.str());
  VARIANT_BOOL editing = VARIANT_TRUE;
  notes.edit->IsBeingEdited(&editing);
  EXPECT_EQ(editing, VARIANT_FALSE);
  StartServer();

  EXPECT_EQ(notes.Save(3), S_OK);
  EXPECT_EQ(Committed(schema.Connection()), "1,3");
}

}  // namespace
