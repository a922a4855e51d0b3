// The default properties of a class, put in FinalConstruct:
//   return Defaults().Value("Size", 8.0).Color("Color", kBlack).Into(Values());
// New objects (colours, fonts, sub-symbols) are made as the list is built; the first failure
// is what Into answers, and nothing is put then.
#pragma once

#include "display/PropertyObject.h"

namespace display {

inline constexpr LONG kBlack = 0x000000;
inline constexpr LONG kWhite = 0xFFFFFF;

class Defaults {
 public:
  Defaults& Value(std::string_view name, PropertyValue value) {
    values_.insert_or_assign(std::string(name), std::move(value));
    return *this;
  }
  Defaults& Flag(std::string_view name, bool on) {
    return Value(name, int32_t{on ? VARIANT_TRUE : VARIANT_FALSE});
  }
  Defaults& None(std::string_view name) { return Value(name, com::ComPtr<IUnknown>()); }
  // A new RgbColor of `rgb` (red + green * 256 + blue * 65536).
  Defaults& Color(std::string_view name, LONG rgb);
  // A new font of `face` at `points`.
  Defaults& Font(std::string_view name, const char* face, double points);
  // A new object of the display class T.
  template <class T>
  Defaults& Object(std::string_view name) {
    com::ComPtr<T> made;
    if (Failed(com::MakeObject(&made))) return *this;
    com::ComPtr<IUnknown> object;
    if (Failed(made->QueryInterface(IUnknown::kIid, object.ReleaseAndGetVoidAddress())))
      return *this;
    return Value(name, object);
  }

  HRESULT Into(Properties& values) {
    if (FAILED(hr_)) return hr_;
    for (auto& [name, value] : values_) values.insert_or_assign(name, std::move(value));
    return S_OK;
  }

 private:
  bool Failed(HRESULT hr) {
    if (FAILED(hr) && SUCCEEDED(hr_)) hr_ = hr;
    return FAILED(hr);
  }

  Properties values_;
  HRESULT hr_ = S_OK;
};

inline constexpr double kMarkerSize = 8.0;

// What every marker has (MarkerSymbol's properties): black, 8 points, upright, centred.
inline Defaults MarkerDefaults() {
  Defaults defaults;
  defaults.Value("Size", kMarkerSize)
      .Color("Color", kBlack)
      .Value("Angle", 0.0)
      .Value("XOffset", 0.0)
      .Value("YOffset", 0.0);
  return defaults;
}

// What every line has (ILineSymbol's properties): black, 1 point.
inline Defaults LineDefaults() {
  Defaults defaults;
  defaults.Color("Color", kBlack).Value("Width", 1.0);
  return defaults;
}

// LineProperties': no offset, flip, decoration or template.
inline Defaults& WithLineProperties(Defaults& defaults) {
  return defaults.Value("Offset", 0.0).Flag("Flip", false).None("Decoration").None("Template");
}

// What every fill has (FillSymbol's properties): black, outlined by a simple line. Made in
// Defaults.cpp, which knows the simple line class.
Defaults FillDefaults();

}  // namespace display
