#include "LibraryStyleFile.h"

#include <filesystem>
#include <stdexcept>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "display/ClassIds.h"
#include "win/Text.h"

namespace schematic {

bool IsBlankSymbolName(std::string_view name) {
  return name.find_first_not_of(" \t") == std::string_view::npos;
}

LibraryStyleFile::LibraryStyleFile(const std::string& folder)
    : path_((std::filesystem::path(folder) / kLibrarySymbolsFile).string()) {
  com::ThrowIfFailed(com::CreateObject(display::kClsidStyleGalleryObject, &gallery_));
  storage_ = gallery_.As<StyleGalleryStorage>();
  const HRESULT added = storage_->AddFile(com::Bstr(path_));
  com::ThrowIfFailed(added);
  referencedHere_ = added == S_OK;
}

LibraryStyleFile::~LibraryStyleFile() {
  if (referencedHere_) storage_->RemoveFile(com::Bstr(path_));
}

void LibraryStyleFile::ForEachSymbol(
    const std::function<bool(StyleGalleryItem& item, const std::string& name)>& each) const {
  LONG classes = 0;
  com::ThrowIfFailed(gallery_->ClassCount(&classes));
  for (LONG i = 0; i < classes; ++i) {
    com::ComPtr<StyleGalleryClass> galleryClass;
    com::Bstr className;
    com::ThrowIfFailed(gallery_->Class(i, galleryClass.ReleaseAndGetAddressOf()));
    com::ThrowIfFailed(galleryClass->Name(&className));
    com::ComPtr<IEnumStyleGalleryItem> items;
    com::ThrowIfFailed(gallery_->Items(className, com::Variant(path_), com::Bstr(""),
                                       items.ReleaseAndGetAddressOf()));
    com::ComPtr<StyleGalleryItem> item;
    while (items->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
      com::Bstr itemName;
      com::ComPtr<IUnknown> object;
      item->Name(&itemName);
      item->Item(object.ReleaseAndGetAddressOf());
      if (object.As<ISymbol>() && each(*item.Get(), itemName.str())) return;
    }
  }
}

com::ComPtr<StyleGalleryItem> LibraryStyleFile::Find(const std::string& name) const {
  com::ComPtr<StyleGalleryItem> found;
  ForEachSymbol([&](StyleGalleryItem& item, const std::string& itemName) {
    if (win::EqualsNoCase(itemName, name)) found = com::ComPtr<StyleGalleryItem>(&item);
    return found != nullptr;
  });
  return found;
}

std::vector<std::string> LibraryStyleFile::Names() const {
  std::vector<std::string> names;
  ForEachSymbol([&](StyleGalleryItem&, const std::string& name) {
    names.push_back(name);
    return false;
  });
  return names;
}

void LibraryStyleFile::Keep(StyleGalleryItem* found, const std::string& name,
                            ISymbol* drawing) const {
  if (IsBlankSymbolName(name)) throw std::invalid_argument("A symbol is kept under a name.");
  com::ComPtr<StyleGalleryItem> item(found);
  if (!item) {
    com::ThrowIfFailed(com::CreateObject(display::kClsidStyleGalleryItem, &item));
    com::ThrowIfFailed(item->SetName(com::Bstr(name)));
  }
  com::ThrowIfFailed(item->SetItem(drawing));
  if (found) {
    com::ThrowIfFailed(gallery_->UpdateItem(item.Get()));
  } else {
    com::ThrowIfFailed(storage_->SetTargetFile(com::Bstr(path_)));
    com::ThrowIfFailed(gallery_->AddItem(item.Get()));
  }
}

}  // namespace schematic
