// The schematic dataset kept in a geodatabase file, its stored content, and
// the converter that gives the project holding that content.
#pragma once

#include "com/Variant.h"
#include "gdb/DatasetInterfaces.h"
#include "schematic/ProjectInterfaces.h"

struct IDataWorkspace;
struct IPropertySet;
struct IClassIdentifier;

// The dataset's component: the workspace of the geodatabase that holds it.
struct IVxDatasetComponent : IUnknown {
  COM_INTERFACE_ID("{8C3F2A60-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT Workspace(IDataWorkspace** workspace) = 0;
};

// Being a schematic dataset: answering this interface.
struct IVxDatasetIdentity : IUnknown {
  COM_INTERFACE_ID("{8C3F2A61-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT DatasetNumber(LONG* number) = 0;
  virtual HRESULT Component(IVxDatasetComponent** component) = 0;
};

// The edit lock: a holder text kept with the dataset, "" when nobody holds it. Once a dataset
// object has read the text, each of its writes takes effect only where the text is still what
// it last read or wrote, in one statement, and is refused with kVxLockChanged otherwise; a write
// before any read replaces whatever is there.
struct IVxDatasetLock : IUnknown {
  COM_INTERFACE_ID("{8C3F2A62-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT Holder(com::Bstr* holder) = 0;
  virtual HRESULT SetHolder(const com::Bstr& holder) = 0;
};

// Enumerates stored items over a snapshot taken at Reset (and at creation).
struct IVxEnumStoredItems : IUnknown {
  COM_INTERFACE_ID("{8C3F2A63-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT Reset() = 0;
  virtual HRESULT Count(LONG* count) = 0;
  // S_FALSE and null at the end.
  virtual HRESULT Next(IUnknown** item) = 0;
};

// Stored data sources, rules and algorithm settings are written at once, outside a save: while
// another connection holds the edit lock, a write is refused with E_ACCESSDENIED, naming the
// holder and writing nothing.

// A data source stored with the dataset. Names may differ only in letter case.
struct IVxStoredDataSource : IUnknown {
  COM_INTERFACE_ID("{8C3F2A64-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Refused for "" and for the exact name of another stored data source.
  virtual HRESULT SetName(const com::Bstr& name) = 0;
};

struct IVxDatasetContent : IUnknown {
  COM_INTERFACE_ID("{8C3F2A65-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  // Items answer IVxStoredDataSource, in storing order.
  virtual HRESULT StoredDataSources(IVxEnumStoredItems** items) = 0;
  // The first one whose name equals `name` exactly, or null (S_FALSE).
  virtual HRESULT GetStoredDataSource(const com::Bstr& name, IVxStoredDataSource** item) = 0;
  virtual HRESULT CreateStoredDataSource(const com::Bstr& name, IVxStoredDataSource** item) = 0;
};

// An element class of the dataset: an element type saved in it.
struct IVxElementClass : IUnknown {
  COM_INTERFACE_ID("{8C3F2A66-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // The dataset, which answers IVxDatasetContent.
  virtual HRESULT Dataset(IUnknown** dataset) = 0;
};

struct IVxSchematicDataset : IUnknown {
  COM_INTERFACE_ID("{8C3F2A67-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  // Null (S_FALSE) when no element type of that name was saved.
  virtual HRESULT GetElementClass(const com::Bstr& elementTypeName, IVxElementClass** item) = 0;
};

// A stored value of the model: the diagram class ("_DiagramClass" of a diagram type).
struct IVxValueObject : IUnknown {
  COM_INTERFACE_ID("{8C3F2A68-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT Name(com::Bstr* name) = 0;
};

// A builder rule entry stored for a diagram class.
struct IVxStoredRule : IUnknown {
  COM_INTERFACE_ID("{8C3F2A69-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT RuleClass(IClassIdentifier** ruleClass) = 0;
  virtual HRESULT SetRuleClass(IClassIdentifier* ruleClass) = 0;
  virtual HRESULT Settings(IPropertySet** settings) = 0;
  virtual HRESULT SetSettings(IPropertySet* settings) = 0;
  virtual HRESULT IsActive(VARIANT_BOOL* active) = 0;
  virtual HRESULT SetIsActive(VARIANT_BOOL active) = 0;
  virtual HRESULT Delete() = 0;
};

// The stored rule entries of a diagram class, enumerated over a snapshot, so
// deleting entries while enumerating is safe.
struct IVxStoredRuleSource : IUnknown {
  COM_INTERFACE_ID("{8C3F2A6A-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT Reset() = 0;
  virtual HRESULT Count(LONG* count) = 0;
  // S_FALSE and null at the end.
  virtual HRESULT Next(IVxStoredRule** rule) = 0;
};

struct IVxStoredRuleHost : IUnknown {
  COM_INTERFACE_ID("{8C3F2A6B-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  // A new entry at the end: no class, an empty settings set, active.
  virtual HRESULT CreateStoredRule(IVxStoredRule** rule) = 0;
};

// The layout algorithm settings stored for a diagram class.
struct IVxStoredAlgorithms : IUnknown {
  COM_INTERFACE_ID("{8C3F2A6C-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  // Null (S_FALSE) when nothing is stored.
  virtual HRESULT Algorithms(IPropertySet** settings) = 0;
  // Replaces what is stored; null removes it.
  virtual HRESULT SetAlgorithms(IPropertySet* settings) = 0;
};

// Dataset -> the project holding its content. Asked again for a dataset whose
// project is open, it gives that same project object.
struct IVxDatasetConverter : IUnknown {
  COM_INTERFACE_ID("{8C3F2A6D-4B1D-4E7A-9F25-6D0E3C8B1A71}");
  virtual HRESULT ConvertToProject(IVxDatasetIdentity* dataset, IVxProject** project) = 0;
};
