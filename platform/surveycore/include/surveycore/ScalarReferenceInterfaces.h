// Scalar references: units described as a factor and an offset on a base.
//
// A value v in a reference R is v * R.Factor + R.Offset in R's base. A base
// has no base of its own; the environment's bases "Length" and "Angle" carry
// the unit category (surveycore/UnitCategory.h) of every reference made on
// them, and two bases with one category are the same base.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Variant.h"

struct IScalarReference : IUnknown {
  COM_INTERFACE_ID("{FFA0F325-42F1-11D4-BA17-8C0219000000}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // The category of the reference's base (GUID_NULL for a base that has none).
  virtual HRESULT UnitCategory(GUID* category) = 0;
  // S_FALSE and null for a base.
  virtual HRESULT Base(IScalarReference** base) = 0;
  // Base units per unit.
  virtual HRESULT Factor(double* factor) = 0;
  virtual HRESULT Offset(double* offset) = 0;
  // True when both convert to one base with the same factor and offset.
  virtual HRESULT IsEqual(IScalarReference* other, VARIANT_BOOL* equal) = 0;
};

// Callers reach these operations by position, so the reserved ones hold the
// places of operations this stand-in does not offer; they answer E_NOTIMPL.
struct IScalarReferenceEdit : IUnknown {
  COM_INTERFACE_ID("{BF3E8FF1-4437-11D4-BA17-8C0219000000}");
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  // Null makes the reference a base; a base chain that would loop gives E_INVALIDARG.
  virtual HRESULT SetBase(IScalarReference* base) = 0;
  // Zero gives E_INVALIDARG: a value could not be converted back.
  virtual HRESULT SetFactor(double factor) = 0;
  virtual HRESULT SetOffset(double offset) = 0;
};

// Reached by position like the edit interface; the reserved operations answer E_NOTIMPL.
struct IScalarReferenceEnvironment : IUnknown {
  COM_INTERFACE_ID("{38006281-455A-11D4-BA17-8C0219000000}");
  // "Length" or "Angle", without regard to case.
  virtual HRESULT BaseReferenceByName(const com::Bstr& name, IScalarReference** base) = 0;
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT Reserved9() = 0;
  // A surveycore::UnitCode; each code gives the same object on every call.
  virtual HRESULT PredefinedReference(int32_t code, IScalarReference** reference) = 0;
};

struct IScalarValueConverter : IUnknown {
  COM_INTERFACE_ID("{FFA0F327-42F1-11D4-BA17-8C0219000000}");
  virtual HRESULT FromReference(IScalarReference** from) = 0;
  virtual HRESULT ToReference(IScalarReference** to) = 0;
  virtual HRESULT SetReferences(IScalarReference* from, IScalarReference* to) = 0;
  // `options` is passed empty. E_UNEXPECTED before SetReferences; E_FAIL when
  // the two references have different bases.
  virtual HRESULT Convert(const com::Variant& options, double value, double* result) = 0;
};
