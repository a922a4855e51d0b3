// The symbols of one style file, reached through the style gallery as the host application
// reaches them. The file is referenced by the gallery while the object lives, and no longer
// after it when it was not before, so the person's list of style files stays as it was.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolInterfaces.h"

namespace pagehost {

class StyleFileSymbols {
 public:
  // Throws HostFailure for a file that is missing or is not a style file.
  explicit StyleFileSymbols(std::string path);
  ~StyleFileSymbols();
  StyleFileSymbols(const StyleFileSymbols&) = delete;
  StyleFileSymbols& operator=(const StyleFileSymbols&) = delete;

  // The file's symbol items in the gallery's class order, then the file's order.
  std::vector<com::ComPtr<StyleGalleryItem>> Items() const;
  // The item of that name (exactly); throws HostFailure when the file holds none.
  com::ComPtr<StyleGalleryItem> Item(const std::string& name) const;
  // The item's object as a symbol; throws HostFailure when it is not one.
  static com::ComPtr<ISymbol> SymbolOf(StyleGalleryItem* item);
  static std::string NameOf(StyleGalleryItem* item);
  // Writes the item back with `symbol` as its object; throws HostFailure when the file refuses.
  void Store(StyleGalleryItem* item, ISymbol* symbol) const;

  const std::string& Path() const { return path_; }
  StyleGallery* Gallery() const { return gallery_.Get(); }

 private:
  std::string path_;
  com::ComPtr<StyleGallery> gallery_;
  com::ComPtr<StyleGalleryStorage> storage_;
  bool referencedHere_ = false;
};

}  // namespace pagehost
