// The selector's tests share a style folder of their own: a temporary default style folder,
// the gallery's references emptied (they are the user's), and helpers that put items into style
// files and make the symbols the tests hand over.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolInterfaces.h"
#include "display/TextInterfaces.h"
#include "win/testing/ScopedTempDir.h"

namespace symbology::testing {

class SelectorStyles {
 public:
  SelectorStyles();
  ~SelectorStyles();
  SelectorStyles(const SelectorStyles&) = delete;
  SelectorStyles& operator=(const SelectorStyles&) = delete;

  // Ends with "/".
  std::string Folder() const { return temp_.Path() + "/"; }
  StyleGallery* Gallery() const { return gallery_.Get(); }
  StyleGalleryStorage* Storage() const { return storage_.Get(); }

  // Puts an item into `file` (a bare name: in the style folder); the file stays referenced only
  // when `referenced`.
  void AddItem(const std::string& file, IUnknown* object, const std::string& name,
               const std::string& category = "", bool referenced = true);

 private:
  win::testing::ScopedTempDir temp_;
  com::ComPtr<StyleGallery> gallery_;
  com::ComPtr<StyleGalleryStorage> storage_;
};

com::ComPtr<ILineSymbol> SelectorTestLine(LONG rgb, double width);
com::ComPtr<MarkerSymbol> SelectorTestMarker(double size, double angle);
// A simple text symbol with a text and a font of `face` and `size` points.
com::ComPtr<ITextSymbol> SelectorTestText(const std::string& text, const std::string& face,
                                          double size);
std::string FaceOfTestText(ITextSymbol* text);

}  // namespace symbology::testing
