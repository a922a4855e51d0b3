// VARIANT with the OLE Automation conversion and comparison rules.
//
// The members mirror the VARIANT fields so that code reads as it does on Windows
// (`v.vt == VT_R8 ? v.dblVal : ...`). A value keeps exactly the type it was
// made with; conversion happens only through VariantChangeType(Ex).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/SafeArray.h"

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

// Flags of VariantChangeType.
inline constexpr uint16_t VARIANT_NOVALUEPROP = 0x1;
inline constexpr uint16_t VARIANT_ALPHABOOL = 0x2;
inline constexpr uint16_t VARIANT_NOUSEROVERRIDE = 0x4;
inline constexpr uint16_t VARIANT_LOCALBOOL = 0x10;

// Results of VarCmp.
inline constexpr HRESULT VARCMP_LT = 0;
inline constexpr HRESULT VARCMP_EQ = 1;
inline constexpr HRESULT VARCMP_GT = 2;
inline constexpr HRESULT VARCMP_NULL = 3;
// Flags of VarCmp.
inline constexpr ULONG NORM_IGNORECASE = 0x1;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x800;
inline constexpr LCID LOCALE_INVARIANT = 0x7F;

// Currency: a 64-bit integer of ten-thousandths.
struct CY {
  int64_t int64;
  constexpr bool operator==(const CY&) const = default;
};

// DECIMAL: 96-bit magnitude scaled by a power of ten, with a sign.
struct DECIMAL {
  uint8_t scale = 0;  // 0..28
  uint8_t sign = 0;   // 0x80 for negative
  uint32_t Hi32 = 0;
  uint64_t Lo64 = 0;
  constexpr bool operator==(const DECIMAL&) const = default;
};

namespace com {

class Variant {
 public:
  Variant() = default;
  Variant(int16_t v) : vt(VT_I2) { iVal = v; }
  Variant(int32_t v) : vt(VT_I4) { lVal = v; }
  Variant(uint8_t v) : vt(VT_UI1) { bVal = v; }
  Variant(float v) : vt(VT_R4) { fltVal = v; }
  Variant(double v) : vt(VT_R8) { dblVal = v; }
  Variant(bool v) : vt(VT_BOOL) { boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; }
  Variant(const char* text) : vt(VT_BSTR), bstrVal(text) {}
  Variant(std::string text) : vt(VT_BSTR), bstrVal(std::move(text)) {}
  Variant(Bstr text) : vt(VT_BSTR), bstrVal(std::move(text)) {}
  Variant(IUnknown* unknown) : vt(VT_UNKNOWN), punkVal(unknown) {}
  template <class T>
  Variant(const ComPtr<T>& p) : Variant(static_cast<IUnknown*>(p.Get())) {}
  // Takes the array; the element type joins VT_ARRAY.
  Variant(std::unique_ptr<SafeArray> array);

  static Variant Null();
  static Variant Error(SCODE code);
  // A missing optional argument: VT_ERROR with DISP_E_PARAMNOTFOUND.
  static Variant Missing();
  static Variant Date(DATE value);
  static Variant Currency(CY value);
  static Variant Decimal(DECIMAL value);
  static Variant Dispatch(IUnknown* object);
  static Variant Int64(int64_t value);
  // The value a type and eight bytes make, as IsPlainBits tells of a value.
  static Variant PlainBits(VARTYPE type, uint64_t bits);

  Variant(const Variant& other) { CopyFrom(other); }
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  Variant& operator=(Variant&& other) noexcept;
  ~Variant() = default;

  // Most values cleared are numbers: those clear in place, without a call.
  void Clear() {
    vt = VT_EMPTY;
    ullVal = 0;
    decVal = {};
    if (HoldsReference()) ReleaseReferences();
  }
  bool IsEmpty() const { return vt == VT_EMPTY; }
  bool IsNull() const { return vt == VT_NULL; }
  bool IsMissing() const { return vt == VT_ERROR && scode == DISP_E_PARAMNOTFOUND; }
  // Whether the value is its type and its eight bytes and nothing more (numbers, dates, booleans,
  // errors, empty, null), so that those two say all of it.
  bool IsPlainBits() const { return !HoldsReference() && decVal == DECIMAL{}; }

  // Exact equality: same type and same value (objects by identity).
  friend bool operator==(const Variant& a, const Variant& b);

  VARTYPE vt = VT_EMPTY;
  union {
    int8_t cVal;
    int16_t iVal;
    int32_t lVal;
    int64_t llVal;
    uint8_t bVal;
    uint16_t uiVal;
    uint32_t ulVal;
    uint64_t ullVal = 0;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    DATE date;
    CY cyVal;
  };
  DECIMAL decVal{};
  Bstr bstrVal;
  ComPtr<IUnknown> punkVal;  // VT_UNKNOWN and VT_DISPATCH
  std::unique_ptr<SafeArray> parray;

 private:
  // Most values copied are numbers: those copy in place, without a call.
  void CopyFrom(const Variant& other) {
    vt = other.vt;
    ullVal = other.ullVal;
    decVal = other.decVal;
    if (!other.HoldsReference() && !HoldsReference()) return;
    CopyReferencesFrom(other);
  }
  // Whether a text, an object or an array is held, whatever the type says.
  bool HoldsReference() const { return !bstrVal.IsNull() || punkVal || parray; }
  void CopyReferencesFrom(const Variant& other);
  void ReleaseReferences();
};

}  // namespace com

// OLE Automation's value functions.
HRESULT VariantClear(com::Variant* v);
// Deep copy; fails with E_OUTOFMEMORY where a test made it fail.
HRESULT VariantCopy(com::Variant* dest, const com::Variant* src);
HRESULT VariantChangeType(com::Variant* dest, const com::Variant* src, uint16_t flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(com::Variant* dest, const com::Variant* src, LCID lcid, uint16_t flags,
                            VARTYPE vt);
// Compares two values: VARCMP_LT, VARCMP_EQ, VARCMP_GT, or VARCMP_NULL when
// either is Null; numbers compare by value across types.
HRESULT VarCmp(const com::Variant* left, const com::Variant* right, LCID lcid, ULONG flags);

namespace com {

// Conversions that throw ComError on failure, for code that works with exceptions.
double ToDouble(const Variant& v, LCID lcid = LOCALE_USER_DEFAULT);
int32_t ToInt32(const Variant& v, LCID lcid = LOCALE_USER_DEFAULT);
int16_t ToInt16(const Variant& v, LCID lcid = LOCALE_USER_DEFAULT);
bool ToBool(const Variant& v, LCID lcid = LOCALE_USER_DEFAULT);
std::string ToText(const Variant& v, LCID lcid = LOCALE_USER_DEFAULT);

namespace testing {
// Makes the n-th next VariantCopy (1 = the next one) fail with `hr`: the
// injected failure "VariantCopy" of com/FailureInjection.h, armed afresh.
void FailVariantCopy(int nth, HRESULT hr = E_OUTOFMEMORY);
}  // namespace testing

}  // namespace com
