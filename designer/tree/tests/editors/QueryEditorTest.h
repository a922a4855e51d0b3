// The query editor's test fixture: over the project editor, a project with the data sources
// Roads and Streets (geodatabases seen through a test class that notes what it opens), a
// calling panel that counts its displays, and a container that notes its refreshes. Roads holds
// the tables Pipes (2 records), Roads (120 records, "Main St" the 7th, a Null length in the 2nd)
// and Valves (50 records); Streets the table Streets.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataSourceEditorTest.h"
#include "editors/frmVXQuery.h"
#include "gdb/Database.h"
#include "gdb/Workspaces.h"
#include "grid/IContainer.h"
#include "grid/IInformation.h"
#include "schematic/Classes.h"
#include "schematic/DataAccessInterfaces.h"

namespace designer::testing {
namespace query_editor_test {

// Only Display has an effect: a test reads from `displays` how often the panel was shown. The
// control getters answer null and the tab and button calls do nothing, so the panel can be made
// current without any controls behind it.
class QueryCallingPanel : public IInformation {
 public:
  void Save() override {}
  void Display() override { ++displays; }
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t) override { return nullptr; }
  void ClickOnExtBtn(int32_t) override {}
  std::string InfoName() override { return "InfoQueryCaller"; }
  void InitTab(const std::string& = {}) override {}
  int displays = 0;
};

// The project editor's controller, with the refreshes noted instead of made.
class QueryNotingContainer : public IContainer {
 public:
  // The manager is shared, not copied. The fixture passes the project editor's own, so a panel set
  // through either is the same current panel.
  explicit QueryNotingContainer(std::shared_ptr<ControlManager> manager)
      : manager_(std::move(manager)) {}
  // A call without a caption is noted as an empty string, so the size of `refreshes` is the number
  // of calls.
  void Refresh(const std::string& caption = {}) override { refreshes.push_back(caption); }
  std::shared_ptr<ControlManager> CtrlManager() override { return manager_; }
  ui::CommandButton* BtnAdd() override { return nullptr; }
  ui::CommandButton* BtnDelete() override { return nullptr; }
  ui::CommandButton* BtnEdit() override { return nullptr; }
  ui::CommandButton* BtnAddFlag() override { return nullptr; }
  ui::CommandButton* BtnUp() override { return nullptr; }
  ui::CommandButton* BtnDown() override { return nullptr; }
  void Resize() override {}
  std::vector<std::string> refreshes;

 private:
  std::shared_ptr<ControlManager> manager_;
};

// A parameter list that only counts: the count -1 of a data source that cannot tell, or the
// parameters of a stored query.
class QueryCountedParameters : public com::ComObject<IVxQueryParameters> {
 public:
  // The count is fixed here and has no list behind it. It may be negative, since -1 stands for a
  // source that cannot tell.
  explicit QueryCountedParameters(LONG count) : count_(count) {}
  HRESULT Count(LONG* count) override {
    *count = count_;
    return S_OK;
  }
  // Every index is refused, even one within the count: a list made with count 1 answers 1 from
  // Count and E_INVALIDARG for item 1. Code under test can therefore rely on the count alone.
  HRESULT ItemUnknown(LONG, IUnknown**) override { return E_INVALIDARG; }
  HRESULT Item(LONG, IVxQueryParameter**) override { return E_INVALIDARG; }
  HRESULT Add(IVxQueryParameter*) override { return E_NOTIMPL; }
  HRESULT Remove(LONG) override { return E_NOTIMPL; }
  HRESULT Clear() override { return E_NOTIMPL; }

 private:
  LONG count_;
};

// What the previews hand to the cursors: per SetSql its parameters ("<name>:T" or ":N"), then
// the values set.
struct QueryCursorLog {
  // One flat list in call order, without separators. A SetSql with a text parameter City and a
  // number parameter ID, followed by two values, gives "City:T", "ID:N", then the two values as
  // text.
  std::vector<std::string> calls;
  // Counts the calls of PrepareQuery, the failed ones included. Opening a table through GetTable
  // does not raise it.
  int prepared = 0;
};

// A cursor of the model seen through QueryTestSource: it notes SetSql and the values, and may
// answer other parameters and another text.
class QueryTestCursor : public com::ComObject<IVxQueryCursor, IVxQueryDefinition> {
 public:
  // An empty `parameters` or `sqlText` means no replacement, and the inner cursor answers instead.
  // The definition is queried from `inner_`, not from the argument, which has been moved from by
  // then; this needs `inner_` to stay declared before `definition_`.
  QueryTestCursor(com::ComPtr<IVxQueryCursor> inner, QueryCursorLog& log,
                  com::ComPtr<IVxQueryParameters> parameters = {}, std::string sqlText = {})
      : inner_(std::move(inner)),
        definition_(inner_.As<IVxQueryDefinition>()),
        log_(log),
        parameters_(std::move(parameters)),
        sqlText_(std::move(sqlText)) {}

  HRESULT Value(const com::Bstr& field, com::Variant* value) override {
    return inner_->Value(field, value);
  }
  HRESULT Parameters(IVxQueryParameters** parameters) override {
    // A replacement list is handed out with a reference of its own, which the caller must release;
    // the cursor keeps its reference for later calls.
    if (!parameters_) return inner_->Parameters(parameters);
    *parameters = parameters_.Get();
    parameters_->AddRef();
    return S_OK;
  }
  HRESULT Execute() override { return inner_->Execute(); }
  HRESULT Close() override { return inner_->Close(); }
  // The values are noted before they are passed on, so they stand in the log even when the inner
  // cursor refuses them. Value lists count from 1.
  HRESULT SetParameterValues(IVxValueList* values) override {
    LONG count = 0;
    values->Count(&count);
    for (LONG i = 1; i <= count; ++i) {
      com::Variant value;
      values->Item(i, &value);
      log_.calls.push_back(com::ToText(value));
    }
    return inner_->SetParameterValues(values);
  }
  HRESULT MoveFirst() override { return inner_->MoveFirst(); }
  HRESULT MoveNext() override { return inner_->MoveNext(); }
  HRESULT IsBeforeFirst(VARIANT_BOOL* value) override { return inner_->IsBeforeFirst(value); }
  HRESULT IsAfterLast(VARIANT_BOOL* value) override { return inner_->IsAfterLast(value); }
  HRESULT FieldNames(IVxFieldNameList** names) override { return definition_->FieldNames(names); }
  HRESULT FieldTypes(IVxValueList** types) override { return definition_->FieldTypes(types); }
  HRESULT SelectAllSql(com::Bstr* sql) override { return definition_->SelectAllSql(sql); }
  HRESULT SqlText(com::Bstr* sql) override {
    // The replaced text affects only this answer. The inner cursor keeps its own definition, and
    // that is what Execute runs.
    if (sqlText_.empty()) return definition_->SqlText(sql);
    *sql = com::Bstr(sqlText_);
    return S_OK;
  }
  // Notes the parameters, not the SQL text. A null or empty list adds nothing to the log, so such
  // a call leaves no trace there. The call then goes to the inner definition unchanged, null list
  // included.
  HRESULT SetSql(const com::Bstr& sql, IVxQueryParameters* parameters) override {
    LONG count = 0;
    if (parameters) parameters->Count(&count);
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxQueryParameter> parameter;
      parameters->Item(i, parameter.ReleaseAndGetAddressOf());
      com::Bstr name;
      VARIANT_BOOL text = VARIANT_FALSE;
      parameter->Name(&name);
      parameter->IsText(&text);
      // The flag is compared with VARIANT_FALSE because a true VARIANT_BOOL is -1, not 1. The
      // result has the form that ParameterList reads and EntriesOf writes, so tests can compare
      // them directly.
      log_.calls.push_back(name.str() + (text != VARIANT_FALSE ? ":T" : ":N"));
    }
    return definition_->SetSql(sql, parameters);
  }

 private:
  com::ComPtr<IVxQueryCursor> inner_;
  com::ComPtr<IVxQueryDefinition> definition_;
  // The log belongs to the source that made the cursor, and the cursor holds no reference to that
  // source. The source must therefore outlive its cursors; the fixture's `roads_` and `streets_`
  // keep theirs alive for the whole test.
  QueryCursorLog& log_;
  com::ComPtr<IVxQueryParameters> parameters_;
  std::string sqlText_;
};

// A data source of the model seen through a test class: it notes each opening (with the own
// class's), may lack the design interface, takes stored queries with one parameter (views of
// the file, named with their text) and prepares one text with the count -1.
class QueryTestSource : public com::ComObject<IVxDataSource>, public IVxDataSourceTables {
 public:
  // With `designInterface` false, a query for IVxDataSourceTables is answered E_NOINTERFACE,
  // although the class still derives from it. This lets a test show the editor a source that
  // cannot list its tables.
  QueryTestSource(com::ComPtr<IVxDataSource> inner, bool designInterface)
      : inner_(std::move(inner)), designInterface_(designInterface) {}

  // The three IUnknown methods go to ComObject explicitly, so that pointers to either base share
  // one reference count and one answer to QueryInterface.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT KindName(com::Bstr* text) override { return inner_->KindName(text); }
  HRESULT Name(com::Bstr* text) override { return inner_->Name(text); }
  HRESULT SetName(const com::Bstr& text) override { return inner_->SetName(text); }
  HRESULT AutoOpen(VARIANT_BOOL* value) override { return inner_->AutoOpen(value); }
  HRESULT SetAutoOpen(VARIANT_BOOL value) override { return inner_->SetAutoOpen(value); }
  HRESULT ParameterSupport(LONG* support) override { return inner_->ParameterSupport(support); }
  HRESULT Connection(IUnknown** connection) override { return inner_->Connection(connection); }
  HRESULT SetConnection(IUnknown* connection) override { return inner_->SetConnection(connection); }
  HRESULT ConnectionString(com::Bstr* text) override { return inner_->ConnectionString(text); }
  HRESULT SetConnectionString(const com::Bstr& text) override {
    return inner_->SetConnectionString(text);
  }
  // The name goes into the static list of OwnDataSource, so openings of both test classes stand
  // there in one order. It is noted before the inner source opens, so a failed opening is listed
  // too; OwnDataSource itself lists only successful ones.
  HRESULT Open() override {
    com::Bstr name;
    inner_->Name(&name);
    OwnDataSource::opened.push_back(name.str());
    return inner_->Open();
  }
  HRESULT PrepareQuery(const com::Bstr& sql, IVxQueryCursor** cursor) override {
    ++log.prepared;
    com::ComPtr<IVxQueryCursor> inner;
    const HRESULT hr = inner_->PrepareQuery(sql, inner.ReleaseAndGetAddressOf());
    // A failure, or a success without a cursor, is passed on as it came; there is nothing to wrap.
    if (FAILED(hr) || !inner) return hr;
    // The comparison with `unknownCountText` is exact, so the text must match the one the editor
    // prepares character for character. Any other text gets a cursor that answers the inner
    // parameters.
    return Wrapped(inner, sql.str() == unknownCountText ? Counted(-1) : nullptr, {}, cursor);
  }
  HRESULT GetTableNames(VARIANT_BOOL includeSystem, IVxFieldNameList** names) override {
    return inner_.As<IVxDataSourceTables>()->GetTableNames(includeSystem, names);
  }
  // The inner source is asked first, so a name in `storedQueries` must also exist as a table or
  // view in the file. Such a name gets a cursor with the parameter count 1 and the stored text;
  // any other keeps its own parameters and text.
  HRESULT GetTable(const com::Bstr& name, IVxQueryCursor** cursor) override {
    com::ComPtr<IVxQueryCursor> inner;
    const HRESULT hr =
        inner_.As<IVxDataSourceTables>()->GetTable(name, inner.ReleaseAndGetAddressOf());
    if (FAILED(hr)) return hr;
    const auto stored = storedQueries.find(name.str());
    if (stored == storedQueries.end()) return Wrapped(inner, nullptr, {}, cursor);
    return Wrapped(inner, Counted(1), stored->second, cursor);
  }

  // Stored queries with a parameter: name and text.
  std::map<std::string, std::string> storedQueries;
  // The one SQL text for which PrepareQuery answers a cursor whose parameter count is -1. Tests
  // set it before the editor prepares that text.
  std::string unknownCountText;
  // Shared by all cursors of this source, so calls on several cursors appear here in the order
  // they were made.
  QueryCursorLog log;

 protected:
  // Offers the second base, which must be cast to explicitly because its address differs from that
  // of the first. The out pointer is cleared beforehand, as COM expects null on refusal, and the
  // reference added here belongs to the caller.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    *ppv = nullptr;
    if (!designInterface_ || iid != IVxDataSourceTables::kIid) return E_NOINTERFACE;
    *ppv = static_cast<IVxDataSourceTables*>(this);
    AddRef();
    return S_OK;
  }

 private:
  static com::ComPtr<IVxQueryParameters> Counted(LONG count) {
    com::ComPtr<QueryCountedParameters> counted;
    com::MakeObject(&counted, count);
    return com::ComPtr<IVxQueryParameters>(counted.Get());
  }
  // Makes the cursor that carries this source's log. Detach gives the only reference to the
  // caller, so nothing is released here.
  HRESULT Wrapped(const com::ComPtr<IVxQueryCursor>& inner,
                  const com::ComPtr<IVxQueryParameters>& parameters, const std::string& sqlText,
                  IVxQueryCursor** cursor) {
    com::ComPtr<QueryTestCursor> wrapped;
    com::MakeObject(&wrapped, inner, log, parameters, sqlText);
    *cursor = wrapped.Detach();
    return S_OK;
  }

  com::ComPtr<IVxDataSource> inner_;
  bool designInterface_;
};

}  // namespace query_editor_test

// Builds two geodatabases on disk, puts each into the project behind a QueryTestSource and opens
// frmVXQuery over them. A test queues actions through Open, then reads the outcome from several
// places: HeldBy for the query stored in the object, the sources' logs for what reached the
// cursors, OwnDataSource::opened for the openings, and the panel and container for displays and
// refreshes.
class QueryEditorTest : public frmVXDataSourceTest {
 protected:
  using Texts = std::vector<std::string>;

  void SetUp() override {
    // The base must come first: it provides the project, the editor and `edit_`, all used below.
    frmVXDataSourceTest::SetUp();
    const std::string network = dir_.File("network.gpkg");
    gdb::CreateWorkspace(network);
    // Each recursive part counts from 1 until its limit stops it, so the last road is ID 120,
    // named 'Road 120', with the length 180. The two updates then change single records: ID 7
    // loses the name 'Road 7', and ID 2 loses the length 3.
    gdb::Database::Open(network, false)
        ->Execute(
            "CREATE TABLE Roads (ID INTEGER, NAME TEXT, LENGTH REAL);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)"
            " INSERT INTO Roads SELECT i, 'Road ' || i, i * 1.5 FROM n;"
            "UPDATE Roads SET NAME = 'Main St' WHERE ID = 7;"
            "UPDATE Roads SET LENGTH = NULL WHERE ID = 2;"
            "CREATE TABLE Pipes (ID INTEGER, CODE INTEGER);"
            "INSERT INTO Pipes VALUES (1, 7), (2, 8);"
            "CREATE TABLE Valves (ID INTEGER);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)"
            " INSERT INTO Valves SELECT i FROM n;");
    const std::string streets = dir_.File("streets.gpkg");
    gdb::CreateWorkspace(streets);
    gdb::Database::Open(streets, false)->Execute("CREATE TABLE Streets (ID INTEGER);");
    roads_ = AddedQuerySource("Roads", network);
    streets_ = AddedQuerySource("Streets", streets);
    container_ = std::make_unique<query_editor_test::QueryNotingContainer>(Editor().CtrlManager());
    ui::App().SetTitle("Plexis Designer");
    // These two resets come last, after the sources were added, so a test sees only the changes
    // and openings it causes itself.
    Start::Program().g_oVXO->SetModified(false);
    OwnDataSource::opened.clear();
  }

  // A geodatabase of `file` added to the project through the test class.
  com::ComPtr<query_editor_test::QueryTestSource> AddedQuerySource(const char* name,
                                                                   const std::string& file,
                                                                   bool designInterface = true) {
    // The inner source gets its name and file before it is wrapped. The wrapper, not the inner
    // source, goes into the project, so whatever the editor does with the source passes through
    // the notes.
    com::ComPtr<IVxDataSource> inner;
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxDataSourceKind6, &inner), S_OK);
    EXPECT_EQ(inner->SetName(name), S_OK);
    EXPECT_EQ(inner->SetConnectionString(file), S_OK);
    com::ComPtr<query_editor_test::QueryTestSource> made;
    EXPECT_EQ(com::MakeObject(&made, inner, designInterface), S_OK);
    EXPECT_EQ(edit_->AddDataSource(made.Get()), S_OK);
    // The project holds the source itself, while this manager keeps an entry by name; both are
    // needed for the source to be filed as in the base fixture's Added.
    Start::Program().g_oSchematicObjectMgr->CreateDataSource(name);
    return made;
  }

  // Turns a check on the query editor into a form action. The cast is unchecked, so the action may
  // only be queued under the name of a frmVXQuery, as Open does.
  static ui::FormAction Look(std::function<void(frmVXQuery&)> look) {
    return [look](ui::Form& form) { look(static_cast<frmVXQuery&>(form)); };
  }

  // Opens a fresh dialog on `object` over the noting container, as the launcher does, runs
  // `actions` while it shows and answers whether it ended cancelled.
  bool Open(IUnknown* object, const std::vector<ui::FormAction>& actions, bool refresh = true) {
    // The dialog is a local object, so no state carries over to the next call. This Open hides the
    // base fixture's Open for the data source editor, which a test must call with its class name.
    frmVXQuery editor;
    editor.SetRefreshInformation(refresh);
    editor.SetContainer(container_.get());
    com::ComPtr<IVxAttribute> attribute;
    // An object that offers IVxAttribute is edited as an attribute query; anything else is taken
    // as an object type.
    if (SUCCEEDED(object->QueryInterface(IVxAttribute::kIid, attribute.ReleaseAndGetVoidAddress())))
      editor.SetAttributeQuery(attribute.Get());
    else
      editor.SetObjectType(As<IVxObjectType>(object).Get());
    // The actions are queued before Show, because the modal call returns only once the dialog has
    // closed.
    for (const ui::FormAction& action : actions) ui::Script().QueueAction(editor.Name(), action);
    // The project editor shows its own panel again whenever it is activated.
    Editor().CtrlManager()->SetInfo(panel_);
    editor.Show(ui::vbModal, &Editor());
    return editor.Canceled();
  }

  template <class T>
  static com::ComPtr<T> As(IUnknown* object) {
    // The pointer stays empty when the object lacks the interface. HeldBy uses that to tell
    // attributes from object types.
    com::ComPtr<T> viewed;
    object->QueryInterface(T::kIid, viewed.ReleaseAndGetVoidAddress());
    return viewed;
  }

  // A parameter list of "<name>:T" (text) or "<name>:N" entries.
  static com::ComPtr<IVxQueryParameters> ParameterList(const Texts& entries) {
    com::ComPtr<IVxQueryParameters> list;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameters, &list));
    for (const std::string& entry : entries) {
      com::ComPtr<IVxQueryParameter> parameter;
      com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryParameter, &parameter));
      // Cuts the two-character suffix: "City:T" has six characters, so the first four, "City",
      // become the name. Each entry must end in such a suffix; a last letter other than T makes a
      // number parameter.
      com::ThrowIfFailed(parameter->SetName(com::Bstr(entry.substr(0, entry.size() - 2))));
      com::ThrowIfFailed(parameter->SetIsText(entry.back() == 'T' ? VARIANT_TRUE : VARIANT_FALSE));
      com::ThrowIfFailed(list->Add(parameter.Get()));
    }
    return list;
  }
  // The reverse of ParameterList, so a list can be compared with the texts it was made from. A
  // null list gives no entries, the same as an empty one.
  static Texts EntriesOf(IVxQueryParameters* list) {
    Texts entries;
    LONG count = 0;
    if (list) com::ThrowIfFailed(list->Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxQueryParameter> parameter;
      com::ThrowIfFailed(list->Item(i, parameter.ReleaseAndGetAddressOf()));
      com::Bstr name;
      VARIANT_BOOL text = VARIANT_FALSE;
      com::ThrowIfFailed(parameter->Name(&name));
      com::ThrowIfFailed(parameter->IsText(&text));
      entries.push_back(name.str() + (text != VARIANT_FALSE ? ":T" : ":N"));
    }
    return entries;
  }

  // The query an object type or query attribute holds: data source name, text, parameters.
  struct Held {
    // Empty when the object has no data source.
    std::string source;
    std::string text;
    com::ComPtr<IVxQueryParameters> parameters;
  };
  static Held HeldBy(IUnknown* object) {
    Held held;
    com::ComPtr<IVxDataSource> source;
    com::Bstr text;
    // A query attribute is tried first; otherwise the object must be an object type.
    if (auto attribute = As<IVxQueryAttribute>(object)) {
      com::ThrowIfFailed(attribute->DataSource(source.ReleaseAndGetAddressOf()));
      com::ThrowIfFailed(attribute->Query(&text));
      com::ThrowIfFailed(attribute->QueryParameters(held.parameters.ReleaseAndGetAddressOf()));
    } else {
      auto type = As<IVxObjectType>(object);
      com::ThrowIfFailed(type->DataSource(source.ReleaseAndGetAddressOf()));
      com::ThrowIfFailed(type->Query(&text));
      com::ThrowIfFailed(type->QueryParameters(held.parameters.ReleaseAndGetAddressOf()));
    }
    com::Bstr name;
    if (source) com::ThrowIfFailed(source->Name(&name));
    held.source = name.str();
    held.text = text.str();
    return held;
  }

  // An element type whose query runs on `source` with `text` and `parameters`.
  com::ComPtr<IVxElementType> QueriedType(const std::string& name, IVxDataSource* source,
                                          const std::string& text, const Texts& parameters) {
    auto type = ElementType(name.c_str(), kVxLink);
    EXPECT_EQ(type->SetDataSource(source), S_OK);
    EXPECT_EQ(type->SetQuery(com::Bstr(text)), S_OK);
    EXPECT_EQ(type->SetQueryParameters(ParameterList(parameters).Get()), S_OK);
    return type;
  }

  // Reads with "none" as the default, so a test can tell a setting that was not saved from one
  // saved as empty. The value name and default are set on the program's shared registry object and
  // stay there afterwards.
  std::string Setting(const char* valueName) {
    Start::Program().g_oRegistry->SetValueName(valueName);
    Start::Program().g_oRegistry->SetDefault(com::Variant("none"));
    return com::ToText(Start::Program().g_oRegistry->Value());
  }

  // Kept as the test class rather than the interface, so tests can reach the log, the stored
  // queries and the unknown-count text.
  com::ComPtr<query_editor_test::QueryTestSource> roads_;
  com::ComPtr<query_editor_test::QueryTestSource> streets_;
  std::shared_ptr<query_editor_test::QueryCallingPanel> panel_ =
      std::make_shared<query_editor_test::QueryCallingPanel>();
  // Made in SetUp, since it needs the editor's control manager. The dialog gets only a raw
  // pointer, so the fixture must own the container while a dialog shows.
  std::unique_ptr<query_editor_test::QueryNotingContainer> container_;
};

}  // namespace designer::testing
