// VARIANT storage, copying, conversion and comparison.
//
// Conversions follow OLE Automation: numbers go through a long double (exact
// for every 64-bit integer), integer targets round half to even and fail with
// DISP_E_OVERFLOW out of range, Empty counts as zero or "", Null converts to
// nothing but Null, text parses as a number in the caller's locale.
#include "com/Variant.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "NumberText.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"

namespace com {

namespace testing {
// Earlier settings are cleared first, so zero or a negative nth just switches the failure off.
void FailVariantCopy(int nth, HRESULT hr) {
  Failures().Clear("VariantCopy");
  if (nth > 0) Failures().Arm("VariantCopy", hr, nth);
}
}  // namespace testing

Variant::Variant(std::unique_ptr<SafeArray> array) {
  if (array) {
    // The type combines the array flag with the element type, so an array of strings is VT_ARRAY |
    // VT_BSTR. A null pointer leaves the variant in its default state.
    vt = static_cast<VARTYPE>(VT_ARRAY | array->ElementType());
    parray = std::move(array);
  }
}

Variant Variant::Null() {
  Variant v;
  v.vt = VT_NULL;
  return v;
}
Variant Variant::Error(SCODE code) {
  Variant v;
  v.vt = VT_ERROR;
  v.scode = code;
  return v;
}
// OLE Automation marks an omitted optional argument with this error code, not with Empty.
Variant Variant::Missing() {
  return Error(DISP_E_PARAMNOTFOUND);
}
Variant Variant::Date(DATE value) {
  Variant v;
  v.vt = VT_DATE;
  v.date = value;
  return v;
}
Variant Variant::Currency(CY value) {
  Variant v;
  v.vt = VT_CY;
  v.cyVal = value;
  return v;
}
Variant Variant::Decimal(DECIMAL value) {
  Variant v;
  v.vt = VT_DECIMAL;
  v.decVal = value;
  return v;
}
Variant Variant::Dispatch(IUnknown* object) {
  // Both object types keep their pointer in punkVal, so changing the type afterwards is enough.
  Variant v(object);
  v.vt = VT_DISPATCH;
  return v;
}
Variant Variant::Int64(int64_t value) {
  Variant v;
  v.vt = VT_I8;
  v.llVal = value;
  return v;
}

// Writes through ullVal, so it suits only types whose value lies in that plain storage, not
// strings, objects, arrays or decimals.
Variant Variant::PlainBits(VARTYPE type, uint64_t bits) {
  Variant v;
  v.vt = type;
  v.ullVal = bits;
  return v;
}

void Variant::CopyReferencesFrom(const Variant& other) {
  bstrVal = other.bstrVal;
  punkVal = other.punkVal;
  // The array has a single owner, so a copy needs a SafeArray of its own. Changing an element in
  // one variant then leaves the other alone.
  parray = other.parray ? std::make_unique<SafeArray>(*other.parray) : nullptr;
}

Variant::Variant(Variant&& other) noexcept : vt(other.vt), decVal(other.decVal) {
  // Carries over the numeric value whatever its type; decVal is copied separately.
  ullVal = other.ullVal;
  // Most values moved are numbers: nothing more to take.
  if (other.HoldsReference()) {
    bstrVal = std::move(other.bstrVal);
    punkVal = std::move(other.punkVal);
    parray = std::move(other.parray);
  }
  // Clearing comes last because the test and the moves above still need the source's contents.
  other.Clear();
}

Variant& Variant::operator=(Variant&& other) noexcept {
  // Without this test, moving a variant onto itself would end by clearing its value.
  if (this != &other) {
    vt = other.vt;
    ullVal = other.ullVal;
    decVal = other.decVal;
    // A number moved onto a number takes nothing more and lets go of nothing.
    if (other.HoldsReference() || HoldsReference()) {
      bstrVal = std::move(other.bstrVal);
      punkVal = std::move(other.punkVal);
      parray = std::move(other.parray);
    }
    other.Clear();
  }
  return *this;
}

void Variant::ReleaseReferences() {
  bstrVal = Bstr();
  punkVal.Reset();
  parray.reset();
}

namespace {

// A missing array equals only another missing one. Lower bounds count as well: the same three
// elements indexed 0 to 2 and 1 to 3 make different arrays.
bool SameArray(const SafeArray* a, const SafeArray* b) {
  if (!a || !b) return a == b;
  if (a->ElementType() != b->ElementType() || a->Dims() != b->Dims() ||
      a->ElementCount() != b->ElementCount())
    return false;
  for (uint32_t d = 1; d <= a->Dims(); ++d) {
    int32_t la = 0, lb = 0;
    a->GetLBound(d, &la);
    b->GetLBound(d, &lb);
    if (la != lb) return false;
  }
  for (uint32_t i = 0; i < a->ElementCount(); ++i)
    if (!(a->At(i) == b->At(i))) return false;
  return true;
}

}  // namespace

// Strict equality without conversion: a VT_I2 holding 1 differs from a VT_I4 holding 1. VarCmp is
// the function that compares across types.
bool operator==(const Variant& a, const Variant& b) {
  if (a.vt != b.vt) return false;
  // Handled before the switch, because a type carrying the array flag matches none of its cases.
  if (a.vt & VT_ARRAY) return SameArray(a.parray.get(), b.parray.get());
  switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return true;
    // Signed and unsigned types of one width can share a comparison, since the stored types are
    // already known to match and only the bits matter.
    case VT_I1:
    case VT_UI1:
      return a.bVal == b.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return a.uiVal == b.uiVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
      return a.ulVal == b.ulVal;
    case VT_R4:
      // Compared as floating point and not as bits, so 0 equals -0 and a NaN differs even from
      // itself.
      return a.fltVal == b.fltVal;
    case VT_R8:
    case VT_DATE:
      return a.dblVal == b.dblVal;
    case VT_CY:
    case VT_I8:
    case VT_UI8:
      return a.ullVal == b.ullVal;
    case VT_DECIMAL:
      return a.decVal == b.decVal;
    case VT_BSTR:
      return a.bstrVal == b.bstrVal;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      // Compares the object pointers, not what the objects contain.
      return a.punkVal == b.punkVal;
    default:
      return false;
  }
}

namespace {

using Number = long double;

// Hi32 counts multiples of 2 to the 64th, and scale is the number of decimals: Lo64 12345 with
// scale 2 is 123.45.
Number DecimalToNumber(const DECIMAL& d) {
  Number magnitude = Number(d.Hi32) * 18446744073709551616.0L + Number(d.Lo64);
  magnitude /= std::pow(10.0L, d.scale);
  return d.sign ? -magnitude : magnitude;
}

HRESULT NumberToDecimal(Number value, DECIMAL* out) {
  DECIMAL d;
  if (value < 0) {
    // The sign is kept apart from the magnitude, with 0x80 marking a negative DECIMAL.
    d.sign = 0x80;
    value = -value;
  }
  // This is 2 to the 96th, the first magnitude that the three 32-bit parts cannot hold.
  if (value >= 79228162514264337593543950336.0L) return DISP_E_OVERFLOW;
  // Keep as many decimals as fit in 96 bits, up to the 15 significant digits a double holds.
  int scale = 0;
  // Shifts decimals into the whole part until nothing is left behind the point: 1.25 becomes 12.5,
  // then 125 with scale 2. A fraction that never becomes whole stops at one of the limits and is
  // rounded below.
  while (scale < 28 && value != std::floor(value) && value * 10 < 1e18L && scale < 15) {
    value *= 10;
    ++scale;
  }
  Number whole = std::nearbyint(value);
  d.scale = static_cast<uint8_t>(scale);
  // Splits the whole number at 2 to the 64th: the quotient goes to Hi32 and the remainder to Lo64.
  d.Hi32 = static_cast<uint32_t>(std::floor(whole / 18446744073709551616.0L));
  d.Lo64 = static_cast<uint64_t>(whole - Number(d.Hi32) * 18446744073709551616.0L);
  *out = d;
  return S_OK;
}

// The numeric value of a scalar variant; false for types that hold no number.
HRESULT ToNumber(const Variant& v, LCID lcid, Number* out) {
  switch (v.vt) {
    case VT_EMPTY:
      *out = 0;
      return S_OK;
    case VT_I1:
      *out = v.cVal;
      return S_OK;
    case VT_UI1:
      *out = v.bVal;
      return S_OK;
    case VT_I2:
      *out = v.iVal;
      return S_OK;
    case VT_UI2:
      *out = v.uiVal;
      return S_OK;
    case VT_I4:
    case VT_INT:
      *out = v.lVal;
      return S_OK;
    case VT_UI4:
    case VT_UINT:
      *out = v.ulVal;
      return S_OK;
    case VT_I8:
      *out = v.llVal;
      return S_OK;
    case VT_UI8:
      *out = v.ullVal;
      return S_OK;
    case VT_R4:
      *out = v.fltVal;
      return S_OK;
    case VT_R8:
    case VT_DATE:
      *out = v.dblVal;
      return S_OK;
    // Currency is stored in ten-thousandths, so 12500 means 1.25.
    case VT_CY:
      *out = Number(v.cyVal.int64) / 10000;
      return S_OK;
    // True counts as -1, as in OLE Automation, and not as 1.
    case VT_BOOL:
      *out = v.boolVal ? -1 : 0;
      return S_OK;
    case VT_DECIMAL:
      *out = DecimalToNumber(v.decVal);
      return S_OK;
    case VT_BSTR: {
      double parsed;
      // Text is tried as a number first and as a truth value second; text that is neither is a
      // type mismatch.
      if (!detail::ParseNumberText(v.bstrVal.str(), lcid, &parsed)) {
        bool truth;
        if (!detail::ParseBoolText(v.bstrVal.str(), &truth)) return DISP_E_TYPEMISMATCH;
        parsed = truth ? -1 : 0;
      }
      *out = parsed;
      return S_OK;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

template <class T>
HRESULT ToInteger(Number value, T* out) {
  // Comparisons with NaN are false, so the range test below would let it through.
  if (std::isnan(value)) return DISP_E_OVERFLOW;
  Number rounded = std::nearbyint(value);  // default rounding: half to even
  if (rounded < Number(std::numeric_limits<T>::min()) ||
      rounded > Number(std::numeric_limits<T>::max()))
    return DISP_E_OVERFLOW;
  *out = static_cast<T>(rounded);
  return S_OK;
}

HRESULT ToTextValue(const Variant& v, LCID lcid, uint16_t flags, std::string* out) {
  switch (v.vt) {
    case VT_EMPTY:
      *out = "";
      return S_OK;
    case VT_BSTR:
      *out = v.bstrVal.str();
      return S_OK;
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL)
        *out = v.boolVal ? "True" : "False";
      else
        *out = v.boolVal ? "-1" : "0";
      return S_OK;
    // 7 digits here and 15 for VT_R8 are about what each type holds reliably; more would show
    // binary rounding noise.
    case VT_R4:
      *out = detail::FormatNumberText(v.fltVal, 7, lcid);
      return S_OK;
    case VT_R8:
      *out = detail::FormatNumberText(v.dblVal, 15, lcid);
      return S_OK;
    case VT_CY:
      *out = detail::FormatNumberText(Number(v.cyVal.int64) / 10000, 19, lcid);
      return S_OK;
    case VT_DECIMAL:
      *out = detail::FormatNumberText(DecimalToNumber(v.decVal), 28, lcid);
      return S_OK;
    case VT_DATE:
      *out = detail::FormatDateText(v.date);
      return S_OK;
    case VT_I8:
      *out = std::to_string(v.llVal);
      return S_OK;
    // Has its own case because values above the signed 64-bit maximum would not fit the long long
    // used in the default case.
    case VT_UI8:
      *out = std::to_string(v.ullVal);
      return S_OK;
    // The remaining integer types all fit a long long. Types without a number come back from
    // ToNumber as a type mismatch.
    default: {
      Number n;
      if (HRESULT hr = ToNumber(v, lcid, &n); FAILED(hr)) return hr;
      *out = std::to_string(static_cast<long long>(n));
      return S_OK;
    }
  }
}

}  // namespace

}  // namespace com

using com::Variant;

HRESULT VariantClear(Variant* v) {
  if (!v) return E_INVALIDARG;
  v->Clear();
  return S_OK;
}

HRESULT VariantCopy(Variant* dest, const Variant* src) {
  if (!dest || !src) return E_INVALIDARG;
  // Checked before dest is touched, so a failure armed by FailVariantCopy leaves the destination
  // unchanged.
  if (HRESULT hr = com::InjectedResult("VariantCopy"); FAILED(hr)) return hr;
  if (dest != src) *dest = *src;
  return S_OK;
}

HRESULT VariantChangeType(Variant* dest, const Variant* src, uint16_t flags, VARTYPE vt) {
  return VariantChangeTypeEx(dest, src, LOCALE_USER_DEFAULT, flags, vt);
}

// The converted value is built in a local and moved to dest only on success. A failure therefore
// leaves dest as it was, and dest may be the same variant as src. The order of the branches
// matters, since the early ones sort out the types that the numeric part cannot handle.
HRESULT VariantChangeTypeEx(Variant* dest, const Variant* src, LCID lcid, uint16_t flags,
                            VARTYPE vt) {
  using namespace com;
  if (!dest || !src) return E_INVALIDARG;
  // Comes first so that types without other conversions, such as Null, errors and arrays, can
  // still be copied to their own type.
  if (src->vt == vt) return VariantCopy(dest, src);
  if ((src->vt & VT_ARRAY) || (vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;

  Variant result;
  result.vt = vt;
  // Tested before Null, so anything except an array, Null included, can be turned into Empty.
  if (vt == VT_EMPTY) {
    result.Clear();
  } else if (src->vt == VT_NULL || vt == VT_NULL) {
    return DISP_E_TYPEMISMATCH;
  } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (src->vt != VT_UNKNOWN && src->vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
    result.punkVal = src->punkVal;
  } else if (src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH || src->vt == VT_ERROR ||
             vt == VT_ERROR) {
    return DISP_E_TYPEMISMATCH;
  } else if (vt == VT_BSTR) {
    std::string text;
    if (HRESULT hr = ToTextValue(*src, lcid, flags, &text); FAILED(hr)) return hr;
    result.bstrVal = Bstr(std::move(text));
  } else {
    Number n;
    if (HRESULT hr = ToNumber(*src, lcid, &n); FAILED(hr)) return hr;
    HRESULT hr = S_OK;
    switch (vt) {
      case VT_I1:
        hr = ToInteger(n, &result.cVal);
        break;
      case VT_UI1:
        hr = ToInteger(n, &result.bVal);
        break;
      case VT_I2:
        hr = ToInteger(n, &result.iVal);
        break;
      case VT_UI2:
        hr = ToInteger(n, &result.uiVal);
        break;
      case VT_I4:
      case VT_INT:
        hr = ToInteger(n, &result.lVal);
        break;
      case VT_UI4:
      case VT_UINT:
        hr = ToInteger(n, &result.ulVal);
        break;
      case VT_I8:
        hr = ToInteger(n, &result.llVal);
        break;
      case VT_UI8:
        hr = ToInteger(n, &result.ullVal);
        break;
      case VT_R4:
        // Only finite values can overflow here; infinities and NaN carry over to float.
        if (std::isfinite(n) && std::fabs(n) > std::numeric_limits<float>::max())
          return DISP_E_OVERFLOW;
        result.fltVal = static_cast<float>(n);
        break;
      case VT_R8:
      case VT_DATE:
        result.dblVal = static_cast<double>(n);
        break;
      case VT_BOOL:
        // Any value other than zero is true, so 0.5 is true although it would round to the integer
        // 0.
        result.boolVal = n != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case VT_CY:
        // Scaled before rounding, which keeps four decimals: 1.25 becomes 12500.
        hr = ToInteger(n * 10000, &result.cyVal.int64);
        break;
      case VT_DECIMAL:
        hr = NumberToDecimal(n, &result.decVal);
        break;
      default:
        return DISP_E_BADVARTYPE;
    }
    if (FAILED(hr)) return hr;
  }
  *dest = std::move(result);
  return S_OK;
}

// The tests run from special to general: Null on either side, two texts, text against Empty, and
// then numbers. So "10" against the number 9 compares as 10 and 9, while "10" against "9" compares
// as text.
HRESULT VarCmp(const Variant* left, const Variant* right, LCID lcid, ULONG flags) {
  using namespace com;
  if (!left || !right) return E_INVALIDARG;
  if (left->vt == VT_NULL || right->vt == VT_NULL) return VARCMP_NULL;
  auto isText = [](const Variant& v) { return v.vt == VT_BSTR; };
  // Uses only the less-than operator, so it serves both the numbers and the results of text
  // comparisons set against 0.
  auto order = [](auto a, auto b) { return a < b ? VARCMP_LT : (b < a ? VARCMP_GT : VARCMP_EQ); };
  if (isText(*left) && isText(*right)) {
    return order(detail::CompareText(left->bstrVal.str(), right->bstrVal.str(),
                                     (flags & NORM_IGNORECASE) != 0),
                 0);
  }
  if ((isText(*left) && right->vt == VT_EMPTY) || (left->vt == VT_EMPTY && isText(*right))) {
    // Empty stands for "" here, so it equals empty text and comes before any other. The reference
    // keeps the temporary string alive to the end of the block.
    const std::string& l = isText(*left) ? left->bstrVal.str() : std::string();
    const std::string& r = isText(*right) ? right->bstrVal.str() : std::string();
    return order(l.compare(r), 0);
  }
  Number l, r;
  // Both sides are converted before either result is judged, because unreadable text still has an
  // order against a number: 5 against "abc" gives VARCMP_LT. If both sides fail, the left one's
  // error is returned.
  HRESULT hl = ToNumber(*left, lcid, &l);
  HRESULT hr = ToNumber(*right, lcid, &r);
  // A number is less than text that reads as no number.
  if (FAILED(hl) && isText(*left) && SUCCEEDED(hr)) return VARCMP_GT;
  if (FAILED(hr) && isText(*right) && SUCCEEDED(hl)) return VARCMP_LT;
  if (FAILED(hl)) return hl;
  if (FAILED(hr)) return hr;
  return order(l, r);
}

namespace com {

namespace {
// Turns a failed conversion into a ComError exception, so the helpers below can return plain
// values. Null throws in each of them, while Empty gives zero, false or "".
Variant Converted(const Variant& v, LCID lcid, VARTYPE vt) {
  Variant out;
  HRESULT hr = VariantChangeTypeEx(&out, &v, lcid, 0, vt);
  if (FAILED(hr)) throw ComError(hr, hr == DISP_E_OVERFLOW ? "Overflow" : "Type mismatch");
  return out;
}
}  // namespace

double ToDouble(const Variant& v, LCID lcid) {
  return Converted(v, lcid, VT_R8).dblVal;
}
// Rounds as ToInteger does, so 2.5 gives 2, and throws when the value is outside the 32-bit range.
int32_t ToInt32(const Variant& v, LCID lcid) {
  return Converted(v, lcid, VT_I4).lVal;
}
int16_t ToInt16(const Variant& v, LCID lcid) {
  return Converted(v, lcid, VT_I2).iVal;
}
bool ToBool(const Variant& v, LCID lcid) {
  return Converted(v, lcid, VT_BOOL).boolVal != 0;
}
// Converted passes no flags, so a boolean comes out as "-1" or "0" and not as a word.
std::string ToText(const Variant& v, LCID lcid) {
  return Converted(v, lcid, VT_BSTR).bstrVal.str();
}

}  // namespace com
