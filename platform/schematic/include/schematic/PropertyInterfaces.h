// Properties of element types, their filters, and flag and pattern models.
#pragma once

#include "schematic/ByName.h"
#include "schematic/Lists.h"

enum VxPropertyKind : LONG {
  kVxDiscreteProperty = 2060,
  kVxBoundedProperty = 2061,
  kVxTextualProperty = 2063,
  kVxDirectProperty = 2064,
};

struct IVxProperty : IUnknown {
  COM_INTERFACE_ID("{4B9E1C50-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Kind(LONG* kind) = 0;
  virtual HRESULT ElementType(IVxElementType** elementType) = 0;
  // DisplayFlagModel elsewhere; null clears.
  virtual HRESULT FlagModel(IVxFlagModel** flagModel) = 0;
  virtual HRESULT SetFlagModel(IVxFlagModel* flagModel) = 0;
  // The associated attribute (AssociatedAttribute elsewhere), or null.
  virtual HRESULT Attribute(IVxAttribute** attribute) = 0;
  virtual HRESULT GetEffect(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetEffect(LONG code, const com::Variant& value) = 0;
  virtual HRESULT RemoveEffect(LONG code) = 0;
  virtual HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) = 0;
  virtual HRESULT Delete() = 0;
};

// A direct property: the element effect it drives.
struct IVxTypedProperty : IVxProperty {
  COM_INTERFACE_ID("{4B9E1C51-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  COM_INTERFACE_BASE(IVxProperty);
  virtual HRESULT EffectCode(LONG* code) = 0;
};

struct IVxBoundedFilter;
struct IVxDiscreteFilter;

// Filters keep positions 1..n in list order, renumbered after a removal. A filter's name
// (created or renamed) is refused when another filter of the property holds it: exactly for a
// bounded property, ignoring case for a discrete one.
struct IVxBoundedProperty : IVxProperty {
  COM_INTERFACE_ID("{4B9E1C52-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  COM_INTERFACE_BASE(IVxProperty);
  virtual HRESULT Filters(IVxFilterList** filters) = 0;
  virtual HRESULT RemoveFilter(LONG position) = 0;
  // Inserts at `position` (1..Count+1); bounds are stored as effects 1061 and 1062.
  virtual HRESULT CreateBoundedFilter(LONG position, const com::Bstr& name,
                                      const com::Variant& lower, const com::Variant& upper,
                                      IVxBoundedFilter** filter) = 0;
};

struct IVxDiscreteProperty : IVxProperty {
  COM_INTERFACE_ID("{4B9E1C53-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  COM_INTERFACE_BASE(IVxProperty);
  virtual HRESULT Filters(IVxFilterList** filters) = 0;
  virtual HRESULT RemoveFilter(LONG position) = 0;
  // The value is stored as effect 1060.
  virtual HRESULT CreateDiscreteFilter(LONG position, const com::Bstr& name,
                                       const com::Variant& value, IVxDiscreteFilter** filter) = 0;
};

struct IVxSubSymbolEffect : IUnknown {
  COM_INTERFACE_ID("{4B9E1C54-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  virtual HRESULT SubSymbolName(com::Bstr* name) = 0;
  virtual HRESULT Code(LONG* code) = 0;
  virtual HRESULT Value(com::Variant* value) = 0;
};

struct IVxFilter : IUnknown {
  COM_INTERFACE_ID("{4B9E1C55-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  virtual HRESULT Position(LONG* position) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Property(IVxProperty** property) = 0;
  virtual HRESULT PatternModels(IVxPatternModelList** patternModels) = 0;
  virtual HRESULT AddPatternModel(IVxPatternModel* patternModel) = 0;
  // The project keeps the model.
  virtual HRESULT RemovePatternModel(IVxPatternModel* patternModel) = 0;
  // Always a list, possibly empty.
  virtual HRESULT SubSymbolEffects(IVxSubSymbolEffectList** effects) = 0;
  virtual HRESULT IsSubSymbolEffectSet(const com::Bstr& subSymbol, LONG code,
                                       VARIANT_BOOL* isSet) = 0;
  virtual HRESULT GetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                     com::Variant* value) = 0;
  virtual HRESULT SetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                     const com::Variant& value) = 0;
  virtual HRESULT RemoveSubSymbolEffect(const com::Bstr& subSymbol, LONG code) = 0;
  virtual HRESULT GetEffect(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetEffect(LONG code, const com::Variant& value) = 0;
  virtual HRESULT RemoveEffect(LONG code) = 0;
  virtual HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) = 0;
};

struct IVxBoundedFilter : IVxFilter {
  COM_INTERFACE_ID("{4B9E1C56-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  COM_INTERFACE_BASE(IVxFilter);
};

struct IVxDiscreteFilter : IVxFilter {
  COM_INTERFACE_ID("{4B9E1C57-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  COM_INTERFACE_BASE(IVxFilter);
};

// The kind code of a filter: 2061 bounded, 2060 discrete.
struct IVxSubElementKind : IUnknown {
  COM_INTERFACE_ID("{4B9E1C58-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  virtual HRESULT Kind(LONG* kind) = 0;
};

struct IVxFlagModel : IUnknown {
  COM_INTERFACE_ID("{4B9E1C59-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Refused for an empty name or another model's name (ignoring case).
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT GetEffect(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetEffect(LONG code, const com::Variant& value) = 0;
  virtual HRESULT RemoveEffect(LONG code) = 0;
  virtual HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) = 0;
  // Removes it from the project and from every element type and property using it.
  virtual HRESULT Delete() = 0;
};

enum VxPatternModelKind : LONG {
  kVxSymbolPatternModel = 1021,
  kVxTextPatternModel = 1109,
};

struct IVxPatternModel : IUnknown {
  COM_INTERFACE_ID("{4B9E1C5A-7F2A-4D16-A3C8-5E0B7D2F9A61}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Kind(LONG* kind) = 0;
  virtual HRESULT Text(com::Bstr* text) = 0;
  virtual HRESULT SetText(const com::Bstr& text) = 0;
  virtual HRESULT GetEffect(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetEffect(LONG code, const com::Variant& value) = 0;
  virtual HRESULT RemoveEffect(LONG code) = 0;
  virtual HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) = 0;
  virtual HRESULT Delete() = 0;
};
