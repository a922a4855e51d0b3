/*
 * Opens one existing style file through the style gallery and hands out its symbol items. The
 * constructor settles the path, references the file in the gallery and reads the items once as a
 * test; the destructor drops the reference if this object added it. Lookup by name goes through
 * the full listing, which asks the gallery anew on each call. An edited symbol goes back by way of
 * its item, which the gallery then updates.
 */
#include "StyleFileSymbols.h"

#include <filesystem>

#include "HostFailure.h"
#include "com/ClassRegistry.h"
#include "com/Variant.h"
#include "display/StyleGallery.h"

namespace pagehost {

StyleFileSymbols::StyleFileSymbols(std::string path) : path_(std::move(path)) {
  // The gallery makes a file it is given that does not exist; a host opening a file must not.
  RequireFileToOpen("style file", path_);
  std::error_code error;
  // The absolute path is the one string used for adding, reading and removing the file, so a later
  // change of the working directory does not matter.
  path_ = std::filesystem::absolute(path_, error).string();
  if (FAILED(com::CreateObject(display::StyleGalleryObject::kClsid, &gallery_)))
    throw HostFailure("cannot create the style gallery");
  storage_ = gallery_.As<StyleGalleryStorage>();
  const HRESULT added = storage_->AddFile(com::Bstr(path_));
  if (FAILED(added)) throw HostFailure("cannot open the style file " + path_);
  // Only S_OK counts as a reference made here. Another success code leaves the flag false, and the
  // destructor then leaves the gallery's list alone.
  referencedHere_ = added == S_OK;
  // A file that is not a style file fails when its items are asked for.
  Items();
}

StyleFileSymbols::~StyleFileSymbols() {
  if (referencedHere_) storage_->RemoveFile(com::Bstr(path_));
}

std::vector<com::ComPtr<StyleGalleryItem>> StyleFileSymbols::Items() const {
  std::vector<com::ComPtr<StyleGalleryItem>> items;
  LONG classes = 0;
  gallery_->ClassCount(&classes);
  for (LONG i = 0; i < classes; ++i) {
    com::ComPtr<StyleGalleryClass> galleryClass;
    com::Bstr className;
    // A class that cannot be fetched or named is passed over, while a failure to read the items of
    // a named class throws.
    if (FAILED(gallery_->Class(i, galleryClass.ReleaseAndGetAddressOf())) ||
        FAILED(galleryClass->Name(&className)))
      continue;
    com::ComPtr<IEnumStyleGalleryItem> found;
    if (FAILED(gallery_->Items(className, com::Variant(path_), com::Bstr(""),
                               found.ReleaseAndGetAddressOf())))
      throw HostFailure("cannot read the style file " + path_);
    com::ComPtr<StyleGalleryItem> item;
    while (found->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
      com::ComPtr<IUnknown> object;
      item->Item(object.ReleaseAndGetAddressOf());
      // Items whose object does not offer ISymbol are left out, so Item does not find them by name
      // either.
      if (object.As<ISymbol>()) items.push_back(item);
    }
  }
  return items;
}

// When two items share the name, the first in the order of Items is returned.
com::ComPtr<StyleGalleryItem> StyleFileSymbols::Item(const std::string& name) const {
  for (const auto& item : Items())
    if (NameOf(item.Get()) == name) return item;
  throw HostFailure("the style file " + path_ + " holds no symbol named \"" + name + "\"");
}

com::ComPtr<ISymbol> StyleFileSymbols::SymbolOf(StyleGalleryItem* item) {
  com::ComPtr<IUnknown> object;
  item->Item(object.ReleaseAndGetAddressOf());
  com::ComPtr<ISymbol> symbol = object.As<ISymbol>();
  if (!symbol) throw HostFailure("the item \"" + NameOf(item) + "\" is not a symbol");
  return symbol;
}

std::string StyleFileSymbols::NameOf(StyleGalleryItem* item) {
  com::Bstr name;
  item->Name(&name);
  return name.str();
}

void StyleFileSymbols::Store(StyleGalleryItem* item, ISymbol* symbol) const {
  // The item takes the new symbol first, then the gallery updates it; if the item refuses,
  // UpdateItem is not called.
  if (FAILED(item->SetItem(symbol)) || FAILED(gallery_->UpdateItem(item)))
    throw HostFailure("cannot store the symbol \"" + NameOf(item) + "\" in " + path_);
}

}  // namespace pagehost
