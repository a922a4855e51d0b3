// Attributes of diagram and element types. An attribute answers IVxAttribute
// and the one interface of its kind; asking for another kind's interface fails
// with E_NOINTERFACE.
#pragma once

#include "schematic/Lists.h"

struct IVxObjectType;

enum VxAttributeKind : LONG {
  kVxConstantAttribute = 0,
  kVxFieldAttribute = 1,
  kVxFormattedAttribute = 2,
  kVxFunctionAttribute = 3,
  kVxGeometryAttribute = 4,
  kVxQueryAttribute = 5,
  kVxPropertySetAttribute = 8,
};

struct IVxAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D40-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Refused when empty or taken by another attribute of the owner (ignoring case).
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // Type in the start-up code's words.
  virtual HRESULT Kind(LONG* kind) = 0;
  virtual HRESULT Owner(IVxObjectType** owner) = 0;
  virtual HRESULT Delete() = 0;
};

struct IVxConstantAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D41-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT Value(com::Bstr* value) = 0;
  virtual HRESULT SetValue(const com::Bstr& value) = 0;
};

struct IVxFieldAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D42-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT FieldNames(IVxFieldNameList** fields) = 0;
  virtual HRESULT SetFieldNames(IVxFieldNameList* fields) = 0;
};

struct IVxFormattedAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D43-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT Format(com::Bstr* format) = 0;
  virtual HRESULT SetFormat(const com::Bstr& format) = 0;
  // Attributes in placeholder order.
  virtual HRESULT Parameters(IVxAttributeList** parameters) = 0;
  virtual HRESULT SetParameters(IVxAttributeList* parameters) = 0;
};

struct IVxFunctionAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D44-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT FunctionName(com::Bstr* name) = 0;
  virtual HRESULT SetFunctionName(const com::Bstr& name) = 0;
  virtual HRESULT AttributeSetName(com::Bstr* name) = 0;
  virtual HRESULT SetAttributeSetName(const com::Bstr& name) = 0;
  virtual HRESULT Parameters(IVxFieldNameList** parameters) = 0;
  virtual HRESULT SetParameters(IVxFieldNameList* parameters) = 0;
  // An optional object the function works on; kept, never called.
  virtual HRESULT LinkedObject(IUnknown** object) = 0;
  virtual HRESULT SetLinkedObject(IUnknown* object) = 0;
};

struct IVxGeometryAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D45-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT FieldName(com::Bstr* name) = 0;
  virtual HRESULT SetFieldName(const com::Bstr& name) = 0;
  // 0 X, 1 Y, 2 points.
  virtual HRESULT CoordinateType(LONG* type) = 0;
  virtual HRESULT SetCoordinateType(LONG type) = 0;
};

struct IVxQueryAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D46-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT DataSource(IVxDataSource** dataSource) = 0;
  virtual HRESULT SetDataSource(IVxDataSource* dataSource) = 0;
  virtual HRESULT FieldName(com::Bstr* name) = 0;
  virtual HRESULT SetFieldName(const com::Bstr& name) = 0;
  // QueryText in the data source editors.
  virtual HRESULT Query(com::Bstr* text) = 0;
  virtual HRESULT SetQuery(const com::Bstr& text) = 0;
  virtual HRESULT QueryParameters(IVxQueryParameters** parameters) = 0;
  virtual HRESULT SetQueryParameters(IVxQueryParameters* parameters) = 0;
};

struct IVxPropertySetAttribute : IUnknown {
  COM_INTERFACE_ID("{2F8B6D47-1E7C-4A93-8D5B-6C0A9E1F3B51}");
  virtual HRESULT TypeText(com::Bstr* text) = 0;
  virtual HRESULT SetTypeText(const com::Bstr& text) = 0;
  virtual HRESULT FieldName(com::Bstr* name) = 0;
  virtual HRESULT SetFieldName(const com::Bstr& name) = 0;
};
