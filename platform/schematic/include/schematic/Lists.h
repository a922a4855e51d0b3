// Ordered lists of the object model and the small value objects they hold.
//
// Lists count from 1. A list that an object hands out is a snapshot of what it
// holds at that moment: adding to it or removing from it changes the list, not
// its owner; the owner changes through its own members. The same classes are
// created by class identifier (VxElementTypeSet, VxFieldNameList, ...), and a
// put of such a list keeps the very object given.
#pragma once

#include "com/Variant.h"

struct IVxAttribute;
struct IVxDataSource;
struct IVxDiagramType;
struct IVxElementType;
struct IVxFilter;
struct IVxFlagModel;
struct IVxLibrarySymbol;
struct IVxPatternModel;
struct IVxProperty;
struct IVxSubSymbolEffect;
struct IVxUserAttributeSet;
struct IVxUserProcedureSet;

// What every list answers, whatever it holds.
struct IVxList : IUnknown {
  COM_INTERFACE_ID("{3A0F6E20-5C1B-4D7A-8E93-1F2A6B4C8D01}");
  virtual HRESULT Count(LONG* count) = 0;
  // The item at a 1-based position; E_INVALIDARG outside 1..Count.
  virtual HRESULT ItemUnknown(LONG index, IUnknown** item) = 0;
};

// A list of one kind of object: Item, Add (at the end), Remove (by position), Clear.
#define SCHEMATIC_OBJECT_LIST(ListName, ItemType, iid)     \
  struct ListName : IVxList {                              \
    COM_INTERFACE_ID(iid);                                 \
    COM_INTERFACE_BASE(IVxList);                           \
    virtual HRESULT Item(LONG index, ItemType** item) = 0; \
    virtual HRESULT Add(ItemType* item) = 0;               \
    virtual HRESULT Remove(LONG index) = 0;                \
    virtual HRESULT Clear() = 0;                           \
  }

struct IVxFieldName : IUnknown {
  COM_INTERFACE_ID("{3A0F6E31-5C1B-4D7A-8E93-1F2A6B4C8D01}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
};

struct IVxQueryParameter : IUnknown {
  COM_INTERFACE_ID("{3A0F6E21-5C1B-4D7A-8E93-1F2A6B4C8D01}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT IsText(VARIANT_BOOL* isText) = 0;
  virtual HRESULT SetIsText(VARIANT_BOOL isText) = 0;
};

// A key item of the named values: a name and nothing else.
struct IVxUserData : IUnknown {
  COM_INTERFACE_ID("{3A0F6E22-5C1B-4D7A-8E93-1F2A6B4C8D01}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
};

// Values of any type, in order.
struct IVxValueList : IUnknown {
  COM_INTERFACE_ID("{3A0F6E23-5C1B-4D7A-8E93-1F2A6B4C8D01}");
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT Item(LONG index, com::Variant* value) = 0;
  virtual HRESULT Add(const com::Variant& value) = 0;
  virtual HRESULT Clear() = 0;
};

SCHEMATIC_OBJECT_LIST(IVxFieldNameList, IVxFieldName, "{3A0F6E32-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxQueryParameters, IVxQueryParameter,
                      "{3A0F6E24-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxAttributeList, IVxAttribute, "{3A0F6E33-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxElementTypeSet, IVxElementType, "{3A0F6E25-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxDiagramTypeSet, IVxDiagramType, "{3A0F6E26-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxSubSymbolList, IVxLibrarySymbol, "{3A0F6E27-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxPropertyList, IVxProperty, "{3A0F6E28-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxFilterList, IVxFilter, "{3A0F6E29-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxFlagModelList, IVxFlagModel, "{3A0F6E2A-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxPatternModelList, IVxPatternModel,
                      "{3A0F6E2B-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxDataSourceList, IVxDataSource, "{3A0F6E2C-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxUserDataList, IVxUserData, "{3A0F6E2D-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxSubSymbolEffectList, IVxSubSymbolEffect,
                      "{3A0F6E2E-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxUserAttributeSetList, IVxUserAttributeSet,
                      "{3A0F6E2F-5C1B-4D7A-8E93-1F2A6B4C8D01}");
SCHEMATIC_OBJECT_LIST(IVxUserProcedureSetList, IVxUserProcedureSet,
                      "{3A0F6E30-5C1B-4D7A-8E93-1F2A6B4C8D01}");
