/*
 * Sorts objects into the style gallery's five classes and draws their previews. One static table
 * drives it all: GalleryClassOf asks an object for the item interface of each entry in turn, and
 * MakeGalleryClass wraps an entry in a COM object that answers from its own copy.
 */
#include "GalleryClasses.h"

#include "SymbolPainting.h"

#include "com/Object.h"
#include "com/OutParam.h"
#include "com/Persist.h"
#include "display/SymbolDrawing.h"
#include "display/SymbolInterfaces.h"
#include "display/TextInterfaces.h"

namespace display {
namespace {

class GalleryClassObject : public com::ComObject<StyleGalleryClass> {
 public:
  explicit GalleryClassObject(const GalleryClassInfo& info) : info_(info) {}

  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr(info_.name)); }
  HRESULT ItemInterface(IID* iid) override { return com::Out(iid, info_.itemInterface); }
  HRESULT PreviewRatio(double* ratio) override { return com::Out(ratio, info_.previewRatio); }
  HRESULT Preview(IUnknown* object, win::HDC dc, const win::RECT& rect) override {
    if (!object) return E_POINTER;
    // A gallery's preview is a legend patch: the symbol fitted to it. A ramp shows its colours.
    com::ComPtr<IPersist> persist;
    CLSID clsid;
    // The class id selects the painter below, so an object that cannot give one is refused.
    if (FAILED(object->QueryInterface(IPersist::kIid, persist.ReleaseAndGetVoidAddress())) ||
        FAILED(persist->GetClassID(&clsid)))
      return E_INVALIDARG;
    // A painter registered for the class id comes first, then a symbol that draws itself; what is
    // neither goes to RecordRectangleDraw.
    if (PainterOf(clsid)) return DrawSymbolInRectangle(object, clsid, dc, rect, true);
    if (com::ComPtr<ISymbol> symbol;
        SUCCEEDED(object->QueryInterface(ISymbol::kIid, symbol.ReleaseAndGetVoidAddress())))
      return symbol->DrawInRectangle(dc, nullptr, rect);
    return RecordRectangleDraw(clsid, dc, rect);
  }

 private:
  GalleryClassInfo info_;
};

}  // namespace

// The order matters: an object that answers several of these interfaces belongs to the earliest
// entry.
const std::vector<GalleryClassInfo>& GalleryClasses() {
  static const std::vector<GalleryClassInfo> classes = {
      {"Marker Symbols", MarkerSymbol::kIid, 1.0}, {"Line Symbols", ILineSymbol::kIid, 2.0},
      {"Fill Symbols", FillSymbol::kIid, 1.0},     {"Text Symbols", ITextSymbol::kIid, 2.0},
      {"Color Ramps", ColorRamp::kIid, 4.0},
  };
  return classes;
}

const GalleryClassInfo* GalleryClassOf(IUnknown* object) {
  for (const GalleryClassInfo& info : GalleryClasses()) {
    // Holds the reference gained by a successful query and releases it at the end of the turn. The
    // pointer returned leads into the static table and must not be deleted.
    com::ComPtr<IUnknown> as;
    if (object &&
        SUCCEEDED(object->QueryInterface(info.itemInterface, as.ReleaseAndGetVoidAddress())))
      return &info;
  }
  return nullptr;
}

HRESULT MakeGalleryClass(const GalleryClassInfo& info, StyleGalleryClass** galleryClass) {
  if (HRESULT hr = com::CheckOut(galleryClass); FAILED(hr)) return hr;
  com::ComPtr<GalleryClassObject> made;
  if (HRESULT hr = com::MakeObject(&made, info); FAILED(hr)) return hr;
  // The query takes the caller's reference; the one in made is released on return.
  return made->QueryInterface(StyleGalleryClass::kIid, reinterpret_cast<void**>(galleryClass));
}

}  // namespace display
