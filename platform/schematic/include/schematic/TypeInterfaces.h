// Diagram types and element types, and the named values they carry.
#pragma once

#include "schematic/ByName.h"
#include "schematic/Lists.h"

struct IVxProject;

// Element kind codes.
enum VxElementKind : LONG {
  kVxNodeOnLink = 1998,
  kVxSubLink = 1999,
  kVxLink = 2004,
  kVxNode = 2006,
  kVxDrawing = 2008,
};

// Named values: stored by the name of a key item (VxUserData), ignoring case.
// A value may be any variant, objects of the caller's own included; they are
// kept while the project lives.
struct IVxUserDataValues : IUnknown {
  COM_INTERFACE_ID("{7E2C4B10-6D3A-4C85-B1F2-9A8E0D4C3B21}");
  // Empty (S_FALSE) when nothing is stored under the key's name.
  virtual HRESULT GetValue(IVxUserData* key, com::Variant* value) = 0;
  virtual HRESULT SetValue(IVxUserData* key, const com::Variant& value) = 0;
  virtual HRESULT RemoveValue(IVxUserData* key) = 0;
};

// What diagram types and element types share.
struct IVxObjectType : IUnknown {
  COM_INTERFACE_ID("{7E2C4B11-6D3A-4C85-B1F2-9A8E0D4C3B21}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Refused when empty or when another type of the same sort has the name.
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Project(IVxProject** project) = 0;
  virtual HRESULT DataSource(IVxDataSource** dataSource) = 0;
  virtual HRESULT SetDataSource(IVxDataSource* dataSource) = 0;
  // The query text (QueryText in the data source editors).
  virtual HRESULT Query(com::Bstr* text) = 0;
  virtual HRESULT SetQuery(const com::Bstr& text) = 0;
  virtual HRESULT QueryParameters(IVxQueryParameters** parameters) = 0;
  virtual HRESULT SetQueryParameters(IVxQueryParameters* parameters) = 0;
  // May be null.
  virtual HRESULT IdentifierFields(IVxFieldNameList** fields) = 0;
  virtual HRESULT SetIdentifierFields(IVxFieldNameList* fields) = 0;
  virtual HRESULT Attributes(IVxAttributeList** attributes) = 0;
  // Looks on this type only, ignoring case; null (S_FALSE) when absent.
  virtual HRESULT FindAttribute(const com::Bstr& name, IVxAttribute** attribute) = 0;
  // Kinds 0 constant, 1 field, 2 formatted, 3 function, 4 geometry, 5 query, 8 property set.
  virtual HRESULT CreateAttribute(const com::Bstr& name, LONG kind, IVxAttribute** attribute) = 0;
  virtual HRESULT DeleteAttribute(IVxAttribute* attribute) = 0;
  // The types below this one, at any depth, in project order: an
  // IVxDiagramTypeSet for a diagram type, an IVxElementTypeSet for an element type.
  virtual HRESULT DescendantTypes(IVxList** descendants) = 0;
  // Removes the type from its project; its children go with it when
  // `recursive`, else they move up to its parent.
  virtual HRESULT Delete(VARIANT_BOOL recursive) = 0;
};

struct IVxDiagramType : IVxObjectType {
  COM_INTERFACE_ID("{7E2C4B12-6D3A-4C85-B1F2-9A8E0D4C3B21}");
  COM_INTERFACE_BASE(IVxObjectType);
  virtual HRESULT Parent(IVxDiagramType** parent) = 0;
  virtual HRESULT SetParent(IVxDiagramType* parent) = 0;
  virtual HRESULT Children(IVxDiagramTypeSet** children) = 0;
  virtual HRESULT AssociatedElementTypes(IVxElementTypeSet** elementTypes) = 0;
  // AssociateElementType / DissociateElementType / IsElementTypeAssociated elsewhere.
  virtual HRESULT Associate(IVxElementType* elementType) = 0;
  virtual HRESULT Dissociate(IVxElementType* elementType) = 0;
  virtual HRESULT IsAssociated(IVxElementType* elementType, VARIANT_BOOL* associated) = 0;
};

struct IVxElementType : IVxObjectType {
  COM_INTERFACE_ID("{7E2C4B13-6D3A-4C85-B1F2-9A8E0D4C3B21}");
  COM_INTERFACE_BASE(IVxObjectType);
  // The element kind code (KindCode in the behaviour panel).
  virtual HRESULT Kind(LONG* kind) = 0;
  virtual HRESULT Parent(IVxElementType** parent) = 0;
  virtual HRESULT SetParent(IVxElementType* parent) = 0;
  virtual HRESULT Children(IVxElementTypeSet** children) = 0;
  // Itself when it is a group, else its nearest group ancestor, else null.
  virtual HRESULT Group(IVxElementType** group) = 0;
  // GroupFlag in the behaviour panel.
  virtual HRESULT IsElementGroup(VARIANT_BOOL* isGroup) = 0;
  virtual HRESULT SetIsElementGroup(VARIANT_BOOL isGroup) = 0;
  // The diagram types associated with it (AssociatedDiagramTypes in the effect windows).
  virtual HRESULT DiagramTypes(IVxDiagramTypeSet** diagramTypes) = 0;

  virtual HRESULT GetEffect(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetEffect(LONG code, const com::Variant& value) = 0;
  virtual HRESULT RemoveEffect(LONG code) = 0;
  virtual HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) = 0;

  virtual HRESULT Properties(IVxPropertyList** properties) = 0;
  // Its own property of that name (ignoring case), else one associated with it; null
  // (S_FALSE) for none.
  virtual HRESULT GetProperty(const com::Bstr& name, IVxProperty** property) = 0;
  // kind 2060 discrete, 2061 bounded, 2063 textual, 2064 direct; valueType
  // is stored as effect 1048; effectCode is the direct property's element effect.
  virtual HRESULT CreateProperty(const com::Bstr& name, LONG kind, LONG valueType, LONG effectCode,
                                 IVxProperty** property) = 0;
  virtual HRESULT DeleteProperty(IVxProperty* property) = 0;
  // Properties associated with an attribute of this name; "" gives every associated one.
  virtual HRESULT AssociatedProperties(const com::Bstr& attributeName,
                                       IVxPropertyList** properties) = 0;
  virtual HRESULT AssociateProperty(IVxProperty* property, const com::Bstr& attributeName) = 0;
  virtual HRESULT DissociateProperty(IVxProperty* property) = 0;
  // The attribute a property of this name is associated with on this type, or null.
  virtual HRESULT GetPropertyAttribute(const com::Bstr& propertyName, IVxAttribute** attribute) = 0;

  // User data items associated with an attribute name; "" gives all.
  virtual HRESULT AssociatedUserDatas(const com::Bstr& attributeName, IVxUserDataList** items) = 0;
  virtual HRESULT AssociateUserData(IVxUserData* item, const com::Bstr& attributeName) = 0;
  virtual HRESULT DissociateUserData(IVxUserData* item) = 0;
  // The attribute a user data item of this name is associated with, or null.
  virtual HRESULT GetUserDataAttribute(const com::Bstr& userDataName, IVxAttribute** attribute) = 0;

  virtual HRESULT FlagModels(IVxFlagModelList** flagModels) = 0;
  virtual HRESULT GetFlagModel(const com::Bstr& name, IVxFlagModel** flagModel) = 0;
  // `code` tells how the model is used (2056 for a pole).
  virtual HRESULT AddFlagModel(IVxFlagModel* flagModel, LONG code) = 0;
  virtual HRESULT RemoveFlagModel(IVxFlagModel* flagModel) = 0;
  virtual HRESULT PatternModels(IVxPatternModelList** patternModels) = 0;
  // Null (S_FALSE) when none of its pattern models has the name (ignoring case).
  virtual HRESULT GetPatternModel(const com::Bstr& name, IVxPatternModel** patternModel) = 0;
  virtual HRESULT AddPatternModel(IVxPatternModel* patternModel) = 0;
  virtual HRESULT RemovePatternModel(IVxPatternModel* patternModel) = 0;
  virtual HRESULT SubSymbolEffects(IVxSubSymbolEffectList** effects) = 0;
  virtual HRESULT IsSubSymbolEffectSet(const com::Bstr& subSymbol, LONG code,
                                       VARIANT_BOOL* isSet) = 0;
  virtual HRESULT GetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                     com::Variant* value) = 0;
  virtual HRESULT SetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                     const com::Variant& value) = 0;
  virtual HRESULT RemoveSubSymbolEffect(const com::Bstr& subSymbol, LONG code) = 0;
};
