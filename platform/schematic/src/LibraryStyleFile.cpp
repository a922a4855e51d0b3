/*
 * Reads and writes a library folder's symbol drawings through a style gallery object that each
 * instance creates for itself. Lookups and name lists both run through ForEachSymbol, which walks
 * every gallery class and passes on the items that hold a symbol. Keep either updates an item
 * found earlier or adds a new one, making the file first when it is missing. COM failures on these
 * paths are rethrown with the file's path in the text.
 */
#include "LibraryStyleFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/HResult.h"
#include "display/ClassIds.h"
#include "win/Text.h"

namespace schematic {
namespace {

// Runs `work`; a failure is thrown again as `what` could not be done, and why.
template <class Work>
void OnFile(const std::string& what, Work work) {
  // Only com::ComError is reworded; other exceptions pass through unchanged. The error number is
  // kept, so callers can still tell failures apart by code.
  try {
    work();
  } catch (const com::ComError& error) {
    // An error without a description would leave nothing after the colon, so the text of its
    // HRESULT stands in.
    const std::string why =
        error.Description().empty() ? com::HResultText(error.Number()) : error.Description();
    throw com::ComError(error.Number(), what + ": " + why);
  }
}

}  // namespace

bool IsBlankSymbolName(std::string_view name) {
  // An empty name counts as blank too, because the search finds nothing in it. Only spaces and
  // tabs are blanks: " \t" is blank, " a" is not.
  return name.find_first_not_of(" \t") == std::string_view::npos;
}

// The path is only composed here and the file is not touched: folder "/data/lib" gives
// "/data/lib/Symbols.style".
LibraryStyleFile::LibraryStyleFile(const std::string& folder)
    : path_((std::filesystem::path(folder) / kLibrarySymbolsFile).string()) {
  com::ThrowIfFailed(com::CreateObject(display::kClsidStyleGalleryObject, &gallery_));
}

void LibraryStyleFile::ForEachSymbol(
    const std::function<bool(StyleGalleryItem& item, const std::string& name)>& each) const {
  OnFile("Cannot read the symbol library's style file '" + path_ + "'", [&] {
    LONG classes = 0;
    com::ThrowIfFailed(gallery_->ClassCount(&classes));
    // Symbols are spread over the gallery's classes, so each class is asked in turn for its items
    // from this one file.
    for (LONG i = 0; i < classes; ++i) {
      com::ComPtr<StyleGalleryClass> galleryClass;
      com::Bstr className;
      com::ThrowIfFailed(gallery_->Class(i, galleryClass.ReleaseAndGetAddressOf()));
      com::ThrowIfFailed(galleryClass->Name(&className));
      com::ComPtr<IEnumStyleGalleryItem> items;
      com::ThrowIfFailed(gallery_->Items(className, com::Variant(path_), com::Bstr(""),
                                         items.ReleaseAndGetAddressOf()));
      com::ComPtr<StyleGalleryItem> item;
      // Both tests are needed to end the loop: the enumerator must report S_OK and also deliver an
      // item.
      while (items->Next(item.ReleaseAndGetAddressOf()) == S_OK && item) {
        com::Bstr itemName;
        com::ComPtr<IUnknown> object;
        item->Name(&itemName);
        item->Item(object.ReleaseAndGetAddressOf());
        // Items whose object is not an ISymbol are skipped. A true answer returns from the whole
        // walk, not just from the current class.
        if (object.As<ISymbol>() && each(*item.Get(), itemName.str())) return;
      }
    }
  });
}

com::ComPtr<StyleGalleryItem> LibraryStyleFile::Find(const std::string& name) const {
  com::ComPtr<StyleGalleryItem> found;
  ForEachSymbol([&](StyleGalleryItem& item, const std::string& itemName) {
    // The first match ends the walk, so among names that differ only in case the earliest in
    // gallery order wins.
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
  // Checked before any file access and outside OnFile, so the caller gets std::invalid_argument
  // and not a reworded COM error.
  if (IsBlankSymbolName(name)) throw std::invalid_argument("A symbol is kept under a name.");
  OnFile("Cannot keep the symbol's drawing in '" + path_ + "'", [&] {
    struct stat status {};
    // lstat looks at the link itself, so a link that leads nowhere is not taken for a missing
    // file. Errors other than ENOENT do not count as missing either.
    const bool missing = ::lstat(path_.c_str(), &status) != 0 && errno == ENOENT;
    if (!missing && S_ISLNK(status.st_mode))
      throw com::ComError(E_ACCESSDENIED, "it is a link, which may lead out of the folder");
    com::ComPtr<StyleGalleryItem> item(found);
    // Only a new item gets the name; an existing one keeps the name it already has, whatever its
    // case.
    if (!item) {
      com::ThrowIfFailed(com::CreateObject(display::kClsidStyleGalleryItem, &item));
      com::ThrowIfFailed(item->SetName(com::Bstr(name)));
    }
    com::ThrowIfFailed(item->SetItem(drawing));
    // An item from the file is written back in place, with no target file to set and nothing to
    // create.
    if (found) {
      com::ThrowIfFailed(gallery_->UpdateItem(item.Get()));
      return;
    }
    const com::ComPtr<StyleGalleryStorage> storage = gallery_.As<StyleGalleryStorage>();
    bool made = false;
    if (missing) {
      // The gallery makes the file new (never through a link) as it references it; the
      // reference is not kept.
      const HRESULT added = storage->AddFile(com::Bstr(path_));
      com::ThrowIfFailed(added);
      // Remembers whether this call made the file, so that the cleanup below never deletes one
      // that existed before.
      made = added == S_OK;
      if (made) storage->RemoveFile(com::Bstr(path_));
    }
    com::ThrowIfFailed(storage->SetTargetFile(com::Bstr(path_)));
    const HRESULT added = gallery_->AddItem(item.Get());
    std::error_code ignored;
    // The removal comes before the failure is thrown, and its own error is ignored so that the
    // reason AddItem failed is what the caller sees.
    if (FAILED(added) && made) std::filesystem::remove(path_, ignored);  // no empty file left
    com::ThrowIfFailed(added);
  });
}

}  // namespace schematic
