// DatasetTest: a geodatabase holding the schematic dataset "Feeders", the program-wide objects
// as start-up makes them (string service, dataset manager, the application object's fake, the
// main window's fake), user "alice" on "PC-7", and helpers to read what the dataset stores. The
// main window's tests put the real application object in its place (NewApplicationObject).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/Collection.h"
#include "com/FailureInjection.h"
#include "com/PropertySet.h"
#include "foundation/RegObject.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "gdb/Catalog.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/RowInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "schematic/Datasets.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"
#include "testing/FakeMainWindow.h"
#include "testing/FakeVxo.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/Environment.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {

// A stored rule as the dataset keeps it.
struct StoredRule {
  // The class id as braced text. PrepareDiagramType turns it into an identifier object with
  // ClassId before storing it.
  std::string clsid;
  std::string setting;  // the value of "Id" in its settings
  bool active = true;
};

// The two ids differ only in the last digit of their first group, 63 against 64, and the id below
// shares its whole first group with the first one. A test that compares stored rules must
// therefore compare the full text.
inline constexpr const char* kNodeReduction = "{5D2B8E63-0C47-4F3A-B9D2-7A1E6C3F8B90}";
inline constexpr const char* kSpatialQuery = "{5D2B8E64-0C47-4F3A-B9D2-7A1E6C3F8B90}";
// A rule class nobody registered.
inline constexpr const char* kGoneRule = "{5D2B8E63-0000-4F3A-B9D2-7A1E6C3F8B90}";

// A test first prepares the file through dataset_, then calls StartProgram or OpenForEditing, and
// reads the outcome back with the helpers. Some helpers read the file through newly opened
// objects, others ask the running manager or project, so a test can tell what was saved from what
// is only in memory.
class DatasetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These objects are shared by the whole process, so whatever an earlier test left in them goes
    // before anything is registered or created.
    ui::App().Reset();
    Start::Reset();
    // The import opens its editors over the project editor, made on demand as in the program.
    frmVXTree::RegisterAsProjectEditor();
    PlexisUtil::ResetBuilderLists();
    schematic::RegisterComponents();
    // Fixed names keep the results independent of the account and machine that run the tests.
    win::SetEnvironmentOverride("USERNAME", "alice");
    win::SetEnvironmentOverride("COMPUTERNAME", "PC-7");
    // The path is kept because the reading helpers open the same file again later.
    file_ = dir_.File("Network.gdb");
    workspace_ = gdb::CreateWorkspace(file_);
    dataset_ = schematic::CreateDataset(workspace_.Get(), "Feeders");
  }
  void TearDown() override {
    // Injected failures go first, or one still pending could hit the project's closing just below.
    com::testing::ClearFailures();
    // The project is closed while the program-wide objects still exist. A test that never called
    // StartProgram has no manager, hence the check.
    if (Start::Program().g_oSchematicObjectMgr)
      Start::Program().g_oSchematicObjectMgr->CloseCurrentProject();
    PlexisUtil::ResetBuilderLists();
    Start::Reset();
    // The window goes only after Start::Reset(), because g_frmMain is a plain pointer to it and
    // does not keep it alive.
    main_.reset();
    ui::Script().Clear();
    ui::App().Reset();
  }

  // The program-wide objects, as start-up makes them; call after the dataset is prepared.
  void StartProgram() {
    com::ComPtr<Resource> resource;
    ASSERT_EQ(com::MakeObject(&resource), S_OK);
    Start::Program().g_oResource = resource;
    ui::App().SetTitle(Start::kApplicationTitle);
    auto manager = std::make_shared<SchematicObjectMgr>();
    // A plain pointer for the tests' convenience. The shared pointer stored in Start::Program() is
    // what keeps the manager alive once this function returns.
    manager_ = manager.get();
    Start::Program().g_oSchematicObjectMgr = manager;
    // Called when the string service and the manager are already in place, so an override may use
    // them.
    Start::Program().g_oVXO = NewApplicationObject();
    main_ = std::make_unique<FakeMainWindow>();
    Start::Program().g_frmMain = main_.get();
  }

  // The application object, which makes a new project the program's.
  virtual std::shared_ptr<IVxObjApp> NewApplicationObject() { return FakeVxo::WithNewProject(); }

  // The program started over the prepared dataset, with the settings' registry, and the dataset
  // opened with the edit lock held.
  void OpenForEditing() {
    StartProgram();
    // The settings object gets its root and key before the dataset is opened, so that anything
    // read during the opening finds the designer's own settings.
    Start::Program().g_oRegistry = std::make_shared<RegObject>();
    Start::Program().g_oRegistry->SetClassKey(win::HKEY_CURRENT_USER);
    Start::Program().g_oRegistry->SetSubKey(Start::kSettingsKey);
    ASSERT_TRUE(manager_->OpenDataset(Path()));
    // The flag is set directly and only after a successful opening, since ASSERT_TRUE leaves the
    // function otherwise.
    Start::Program().g_bEditLockHeld = true;
  }

  // The catalog path joins the file and the dataset's name. After AddTableNamedLikeTheDataset the
  // same path also names the table.
  std::string Path() const { return gdb::JoinCatalogPath(file_, "Feeders"); }

  // Writes through dataset_, the object SetUp created, and not through the dataset the manager
  // opens.
  void AddStoredDataSource(const std::string& name) {
    com::ComPtr<IVxStoredDataSource> made;
    ASSERT_EQ(dataset_.As<IVxDatasetContent>()->CreateStoredDataSource(
                  name, made.ReleaseAndGetAddressOf()),
              S_OK);
  }
  std::vector<std::string> StoredDataSourceNames() {
    // Read back from the file through a dataset object of its own.
    auto dataset = schematic::OpenDataset(gdb::OpenWorkspace(file_).Get(), "Feeders");
    com::ComPtr<IVxEnumStoredItems> items;
    // The readers return a value, so they use EXPECT: a fatal ASSERT is a bare return and compiles
    // only in void functions.
    EXPECT_EQ(dataset.As<IVxDatasetContent>()->StoredDataSources(items.ReleaseAndGetAddressOf()),
              S_OK);
    std::vector<std::string> names;
    com::ComPtr<IUnknown> item;
    // Each turn releases the previous item before taking the next. Any result other than S_OK ends
    // the loop.
    while (items->Next(item.ReleaseAndGetAddressOf()) == S_OK) {
      com::Bstr name;
      item.As<IVxStoredDataSource>()->Name(&name);
      names.push_back(name.str());
    }
    return names;
  }
  // Reads the lock's holder through a newly opened dataset, so the answer is what was stored and
  // not what dataset_ remembers. The text is empty once the lock has been given back.
  std::string Holder() {
    auto dataset = schematic::OpenDataset(gdb::OpenWorkspace(file_).Get(), "Feeders");
    com::Bstr holder;
    EXPECT_EQ(dataset.As<IVxDatasetLock>()->Holder(&holder), S_OK);
    return holder.str();
  }
  // Lets a test put another holder on the dataset before the program opens it.
  void SetHolder(const std::string& holder) {
    ASSERT_EQ(dataset_.As<IVxDatasetLock>()->SetHolder(holder), S_OK);
  }

  // A table of the dataset's name, so the path names two catalog objects.
  void AddTableNamedLikeTheDataset() {
    // One named field is all the table gets. What matters is its name, which CreateTable must
    // accept although the dataset already uses it.
    com::ComPtr<IFieldsEdit> fields;
    ASSERT_EQ(com::CreateObject(gdb::kClsidFields, &fields), S_OK);
    com::ComPtr<IFieldEdit> label;
    ASSERT_EQ(com::CreateObject(gdb::kClsidField, &label), S_OK);
    label->SetName("LABEL");
    fields->AddField(label.As<IField>().Get());
    com::ComPtr<ITable> table;
    ASSERT_EQ(workspace_.As<IFeatureWorkspace>()->CreateTable("Feeders", fields.As<IFields>().Get(),
                                                              nullptr, nullptr, "",
                                                              table.ReleaseAndGetAddressOf()),
              S_OK);
  }
  // The names the running manager lists, in its order. StoredDataSourceNames gives the file's side
  // of the same question. StartProgram must have run, as manager_ is null before it.
  std::vector<std::string> ListedDataSources() {
    std::vector<std::string> names;
    for (const auto& entry : manager_->DataSourceEntries()) names.push_back(entry->Name());
    return names;
  }
  LONG Count(const com::ComPtr<ICollection>& list) {
    // A missing list gives -1, which keeps it apart from an empty one, which gives 0.
    LONG count = -1;
    if (list) list->Count(&count);
    return count;
  }

  // Gives the dataset a saved project with the diagram type "Circuits", its stored rules and,
  // when given, its stored algorithm settings.
  void PrepareDiagramType(const std::vector<StoredRule>& rules,
                          com::ComPtr<IPropertySet> algorithms = nullptr) {
    // This works on a project of its own, so it belongs before StartProgram or OpenForEditing.
    com::ComPtr<IVxDatasetConverter> converter;
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxDatasetConverter, &converter), S_OK);
    com::ComPtr<IVxProject> project;
    ASSERT_EQ(converter->ConvertToProject(dataset_.Get(), project.ReleaseAndGetAddressOf()), S_OK);
    auto edit = project.As<IVxProjectEdit>();
    com::ComPtr<IVxDiagramType> type;
    ASSERT_EQ(edit->CreateDiagramType("Circuits", nullptr, type.ReleaseAndGetAddressOf()), S_OK);
    // The type is saved before its diagram class is asked for. The rules and algorithms below are
    // written to that class directly, and no second save follows.
    ASSERT_EQ(edit->Save("", ""), S_OK);
    auto diagramClass = DiagramClassOf(type.Get());
    ASSERT_TRUE(diagramClass);
    for (const StoredRule& rule : rules) {
      com::ComPtr<IVxStoredRule> stored;
      ASSERT_EQ(
          diagramClass.As<IVxStoredRuleHost>()->CreateStoredRule(stored.ReleaseAndGetAddressOf()),
          S_OK);
      stored->SetRuleClass(ClassId(rule.clsid).Get());
      // Each rule's settings hold the single value "Id", which StoredRules reads back to tell
      // rules of the same class apart.
      stored->SetSettings(Settings({{"Id", rule.setting}}).Get());
      stored->SetIsActive(rule.active ? VARIANT_TRUE : VARIANT_FALSE);
    }
    // Null means that nothing is stored at all, which is a different case from storing an empty
    // set.
    if (algorithms) {
      ASSERT_EQ(diagramClass.As<IVxStoredAlgorithms>()->SetAlgorithms(algorithms.Get()), S_OK);
    }
    // The project made here is closed so that it is not still open when the program opens the
    // dataset.
    ASSERT_EQ(project->Close(), S_OK);
  }

  // The diagram class is attached to the type as a named user value. The returned pointer takes
  // its own reference before the variant holding the object is destroyed.
  static com::ComPtr<IUnknown> DiagramClassOf(IUnknown* diagramType) {
    com::Variant value;
    com::ComPtr<IUnknown>(diagramType)
        .As<IVxUserDataValues>()
        ->GetValue(schematic::UserDataKey("_DiagramClass").Get(), &value);
    return value.punkVal;
  }
  // Asks the program's current project, so a dataset must be open. It shows the type in memory,
  // including changes not yet saved.
  com::ComPtr<IVxDiagramType> Circuits() {
    com::ComPtr<IVxDiagramType> type;
    EXPECT_EQ(
        Start::Program().g_oProject->GetDiagramType("Circuits", type.ReleaseAndGetAddressOf()),
        S_OK);
    return type;
  }
  // The stored rules of "Circuits" as "<class>:<Id>[:inactive]", read from the file.
  std::vector<std::string> StoredRules() {
    com::ComPtr<IVxDatasetConverter> converter;
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxDatasetConverter, &converter), S_OK);
    // A new dataset object and a project of its own keep the running project's unsaved changes out
    // of the answer.
    auto dataset = schematic::OpenDataset(gdb::OpenWorkspace(file_).Get(), "Feeders");
    com::ComPtr<IVxProject> project;
    EXPECT_EQ(converter->ConvertToProject(dataset.Get(), project.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IVxDiagramType> type;
    EXPECT_EQ(project->GetDiagramType("Circuits", type.ReleaseAndGetAddressOf()), S_OK);
    auto source = DiagramClassOf(type.Get()).As<IVxStoredRuleSource>();
    std::vector<std::string> rules;
    // The source is its own cursor, so it is put back to the start before the first Next.
    source->Reset();
    com::ComPtr<IVxStoredRule> rule;
    while (source->Next(rule.ReleaseAndGetAddressOf()) == S_OK) {
      com::ComPtr<IClassIdentifier> ruleClass;
      com::ComPtr<IPropertySet> settings;
      VARIANT_BOOL active = VARIANT_FALSE;
      rule->RuleClass(ruleClass.ReleaseAndGetAddressOf());
      rule->Settings(settings.ReleaseAndGetAddressOf());
      rule->IsActive(&active);
      com::Variant clsid, id;
      // A rule without a class is still listed, with an empty variant in the place of its class.
      if (ruleClass) ruleClass->Value(&clsid);
      settings->GetValue("Id", &id);
      // A rule of class C with the Id "R1" gives "C:R1" when active and "C:R1:inactive" when not.
      rules.push_back(com::ToText(clsid) + ":" + com::ToText(id) + (active ? "" : ":inactive"));
    }
    return rules;
  }

  // The text is handed over as it is, without looking the class up, so kGoneRule can be wrapped
  // like a registered class.
  static com::ComPtr<IClassIdentifier> ClassId(const std::string& text) {
    com::ComPtr<com::ClassIdentifier> clsid;
    EXPECT_EQ(com::MakeObject(&clsid), S_OK);
    clsid->SetValue(com::Variant(text));
    return clsid;
  }
  // Builds a property set from name and value pairs: {{"Id", "R1"}} gives a set with one value
  // named "Id".
  static com::ComPtr<IPropertySet> Settings(
      const std::vector<std::pair<std::string, com::Variant>>& values) {
    com::ComPtr<com::PropertySet> set;
    EXPECT_EQ(com::MakeObject(&set), S_OK);
    for (const auto& [name, value] : values) set->SetValue(com::Bstr(name), value);
    return set;
  }
  // This is a reference to the live record, so boxes shown after the call appear in it too.
  const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  // Members are destroyed in reverse order. The registry root, the services and the temporary
  // folder come first so that they outlast the workspace and dataset objects that use them.
  win::testing::ScopedRegistryRoot root_;
  win::testing::ScopedServices services_;
  win::testing::ScopedTempDir dir_;
  std::string file_;
  com::ComPtr<IDataWorkspace> workspace_;
  com::ComPtr<IVxDatasetIdentity> dataset_;
  // Null until StartProgram has run, and not owned here.
  SchematicObjectMgr* manager_ = nullptr;
  std::unique_ptr<FakeMainWindow> main_;
};

}  // namespace designer::testing
