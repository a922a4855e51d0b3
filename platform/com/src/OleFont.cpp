/*
 * Provides a font object that stores and reports font properties without loading a real font.
 * OleCreateFontIndirect copies a description into FontValues and builds an OleFont around it; the
 * property methods then read and change that one set of values. Clone starts a new object from a
 * copy of them, and IsEqual gathers another font's values into the same struct to compare.
 */
#include "com/OleFont.h"

#include <string>

#include "com/Object.h"
#include "com/OutParam.h"

namespace {

constexpr int16_t kNormalWeight = 400;
constexpr int16_t kBoldWeight = 700;
// The lightest weight that reads as bold (semi-bold).
constexpr int16_t kBoldFrom = 600;

// The defaulted comparison covers every field, so a field added here takes part in IsEqual, which
// must then also read it from the other font; otherwise its default is compared.
struct FontValues {
  std::string name;
  CY size{0};
  int16_t weight = kNormalWeight;
  int16_t charset = 0;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool operator==(const FontValues&) const = default;
};

class OleFont : public com::ComObject<IFont, com::DispatchOf<IFontDisp>> {
 public:
  explicit OleFont(FontValues values) : values_(std::move(values)) {}

  HRESULT get_Name(com::Bstr* name) override { return com::Out(name, com::Bstr(values_.name)); }
  HRESULT put_Name(const com::Bstr& name) override {
    // A null name is refused and the old one kept.
    if (name.IsNull()) return E_INVALIDARG;
    values_.name = name.str();
    return S_OK;
  }
  HRESULT get_Size(CY* size) override { return com::Out(size, values_.size); }
  HRESULT put_Size(CY size) override {
    values_.size = size;
    return S_OK;
  }
  // Boldness is not stored but read from the weight: 600 reports bold, 599 does not.
  HRESULT get_Bold(BOOL* bold) override { return com::Out(bold, values_.weight >= kBoldFrom); }
  HRESULT put_Bold(BOOL bold) override {
    // Overwrites any finer weight: setting bold on a 900 font makes it 700, and clearing it on a
    // 300 font makes it 400.
    values_.weight = bold ? kBoldWeight : kNormalWeight;
    return S_OK;
  }
  HRESULT get_Italic(BOOL* italic) override { return com::Out(italic, values_.italic); }
  HRESULT put_Italic(BOOL italic) override { return Put(values_.italic, italic); }
  HRESULT get_Underline(BOOL* underline) override { return com::Out(underline, values_.underline); }
  HRESULT put_Underline(BOOL underline) override { return Put(values_.underline, underline); }
  HRESULT get_Strikethrough(BOOL* strikethrough) override {
    return com::Out(strikethrough, values_.strikethrough);
  }
  HRESULT put_Strikethrough(BOOL strikethrough) override {
    return Put(values_.strikethrough, strikethrough);
  }
  HRESULT get_Weight(int16_t* weight) override { return com::Out(weight, values_.weight); }
  HRESULT put_Weight(int16_t weight) override {
    values_.weight = weight;
    return S_OK;
  }
  HRESULT get_Charset(int16_t* charset) override { return com::Out(charset, values_.charset); }
  HRESULT put_Charset(int16_t charset) override {
    values_.charset = charset;
    return S_OK;
  }
  HRESULT Clone(IFont** copy) override;
  HRESULT IsEqual(IFont* other) override;
  // Only checks its arguments: a zero on either side fails, and nothing is stored.
  HRESULT SetRatio(LONG logical, LONG himetric) override {
    // The ratio scales only the height of a font handle, which nothing here realises.
    return logical != 0 && himetric != 0 ? S_OK : E_FAIL;
  }

 private:
  // Any non-zero BOOL counts as set, so a flag put as -1 is stored as plain true.
  static HRESULT Put(bool& flag, BOOL value) {
    flag = value != 0;
    return S_OK;
  }

  FontValues values_;
};

HRESULT OleFont::Clone(IFont** copy) {
  if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
  // The new object gets its own copy of the values, so later changes to either font do not show in
  // the other.
  return com::CreateInstance<OleFont>(nullptr, IFont::kIid, reinterpret_cast<void**>(copy),
                                      values_);
}

// The other font is read through its interface: it may be any object answering IFont.
HRESULT OleFont::IsEqual(IFont* other) {
  if (!other) return E_POINTER;
  com::Bstr name;
  FontValues values;
  // The interface reports flags as BOOL, so they land here first and become bool below; two fonts
  // answering 1 and -1 for a set flag then compare equal.
  BOOL italic = 0, underline = 0, strikethrough = 0;
  // The braced list runs all seven getters, in order, before the loop looks at the first result. A
  // failure is therefore returned only after every getter was called, and the earliest in the list
  // wins.
  for (HRESULT hr :
       {other->get_Name(&name), other->get_Size(&values.size), other->get_Weight(&values.weight),
        other->get_Charset(&values.charset), other->get_Italic(&italic),
        other->get_Underline(&underline), other->get_Strikethrough(&strikethrough)}) {
    if (FAILED(hr)) return hr;
  }
  values.name = name.str();
  values.italic = italic != 0;
  values.underline = underline != 0;
  values.strikethrough = strikethrough != 0;
  // Unequal fonts give S_FALSE, which is a success code: test for S_OK, not with SUCCEEDED.
  // Weights compare exactly, so 600 and 700 differ though both read as bold.
  return values == values_ ? S_OK : S_FALSE;
}

}  // namespace

HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** font) {
  if (!description || !font) return E_POINTER;
  *font = nullptr;
  // The caller must fill in the structure's size. The result was set to null just before, so a
  // refused description leaves no stale pointer behind.
  if (description->cbSizeofstruct != kFontDescSize) return E_INVALIDARG;
  FontValues values;
  // A missing name becomes an empty one, since a std::string must not be built from a null
  // pointer.
  values.name = description->lpstrName ? description->lpstrName : "";
  values.size = description->cySize;
  values.weight = description->sWeight;
  values.charset = description->sCharset;
  values.italic = description->fItalic != 0;
  values.underline = description->fUnderline != 0;
  values.strikethrough = description->fStrikethrough != 0;
  // `iid` chooses the interface the caller receives in `font`.
  return com::CreateInstance<OleFont>(nullptr, iid, font, std::move(values));
}
