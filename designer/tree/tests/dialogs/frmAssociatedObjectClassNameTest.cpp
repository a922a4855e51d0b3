/*
 * Tests the dialog that ties an element type to an object class of a data source, which it keeps
 * in the named values "_ObjectClassID" and "_ObjectClassDS". COM fakes supply its input: a Source
 * leads through its connection to a Workspace, which lists dataset names by type, and an
 * ElementClass lists the data sources its dataset stores. A test adds sources, fills their
 * workspaces and calls OpenWith, which queues the user's actions before showing the dialog
 * modally. Checks on the controls therefore run as queued actions, and the named values are read
 * after the dialog has closed.
 */
#include "dialogs/frmAssociatedObjectClassName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/PropertySet.h"
#include "gdb/DatasetInterfaces.h"
#include "schematic/Classes.h"
#include "tree/testing/DialogTest.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmAssociatedObjectClassNameTestFile {

using Texts = std::vector<std::string>;

// A dataset name with its object class id and, for a feature dataset, its feature classes.
struct Entry {
  std::string name;
  // -1 stands for a class without an id. The dialog leaves out a table with it but still lists a
  // feature class.
  int32_t id;
  // A vector may hold the type still being defined, so entries nest without pointers.
  std::vector<Entry> members;
};

// Enumerates a copy of the entries and makes a new name object for each step, so an enumeration
// does not depend on the list it was made from.
class Names : public com::ComObject<IEnumDatasetNames> {
 public:
  // One object answers for the name, the class id and the feature classes, so a caller can reach
  // all three by asking the same object for another interface.
  class DatasetName
      : public com::ComObject<IDatasetNameInfo, IObjectClassIdentity, IDatasetNameObject> {
   public:
    explicit DatasetName(Entry entry) : entry_(std::move(entry)) {}
    HRESULT Name(com::Bstr* name) override {
      *name = entry_.name;
      return S_OK;
    }
    // The answer is the same for all entries; what tells the kinds apart is the list in
    // Workspace::kinds that an entry comes from.
    HRESULT Type(int32_t* type) override {
      *type = 0;
      return S_OK;
    }
    // The dialog has to manage with names alone, and an attempt to open a dataset gets an error.
    HRESULT Open(IDataset**) override { return E_NOTIMPL; }
    HRESULT ObjectClassID(int32_t* id) override {
      *id = entry_.id;
      return S_OK;
    }
    // An entry without members gives an empty enumeration and success, so asking an ordinary class
    // for its members does no harm.
    HRESULT FeatureClassNames(IEnumDatasetNames** names) override {
      return Names::Make(entry_.members, names);
    }

   private:
    Entry entry_;
  };

  explicit Names(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  // Detach passes the new object's reference to the caller, who must release it.
  static HRESULT Make(const std::vector<Entry>& entries, IEnumDatasetNames** names) {
    com::ComPtr<Names> made;
    com::MakeObject(&made, entries);
    *names = made.Detach();
    return S_OK;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  // The result is cleared first, so at the end the caller gets null together with S_FALSE.
  HRESULT Next(IDatasetNameInfo** name) override {
    *name = nullptr;
    if (next_ >= entries_.size()) return S_FALSE;
    com::ComPtr<DatasetName> made;
    com::MakeObject(&made, entries_[next_++]);
    *name = made.Detach();
    return S_OK;
  }

 private:
  std::vector<Entry> entries_;
  size_t next_ = 0;
};

// A geodatabase on a server and database, holding the dataset names a test lays out by type.
class Workspace : public com::ComObject<IDataWorkspace> {
 public:
  Workspace(std::string server, std::string database)
      : server_(std::move(server)), database_(std::move(database)) {}
  // Server and database are the properties by which the dialog can tell that two sources reach the
  // same geodatabase. Each call builds a new set.
  HRESULT ConnectionProperties(IPropertySet** properties) override {
    com::ComPtr<com::PropertySet> made;
    com::MakeObject(&made);
    made->SetValue("SERVER", com::Variant(server_));
    made->SetValue("DATABASE", com::Variant(database_));
    *properties = made.Detach();
    return S_OK;
  }
  HRESULT Type(int32_t* type) override {
    *type = 2;
    return S_OK;
  }
  HRESULT PathName(com::Bstr*) override { return E_NOTIMPL; }
  // Indexing the map creates an empty list for a type the test did not fill, so such a type
  // enumerates nothing instead of failing.
  HRESULT DatasetNames(int32_t type, IEnumDatasetNames** names) override {
    return Names::Make(kinds[type], names);
  }
  HRESULT Datasets(int32_t, IEnumDataset**) override { return E_NOTIMPL; }

  // Read at each DatasetNames call, so a test may fill it after the source has joined the project,
  // as long as the dialog has not asked yet.
  std::map<int32_t, std::vector<Entry>> kinds;

 private:
  std::string server_;
  std::string database_;
};

// A data source of one of the kinds by its kind name, reaching its workspace directly.
class Source : public com::ComObject<IVxDataSource> {
 public:
  Source(std::string kind, std::string name, com::ComPtr<Workspace> workspace)
      : kind_(std::move(kind)), name_(std::move(name)), workspace_(std::move(workspace)) {}
  HRESULT KindName(com::Bstr* kind) override {
    *kind = kind_;
    return S_OK;
  }
  HRESULT Name(com::Bstr* name) override {
    *name = name_;
    return S_OK;
  }
  // Renaming works on the fake, unlike most of its setters, which answer E_NOTIMPL.
  HRESULT SetName(const com::Bstr& name) override {
    name_ = name.str();
    return S_OK;
  }
  HRESULT AutoOpen(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT SetAutoOpen(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT ParameterSupport(LONG*) override { return E_NOTIMPL; }
  // The caller receives a reference of its own, hence the AddRef. The workspace stays shared with
  // the test that fills it.
  HRESULT Connection(IUnknown** connection) override {
    *connection = static_cast<IDataWorkspace*>(workspace_.Get());
    (*connection)->AddRef();
    return S_OK;
  }
  HRESULT SetConnection(IUnknown*) override { return E_NOTIMPL; }
  HRESULT ConnectionString(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT SetConnectionString(const com::Bstr&) override { return E_NOTIMPL; }
  // The workspace is there from construction, so opening has nothing to do and succeeds.
  HRESULT Open() override { return S_OK; }
  HRESULT PrepareQuery(const com::Bstr&, IVxQueryCursor**) override { return E_NOTIMPL; }

 private:
  std::string kind_;
  std::string name_;
  com::ComPtr<Workspace> workspace_;
};

// The element class of a dataset that stores data sources by the names given.
class ElementClass : public com::ComObject<IVxElementClass, IVxDatasetContent> {
 public:
  // A stored source offers its name and nothing else, and renaming one is refused.
  class Stored : public com::ComObject<IVxStoredDataSource> {
   public:
    explicit Stored(std::string name) : name_(std::move(name)) {}
    HRESULT Name(com::Bstr* name) override {
      *name = name_;
      return S_OK;
    }
    HRESULT SetName(const com::Bstr&) override { return E_NOTIMPL; }

   private:
    std::string name_;
  };
  class Enumeration : public com::ComObject<IVxEnumStoredItems> {
   public:
    explicit Enumeration(std::vector<std::string> names) : names_(std::move(names)) {}
    HRESULT Reset() override {
      next_ = 0;
      return S_OK;
    }
    HRESULT Count(LONG* count) override {
      *count = static_cast<LONG>(names_.size());
      return S_OK;
    }
    // Follows the same pattern as Names: null and S_FALSE at the end, otherwise a new object whose
    // reference passes to the caller.
    HRESULT Next(IUnknown** item) override {
      *item = nullptr;
      if (next_ >= names_.size()) return S_FALSE;
      com::ComPtr<Stored> made;
      com::MakeObject(&made, names_[next_++]);
      *item = static_cast<IVxStoredDataSource*>(made.Detach());
      return S_OK;
    }

   private:
    std::vector<std::string> names_;
    size_t next_ = 0;
  };

  HRESULT Name(com::Bstr* name) override {
    *name = "Valves";
    return S_OK;
  }
  // The element class acts as its own dataset, so a caller that asks the result for
  // IVxDatasetContent comes back to the stored names here.
  HRESULT Dataset(IUnknown** dataset) override {
    *dataset = static_cast<IVxElementClass*>(this);
    // Accounts for the reference handed out, which the caller will release.
    AddRef();
    return S_OK;
  }
  // Takes a copy of the names as they are now, so later changes to stored do not affect a running
  // enumeration.
  HRESULT StoredDataSources(IVxEnumStoredItems** items) override {
    com::ComPtr<Enumeration> made;
    com::MakeObject(&made, stored);
    *items = made.Detach();
    return S_OK;
  }
  HRESULT GetStoredDataSource(const com::Bstr&, IVxStoredDataSource**) override {
    return E_NOTIMPL;
  }
  HRESULT CreateStoredDataSource(const com::Bstr&, IVxStoredDataSource**) override {
    return E_NOTIMPL;
  }

  // Names set by a test. They need not match the project's sources, and the dialog has to cope
  // with both kinds of mismatch.
  std::vector<std::string> stored;
};

class frmAssociatedObjectClassNameTest : public DialogTest<frmAssociatedObjectClassName> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(com::MakeObject(&elementClass_), S_OK);
    valves_ = ElementType("Valves");
  }
  // A data source of the kind of that class, added to the project.
  com::ComPtr<Workspace> AddSource(const CLSID& kind, const std::string& name,
                                   const std::string& server = "srv",
                                   const std::string& database = "gis") {
    // A real source of the class is created only to ask its kind name. The fake then carries that
    // name, so the dialog takes it for that kind without a real connection behind it.
    com::ComPtr<IVxDataSource> ofKind;
    EXPECT_EQ(com::CreateObject(kind, &ofKind), S_OK);
    com::Bstr kindName;
    EXPECT_EQ(ofKind->KindName(&kindName), S_OK);
    com::ComPtr<Workspace> workspace;
    EXPECT_EQ(com::MakeObject(&workspace, server, database), S_OK);
    com::ComPtr<Source> source;
    EXPECT_EQ(com::MakeObject(&source, kindName.str(), name, workspace), S_OK);
    EXPECT_EQ(edit_->AddDataSource(source.Get()), S_OK);
    // Returned so that the test can fill kinds; the source in the project holds the same
    // workspace.
    return workspace;
  }
  // Fetches the source from the program's project, so that a test can compare it by identity with
  // the object held in "_ObjectClassDS".
  com::ComPtr<IVxDataSource> Find(const std::string& name) {
    com::ComPtr<IVxDataSource> found;
    Start::Program().g_oProject->GetDataSource(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  frmAssociatedObjectClassName& OpenWith(const std::string& shownName,
                                         const std::vector<ui::FormAction>& actions) {
    frmAssociatedObjectClassName& dialog = Instance();
    // A modal Show returns only when the dialog has closed, so the actions must be queued
    // beforehand. They run in the order given.
    for (const ui::FormAction& action : actions) ui::Script().QueueAction(dialog.Name(), action);
    // The element class, element type and shown name are set before Show, so that they are there
    // when the dialog loads.
    dialog.SetElementClass(elementClass_);
    dialog.SetElementType(valves_);
    dialog.SetAssociateObjectClassIDName(shownName);
    dialog.Show(ui::vbModal);
    return dialog;
  }
  static ui::FormAction Check(std::function<void(frmAssociatedObjectClassName&)> check) {
    // The cast relies on the action being queued under this dialog's name.
    return [check](ui::Form& form) { check(static_cast<frmAssociatedObjectClassName&>(form)); };
  }
  static ui::FormAction Choose(const std::string& source, const std::string& objectClass) {
    return Check([source, objectClass](frmAssociatedObjectClassName& dialog) {
      dialog.m_comboDatasourceName.SetText(source);
      // Moving the focus away from the source is what makes the dialog list that source's classes.
      // Setting the class text earlier would meet the previous list.
      dialog.m_comboObjectClassName.SetFocus();
      // An empty class name leaves the class unchosen, which lets a test look at the filled list
      // or clear the tie.
      if (!objectClass.empty()) dialog.m_comboObjectClassName.SetText(objectClass);
    });
  }

  com::ComPtr<ElementClass> elementClass_;
  com::ComPtr<IVxElementType> valves_;
};

TEST_F(frmAssociatedObjectClassNameTest, lists_halden_sources_once_then_the_other_kinds) {
  AddSource(schematic::kClsidVxDataSourceKind6, "Files");
  AddSource(schematic::kClsidVxDataSourceKind7, "Hal", "srv", "gis");
  // Differs from "Hal" only in the letter case of server and database, so both reach one
  // geodatabase and only "Hal" is listed. "CURRENTDS" has another database and stays.
  AddSource(schematic::kClsidVxDataSourceKind7, "Hal2", "SRV", "GIS");
  AddSource(schematic::kClsidVxDataSourceKind7, "CURRENTDS", "srv", "x");
  AddSource(schematic::kClsidVxDataSourceKind5, "Personal");
  AddSource(schematic::kClsidVxDataSourceKind7, "Other", "far", "away");
  AddSource(schematic::kClsidVxDataSourceKind8, "Linked");
  com::ComPtr<IVxDataSource> access;
  ASSERT_EQ(edit_->CreateDataSource("Access", access.ReleaseAndGetAddressOf()), S_OK);
  // "Other" is in the project but not stored, and "Missing" is stored but not in the project, so
  // neither may be listed.
  elementClass_->stored = {"Hal", "Hal2", "CURRENTDS", "Missing"};
  OpenWith("", {Check([](frmAssociatedObjectClassName& dialog) {
             EXPECT_EQ(dialog.Caption(), "Associated Feature Class/Table");
             EXPECT_EQ(dialog.Font().size, 8.25);
             EXPECT_FALSE(dialog.m_btnOK.Default());
             EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboDatasourceName),
                       (Texts{"Hal", "CURRENTDS", "Files", "Personal", "Linked", ""}));
             // The element type has no tie yet, so no source is chosen and the class list stays
             // empty.
             EXPECT_EQ(dialog.m_comboDatasourceName.ListIndex(), -1);
             EXPECT_EQ(dialog.m_comboObjectClassName.ListCount(), 0);
           })});
}

TEST_F(frmAssociatedObjectClassNameTest, lists_registered_tables_and_every_feature_class) {
  auto workspace = AddSource(schematic::kClsidVxDataSourceKind6, "Files");
  // "Notes" is a table without an id and is dropped, while "Owners" is kept.
  workspace->kinds[10] = {{"Notes", -1, {}}, {"Owners", 4, {}}};
  workspace->kinds[5] = {{"Poles", 3, {}}, {"Loose", -1, {}}};
  // The feature dataset "Grid" is not listed itself; its member "Cables" takes its place among the
  // classes.
  workspace->kinds[4] = {{"Grid", 0, {{"Cables", 8, {}}}}};
  OpenWith("", {Choose("Files", ""), Check([](frmAssociatedObjectClassName& dialog) {
                  EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboObjectClassName),
                            (Texts{"Cables", "Loose", "Owners", "Poles"}));
                  // Items count from 0 in name order and carry the class id: item 3 is "Poles"
                  // with id 3, item 1 is "Loose" with -1.
                  EXPECT_EQ(dialog.m_comboObjectClassName.ItemData(3), 3);
                  EXPECT_EQ(dialog.m_comboObjectClassName.ItemData(1), -1);
                })});
}

TEST_F(frmAssociatedObjectClassNameTest, ok_writes_id_then_source_and_the_empty_source_clears) {
  auto workspace = AddSource(schematic::kClsidVxDataSourceKind6, "Files");
  workspace->kinds[5] = {{"Poles", 3, {}}};
  frmAssociatedObjectClassName& dialog =
      OpenWith("", {Choose("Files", "Poles"), ui::act::Click("m_btnOK")});
  // OK unloads the form but the object remains, so the reference can still be asked.
  EXPECT_FALSE(dialog.IsLoaded());
  const com::Variant id = NamedValue(valves_.Get(), "_ObjectClassID");
  // The type is checked as well as the number, since the id has to be stored as a 32-bit integer.
  EXPECT_EQ(id.vt, VT_I4);
  EXPECT_EQ(id.lVal, 3);
  // The value holds the project's own source object, not its name or a copy.
  EXPECT_TRUE(com::IsSameObject(NamedValue(valves_.Get(), "_ObjectClassDS").punkVal.Get(),
                                Find("Files").Get()));
  EXPECT_TRUE(Boxes().empty());

  // Opening again shows the tie; the empty source removes both values.
  OpenWith("Poles", {Check([](frmAssociatedObjectClassName& shown) {
                       EXPECT_EQ(shown.m_comboDatasourceName.Text(), "Files");
                       EXPECT_EQ(shown.m_comboObjectClassName.Text(), "Poles");
                     }),
                     Choose("", ""), ui::act::Click("m_btnOK")});
  // VT_EMPTY shows that the value is gone, which differs from an id of 0 or a null source.
  EXPECT_EQ(NamedValue(valves_.Get(), "_ObjectClassID").vt, VT_EMPTY);
  EXPECT_EQ(NamedValue(valves_.Get(), "_ObjectClassDS").vt, VT_EMPTY);
}

TEST_F(frmAssociatedObjectClassNameTest, the_focus_leaving_the_same_source_keeps_the_choice) {
  auto workspace = AddSource(schematic::kClsidVxDataSourceKind6, "Files");
  // "Masts" sorts before "Poles", so a refilled list that fell back to its first item would show
  // the wrong class.
  workspace->kinds[5] = {{"Poles", 3, {}}, {"Masts", 5, {}}};
  // Writes the tie directly, so the dialog opens on an existing choice without an earlier OK.
  SetNamedValue(valves_.Get(), "_ObjectClassID", com::Variant(int32_t{3}));
  SetNamedValue(valves_.Get(), "_ObjectClassDS", com::Variant(Find("Files")));
  OpenWith("Poles", {Check([](frmAssociatedObjectClassName& dialog) {
                       // Enters the source box and leaves it with its text unchanged. Listing the
                       // classes again at this point would lose the choice made from the stored
                       // id.
                       dialog.m_comboDatasourceName.SetFocus();
                       dialog.m_comboObjectClassName.SetFocus();
                       EXPECT_EQ(dialog.m_comboObjectClassName.Text(), "Poles");
                     }),
                     ui::act::Click("m_btnOK")});
  EXPECT_EQ(NamedValue(valves_.Get(), "_ObjectClassID").lVal, 3);
  EXPECT_TRUE(com::IsSameObject(NamedValue(valves_.Get(), "_ObjectClassDS").punkVal.Get(),
                                Find("Files").Get()));
}

TEST_F(frmAssociatedObjectClassNameTest, a_failing_write_leaves_both_values_as_they_were) {
  auto files = AddSource(schematic::kClsidVxDataSourceKind6, "Files");
  files->kinds[5] = {{"Poles", 3, {}}};
  auto other = AddSource(schematic::kClsidVxDataSourceKind5, "Other");
  other->kinds[5] = {{"Masts", 5, {}}};
  // The old tie is written before the failure is set up, so these two writes are not the ones
  // counted.
  SetNamedValue(valves_.Get(), "_ObjectClassID", com::Variant(int32_t{3}));
  SetNamedValue(valves_.Get(), "_ObjectClassDS", com::Variant(Find("Files")));
  // The second write, "_ObjectClassDS", fails.
  com::testing::FailCall("IVxUserDataValues.SetValue", E_FAIL, 2);
  // The new id 5 goes in by the first write and the source fails on the second. Without an undo
  // the element type would pair class 5 with "Files", so the id has to return to 3.
  frmAssociatedObjectClassName& dialog =
      OpenWith("Poles", {Choose("Other", "Masts"), ui::act::Click("m_btnOK")});
  com::testing::ClearFailures();
  // The dialog closes even though the update failed, and the single message box is what tells the
  // user.
  EXPECT_FALSE(dialog.IsLoaded());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_EQ(NamedValue(valves_.Get(), "_ObjectClassID").lVal, 3);
  EXPECT_TRUE(com::IsSameObject(NamedValue(valves_.Get(), "_ObjectClassDS").punkVal.Get(),
                                Find("Files").Get()));
}

}  // namespace frmAssociatedObjectClassNameTestFile
}  // namespace designer::testing
