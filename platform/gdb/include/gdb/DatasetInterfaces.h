// Datasets of a workspace and their names: tables, feature classes and
// feature datasets, with object class ids and spatial references.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"

#include "geometry/GeometryInterfaces.h"
struct ITable;
struct IFeatureClass;
struct IFeatureDataset;

struct IDataset : IUnknown {
  COM_INTERFACE_ID("{22A02867-1CEC-481F-8694-13BB560F5D96}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Type(int32_t* type) = 0;  // gdb::DatasetType
  virtual HRESULT Workspace(IDataWorkspace** workspace) = 0;
  // "<geodatabase path>\<name>", as the catalog names it.
  virtual HRESULT FullName(com::Bstr* fullName) = 0;
};

struct IEnumDataset : IUnknown {
  COM_INTERFACE_ID("{6F718CF5-A26F-4796-A92B-D464ECF561B2}");
  virtual HRESULT Reset() = 0;
  // S_FALSE and null at the end.
  virtual HRESULT Next(IDataset** dataset) = 0;
};

// A dataset with a spatial reference (feature classes and feature datasets).
struct IGeoDataset : IUnknown {
  COM_INTERFACE_ID("{34C20004-4D3C-11D0-92D8-00805F7C28B0}");
  virtual HRESULT SpatialReference(ISpatialReference** reference) = 0;
  virtual HRESULT Extent(IEnvelope** extent) = 0;
};

// A dataset as the other object models meet it: its name and the workspace holding it.
struct IDatasetItem : IUnknown {
  COM_INTERFACE_ID("{2D04C042-7766-11D0-B77D-00805F7CED21}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Null when the item belongs to no workspace.
  virtual HRESULT Workspace(IDataWorkspace** workspace) = 0;
};

// The name of a dataset, without opening it.
struct IDatasetNameInfo : IUnknown {
  COM_INTERFACE_ID("{2C224C7F-902F-4C4C-AD6E-03BE15B94A70}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT Type(int32_t* type) = 0;
  virtual HRESULT Open(IDataset** dataset) = 0;
};

// The object class id a table or feature class is registered under; -1 when
// the table is not registered.
struct IObjectClassIdentity : IUnknown {
  COM_INTERFACE_ID("{27FF15D4-56EC-44D3-B966-8F97FC604574}");
  virtual HRESULT ObjectClassID(int32_t* id) = 0;
};

// The names of the feature classes a feature dataset holds.
struct IDatasetNameObject : IUnknown {
  COM_INTERFACE_ID("{8F9EB436-F284-4DF8-AABF-342632F72CDD}");
  virtual HRESULT FeatureClassNames(IEnumDatasetNames** names) = 0;
};

struct IEnumDatasetNames : IUnknown {
  COM_INTERFACE_ID("{1C2B1D85-88EE-4F79-AB57-04468668363C}");
  virtual HRESULT Reset() = 0;
  // S_FALSE and null at the end. Each name answers IDatasetNameInfo and,
  // for tables and feature classes, IObjectClassIdentity.
  virtual HRESULT Next(IDatasetNameInfo** name) = 0;
};

// A table or feature class: its fields and identity.
struct IObjectClassInfo : IUnknown {
  COM_INTERFACE_ID("{72E5B06E-B363-46AC-871F-13427E68763C}");
  virtual HRESULT Fields(IFields** fields) = 0;
  virtual HRESULT FindField(const com::Bstr& name, int32_t* index) = 0;
  virtual HRESULT AddField(IField* field) = 0;
  virtual HRESULT ObjectClassID(int32_t* id) = 0;
  virtual HRESULT AliasName(com::Bstr* alias) = 0;
  virtual HRESULT OIDFieldName(com::Bstr* name) = 0;
  // The shape field's name; "" for a table.
  virtual HRESULT ShapeFieldName(com::Bstr* name) = 0;
};

// A feature class seen by its identity (for class containers).
struct IFeatureClassInfo : IUnknown {
  COM_INTERFACE_ID("{B43CFEC5-7ED3-486A-A44E-D1B8DAE793C9}");
  virtual HRESULT ObjectClassID(int32_t* id) = 0;
  virtual HRESULT ShapeType(int32_t* type) = 0;
};

// The classes a feature dataset holds.
struct IDatasetItemList : IUnknown {
  COM_INTERFACE_ID("{9681878E-DA55-4653-816B-B5E5E784D543}");
  virtual HRESULT ClassCount(int32_t* count) = 0;
  virtual HRESULT Class(int32_t index, IUnknown** featureClass) = 0;
  // E_FAIL (kObjectNotFound) with null when the dataset holds no class of that id.
  virtual HRESULT ClassByID(int32_t id, IUnknown** featureClass) = 0;
};

struct IClassSchemaEdit : IUnknown {
  COM_INTERFACE_ID("{64654191-E2E8-11D2-8A56-000000000000}");
  virtual HRESULT RegisterAsObjectClass(const com::Bstr& oidFieldName,
                                        const com::Bstr& keyword) = 0;
  virtual HRESULT AlterDomain(const com::Bstr& fieldName, IDomain* domain) = 0;
  virtual HRESULT AlterDefaultValue(const com::Bstr& fieldName, const com::Variant& value) = 0;
  virtual HRESULT AlterAliasName(const com::Bstr& alias) = 0;
  virtual HRESULT AlterFieldAliasName(const com::Bstr& fieldName, const com::Bstr& alias) = 0;
};

// Creating and opening datasets. Class identifiers are UID objects (or null).
struct IFeatureWorkspace : IUnknown {
  COM_INTERFACE_ID("{D9CAB491-3F69-11D1-B095-0000F8780820}");
  virtual HRESULT OpenTable(const com::Bstr& name, ITable** table) = 0;
  virtual HRESULT CreateTable(const com::Bstr& name, IFields* fields, IUnknown* classId,
                              IUnknown* extensionClassId, const com::Bstr& keyword,
                              ITable** table) = 0;
  virtual HRESULT OpenFeatureClass(const com::Bstr& name, IFeatureClass** featureClass) = 0;
  // featureType 1 is a simple feature class.
  virtual HRESULT CreateFeatureClass(const com::Bstr& name, IFields* fields, IUnknown* classId,
                                     IUnknown* extensionClassId, int32_t featureType,
                                     const com::Bstr& shapeFieldName, const com::Bstr& keyword,
                                     IFeatureClass** featureClass) = 0;
  virtual HRESULT OpenFeatureDataset(const com::Bstr& name, IFeatureDataset** dataset) = 0;
  virtual HRESULT CreateFeatureDataset(const com::Bstr& name, ISpatialReference* reference,
                                       IFeatureDataset** dataset) = 0;
};

// A feature dataset: a container of feature classes sharing its spatial reference.
struct IFeatureDataset : IUnknown {
  COM_INTERFACE_ID("{475C9B4D-C9EC-4078-9B99-8FB755F3CC50}");
  virtual HRESULT CreateFeatureClass(const com::Bstr& name, IFields* fields, IUnknown* classId,
                                     IUnknown* extensionClassId, int32_t featureType,
                                     const com::Bstr& shapeFieldName, const com::Bstr& keyword,
                                     IFeatureClass** featureClass) = 0;
};

// Attribute domains kept by the workspace.
struct IWorkspaceDomains : IUnknown {
  COM_INTERFACE_ID("{89F1C99C-E61B-44BD-839F-66F2471E9DE2}");
  virtual HRESULT AddDomain(IDomain* domain) = 0;
  virtual HRESULT DomainByName(const com::Bstr& name, IDomain** domain) = 0;
  virtual HRESULT DomainNames(std::vector<std::string>* names) = 0;
};
