// Interfaces of the members the designer reaches by member name.
//
// On Windows the designer calls these through late binding on objects of several kinds;
// here every kind that answers a name implements the small interface made of
// it, and an object without it fails as a late-bound call of a missing member
// does (com::ComError 438 in the caller's helper).
#pragma once

#include "com/Variant.h"

struct IVxProperty;
struct IVxElementType;

// "GetEffect", "SetEffect", "RemoveEffect", "IsEffectSet" by code: project
// (its graphic parameters), element types, properties, filters, flag and
// pattern models. Values keep their type and integer width; removing an unset
// code changes nothing.
struct IEffectOwner : IUnknown {
  COM_INTERFACE_ID("{6C1E5A30-2B7D-4E8F-9A41-0D3C2B7E9F10}");
  virtual HRESULT GetEffect(LONG code, com::Variant* value) = 0;
  virtual HRESULT SetEffect(LONG code, const com::Variant& value) = 0;
  virtual HRESULT RemoveEffect(LONG code) = 0;
  virtual HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) = 0;
};

// Effects of the sub symbols of element types and property filters, by
// (sub symbol name, code).
struct ISubSymbolEffectOwner : IUnknown {
  COM_INTERFACE_ID("{6C1E5A31-2B7D-4E8F-9A41-0D3C2B7E9F10}");
  virtual HRESULT IsSubSymbolEffectSet(const com::Bstr& subSymbol, LONG code,
                                       VARIANT_BOOL* isSet) = 0;
  virtual HRESULT GetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                     com::Variant* value) = 0;
  virtual HRESULT SetSubSymbolEffect(const com::Bstr& subSymbol, LONG code,
                                     const com::Variant& value) = 0;
  virtual HRESULT RemoveSubSymbolEffect(const com::Bstr& subSymbol, LONG code) = 0;
};

// Effects of the poles of an element type, by (pole name, code).
struct IPoleEffectOwner : IUnknown {
  COM_INTERFACE_ID("{6C1E5A32-2B7D-4E8F-9A41-0D3C2B7E9F10}");
  virtual HRESULT SetPoleEffect(const com::Bstr& pole, LONG code, const com::Variant& value) = 0;
  virtual HRESULT GetPoleEffect(const com::Bstr& pole, LONG code, com::Variant* value) = 0;
  virtual HRESULT IsPoleEffectSet(const com::Bstr& pole, LONG code, VARIANT_BOOL* isSet) = 0;
  virtual HRESULT RemovePoleEffect(const com::Bstr& pole, LONG code) = 0;
};

// "Name" of element types and properties.
struct INameMember : IUnknown {
  COM_INTERFACE_ID("{6C1E5A33-2B7D-4E8F-9A41-0D3C2B7E9F10}");
  virtual HRESULT Name(com::Bstr* name) = 0;
};

// "Property" of a filter.
struct IPropertyMember : IUnknown {
  COM_INTERFACE_ID("{6C1E5A34-2B7D-4E8F-9A41-0D3C2B7E9F10}");
  virtual HRESULT Property(IVxProperty** property) = 0;
};

// "ElementType" of a property.
struct IElementTypeMember : IUnknown {
  COM_INTERFACE_ID("{6C1E5A35-2B7D-4E8F-9A41-0D3C2B7E9F10}");
  virtual HRESULT ElementType(IVxElementType** elementType) = 0;
};
