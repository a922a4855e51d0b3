// One schematic dataset reached by two designers, each through a connection of its own, on a
// geodatabase file and on a server's schema: the edit lock is taken in the database, and a save
// never overwrites what the other saved meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/PropertySet.h"
#include "gdb/Database.h"
#include "gdb/ServerConnection.h"
#include "gdb/Workspaces.h"
#include "gdb/testing/EngineWorkspace.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"
#include "schematic/Errors.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"

namespace shared_dataset_test {

using com::ComPtr;
using gdb::testing::Engine;

// The failure of a call, as a caller that throws on it sees it.
com::ComError FailureOf(HRESULT hr) {
  try {
    com::ThrowIfFailed(hr);
  } catch (const com::ComError& e) {
    return e;
  }
  return com::ComError(S_OK, "the call succeeded", "");
}

class SharedDataset : public gdb::testing::EngineWorkspaceTest {
 protected:
  void SetUp() override {
    EngineWorkspaceTest::SetUp();
    if (!workspace_) return;  // no server here: skipped
    schematic::CreateDataset(workspace_.Get(), "Plant");
    other_ = SecondWorkspace();
  }

  // The same geodatabase through a second connection, as another machine reaches it: a server's
  // through its socket folder rather than TCP, a file's through a hard link (a process keeps
  // one connection per path).
  ComPtr<IDataWorkspace> SecondWorkspace() {
    if (GetParam() == Engine::File) {
      const std::string link = dir_.Path() + "/other.gpkg";
      std::filesystem::create_hard_link(location_, link);
      return gdb::OpenWorkspace(link);
    }
    gdb::ServerConnection socket = schema_->Connection();
    socket.host = gdb::testing::SharedClusterForTest()->Folder();
    return gdb::OpenWorkspace(gdb::ServerConnectionText(socket));
  }

  static ComPtr<IVxDatasetLock> LockOf(const ComPtr<IDataWorkspace>& workspace) {
    return schematic::OpenDataset(workspace.Get(), "Plant").As<IVxDatasetLock>();
  }
  static std::string HolderOf(const ComPtr<IVxDatasetLock>& lock) {
    com::Bstr holder;
    EXPECT_EQ(S_OK, lock->Holder(&holder));
    return holder.str();
  }
  static ComPtr<IVxProject> ProjectOf(const ComPtr<IDataWorkspace>& workspace) {
    ComPtr<IVxDatasetConverter> converter;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
    ComPtr<IVxProject> project;
    EXPECT_EQ(S_OK,
              converter->ConvertToProject(schematic::OpenDataset(workspace.Get(), "Plant").Get(),
                                          project.ReleaseAndGetAddressOf()));
    return project;
  }
  static HRESULT AddDiagramTypeAndSave(const ComPtr<IVxProject>& project, const char* name) {
    auto edit = project.As<IVxProjectEdit>();
    EXPECT_EQ(S_OK, edit->CreateDiagramType(name, nullptr, nullptr));
    return edit->Save("", "");
  }
  static bool HasDiagramType(const ComPtr<IVxProject>& project, const char* name) {
    ComPtr<IVxDiagramType> type;
    return project->GetDiagramType(name, type.ReleaseAndGetAddressOf()) == S_OK && type;
  }

  // A designer's save: the project's content with a stored data source renamed and the
  // algorithm settings and first rule of the diagram type "North" given `mark`.
  static HRESULT DesignerSave(const ComPtr<IVxProject>& project, const ComPtr<IDataWorkspace>& at,
                              const char* from, const char* to, const char* mark, bool keep) {
    auto state = project.As<IVxProjectState>();
    const HRESULT begun = state->BeginSave();
    if (FAILED(begun)) return begun;
    ComPtr<IVxStoredDataSource> stored;
    EXPECT_EQ(S_OK, schematic::OpenDataset(at.Get(), "Plant")
                        .As<IVxDatasetContent>()
                        ->GetStoredDataSource(from, stored.ReleaseAndGetAddressOf()));
    EXPECT_EQ(S_OK, stored->SetName(to));
    EXPECT_EQ(S_OK, project.As<IVxProjectEdit>()->Save("", ""));
    ComPtr<IUnknown> diagramClass = DiagramClassOf(project, "North");
    EXPECT_EQ(S_OK, diagramClass.As<IVxStoredAlgorithms>()->SetAlgorithms(Marked(mark).Get()));
    ComPtr<IVxStoredRule> rule;
    auto rules = diagramClass.As<IVxStoredRuleSource>();
    EXPECT_EQ(S_OK, rules->Reset());
    if (rules->Next(rule.ReleaseAndGetAddressOf()) != S_OK || !rule) {
      EXPECT_EQ(S_OK, diagramClass.As<IVxStoredRuleHost>()->CreateStoredRule(
                          rule.ReleaseAndGetAddressOf()));
    }
    EXPECT_EQ(S_OK, rule->SetSettings(Marked(mark).Get()));
    return state->EndSave(keep ? VARIANT_TRUE : VARIANT_FALSE);
  }
  static ComPtr<IPropertySet> Marked(const char* mark) {
    ComPtr<com::PropertySet> set;
    EXPECT_EQ(S_OK, com::MakeObject(&set));
    EXPECT_EQ(S_OK, set->SetValue("mark", com::Variant(mark)));
    return ComPtr<IPropertySet>(set.Get());
  }
  static std::string MarkOf(IPropertySet* set) {
    com::Variant mark;
    if (!set || FAILED(set->GetValue("mark", &mark))) return "";
    return com::ToText(mark);
  }
  static ComPtr<IUnknown> DiagramClassOf(const ComPtr<IVxProject>& project, const char* name) {
    ComPtr<IVxDiagramType> type;
    EXPECT_EQ(S_OK, project->GetDiagramType(name, type.ReleaseAndGetAddressOf()));
    com::Variant value;
    EXPECT_TRUE(SUCCEEDED(type.As<IVxUserDataValues>()->GetValue(
        schematic::UserDataKey("_DiagramClass").Get(), &value)));
    return value.punkVal;
  }
  // What the dataset stores, read through a connection: the stored data source names, and the
  // marks of North's algorithm settings and first rule.
  std::string Stored(const ComPtr<IDataWorkspace>& at) {
    std::string text;
    ComPtr<IVxEnumStoredItems> items;
    EXPECT_EQ(S_OK, schematic::OpenDataset(at.Get(), "Plant")
                        .As<IVxDatasetContent>()
                        ->StoredDataSources(items.ReleaseAndGetAddressOf()));
    ComPtr<IUnknown> item;
    while (items->Next(item.ReleaseAndGetAddressOf()) == S_OK) {
      com::Bstr name;
      EXPECT_EQ(S_OK, item.As<IVxStoredDataSource>()->Name(&name));
      text += name.str() + " ";
    }
    ComPtr<IVxProject> project = ProjectOf(at);
    ComPtr<IUnknown> diagramClass = DiagramClassOf(project, "North");
    ComPtr<IPropertySet> settings;
    diagramClass.As<IVxStoredAlgorithms>()->Algorithms(settings.ReleaseAndGetAddressOf());
    text += "algorithms:" + MarkOf(settings.Get());
    auto rules = diagramClass.As<IVxStoredRuleSource>();
    EXPECT_EQ(S_OK, rules->Reset());
    ComPtr<IVxStoredRule> rule;
    settings.Reset();
    if (rules->Next(rule.ReleaseAndGetAddressOf()) == S_OK && rule)
      rule->Settings(settings.ReleaseAndGetAddressOf());
    text += " rule:" + MarkOf(settings.Get());
    EXPECT_EQ(S_OK, project->Close());
    return text;
  }

  ComPtr<IDataWorkspace> other_;
};

TEST_P(SharedDataset, a_lock_taken_through_one_connection_refuses_the_other_naming_its_holder) {
  auto ours = LockOf(workspace_);
  auto theirs = LockOf(other_);
  // Both find it free, as two designers opening at once do; the first write takes it.
  EXPECT_EQ("", HolderOf(ours));
  EXPECT_EQ("", HolderOf(theirs));
  ASSERT_EQ(S_OK, ours->SetHolder("ann\tPC7"));
  const com::ComError refused = FailureOf(theirs->SetHolder("bob\tPC9"));
  EXPECT_EQ(schematic::kVxLockChanged, refused.Number());
  EXPECT_EQ(
      "The edit lock of the dataset 'Plant' changed after it was read: it is held by 'ann' on "
      "computer 'PC7' now.",
      refused.Description());
  EXPECT_EQ("ann\tPC7", HolderOf(theirs));

  // Told who holds it, the other may take it over; the first's release then leaves it so.
  ASSERT_EQ(S_OK, theirs->SetHolder("bob\tPC9"));
  EXPECT_EQ(schematic::kVxLockChanged, ours->SetHolder(""));
  EXPECT_EQ("bob\tPC9", HolderOf(LockOf(workspace_)));
  ASSERT_EQ(S_OK, theirs->SetHolder(""));
  EXPECT_EQ("", HolderOf(LockOf(workspace_)));
}

TEST_P(SharedDataset, a_save_after_another_saved_is_refused_and_overwrites_nothing) {
  ComPtr<IVxProject> first = ProjectOf(workspace_);
  ComPtr<IVxProject> second = ProjectOf(other_);
  ASSERT_TRUE(first && second);
  ASSERT_NE(first.Get(), second.Get());
  ASSERT_EQ(S_OK, AddDiagramTypeAndSave(first, "North"));
  const com::ComError refused = FailureOf(AddDiagramTypeAndSave(second, "South"));
  EXPECT_EQ(schematic::kVxSavedByAnother, refused.Number());
  EXPECT_NE(std::string::npos,
            refused.Description().find("'Plant' was saved by another after this project was "
                                       "opened. Nothing was saved"))
      << refused.Description();
  // A project's own saves follow each other.
  ASSERT_EQ(S_OK, AddDiagramTypeAndSave(first, "East"));
  ASSERT_EQ(S_OK, first->Close());
  ASSERT_EQ(S_OK, second->Close());

  ComPtr<IVxProject> reread = ProjectOf(other_);
  EXPECT_TRUE(HasDiagramType(reread, "North"));
  EXPECT_TRUE(HasDiagramType(reread, "East"));
  EXPECT_FALSE(HasDiagramType(reread, "South"));
  // Read again, the content saves.
  EXPECT_EQ(S_OK, AddDiagramTypeAndSave(reread, "South"));
  ASSERT_EQ(S_OK, reread->Close());
}

// A designer's save renames stored data sources and writes rules and algorithm settings besides
// the content; a save refused because another saved meanwhile writes none of it, and one taken
// back leaves all of it as it was.
TEST_P(SharedDataset,
       a_refused_designer_save_leaves_renames_rules_and_settings_as_the_other_saved) {
  ASSERT_EQ(S_OK, schematic::OpenDataset(workspace_.Get(), "Plant")
                      .As<IVxDatasetContent>()
                      ->CreateStoredDataSource("Pipes", nullptr));
  ComPtr<IVxProject> first = ProjectOf(workspace_);
  ASSERT_EQ(S_OK, AddDiagramTypeAndSave(first, "North"));
  ComPtr<IVxProject> second = ProjectOf(other_);
  ASSERT_TRUE(HasDiagramType(second, "North"));

  ASSERT_EQ(S_OK, DesignerSave(second, other_, "Pipes", "Mains", "theirs", true));
  const com::ComError refused =
      FailureOf(DesignerSave(first, workspace_, "Pipes", "Ours", "ours", true));
  EXPECT_EQ(schematic::kVxSavedByAnother, refused.Number());
  ASSERT_EQ(S_OK, first->Close());
  EXPECT_EQ("Mains algorithms:theirs rule:theirs", Stored(workspace_));

  // Taken back, a save keeps nothing; its project saves again afterwards.
  ASSERT_EQ(S_OK, DesignerSave(second, other_, "Mains", "Ours", "ours", false));
  EXPECT_EQ("Mains algorithms:theirs rule:theirs", Stored(workspace_));
  ASSERT_EQ(S_OK, DesignerSave(second, other_, "Mains", "Ours", "ours", true));
  EXPECT_EQ("Ours algorithms:ours rule:ours", Stored(workspace_));
  ASSERT_EQ(S_OK, second->Close());
}

// Stored data sources, rules and algorithm settings are written at once, outside a save. While
// another designer holds the edit lock, each such write is refused as a permission failure naming
// the holder, and writes nothing; the holder's own go through, and the other's once it is given
// back.
TEST_P(SharedDataset, writes_at_once_are_refused_while_another_holds_the_edit_lock) {
  auto content = [](const ComPtr<IDataWorkspace>& at) {
    return schematic::OpenDataset(at.Get(), "Plant").As<IVxDatasetContent>();
  };
  ASSERT_EQ(S_OK, content(workspace_)->CreateStoredDataSource("Pipes", nullptr));
  ComPtr<IVxProject> ours = ProjectOf(workspace_);
  ASSERT_EQ(S_OK, AddDiagramTypeAndSave(ours, "North"));
  ComPtr<IVxStoredRule> ourRule;
  ASSERT_EQ(S_OK, DiagramClassOf(ours, "North")
                      .As<IVxStoredRuleHost>()
                      ->CreateStoredRule(ourRule.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, ourRule->SetSettings(Marked("ours").Get()));
  ASSERT_EQ(S_OK, ours->Close());

  // The second designer's objects, read before the first takes the lock.
  ComPtr<IVxProject> theirs = ProjectOf(other_);
  ComPtr<IUnknown> theirClass = DiagramClassOf(theirs, "North");
  ComPtr<IVxStoredRule> theirRule;
  ASSERT_EQ(S_OK, theirClass.As<IVxStoredRuleSource>()->Reset());
  ASSERT_EQ(S_OK, theirClass.As<IVxStoredRuleSource>()->Next(theirRule.ReleaseAndGetAddressOf()));
  ComPtr<IVxStoredDataSource> theirPipes;
  ASSERT_EQ(S_OK,
            content(other_)->GetStoredDataSource("Pipes", theirPipes.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, theirs->Close());
  auto ourLock = LockOf(workspace_);
  EXPECT_EQ("", HolderOf(ourLock));
  ASSERT_EQ(S_OK, ourLock->SetHolder("ann\tPC7"));
  const std::string before = Stored(workspace_);

  const struct {
    const char* write;
    std::function<HRESULT()> call;
  } writes[] = {
      {"create a stored data source",
       [&] { return content(other_)->CreateStoredDataSource("Mains", nullptr); }},
      {"rename a stored data source", [&] { return theirPipes->SetName("Drains"); }},
      {"create a rule",
       [&] {
         ComPtr<IVxStoredRule> rule;
         return theirClass.As<IVxStoredRuleHost>()->CreateStoredRule(rule.ReleaseAndGetAddressOf());
       }},
      {"set the algorithms",
       [&] { return theirClass.As<IVxStoredAlgorithms>()->SetAlgorithms(Marked("theirs").Get()); }},
      {"set a rule's settings", [&] { return theirRule->SetSettings(Marked("theirs").Get()); }},
      {"set a rule's class", [&] { return theirRule->SetRuleClass(nullptr); }},
      {"deactivate a rule", [&] { return theirRule->SetIsActive(VARIANT_FALSE); }},
      {"delete a rule", [&] { return theirRule->Delete(); }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.write);
    const com::ComError refused = FailureOf(w.call());
    EXPECT_EQ(E_ACCESSDENIED, refused.Number());
    EXPECT_NE(std::string::npos,
              refused.Description().find("The schematic dataset 'Plant' is held by 'ann' on "
                                         "computer 'PC7', who edits it: nothing was written."))
        << refused.Description();
  }
  EXPECT_EQ(before, Stored(workspace_));
  EXPECT_EQ("Pipes algorithms: rule:ours", before);

  // The holder writes at once through its connection, by any object of the dataset.
  ASSERT_EQ(S_OK, content(workspace_)->CreateStoredDataSource("Valves", nullptr));
  ASSERT_EQ(S_OK, ourRule->SetSettings(Marked("ours again").Get()));
  ASSERT_EQ(S_OK, ourLock->SetHolder(""));
  for (const auto& w : writes) EXPECT_EQ(S_OK, w.call()) << w.write;
  EXPECT_EQ("Drains Valves Mains algorithms:theirs rule:", Stored(other_));
}

// A login that may only read the schema still opens the dataset and its project; its writes are
// refused as a permission failure, which the designer answers by offering read-only use.
TEST(ServerDataset, a_login_that_may_only_read_is_refused_writes_as_a_permission_failure) {
  gdb::testing::ServerCluster* cluster = gdb::testing::SharedClusterForTest();
  if (!cluster) return;
  gdb::testing::ServerSchema schema(*cluster);
  const std::string text = gdb::ServerConnectionText(schema.Connection());
  schematic::CreateDataset(gdb::CreateWorkspace(text).Get(), "Plant");
  const std::string reader = gdb::Database::QuoteIdentifier("reader_" + schema.Connection().schema);
  const std::string inSchema = gdb::Database::QuoteIdentifier(schema.Connection().schema);
  auto owner = gdb::Database::Open(schema.Connection());
  owner->Execute("CREATE ROLE " + reader + " LOGIN; GRANT USAGE ON SCHEMA " + inSchema + " TO " +
                 reader + "; GRANT SELECT ON ALL TABLES IN SCHEMA " + inSchema + " TO " + reader);
  {
    // Through the socket folder, where the cluster lets a login in without a password.
    gdb::ServerConnection viewer = schema.Connection();
    viewer.host = cluster->Folder();
    viewer.user = "reader_" + schema.Connection().schema;
    auto dataset = schematic::OpenDataset(
        gdb::OpenWorkspace(gdb::ServerConnectionText(viewer)).Get(), "Plant");
    com::Bstr holder;
    EXPECT_EQ(S_OK, dataset.As<IVxDatasetLock>()->Holder(&holder));
    EXPECT_EQ(E_ACCESSDENIED, dataset.As<IVxDatasetLock>()->SetHolder("ann\tPC7"));
    ComPtr<IVxDatasetConverter> converter;
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxDatasetConverter, &converter));
    ComPtr<IVxProject> project;
    ASSERT_EQ(S_OK, converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()));
    EXPECT_EQ(E_ACCESSDENIED, project.As<IVxProjectEdit>()->Save("", ""));
    ASSERT_EQ(S_OK, project->Close());
  }
  owner->Execute("DROP OWNED BY " + reader + "; DROP ROLE " + reader);
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedDataset, ::testing::Values(Engine::File, Engine::Server),
                         gdb::testing::EngineName);

}  // namespace shared_dataset_test
