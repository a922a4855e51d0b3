// Graphic attribute values and their type objects.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "PixelGeometry.h"
#include "display/GraphicObject.h"
#include "display/RgbColor.h"
#include "display/SymbolLayers.h"
#include "win/Text.h"

namespace display {
namespace {

// These are stored as int32_t, an enumeration as the index of its choice. StoredValueOfType,
// DefaultAttributeValue and the type object must agree on this.
bool IsWholeNumberType(LONG type) {
  return type == kAttributeBoolean || type == kAttributeInteger || type == kAttributeEnumeration;
}
// These are stored as double; a size is in points.
bool IsRealNumberType(LONG type) {
  return type == kAttributeSize || type == kAttributeAngle;
}
// These are stored as a COM reference. A type in none of the three groups is stored as text.
bool IsObjectType(LONG type) {
  return type == kAttributeColor || type == kAttributeMarker;
}

// The text of a number as the type lists show it: "." whatever the locale, no trailing zeros.
std::string AttributeNumberText(double value) {
  // The shortest text that reads back as the same double needs far fewer than 64 characters, so
  // the conversion cannot run out of room.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A whole text as a number, "." whatever the locale, blanks around it allowed.
bool ReadAttributeNumber(std::string_view text, double* value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars does not accept a leading plus sign, so it is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  // The number must use up the whole text: "5pt" stops at the p and is refused. from_chars also
  // reads "inf" and "nan", which the last test rejects.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         std::isfinite(*value);
}

// Inches, points, millimetres and centimetres as points.
double PointsPerUnit(LONG units) {
  // 25.4 millimetres come to 72 points, the same as one inch. Any code not listed counts as
  // points, with factor 1.
  switch (units) {
    case kUnitsInches:
      return 72.0;
    case kUnitsMillimeters:
      return 72.0 / 25.4;
    case kUnitsCentimeters:
      return 72.0 / 2.54;
    default:
      return 1.0;
  }
}

win::COLORREF ColorOf(const com::Variant& value) {
  return ColorOfObject(value.vt == VT_UNKNOWN ? value.punkVal.Get() : nullptr);
}

// The type object of one attribute. Sizes also answer IGraphicAttributeUnits, enumerations
// IGraphicAttributeValueList.
class GraphicAttributeTypeObject : public com::ComObject<IGraphicAttributeType>,
                                   public IGraphicAttributeUnits,
                                   public IGraphicAttributeValueList {
 public:
  explicit GraphicAttributeTypeObject(const GraphicAttributeSpec& spec) : spec_(spec) {}

  // The interface bases each bring their own IUnknown methods; forwarding all of them to ComObject
  // gives the object a single reference count.
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  HRESULT Type(LONG* code) override { return com::Out(code, spec_.type); }

  HRESULT ValueToString(const com::Variant& value, com::Bstr* text) override {
    if (HRESULT hr = com::CheckOut(text); FAILED(hr)) return hr;
    PropertyValue stored;
    // Converting to the stored form first guarantees that Text finds the variant alternative it
    // expects, and refuses an enumeration index outside the choices.
    if (HRESULT hr = StoredAttributeValue(spec_, value, &stored); FAILED(hr)) return hr;
    return com::Out(text, com::Bstr(Text(stored)));
  }

  HRESULT StringToValue(const com::Bstr& text, com::Variant* value) override {
    if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("IGraphicAttributeType.StringToValue"); FAILED(hr))
      return hr;
    // Read fills a local, so a text that cannot be read leaves nothing half-made in the caller's
    // value.
    com::Variant read;
    if (!Read(text.str(), &read)) return DISP_E_TYPEMISMATCH;
    *value = std::move(read);
    return S_OK;
  }

  HRESULT DrawValue(win::HDC dc, const win::RECT& rect, VARIANT_BOOL readOnly,
                    const com::Variant& value, VARIANT_BOOL* drawn) override {
    if (HRESULT hr = com::CheckOut(drawn); FAILED(hr)) return hr;
    *drawn = VARIANT_FALSE;
    if (!IsObjectType(spec_.type)) return S_OK;  // the caller draws the text
    // Leaves two pixels free on each side of the cell.
    const win::RECT inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    const win::COLORREF frame = readOnly ? win::RGB(128, 128, 128) : win::RGB(0, 0, 0);
    if (spec_.type == kAttributeColor) {
      win::HBRUSH fill = win::CreateSolidBrush(ColorOf(value));
      win::HBRUSH edge = win::CreateSolidBrush(frame);
      win::FillRect(dc, inner, fill);
      // Drawn after the fill, which covers the same rectangle and would hide the frame.
      win::FrameRect(dc, inner, edge);
      // The brushes belong to this method, and GDI keeps them until they are deleted.
      win::DeleteObject(fill);
      win::DeleteObject(edge);
    } else {
      com::ComPtr<IRepresentationMarker> marker;
      // Without a marker to draw, drawn stays false and the caller shows the text instead.
      if (value.vt != VT_UNKNOWN || !value.punkVal ||
          FAILED(value.punkVal->QueryInterface(IRepresentationMarker::kIid,
                                               marker.ReleaseAndGetVoidAddress())))
        return S_OK;
      // The largest square that fits: a cell of 40 by 20 leaves 36 by 16 inside, so the marker
      // gets size 16 at the centre.
      const LONG size = std::min(inner.right - inner.left, inner.bottom - inner.top);
      marker->DrawAt(dc, {(inner.left + inner.right) / 2, (inner.top + inner.bottom) / 2}, size,
                     frame);
    }
    *drawn = VARIANT_TRUE;
    return S_OK;
  }

  // IGraphicAttributeUnits.
  HRESULT ToUnits(const com::Variant& points, LONG units, com::Variant* value) override {
    // Divides by the points in one unit: 144 points in inches give 2. FromUnits multiplies by the
    // same factor, so the two undo each other apart from rounding.
    if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
    *value = com::Variant(com::ToDouble(points) / PointsPerUnit(units));
    return S_OK;
  }
  HRESULT FromUnits(const com::Variant& value, LONG units, com::Variant* points) override {
    if (HRESULT hr = com::CheckOut(points); FAILED(hr)) return hr;
    *points = com::Variant(com::ToDouble(value) * PointsPerUnit(units));
    return S_OK;
  }

  // IGraphicAttributeValueList.
  HRESULT Values(std::vector<int32_t>* values) override {
    if (!values) return E_POINTER;
    values->clear();
    // The values are the indexes 0 to count - 1, the same numbers that are stored and that Text
    // turns into names.
    for (size_t i = 0; i < spec_.choices.size(); ++i) values->push_back(static_cast<int32_t>(i));
    return S_OK;
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    *ppv = nullptr;
    // The class has both extra interfaces for every attribute but admits to one only where the
    // type fits: units for sizes, not angles, and the value list for enumerations. The casts
    // choose the right base, since each interface has its own pointer within the object.
    if (iid == IGraphicAttributeUnits::kIid && spec_.type == kAttributeSize)
      *ppv = static_cast<IGraphicAttributeUnits*>(this);
    else if (iid == IGraphicAttributeValueList::kIid && spec_.type == kAttributeEnumeration)
      *ppv = static_cast<IGraphicAttributeValueList*>(this);
    if (!*ppv) return E_NOINTERFACE;
    // The caller receives a counted reference, as COM requires of a successful query.
    AddRef();
    return S_OK;
  }

 private:
  // Takes a value already in stored form for this type; std::get throws if the alternative
  // differs.
  std::string Text(const PropertyValue& stored) const {
    switch (spec_.type) {
      case kAttributeBoolean:
        // True is stored as VARIANT_TRUE, which is -1, so the test is for non-zero and not for 1.
        return std::get<int32_t>(stored) ? "True" : "False";
      case kAttributeInteger:
        return std::to_string(std::get<int32_t>(stored));
      case kAttributeEnumeration: {
        const int32_t index = std::get<int32_t>(stored);
        // An index without a choice is shown as its number instead of reading past the list.
        return index >= 0 && static_cast<size_t>(index) < spec_.choices.size()
                   ? spec_.choices[index]
                   : std::to_string(index);
      }
      case kAttributeSize:
      case kAttributeAngle:
        return AttributeNumberText(std::get<double>(stored));
      case kAttributeColor: {
        const auto& object = std::get<com::ComPtr<IUnknown>>(stored);
        const win::COLORREF rgb = ColorOfObject(object.Get());
        // Red, green and blue in decimal, such as "255, 128, 0", the form that Read takes back.
        return std::to_string(win::GetRValue(rgb)) + ", " + std::to_string(win::GetGValue(rgb)) +
               ", " + std::to_string(win::GetBValue(rgb));
      }
      case kAttributeMarker:
        return "Marker";
      default:
        return std::get<std::string>(stored);
    }
  }

  // The reverse of Text for everything but markers. It returns false for a text that does not fit
  // the type, which StringToValue reports as a type mismatch.
  bool Read(const std::string& text, com::Variant* value) const {
    double number = 0;
    switch (spec_.type) {
      case kAttributeBoolean:
        if (win::CompareNoCase(text, "True") == 0)
          *value = com::Variant(true);
        else if (win::CompareNoCase(text, "False") == 0)
          *value = com::Variant(false);
        else
          return false;
        return true;
      case kAttributeInteger:
        // Refuses fractions such as 2.5, and checks the range before the cast, because casting a
        // double that does not fit int32_t is undefined. The limit is symmetrical, so -2147483648
        // is refused as well.
        if (!ReadAttributeNumber(text, &number) || number != std::trunc(number) ||
            std::fabs(number) > 2147483647.0)
          return false;
        *value = com::Variant(static_cast<int32_t>(number));
        return true;
      case kAttributeEnumeration:
        // Case is ignored, and of two choices with the same name the first wins.
        for (size_t i = 0; i < spec_.choices.size(); ++i)
          if (win::CompareNoCase(text, spec_.choices[i]) == 0) {
            *value = com::Variant(static_cast<int32_t>(i));
            return true;
          }
        return false;
      case kAttributeSize:
      case kAttributeAngle:
        if (!ReadAttributeNumber(text, &number)) return false;
        *value = com::Variant(number);
        return true;
      case kAttributeColor: {
        int red = 0, green = 0, blue = 0;
        char extra = 0;
        // The extra %c catches leftovers: "10, 20, 30x" fills four fields, not three, and is
        // refused. Blanks around the numbers are allowed, since a space in the format matches any
        // run of them, even none.
        if (std::sscanf(text.c_str(), "%d , %d , %d %c", &red, &green, &blue, &extra) != 3 ||
            red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255)
          return false;
        com::ComPtr<RgbColor> color;
        if (FAILED(com::MakeObject(&color))) return false;
        color->SetRGB(static_cast<LONG>(win::RGB(red, green, blue)));
        *value = com::Variant(static_cast<IColor*>(color.Get()));
        return true;
      }
      case kAttributeMarker:
        return false;  // markers are chosen, not typed
      default:
        *value = com::Variant(text);
        return true;
    }
  }

  GraphicAttributeSpec spec_;
};

}  // namespace

// The pointer leads into specs, so it is good only as long as that vector lives unchanged. Of
// equal ids the first is found.
const GraphicAttributeSpec* FindAttribute(const std::vector<GraphicAttributeSpec>& specs, LONG id) {
  for (const GraphicAttributeSpec& spec : specs)
    if (spec.id == id) return &spec;
  return nullptr;
}

// Brings a variant into the form kept for the type: int32_t, double, text or a COM reference. It
// knows only the type, so it cannot check an enumeration's index; StoredAttributeValue adds that.
HRESULT StoredValueOfType(LONG type, const com::Variant& value, PropertyValue* stored) {
  if (IsObjectType(type)) {
    REFIID kind = type == kAttributeColor ? IColor::kIid : IRepresentationMarker::kIid;
    com::ComPtr<IUnknown> object;
    // The object must answer the interface of its kind, so a marker cannot be stored as a colour;
    // null is refused too.
    if (value.vt != VT_UNKNOWN || !value.punkVal ||
        FAILED(value.punkVal->QueryInterface(kind, object.ReleaseAndGetVoidAddress())))
      return DISP_E_TYPEMISMATCH;
    *stored = object;
    return S_OK;
  }
  // An empty variant would otherwise convert without error to 0 or an empty text and pass for a
  // real value.
  if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH || value.vt == VT_EMPTY ||
      value.vt == VT_NULL)
    return DISP_E_TYPEMISMATCH;
  com::Variant converted;
  const VARTYPE target = type == kAttributeBoolean ? VT_BOOL
                         : IsWholeNumberType(type) ? VT_I4
                         : IsRealNumberType(type)  ? VT_R8
                                                   : VT_BSTR;
  // The fixed locale 0x409, US English, makes "2.5" read the same whatever the user's regional
  // settings.
  if (FAILED(VariantChangeTypeEx(&converted, &value, 0x409, 0, target))) return DISP_E_TYPEMISMATCH;
  if (target == VT_BOOL)
    *stored = static_cast<int32_t>(converted.boolVal ? VARIANT_TRUE : VARIANT_FALSE);
  else if (target == VT_I4)
    *stored = static_cast<int32_t>(converted.lVal);
  else if (target == VT_R8) {
    // Infinity and NaN are refused here as they are for typed text, so neither gets into sizes or
    // angles.
    if (!std::isfinite(converted.dblVal)) return DISP_E_TYPEMISMATCH;
    *stored = converted.dblVal;
  } else {
    *stored = converted.bstrVal.str();
  }
  return S_OK;
}

HRESULT StoredAttributeValue(const GraphicAttributeSpec& spec, const com::Variant& value,
                             PropertyValue* stored) {
  // Works on a local so that an index out of range leaves the caller's value as it was.
  PropertyValue read;
  if (HRESULT hr = StoredValueOfType(spec.type, value, &read); FAILED(hr)) return hr;
  if (spec.type == kAttributeEnumeration) {
    const int32_t index = std::get<int32_t>(read);
    if (index < 0 || static_cast<size_t>(index) >= spec.choices.size()) return DISP_E_TYPEMISMATCH;
  }
  *stored = std::move(read);
  return S_OK;
}

com::Variant VariantOfType(LONG type, const PropertyValue& stored) {
  // Must come before the integer test: a boolean is stored as int32_t and would otherwise go out
  // as the number -1.
  if (type == kAttributeBoolean) return com::Variant(std::get<int32_t>(stored) != 0);
  if (const int32_t* whole = std::get_if<int32_t>(&stored)) return com::Variant(*whole);
  if (const double* real = std::get_if<double>(&stored)) return com::Variant(*real);
  if (const std::string* text = std::get_if<std::string>(&stored)) return com::Variant(*text);
  return com::Variant(std::get<com::ComPtr<IUnknown>>(stored).Get());
}

// Colours and markers get a new object on every call, so two holders of the same default do not
// share one that either could change.
HRESULT DefaultAttributeValue(const GraphicAttributeSpec& spec, PropertyValue* value) {
  if (spec.type == kAttributeColor) {
    com::ComPtr<RgbColor> color;
    if (HRESULT hr = com::MakeObject(&color); FAILED(hr)) return hr;
    // The default colour travels as a double, which holds a 24-bit RGB number exactly.
    color->SetRGB(static_cast<LONG>(spec.defaultNumber));
    *value = com::ComPtr<IUnknown>(static_cast<IColor*>(color.Get()));
  } else if (spec.type == kAttributeMarker) {
    com::ComPtr<RepresentationMarkerClass> marker;
    if (HRESULT hr = com::MakeObject(&marker); FAILED(hr)) return hr;
    *value = com::ComPtr<IUnknown>(static_cast<IRepresentationMarker*>(marker.Get()));
  } else if (spec.type == kAttributeBoolean) {
    *value = static_cast<int32_t>(spec.defaultNumber != 0 ? VARIANT_TRUE : VARIANT_FALSE);
  } else if (IsWholeNumberType(spec.type)) {
    *value = static_cast<int32_t>(spec.defaultNumber);
  } else if (IsRealNumberType(spec.type)) {
    *value = spec.defaultNumber;
  } else {
    *value = std::string(spec.defaultText);
  }
  return S_OK;
}

HRESULT MakeGraphicAttributeType(const GraphicAttributeSpec& spec, IGraphicAttributeType** type) {
  if (HRESULT hr = com::CheckOut(type); FAILED(hr)) return hr;
  com::ComPtr<GraphicAttributeTypeObject> made;
  // The object copies the spec, so it does not depend on the table or vector the spec came from.
  if (HRESULT hr = com::MakeObject(&made, spec); FAILED(hr)) return hr;
  return com::Out(type, com::ComPtr<IGraphicAttributeType>(made));
}

}  // namespace display
