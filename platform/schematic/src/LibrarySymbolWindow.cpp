#include "LibrarySymbolWindow.h"

#include <filesystem>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "display/ClassIds.h"
#include "display/GalleryInterfaces.h"
#include "display/SymbolCategories.h"
#include "display/SymbolEditing.h"
#include "win/Text.h"

namespace schematic {
namespace {

// The style file of the folder, referenced by the gallery while the editor runs.
class LibraryStyleFile {
 public:
  explicit LibraryStyleFile(const std::string& folder)
      : path_((std::filesystem::path(folder) / kLibrarySymbolsFile).string()) {
    com::ThrowIfFailed(com::CreateObject(display::kClsidStyleGalleryObject, &gallery_));
    storage_ = gallery_.As<StyleGalleryStorage>();
    const HRESULT added = storage_->AddFile(com::Bstr(path_));
    com::ThrowIfFailed(added);
    referencedHere_ = added == S_OK;
  }
  ~LibraryStyleFile() {
    if (referencedHere_) storage_->RemoveFile(com::Bstr(path_));
  }
  LibraryStyleFile(const LibraryStyleFile&) = delete;
  LibraryStyleFile& operator=(const LibraryStyleFile&) = delete;

  // The file's symbol item of that name (ignoring case), else null.
  com::ComPtr<StyleGalleryItem> Find(const std::string& name) const {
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
        if (object.As<ISymbol>() && win::EqualsNoCase(itemName.str(), name)) return item;
      }
    }
    return nullptr;
  }

  // Keeps the drawing under the item it came from, else as a new item of that name.
  void Keep(StyleGalleryItem* found, const std::string& name, ISymbol* drawing) const {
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

 private:
  std::string path_;
  com::ComPtr<StyleGallery> gallery_;
  com::ComPtr<StyleGalleryStorage> storage_;
  bool referencedHere_ = false;
};

}  // namespace

std::optional<ui::EditorAnswer> EditLibrarySymbolDrawing(const std::string& folder,
                                                         const std::string& symbol,
                                                         const std::string& parent,
                                                         ui::WindowHandle owner) {
  if (folder.empty()) return std::nullopt;
  // The editor's lists of symbol classes come from the symbol categories, which a host registers
  // as it is installed; registering again changes nothing.
  display::RegisterSymbolCategories();
  com::ComPtr<symbol_editor::SymbolEditing> editor;
  if (FAILED(com::CreateObject(symbol_editor::kSymbolEditorProgId, &editor))) return std::nullopt;
  // A sub symbol's drawing is kept under its parent's name and its own.
  const std::string itemName = parent.empty() ? symbol : parent + "\\" + symbol;
  const LibraryStyleFile library(folder);
  const com::ComPtr<StyleGalleryItem> item = library.Find(itemName);
  com::ComPtr<ISymbol> drawing;
  if (item) {
    com::ComPtr<IUnknown> object;
    com::ThrowIfFailed(item->Item(object.ReleaseAndGetAddressOf()));
    drawing = object.As<ISymbol>();
  } else {
    com::ThrowIfFailed(com::CreateObject(display::kClsidSimpleMarkerSymbol, &drawing));
  }
  com::ThrowIfFailed(editor->put_Title(com::Bstr("Symbol Editor - " + itemName)));
  ISymbol* edited = nullptr;
  drawing.CopyTo(&edited);
  VARIANT_BOOL changed = VARIANT_FALSE;
  const HRESULT hr = editor->Edit(&edited, static_cast<OLE_HANDLE>(owner), &changed);
  com::ComPtr<ISymbol> result;
  result.Attach(edited);
  com::ThrowIfFailed(hr);
  ui::EditorAnswer answer;
  answer.accepted = changed != VARIANT_FALSE;
  if (answer.accepted) {
    library.Keep(item.Get(), itemName, result.Get());
    answer.value = symbol;
  }
  return answer;
}

}  // namespace schematic
