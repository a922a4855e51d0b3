// The project object of the schematic model and its events.
//
// One object answers IVxProject, IVxProjectEdit, IVxProjectState, IEffectOwner
// (its graphic parameters by name), IConnectionPointContainer (its events,
// IVxProjectEvents) and IVxProjectEventSource. Its events are raised
// synchronously from inside its own operations: OnProjectOpened once path and
// content are in place, OnProjectClosing inside Close.
#pragma once

#include "schematic/ByName.h"
#include "schematic/Lists.h"

struct IVxBehavior;
struct IVxDiagram;
struct IVxDiagramList;
struct IVxDiagramType;
struct IVxDiagramView;
struct IVxElementType;
struct IVxObjectList;
struct IVxQueryCursor;

// The event interface a project calls on every connected sink, in this slot order.
struct IVxProjectEvents : IUnknown {
  COM_INTERFACE_ID("{51D7C0E0-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT OnRefreshNeededFor(IUnknown* object) = 0;
  virtual HRESULT OnTrace(LONG severity, const com::Bstr& text) = 0;
  virtual HRESULT OnStatus(const com::Bstr& text) = 0;
  virtual HRESULT OnRefreshNeeded() = 0;
  virtual HRESULT OnProjectOpened() = 0;
  virtual HRESULT OnElementTypesReset() = 0;
  virtual HRESULT OnProjectClosing() = 0;
  virtual HRESULT OnProjectCreated() = 0;
  virtual HRESULT OnDiagramOpened(IUnknown* diagram) = 0;
  virtual HRESULT OnViewClosed(IUnknown* view, LONG reserved1, LONG reserved2) = 0;
  virtual HRESULT OnCoordinatesCleared(IUnknown* object, LONG reserved) = 0;
  virtual HRESULT OnCreateViewWindow(const com::Bstr& caption, const com::Bstr& key, LONG* hWnd,
                                     LONG* extra) = 0;
  virtual HRESULT OnViewClosing(IUnknown* view, VARIANT_BOOL unloadWindow,
                                VARIANT_BOOL* result) = 0;
  virtual HRESULT IsDiagramOpenedByFramework(VARIANT_BOOL* opened) = 0;
};

// Raising a project's events from outside: Fire gives an object whose every
// call raises that event on the sinks connected to the project, as the project
// raises its own. Tests raise any event this way.
struct IVxProjectEventSource : IUnknown {
  COM_INTERFACE_ID("{51D7C0E1-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT Fire(IVxProjectEvents** all) = 0;
};

// Whether a data source's queries take parameters (IVxDataSource::ParameterSupport).
enum VxParameterSupport : LONG {
  kVxParameterSupportUnknown = 1,
  kVxParameterSupportYes = 2,
  kVxParameterSupportNo = 3,
};

// A data source of the project, of one of the data source kinds (created by
// class identifier) or an outside class. Its data is reached through query
// cursors (schematic/DataAccessInterfaces.h).
struct IVxDataSource : IUnknown {
  COM_INTERFACE_ID("{51D7C0E2-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT KindName(com::Bstr* kindName) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Refused when empty or held by another data source of the project (ignoring case).
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // Whether the framework opens it by itself (AutomaticallyOpened).
  virtual HRESULT AutoOpen(VARIANT_BOOL* autoOpen) = 0;
  virtual HRESULT SetAutoOpen(VARIANT_BOOL autoOpen) = 0;
  // A VxParameterSupport: every kind binds "?" parameters; a data source known by name only
  // cannot tell.
  virtual HRESULT ParameterSupport(LONG* support) = 0;
  // By kind: the geodatabase workspace (IDataWorkspace), or the data access
  // object put (a DAO database, an ADO connection); null (S_FALSE) for none.
  virtual HRESULT Connection(IUnknown** connection) = 0;
  virtual HRESULT SetConnection(IUnknown* connection) = 0;
  // A file path or a connection string, by kind.
  virtual HRESULT ConnectionString(com::Bstr* text) = 0;
  virtual HRESULT SetConnectionString(const com::Bstr& text) = 0;
  // Opens the data; fails with a description when it cannot be reached.
  virtual HRESULT Open() = 0;
  // A cursor on the text, not yet run, whose parameters are those the text declares.
  virtual HRESULT PrepareQuery(const com::Bstr& sql, IVxQueryCursor** cursor) = 0;
};

struct IVxUserAttributeSet : IUnknown {
  COM_INTERFACE_ID("{51D7C0E3-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Delete() = 0;
};

// A set of user procedures. Its library name is stored as text and never loaded.
struct IVxUserProcedureSet : IUnknown {
  COM_INTERFACE_ID("{51D7C0E4-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT LibraryName(com::Bstr* library) = 0;
  virtual HRESULT SetLibraryName(const com::Bstr& library) = 0;
  virtual HRESULT Delete() = 0;
};

// A symbol of the project's symbol library; its sub symbols are symbols too.
struct IVxLibrarySymbol : IUnknown {
  COM_INTERFACE_ID("{51D7C0E5-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SubSymbols(IVxSubSymbolList** subSymbols) = 0;
  virtual HRESULT CreateSubSymbol(const com::Bstr& name, IVxLibrarySymbol** subSymbol) = 0;
};

struct IVxProject : IUnknown {
  COM_INTERFACE_ID("{51D7C0E6-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT IsOpen(VARIANT_BOOL* open) = 0;
  // The full file name the project was opened from.
  virtual HRESULT Path(com::Bstr* path) = 0;
  virtual HRESULT SetPath(const com::Bstr& path) = 0;
  // Set a file name; read back its full path (beside the project's file).
  virtual HRESULT HelpFile(com::Bstr* path) = 0;
  virtual HRESULT SetHelpFile(const com::Bstr& name) = 0;

  virtual HRESULT DiagramTypes(IVxDiagramTypeSet** diagramTypes) = 0;
  virtual HRESULT ElementTypes(IVxElementTypeSet** elementTypes) = 0;
  virtual HRESULT DataSources(IVxDataSourceList** dataSources) = 0;
  virtual HRESULT FlagModels(IVxFlagModelList** flagModels) = 0;
  virtual HRESULT PatternModels(IVxPatternModelList** patternModels) = 0;
  virtual HRESULT UserAttributeSets(IVxUserAttributeSetList** sets) = 0;
  virtual HRESULT UserProcedureSets(IVxUserProcedureSetList** sets) = 0;

  // Lookups ignore letter case and give null (S_FALSE) when no object has the name.
  virtual HRESULT GetDiagramType(const com::Bstr& name, IVxDiagramType** diagramType) = 0;
  virtual HRESULT GetElementType(const com::Bstr& name, IVxElementType** elementType) = 0;
  virtual HRESULT GetDataSource(const com::Bstr& name, IVxDataSource** dataSource) = 0;
  virtual HRESULT GetFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) = 0;
  virtual HRESULT GetPatternModel(const com::Bstr& name, IVxPatternModel** patternModel) = 0;
  virtual HRESULT GetUserAttributeSet(const com::Bstr& name, IVxUserAttributeSet** set) = 0;
  virtual HRESULT GetUserProcedureSet(const com::Bstr& name, IVxUserProcedureSet** set) = 0;
  virtual HRESULT GetSymbol(const com::Bstr& name, IVxLibrarySymbol** symbol) = 0;

  // Graphic parameters (the project's defaults); they cannot be removed.
  virtual HRESULT GetParameter(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetParameter(LONG code, const com::Variant& value) = 0;
  virtual HRESULT IsParameterSet(LONG code, VARIANT_BOOL* isSet) = 0;

  virtual HRESULT GetHighlightEffect(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetHighlightEffect(LONG code, const com::Variant& value) = 0;
  virtual HRESULT RemoveHighlightEffect(LONG code) = 0;
  virtual HRESULT IsHighlightEffectSet(LONG code, VARIANT_BOOL* isSet) = 0;

  // Raises OnProjectClosing, then empties the project.
  virtual HRESULT Close() = 0;

  // The view last opened or activated; null (S_FALSE) when no view is open.
  virtual HRESULT ActiveDiagramView(IVxDiagramView** view) = 0;
  // The open diagrams, in the order they were opened.
  virtual HRESULT OpenDiagrams(IVxDiagramList** diagrams) = 0;
};

// Creating and saving. A create whose name equals an existing one (ignoring
// case) is refused.
struct IVxProjectEdit : IUnknown {
  COM_INTERFACE_ID("{51D7C0E7-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  // Empty folder and name save in place, into the dataset the project came from.
  virtual HRESULT Save(const com::Bstr& folder, const com::Bstr& name) = 0;
  // Called after every decision to save or not; the saving state ends.
  virtual HRESULT SaveDecisionTaken() = 0;
  // An empty project, open and without a file; raises OnProjectCreated.
  virtual HRESULT NewProject() = 0;

  virtual HRESULT CreateDiagramType(const com::Bstr& name, IVxDiagramType* parent,
                                    IVxDiagramType** diagramType) = 0;
  virtual HRESULT CreateElementType(const com::Bstr& name, LONG kind, IVxElementType* parent,
                                    VARIANT_BOOL isGroup, IVxElementType** elementType) = 0;
  virtual HRESULT CreateFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) = 0;
  // kind 1021 symbol, 1109 text.
  virtual HRESULT CreatePatternModel(const com::Bstr& name, LONG kind, const com::Bstr& text,
                                     IVxPatternModel** patternModel) = 0;
  virtual HRESULT CreateDataSource(const com::Bstr& name, IVxDataSource** dataSource) = 0;
  virtual HRESULT AddDataSource(IVxDataSource* dataSource) = 0;
  virtual HRESULT RemoveDataSource(IVxDataSource* dataSource) = 0;
  // The new object takes the old one's place, also where types and query
  // attributes use it.
  virtual HRESULT ReplaceDataSource(IVxDataSource* oldSource, IVxDataSource* newSource) = 0;
  virtual HRESULT CreateUserAttributeSet(const com::Bstr& name, IVxUserAttributeSet** set) = 0;
  virtual HRESULT CreateUserProcedureSet(const com::Bstr& name, IVxUserProcedureSet** set) = 0;
  virtual HRESULT CreateSymbol(const com::Bstr& name, IVxLibrarySymbol** symbol) = 0;

  // A diagram of a diagram type, kept with the project's content; names are
  // unique ignoring case.
  virtual HRESULT CreateDiagram(const com::Bstr& name, IVxDiagramType* diagramType) = 0;
  // The names of the diagrams kept, in the order they were created.
  virtual HRESULT StoredDiagrams(IVxValueList** names) = 0;
  // Opens a kept diagram with one view (OnCreateViewWindow, then
  // OnDiagramOpened); an open one gets its first view activated.
  virtual HRESULT OpenDiagram(const com::Bstr& name, IVxDiagram** diagram) = 0;

  // A new behaviour without a command; one with the same event, object type
  // name (both ignoring case) and meta type is refused.
  virtual HRESULT CreateBehavior(const com::Bstr& eventName, LONG metaType,
                                 const com::Bstr& objectTypeName, IVxBehavior** behavior) = 0;
  // Every behaviour (IVxBehavior), in the order they were created.
  virtual HRESULT Behaviors(IVxObjectList** behaviors) = 0;
  // Those of a meta type; an object type name other than "" selects (ignoring case).
  virtual HRESULT BehaviorsOf(LONG metaType, const com::Bstr& objectTypeName,
                              IVxObjectList** behaviors) = 0;
};

struct IVxProjectState : IUnknown {
  COM_INTERFACE_ID("{51D7C0E8-8A4B-4F62-9C1D-7E3B5A2F6C01}");
  virtual HRESULT Saving(VARIANT_BOOL* saving) = 0;
  virtual HRESULT SetSaving(VARIANT_BOOL saving) = 0;
  // One transaction of the dataset for everything a save writes, there and through its stored
  // objects (data source renames, rules, algorithm settings). BeginSave refuses with
  // kVxSavedByAnother, writing nothing, when another saved the dataset since this project read
  // it; EndSave keeps all of it, or takes all of it back.
  virtual HRESULT BeginSave() = 0;
  virtual HRESULT EndSave(VARIANT_BOOL keep) = 0;
};
