// Members every object of the display model answers beside ObjectClone and IPersistStream, and
// the enumeration of symbols that hosts hand to pages.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

// Carries properties between objects of different classes, by kind: a colour, a line.
struct PropertyTransfer : IUnknown {
  COM_INTERFACE_ID("{8A11AD55-2F4F-11D3-9FA0-00C04F6BC6A5}");
  // The receiver's value of the sample's kind: for a colour sample its colour, for a line
  // symbol sample its outline (a line symbol: itself), as a new object. Empty and S_FALSE when
  // the receiver has none.
  virtual HRESULT TransferValue(IUnknown* sample, com::Variant* value) = 0;
  // Applies a value (a colour, a line symbol, or a symbol whose colour, width, size and outline
  // it takes where it has them too) to the receiver; S_FALSE when nothing applied.
  virtual HRESULT ApplyValue(const com::Variant& value, LONG flags) = 0;
};

struct ObjectDisplayName : IUnknown {
  COM_INTERFACE_ID("{F47B9B56-7EFE-4EE4-B7D4-445F93FF390E}");
  // The class's name as lists show it ("Simple Line Symbol").
  virtual HRESULT DisplayName(com::Bstr* name) = 0;
};

struct SymbolTypeIdentity : IUnknown {
  COM_INTERFACE_ID("{67A4D651-69E0-11D2-8500-0000F875B9C6}");
  // A new ClassIdentifier (it answers IUID) holding the object's class.
  virtual HRESULT TypeIdentity(IUnknown** identifier) = 0;
};

// Symbols one by one, as hosts hand them to pages.
struct SymbolEnumeration : IUnknown {
  COM_INTERFACE_ID("{2F77F380-4448-11D2-97CC-0080C7E04196}");
  // Non-zero while it delivers an object; 0 with null after the last.
  virtual BOOL Next(IUnknown** symbol) = 0;
  virtual HRESULT Reset() = 0;
};
